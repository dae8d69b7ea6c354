#!/usr/bin/env bash
# Renders the PNG icons under icons/hicolor/ from the two SVGs beside this script, and the
# command bar's pictures under pictures/ from theirs at 1x, 1.5x and 2x (16, 24 and 32
# pixels). The PNGs are committed, so building needs no SVG renderer; run this again after
# changing an SVG.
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
for svg in pictures/*.svg; do
  name="${svg%.svg}"
  rsvg-convert --width 16 --height 16 --output "$name.png" "$svg"
  rsvg-convert --width 24 --height 24 --output "$name@1.5x.png" "$svg"
  rsvg-convert --width 32 --height 32 --output "$name@2x.png" "$svg"
done
