#!/usr/bin/env bash
# CPU the desktop game uses idle on a level, nothing moving: the game on a virtual display at level 4, the
# start pressed, then its CPU time (every thread, the GL driver's included) over 10 seconds from /proc.
#   scripts/idle-cpu.sh [GAME]     (default build/release/apps/desktop/glimmerstack)
#   IDLE_MINIMISED=1 scripts/idle-cpu.sh     the same with the window minimised a second after the start
# Prints the share of one core; 100% is one core busy all the time.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/apps/desktop/glimmerstack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${IDLE_MINIMISED:-0}" = 1 ]; then
    printf '%s\n' 'wait 30' 'click startBtn' 'wait 60' 'iconify' 'wait 2400' 'quit' >"$work/commands"
else
    printf '%s\n' 'wait 30' 'click startBtn' 'wait 2400' 'quit' >"$work/commands"
fi
xvfb-run -a "$game" --size 540x960 --level 4 --data-dir "$work/data" --commands "$work/commands" >"$work/log" 2>&1 &
runner=$!
pid=""
for _ in $(seq 50); do
    # The newest process naming this run's data folder is the game (xvfb-run started before it).
    pid=$(pgrep -n -f -- "--data-dir $work/data" || true)
    [ -n "$pid" ] && [ "$pid" != "$runner" ] && break
    pid=""
    sleep 0.2
done
[ -n "$pid" ] || { echo "idle-cpu: the game did not start"; cat "$work/log"; exit 1; }
# The level's opening animations end well within this.
sleep 8
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
first=$(ticks)
sleep 10
last=$(ticks)
echo "idle on level 4$([ "${IDLE_MINIMISED:-0}" = 1 ] && echo ", minimised"), 10 s: $(awk -v a="$first" -v b="$last" -v hz="$hz" 'BEGIN { printf "%.1f%% of one core", (b - a) / hz / 10 * 100 }')"
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
