#!/usr/bin/env bash
# Renders the PNG icons under icons/hicolor/ from the two SVGs beside this script. The PNGs
# are committed, so building needs no SVG renderer; run this again after changing an SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  for kind in apps:serial-kiv-editor mimetypes:application-x-serial-kiv-configuration; do
    dir="icons/hicolor/${size}x${size}/${kind%%:*}"
    name="${kind#*:}"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --output "$dir/$name.png" "$name.svg"
  done
done
