#!/usr/bin/env bash
# The far end of the serial line goes away under a running zir-sim --real-ports (the card
# emulator ends, as when a USB adapter is pulled out): the tick must come back with the
# lost-link box at once, never hang.
# 1. zir-cards quits by itself after 2 s while zir-sim ticks: the box, No, the card is unlinked
#    and zir-sim ends within a few seconds.
# 2. The cards come back on another pseudo-terminal behind the same COM1 path while the box
#    is open: Yes opens COM1 again, the exchange goes on with the new cards, and the shutdown
#    switches them off.
# Usage: hangup_test.sh ZIR_CARDS_BINARY ZIR_SIM_BINARY
set -u
cards=$1
sim=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "hang-up test: $*"
  echo "--- zir-sim:"; cat "$work/sim.out" 2>/dev/null
  exit 1
}
touch "$work/config.txt"
export ZIR_COM1="$work/com1"
lost_box='BOX ZIR - Erreur|Perte de liaison avec la (carte ZIR 0)\n Si vous voulez rétablir la liaison :\n  1 - rebranchez le câble, \n  2 - cliquez sur [OUI] '

# zir-cards for card 0 behind COM1, its commands written to descriptor 4; sets cards_pid.
start_cards() {
  mkfifo "$work/$1"
  "$cards" --cards 0 --link "$work/com1" < "$work/$1" > "$work/$1.out" 2>&1 4>&- 5>&- &
  cards_pid=$!
  pids+=("$cards_pid")
  exec 4> "$work/$1"
  for _ in $(seq 100); do [ -L "$work/com1" ] && return 0; sleep 0.05; done
  fail "zir-cards did not start"
}
# zir-sim reading its script from a fifo that the test writes to (descriptor 5). Neither
# program keeps the other's fifo open, so that each sees the end of its input.
start_sim() {
  rm -f "$work/script"
  mkfifo "$work/script"
  "$sim" --dir "$work" --real-ports < "$work/script" > "$work/sim.out" 2>&1 4>&- &
  sim_pid=$!
  pids+=("$sim_pid")
  exec 5> "$work/script"
}
# Waits up to TENTHS tenths of a second for PID to end; true when it did.
ended_within() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# 1. The emulator of the issue: it quits after 2 s on its own.
start_cards cards1
(sleep 2; echo quit >&4) &
start_sim
echo "tick 5" >&5
while kill -0 "$cards_pid" 2>/dev/null; do echo "tick 1" >&5; sleep 0.05; done
echo "tick 3" >&5
echo "expect card.0.linked 0" >&5
exec 5>&-
ended_within "$sim_pid" 50 || fail "zir-sim still runs 5 s after the cards went away"
wait "$sim_pid" || fail "zir-sim ended with status $?"
exec 4>&-
grep -qxF "$lost_box" "$work/sim.out" || fail "no lost-link box"
grep -q '^FAIL' "$work/sim.out" && fail "card 0 still linked"

# 2. Replugged while the box is open: the answer Yes reopens COM1, now the second emulator.
start_cards cards2
start_sim
echo "answer yes" >&5
echo "tick 2" >&5
echo "expect card.0.linked 1" >&5
echo "set out_3 1" >&5
echo "tick 1" >&5
sleep 0.5
echo quit >&4
exec 4>&-
wait "$cards_pid"
start_cards cards3
echo "tick 3" >&5
echo "expect card.0.linked 1" >&5
exec 5>&-
ended_within "$sim_pid" 50 || fail "zir-sim still runs 5 s after the cards came back"
wait "$sim_pid" || fail "zir-sim ended with status $?"
[ "$(grep -cxF "$lost_box" "$work/sim.out")" = 1 ] || fail "not exactly one lost-link box"
# The new cards got the frames after Yes, the last one switching everything off.
echo "frame 0" >&4
sleep 0.3
echo quit >&4
exec 4>&-
wait "$cards_pid"
zeros16=$(printf ' 00%.0s' $(seq 16))
grep -q "^FRAME 0: 01 08${zeros16} ff ff 00 00 00" "$work/cards3.out" ||
  fail "the cards behind the reopened port were not switched off: $(cat "$work/cards3.out")"
echo "hang-up test: ok"
exit 0
