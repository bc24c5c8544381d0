#!/usr/bin/env bash
# Builds the browser preference back end with em++ and runs its check under node.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../../.." && pwd)"
out="${1:-$root/build/web-prefs-check}"
mkdir -p "$out/include"
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
export NODE_PATH=/usr/share/nodejs
em++ -std=c++20 -O1 -fexceptions -Wall -Wextra -Wpedantic -Werror -I"$out/include" \
    -I"$root/engine/prefs/include" -I"$root/engine/prefs/src" -I"$root/engine/app/include" -I"$root/engine/core/include" \
    "$root"/engine/prefs/src/*.cpp "$root/engine/app/src/EngineLog.cpp" "$root/tests/engine/prefs/web/WebPrefsCheck.cpp" \
    --pre-js "$root/tests/engine/prefs/web/storage-shim.js" -o "$out/check.js"
node --no-experimental-fetch "$out/check.js"
