#!/usr/bin/env bash
# The zoom of the drawing area under Xvfb (1280 x 1024). The panel's grid lines, 40 screen pixels
# apart, show the zoom in a screenshot: 40 device pixels apart at 100 %, 50 at 125 % ...
# - With no zoom remembered, a layout of 800 x 700 opens at 125 %, the largest zoom whose window
#   fits the screen.
# - Ctrl+plus goes to 150 % and the window grows; the choice is remembered in
#   $XDG_CONFIG_HOME/zir/zoom.txt and the next start opens at it; Ctrl+0 goes back to 100 % and
#   the window shrinks.
# - "Zoom 200 %" from the menu " Affichage "; a 60 ms click on turnout 0 of panel 0 at 200 %
#   throws it, and the click just beside it does nothing.
# - At the desktop scale 2 (GDK_SCALE) and 100 %, each screen pixel is 2 x 2 device pixels of
#   the screen's own colours: a grid line is two rows of its colour, no blend.
# Screenshots of each step are kept in ZIR_ZOOM_SHOTS when it names a folder.
# Usage: zoom_test.sh ZIR_BINARY DEMO_DIR
set -euo pipefail
zir=$(realpath "$1")
demo=$2
. "$(dirname "$0")/xvfb.sh"
begin_window_test "zoom test"

start_xvfb "$work" || fail "Xvfb did not start"
settings="$XDG_CONFIG_HOME/zir/zoom.txt"
rm -f "$settings"
small="$work/small"
layout="$work/layout"
cp -r "$demo" "$small"
sed -i 's/^resolution_ecran .*/resolution_ecran 800 700/' "$small/config.txt"

# Starts zir on a fresh copy of the demo at 800 x 700 and shows panel 0.
start() {
  rm -rf "$layout"
  mkdir "$layout"
  start_zir_without_cards "$zir" "$small" "$layout"
  keys 0
  sleep 0.5
}
shot() {
  import -window "$window" "$work/$1.png"
  [ -z "${ZIR_ZOOM_SHOTS:-}" ] || cp "$work/$1.png" "$ZIR_ZOOM_SHOTS/"
}
window_height() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x//p'; }
# The device rows of the grid lines (colour 35) in the screenshot's column 5 under the panel's
# top, as "first second": the second line is 40 screen pixels below the first.
grid_rows() {
  convert "$work/$1.png" -crop 1x300+5+0 +repage txt:- |
    sed -n 's/^0,\([0-9]*\): .*#DCDCDC.*/\1/p' | tr '\n' ' '
}
# The distance between the first two grid lines (the first may be two rows thick).
grid_pitch() {
  local rows previous="" first=""
  rows=$(grid_rows "$1")
  for row in $rows; do
    if [ -z "$first" ]; then
      first=$row
    elif [ "$row" -gt $((previous + 1)) ]; then
      echo $((row - first))
      return 0
    fi
    previous=$row
  done
  echo 0
}
expect_pitch() {
  shot "$1"
  local pitch
  pitch=$(grid_pitch "$1")
  [ "$pitch" = "$2" ] || fail "$1: grid lines $pitch pixels apart, not $2 ($(grid_rows "$1"))"
}
expect_setting() {
  [ "$(cat "$settings" 2>/dev/null)" = "zoom $1" ] || fail "zoom.txt holds '$(cat "$settings" 2>/dev/null)', not 'zoom $1'"
}

start
expect_pitch default-125 50
[ ! -e "$settings" ] || fail "the default zoom was written to zoom.txt"

height_125=$(window_height)
keys ctrl+plus
sleep 0.7
expect_pitch ctrl-plus-150 60
expect_setting 150
[ "$(window_height)" -gt "$height_125" ] || fail "Ctrl+plus did not make the window taller"

quit_from_menu
start
expect_pitch remembered-150 60
keys ctrl+0
sleep 0.7
expect_pitch ctrl-0-100 40
expect_setting 100
[ "$(window_height)" -lt "$height_125" ] || fail "Ctrl+0 did not make the window smaller"

# " Affichage " is the sixth drop-down: after the journal and a separator, its fifth entry is
# "Zoom 200 %" (the arrows skip the separator).
keys F10 Right Right Right Right Right Down Down Down Down Down Return
sleep 0.7
expect_pitch menu-200 80
expect_setting 200

# Turnout 0 is the cell (5, 6) of panel 0: screen pixels 200..239, 240..279, drawn at 200 % from
# device pixel 400, 480 of the drawing area.
find_area_top "$work/menu-200.png"
[ -n "$top" ] || fail "panel 0 not found at 200 %"
cell() { import -window "$window" -crop "80x80+400+$((top + 480))" +repage "$work/$1.png"; }
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 2>/dev/null
  sleep 0.06
  xdotool mouseup 1 2>/dev/null
  sleep 0.8
}
cell before
click_at 482 $((top + 520))  # screen pixel 241: the cell beside it
cell beside
[ "$(differing before beside)" = 0 ] || fail "a click beside turnout 0 changed it"
click_at 440 $((top + 520))
cell thrown
[ "$(differing before thrown)" != 0 ] || fail "a click on turnout 0 at 200 % did not throw it"
shot turnout-thrown-200
quit_from_menu

# The desktop at scale 2, zoom 100 %: the grid line is two device rows of colour 35, the
# background under it two or more of colour 19, and the column holds no other colour.
echo "zoom 100" > "$settings"
export GDK_SCALE=2
start
expect_pitch scale2-100 80
rows=$(grid_rows scale2-100)
set -- $rows
[ "$(($2 - $1))" = 1 ] && [ "$(($3 - $2))" -gt 1 ] || fail "at scale 2 a grid line is not two rows: $rows"
colours=$(convert "$work/scale2-100.png" -crop 1x160+5+"$1" +repage -unique-colors txt:- |
  grep -c '#[0-9A-F]\{6\}' || true)
[ "$colours" = 2 ] || fail "at scale 2 the grid is blended ($colours colours)"
quit_from_menu
echo "zoom test: ok"
