#!/bin/bash
# The demo's paint studio in the real program, in a real X server: a stroke
# painted by dragging, a stamp, a fill in another colour and undo; leaving the
# studio and coming back; the painting in the canvas's bitmap file; and after
# a restart the painting still there.
#   paint_studio_test.sh BINARY BUILD_DIR
# Points come from the demo's map (tools/demo/MAP.md): the painting lies at
# (200, 5), and a pen or stamp lands 16 left of and 8 above the pointer.
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game

peach_light=FFE3D0 # the studio's wallpaper
yellow_light=FFEBB0 # the hall's wallpaper
white=FFFFFF # the paper
red=FF0000 # the colour the canvas starts with
blue=3278E6 # the fifth colour of the studio's colour menu

wall="140 27"
stroke="300 108"
star="400 308"
paper="600 400"
away="150 560"

# The colour of a pixel of the canvas's bitmap file, as RRGGBB.
painting_colour() {
    convert "$work/game/Info/GlobalReferences/Canvas/easel.bmp" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}

to_studio() {
    expect_colour "the intro" 690 120 $peach_light
    click_at 400 246
    expect_colour "the hall" 690 120 $yellow_light
    click_until_colour "the Paint door leads to the studio" 580 330 $wall $peach_light
}

start_game
echo "window at ($win_x, $win_y)"
to_studio
expect_colour "the blank paper" $paper $white

# The big round pen, then a stroke by dragging.
click_at 217 558
xdotool mousemove $((win_x + 300)) $((win_y + 100)) mousedown 1
for x in 310 320 330 340 350 360; do
    xdotool mousemove $((win_x + x)) $((win_y + 100))
    sleep 0.05
done
xdotool mouseup 1
move_to $away
expect_colour "a stroke painted by dragging" $stroke $red
expect_colour "the stroke goes on" 350 108 $red

# The star stamp, stamped once.
click_at 532 558
click_at 400 300
move_to $away
expect_colour "the star stamped" $star $red

# Blue (the colour menu one page down), then the fill on the paper.
click_at 50 491
click_at 50 392
expect_colour "the colour display shows blue" 50 45 $blue
click_at 760 128
click_at 600 400
move_to $away
expect_colour "the paper filled blue" $paper $blue
expect_colour "the stroke stays red" $stroke $red

click_at 760 212
move_to $away
expect_colour "undo takes the fill back" $paper $white
expect_colour "and keeps the stroke" $stroke $red

# Out to the hall and back: the painting is saved and shown again.
click_at 760 464
expect_colour "the door back to the hall" 690 120 $yellow_light
colour=$(painting_colour 100 103)
[ "$colour" = "$red" ] || fail "the canvas's bitmap file shows #$colour where the stroke is"
echo "ok: the bitmap file holds the stroke"
colour=$(painting_colour 400 395)
[ "$colour" = "$white" ] || fail "the canvas's bitmap file shows #$colour on the paper"
echo "ok: the bitmap file holds the paper"
click_at 580 330
move_to $away
expect_colour "the studio again" $wall $peach_light
expect_colour "the stroke is still there" $stroke $red
expect_colour "the star is still there" $star $red
expect_colour "the paper is still white" $paper $white

press_key Escape
expect_colour "the exit question" 260 320 4FBF6E
click_at 321 332
wait_for_exit

start_game
to_studio
move_to $away
expect_colour "after a restart the stroke is still there" $stroke $red
expect_colour "and the star" $star $red
press_key Escape
expect_colour "the exit question" 260 320 4FBF6E
click_at 321 332
wait_for_exit
echo "PASS"
