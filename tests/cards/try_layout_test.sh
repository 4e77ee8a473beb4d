#!/usr/bin/env bash
# scripts/try-layout against stand-in programs: the window saves its panels into the folder it
# runs in, which must be a copy kept under the build folder (made again from the layout's
# configuration at each run, its panels kept), unless --in-place asks for the layout's own folder.
# Usage: try_layout_test.sh TRY_LAYOUT_SCRIPT
set -euo pipefail
try_layout=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "try-layout test: $*" >&2; exit 1; }

build="$work/build"
mkdir -p "$build/src/app" "$build/src/tools/cards" "$work/layout"
# The window: writes a panel line into config_tco.txt where it runs, as a save does.
cat > "$build/src/app/zir" <<'EOF'
#!/usr/bin/env bash
echo "saved by $(basename "$PWD")" >> config_tco.txt
EOF
# The cards: link the terminal path asked for, then read commands until the script ends.
cat > "$build/src/tools/cards/zir-cards" <<'EOF'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do [ "$1" = --link ] && touch "$2"; shift; done
cat > /dev/null
EOF
chmod +x "$build/src/app/zir" "$build/src/tools/cards/zir-cards"
echo "#train" > "$work/layout/config.txt"
echo "user panels" > "$work/layout/config_tco.txt"

"$try_layout" "$work/layout" "$build" > "$work/out" || fail "first run failed"
echo "#selectif" > "$work/layout/config.txt"
"$try_layout" "$work/layout" "$build" >> "$work/out" || fail "second run failed"
[ "$(cat "$work/layout/config_tco.txt")" = "user panels" ] || fail "the layout's panels changed"
copy=$(find "$build/try-layout" -mindepth 1 -maxdepth 1 -type d)
[ "$(echo "$copy" | wc -l)" = 1 ] || fail "expected one copy, got: $copy"
copy_name=$(basename "$copy")
printf 'user panels\nsaved by %s\nsaved by %s\n' "$copy_name" "$copy_name" > "$work/want"
diff -u "$work/want" "$copy/config_tco.txt" || fail "the copy's panels are not kept"
[ "$(cat "$copy/config.txt")" = "#selectif" ] || fail "the copy's config.txt is not the layout's"
grep -q "$copy" "$work/out" || fail "the copy's folder is not named"

"$try_layout" --in-place "$work/layout" "$build" > /dev/null || fail "--in-place run failed"
printf 'user panels\nsaved by layout\n' > "$work/want"
diff -u "$work/want" "$work/layout/config_tco.txt" || fail "--in-place did not work in the layout"
echo "try-layout test: ok"
