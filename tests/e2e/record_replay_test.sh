#!/bin/bash
# A session played in the window with --record, replayed headless: the player
# clicks through the intro, walks through a door to the tool room, wins the
# bandage, takes it from the tool bar, and answers the exit question with yes.
# The recorded script, run by the harness with the seed it names on a fresh
# copy of the game folder, writes the same saved game: "userdata.txt" and
# "HelpSys.txt" byte for byte.
#   record_replay_test.sh BINARY BUILD_DIR
# Points and colours come from the demo's map (tools/demo/MAP.md) and palette
# (tools/demo/art.py).
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"

require_tools xvfb-run xdotool import convert cmp
run_in_own_x_server 1024x768x24 "$@"

start_with_fresh_game
cp -r "$work/game" "$work/fresh"

peach_light=FFE3D0 # intro wallpaper
yellow_light=FFEBB0 # hall wallpaper
mint_light=D2F2E0 # tool room wallpaper
white=FFFFFF # the bandage tool's disc
green=4FBF6E # the Yes button
wall="690 120"
bandage_tool="270 540"

start_game --record "$work/session.txt"
expect_colour "the intro screen" $wall $peach_light
move_to 300 300
move_to 400 246
click_at 400 246
expect_colour "the hall" $wall $yellow_light
move_to 120 330
click_at 164 330
expect_colour "the tool room" $wall $mint_light
click_at 380 232
expect_colour "the bandage in the tool bar" $bandage_tool $white
click_at 270 540
move_to 500 400
click_at 66 330
expect_colour "back in the hall" $wall $yellow_light
press_key Escape
expect_colour "the exit question" 260 320 $green
click_at 321 332
wait_for_exit
echo "ok: the recorded session ended in order"

script="$work/session.txt"
[ -s "$script" ] || fail "no recording"
tail -n 1 "$script" | grep -qx quit || fail "the recording does not end with quit"
grep -q '^down ' "$script" || fail "no pointer presses in the recording"
grep -q '^wait ' "$script" || fail "no game time in the recording"
grep -qx 'key esc' "$script" || fail "no Escape in the recording"
seed=$(sed -n 's/^#.*--seed \([0-9][0-9]*\) .*/\1/p' "$script" | head -n 1)
[ -n "$seed" ] || fail "the recording names no seed"
echo "ok: the recording names the seed $seed"

"$binary" --headless --seed "$seed" --game-dir "$work/fresh" --script "$script" >"$work/replay-out.txt" \
    2>"$work/replay-err.txt" || { cat "$work/replay-err.txt"; fail "the replay failed"; }
for file in userdata.txt HelpSys.txt; do
    [ -s "$work/game/$file" ] || fail "the windowed session wrote no $file"
    cmp "$work/game/$file" "$work/fresh/$file" || {
        diff "$work/game/$file" "$work/fresh/$file" | head -n 40
        fail "the replay's $file differs from the session's"
    }
    echo "ok: the replay writes the same $file"
done
echo "PASS"
