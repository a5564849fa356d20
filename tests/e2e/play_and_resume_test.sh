#!/bin/bash
# A player's first game of the bundled demo in the real program, in a real X
# server: the intro, the hall with the tool bar, a door that lights up under
# the pointer, the tool room where the bandage is won (its door clicked with
# the click that brings the focus back from the desktop), Teddy's room where
# it is used, the exit question on Escape (no, then yes), the files the orderly end
# leaves, and at the next start Teddy still bandaged and the bandage still in
# the tool bar (the saved game restores the screens' objects).
#   play_and_resume_test.sh BINARY BUILD_DIR
# Points and colours come from the demo's map (tools/demo/MAP.md) and palette
# (tools/demo/art.py).
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

# Palette colours of the demo.
peach_light=FFE3D0 # intro wallpaper
yellow_light=FFEBB0 # hall wallpaper
mint_light=D2F2E0 # tool room wallpaper
sky_light=CBEAF9 # Teddy's room wallpaper, an unlit door window
glow=FFF36B # a lit door window
cream=FFF6E0 # the tool bar's tray, the exit question
wood=E4B17C # the floor
white=FFFFFF # a bandage; the bandage tool's disc
brown=C98B55 # Teddy's fur
green=4FBF6E # the Yes button
coral=FF7B6B # the No button

# Where the screens show their wallpaper, the tray, Teddy's paw and so on.
wall="690 120"
tray="500 560"
bandage_tool="270 540"
paw="348 310"
away="600 450"

start_game
echo "window at ($win_x, $win_y)"
expect_colour "the intro screen" $wall $peach_light
expect_colour "no tool bar on the intro" $tray $wood

click_at 400 246
expect_colour "a click on the intro leads to the hall" $wall $yellow_light
expect_colour "the tool bar in the hall" $tray $cream
expect_colour "no bandage in the tool bar yet" $bandage_tool $cream

expect_colour "Teddy's door window unlit" 50 280 $sky_light
move_to 60 330
expect_colour "Teddy's door window lights up under the pointer" 50 280 $glow
move_to $away
expect_colour "and goes out when the pointer leaves" 50 280 $sky_light

# The player clicks elsewhere on the desktop and comes back with a click on a door.
click_taking_focus 164 330
expect_colour "the tool room door, clicked as the window takes the focus back, leads to the tool room" \
    $wall $mint_light
click_at 380 232
expect_colour "the box of bandages puts the bandage in the tool bar" $bandage_tool $white

click_at 66 330
expect_colour "the door back leads to the hall" $wall $yellow_light
click_at 60 330
expect_colour "Teddy's door leads to Teddy's room" $wall $sky_light
expect_colour "Teddy's sore paw" $paw $brown
# The cursor is the bandage now: a click on the paw bandages it.
click_at 349 305
move_to $away
expect_colour "Teddy's paw bandaged" $paw $white

press_key Escape
expect_colour "Escape asks: Yes" 260 320 $green
expect_colour "Escape asks: No" 540 320 $coral
click_at 479 332
expect_colour "No takes the question away" 260 320 $sky_light
press_key Escape
expect_colour "Escape asks again" 260 320 $green
click_at 321 332
wait_for_exit
echo "ok: Yes ends the game"

flag=$(tr -d '\r\n' <"$work/game/GameRunning.txt" 2>/dev/null)
[ "$flag" = Off ] || fail "GameRunning.txt reads '$flag' after the orderly end, not 'Off'"
echo "ok: GameRunning.txt reads Off"
[ -s "$work/game/userdata.txt" ] || fail "no saved game userdata.txt after the orderly end"
echo "ok: userdata.txt was written"

start_game
expect_colour "the next start shows the intro" $wall $peach_light
click_at 400 246
expect_colour "the hall again" $wall $yellow_light
expect_colour "the bandage is still in the tool bar" $bandage_tool $white
click_at 60 330
expect_colour "Teddy's room again" $wall $sky_light
move_to $away
expect_colour "Teddy is still bandaged" $paw $white
press_key Escape
expect_colour "the exit question" 260 320 $green
click_at 321 332
wait_for_exit
echo "PASS"
