#!/usr/bin/env bash
# The menu bar's direct commands under Xvfb, clicked as an operator clicks: zir starts on a copy
# of the demo layout without cards; each of "[Trains -> Cantons]", "TCO[ 0 ]" and "[ 1 ]" ..
# "[ 7 ]" gets one 60 ms press of the left button, and one gets a 0.8 s press. Each press must
# change the drawing area from a still panel shown by its key to the entry's screen, and leave
# the menu bar closed: the key that shows the next still panel must reach the window again.
# The entries are found by selecting them from the keyboard (F10, Right) and taking the part
# of the menu bar that the selection changes.
# Usage: menubar_test.sh ZIR_BINARY DEMO_DIR
set -euo pipefail
zir=$(realpath "$1")
demo=$2
. "$(dirname "$0")/xvfb.sh"
begin_window_test "menu bar test"

start_xvfb "$work" || fail "Xvfb did not start"
start_zir_without_cards "$zir" "$demo" "$work"
xdotool mousemove --window "$window" 400 500 2>/dev/null

keys 1
sleep 0.5
import -window "$window" "$work/window.png"
find_area_top "$work/window.png"
[ -n "$top" ] || fail "panel 1 not found in the window"
# Screenshots of the menu bar and of the drawing area.
read -r width height <<< "$(identify -format '%w %h' "$work/window.png")"
bar() { import -window "$window" -crop "${width}x${top}+0+0" +repage "$1"; }
area() { import -window "$window" -crop "${width}x$((height - top))+0+${top}" +repage "$1"; }
# Pixels that differ between two screenshots.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Panels 1 (blocks, none blinking) and 2 (empty) never change by themselves: the screens each
# press starts from.
area "$work/still1.png"
keys 2
sleep 0.5
area "$work/still2.png"
[ "$(differing "$work/still1.png" "$work/still2.png")" != 0 ] || fail "panels 1 and 2 look alike"

# The entries in the menu bar's order; F10 selects its first entry, " Fichiers ", and each Right
# the next one: the box of the bar's pixels that selecting an entry changes, centred, is where
# it is clicked. The entries lie left to right.
entries=("[Trains -> Cantons]" "TCO[ 0 ]" "[ 1 ]" "[ 2 ]" "[ 3 ]" "[ 4 ]" "[ 5 ]" "[ 6 ]" "[ 7 ]")
drop_downs=6
bar "$work/bar.png"
xdotool key F10 2>/dev/null
for _ in $(seq "$drop_downs"); do xdotool key Right 2>/dev/null; sleep 0.15; done
at_x=()
at_y=()
for i in "${!entries[@]}"; do
  [ "$i" = 0 ] || xdotool key Right 2>/dev/null
  # A busy machine repaints the bar late: wait until the selection has moved.
  for _ in $(seq 10); do
    sleep 0.3
    bar "$work/selected.png"
    [ "$i" = 0 ] || [ "$(differing "$work/selected.png" "$work/previous.png")" != 0 ] && break
  done
  cp "$work/selected.png" "$work/previous.png"
  box=$(convert "$work/bar.png" "$work/selected.png" -compose difference -composite \
    -format %@ info:)
  read -r w h x y <<< "${box//[x+]/ }"
  [ "$w" -gt 1 ] && [ "$w" -lt 400 ] || fail "entry ${entries[$i]} not found in the menu bar ($box)"
  [ "$i" = 0 ] || [ "$x" -gt "${at_x[$((i - 1))]}" ] || fail "entry ${entries[$i]} out of order"
  at_x[i]=$((x + w / 2))
  at_y[i]=$((y + h / 2))
done
keys Escape
bar "$work/closed.png"
[ "$(differing "$work/bar.png" "$work/closed.png")" = 0 ] || fail "Escape left the menu bar open"

# Shows still panel KEY and checks the drawing area shows it: a key reaches the window only
# when the menu bar is closed.
show_still() {
  keys "$1"
  sleep 0.2
  area "$work/before.png"
  [ "$(differing "$work/before.png" "$work/still$1.png")" = 0 ] ||
    fail "key $1 did not show panel $1: the menu bar stayed open"
}
# Presses entry I for SECONDS and checks that the drawing area changed, to still panel SHOWN
# when that is given.
press() {
  local i=$1 seconds=$2 shown=$3
  xdotool mousemove --window "$window" "${at_x[$i]}" "${at_y[$i]}" mousedown 1 2>/dev/null
  sleep "$seconds"
  xdotool mouseup 1 2>/dev/null
  xdotool mousemove --window "$window" 400 500 2>/dev/null
  sleep 0.5
  area "$work/after.png"
  [ "$(differing "$work/before.png" "$work/after.png")" != 0 ] ||
    fail "a press of $seconds s on ${entries[$i]} did not change the screen"
  [ "$shown" = - ] || [ "$(differing "$work/after.png" "$work/still$shown.png")" = 0 ] ||
    fail "a press on ${entries[$i]} did not show the panel it names"
}

# Entry index, the still panel shown before its press, the press's length in seconds, and the
# still panel it shows (the empty panels 2 to 7 look like panel 2), or - for another screen.
cases=(
  "0 1 0.06 -" "1 2 0.06 -" "2 2 0.06 1" "3 1 0.06 2" "4 1 0.06 2" "5 1 0.06 2" "6 1 0.06 2"
  "7 1 0.06 2" "8 1 0.06 2" "3 1 0.8 2"
)
for c in "${cases[@]}"; do
  read -r i still seconds shown <<< "$c"
  show_still "$still"
  press "$i" "$seconds" "$shown"
done
show_still 1

quit_from_menu
echo "menu bar test: ok"
