#!/usr/bin/env bash
# Draws the board's piece images and the dialog's button glyphs (needs ImageMagick). The PNGs are
# committed; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"

piece() {  # piece <disc colour> <file>
  convert -size 16x16 xc:black \
    -fill '#808080' -stroke none -draw 'circle 7.5,7.5 7.5,0.5' \
    -fill black -draw 'circle 7.5,7.5 7.5,2' \
    -fill "$1" -draw 'circle 7.5,7.5 7.5,3' \
    "PNG24:$2"
}

# Image 0 is never drawn on the board; it keeps the list indexed by player code.
convert -size 16x16 xc:black -fill '#C0C0C0' -draw 'rectangle 2,2 13,13' PNG24:empty.png
piece '#00D000' human.png
piece '#E00000' computer.png
convert empty.png human.png computer.png +append PNG24:pieces.png
rm empty.png human.png computer.png

convert -size 16x16 xc:none -fill none -stroke '#008000' -strokewidth 2.5 \
  -draw 'polyline 2,8 6,12 14,3' PNG32:check.png
convert -size 16x16 xc:none -fill none -stroke '#C00000' -strokewidth 2.5 \
  -draw 'line 3,3 12,12' -draw 'line 12,3 3,12' PNG32:cross.png
