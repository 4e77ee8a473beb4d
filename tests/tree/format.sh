#!/bin/sh
# Every C++ file of the tree is laid out by clang-format with the repository's .clang-format, so
# that a change shows only what it changes. Mend a failure with `clang-format -i FILE`.
# Usage: format.sh SOURCE_ROOT
root=${1:?usage: format.sh SOURCE_ROOT}
command -v clang-format >/dev/null || { echo "format: clang-format is missing (scripts/install-deps installs it)"; exit 1; }
cd "$root" || exit 1
files=$(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
