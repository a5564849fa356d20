#!/bin/bash
# The real program in a real X server, ended from outside: the main window
# comes up with its caption and the intro, Escape brings the exit question
# (the game goes on), and a quit signal (SIGTERM, as the desktop sends at
# log-out) with the question still up ends the game in order: status 0, the
# run flag "Off" and the game saved.
#   window_smoke_test.sh BINARY BUILD_DIR
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

peach_light=FFE3D0 # intro wallpaper
green=4FBF6E # the exit question's Yes button
coral=FF7B6B # its No button

start_game
echo "ok: the window 'Brindlecraft 1.0' is up"
expect_colour "the intro screen" 690 120 $peach_light

press_key Escape
expect_colour "Escape asks: Yes" 260 320 $green
expect_colour "Escape asks: No" 540 320 $coral
kill -0 "$game_pid" 2>/dev/null || fail "the program ended on Escape"

kill -TERM "$game_pid"
wait_for_exit
echo "ok: SIGTERM ends the game with status 0"
flag=$(tr -d '\r\n' <"$work/game/GameRunning.txt" 2>/dev/null)
[ "$flag" = Off ] || fail "GameRunning.txt reads '$flag' after the quit signal, not 'Off'"
echo "ok: GameRunning.txt reads Off"
[ "$(head -n 1 "$work/game/userdata.txt" 2>/dev/null | tr -d '\r')" = begin ] ||
    fail "no saved game userdata.txt after the quit signal"
echo "ok: userdata.txt was written"
echo "PASS"
