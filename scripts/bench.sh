#!/usr/bin/env bash
# Builds every benchmark in the release preset and runs them all, printing their figures.
#   scripts/bench.sh                       all benchmarks
#   scripts/bench.sh bench_frame           only the programs named
#   BENCH_ARGS="--benchmark_filter=Move" scripts/bench.sh
# Benchmarks are run by hand (never by ./test); write the figures into docs/PERFORMANCE.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
gs_install_deps build

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target benchmarks

mapfile -t programs < <(find build/release/bench -maxdepth 1 -type f -name 'bench_*' -perm -u+x | sort)
if [ $# -gt 0 ]; then
    programs=()
    for name in "$@"; do
        programs+=("build/release/bench/$name")
    done
fi
if [ ${#programs[@]} -eq 0 ]; then
    echo "bench: no benchmarks yet (add bench/<name>.cpp)"
    exit 0
fi
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
status=0
for program in "${programs[@]}"; do
    echo "== $(basename "$program")"
    # shellcheck disable=SC2086
    "$program" ${BENCH_ARGS:-} || status=1
done
exit $status
