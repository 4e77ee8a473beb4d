#!/usr/bin/env bash
# The first steps of the demo's tour in the window under Xvfb, with emulated cards in front of
# the demo's virtual layout, as an operator plays them: 'a' drives train 0 into canton 1; 'a'
# twice more throws turnout 0 by the automatic turnouts and the block stops the train on canton
# 3 before the autorail; "Start" of route 0 in the route list sets the loop again and the train
# runs on to canton 0; 'z' stops it; "Start" of movement 0 in the movement list parks the
# autorail in siding 0, which is isolated; ISOL on panel 1 connects it again. Each step is
# checked on the virtual layout's own report; the run must log no error.
# Usage: tour_test.sh ZIR_BINARY DEMO_DIR ZIR_CARDS_BINARY
set -euo pipefail
zir=$(realpath "$1")
demo=$2
zir_cards=$(realpath "$3")
. "$(dirname "$0")/xvfb.sh"
begin_window_test "tour test" cards.out

cp -r "$demo"/. "$work"/
rm -f "$work/Train_ZIR_log.txt"

start_xvfb "$work" || fail "Xvfb did not start"

start_layout_cards "$zir_cards" "$work"
export ASAN_OPTIONS=detect_leaks=0
(cd "$work" && exec "$zir") &
zir_pid=$!
wait_for_window

# Waits up to 20 s for the virtual layout to report LINE.
wait_for_report() {
  for _ in $(seq 200); do grep -qF "$1" "$work/cards.out" && return 0; sleep 0.1; done
  fail "the layout never reported: $1"
}
# Where train T stands now, as the virtual layout's status line says it.
where() {
  echo status >&4
  sleep 0.3
  grep "^train $1 : " "$work/cards.out" | tail -n 1
}
# Waits up to 15 s for train T to stand still; sets `stopped` to its place.
wait_until_still() {
  local before
  stopped=$(where "$1")
  for _ in $(seq 15); do
    sleep 1
    before=$stopped
    stopped=$(where "$1")
    [ "$stopped" = "$before" ] && return 0
  done
  fail "train $1 did not stop ($2)"
}
# A left click of 60 ms at X Y of the drawing area (under the menu bar).
click_at() {
  xdotool mousemove --window "$window" "$1" $(($2 + top)) 2>/dev/null
  xdotool mousedown 1 2>/dev/null
  sleep 0.06
  xdotool mouseup 1 2>/dev/null
  sleep 0.3
}

keys 0
import -window "$window" "$work/panel0.png"
find_area_top "$work/panel0.png"
[ -n "$top" ] || fail "panel 0 not found in the window"

keys a
wait_for_report "train 0 entre dans le canton 1"
keys a a
wait_for_report "aiguillage 0 en position 1"
wait_for_report "train 0 entre dans le canton 3"
wait_until_still 0 "the block"
[[ $stopped == "train 0 : canton 3 "* ]] || fail "train 0 stopped elsewhere: $stopped"

# The route list ('='), "Start" on route 0's row.
keys equal
click_at 60 42
wait_for_report "aiguillage 0 en position 0"
wait_for_report "train 0 entre dans le canton 0"
keys Escape z
wait_until_still 0 "'z'"

# The movement list (')'), "Start" on movement 0's row.
keys parenright
click_at 60 44
wait_for_report "train 1 entre dans le garage 0"
wait_for_report "garage 0 isolé"
# Panel 1: ISOL connects the siding again.
keys Escape 1
click_at 180 260
wait_for_report "garage 0 relié"

quit_from_menu
if [ -s "$work/Train_ZIR_log.txt" ]; then
  cat "$work/Train_ZIR_log.txt" >&2
  fail "the run logged errors"
fi
echo "tour test: ok"
