#!/bin/sh
# Makes docs/screenshot.png, the picture in README.md: the headless harness
# plays the bundled demo to Teddy's room with the bandage won, on the virtual
# clock and a fixed seed, so the same program and data give the same picture.
#   tools/make-screenshot.sh [BINARY]    (default: build/game/brindlecraft)
# Needs ImageMagick's convert for the bitmap-to-PNG step.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/game/brindlecraft}
[ -x "$binary" ] || { echo "no program at $binary (build it with make first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A fresh copy of the game: the harness writes its run flag and saved game there.
cp -r "$root/game" "$work/game"

# Points from tools/demo/MAP.md: the intro, the tool room door, the box of
# bandages, the door back, Teddy's door; then the pointer rests near Teddy with
# the bandage cursor while the doctor finishes talking.
cat >"$work/script.txt" <<EOF
wait 1500
click 400 246
wait 1000
click 164 330
wait 500
click 380 232
wait 500
click 66 330
wait 500
click 60 330
wait 8000
move 300 330
wait 100
screenshot $work/shot.bmp
EOF

"$binary" --headless --game-dir "$work/game" --seed 0 --script "$work/script.txt" 2>"$work/err.txt" ||
    { cat "$work/err.txt" >&2; exit 1; }
mkdir -p "$root/docs"
# No time or date chunks, so an unchanged picture gives unchanged bytes.
convert "$work/shot.bmp" -strip -define png:exclude-chunks=date,time "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
