#!/usr/bin/env bash
# Usage: check-manpage.sh KIVTOOL MANPAGE
# The man page keeps up with the program: every command that kivtool --help lists has an
# entry under COMMANDS, and every option that kivtool --help and kivtool COMMAND --help
# name ("--word" or "-x") is written somewhere in the page.
set -uo pipefail
kivtool=$1
manpage=$2
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The page as plain text: no font changes, "\-" as "-", no zero-width "\&".
text=$(perl -pe 's/\\f(\(..|\[[^]]*\]|.)//g; s/\\-/-/g; s/\\&//g' "$manpage")

# The options named in some help text, one a line.
options_in() {
    perl -ne 'print "$1\n" while /(?<![\w-])(--[A-Za-z][\w-]*|-[A-Za-z](?![\w-]))/g' | sort -u
}
# The commands: "kivtool NAME ..." usage lines, or "  NAME  summary" rows.
commands_in() {
    perl -ne 'print "$1\n" if /^\s+kivtool\s+([a-z][a-z-]*)\b/ || /^\s{2}([a-z][a-z-]*)\s{2,}\S/' | sort -u
}
# The entries of the COMMANDS section: the first word of the line after each .TP.
man_commands=$(printf '%s\n' "$text" |
    perl -ne '$in = /^\.SH COMMANDS/ ? 1 : /^\.SH/ ? 0 : $in; print "$1\n" if $in && $tp && /^(?:\.B\s+)?([a-z][a-z-]*)/; $tp = /^\.TP/' |
    sort -u)

help=$("$kivtool" --help) || fail "kivtool --help exits with $?"
commands=$(printf '%s\n' "$help" | commands_in)
[[ -n $commands ]] || fail "no commands found in kivtool --help"
options=$(printf '%s\n' "$help" | options_in)
for c in $(printf '%s\n%s\n' "$commands" "$man_commands" | sort -u); do
    grep -qx -- "$c" <<<"$man_commands" || fail "command '$c' has no entry under COMMANDS in $manpage"
    grep -qx -- "$c" <<<"$commands" || fail "command '$c' of $manpage is not in kivtool --help"
    if command_help=$("$kivtool" "$c" --help); then
        options+=$'\n'$(printf '%s\n' "$command_help" | options_in)
    else
        fail "kivtool $c --help exits with $?"
    fi
done
for o in $(printf '%s\n' "$options" | sort -u); do
    perl -e 'my ($o, $t) = @ARGV; exit($t =~ /(?<![\w-])\Q$o\E(?![\w-])/ ? 0 : 1)' -- "$o" "$text" ||
        fail "option '$o' of kivtool's help is not in $manpage"
done

# groff's own warnings: unknown macros, bad escapes, lines that cannot be set.
if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$manpage" 2>&1)
    [[ -z $warnings ]] || fail "groff: $warnings"
fi
exit $status
