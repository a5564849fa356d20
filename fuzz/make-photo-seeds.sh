#!/bin/sh
# Writes the photo target's seeds (fuzz/corpus/photo): small pictures of a
# face on blue in each format the wizard reads, one JPEG stored sideways with
# its EXIF orientation, and a PNG and a GIF with transparent parts. Needs ImageMagick.
set -eu
out=$(cd "$(dirname "$0")" && pwd)/corpus/photo
mkdir -p "$out"
convert -size 24x16 xc:'#1428A0' -fill '#FAB478' -draw 'circle 12,8 12,3' -strip -quality 90 "$out/face.jpg"
# Stored turned a quarter to the left, with the EXIF orientation 6 that turns it back.
convert -size 24x16 xc:'#1428A0' -fill '#FAB478' -draw 'circle 12,8 12,3' -strip -rotate -90 "$out/sideways.jpg"
python3 - "$out/sideways.jpg" <<'PY'
import struct, sys
path = sys.argv[1]
jpeg = open(path, "rb").read()
tiff = b"MM\0\x2a" + struct.pack(">I", 8) + struct.pack(">H", 1) + struct.pack(">HHIHH", 0x0112, 3, 1, 6, 0) + struct.pack(">I", 0)
body = b"Exif\0\0" + tiff
open(path, "wb").write(jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + jpeg[2:])
PY
convert -size 24x16 xc:'#1428A0' -fill '#FAB478' -draw 'circle 12,8 12,3' -strip -type TrueColor "BMP3:$out/face.bmp"
convert -size 24x16 xc:'#1428A0' -fill '#FAB478' -draw 'circle 12,8 12,3' -strip "$out/face.gif"
convert -size 24x16 xc:none -fill '#FAB478' -draw 'circle 12,8 12,3' -strip "PNG32:$out/clear.png"
convert -size 24x16 xc:none -fill '#FAB478' -draw 'circle 12,8 12,3' -strip "$out/clear.gif"
