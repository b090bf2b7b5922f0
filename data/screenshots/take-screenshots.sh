#!/usr/bin/env bash
# Takes the screenshots of the AppStream metainfo from the real window: the built game on a
# virtual X server, driven with xdotool as a player would, and captured with ImageMagick. The build
# does not run this: the PNG files are committed beside it. Run it again after a change of the
# look (needs the --test packages of scripts/install-deps.sh).
#   take-screenshots.sh [PROGRAM]     (build/app/morvel by default)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "${1:-$here/../../build/app/morvel}")
screen() { python3 "$here/../../tests/e2e/screen.py" "$@"; }

work=$(mktemp -d)
xvfb_pid="" program_pid=""
finish() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
# The window of that exact title (the splash before it is titled "morvel").
window_titled() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id" && return 0
  done
  return 1
}
main=""
for _ in $(seq 150); do
  main=$(window_titled Morvel) && break
  sleep 0.1
done
[[ -n "$main" ]] || { echo "the main window did not appear" >&2; exit 1; }
sleep 1
click_at() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.4; }

# File > New Game with the defaults: a 10 x 10 board, lines of five.
click_at 20 9
xdotool key Down Return
sleep 1
xdotool key Return
sleep 1
import -window "$main" "$work/empty.png"
screen cells "$work/empty.png" 10 >"$work/cells"
{ read -ra x_of && read -ra y_of; } <"$work/cells"
play() { click_at "${x_of[$1 - 1]}" "${y_of[$2 - 1]}"; }

# A game under way: the computer's weights shown beside and under the board, then, without them,
# the board zoomed to twice its size with the marks on the last stones.
for cell in "5 5" "6 6" "4 6" "6 4" "3 7"; do play $cell; done
xdotool key --window "$main" ctrl+shift+w
sleep 0.8
import -window "$main" "$here/weights.png"
xdotool key --window "$main" ctrl+shift+w ctrl+m ctrl+plus ctrl+plus ctrl+plus
sleep 0.8
import -window "$main" "$here/game.png"

