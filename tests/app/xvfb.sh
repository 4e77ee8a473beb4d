# Sourced by the window tests: start_xvfb WORK_DIR starts Xvfb on a display it picks itself
# (two test runs on one machine never share one), sets DISPLAY and xvfb_pid. -noreset: the
# server must not reset when a test's last client goes, or the next client cannot connect.
# The user's settings are those of WORK_DIR/.config, where the zoom is 100 %: the tests see the
# screens' own pixels whatever zoom the person running them chose.
start_xvfb() {
  export XDG_CONFIG_HOME="$1/.config"
  mkdir -p "$XDG_CONFIG_HOME/zir"
  echo "zoom 100" > "$XDG_CONFIG_HOME/zir/zoom.txt"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/.display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/.display" ] && break; sleep 0.05; done
  [ -s "$1/.display" ] || return 1
  export DISPLAY=":$(head -n 1 "$1/.display")"
  rm -f "$1/.display"
}

# Stops the Xvfb started above and waits until it is gone: an Xvfb still shutting down removes
# its display's socket, which the next test's Xvfb may already have taken over.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# Waits up to TENTHS tenths of a second for process PID to end; sets exit_status to its status,
# or to nothing when it still runs.
wait_for_exit() {
  local pid=$1 tenths=$2
  exit_status=""
  for _ in $(seq "$tenths"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      set +e
      wait "$pid"
      exit_status=$?
      set -e
      return 0
    fi
    sleep 0.1
  done
}

# The first visible window whose title matches, or nothing.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

# The main window's title as a pattern: "ZIR - <layout folder> - " and the screen in view, the
# layout folder being the working directory of the zir started as zir_pid.
main_title() {
  local folder
  folder=$(basename "$(readlink "/proc/$zir_pid/cwd")")
  printf '^ZIR - %s - ' "$(printf '%s' "$folder" | sed 's/[][\\.*^$+?(){}|]/\\&/g')"
}

# The first visible box whose title matches (the main window's title also begins "ZIR - ": it
# is never taken for a box), or nothing.
visible_box() {
  local id main
  main=$(main_title)
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null | grep -qE "$main" || { echo "$id"; return 0; }
  done
}

# Waits up to 15 s for a visible window whose title matches TITLE while process PID runs; sets
# `box`. Calls the test's `fail`, naming WHAT, when PID ends first or no such window comes.
wait_for_box() {
  local title=$1 pid=$2 what=$3
  box=""
  for _ in $(seq 150); do
    box=$(zir_pid=$pid visible_box "$title")
    [ -n "$box" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "zir ended before $what"
    sleep 0.1
  done
  fail "no box: $what"
}

# Waits up to 15 s for the main window of the zir started as zir_pid (its title names the layout
# folder and the screen), answering with Enter any box it shows first (start-up says in a box that no card was found); sets `window` and gives it
# the keyboard, as no window manager runs here. Calls the test's `fail` when zir ends first or
# no window comes.
wait_for_window() {
  local box
  window=""
  for _ in $(seq 150); do
    box=$(visible_box '^ZIR - ')
    if [ -n "$box" ]; then
      xdotool windowfocus "$box" 2>/dev/null || true
      xdotool key Return 2>/dev/null || true
    fi
    window=$(visible "$(main_title)")
    [ -n "$window" ] && break
    kill -0 "$zir_pid" 2>/dev/null || fail "zir ended before its window appeared"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window"
  sleep 0.5
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 0.3
}

# Starts ZIR_BINARY in WORK_DIR on a copy of layout DEMO_DIR, no card behind any port, and waits
# for its window (wait_for_window answers start-up's box saying that no card was found); sets
# zir_pid and window.
start_zir_without_cards() {
  cp -r "$2"/. "$3"/
  rm -f "$3/Train_ZIR_log.txt"
  for n in 1 2 3 4 5 6; do export "ZIR_COM$n=$3/absent"; done
  # GTK keeps its own allocations until exit: only our code's leaks matter, and the unit tests
  # look for those.
  export ASAN_OPTIONS=detect_leaks=0
  (cd "$3" && exec "$1") &
  zir_pid=$!
  wait_for_window
}

# Starts ZIR_CARDS_BINARY in front of the virtual layout of WORK_DIR's copy of a layout, on a
# pseudo-terminal linked as WORK_DIR/com1 that COM1 points at (the other ports absent); its
# report goes to WORK_DIR/cards.out and file descriptor 4 writes to its input. Sets cards_pid;
# calls the test's `fail` when it does not start.
start_layout_cards() {
  mkfifo "$2/cards.in"
  "$1" --layout "$2" --link "$2/com1" < "$2/cards.in" >> "$2/cards.out" 2>&1 &
  cards_pid=$!
  exec 4> "$2/cards.in"
  for _ in $(seq 50); do [ -e "$2/com1" ] && break; sleep 0.1; done
  [ -e "$2/com1" ] || fail "zir-cards did not start"
  export ZIR_COM1="$2/com1"
  for n in 2 3 4 5 6; do export "ZIR_COM$n=$2/absent"; done
}

# Quits zir from the menu (F10, then Up selects the last entry of " Fichiers ", "Quitter") and
# waits up to 10 s for it to end; calls the test's `fail` unless it ends with status 0.
quit_from_menu() {
  keys F10 Up Return
  wait_for_exit "$zir_pid" 100
  local status=$exit_status
  zir_pid=""
  [ -n "$status" ] || fail "zir did not quit"
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# Types keys into the focused window, slowly enough for each to be taken.
keys() { xdotool key --delay 150 "$@" 2>/dev/null; sleep 0.3; }

# The first row of the drawing area in a screenshot FILE of the main window showing a panel,
# found under the menu bar as the panel's top grid line (colour 35) with the background
# (colour 19) under it; sets `top`, or leaves it empty when no panel is there.
find_area_top() {
  local column y colour previous=""
  top=""
  column=$(convert "$1" -crop 1x120+5+0 +repage txt:- | sed -n 's/^0,\([0-9]*\): .*#\([0-9A-F]\{6\}\).*/\1 \2/p')
  while read -r y colour; do
    if [ "$previous" = "DCDCDC" ] && [ "$colour" = "D4D0C8" ]; then top=$((y - 1)); return 0; fi
    previous=$colour
  done <<< "$column"
}

# The last row of the drawing area in a screenshot FILE of the main window showing a panel: the
# lowest row of column 5 in the panel's grid (colour 35) or background (colour 19) colour, the
# status bar lying under it; sets `bottom`, or leaves it empty when no panel is there.
find_area_bottom() {
  bottom=$(convert "$1" -crop 1x100000+5+0 +repage txt:- |
    sed -n 's/^0,\([0-9]*\): .*#\(DCDCDC\|D4D0C8\).*/\1/p' | tail -n 1)
}

# Begins a window test named NAME: sets `work` (a fresh folder), `xvfb_pid`, `zir_pid` and
# `cards_pid` (the test sets the last two when it starts zir and the emulated cards), and on exit
# ends them, stops Xvfb and removes the folder, whatever the outcome. `fail` names the test and,
# given LOG, also prints that file of the work folder (what the programs said).
begin_window_test() {
  test_name=$1
  fail_log=${2:-}
  work=$(mktemp -d)
  xvfb_pid=""
  zir_pid=""
  cards_pid=""
  trap end_window_test EXIT
  # Defined here, not when this file is sourced: the scripts that do not begin a window test
  # keep their own.
  fail() {
    echo "$test_name: $*" >&2
    [ -z "$fail_log" ] || cat "$work/$fail_log" >&2 || true
    exit 1
  }
}

end_window_test() {
  [ -n "$cards_pid" ] && kill "$cards_pid" 2>/dev/null || true
  [ -n "$zir_pid" ] && kill -KILL "$zir_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
