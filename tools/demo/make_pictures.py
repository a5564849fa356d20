#!/usr/bin/env python3
"""Draws every picture of the demo game with ImageMagick's convert.

Each sprite of every sheet (sheet_index.py) is drawn with anti-aliasing on a
transparent canvas; its alpha is then made all-or-nothing (so no edge pixel is half grey), any
opaque pixel that happens to be exactly the transparent grey is nudged off it,
and the sprites are laid onto a sheet of the transparent grey (200, 200, 200),
written as a 24-bit Windows bitmap.

Usage: make_pictures.py GAME_FOLDER [--preview DIR]
"""

import os
import subprocess
import sys
import tempfile

import sheet_index

CONVERT = os.environ.get("CONVERT", "convert")
KEY = "rgb(200,200,200)"
NUDGED = "rgb(201,200,200)"


def game_file(game, game_path):
    return os.path.join(game, *game_path.strip("\\").split("\\"))


def draw_sprite(sprite, out_png):
    cw, ch = sprite.canvas
    args = [CONVERT, "-size", "%dx%d" % (cw, ch), "xc:none"]
    if sprite.mvg:
        args += ["-draw", sprite.mvg]
    if (cw, ch) != (sprite.w, sprite.h) or sprite.crop != (0, 0):
        args += ["-crop", "%dx%d+%d+%d" % (sprite.w, sprite.h, sprite.crop[0], sprite.crop[1]), "+repage"]
    args += ["-channel", "A", "-threshold", "50%", "+channel",
             "-fill", NUDGED, "-opaque", KEY, "PNG32:" + out_png]
    subprocess.run(args, check=True)


def draw_sheet(sheet, game, work, preview=None):
    args = [CONVERT, "-size", "%dx%d" % (sheet.width, sheet.height), "xc:" + KEY]
    for sprite in sheet.sprites.values():
        png = os.path.join(work, "%s.png" % sprite.name)
        draw_sprite(sprite, png)
        args += [png, "-geometry", "+%d+%d" % (sprite.x, sprite.y), "-composite"]
    target = game_file(game, sheet.game_path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(args + ["-alpha", "off", "-type", "TrueColor", "BMP3:" + target], check=True)
    if preview:
        name = sheet.game_path.strip("\\").replace("\\", "_").replace(".bmp", ".png")
        subprocess.run([CONVERT, target, os.path.join(preview, name)], check=True)
    return target


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    game = argv[1]
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    if preview:
        os.makedirs(preview, exist_ok=True)
    for sheet in sheet_index.SHEETS.values():
        with tempfile.TemporaryDirectory() as work:
            target = draw_sheet(sheet, game, work, preview)
        print("%-60s %4d x %-4d %8d bytes" % (sheet.game_path, sheet.width, sheet.height, os.path.getsize(target)))


if __name__ == "__main__":
    main(sys.argv)
