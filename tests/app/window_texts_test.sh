#!/usr/bin/env bash
# The window's own texts under Xvfb, on a copy of the demo layout without cards, every click a
# 60 ms press:
# - the title names the layout folder and the screen in view (panels, table screens) and the
#   menu-bar entry of the panel in view is marked;
# - an empty panel shows its grey line, panel 1 (with tiles) and the editor over an empty panel
#   do not;
# - the status bar lies under the drawing area, which keeps the height the demo asks for, and
#   follows the model clock when it is started;
# - F2 and " Affichage " > "Journal des événements (F2)" open the journal, F1 and "   Aide " >
#   "Touches du clavier (F1)" the key help; Escape closes both.
# ZIR_TEXTS_SHOT=FILE.png keeps a screenshot of the window with its status bar.
# Usage: window_texts_test.sh ZIR_BINARY DEMO_DIR
set -euo pipefail
zir=$(realpath "$1")
demo=$2
. "$(dirname "$0")/xvfb.sh"
begin_window_test "window texts test"

start_xvfb "$work" || fail "Xvfb did not start"
mkdir "$work/demo"
start_zir_without_cards "$zir" "$demo" "$work/demo"
xdotool mousemove --window "$window" 400 500 2>/dev/null

# The title on a panel and on table screens.
expect_title() {
  local name
  name=$(xdotool getwindowname "$window")
  [ "$name" = "ZIR - demo - $1" ] || fail "title '$name', not 'ZIR - demo - $1'"
}
expect_title "TCO 0"
keys 8
expect_title "Caractéristiques des Trains"
keys 9
expect_title "Horloge - Liste"
keys Escape
expect_title "TCO 0"

# The drawing area between the menu bar and the status bar, from a screenshot of panel 1.
keys 1
expect_title "TCO 1"
sleep 0.3
import -window "$window" "$work/panel1.png"
find_area_top "$work/panel1.png"
find_area_bottom "$work/panel1.png"
[ -n "$top" ] && [ -n "$bottom" ] || fail "panel 1 not found in the window"
read -r width height <<< "$(identify -format '%w %h' "$work/panel1.png")"
asked=$(awk '$1 == "resolution_ecran" { print $3 }' "$demo/config.txt")
[ $((bottom + 1)) = "$asked" ] ||
  fail "the drawing area ends at row $bottom: the status bar took its place (window height $asked)"
bar_height=$((height - bottom - 1))
[ "$bar_height" -ge 12 ] && [ "$bar_height" -le 60 ] || fail "no status bar ($bar_height rows)"
crop() { convert "$1" -crop "$2" +repage "$3"; }
menu_bar="${width}x${top}+0+0"
area="${width}x$((bottom + 1 - top))+0+${top}"
status_bar="${width}x${bar_height}+0+$((bottom + 1))"
shot() { import -window "$window" "$work/$1.png"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Pixels of the empty-panel line's grey (#606060) in area of screenshot FILE.
grey_line() {
  convert "$1" -crop "$area" +repage -fill black +opaque '#606060' -fill white -opaque '#606060' \
    -format '%[fx:round(mean*w*h)]' info:
}
[ "$(grey_line "$work/panel1.png")" = 0 ] || fail "panel 1 has tiles yet shows the empty-panel line"

# Panel 2 is empty: its line shows, and the menu bar marks " [ 2 ]" instead of " [ 1 ]".
keys 2
sleep 0.3
shot panel2
[ "$(grey_line "$work/panel2.png")" -gt 50 ] || fail "empty panel 2 shows no line"
crop "$work/panel1.png" "$menu_bar" "$work/bar1.png"
crop "$work/panel2.png" "$menu_bar" "$work/bar2.png"
[ "$(differing "$work/bar1.png" "$work/bar2.png")" != 0 ] || fail "the menu bar marks no panel"
# The editor opened over the empty panel: no line.
keys plus
sleep 0.3
shot editor
[ "$(grey_line "$work/editor.png")" = 0 ] || fail "the empty-panel line shows over the editor"
keys Escape

# The status bar follows the model clock: the timetable's "running" button starts it.
press_at() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 2>/dev/null
  sleep 0.06
  xdotool mouseup 1 2>/dev/null
  sleep 0.5
}
keys 9
shot stopped
press_at 682 $((top + 569))
sleep 2
shot running
crop "$work/stopped.png" "$status_bar" "$work/status_stopped.png"
crop "$work/running.png" "$status_bar" "$work/status_running.png"
[ "$(differing "$work/status_stopped.png" "$work/status_running.png")" != 0 ] ||
  fail "the status bar did not follow the clock"
[ -z "${ZIR_TEXTS_SHOT:-}" ] || cp "$work/running.png" "$ZIR_TEXTS_SHOT"
keys Escape

# A window of zir whose title is TITLE shows within 3 s, then Escape closes it.
expect_opened_then_close() {
  local title=$1 what=$2 opened=""
  for _ in $(seq 30); do
    opened=$(visible "^ZIR - $title\$")
    [ -n "$opened" ] && break
    sleep 0.1
  done
  [ -n "$opened" ] || fail "$what did not open '$title'"
  sleep 0.3
  xdotool windowfocus "$opened" 2>/dev/null || true
  keys Escape
  sleep 0.3
  [ -z "$(visible "^ZIR - $title\$")" ] || fail "Escape did not close '$title'"
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 0.3
}
keys F2
expect_opened_then_close "Journal des événements" "F2"
keys F1
expect_opened_then_close "Touches du clavier" "F1"

# The drop-down menus, clicked over still panel 2: the first press opens the menu, the second
# chooses its entry. The rows of the drawing area that opening the menu changes on the root
# window give the menu's box; its first entry is at its top, its last at its bottom.
keys 2
open_menu_at() {
  import -window root -crop "100000x$((bottom + 1 - top))+0+${top}" +repage "$work/closed.png"
  press_at "$1" "$2"
  import -window root -crop "100000x$((bottom + 1 - top))+0+${top}" +repage "$work/open.png"
  read -r mw mh mx my <<< "$(convert "$work/closed.png" "$work/open.png" -compose difference \
    -composite -trim -format '%w %h %X %Y' info: | tr -d '+')"
  [ "$mh" -gt 20 ] || fail "no menu opened at $1,$2"
  my=$((my + top))
}
# " Affichage ": the sixth entry from the left, found as the keyboard selects it.
import -window "$window" -crop "$menu_bar" +repage "$work/bar.png"
xdotool key F10 2>/dev/null
for _ in 1 2 3 4 5; do xdotool key Right 2>/dev/null; sleep 0.15; done
sleep 0.3
import -window "$window" -crop "$menu_bar" +repage "$work/selected.png"
keys Escape
read -r w h x y <<< "$(convert "$work/bar.png" "$work/selected.png" -compose difference \
  -composite -format %@ info: | tr 'x+' '  ')"
open_menu_at $((x + w / 2)) $((y + h / 2))
press_at $((mx + mw / 2)) $((my + 14))
expect_opened_then_close "Journal des événements" "the menu entry \"Journal des événements (F2)\""
# "   Aide ": at the right end of the menu bar.
open_menu_at $((width - 20)) $((top / 2))
press_at $((mx + mw / 2)) $((my + mh - 14))
expect_opened_then_close "Touches du clavier" "the menu entry \"Touches du clavier (F1)\""

quit_from_menu
echo "window texts test: ok"
