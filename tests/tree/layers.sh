#!/bin/sh
# The layers in the tree, from the bottom: core, platform, model, the subsystems, the runtime,
# then the window program and the tools. Every include goes downwards:
#   core includes only core; the platform only core and the platform; the model only core and
#   the model; a subsystem core, the model, its own folder and the other subsystems' operator
#   commands (*_commands.h), which include only the model; the runtime never the platform (it
#   is reached through the Host), the window program or the tools.
# GTK is for the window program alone; termios, sockets, fcntl and unistd for the platform, the
# window program and the tools.
# Usage: layers.sh SRC_DIR
src=${1:?usage: layers.sh SRC_DIR}
subsystems="cards trains block turnouts moves clock logic panels"
status=0

# The quoted includes of FOLDER's sources, one "file:line:text" a line.
includes_of() {
  [ -d "$src/$1" ] && grep -rnE '^#[[:space:]]*include[[:space:]]*"' "$src/$1" --include='*.cpp' --include='*.h'
}

# only FOLDER ALLOWED WHAT: every quoted include of FOLDER matches ALLOWED (an extended regex of
# the included path).
only() {
  if includes_of "$1" | grep -vE "include[[:space:]]*\"($2)\""; then
    echo "layers: $3 (lines above)"
    status=1
  fi
}

# never FOLDER FORBIDDEN WHAT: no quoted include of FOLDER matches FORBIDDEN.
never() {
  if includes_of "$1" | grep -E "include[[:space:]]*\"($2)"; then
    echo "layers: $3 (lines above)"
    status=1
  fi
}

only core 'core/[^"]*' "core includes only core"
only platform '(core|platform)/[^"]*' "the platform includes only core and the platform"
only model '(core|model)/[^"]*' "the model includes only core and the model"
siblings=$(echo "$subsystems" | tr ' ' '|')
for sub in $subsystems; do
  only "$sub" "(core|model|$sub)/[^\"]*|($siblings)/[a-z0-9_]*_commands\\.h" \
    "$sub includes only core, the model, its own folder and the other subsystems' *_commands.h"
done
never runtime '(platform|app|tools)/' "the runtime includes the platform, the window program or a tool"

commands=$(find "$src" -name '*_commands.h' | sort)
if [ -n "$commands" ] && grep -nE '^#[[:space:]]*include[[:space:]]*"' $commands | grep -vE 'include[[:space:]]*"model/'; then
  echo "layers: an operator commands header includes more than the model (lines above)"
  status=1
fi

# system_only_in HEADERS FOLDERS WHAT: the system headers matching HEADERS are included in
# FOLDERS alone.
system_only_in() {
  found=$(grep -rnE "^#[[:space:]]*include[[:space:]]*<($1)>" "$src" --include='*.cpp' --include='*.h' |
    grep -vE "^$src/($2)/")
  if [ -n "$found" ]; then
    echo "$found"
    echo "layers: $3 (lines above)"
    status=1
  fi
}

system_only_in '(gtk|gdk)/[^>]*' 'app' "GTK outside the window program"
system_only_in 'termios\.h|fcntl\.h|unistd\.h|sys/socket\.h|sys/un\.h|netinet/[^>]*|arpa/[^>]*|netdb\.h' \
  'platform|app|tools' \
  "termios, sockets, fcntl or unistd outside the platform, the window program and the tools"
exit $status
