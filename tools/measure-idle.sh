#!/bin/sh
# Measures what the windowed game costs while nobody plays: runs it under Xvfb
# and prints the processor time it used over the wall time, and its peak
# memory, read from /proc.
#   tools/measure-idle.sh [GAME_DIR] [SECONDS]
# GAME_DIR defaults to the bundled game folder of the build ($BUILD, default
# "build"), run from a temporary copy so that the files the game writes stay
# out of the build; SECONDS defaults to 10. The first second (start-up) is
# left out of the idle figure and reported on its own.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
binary="$build/game/brindlecraft"
source_dir=${1:-$build/game}
seconds=${2:-10}

[ -x "$binary" ] || { echo "no program at $binary (build first: make build BUILD=...)" >&2; exit 1; }
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed" >&2; exit 1; }

if [ -z "${BC_MEASURE_IN_XVFB:-}" ]; then
    exec env BC_MEASURE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir" "$work/game"
rm -f "$work/game/brindlecraft"
export XDG_CONFIG_HOME="$work/config"

ticks=$(getconf CLK_TCK)
# Processor time (user + system) of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

"$binary" --play --game-dir "$work/game" ${BC_MEASURE_ARGS:-} >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
start=$(now)
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "the game ended at once:" >&2; cat "$work/err.txt" >&2; exit 1; }
warm_cpu=$(cpu_ticks "$pid")
warm=$(now)
sleep "$seconds"
end_cpu=$(cpu_ticks "$pid")
end=$(now)
peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true

awk -v t="$ticks" -v s="$start" -v w="$warm" -v e="$end" -v c0="$warm_cpu" -v c1="$end_cpu" -v m="$peak_kib" -v n="$seconds" 'BEGIN {
    printf "start-up: %.2f s processor time in the first %.2f s\n", c0 / t, w - s
    printf "idle:     %.2f s processor time over %.2f s wall time = %.1f%% of one core (%d s)\n", (c1 - c0) / t, e - w, 100 * (c1 - c0) / t / (e - w), n
    printf "peak memory (VmHWM): %.1f MiB\n", m / 1024
}'
