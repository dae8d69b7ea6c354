#!/usr/bin/env bash
# Usage: test-completion.sh COMPLETION KIVTOOL
# Sources kivtool's bash completion and checks what it offers for a table of command
# lines, in a folder with a few configuration files and others.
set -uo pipefail
completion=$1
kivtool=$2
status=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch Hall.TRS spare.trs notes.txt Hall.KEX
mkdir Site
# shellcheck disable=SC1090
source "$completion"

# The Kiv's rates as emulate --help lists them for --baud, which draws them from the table
# of line settings; the default named after them is one of them.
kiv_rates=$(LC_ALL=C.UTF-8 LANGUAGE= "$kivtool" emulate --help |
    awk '/^  --baud/ { on = 1 } on { print } on && /\(default/ { exit }' | sed 's/(default.*//' |
    grep -oE '\b[0-9]{3,}\b' | sort -n | xargs)
# The rates that start with $1.
rates_from() { printf '%s\n' $kiv_rates | grep "^$1" | xargs; }
if [[ " $kiv_rates " != *" 9600 "* ]]; then
    echo "FAIL: kivtool emulate --help lists no rates for --baud: '$kiv_rates'" >&2
    status=1
fi

# check "WORD... |EXPECTED": completes the last word of WORD... (empty after a trailing
# space) and compares the sorted offers with EXPECTED.
check() {
    local line=$1
    local words=${line%%|*} expected=${line#*|}
    read -r -a COMP_WORDS <<<"$words"
    [[ $words == *" " ]] && COMP_WORDS+=("")
    COMP_WORDS[0]=$kivtool
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kivtool
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    expected=$(printf '%s\n' $expected | sort | xargs)
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$words': got '$got', expected '$expected'" >&2
        status=1
    fi
}

cases=(
    # commands, and the options before one
    "kivtool |new image export show check ports search program send test report completion listen doctor emulate help"
    "kivtool pro|program"
    "kivtool -|-h --help -V --version"
    "kivtool help ex|export"
    "kivtool help -|-h --help"
    # a command's options, read from its --help
    # each offered once, though the help names -h/--help and the completion adds them too
    "kivtool program --|--help --port --device --repeat --count --log --json --quiet --verbose"
    "kivtool program -|-h --help --port --device --repeat --count --log --json -q --quiet -v --verbose"
    "kivtool new --f|--force --from"
    # from the option table, not the help text: new's notes name show --json, new takes none
    "kivtool new -|-h --help --force --from"
    "kivtool emulate --fault s|silent slow= slow-ack="
    "kivtool emulate --fault u|unplug-block="
    "kivtool export --|--help --force"
    "kivtool emulate --s|--save-image --swap-ms --show-outputs"
    "kivtool program a.trs --port 1 --port |1 2 3 4"
    "kivtool search -|-h --help --device --json -v --verbose"
    "kivtool ports |set"
    # option values, also after "=" (bash splits --port=2 into three words)
    "kivtool program --port |1 2 3 4"
    "kivtool program --port = |1 2 3 4"
    "kivtool program --count |"
    "kivtool emulate --units |"
    "kivtool program --log |Hall.KEX Hall.TRS notes.txt spare.trs Site"
    "kivtool emulate --baud 1|$(rates_from 1)"
    "kivtool emulate --baud |$kiv_rates"
    "kivtool emulate --fault restart-|restart-lost restart-nak restart-one-byte"
    # configuration files, either case, and folders; export's second file is a .KEX
    "kivtool show |Hall.TRS spare.trs Site"
    "kivtool program H|Hall.TRS"
    "kivtool program --port 1 |Hall.TRS spare.trs Site"
    "kivtool program --log run.csv --count 3 |Hall.TRS spare.trs Site"
    "kivtool export Hall.TRS |Hall.KEX Site"
    "kivtool export --force Hall.TRS |Hall.KEX Site"
    "kivtool show Hall.TRS |"
    "kivtool check |Hall.TRS spare.trs Site"
    "kivtool check --|--help --json"
    "kivtool search |"
    "kivtool listen |Hall.TRS spare.trs Site"
    "kivtool listen Hall.TRS --port |1 2 3 4"
    "kivtool doctor |"
    # send: the message, kiv's file, the output, on or off; test's file and outputs
    "kivtool send |map mask bit kiv"
    "kivtool send kiv |Hall.TRS spare.trs Site"
    "kivtool send kiv Hall.TRS |1 2 3 4 5 6 7 8"
    "kivtool send mask 3 |on off"
    "kivtool send kiv Hall.TRS 3 o|on off"
    "kivtool send map |none"
    "kivtool send --port |1 2 3 4"
    "kivtool test |Hall.TRS spare.trs Site"
    "kivtool test Hall.TRS --output |1 2 3 4 5 6 7 8"
    "kivtool test --h|--help --hold"
    "kivtool emulate --lone-byte |map mask"
    # report: the configuration, the PDF it writes, the commissioning log
    "kivtool report |Hall.TRS spare.trs Site"
    "kivtool report Hall.TRS -o |Site"
    "kivtool report Hall.TRS -o x.pdf --test-log |Hall.KEX Hall.TRS notes.txt spare.trs Site"
    "kivtool report Hall.TRS -o x.pdf |"
    "kivtool report --|--help --output --force --test-log"
    "kivtool test Hall.TRS --log |Hall.KEX Hall.TRS notes.txt spare.trs Site"
)
for c in "${cases[@]}"; do
    check "$c"
done
exit $status
