#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes every target (or those whose names match) for SECONDS each, as many at once
# as there are cores.
#   scripts/fuzz.sh [SECONDS] [PATTERN]        e.g. scripts/fuzz.sh 600 'template|audio_clip'
# Inputs that reach new code accumulate in build/fuzz/fuzz/long/corpus/<target>/ from run to run; crashes land in
# build/fuzz/fuzz/long/artifacts/<target>/. The exit status is non-zero when any target failed.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
gs_install_deps build fuzz || { echo "fuzz: could not install the Debian packages" >&2; exit 1; }

seconds=${1:-300}
pattern=${2:-.}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS] [PATTERN]" >&2; exit 2; }

cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$(nproc)" || exit 1
GS_FUZZ_LONG=$seconds ctest --preset fuzz -j "$(nproc)" --timeout $((seconds + 300)) -R "fuzz_($pattern)"
