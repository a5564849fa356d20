#!/usr/bin/env python3
"""Draws each screen of a game folder as the engine shows it when it is entered.

Every object shows the first step of its state's animation; children are drawn
over their container with the container's position as offset; the tool bar is
drawn on screens whose name contains "room" or "hall", the cursors screen over
everything, with the hand cursor in the middle. Handy for checking layouts
without running the game.

Usage: preview_screens.py GAME_FOLDER OUT_FOLDER [object=state ...] [--dialog] [--rects]
Writes OUT_FOLDER/<screen>.bmp (24-bit bitmaps, 800 x 600); with --rects it also prints
the window rectangle of every object that has a script, for choosing click points.
"""

import os
import struct
import sys

import game_model as gm

W, H = 800, 600
KEY = bytes((200, 200, 200))


class Canvas:
    def __init__(self):
        self.rows = [bytearray(KEY * W) for _ in range(H)]

    def blit(self, bmp, tx, ty, w, h, dx, dy):
        width, height, rows = bmp
        for y in range(h):
            sy, ty_ = ty + y, dy + y
            if not (0 <= sy < height and 0 <= ty_ < H):
                continue
            src, dst = rows[sy], self.rows[ty_]
            for x in range(w):
                sx, tx_ = tx + x, dx + x
                if not (0 <= sx < width and 0 <= tx_ < W):
                    continue
                i = 3 * sx
                pixel = src[i:i + 3]
                if pixel != KEY:
                    j = 3 * tx_
                    dst[j:j + 3] = pixel

    def save(self, path):
        stride = W * 3
        with open(path, "wb") as out:
            out.write(b"BM" + struct.pack("<IHHI", 54 + stride * H, 0, 0, 54))
            out.write(struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, stride * H, 2835, 2835, 0, 0))
            for row in reversed(self.rows):
                out.write(bytes(row))


class Painter:
    def __init__(self, game, overrides):
        self.game = game
        self.overrides = overrides
        self.bitmaps = {}
        self.rects = None

    def bitmap(self, path):
        if path not in self.bitmaps:
            self.bitmaps[path] = gm.read_bmp(self.game.real(path))
        return self.bitmaps[path]

    def current_frames(self, obj):
        state = self.overrides.get(obj.name.lower(), obj.state)
        if not state or state.lower() not in obj.states:
            return []
        anim = obj.states[state.lower()][2].lower()
        if anim not in obj.anims:
            return []
        return [obj.frames[s[0].lower()] for s in obj.anims[anim].sets if s and s[0].lower() in obj.frames]

    def draw(self, canvas, obj, ox, oy, screen=""):
        if not obj.visible:
            return
        lay_out(obj)
        frames = self.current_frames(obj)
        x, y = obj.xpos, obj.ypos
        if frames:
            lead = frames[0]
            x, y = gm.resolve(x, lead.screen_x), gm.resolve(y, lead.screen_y)
            if self.rects is not None and obj.scripts and not lead.is_virtual:
                left, top = gm.resolve(x, lead.screen_x) + ox, gm.resolve(y, lead.screen_y) + oy
                self.rects.append("%-18s %-18s x %3d..%3d  y %3d..%3d" % (
                    screen, obj.name, left, left + lead.w, top, top + lead.h))
        if obj.picture_file:
            bmp = self.bitmap(obj.picture_file)
            for f in frames:
                if f.is_virtual:
                    continue
                canvas.blit(bmp, f.tx, f.ty, f.w, f.h, gm.resolve(x, f.screen_x) + ox, gm.resolve(y, f.screen_y) + oy)
        for c in obj.children:
            self.draw(canvas, c, x, y, screen)


def lay_out(obj):
    """The layouts that object kinds apply when they are turned on."""
    if obj.kind == "ScreenObject" and obj.name.lower() == "tools" and len(obj.children) < 9:
        k = 0
        for c in obj.children:
            c.visible = c.type.lower() == "tool"
            if c.visible:
                c.xpos, c.ypos = 60 + 85 * k, 500
                k += 1
    if obj.kind == "ScrollMenu":
        words = {}
        for word in gm.split_nonempty(obj.line5, " "):
            pieces = gm.split_nonempty(word, "_") + [""]
            for key in ("startx", "starty", "horizontal", "numitems"):
                if key in pieces[0].lower():
                    words[key] = pieces[1]
        x0, y0 = int(words.get("startx", 0)), int(words.get("starty", 0))
        page = int(words.get("numitems", 0)) or 3
        across = words.get("horizontal", "").lower() == "on"
        i = j = 0
        for c in obj.children:
            start = x0 if across else y0
            if c.type.lower() != "tool":
                along = start if j == 0 else start + page * 85 + j * 25 + 85
                c.xpos, c.ypos = (along, y0) if across else (x0, along)
                j += 1
            elif i < page:
                along = start + i * 85 + 96
                c.xpos, c.ypos = (along, y0) if across else (x0, along)
                i += 1
            else:
                c.visible = False


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    game = gm.Game(argv[1])
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    overrides = dict(a.lower().split("=", 1) for a in argv[3:] if "=" in a)
    painter = Painter(game, overrides)
    if "--rects" in argv:
        painter.rects = []
    cursors = game.screens.get("cursors")
    if "--dialog" in argv and cursors is not None:
        for c in cursors.children:
            c.visible = True
    hand = game.global_objects.get("handcursor")
    for name, screen in game.screens.items():
        if name in ("tools", "cursors"):
            continue
        canvas = Canvas()
        painter.draw(canvas, screen, 0, 0, name)
        if ("room" in name or "hall" in name) and "tools" in game.screens:
            painter.draw(canvas, game.screens["tools"], 0, 0, "tools")
        if cursors is not None:
            painter.draw(canvas, cursors, 0, 0, "cursors")
        if hand is not None:
            hand.xpos, hand.ypos = 600 - 16, 400 - 8
            painter.draw(canvas, hand, 0, 0)
        canvas.save(os.path.join(out, name + ".bmp"))
        if painter.rects is None:
            print(os.path.join(out, name + ".bmp"))
    for line in dict.fromkeys(painter.rects or []):
        print(line)


if __name__ == "__main__":
    main(sys.argv)
