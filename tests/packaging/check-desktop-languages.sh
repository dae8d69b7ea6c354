#!/usr/bin/env bash
# Usage: check-desktop-languages.sh DESKTOP_FILE MIME_XML METAINFO LANGUAGE...
# What the desktop shows of the program before it runs is in every language the program
# speaks: the .desktop file's Name, GenericName and Comment, the MIME type's comment, and
# the metainfo's name, summary and each paragraph and list item of its description, each
# with a non-empty entry for every LANGUAGE ("de", "fr"). Then the .desktop file passes
# desktop-file-validate (skipped, status 77, where desktop-file-utils is not installed).
set -uo pipefail
desktop=$1
mime=$2
metainfo=$3
shift 3
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The number of lines in file matching the extended regular expression.
count() { grep -cE -- "$2" "$1"; }

for lang in "$@"; do
    for key in Name GenericName Comment; do
        grep -qE "^${key}\[${lang}\]=.+" "$desktop" || fail "$desktop has no ${key}[${lang}]"
    done
    grep -qE "<comment xml:lang=\"${lang}\">[^<]+</comment>" "$mime" ||
        fail "$mime has no comment in ${lang}"
    for element in name summary; do
        grep -qE "<${element} xml:lang=\"${lang}\">[^<]+</${element}>" "$metainfo" ||
            fail "$metainfo has no ${element} in ${lang}"
    done
    # Each paragraph and list item of the description, once in English and once translated.
    for element in p li; do
        english=$(count "$metainfo" "<${element}>")
        translated=$(count "$metainfo" "<${element} xml:lang=\"${lang}\">")
        [[ $english -eq $translated ]] ||
            fail "$metainfo: ${translated} <${element}> in ${lang} for ${english} in English"
    done
done
[[ $status -eq 0 ]] || exit $status

if ! command -v desktop-file-validate >/dev/null; then
    echo "desktop-file-validate is not installed (package desktop-file-utils): validation skipped"
    exit 77
fi
desktop-file-validate "$desktop"
