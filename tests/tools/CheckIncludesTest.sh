#!/usr/bin/env bash
# The include check passes on a copy of the tree and fails, naming the file and the include,
# on each violation planted in a fresh copy.
set -euo pipefail
src="$1"
scratch="$2"
check="$src/tools/check-includes"

fresh_copy() {
  rm -rf "$scratch"
  mkdir -p "$scratch"
  for top in platform kits game app; do cp -r "$src/$top" "$scratch/$top"; done
}

fresh_copy
"$check" "$scratch" || { echo "FAIL: the check rejects the tree as it stands"; exit 1; }

# file to plant in | include line | text the report must contain
cases=(
  'platform/physics/Planted.cpp|#include "platform/render/Camera.h"|platform/physics/Planted.cpp:2: includes "platform/render/Camera.h" of platform_render, which platform_physics does not link'
  'platform/core/Planted.h|#include "kits/common/Util.h"|platform/core/Planted.h:2: includes "kits/common/Util.h" of kits, which platform_core does not link'
  'kits/uniui/Planted.cpp|#include "game/flow/Data.h"|kits/uniui/Planted.cpp:2: includes "game/flow/Data.h" of game, which kits does not link'
  'game/flow/Planted.cpp|#include "app/Options.h"|game/flow/Planted.cpp:2: includes "app/Options.h" of app, which game does not link'
)
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  fresh_copy
  printf '// planted\n%s\n' "$line" >"$scratch/$file"
  if out=$("$check" "$scratch" 2>&1); then
    echo "FAIL: $file passed with $line"; status=1
  elif [[ "$out" != *"$expected"* ]]; then
    echo "FAIL: $file: expected \"$expected\", got:"; echo "$out"; status=1
  fi
done
rm -rf "$scratch"
exit $status
