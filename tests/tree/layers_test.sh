#!/bin/sh
# The layer check catches each kind of wrong-way include: every line below is planted in a copy
# of the tree, and layers.sh must fail on it (or pass, for the includes the layers allow).
# Usage: layers_test.sh SRC_DIR
src=${1:?usage: layers_test.sh SRC_DIR}
here=$(dirname "$0")
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
status=0

sh "$here/layers.sh" "$src" >/dev/null || { echo "layers_test: the tree itself fails layers.sh"; status=1; }

# FILE|INCLUDED|EXPECTED (fail or pass)
while IFS='|' read -r file included expected; do
  [ -n "$file" ] || continue
  rm -rf "$work/src"
  cp -r "$src" "$work/src"
  printf '#include %s\n' "$included" >>"$work/src/$file"
  if sh "$here/layers.sh" "$work/src" >/dev/null 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "layers_test: #include $included in $file: layers.sh should $expected, it did not"
    status=1
  fi
done <<'CASES'
moves/depl_engine.cpp|"trains/canton_engine.h"|fail
core/text.cpp|"model/system.h"|fail
core/config_reader.h|"runtime/tick.h"|fail
model/var_bus.cpp|"cards/card_link.h"|fail
platform/serial_posix.cpp|"model/system.h"|fail
panels/panel_file.cpp|"trains/train_config.h"|fail
trains/driving.cpp|"runtime/commands.h"|fail
runtime/tick.cpp|"app/gtk_host.h"|fail
runtime/tick.cpp|"tools/sim/recording_host.h"|fail
runtime/startup.cpp|"platform/user_file.h"|fail
turnouts/aig_commands.h|"turnouts/aig_sequencer.h"|fail
runtime/menu.cpp|<gtk/gtk.h>|fail
cards/card_link.cpp|<unistd.h>|fail
core/text.cpp|<fcntl.h>|fail
trains/tracking.cpp|<sys/socket.h>|fail
panels/panel_render.cpp|<termios.h>|fail
trains/driving.cpp|"turnouts/aig_commands.h"|pass
moves/depl_engine.cpp|"model/speed_ramp.h"|pass
runtime/tick.cpp|"panels/panel_file.h"|pass
app/main.cpp|<unistd.h>|pass
platform/user_file.cpp|"core/host.h"|pass
CASES
exit $status
