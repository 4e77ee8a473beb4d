#!/usr/bin/env bash
# The scenario runner itself: a scenario that checks nothing fails, and one that ends with a
# script error passes only when its error line is the expected one.
set -u
sim=$1
runner=$(dirname "$0")/run_scenario.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# scenario NAME TEXT: NAME.zs holding TEXT, run on an empty config.txt.
scenario() {
  mkdir -p "$work/$1"
  : > "$work/$1/config.txt"
  printf '%b' "$2" > "$work/$1.zs"
}

# verdict NAME WANT: runs scenario NAME of $work; WANT is pass or fail.
verdict() {
  local got=pass
  "$runner" "$sim" "$work/$1.zs" > "$work/$1.out" 2>&1 || got=fail
  if [ "$got" != "$2" ]; then
    echo "runner: scenario $1 should $2, it did $got:"
    cat "$work/$1.out"
    failures=$((failures + 1))
  fi
}

scenario checks_nothing 'tick\nget tick\n# expect tick 1\n'
verdict checks_nothing fail

scenario one_expect 'tick\n  expect tick 1\n'
verdict one_expect pass

scenario whole_output 'tick\nget tick\n'
"$sim" --dir "$work/whole_output" "$work/whole_output.zs" > "$work/whole_output.expected"
verdict whole_output pass

scenario script_error '# exit 2\nexpect tick 0\nset tick\n'
verdict script_error fail
echo "zir-sim: line 3: usage: set NAME VALUE" > "$work/script_error.stderr"
verdict script_error pass
echo "zir-sim: line 2: usage: set NAME VALUE" > "$work/script_error.stderr"
verdict script_error fail

exit $((failures > 0))
