#!/bin/bash
# The starter game of `--new-game` in the real program, in a real X server:
# written into an empty folder, checked clean, then played: the intro, the
# hall with the tool bar and a door that lights up under the pointer, the room
# with its ball, the exit question on Escape (no, then yes), and an orderly end.
#   new_game_test.sh BINARY BUILD_DIR
# Points and colours are those of app/NewGame.cpp.
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

work=$(mktemp -d)
trap 'stop_game; rm -rf "$work"' EXIT

"$binary" --new-game "$work/game" --name "Starter" >"$work/new.txt" 2>&1 || { cat "$work/new.txt"; fail "--new-game failed"; }
"$binary" --check --game-dir "$work/game" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "the new game does not check clean"; }
"$binary" --new-game "$work/game" >"$work/again.txt" 2>&1 && fail "--new-game wrote into a folder that is not empty"

grass=60B050       # the intro's lawn
green=40B060       # the play button; the exit question's yes
light_green=78E090 # the play button under the pointer
wall=F4E0B0        # the hall's wall
window=C48C5C      # a door's window
glow=FFF078        # a door's window under the pointer
tray=88B0F8        # the tool bar's tray
room_wall=C8E0F8   # the room's wall
red=D84848         # the ball; the exit question's no
white=FFFFFF       # the exit question

start_game
echo "window at ($win_x, $win_y)"
expect_colour "the intro's lawn" 400 520 $grass
move_to 700 520
expect_colour "the play button" 350 300 $green
move_to 400 300
expect_colour "the play button lights up under the pointer" 350 300 $light_green

click_until_colour "play leads to the hall" 400 300 100 100 $wall
expect_colour "the tool bar in the hall" 400 560 $tray
expect_colour "the door's window" 260 256 $window
move_to 260 330
expect_colour "the door lights up under the pointer" 260 256 $glow

click_until_colour "the door leads to the room" 260 330 100 100 $room_wall
expect_colour "the ball in the room" 375 420 $red
click_at 400 360

press_key Escape
expect_colour "Escape shows the exit question" 250 290 $white
expect_colour "its no" 440 310 $red
click_at 479 332
expect_colour "no puts the question away" 250 290 $room_wall

press_key Escape
expect_colour "the exit question again" 250 290 $white
expect_colour "its yes" 282 310 $green
click_at 321 332
wait_for_exit
[ "$(tr -d '\r' <"$work/game/GameRunning.txt")" = Off ] || fail "the run flag does not say the game ended in order"
echo "PASS"
