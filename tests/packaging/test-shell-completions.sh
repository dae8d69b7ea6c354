#!/usr/bin/env bash
# Usage: test-shell-completions.sh COMPLETIONS_DIR KIVTOOL
# The zsh and fish completions that the build made: each parses, each offers every command
# and every option that the commands' own --help lists (and only those), and fish, which can
# be asked from a script, completes a table of command lines as a user would see them.
set -uo pipefail
dir=$1
kivtool=$2
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
zsh_file=$dir/zsh/_kivtool
fish_file=$dir/fish/kivtool.fish

# The Kiv's rates as emulate --help lists them for --baud, which draws them from the table
# of line settings; the default named after them is one of them.
kiv_rates=$(LC_ALL=C.UTF-8 LANGUAGE= "$kivtool" emulate --help |
    awk '/^  --baud/ { on = 1 } on { print } on && /\(default/ { exit }' | sed 's/(default.*//' |
    grep -oE '\b[0-9]{3,}\b' | sort -n | xargs)
# The rates that start with $1.
rates_from() { printf '%s\n' $kiv_rates | grep "^$1" | xargs; }
[[ " $kiv_rates " == *" 9600 "* ]] || fail "kivtool emulate --help lists no rates for --baud: '$kiv_rates'"

zsh -n "$zsh_file" || fail "zsh cannot parse $zsh_file"
fish -n "$fish_file" || fail "fish cannot parse $fish_file"

# The options a command's --help lists under "options:", one a line: "-o" and "--output".
help_options() {
    # Only the names at the start of a line, not options a description mentions.
    LC_ALL=C.UTF-8 LANGUAGE= "$kivtool" "$1" --help | awk '/^options:/ { on = 1; next } on && /^$/ { exit } on' |
        grep -E '^  -' | sed -E 's/^  //; s/  .*//' | grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | tr -d ' ,' |
        sort -u
}

commands=$(LC_ALL=C.UTF-8 LANGUAGE= "$kivtool" --help | awk '/^commands:/ { on = 1; next } on && /^$/ { exit } on && $1 == "kivtool" { print $2 }')
[[ -n $commands ]] || fail "no commands in kivtool --help"
for c in $commands; do
    [[ $c == help ]] && continue
    grep -q "^    '$c:" "$zsh_file" || fail "zsh: command $c is not offered"
    grep -q -- "-a $c -d" "$fish_file" || fail "fish: command $c is not offered"
    # The command's block in zsh's case, and its lines in fish.
    zsh_block=$(awk -v c="    $c)" '$0 == c { on = 1; next } on && /^      ;;$/ { exit } on' "$zsh_file")
    fish_lines=$(grep -- "-n '__fish_seen_subcommand_from $c'" "$fish_file")
    for o in $(help_options "$c"); do
        grep -qE -- "(^|[{,'*])$o([,}[]|$)" <<<"$zsh_block" || fail "zsh: $c $o is not offered"
        if [[ $o == --* ]]; then
            grep -qE -- "-l ${o#--}( |$)" <<<"$fish_lines" || fail "fish: $c $o is not offered"
        else
            grep -qE -- "-s ${o#-}( |$)" <<<"$fish_lines" || fail "fish: $c $o is not offered"
        fi
    done
    # Nothing the help does not list: every long option offered for the command is in it.
    for o in $(grep -oE -- "-l [a-z][a-z0-9-]*" <<<"$fish_lines" | cut -c4-); do
        help_options "$c" | grep -qx -- "--$o" || fail "fish: $c offers --$o, which its help does not list"
    done
done

# fish answers "complete -C LINE" with one offer a line, "word<TAB>description".
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch Hall.TRS notes.txt sheet.pdf
offers() {
    fish --no-config -c "source $fish_file; complete -C '$1'" 2>&1 | cut -f1 | sort | xargs
}
check() {
    local line=${1%%|*} expected=${1#*|}
    local got
    got=$(offers "$line")
    expected=$(printf '%s\n' $expected | sort | xargs)
    [[ $got == "$expected" ]] || fail "fish: '$line': got '$got', expected '$expected'"
}
check "kivtool pro|program"
check "kivtool program --po|--port"
check "kivtool program --port |1 2 3 4"
check "kivtool emulate --fault slow|slow= slow-ack="
check "kivtool emulate --baud 1|$(rates_from 1)"
check "kivtool emulate --baud |$kiv_rates"
check "kivtool test Hall.TRS --output |1 2 3 4 5 6 7 8"
check "kivtool new --|--force --from --help"
check "kivtool send |bit kiv map mask"
check "kivtool completion |bash fish zsh"
exit $status
