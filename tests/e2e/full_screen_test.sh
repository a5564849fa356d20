#!/bin/bash
# Full screen under an X server without a window manager (a bare Xvfb of
# 1280 x 800): the whole 800 x 600 picture is on the screen, scaled to
# 1066 x 800 with its aspect kept, centred between black bars; the pointer
# reaches the objects where the player sees them.
#   full_screen_test.sh BINARY BUILD_DIR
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
wood=E4B17C # the floor
yellow_light=FFEBB0 # hall wallpaper
sky_light=CBEAF9 # an unlit door window
glow=FFF36B # a lit door window
black=000000

start_game_full_screen
[ "$pic_x,$pic_y,$pic_w,$pic_h" = "107,0,1066,800" ] || fail "unexpected letterbox $pic_x,$pic_y,$pic_w,$pic_h"
# The game's cursor follows the pointer: keep it away from the corners.
move_to 400 330

# The picture's four corners, a few pixels in, where the screen's corners would be.
expect_colour "the intro's top left corner" 3 3 $peach_light
expect_colour "the intro's top right corner" 796 3 $peach_light
expect_colour "the intro's bottom left corner" 3 596 $wood
expect_colour "the intro's bottom right corner" 796 596 $wood
# And nothing beside them: black bars left and right of the picture.
expect_screen_colour "the bar on the left" 104 400 $black
expect_screen_colour "the bar on the right" 1176 400 $black
expect_screen_colour "the bar's top left corner" 0 0 $black
expect_screen_colour "the bar's bottom right corner" 1279 799 $black

# The pointer maps back to the picture: a door lights up under it.
click_at 400 246
expect_colour "a click on the intro leads to the hall" 690 120 $yellow_light
expect_colour "Teddy's door window unlit" 50 280 $sky_light
move_to 60 330
expect_colour "Teddy's door window lights up under the pointer" 50 280 $glow
move_to 600 450
expect_colour "and goes out when the pointer leaves" 50 280 $sky_light
echo "PASS"
