#!/bin/bash
# An author's edit under --watch: the game runs in a window on the intro
# screen; a state file of the screen's play button is changed on disk so that
# its default state shows the lit picture; the game reloads the screen and
# the window shows the new picture, on the same screen, without a restart.
#   live_reload_test.sh BINARY BUILD_DIR
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

peach_light=FFE3D0 # intro wallpaper
glow=FFF36B # the ring of a lit button
wall="690 120"
# The top of the play button's ring (the button is 112 x 112 at 344, 190 on
# the intro): the wallpaper shows there while the button is not lit.
ring="400 193"
states="$work/game/Info/Screens/intro/playbutton/states.txt"

start_game --watch
expect_colour "the intro screen" $wall $peach_light
move_to 700 520
expect_colour_gone "the play button is not lit with the pointer away" $ring $glow

# The default state's animation (its third line) becomes the lit one. The
# game reports each reload on standard error as it builds the new screen. How
# soon is not timed here (a loaded machine may take its time): it must come.
sed -i '3s/still/lit/' "$states"
grep -q lit "$states" || fail "the state file was not changed"
for _ in $(seq 1 300); do
    grep -q "reloaded" "$work/err.txt" && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the edit"
    sleep 0.1
done
grep -q "reloaded" "$work/err.txt" || fail "no reload within 30 s of the edit"
echo "ok: $(grep reloaded "$work/err.txt" | head -n 1)"
expect_colour "the play button shows its lit picture without the pointer" $ring $glow
expect_colour "still the intro screen" $wall $peach_light
stop_game
echo "PASS"
