#!/usr/bin/env bash
# Usage: scripts/test-deb.sh [OUT]
# Builds the Debian package the Debian way (dpkg-buildpackage -us -uc -b) from a clean copy
# of the tree, checks it with lintian, installs it into this machine with apt-get, runs the
# installed programs (kivtool programs an emulated Kiv that kivtool serves on a pty), checks
# both binaries with hardening-check, then removes it, installs it again and purges it, and
# checks each time that nothing the package installed is left. It changes the machine, so CI
# runs it (.ci/run), not ctest. It refuses to run where serial-kiv-editor is installed already.
#
# The copy is what a fresh clone would hold: the committed files with the uncommitted changes
# to them, no untracked file and no build folder. The package, its -dbgsym package, the
# .changes and .buildinfo files, the build log and lintian's report are kept in OUT
# (default build-deb/). The package is built with nocheck: the suite ran on the same tree
# before (scripts/test.sh); DEB_BUILD_OPTIONS from the environment is added to it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-deb}"
fail() {
    echo "test-deb: $*" >&2
    exit 1
}
installed() {
    dpkg-query -W -f='${Status}' serial-kiv-editor 2>/dev/null | grep -q "install ok installed"
}
installed && fail "serial-kiv-editor is installed on this machine already; not touching it"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
apt() {
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -y -q "$@"
}
started=$SECONDS

# What building needs, the packaging tools, and hardening-check (devscripts).
"$root/scripts/install-deps.sh" debhelper lintian devscripts

work=$(mktemp -d)
emulator=""
cleanup() {
    [ -z "$emulator" ] || kill "$emulator" 2>/dev/null || true
    rm -rf "$work"
    if installed; then apt purge serial-kiv-editor >/dev/null; fi
}
# Whatever happens below, the machine does not keep the package.
trap cleanup EXIT

# The clean copy, in a folder named as dpkg-source wants it.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
src="$work/serial-kiv-editor-$version"
mkdir -p "$src"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    snapshot=$(git -C "$root" stash create)
    git -C "$root" archive --format=tar "${snapshot:-HEAD}" | tar -x -C "$src"
    untracked=$(git -C "$root" ls-files --others --exclude-standard)
    [ -z "$untracked" ] || echo "test-deb: not in the package (untracked): $(xargs <<<"$untracked")" >&2
else
    tar -C "$root" --exclude='./build*' -c . | tar -x -C "$src"
fi

options="nocheck ${DEB_BUILD_OPTIONS:-}"
[[ $options == *parallel=* ]] || options+=" parallel=$(nproc)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -f "$out"/serial-kiv-editor*_*.deb "$out"/serial-kiv-editor_*.changes "$out"/serial-kiv-editor_*.buildinfo \
    "$out/build.log" "$out/lintian.txt"
echo "test-deb: dpkg-buildpackage -us -uc -b in $src (DEB_BUILD_OPTIONS=$options)"
if ! (cd "$src" && DEB_BUILD_OPTIONS="$options" DEB_BUILD_PROFILES=nocheck dpkg-buildpackage -us -uc -b) \
    >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    fail "dpkg-buildpackage failed; the whole log is $out/build.log"
fi
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/
deb="$out/serial-kiv-editor_${version}_${arch}.deb"
changes="$out/serial-kiv-editor_${version}_${arch}.changes"
{ [ -f "$deb" ] && [ -f "$changes" ]; } || fail "dpkg-buildpackage did not write $deb and $changes"
echo "test-deb: built in $((SECONDS - started)) s: $(cd "$out" && echo *.deb)"

# lintian over the .changes: the .buildinfo and both packages. An error or a warning fails;
# the info tags are shown with what they mean.
if ! lintian --info --display-info --fail-on error,warning "$changes" >"$out/lintian.txt" 2>&1; then
    grep -E '^[EW]: ' "$out/lintian.txt" >&2 || tail -n 20 "$out/lintian.txt" >&2
    fail "lintian found errors or warnings; what they mean is in $out/lintian.txt"
fi
grep -E '^[EWI]: ' "$out/lintian.txt" || true

apt install "$deb"
installed || fail "apt-get install left serial-kiv-editor not installed"
files=$(dpkg-query -L serial-kiv-editor)

got=$(/usr/bin/kivtool --version)
[ "$got" = "kivtool $version" ] || fail "/usr/bin/kivtool --version printed '$got', not 'kivtool $version'"
# The editor answers --version on the terminal, without a display.
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/serial-kiv-editor --version)
[ "$got" = "serial-kiv-editor $version" ] ||
    fail "/usr/bin/serial-kiv-editor --version printed '$got', not 'serial-kiv-editor $version'"
for f in "/usr/share/serial-kiv-editor/Serial Kiv Editor.html" \
    "/usr/share/serial-kiv-editor/Serial Kiv Editor.de.html" \
    "/usr/share/serial-kiv-editor/Serial Kiv Editor.fr.html" \
    /usr/share/man/man1/kivtool.1.gz \
    /usr/share/man/man1/serial-kiv-editor.1.gz \
    /usr/share/bash-completion/completions/kivtool \
    /usr/share/zsh/vendor-completions/_kivtool \
    /usr/share/fish/vendor_completions.d/kivtool.fish \
    /usr/share/applications/serial-kiv-editor.desktop \
    /usr/share/mime/packages/serial-kiv-editor.xml \
    /usr/share/metainfo/org.trel.SerialKivEditor.metainfo.xml \
    /usr/share/icons/hicolor/256x256/apps/serial-kiv-editor.png \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-serial-kiv-configuration.svg \
    /usr/share/doc/serial-kiv-editor/copyright \
    /usr/share/doc/serial-kiv-editor/changelog.gz; do
    [ -f "$f" ] || fail "the package did not install $f"
