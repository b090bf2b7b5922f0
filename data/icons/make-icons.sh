#!/usr/bin/env bash
# Renders every PNG size of the program icon from its one source, game.morvel.Morvel.svg: the
# hicolor sizes installed for desktops (hicolor/SIZE/game.morvel.Morvel.png) and the two window
# icons compiled into the game (ui/images/morvel-64.png and morvel-128.png). The build does not
# run this: the PNG files are committed. Run it again after changing the SVG (needs
# librsvg2-bin, which scripts/install-deps.sh --package installs).
set -euo pipefail
cd "$(dirname "$0")"

source=game.morvel.Morvel.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/$size"
  rsvg-convert --width "$size" --height "$size" --format png "$source" --output "hicolor/$size/game.morvel.Morvel.png"
done
cp hicolor/64/game.morvel.Morvel.png ../../ui/images/morvel-64.png
cp hicolor/128/game.morvel.Morvel.png ../../ui/images/morvel-128.png
