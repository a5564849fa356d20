#!/bin/bash
# The windows before the game after a run that was killed: the safe-mode
# question comes first, and "Normal Mode" leads to the prompt leaving the game
# mode as it was; the game options reset the saved game when "Yes" is chosen;
# the prompt's close button ends the program without writing the options.
#   launch_safe_mode_test.sh BINARY BUILD_DIR
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"
. "$here/launch-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

# A game played and killed: the run flag stays "On", the saved game is there.
start_game
expect_file GameRunning.txt On
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
printf 'begin\r\nend\r\n' >"$work/game/userdata.txt"
echo "ok: a run was killed"

layout safemode ""
layout prompt "press optNormal
press Picture1(1)"
layout options "press optNormal
press Picture1(1)
press Picture1(5)"

start_launch
find_window Brindlecraft 440 380
echo "ok: the safe-mode question comes first"
press safemode optNormal
press safemode "Picture1(1)"
find_window Brindlecraft 411 556
echo "ok: Normal Mode leads to the prompt"
expect_file GameMode.txt Normal

press prompt "Picture1(5)"
find_window "Options Menu -- Quillmarsh" 460 500
press options optLevelHard
press options optResetYes
press options "Picture1(1)"
find_window Brindlecraft 411 556
[ -e "$work/game/userdata.txt" ] && fail "the saved game is still there after the reset"
echo "ok: the options dialog reset the game"

press prompt "Picture1(11)"
wait_for_exit
[ -e "$work/game/DifficultyLevel.txt" ] && fail "the prompt's close wrote the difficulty"
echo "ok: the prompt's close ends the program without writing the options"
echo "PASS"
