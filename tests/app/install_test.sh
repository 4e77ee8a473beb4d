#!/usr/bin/env bash
# Installs the build into a temporary prefix as a user's `make install PREFIX=...` does, then
# checks what a desktop needs (programs, a valid desktop entry, the icon, the demo, the user's
# guide with its images, named by zir --help) and runs the installed zir-sim on the installed
# demo.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
for program in zir-sim zir-cards zir-remote; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
entry=$prefix/share/applications/zir.desktop
[ -f "$entry" ] || fail "no desktop entry"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$entry"; fi
[ -f "$prefix/share/icons/hicolor/scalable/apps/zir.svg" ] || fail "no icon"
demo=$prefix/share/zir/examples/demo
[ -f "$demo/config.txt" ] || fail "no demo layout"
guide=$prefix/share/doc/zir/guide.md
[ -f "$guide" ] || fail "no user's guide"
for image in $(sed -n 's/.*!\[[^]]*\](\([^)]*\)).*/\1/p' "$guide"); do
  [ -f "$prefix/share/doc/zir/$image" ] || fail "the guide's image $image is not installed"
done

cp -r "$demo/." "$work/"
out=$(printf 'tick 5\nget tick\n' | "$prefix/bin/zir-sim" --dir "$work")
grep -qx "tick = 5" <<< "$out" || fail "the installed zir-sim did not run the demo: $out"

# One version everywhere: the project's, in the desktop entry, the About box and zir --version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in the build"
grep -qx "X-ZIR-Version=$version" "$entry" || fail "the desktop entry does not carry version $version"
about=$(printf 'menu 904\n' | "$prefix/bin/zir-sim" --dir "$work" | sed -n 's/^BOX ZIR - A propos|//p')
[ "${about%%\\n*}" = "ZIR $version" ] || fail "the About box does not open with ZIR $version: $about"

if [ -x "$prefix/bin/zir" ]; then
  [ "$("$prefix/bin/zir" --version)" = "ZIR $version" ] || fail "zir --version is not ZIR $version"
  "$prefix/bin/zir" --help | grep -q "Utilisation : zir \[DOSSIER\]" || fail "zir --help"
  "$prefix/bin/zir" --help | grep -qF "$prefix/share/doc/zir/guide.md" ||
    fail "zir --help does not name the installed guide"
  if "$prefix/bin/zir" --nonsense 2> /dev/null; then fail "zir accepted an unknown option"; fi
fi
echo "install test: passed"
