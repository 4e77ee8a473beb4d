#!/usr/bin/env bash
# zir --events under Xvfb: on a copy of the demo layout with no card on any port, the window
# writes the layout's events on its standard output as EVENT lines while it runs (start-up
# placing the turnouts) and as it ends (the panels saved on the way out).
# Usage: events_test.sh ZIR_BINARY DEMO_DIR
set -euo pipefail
zir=$(realpath "$1")
demo=$2
. "$(dirname "$0")/xvfb.sh"
begin_window_test "events test" events.out

start_xvfb "$work" || fail "Xvfb did not start"
cp -r "$demo"/. "$work"/
for n in 1 2 3 4 5 6; do export "ZIR_COM$n=$work/absent"; done
export ASAN_OPTIONS=detect_leaks=0
(cd "$work" && exec "$zir" --events > "$work/events.out") &
zir_pid=$!
wait_for_window

# Start-up drives the three turnouts to their start positions, one at a time (about 2 s).
for _ in $(seq 100); do
  grep -q '^EVENT [0-9]*|aig_position|aiguillage 2 en position 0$' "$work/events.out" && break
  sleep 0.1
done
grep -q '^EVENT [0-9]*|aig_position|aiguillage 0 en position 0$' "$work/events.out" ||
  fail "no event for turnout 0 in position while the window runs"
grep -q '^EVENT [0-9]*|aig_position|aiguillage 2 en position 0$' "$work/events.out" ||
  fail "no event for turnout 2 in position while the window runs"

quit_from_menu
tail -n 1 "$work/events.out" | grep -q "^EVENT [0-9]*|tco_sauve|TCO sauvés dans 'config_tco.txt'$" ||
  fail "the save on the way out is not the last event line"
grep -v -q '^EVENT [0-9]*|[a-z_]*|.' "$work/events.out" && fail "a line that is not an event line"
exit 0
