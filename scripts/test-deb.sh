#!/usr/bin/env bash
# Builds the Debian package in a build folder (default build/), installs it into this
# machine with apt-get, runs the installed kivtool, then removes the package, installs it
# again and purges it, and checks each time that nothing of it is left. It changes the
# machine, so CI runs it (.ci/run), not ctest. It refuses to run where serial-kiv-editor
# is already installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" 2>/dev/null && pwd)" || {
    echo "test-deb: no build folder ${1:-$root/build}; run scripts/test.sh first" >&2
    exit 1
}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
apt() {
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -y -q "$@"
}
fail() {
    echo "test-deb: $*" >&2
    exit 1
}
installed() {
    dpkg-query -W -f='${Status}' serial-kiv-editor 2>/dev/null | grep -q "install ok installed"
}
installed && fail "serial-kiv-editor is installed on this machine already; not touching it"

version=$(sed -n 's/^#define SKE_VERSION_STRING "\(.*\)"$/\1/p' "$build/generated/version.h")
[ -n "$version" ] || fail "no version in $build/generated/version.h"
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/serial-kiv-editor_*.deb
(cd "$build" && cpack -G DEB)
deb="$build/serial-kiv-editor_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack did not write $deb"

# Whatever happens below, the machine does not keep the package.
trap 'if installed; then apt purge serial-kiv-editor >/dev/null; fi' EXIT

apt install "$deb"
installed || fail "apt-get install left serial-kiv-editor not installed"
files=$(dpkg-query -L serial-kiv-editor)

got=$(/usr/bin/kivtool --version)
[ "$got" = "kivtool $version" ] || fail "/usr/bin/kivtool --version printed '$got', not 'kivtool $version'"
# The editor answers --version on the terminal, without a display.
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/serial-kiv-editor --version)
[ "$got" = "serial-kiv-editor $version" ] ||
    fail "/usr/bin/serial-kiv-editor --version printed '$got', not 'serial-kiv-editor $version'"
for f in /usr/bin/serial-kiv-editor /usr/bin/kivtool; do
    file -L "$f" | grep -q ", stripped" || fail "$f is not stripped"
    missing=$(ldd "$f" | grep "not found" || true)
    [ -z "$missing" ] || fail "$f: libraries the package does not depend on: $missing"
done
for f in "/usr/share/serial-kiv-editor/Serial Kiv Editor.html" \
    /usr/share/man/man1/kivtool.1.gz \
    /usr/share/man/man1/serial-kiv-editor.1.gz \
    /usr/share/bash-completion/completions/kivtool \
    /usr/share/applications/serial-kiv-editor.desktop \
    /usr/share/mime/packages/serial-kiv-editor.xml \
    /usr/share/metainfo/org.trel.SerialKivEditor.metainfo.xml \
    /usr/share/icons/hicolor/256x256/apps/serial-kiv-editor.png \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-serial-kiv-configuration.svg \
    /usr/share/doc/serial-kiv-editor/copyright; do
    [ -f "$f" ] || fail "the package did not install $f"
done
work=$(mktemp -d)
/usr/bin/kivtool new "$work/Hall.TRS" && /usr/bin/kivtool image "$work/Hall.TRS" >/dev/null ||
    fail "the installed kivtool cannot write and read a configuration"
rm -rf "$work"
if command -v man >/dev/null; then
    man -w kivtool >/dev/null || fail "man does not find kivtool's page"
    man -w serial-kiv-editor >/dev/null || fail "man does not find serial-kiv-editor's page"
fi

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

echo "test-deb: $(basename "$deb") installed, ran kivtool $version, removed and purged cleanly"
