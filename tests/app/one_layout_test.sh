#!/usr/bin/env bash
# One program per layout.
# - zir-sim: a second one on a folder that a first one holds ends with status 2 and one line
#   naming the folder and the holder; once the holder is killed (no orderly end) the folder is
#   free again.
# - With the window (when ZIR_BINARY is given, under Xvfb): a second zir on the demo folder says
#   "ZIR est déjà ouvert sur ce réseau (processus N)." in a box and ends with status 0, the
#   first runs on; zir-sim there ends with status 2; zir-remote --dir finds the window's socket
#   for that folder and for no other; after the window is killed, its socket file is stale, and
#   the next zir replaces it; a socket that cannot be bound is said in a box after start-up's
#   own (no card found).
# Usage: one_layout_test.sh ZIR_SIM_BINARY [ZIR_BINARY ZIR_REMOTE_BINARY DEMO_DIR]
set -euo pipefail
sim=$(realpath "$1")
zir=${2:+$(realpath "$2")}
remote=${3:+$(realpath "$3")}
demo=${4:-}
work=$(mktemp -d)
xvfb_pid=""
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "one layout test: $*" >&2; exit 1; }
. "$(dirname "$0")/xvfb.sh"
export ASAN_OPTIONS=detect_leaks=0
for n in 1 2 3 4 5 6; do export "ZIR_COM$n=$work/absent"; done

# A second zir-sim on FOLDER must end at once with status 2 and name the holder HOLDER.
second_sim_refused() {
  local folder=$1 holder=$2 status=0
  echo "tick" | "$sim" --dir "$folder" > "$work/second.out" 2> "$work/second.err" || status=$?
  [ "$status" = 2 ] || fail "a second program on $folder: status $status, not 2"
  grep -qxF "zir-sim : $folder : ZIR est déjà ouvert sur ce réseau (processus $holder)." \
    "$work/second.err" || fail "a second program on $folder said: $(cat "$work/second.err")"
  [ ! -s "$work/second.out" ] || fail "a second program on $folder ran: $(cat "$work/second.out")"
}

mkdir "$work/sim"
touch "$work/sim/config.txt"
mkfifo "$work/script"
"$sim" --dir "$work/sim" < "$work/script" > /dev/null 2>&1 &
holder=$!
pids+=("$holder")
exec 5> "$work/script"
echo "tick" >&5
for _ in $(seq 50); do grep -q . "$work/sim/.zir.lock" 2>/dev/null && break; sleep 0.1; done
second_sim_refused "$work/sim" "$holder"
kill -KILL "$holder"
wait "$holder" 2>/dev/null || true
exec 5>&-
echo "tick" | "$sim" --dir "$work/sim" > /dev/null || fail "the folder stayed locked after its holder was killed"

[ -n "$zir" ] || { echo "one layout test: ok (zir-sim)"; exit 0; }

start_xvfb "$work" || fail "Xvfb did not start"
mkdir "$work/demo" "$work/other"
cp -r "$demo"/. "$work/demo"/
# Starts zir on the demo folder; sets zir_pid.
start_zir() {
  (cd "$work/demo" && exec "$zir") &
  zir_pid=$!
  pids+=("$zir_pid")
}
start_zir
first=$zir_pid
wait_for_window

# The second zir: a box, then nothing more; Enter closes it and it ends with status 0.
(cd "$work/demo" && exec "$zir") &
second=$!
pids+=("$second")
wait_for_box '^ZIR - Info$' "$second" "the box of the second zir"
import -window root "$work/second.png"
[ -z "${ZIR_SECOND_SHOT:-}" ] || cp "$work/second.png" "$ZIR_SECOND_SHOT"
xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool key Return 2>/dev/null
wait_for_exit "$second" 30
[ "$exit_status" = 0 ] || fail "the second zir: status '${exit_status}', not 0 within 3 s"
kill -0 "$first" 2>/dev/null || fail "the first zir ended"

second_sim_refused "$work/demo" "$first"
"$remote" --dir "$work/demo" 40 || fail "zir-remote did not reach the window on its folder"
(cd "$work/demo" && "$remote" 40) || fail "zir-remote did not reach the window from its folder"
! "$remote" --dir "$work/other" 40 2> "$work/remote.err" || fail "zir-remote reached a folder no ZIR runs on"
grep -q "ZIR n'est pas ouvert sur le réseau" "$work/remote.err" || fail "zir-remote said: $(cat "$work/remote.err")"

# Killed outright: its socket file stays, the next zir on the folder replaces it.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
! "$remote" --dir "$work/demo" 40 2> /dev/null || fail "zir-remote reached a window that was killed"
start_zir
wait_for_window
"$remote" --dir "$work/demo" 40 || fail "the next zir did not replace the stale socket"
kill -TERM "$zir_pid"
wait_for_exit "$zir_pid" 30
[ "$exit_status" = 0 ] || fail "SIGTERM: status '${exit_status}'"

# No folder for the socket: a second warning box, after the one that says no card was found.
(cd "$work/demo" && XDG_RUNTIME_DIR="$work/absent/runtime" exec "$zir") &
zir_pid=$!
pids+=("$zir_pid")
boxes=0
for _ in $(seq 150); do
  box=$(visible '^ZIR - Avertissement$')
  if [ -n "$box" ]; then
    boxes=$((boxes + 1))
    [ "$boxes" = 2 ] && import -window root "$work/remote.png"
    xdotool windowfocus "$box" 2>/dev/null || true
    sleep 0.3
    xdotool key Return 2>/dev/null || true
    sleep 0.5
  elif [ -n "$(visible "$(main_title)")" ]; then
    break
  fi
  sleep 0.1
done
[ -z "${ZIR_REMOTE_SHOT:-}" ] || cp "$work/remote.png" "$ZIR_REMOTE_SHOT"
[ "$boxes" = 2 ] || fail "$boxes warning boxes at start-up, not 2 (no card, no remote control)"
kill -TERM "$zir_pid"
wait_for_exit "$zir_pid" 30
[ "$exit_status" = 0 ] || fail "SIGTERM: status '${exit_status}'"
echo "one layout test: ok"
