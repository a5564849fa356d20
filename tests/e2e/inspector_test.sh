#!/bin/bash
# The inspector in a real window: F2 outlines the objects over the picture
# (the play button's box in the current screen's yellow) and the panel beside
# the pointer, painted by the window over its own copy of the frame; F2 again
# takes it away, though nothing in the game's picture changed there.
#   inspector_test.sh BINARY BUILD_DIR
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

peach_light=FFE3D0 # intro wallpaper
outline=FFDC00     # the inspector's outline of the current screen's objects
panel=181820       # the inspector's panel
# The play button's box is 344, 190 to 455, 301; its left edge and top edge, off the cursor.
left_edge="344 200"
top_edge="350 190"

start_game
expect_colour "the intro screen" $left_edge $peach_light
move_to 390 240
under_panel=$(colour_at 460 328)
[ -n "$under_panel" ] || fail "the screen cannot be photographed"
press_key F2
expect_colour "the play button's outline, left" $left_edge $outline
expect_colour "the play button's outline, top" $top_edge $outline
# The panel, 18 pixels right of and below the pointer: its margin below the text.
expect_colour "the panel beside the pointer" 460 328 $panel
press_key F2
expect_colour "the outline gone again" $left_edge $peach_light
expect_colour "the panel gone again" 460 328 "$under_panel"
stop_game
echo "ok: the inspector shows and goes"
