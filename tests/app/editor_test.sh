#!/usr/bin/env bash
# The panel editor in the window under Xvfb: zir starts on a copy of the demo layout without
# cards, shows panel 1, "+" opens the editor, a click on the palette picks the straight track,
# a click on the panel places it in column 15, row 3, a second one in column 16 is taken back
# with Ctrl+Z, "Quitter" ends zir, and config_tco.txt holds the first cell in panel 1 and not
# the second.
# Usage: editor_test.sh ZIR_BINARY DEMO_DIR
set -euo pipefail
zir=$(realpath "$1")
demo=$2
. "$(dirname "$0")/xvfb.sh"
begin_window_test "editor test"

start_xvfb "$work" || fail "Xvfb did not start"
start_zir_without_cards "$zir" "$demo" "$work"
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1 2>/dev/null
  sleep 0.3
}

# The drawing area starts under the menu bar, at the panel's top grid line (colour 35) with
# the background (colour 19) under it; panel 1 of the demo is empty.
keys 1
sleep 0.5
import -window "$window" "$work/panel1.png"
find_area_top "$work/panel1.png"
[ -n "$top" ] || fail "panel 1 not found in the window"

keys plus
click 60 $((top + 60))    # palette column 1, row 1: straight track
click 615 $((top + 135))  # panel cell (15, 3)
click 655 $((top + 135))  # panel cell (16, 3), then taken back
keys ctrl+z

quit_from_menu
# A cell's line in panel 1 of the saved file.
saved() { awk -v cell="^x=$1 y=$2 " '/^tco=1$/ { p = 1 } /^tco=2$/ { p = 0 } p && $0 ~ cell' "$work/config_tco.txt"; }
cells=' data:    0    0   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1 string= "                    "'
[ "$(saved 15 03)" = "x=15 y=03$cells" ] || fail "panel 1, cell (15, 3) is '$(saved 15 03)'"
empty=' data:   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1   -1 string= "                    "'
[ "$(saved 16 03)" = "x=16 y=03$empty" ] || fail "panel 1, cell (16, 3) is '$(saved 16 03)'"
echo "editor test: ok"
