#!/bin/sh
# Makes the program's icon, packaging/icons/SIZE.png (48, 64, 128 and 256
# pixels square), from the demo game's own art: Teddy from his room's picture
# sheet (game/Info/Screens/floor1doorroom1/teddy/teddy.bmp, the top left
# picture), cut from its grey (200, 200, 200) background and set on a rounded
# tile. Run it again when the demo's Teddy changes. Needs ImageMagick's convert.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sheet=$root/game/Info/Screens/floor1doorroom1/teddy/teddy.bmp
out=$root/packaging/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Teddy alone, his grey background transparent and cut away.
convert "$sheet" -crop 150x165+0+0 +repage -fuzz 1% -transparent 'rgb(200,200,200)' -trim +repage \
    "$work/teddy.png"
# A rounded tile of the clinic's mint, with Teddy on it.
convert -size 256x256 xc:none -fill '#bfe8df' -stroke '#2f3e4e' -strokewidth 6 \
    -draw 'roundrectangle 10,10 245,245 44,44' "$work/tile.png"
convert "$work/teddy.png" -resize 196x196 "$work/teddy-big.png"
convert "$work/tile.png" "$work/teddy-big.png" -gravity center -geometry +0+6 -composite "$work/icon.png"
for size in 48 64 128 256; do
    # No time or date chunks, so the same art gives the same bytes.
    convert "$work/icon.png" -resize "${size}x${size}" -depth 8 -strip -define png:exclude-chunks=date,time \
        "$out/$size.png"
done
echo "wrote $out/{48,64,128,256}.png"
