#!/usr/bin/env bash
# Runs one scenario: tests/scenarios/NAME.zs through zir-sim in a fresh copy of
# tests/scenarios/NAME/ (when it exists). With NAME.expected, the whole standard output must
# equal it; without it the script must hold at least one expect line, so that every scenario
# checks something. A first line "# exit N" gives the expected exit status (default 0); a line
# "# args ..." among the first three gives zir-sim more options (such as --cards 0,2 or --events);
# a line "# layout DIR" among them runs the scenario in a copy of DIR (relative to the scenario's
# folder, such as ../../examples/demo) when there is no NAME/.
# NAME.stderr holds the standard error the run must give; a scenario that ends with status 2
# (a script error) must have one, so that it stops where and why it means to.
set -u
sim=$1
script=$2
name=$(basename "$script" .zs)
here=$(dirname "$script")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ ! -f "$here/$name.expected" ] && ! grep -Eq '^[[:space:]]*expect[[:space:]]' "$script"; then
  echo "scenario $name: checks nothing (neither $name.expected nor an expect line)"
  exit 1
fi
layout=$(head -n 3 "$script" | sed -n 's/^# layout //p')
if [ -d "$here/$name" ]; then
  cp -r "$here/$name/." "$work/"
elif [ -n "$layout" ]; then
  cp -r "$here/$layout/." "$work/"
fi
want_status=0
first=$(head -n 1 "$script")
[[ $first =~ ^#\ exit\ ([0-9]+) ]] && want_status=${BASH_REMATCH[1]}
if [ "$want_status" = 2 ] && [ ! -f "$here/$name.stderr" ]; then
  echo "scenario $name: ends with a script error but has no $name.stderr to compare it with"
  exit 1
fi
read -r -a args <<< "$(head -n 3 "$script" | sed -n 's/^# args //p')"
"$sim" --dir "$work" "${args[@]}" "$script" > "$work/.stdout" 2> "$work/.stderr"
status=$?
cat "$work/.stdout"
cat "$work/.stderr" >&2
if [ "$status" != "$want_status" ]; then
  echo "scenario $name: exit status $status, expected $want_status"
  exit 1
fi
if [ -f "$here/$name.expected" ] && ! diff -u "$here/$name.expected" "$work/.stdout"; then
  echo "scenario $name: output differs from $name.expected"
  exit 1
fi
if [ -f "$here/$name.stderr" ] && ! diff -u "$here/$name.stderr" "$work/.stderr"; then
  echo "scenario $name: standard error differs from $name.stderr"
  exit 1
fi
exit 0
