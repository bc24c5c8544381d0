#!/usr/bin/env bash
# Regenerates the level set from its seed: builds levelgen (release), deals and proves every level, rewrites
# content/levels, the catalog's level entries, docs/levels/difficulty.csv and docs/levels/difficulty.png.
#   tools/levelgen/build.sh [levelgen options]     (e.g. --seed 2026; --check writes nothing)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
cd "$repo"

source scripts/deps.sh
gs_install_deps build tools

cmake --preset release >/dev/null
cmake --build build/release --target levelgen >/dev/null
mkdir -p docs/levels
build/release/tools/levelgen/levelgen --content content --report docs/levels/difficulty.csv "$@"
# Debian's interpreter: a python3 earlier on PATH may lack Debian's matplotlib.
/usr/bin/python3 "$here/plot.py" docs/levels/difficulty.csv docs/levels/difficulty.png
