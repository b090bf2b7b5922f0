#!/usr/bin/env bash
# Draws the splash artwork and the tool badge with ImageMagick (the program icon is drawn in
# data/icons/game.morvel.Morvel.svg and rendered by data/icons/make-icons.sh). The build does
# not run this: the PNG files it writes are committed beside it. Run it again after changing a
# picture (needs imagemagick and fonts-dejavu-core).
set -euo pipefail
cd "$(dirname "$0")"

bold_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain_font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One stone as the game draws it, in ImageMagick's drawing language: a grey ring around a
# coloured disc, with a soft highlight so that it reads as a rounded piece.
# Arguments: centre x, centre y, radius, disc colour, highlight colour.
stone() {
  local x=$1 y=$2 r=$3 disc=$4 light=$5
  local inner=$((r * 3 / 4)) spot=$((r / 4)) hx=$(($1 - $3 / 4)) hy=$(($2 - $3 / 4))
  echo "fill '#808080' stroke '#404040' stroke-width 1 circle $x,$y $((x + r)),$y"
  echo "fill '$disc' stroke none circle $x,$y $((x + inner)),$y"
  echo "fill '$light' circle $hx,$hy $((hx + spot)),$hy"
}

# The artwork, 506 x 546: a ten-by-ten board late in a game that green has just won with a
# diagonal line of five, the red stones around it having failed to block.
cells=10 pitch=46 left=23 top=43
centre() { echo $((left + $1 * pitch + pitch / 2)) $((top + $2 * pitch + pitch / 2)); }
{
  echo "fill '#c0c0c0' stroke black stroke-width 1"
  for ((row = 0; row < cells; row++)); do
    for ((column = 0; column < cells; column++)); do
      x=$((left + column * pitch)) y=$((top + row * pitch))
      echo "rectangle $x,$y $((x + pitch - 1)),$((y + pitch - 1))"
    done
  done
  read -r x1 y1 < <(centre 2 2)
  read -r x2 y2 < <(centre 6 6)
  echo "stroke '#ffff80' stroke-width 11 stroke-linecap round line $x1,$y1 $x2,$y2"
  for cell in "2 2" "3 3" "4 4" "5 5" "6 6" "4 6" "7 3" "2 7"; do
    read -r x y < <(centre $cell)
    stone "$x" "$y" 19 '#00c000' '#80ff80'
  done
  for cell in "1 1" "7 7" "3 4" "5 4" "4 5" "6 5" "3 6"; do
    read -r x y < <(centre $cell)
    stone "$x" "$y" 19 '#d00000' '#ff8080'
  done
} >"$scratch/artwork.mvg"
convert -size 506x546 gradient:'#000070-#000010' -draw "$(cat "$scratch/artwork.mvg")" \
  -depth 8 -type TrueColor -define png:color-type=2 artwork.png

# The badge, 110 x 41: a small plate that names what the windows are made with.
convert -size 110x41 xc:black \
  -fill '#101830' -stroke '#00c000' -strokewidth 2 -draw 'roundrectangle 1,1 108,39 7,7' \
  -stroke none -fill white -font "$plain_font" -pointsize 10 -annotate +11+15 'built with' \
  -fill '#40ff40' -font "$bold_font" -pointsize 15 -annotate +11+33 'Qt 6 · C++' \
  -depth 8 -type TrueColor -define png:color-type=2 badge.png
