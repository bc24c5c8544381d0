#!/usr/bin/env bash
# Runs one fuzz target: every seed and regression input first, then new inputs for SECONDS.
#   fuzz/run.sh BINARY NAME SECONDS WORKDIR [DICT|-] [fresh|-] [MAX_LEN]
# New inputs go to WORKDIR/corpus/NAME (emptied first with "fresh"), crashes to WORKDIR/artifacts/NAME/.
# With GS_FUZZ_LONG=S in the environment (scripts/fuzz.sh) it fuzzes S seconds and keeps what it found in
# WORKDIR/../long instead, so long runs build on each other.
# MAX_LEN is the largest input libFuzzer makes (and reads of a seed: a longer one is cut to it); without it,
# libFuzzer's own default.
# The exit status is non-zero on any crash, leak, undefined behaviour, time-out or failed check.
set -euo pipefail
binary=$1 name=$2 seconds=$3 work=$4 dict=${5:--} fresh=${6:-} max_len=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${GS_FUZZ_LONG:-}" ]; then
    seconds=$GS_FUZZ_LONG work=$work/../long fresh=
fi
corpus=$work/corpus/$name
artifacts=$work/artifacts/$name
[ "$fresh" != fresh ] || rm -rf "$corpus"
mkdir -p "$corpus" "$artifacts"
options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/")
[ "$dict" = - ] || options+=(-dict="$dict")
[ -z "$max_len" ] || options+=(-max_len="$max_len")
# libFuzzer writes new inputs only to the first folder, so the committed ones stay untouched.
folders=("$corpus")
for folder in "$here/corpus/$name" "$here/regressions/$name"; do
    [ ! -d "$folder" ] || folders+=("$folder")
done
exec "$binary" "${options[@]}" "${folders[@]}"