done
cmp -s "$root/debian/copyright" /usr/share/doc/serial-kiv-editor/copyright ||
    fail "/usr/share/doc/serial-kiv-editor/copyright is not debian/copyright"
if command -v man >/dev/null; then
    man -w kivtool >/dev/null || fail "man does not find kivtool's page"
    man -w serial-kiv-editor >/dev/null || fail "man does not find serial-kiv-editor's page"
fi

# The binaries: stripped, no .comment section, every library they need present, and built
# with every hardening feature.
features() {
    local f=$1 report feature value producers
    report=$(hardening-check "$f" || true)
    printf '%s\n' "$report"
    # The compiler's options for each compilation unit, from the -dbgsym package's debug
    # information: where a feature leaves no mark in the binary, they show that it was asked for.
    producers=$(find "$work/dbgsym" -name '*.debug' -exec readelf -z -p .debug_str {} + 2>/dev/null |
        sed -n 's/^ *\[ *[0-9a-f]*\]  \(GNU C.*\)$/\1/p' | sort -u)
    [ -n "$producers" ] || fail "no compiler options found in the debug information of $f"
    while IFS=: read -r feature value; do
        feature=$(xargs <<<"$feature")
        value=$(xargs <<<"$value")
        case $feature in
        "Stack clash protection")
            # Seen only in a function with a frame larger than a page or of a size known at run
            # time; these have none, so "unknown" passes where every unit was built with it.
            if [[ $value != yes* ]]; then
                { [[ $value == unknown* ]] && ! grep -v -q -- -fstack-clash-protection <<<"$producers"; } ||
                    fail "$f: $feature: $value"
                echo "test-deb: $f: every unit was compiled with -fstack-clash-protection"
            fi
            ;;
        "Control flow integrity")
            # The linker marks the program only when every object it links is marked; Debian 12's
            # C library start files are not, so no program of that release has the mark.
            if [[ $value != yes* ]]; then
                readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT' &&
                    fail "$f: $feature: $value"
                ! grep -v -q -- -fcf-protection <<<"$producers" ||
                    fail "$f: $feature: not every unit was built with -fcf-protection"
                echo "test-deb: $f: every unit was compiled with -fcf-protection; the C library's start files have no IBT mark"
            fi
            ;;
        *) [[ $value == yes* ]] || fail "$f: $feature: $value" ;;
        esac
    done < <(tail -n +2 <<<"$report")
}
mkdir "$work/dbgsym"
dpkg-deb -x "$out/serial-kiv-editor-dbgsym_${version}_${arch}.deb" "$work/dbgsym"
for f in /usr/bin/serial-kiv-editor /usr/bin/kivtool; do
    file -L "$f" | grep -q ", stripped" || fail "$f is not stripped"
    ! readelf -S -W "$f" | grep -q '\.comment' || fail "$f keeps a .comment section"
    missing=$(ldd "$f" | grep "not found" || true)
    [ -z "$missing" ] || fail "$f: libraries the package does not depend on: $missing"
    features "$f"
done

# The installed kivtool writes a configuration and programs it into the Kiv that the installed
# kivtool emulates on a pty; the emulator saves the image it was sent when the Kiv restarts.
/usr/bin/kivtool new "$work/Hall.TRS" || fail "the installed kivtool cannot write a configuration"
/usr/bin/kivtool emulate --pty --save-image "$work/kiv.img" >"$work/emulator.out" 2>"$work/emulator.err" &
emulator=$!
for _ in $(seq 100); do
    [ -s "$work/emulator.out" ] && break
    sleep 0.1
done
pty=$(head -n1 "$work/emulator.out")
[[ $pty == /dev/* ]] || fail "kivtool emulate --pty printed no pty: $(cat "$work/emulator.out" "$work/emulator.err")"
/usr/bin/kivtool program "$work/Hall.TRS" --device "$pty" ||
    fail "the installed kivtool did not program the emulated Kiv on $pty: $(cat "$work/emulator.err")"
kill "$emulator"
wait "$emulator" 2>/dev/null || true
emulator=""
[ "$(od -An -v -tx1 -w16 "$work/kiv.img" | sed 's/^ //')" = "$(/usr/bin/kivtool image "$work/Hall.TRS")" ] ||
    fail "the emulated Kiv holds another image than the one programmed"

left_over() {
    while IFS= read -r f; do
        [ -d "$f" ] || [ ! -e "$f" ] || fail "$1 left $f"
    done <<<"$files"
}
apt remove serial-kiv-editor
! installed || fail "apt-get remove left serial-kiv-editor installed"
left_over "apt-get remove"

apt install "$deb"
apt purge serial-kiv-editor
state=$(dpkg-query -W -f='${db:Status-Abbrev}' serial-kiv-editor 2>/dev/null || true)
[[ -z $state || $state == un* ]] || fail "serial-kiv-editor is in state '$state' after apt-get purge"
left_over "apt-get purge"
[ ! -e /usr/share/doc/serial-kiv-editor ] || fail "apt-get purge left /usr/share/doc/serial-kiv-editor"

echo "test-deb: $(basename "$deb") built, lintian-clean, installed, programmed an emulated Kiv" \
    "with kivtool $version, removed and purged cleanly in $((SECONDS - started)) s"
