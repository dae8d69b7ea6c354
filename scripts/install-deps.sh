#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, and any more
# named on its command line (scripts/fuzz.sh adds clang's).
set -euo pipefail
packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-serialport-dev libgl1-mesa-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  xvfb xauth fonts-dejavu-core
  dpkg-dev file appstream desktop-file-utils
  poppler-utils zsh fish
  ser2net
  dbus-daemon at-spi2-core python3-pyatspi xdotool
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
