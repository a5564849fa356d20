#!/bin/bash
# The workshop of the bundled demo in the real program, in a real X server:
# the hall's Puzzles door leads to it; the first board's missing piece is
# taken from the menu and put in its place, Go is pressed and the steam
# machine comes out with fireworks in the board's place; a click on it leads to the
# second board, whose honey pot is placed the same way, and Go brings the
# medicine.
#   puzzle_room_test.sh BINARY BUILD_DIR
# Points and colours come from the demo's map (tools/demo/MAP.md), its palette
# (tools/demo/art.py) and the workshop's drawings (tools/demo/room_puzzle.py).
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

peach_light=FFE3D0 # intro wallpaper
yellow_light=FFEBB0 # hall wallpaper
mint_light=D2F2E0 # workshop wallpaper
cream=FFF6E0 # the workbench under a machine or an invention
sky_light=CBEAF9 # the block of ice
blue=4C9BE0 # the lamp of blue light
slot=FFF6C8 # an empty place on a board
red=EE4B45 # the heater
gold=F5B82E # the honey pot
sky=7EC8F0 # the steam machine
pink=FF9EC4 # the medicine bottle

hall_wall="690 120"
wall="400 60"
ice="191 364"       # the first machine's block of ice (column 1, row 5)
lamp="195 352"      # the second machine's lamp (column 1, row 5)
place="339 354"     # the empty place on either board: column 4, row 5
in_place="334 364"  # a point of the piece shown there (or of the empty place)
piece_tool="60 354"
go="190 540"
away="600 560"

start_game
echo "window at ($win_x, $win_y)"
expect_colour "the intro screen" $hall_wall $peach_light
click_at 400 246
expect_colour "a click on the intro leads to the hall" $hall_wall $yellow_light
click_at 372 330
expect_colour "the Puzzles door leads to the workshop" $wall $mint_light
expect_colour "the first machine" $ice $sky_light
expect_colour "its empty place" $in_place $slot

click_at $piece_tool
move_to $place
click_at $place
move_to $away
expect_colour "the heater put in the empty place" $in_place $red
click_at $go
expect_colour "the machine works: the steam machine in the board's place" 361 307 $sky
expect_colour "and the board has gone" $ice $cream

click_at 411 282
expect_colour "the steam machine leads to the second board" $lamp $blue
expect_colour "with its empty place" $in_place $slot
click_at $piece_tool
move_to $place
click_at $place
move_to $away
expect_colour "the honey pot put in the empty place" $in_place $gold
click_at $go
expect_colour "the second machine works too: the medicine" 416 317 $pink
expect_colour "and the second board has gone" $lamp $cream
echo "PASS"
