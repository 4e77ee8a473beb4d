#!/bin/sh
# Words are read and compared by the token kit (core/tokens.h) alone, so that every reader,
# screen and tool follows the same rules: no C library call that folds case or reads a number
# its own way.
# Usage: token_kit.sh SRC_DIR
src=${1:?usage: token_kit.sh SRC_DIR}
if grep -rnE '\b(strn?casecmp|ato[il]|strto[lu]l?|sscanf)[[:space:]]*\(' "$src" \
    --include='*.cpp' --include='*.h'; then
  echo "token kit: use core/tokens.h for the calls above"
  exit 1
fi
exit 0
