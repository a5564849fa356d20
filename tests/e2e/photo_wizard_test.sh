#!/bin/bash
# The photo wizard on the real desktop: the prompt's photo button opens Stage
# 1, whose chooser is the desktop's own file dialog (GTK's, driven with the
# keyboard: Ctrl+L, the path, Return); three points clicked around the face
# in Stage 2 cut it out into face.bmp, Stage 3 puts it on the suit into
# doctor.bmp, Stage 4 turns the photo cursor on; the game then shows the face
# on the doctor's suit beside the pointer.
#   photo_wizard_test.sh BINARY BUILD_DIR
set -u
binary=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game-driver.sh"
. "$here/launch-driver.sh"

require_tools xvfb-run xdotool import convert
run_in_own_x_server 1024x768x24 "$@"
# No session bus here: GTK uses its own dialog rather than the desktop portal,
# and keeps its settings in memory instead of warning about dconf.
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

start_with_fresh_game
rm -f "$work/game/Info/GlobalReferences/images/person/face.bmp"
cp "$work/game/Info/GlobalReferences/images/person/doctor.bmp" "$work/doctor-shipped.bmp"

# The photo: a round face (250, 180, 120) on blue, 400 x 300.
face=FAB478
convert -size 400x300 xc:'#1428A0' -fill "#$face" -draw 'circle 200,150 200,80' -quality 95 "$work/photo.jpg" ||
    fail "the test photo cannot be made"

layout prompt ""
layout stage1 "press Picture1(3)"
wizard="press Picture1(3)
choose $work/photo.jpg
press Picture1(5)
press Picture1(3)"
layout stage2 "$wizard"
layout stage3 "$wizard
press Picture1(3)"
layout stage4 "$wizard
press Picture1(3)
press Picture1(3)"
layout age "press Picture1(1)"

start_launch
find_window Brindlecraft 411 556
press prompt "Picture1(3)"
find_window "Personalize Tollyvane" 440 330
stage1_x=$win_x
stage1_y=$win_y
echo "ok: the photo button opens Stage 1"

# The chooser shares Stage 1's title; it is the other window of that name.
press stage1 "Picture1(5)"
chooser=""
for _ in $(seq 1 300); do
    for candidate in $(xdotool search --onlyvisible --name "^Personalize Tollyvane\$" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null) || continue
        eval "$geometry"
        if [ "${WIDTH:-}x${HEIGHT:-}" != 440x330 ]; then
            chooser=$candidate
        fi
    done
    [ -n "$chooser" ] && break
    sleep 0.1
done
[ -n "$chooser" ] || fail "no file chooser within 30 s"
echo "ok: the file chooser is up"
# The keys go to the chooser once it has the focus, and it takes them in
# order: Ctrl+L opens its location field, which takes the path typed after it.
# The chooser reads the folder of the path in the background and takes Return
# only once it has: the path is typed short of its last two letters, which
# the chooser fills in (selected, on its blue) when it has read the folder.
xdotool windowfocus --sync "$chooser"
xdotool key --clearmodifiers ctrl+l
xdotool type --delay 10 "${work}/photo.j"
completed=""
for _ in $(seq 1 150); do
    # Rows of the location field (the chooser's top band) partly covered by
    # the selection's blue; the field's own blue frame covers a row wholly or
    # only its ends.
    import -window root "$work/chooser.png" 2>/dev/null &&
        completed=$(convert "$work/chooser.png" -crop 1024x60+0+0 +repage -fill black +opaque '#3584E4' \
            -fill white -opaque '#3584E4' -scale '1x60!' -depth 16 txt:- 2>/dev/null |
            sed -n 's/.*srgb(\([0-9.]*\)%*,.*/\1/p' | awk '$1 > 0.3 && $1 < 50 { n++ } END { if (n >= 5) print "yes" }')
    [ -n "$completed" ] && break
    sleep 0.2
done
[ -n "$completed" ] || fail "the chooser did not complete the name of the photo within 30 s"
echo "ok: the chooser completes the name of the photo"
xdotool key Return
for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "^Personalize Tollyvane\$" 2>/dev/null | grep -qx "$chooser" || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Personalize Tollyvane\$" 2>/dev/null | grep -qx "$chooser" &&
    fail "the file chooser is still open 30 s after the path and Return"
echo "ok: the file chooser has closed"
win_x=$stage1_x
win_y=$stage1_y
# The preview (40, 96, 160 x 120) shows the photo stretched: the face in its middle.
expect_colour "the chosen photo in the preview" 120 156 $face

# On through the wizard by clicks, as a parent would once the photo is chosen.
press stage1 "Picture1(3)"
find_window "Draw Points Around the Face" 640 520
echo "ok: next opens Stage 2 after the chooser has closed"
# Three points around the face, in photo pixels (the photo is not scrolled).
photo_at() {
    line=$(grep "^picPhoto kind=" "$work/stage2.layout") || fail "no picPhoto in the layout of Stage 2"
    px=$(echo "$line" | sed 's/.* x=\(-\{0,1\}[0-9]*\) .*/\1/')
    py=$(echo "$line" | sed 's/.* y=\(-\{0,1\}[0-9]*\) .*/\1/')
    click_at $((px + $1)) $((py + $2))
}
photo_at 110 50
photo_at 290 50
photo_at 200 260
press stage2 "Picture1(3)"
find_window "Move the Head Onto the Doctor's Suit" 440 330
person="$work/game/Info/GlobalReferences/images/person"
identify -format '%wx%h' "$person/face.bmp" | grep -qx 32x32 || fail "face.bmp is not 32 x 32"
# The clicks took: the face is inside the outline, the grey outside it.
face_pixel() {
    convert "$person/face.bmp" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}
colours_match "$(face_pixel 16 12)" $face || fail "face.bmp has no face in its middle"
colours_match "$(face_pixel 0 31)" C8C8C8 || fail "face.bmp is not grey outside the outline"
echo "ok: three clicks and next cut out face.bmp (32 x 32) and open Stage 3"
press stage3 "Picture1(3)"
find_window "Thank You!" 440 290
identify -format '%wx%h' "$person/doctor.bmp" | grep -qx 62x126 || fail "doctor.bmp is not 62 x 126"
cmp -s "$person/doctor.bmp" "$work/doctor-shipped.bmp" && fail "doctor.bmp is still the shipped one"
echo "ok: next puts the face on the suit into doctor.bmp (62 x 126) and opens Stage 4"
press stage4 "Picture1(1)"
# The prompt may have stayed shown beneath the wizard: it takes clicks once Stage 4 is gone.
window_gone "Thank You!" 440 290
find_window Brindlecraft 411 556
echo "ok: finish returns to the prompt"
press prompt "Picture1(1)"
find_window "Options Menu -- Quillmarsh" 440 360
press age optEasy
press age "Picture1(1)"
find_window "Brindlecraft 1.0" 800 600
game_window=$found_window
expect_file Personalize.txt On
expect_colour "the intro screen" 690 120 FFE3D0
# The photo cursor's top-left corner stands 82 pixels left of and 50 above
# the pointer; the face's middle is 32 across and 16 down in it.
move_to 403 300
expect_colour "the face on the photo cursor" $((403 - 82 + 32)) $((300 - 50 + 16)) $face
keep="$build_dir/e2e-photo-wizard.png"
cp "$work/shot.png" "$keep" 2>/dev/null && echo "screenshot of the photo cursor: $keep"
kill -TERM "$launch_pid"
wait_for_exit
echo "PASS"
