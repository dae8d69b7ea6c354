#!/usr/bin/env bash
# Usage: check-version.sh VERSION KIVTOOL EDITOR MANPAGE_DIR METAINFO CHANGELOG
# The project version (CMakeLists.txt) is the one everything else shows: kivtool --version,
# serial-kiv-editor --version, the man pages as the build configured them (MANPAGE_DIR), the
# newest release of the AppStream metainfo and the newest entry of debian/changelog. The
# metainfo and the changelog list the same releases, newest first, on the same dates.
set -uo pipefail
version=$1
kivtool=$2
editor=$3
mandir=$4
metainfo=$5
changelog=$6
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

got=$("$kivtool" --version) || fail "kivtool --version exited $?"
[ "$got" = "kivtool $version" ] || fail "kivtool --version printed '$got', not 'kivtool $version'"
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 LANGUAGE= timeout 20 "$editor" --version 2>/dev/null) ||
    fail "serial-kiv-editor --version exited $?"
[ "$got" = "serial-kiv-editor $version" ] ||
    fail "serial-kiv-editor --version printed '$got', not 'serial-kiv-editor $version'"

for page in kivtool serial-kiv-editor; do
    th=$(grep -m1 '^\.TH ' "$mandir/$page.1") || fail "$mandir/$page.1 has no .TH line"
    grep -qF "\"Serial Kiv Editor $version\"" <<<"$th" || fail "$page.1's header does not say version $version: $th"
done

# "VERSION DATE" a line, newest first.
metainfo_releases=$(perl -ne 'print "$1 $2\n" while /<release\s+version="([^"]+)"\s+date="([^"]+)"/g' "$metainfo")
if ! command -v dpkg-parsechangelog >/dev/null; then
    echo "dpkg-parsechangelog is not installed (package dpkg-dev): the changelog is not checked"
    changelog_releases=$metainfo_releases
else
    changelog_releases=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 |
        perl -ne 'my %m; @m{qw(Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)} = 1 .. 12;
            $v = $1 if /^Version: (.*)/;
            printf "%s %04d-%02d-%02d\n", $v, $3, $m{$2}, $1 if /^Date: \w+, (\d+) (\w+) (\d+) /')
    [ -n "$changelog_releases" ] || fail "no entry read from $changelog"
fi
[ "$(head -n1 <<<"$metainfo_releases" | cut -d' ' -f1)" = "$version" ] ||
    fail "the newest release in $metainfo is not $version: $(head -n1 <<<"$metainfo_releases")"
[ "$(head -n1 <<<"$changelog_releases" | cut -d' ' -f1)" = "$version" ] ||
    fail "the newest entry of $changelog is not $version: $(head -n1 <<<"$changelog_releases")"
[ "$metainfo_releases" = "$changelog_releases" ] ||
    fail "the metainfo's releases and the changelog's entries differ:"$'\n'"$metainfo_releases"$'\n'"--"$'\n'"$changelog_releases"

[ $status -eq 0 ] && echo "version $version: kivtool, serial-kiv-editor, the man pages, the metainfo and the changelog agree"
exit $status
