#!/bin/bash
# An author's edit under --watch: the game runs in a window on the intro
# screen; a state file of the screen's play button is changed on disk so that
# its default state shows the lit picture; within a second the window shows
# the new picture, on the same screen, without a restart.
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
wall="690 120"
states="$work/game/Info/Screens/intro/playbutton/states.txt"

# The colours across the play button (344..456, 190..302 on the intro).
button_colours() {
    import -window root "$work/shot.png" 2>/dev/null || return 0
    for point in "360 210" "380 230" "400 246" "420 260" "440 280" "370 290"; do
        set -- $point
        convert "$work/shot.png" -crop "1x1+$((win_x + $1))+$((win_y + $2))" -depth 8 txt:- 2>/dev/null |
            sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
    done | tr '\n' ' '
}

start_game --watch
expect_colour "the intro screen" $wall $peach_light
move_to 700 520
sleep 0.5
before=$(button_colours)
[ -n "$before" ] || fail "the screen cannot be photographed"
echo "the idle button: $before"

# The default state's animation (its third line) becomes the lit one. The
# game reports each reload as it builds the new screen, which the next frame
# (50 ms later) shows; screenshots are too slow to time it by.
start_ms=$(date +%s%3N)
sed -i '3s/still/lit/' "$states"
grep -q lit "$states" || fail "the state file was not changed"
reloaded=""
while :; do
    elapsed=$(($(date +%s%3N) - start_ms))
    if grep -q "reloaded" "$work/err.txt"; then
        reloaded=$elapsed
        break
    fi
    [ "$elapsed" -gt 5000 ] && break
    sleep 0.02
done
[ -n "$reloaded" ] || fail "no reload within 5 s of the edit"
echo "ok: $(grep reloaded "$work/err.txt" | head -n 1), $reloaded ms after the edit"
[ "$reloaded" -le 1000 ] || fail "the reload came $reloaded ms after the edit, not within a second"
now=""
for _ in $(seq 1 10); do
    now=$(button_colours)
    [ -n "$now" ] && [ "$now" != "$before" ] && break
    sleep 0.2
done
[ "$now" != "$before" ] || fail "the window still shows the old button"
echo "ok: the lit button on screen: $now"
expect_colour "still the intro screen" $wall $peach_light
press_key Escape
sleep 0.3
stop_game
echo "PASS"
