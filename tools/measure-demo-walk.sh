#!/bin/bash
# Plays the demo in a window under Xvfb (1280 x 800) the same way each time and
# measures what a player's machine gives it:
#   - idle: the intro for 10 s with nobody playing;
#   - the breaker in play for 10 s (the paddle following the pointer);
#   - a walk through the hall, Teddy's room, the tool room, the workshop with
#     both puzzles solved, the three arcade games played a few seconds each,
#     and a painting in the paint studio;
# then prints, as the benchmarks do,
#   ratio breaker_play_cpu_vs_idle VALUE goal <= 2
#   ratio demo_walk_peak_rss_mb VALUE goal <= 64
# (processor time of the breaker over that of the idle intro, the same run;
# the program's peak resident size in MB, VmHWM of the kernel).
#   tools/measure-demo-walk.sh [BUILD_DIR] [-- PROGRAM OPTIONS]
# BUILD_DIR defaults to $BUILD or "build"; options after -- go to the program
# (such as --renderer gpu). `make bench` runs it.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-${BUILD:-build}}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
case "$build_dir" in /*) ;; *) build_dir="$root/$build_dir" ;; esac
binary="$build_dir/game/brindlecraft"
here="$root/tests/e2e"
. "$here/game-driver.sh"

[ -x "$binary" ] || { echo "no program at $binary (build first)" >&2; exit 1; }
require_tools xvfb-run xdotool import convert
if [ -z "${BC_E2E_IN_XVFB:-}" ]; then
    exec env BC_E2E_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$0" "$build_dir" -- "$@"
fi

start_with_fresh_game

# Processor time of the game (all its threads) in microseconds: from the
# scheduler's own account (nanoseconds) where the kernel keeps one, else from
# clock ticks.
ticks=$(getconf CLK_TCK)
cpu_micros() {
    if [ -r "/proc/$game_pid/schedstat" ]; then
        cat /proc/"$game_pid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum / 1000 }'
    else
        awk -v t="$ticks" '{ printf "%d\n", ($14 + $15) * 1000000 / t }' "/proc/$game_pid/stat"
    fi
}
# Processor microseconds the game uses over SECONDS while COMMAND runs again and again.
cpu_over() { # seconds command...
    local seconds=$1
    shift
    local before after end
    before=$(cpu_micros)
    end=$(($(date +%s%N) + seconds * 1000000000))
    while [ "$(date +%s%N)" -lt "$end" ]; do
        "$@"
    done
    after=$(cpu_micros)
    echo $((after - before))
}
idle_step() { sleep 0.25; }
# The paddle follows the pointer; a lost ball shows Again, which plays on.
paddle_step() {
    paddle_round=$((paddle_round + 1))
    move_to $((100 + (paddle_round * 97) % 600)) 500
    sleep 0.2
    if [ $((paddle_round % 5)) = 0 ] && colours_match "$(colour_at 716 84)" $blue; then
        click_at 716 84
    fi
}

yellow_light=FFEBB0
blue=4C9BE0
night=22304F
start_game "$@"
expect_colour "the intro" 690 120 FFE3D0
# The pointer rests on the wallpaper, away from anything that lights up.
move_to 700 60
sleep 2
idle=$(cpu_over 10 idle_step)

click_at 400 246
expect_colour "the hall" 690 120 $yellow_light
# Teddy's room and the tool room, and back.
for door in "60 330" "164 330"; do
    click_at $door
    sleep 1.5
    click_at 66 330
    expect_colour "back in the hall" 690 120 $yellow_light
done

# The workshop: both machines made to work.
click_at 372 330
sleep 1.5
click_at 60 354
click_at 339 354
click_at 190 540
sleep 3
click_at 411 282
sleep 1.5
click_at 60 354
click_at 339 354
click_at 190 540
sleep 3
click_at 750 130
expect_colour "back in the hall" 690 120 $yellow_light

# The games room: the breaker in play, measured; then the other two games.
click_until_colour "the Games door" 476 330 155 300 $blue
click_at 495 300
expect_colour "the breaker" 2 300 $night
click_at 716 32
sleep 0.5
paddle_round=0
breaker=$(cpu_over 10 paddle_step)
click_at 16 32
sleep 1.5
for cabinet in 205 350; do
    click_at $cabinet 300
    sleep 1.5
    click_at 716 32
    for x in 200 400 600 400; do
        move_to $x 480
        click_at $x 480
        sleep 0.5
    done
    colours_match "$(colour_at 155 300)" $blue || click_at 16 32
    sleep 1.5
done
click_at 66 330
sleep 1.5

# The paint studio: a stroke, a stamp, a fill.
click_at 580 330
sleep 1.5
click_at 217 558
xdotool mousemove "$(screen_x 300)" "$(screen_y 100)" mousedown 1
for x in 320 360 400 440 480 520; do
    xdotool mousemove "$(screen_x $x)" "$(screen_y 100)"
    sleep 0.05
done
xdotool mouseup 1
click_at 532 558
click_at 400 300
click_at 760 128
click_at 600 400
sleep 1

kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the walk"
peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
stop_game

awk -v idle="$idle" -v breaker="$breaker" -v peak="$peak_kib" 'BEGIN {
    printf "idle on the intro: %.3f s of processor time in 10 s; the breaker in play: %.3f s\n", idle / 1e6, breaker / 1e6
    printf "ratio breaker_play_cpu_vs_idle %.2f goal <= 2\n", breaker / (idle > 0 ? idle : 1)
    printf "ratio demo_walk_peak_rss_mb %.1f goal <= 64\n", peak / 1024
}'
