#!/usr/bin/env bash
# The window under Xvfb: the card emulator ends under a running zir, so the serial line hangs
# up. The tick must come back with the lost-link Yes/No box (the window used to freeze for
# good). The cards come back behind the same COM1 path and the operator answers "Oui" (Alt+O):
# the port is opened again and the new cards get the frames. They go away once more: SIGTERM
# with the box open ends zir within 2 s, status 0, with config_tco.txt written.
# ZIR_LINK_SHOT=FILE.png keeps a screenshot of the first box.
# Usage: link_lost_test.sh ZIR_BINARY DEMO_DIR ZIR_CARDS_BINARY
set -euo pipefail
zir=$(realpath "$1")
demo=$2
zir_cards=$(realpath "$3")
work=$(mktemp -d)
xvfb_pid=""
zir_pid=""
cards_pid=""
cleanup() {
  [ -n "$zir_pid" ] && kill -KILL "$zir_pid" 2>/dev/null || true
  [ -n "$cards_pid" ] && kill "$cards_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "link lost test: $*" >&2; exit 1; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start"
cp -r "$demo"/. "$work"/
export ASAN_OPTIONS=detect_leaks=0
for n in 2 3 4 5 6; do export "ZIR_COM$n=$work/absent"; done
export ZIR_COM1="$work/com1"
# Written before the run: the save at the end must replace it.
touch -d '2001-01-01' "$work/config_tco.txt"
touch -d '2002-01-01' "$work/.before"

# zir-cards as card 0 behind COM1, its commands written to descriptor 4.
start_cards() {
  rm -f "$work/cards.in"
  mkfifo "$work/cards.in"
  "$zir_cards" --cards 0 --link "$work/com1" < "$work/cards.in" > "$work/cards.out" 2>&1 &
  cards_pid=$!
  exec 4> "$work/cards.in"
  for _ in $(seq 50); do [ -e "$work/com1" ] && break; sleep 0.1; done
  [ -e "$work/com1" ] || fail "zir-cards did not start"
}
# The far end goes away: the emulator quits and closes its side of the terminal.
end_cards() {
  echo "quit" >&4
  exec 4>&-
  wait "$cards_pid" || true
  cards_pid=""
}
# Waits up to 10 s for the lost-link box; sets `box`.
wait_for_lost_link_box() {
  box=""
  for _ in $(seq 100); do
    box=$(visible '^ZIR - Erreur$')
    [ -n "$box" ] && return 0
    kill -0 "$zir_pid" 2>/dev/null || fail "zir ended instead of asking"
    sleep 0.1
  done
  fail "no lost-link box 10 s after the cards went away ($1)"
}

start_cards
(cd "$work" && exec "$zir") 4>&- &
zir_pid=$!
wait_for_window

end_cards
wait_for_lost_link_box "first time"
sleep 0.5
import -window root "$work/box.png"
[ -z "${ZIR_LINK_SHOT:-}" ] || cp "$work/box.png" "$ZIR_LINK_SHOT"

# Plugged in again (a new terminal behind COM1), then "Oui".
start_cards
xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool key alt+o 2>/dev/null
for _ in $(seq 50); do [ -z "$(visible '^ZIR - Erreur$')" ] && break; sleep 0.1; done
[ -z "$(visible '^ZIR - Erreur$')" ] || fail "the box stayed after Alt+O (no button \"Oui\"?)"
sleep 1
[ -z "$(visible '^ZIR - ')" ] || fail "another box after Yes with the cards back"
echo "frame 0" >&4
for _ in $(seq 50); do grep -q '^FRAME 0: 01 08' "$work/cards.out" && break; sleep 0.1; done
grep -q '^FRAME 0: 01 08' "$work/cards.out" || fail "the cards behind the reopened port got no frame"

end_cards
wait_for_lost_link_box "second time"
kill -TERM "$zir_pid"
wait_for_exit "$zir_pid" 20
status=$exit_status
[ -n "$status" ] || fail "SIGTERM with the lost-link box open: zir still runs after 2 s"
zir_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$work/config_tco.txt" -nt "$work/.before" ] || fail "config_tco.txt was not saved"
[ "$(tail -n 1 "$work/config_tco.txt")" = "[FIN]" ] || fail "config_tco.txt is not whole"
echo "link lost test: ok"
