#!/usr/bin/env bash
# zir-sim --help and zir-cards --help: each exits 0 and every option, command and
# virtual_layout.txt line it lists is one its program takes; zir-cards' first line says what its
# terminal is.
# Usage: help_test.sh ZIR_SIM ZIR_CARDS DEMO_DIR
set -uo pipefail
sim=$1
cards=$2
demo=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "help test: $*" >&2
  failures=$((failures + 1))
}
mkdir -p "$work/demo" && cp -r "$demo/." "$work/demo/"

# section TEXT FIRST: the lines of TEXT after the line starting with FIRST, up to a blank line.
section() {
  awk -v first="$2" 'index($0, first) == 1 { on = 1; next } on && /^$/ { exit } on' <<< "$1"
}
# entries TEXT FIRST: the entries of a section, "NAME ARGUMENTS" one a line.
entries() {
  section "$1" "$2" | grep -E '^  [^ ]'
}
# example_arguments WORDS: the words with an example for each placeholder, optional ones left out.
example_arguments() {
  local words=() word
  for word in $1; do
    case $word in
      \[*) ;;
      DIR) words+=("$work/demo") ;;
      CHEMIN) words+=("$work/tty") ;;
      C | I | V | ADR | N | T | CANTON) words+=(0) ;;
      *) words+=("$word") ;;
    esac
  done
  echo "${words[*]}"
}

# ---- zir-sim
usage=$("$sim" --help) || fail "zir-sim --help did not exit 0"
[[ $usage == "Utilisation : zir-sim "* ]] || fail "zir-sim --help: no usage line"
options=$(entries "$usage" "Options")
[ -n "$options" ] || fail "zir-sim --help lists no option"
while read -r option argument; do
  [ "$option" = "--help" ] && continue
  [ "$option" = "--real-ports" ] && continue  # the machine's ports: taken alone below
  value=$(example_arguments "$argument")
  echo tick | "$sim" --dir "$work/demo" $option $value > /dev/null 2> "$work/err"
  [ $? = 2 ] && fail "zir-sim does not take the option it lists: $option $value: $(cat "$work/err")"
done <<< "$options"
echo tick | "$sim" --dir "$work/demo" --real-ports > /dev/null 2> "$work/err"
[ $? = 2 ] && grep -q Utilisation "$work/err" && fail "zir-sim does not take --real-ports"
commands=$(entries "$usage" "Les commandes du script")
[ "$(wc -l <<< "$commands")" -ge 20 ] || fail "zir-sim --help lists too few commands: $commands"
while read -r name _; do
  echo "$name" | "$sim" --dir "$work/demo" > /dev/null 2> "$work/err"
  grep -q "unknown command" "$work/err" && fail "zir-sim lists '$name' but does not know it"
done <<< "$commands"
actions=$(section "$usage" "Les actions de l'opérateur")
[ -n "$actions" ] || fail "zir-sim --help lists no operator action"
while read -r name _; do
  echo "command $name" | "$sim" --dir "$work/demo" > /dev/null 2> "$work/err"
  grep -q "unknown operator command" "$work/err" && fail "zir-sim lists the action '$name' but does not know it"
done <<< "$actions"
"$sim" --nonsense > /dev/null 2> "$work/err" && fail "zir-sim took an unknown option"
grep -q "zir-sim --help" "$work/err" || fail "zir-sim does not point to --help after a wrong option"

# ---- zir-cards
usage=$("$cards" --help) || fail "zir-cards --help did not exit 0"
[[ $usage == "Utilisation : zir-cards "* ]] || fail "zir-cards --help: no usage line"
options=$(entries "$usage" "Options")
while read -r option argument; do
  [ "$option" = "--help" ] && continue
  value=$(example_arguments "$argument")
  link=(--link "$work/tty")
  [ "$option" = "--link" ] && link=()
  echo quit | timeout 10 "$cards" $option $value "${link[@]}" > /dev/null 2> "$work/err" ||
    fail "zir-cards does not take the option it lists: $option $value: $(cat "$work/err")"
done <<< "$options"
# Every input line it lists, with example numbers, on the demo's virtual layout: none refused.
entries "$usage" "Les commandes lues" | while read -r line; do example_arguments "$line"; done |
  grep -v '^quit$' > "$work/lines"
[ "$(wc -l < "$work/lines")" -ge 12 ] || fail "zir-cards --help lists too few commands"
echo quit >> "$work/lines"
timeout 10 "$cards" --layout "$work/demo" --link "$work/tty" < "$work/lines" > "$work/out" 2> "$work/err" ||
  fail "zir-cards did not end on quit"
[ -s "$work/err" ] && fail "zir-cards refused lines its help lists: $(cat "$work/err")"
grep -q "^FRAME 0:" "$work/out" || fail "zir-cards did not answer frame 0"
# Its first line says what the terminal is and how ZIR reaches it.
first=$(head -n 1 "$work/out")
[[ $first =~ ^zir-cards\ :\ cartes\ 0\ et\ 1\ sur\ le\ pseudo-terminal\ /dev/pts/[0-9]+\ \;\ ZIR\ s\'y\ relie\ par\ ZIR_COM1=$work/tty$ ]] ||
  fail "zir-cards' first line does not say what it is: $first"
# Every virtual_layout.txt line it lists, read beside the demo's config.txt.
section "$usage" "Les lignes de virtual_layout.txt" | grep -E '^  [^ ]' | sed 's/^  //' > "$work/demo/virtual_layout.txt"
[ "$(wc -l < "$work/demo/virtual_layout.txt")" -ge 6 ] || fail "zir-cards --help lists too few layout lines"
echo quit | timeout 10 "$cards" --layout "$work/demo" --link "$work/tty" > /dev/null 2> "$work/err" ||
  fail "zir-cards does not read the virtual_layout.txt lines it lists: $(cat "$work/err")"
"$cards" --nonsense > /dev/null 2> "$work/err" && fail "zir-cards took an unknown option"
grep -q "zir-cards --help" "$work/err" || fail "zir-cards does not point to --help after a wrong option"

[ $failures = 0 ] && echo "help test: passed"
exit $((failures > 0))
