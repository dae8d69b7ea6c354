#!/bin/sh
# Runs the accessibility-bus walk of the editor (walk.py) with buses and a display of its
# own: a private D-Bus session (dbus-run-session), the AT-SPI bus that screen readers use
# (at-spi-bus-launcher; the registry daemon is started on it by D-Bus activation) and a
# virtual X server (xvfb-run). Exits 77 (skipped) when one of those tools is missing.
# usage: run-atspi-test.sh EDITOR WALK_SCRIPT
editor=$1
walk=$2
python=/usr/bin/python3
launcher=
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
    [ -x "$dir/at-spi-bus-launcher" ] && launcher=$dir/at-spi-bus-launcher && break
done
missing=
for tool in dbus-run-session xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
[ -n "$launcher" ] || missing="$missing at-spi-bus-launcher"
"$python" -c 'import pyatspi' >/dev/null 2>&1 || missing="$missing python3-pyatspi"
if [ -n "$missing" ]; then
    echo "skipped: not installed:$missing (scripts/install-deps.sh installs them)"
    exit 77
fi

if [ -z "${SKE_ATSPI_INSIDE:-}" ]; then
    SKE_ATSPI_INSIDE=1 exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

"$launcher" --launch-immediately &
launcher_pid=$!
# The program's bridge to the bus, on although no screen reader announced itself; Qt's own
# style and no desktop theme, as in the other window tests.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
    QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=Fusion QT_IM_MODULE= NO_AT_BRIDGE=0 \
    LC_ALL=C.UTF-8 LANGUAGE= "$python" "$walk" "$editor"
status=$?
kill "$launcher_pid" 2>/dev/null
exit $status
