#!/usr/bin/env bash
# Builds tasks and tweens with em++ (clang 14, libc++ 14: the experimental coroutine header) and runs a check under node.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../../.." && pwd)"
out="${1:-$root/build/web-task-check}"
mkdir -p "$out/include"
ln -sfn /usr/include/glm "$out/include/glm"
export NODE_PATH=/usr/share/nodejs
includes=()
for module in app core time task tween; do
    includes+=(-I"$root/engine/$module/include" -I"$root/engine/$module/src")
done
em++ -std=c++20 -O1 -fexceptions -Wall -Wextra -Wpedantic -Werror -isystem "$out/include" "${includes[@]}" \
    "$root"/engine/{app,core,time,task,tween}/src/*.cpp "$root/tests/engine/task/web/TaskWebCheck.cpp" \
    -o "$out/check.js"
node --no-experimental-fetch "$out/check.js"
