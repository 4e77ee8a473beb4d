#!/usr/bin/env bash
# The window under Xvfb, ended by a signal while a box is open; each time the program must end
# in order within 2 s, status 0:
# - zir starts on a copy of the demo layout with no card on any port, so start-up stops in the
#   box that says no card was found: SIGTERM, then SIGINT in a second run;
# - with an emulated card that goes silent while the window runs, the tick asks in a Yes/No box
#   whether to restore the link: SIGTERM;
# - the emulator ends under the window, so the serial line hangs up: the tick must come back
#   with that box (the window used to freeze for good). The cards come back behind the same
#   COM1 path and the operator answers "Oui" (Alt+O): the port is opened again and the new cards
#   get the frames. They go away once more: SIGTERM with the box open, and config_tco.txt is
#   saved. ZIR_LINK_SHOT=FILE.png keeps a screenshot of the first box.
# Usage: signal_test.sh ZIR_BINARY DEMO_DIR ZIR_CARDS_BINARY
set -euo pipefail
zir=$(realpath "$1")
demo=$2
zir_cards=$(realpath "$3")
. "$(dirname "$0")/xvfb.sh"
begin_window_test "signal test"

start_xvfb "$work" || fail "Xvfb did not start"
cp -r "$demo"/. "$work"/
for n in 1 2 3 4 5 6; do export "ZIR_COM$n=$work/absent"; done
export ASAN_OPTIONS=detect_leaks=0

# Waits for a box of zir, then sends the signal and checks the end.
signal_in_box() {
  local signal=$1 what=$2 status=""
  wait_for_box '^ZIR - ' "$zir_pid" "$what"
  kill -"$signal" "$zir_pid"
  wait_for_exit "$zir_pid" 20
  status=$exit_status
  [ -n "$status" ] || fail "SIG$signal with $what open: zir still runs after 2 s"
  zir_pid=""
  [ "$status" -eq 0 ] || fail "SIG$signal with $what open: exit status $status"
}

for signal in TERM INT; do
  (cd "$work" && exec "$zir") &
  zir_pid=$!
  signal_in_box "$signal" "the start-up box"
done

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
start_zir() {
  (cd "$work" && exec "$zir") 4>&- &
  zir_pid=$!
  wait_for_window
}
export ZIR_COM1="$work/com1"

# Card 0 answers on COM1 until it is told to fall silent.
start_cards
start_zir
echo "silent 0" >&4
signal_in_box TERM "the Yes/No box of a lost card"
end_cards

# The line hangs up; written before the run, config_tco.txt must be replaced at the end.
touch -d '2001-01-01' "$work/config_tco.txt"
touch -d '2002-01-01' "$work/.before"
start_cards
start_zir
end_cards
wait_for_box '^ZIR - Erreur$' "$zir_pid" "the box of a line that hung up"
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
[ -z "$(visible_box '^ZIR - ')" ] || fail "another box after Yes with the cards back"
echo "frame 0" >&4
for _ in $(seq 50); do grep -q '^FRAME 0: 01 08' "$work/cards.out" && break; sleep 0.1; done
grep -q '^FRAME 0: 01 08' "$work/cards.out" || fail "the cards behind the reopened port got no frame"
end_cards
signal_in_box TERM "the box of a line that hung up again"
[ "$work/config_tco.txt" -nt "$work/.before" ] || fail "config_tco.txt was not saved"
[ "$(tail -n 1 "$work/config_tco.txt")" = "[FIN]" ] || fail "config_tco.txt is not whole"
echo "signal test: ok"
