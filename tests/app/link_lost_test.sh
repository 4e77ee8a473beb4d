#!/usr/bin/env bash
# The window under Xvfb: the card emulator ends under a running zir, so the serial line hangs
# up. The tick must come back with the lost-link Yes/No box (the window used to freeze for
# good); SIGTERM then ends zir within 2 s, status 0, with config_tco.txt written.
# ZIR_LINK_SHOT=FILE.png keeps a screenshot of the box.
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

mkfifo "$work/cards.in"
"$zir_cards" --cards 0 --link "$work/com1" < "$work/cards.in" > "$work/cards.out" 2>&1 &
cards_pid=$!
exec 4> "$work/cards.in"
for _ in $(seq 50); do [ -e "$work/com1" ] && break; sleep 0.1; done
[ -e "$work/com1" ] || fail "zir-cards did not start"
(cd "$work" && exec "$zir") 4>&- &
zir_pid=$!
wait_for_window

# The far end goes away: the emulator quits and closes its side of the terminal.
echo "quit" >&4
exec 4>&-
wait "$cards_pid" || true
cards_pid=""
box=""
for _ in $(seq 100); do
  box=$(visible '^ZIR - Erreur$')
  [ -n "$box" ] && break
  kill -0 "$zir_pid" 2>/dev/null || fail "zir ended instead of asking"
  sleep 0.1
done
[ -n "$box" ] || fail "no lost-link box 10 s after the cards went away"
sleep 0.5
import -window root "$work/box.png"
[ -z "${ZIR_LINK_SHOT:-}" ] || cp "$work/box.png" "$ZIR_LINK_SHOT"

kill -TERM "$zir_pid"
wait_for_exit "$zir_pid" 20
status=$exit_status
[ -n "$status" ] || fail "SIGTERM with the lost-link box open: zir still runs after 2 s"
zir_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$work/config_tco.txt" -nt "$work/.before" ] || fail "config_tco.txt was not saved"
[ "$(tail -n 1 "$work/config_tco.txt")" = "[FIN]" ] || fail "config_tco.txt is not whole"
echo "link lost test: ok"
