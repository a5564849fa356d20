#!/bin/bash
# The game's window resized by the desktop: the picture is scaled into it with
# its aspect kept, between black bars, and a click reaches the door where the
# player sees it; a second size, without bars, the same.
#   window_resize_test.sh BINARY BUILD_DIR
# Colours come from the demo's palette (tools/demo/art.py).
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1280x800x24 "$@"

start_with_fresh_game

peach_light=FFE3D0 # intro wallpaper
yellow_light=FFEBB0 # hall wallpaper
sky_light=CBEAF9 # an unlit door window
glow=FFF36B # a lit door window
blue=4C9BE0 # the Germ Blaster cabinet in the games room
black=000000

# Moves the window to the screen's corner, so that it fits, and resizes it.
resize_to() { # width height picture_x picture_y picture_width picture_height
    xdotool windowmove "$game_window" 0 0 windowsize "$game_window" "$1" "$2"
    win_x=0
    win_y=0
    pic_x=$((win_x + $3))
    pic_y=$((win_y + $4))
    pic_w=$5
    pic_h=$6
}

start_game
expect_colour "the intro" 690 120 $peach_light
click_at 400 246
expect_colour "the hall" 690 120 $yellow_light

# Wider than the picture's shape: 933 x 700 in the middle, bars left and right.
resize_to 1200 700 133 0 933 700
expect_colour "the hall, scaled into the wider window" 690 120 $yellow_light
expect_screen_colour "the bar on the left" $((win_x + 60)) $((win_y + 350)) $black
expect_screen_colour "the bar on the right" $((win_x + 1150)) $((win_y + 350)) $black
move_to 60 330
expect_colour "Teddy's door window lights up under the pointer at its scaled place" 50 280 $glow
move_to 600 450
expect_colour "and goes out when the pointer leaves" 50 280 $sky_light

# The picture's own shape, larger: no bars.
resize_to 1000 750 0 0 1000 750
click_until_colour "a click on the Games door at its scaled place opens the games room" 476 330 155 300 $blue
echo "PASS"
