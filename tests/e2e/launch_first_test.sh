#!/bin/bash
# The windows before the game on the real desktop: a first launch shows the
# role model (only the character: the desktop shows around its outline) with
# the launch prompt at its top-right corner; play asks the child's age, whose
# answer lands in "DifficultyLevel.txt" as the game starts; at the next launch
# play starts the game at once.
#   launch_first_test.sh BINARY BUILD_DIR
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"
. "$here/launch-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

# The demo's role model is 280 x 520; the prompt is 411 x 556.
role_w=280
role_h=520
white=FFFFFF     # Doctor Dot's coat
light_green=80FF80 # the prompt

layout prompt ""
layout age "press Picture1(1)"

# What the desktop shows where the role model will stand (the pair is centred).
win_x=0
win_y=0
role_left=$(((1024 - role_w - 411) / 2))
role_top=$(((768 - 556) / 2))
desktop=$(colour_at $((role_left + 2)) $((role_top + 2)))
[ -n "$desktop" ] || fail "the desktop cannot be photographed"

start_launch
find_window Brindlecraft $role_w $role_h
role_x=$win_x
role_y=$win_y
echo "role model at ($role_x, $role_y)"
# Once the window shows the character, it is painted: the desktop around the
# outline is then what the shape lets through, not a window not yet drawn.
expect_colour "the role model's coat" 114 364 $white
expect_colour "the desktop around the role model's outline" 2 2 "$desktop"
keep="$build_dir/e2e-launch-first.png"
cp "$work/shot.png" "$keep" 2>/dev/null && echo "screenshot of the first launch: $keep"

find_window Brindlecraft 411 556
[ "$win_x" = $((role_x + role_w)) ] && [ "$win_y" = "$role_y" ] ||
    fail "the prompt is at ($win_x, $win_y), not at the role model's top-right corner"
echo "ok: the prompt stands at the role model's top-right corner"
expect_colour "the prompt's background" 20 540 $light_green

press prompt "Picture1(1)"
find_window "Options Menu -- Quillmarsh" 440 360
echo "ok: play asks the child's age"
press age optHard
press age "Picture1(1)"
find_window "Brindlecraft 1.0" 800 600
echo "ok: the game starts"
expect_file DifficultyLevel.txt Hard
expect_file DialogMode.txt On
kill -TERM "$launch_pid"
wait_for_exit
expect_file GameRunning.txt Off

# The age is asked once: now play starts the game.
start_launch
find_window Brindlecraft 411 556
press prompt "Picture1(1)"
find_window "Brindlecraft 1.0" 800 600
window_shown "Options Menu -- Quillmarsh" 440 360 && fail "the age question came again"
echo "ok: a later launch starts the game at once"
kill -TERM "$launch_pid"
wait_for_exit
echo "PASS"
