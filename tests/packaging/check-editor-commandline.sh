#!/usr/bin/env bash
# Usage: check-editor-commandline.sh EDITOR MANPAGE VERSION
# serial-kiv-editor --help and --version print to the terminal and exit 0 without a display
# and without opening a window; every option that --help names is in the man page.
set -uo pipefail
editor=$1
manpage=$2
version=$3
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
# English, whatever the desktop language: the man page is written in it.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 LANGUAGE= timeout 20 "$editor" "$@"; }

for word in --help -h; do
    help=$(run "$word" 2>/dev/null)
    code=$?
    [ $code -eq 0 ] || fail "$word exited $code"
    grep -q '^Usage: serial-kiv-editor \[FILE.TRS\]' <<<"$help" || fail "$word printed no usage line: $help"
done
got=$(run --version 2>/dev/null)
code=$?
[ $code -eq 0 ] || fail "--version exited $code"
[ "$got" = "serial-kiv-editor $version" ] || fail "--version printed '$got'"

text=$(perl -pe 's/\\f(\(..|\[[^]]*\]|.)//g; s/\\-/-/g; s/\\&//g' "$manpage")
for option in $(perl -ne 'print "$1\n" while /(?<![\w-])(--[A-Za-z][\w-]*|-[A-Za-z](?![\w-]))/g' <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "the man page does not name $option"
done
[ $status -eq 0 ] && echo "serial-kiv-editor --help, --version and the man page agree"
exit $status
