#!/bin/sh
# Every source file opens with a line that says what it is for, so that a reader finds their way
# through the tree without opening each file: a `//` comment with text on the first line.
# Usage: purpose_lines.sh SRC_ROOT (the folder that holds src, tests and bench)
root=${1:?usage: purpose_lines.sh SRC_ROOT}
missing=$(
  for dir in src tests bench; do
    [ -d "$root/$dir" ] || continue
    find "$root/$dir" -type f \( -name '*.cpp' -o -name '*.h' \) | sort | while read -r file; do
      head -n 1 "$file" | grep -q '^//[[:space:]]*[^[:space:]]' || echo "$file"
    done
  done
)
if [ -n "$missing" ]; then
  echo "$missing"
  echo "purpose lines: the files above do not open with a // line that says what they are for"
  exit 1
fi
exit 0
