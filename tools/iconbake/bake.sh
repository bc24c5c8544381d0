#!/usr/bin/env bash
# Rebuilds every skin's models and every shop icon from the skin table and the configuration.
#   tools/iconbake/bake.sh [BUILD_DIR]     (default build/debug; builds iconbake there first)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/debug}
python3 tools/iconbake/skins.py
cmake --build "$build" --target iconbake >/dev/null
raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
"$build/tools/iconbake/iconbake" content "$raw" 112 >/dev/null
python3 tools/iconbake/encode.py "$raw"
# Contact sheets of every skin's kinds on their pillars, in colour and greyscale, for docs/screenshots.
"$build/tools/iconbake/iconbake" --sheet content "$raw/sheet"
python3 tools/iconbake/encode.py --sheet "$raw/sheet" docs/screenshots >/dev/null
