#!/usr/bin/env python3
"""The workshop: Doctor Dot's puzzle room behind the hall's Puzzles door.

Two puzzle boards make medicine for Ellie the elephant, who has a cold. On the
first a block of ice must be melted before the kettle can turn it into steam;
on the second blue light carrying cold germs passes a blue gate and a filter
that catches the germs, and collects honey and lemon for the medicine bottle.
The player takes a piece from the menu on the left, puts it into the empty
place on the board and presses Go. A solved board gives way to the invention on
the workbench, with fireworks; a click on the steam machine leads to the second
board.

The engine draws a board's own picture but never its pieces, so each board's
picture shows the machine, and the empty places are objects of their own
beside the board ("slots") that show the piece clicked into them. Each board
offers one kind of piece, and the cells of the path that are not its slot
either hold a piece of the machine that acts on the traveller before anything
placed there (pipes, converters, filters, the goal), are jumped over by it, or
let a piece placed there do what it would have done in the slot: a piece
dropped in the wrong place never spoils the machine.

This module is used by the other generators:
  sheet_index.py     lists the sheets of all_sheets(), which make_pictures.py draws
  make_data.py       calls workshop(), cursors() and extends the doctor's lines
  make-sounds.sh     runs "room_puzzle.py sounds GAME_FOLDER"
"""

import functools
import os
import subprocess
import sys
import tempfile

import sheets as clinic
from art import *  # noqa: F401,F403  (the palette and the drawing vocabulary)
from sprites import Sheet, Sprite, ring_sprite

# ---------------------------------------------------------------- the grid

CELL = 48
GRID_X, GRID_Y = 123, 90            # where column 0 and row 0 of every board start
BOARD_W, BOARD_H = 12 * CELL, 8 * CELL
ROW = 5                             # both machines run along this row


def cell_x(column):
    return GRID_X + CELL * column


def cell_y(row):
    return GRID_Y + CELL * row


S = "\\Info\\Screens\\workshop\\"
PIECES = "\\Info\\GlobalReferences\\PuzzlePieces\\"
PUZZLES = "\\Info\\Puzzles\\"
EASY_PUZZLES = "\\InfoEasy\\Puzzles\\"

# The piece each board asks for: type name, the piece's sprite, the tool's name.
HEATER = "solidtoliquidpipe"
HONEY = "honeyfactory"

# ---------------------------------------------------------------- drawings (48 x 48 each)


def _dashed_rrect(x0, y0, x1, y1, r, fill, stroke=NAVY, width=3):
    return group(pen(fill, stroke, width), "stroke-dasharray 7 5",
                 "roundrectangle %g,%g %g,%g %g,%g" % (x0, y0, x1, y1, r, r))


def ice():
    return (rrect(6, 8, 42, 42, 7, SKY_LIGHT, NAVY, 3) + line([(13, 16), (22, 16)], WHITE, 4)
            + line([(13, 16), (13, 26)], WHITE, 4) + circle(33, 33, 3, WHITE, None))


def pipe(arrow=True):
    body = rect(0, 15, 48, 33, STEEL, None) + line([(0, 15), (48, 15)], NAVY, 3) + line([(0, 33), (48, 33)], NAVY, 3)
    return body + (poly([(16, 18), (32, 24), (16, 30)], GREEN, None) if arrow else "")


def heater():
    flame = path("M 24,4 C 33,12 32,20 24,22 C 16,20 15,12 24,4 Z", ORANGE, NAVY, 2) + ellipse(24, 17, 3, 4, YELLOW, None)
    return (rrect(6, 22, 42, 44, 6, RED, NAVY, 3) + line([(14, 28), (14, 38)], WHITE, 3)
            + line([(24, 28), (24, 38)], WHITE, 3) + line([(34, 28), (34, 38)], WHITE, 3) + flame)


def kettle():
    return (path("M 36,26 L 46,16", "none", NAVY, 4) + ellipse(24, 31, 17, 13, STEEL, NAVY, 3)
            + rrect(18, 14, 30, 20, 3, STEEL_DARK, NAVY, 2)
            + arc(24, 18, 10, 9, 200, 340, NAVY, 3)
            + path("M 44,10 C 40,6 46,3 42,0", "none", WHITE, 3))


def tent():
    return (poly([(4, 44), (24, 6), (44, 44)], SKY, NAVY, 3) + poly([(18, 44), (24, 26), (30, 44)], NAVY, None)
            + ellipse(10, 10, 7, 5, WHITE, None) + ellipse(16, 8, 6, 5, WHITE, None))


def lamp():
    rays = "".join(line([(24 + 9 * dx, 22 + 9 * dy), (24 + 15 * dx, 22 + 15 * dy)], BLUE, 3)
                   for dx, dy in ((1, 0), (-1, 0), (0, -1), (0.7, -0.7), (-0.7, -0.7)))
    return circle(24, 22, 9, BLUE, NAVY, 3) + rect(19, 32, 29, 42, STEEL_DARK, NAVY, 2) + rays


def gate():
    bars = "".join(rect(x, 12, x + 4, 40, BLUE, None) for x in (16, 22, 28))
    return (rect(6, 6, 12, 44, STEEL_DARK, NAVY, 2) + rect(36, 6, 42, 44, STEEL_DARK, NAVY, 2)
            + rect(12, 8, 36, 12, STEEL_DARK, None) + bars + circle(24, 8, 4, BLUE, NAVY, 2))


def honey_jar():
    return (rrect(10, 14, 38, 44, 8, GOLD, NAVY, 3) + rrect(12, 7, 36, 15, 3, BROWN, NAVY, 2)
            + rect(12, 24, 36, 29, YELLOW, None) + path("M 30,15 C 31,20 27,21 28,25", "none", GOLD, 3))


def lemon():
    return (ellipse(24, 27, 17, 13, YELLOW, NAVY, 3) + ellipse(33, 11, 7, 4, GREEN, NAVY, 2)
            + circle(9, 27, 2, GOLD, None) + circle(39, 27, 2, GOLD, None))


def bottle():
    return (rrect(12, 16, 36, 45, 7, PINK, NAVY, 3) + rect(18, 8, 30, 16, WHITE, NAVY, 2)
            + rrect(16, 3, 32, 9, 2, CORAL, NAVY, 2) + cross(24, 31, 12, WHITE))


def sieve():
    germ = circle(0, 0, 6, GREEN, NAVY, 2) + line([(-9, 0), (-6, 0)], NAVY, 2) + line([(6, 0), (9, 0)], NAVY, 2)
    mesh = "".join(line([(x, 18), (x, 40)], STEEL_DARK, 2) for x in (16, 22, 28, 34))
    return (path("M 8,16 L 40,16 L 34,42 L 14,42 Z", WHITE, NAVY, 3) + mesh + rect(6, 12, 42, 18, BLUE, NAVY, 2)
            + moved(24, 8, germ))


def slot_mark():
    # The dashes lie inside a plain edge: a dash gap at the edge would leave half-grey pixels.
    return (rrect(2, 2, 46, 46, 10, "#FFF6C8", ORANGE, 2) + _dashed_rrect(7, 7, 41, 41, 7, "none", NAVY, 2)
            + line([(24, 15), (24, 33)], ORANGE, 5) + line([(15, 24), (33, 24)], ORANGE, 5))


ICONS = {
    "ice": ice, "pipe": pipe, "link": lambda: pipe(arrow=False), "heater": heater, "kettle": kettle, "tent": tent,
    "lamp": lamp, "gate": gate,
    "honey": honey_jar, "lemon": lemon, "bottle": bottle, "sieve": sieve, "slot": slot_mark,
}


def _board_panel():
    """The workbench every machine stands on, with faint cell marks."""
    dots = "".join(circle(x, y, 2, "#E9D9B4", None) for x in range(CELL, BOARD_W, CELL) for y in range(CELL, BOARD_H, CELL))
    return rrect(3, 3, BOARD_W - 3, BOARD_H - 3, 26, CREAM) + rrect(12, 12, BOARD_W - 12, BOARD_H - 12, 20, "none", "#F2E2BC", 3) + dots


def _recipe_card(count):
    return rrect(0, 0, 16 + 52 * count, 64, 16, WHITE)


def _round(fill, inner, size=80):
    c = size / 2.0
    return circle(c, c, c - 4, fill) + inner


def _reset_arrow():
    return arc(40, 40, 18, 18, 30, 330, WHITE, 7) + poly([(52, 20), (64, 30), (50, 36)], WHITE, None)


def _burst(colour, size):
    c = size / 2.0
    rays = "".join(line([(c, c), (c + (c - 4) * dx, c + (c - 4) * dy)], colour, 4)
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)))
    return rays + star(c, c, c / 3.0, YELLOW, NAVY, 2)


INVENTION = (180, 150)


def _steamer():
    return (rrect(30, 60, 150, 140, 20, SKY) + rrect(48, 74, 132, 110, 10, WHITE)
            + moved(66, 74, tent(), scale=1.0) + circle(110, 92, 10, RED, None) + cross(110, 92, 12, WHITE)
            + ellipse(60, 36, 26, 18, WHITE) + ellipse(96, 26, 30, 20, WHITE) + ellipse(128, 40, 22, 16, WHITE)
            + heart(150, 118, 22) + rrect(116, 122, 176, 148, 12, GREEN) + poly([(136, 128), (156, 135), (136, 142)], WHITE, None))


def _medicine():
    return (moved(50, 10, bottle(), scale=2.6)
            + moved(4, 96, honey_jar()) + moved(128, 96, lemon()) + heart(30, 30, 20) + heart(150, 30, 20))


ELLIE = (170, 130)
# Where Ellie's face and scarf lie on her body.
ELLIE_FACE = (74, 28)
ELLIE_SCARF = (60, 72)


def _ellie_body():
    return (ellipse(98, 84, 58, 40, STEEL_DARK)
            + rrect(50, 100, 72, 128, 8, STEEL_DARK) + rrect(112, 100, 134, 128, 8, STEEL_DARK)
            + ellipse(62, 46, 32, 36, "#B7C3D4") + ellipse(52, 48, 22, 26, PINK, None)
            + circle(92, 50, 34, STEEL_DARK)
            + path("M 104,64 C 126,72 132,92 150,84 L 156,94 C 130,108 112,90 98,76 Z", STEEL_DARK, NAVY, 3))


def _ellie_face(kind):
    # The shine lies inside the eye: the face is drawn apart from the head, on the transparent grey.
    eyes = (ellipse(84, 42, 4, 6, NAVY, None) + ellipse(106, 42, 4, 6, NAVY, None)
            + circle(85, 40, 1.6, WHITE, None) + circle(107, 40, 1.6, WHITE, None))
    shut = arc(84, 44, 6, 4, 180, 360, NAVY, 3) + arc(106, 44, 6, 4, 180, 360, NAVY, 3)
    if kind == "sad":
        face = eyes + line([(78, 32), (88, 30)], NAVY, 3) + line([(102, 30), (112, 32)], NAVY, 3) + arc(96, 70, 8, 5, 200, 340, NAVY, 3)
    elif kind == "sneeze":
        face = shut + ellipse(96, 68, 6, 5, "#B23A48", NAVY, 2)
    elif kind == "smile":
        face = eyes + arc(96, 62, 9, 7, 20, 160, NAVY, 3)
    else:
        face = shut + arc(96, 60, 11, 9, 20, 160, NAVY, 3)
    return moved(-ELLIE_FACE[0], -ELLIE_FACE[1], face)


def _scarf():
    return moved(-ELLIE_SCARF[0], -ELLIE_SCARF[1], rrect(62, 74, 130, 88, 7, RED) + rect(112, 84, 124, 106, RED, NAVY, 3))


@functools.cache
def piece_sheets():
    """Everything the workshop shows, in one global picture: loaded once at start-up and shared by
    the boards, the inventions, the menu, the cursors and Ellie."""
    icons = [Sprite(name, CELL, CELL, draw()) for name, draw in ICONS.items()]
    tools = [Sprite(name + "tool", 80, 80, circle(40, 40, 36, CREAM) + moved(16, 16, ICONS[name]()))
             for name in ("heater", "honey")]
    cursors = [Sprite(name + "cursor", 68, 62, moved(18, 12, ICONS[name]()) + clinic._pointer())
               for name in ("heater", "honey")]
    bursts = [Sprite("burst%d" % i, 30 * i + 30, 30 * i + 30, _burst(colour, 30 * i + 30))
              for i, colour in ((1, CORAL), (2, GOLD), (3, PINK))]
    ellie = [Sprite("elliebody", ELLIE[0], ELLIE[1], _ellie_body())]
    ellie += [Sprite("face" + kind, 44, 52, _ellie_face(kind)) for kind in ("sad", "sneeze", "smile", "happy")]
    ellie += [Sprite("scarf", 72, 36, _scarf())]
    ellie += [Sprite("drip%d" % i, 16, 16 + 6 * i, path("M 8,%d C 2,%d 14,%d 8,%d Z" % (
        2, 12 + 6 * i, 12 + 6 * i, 2), SKY, NAVY, 2)) for i in (1, 2)]
    ellie += [Sprite("heart%d" % i, 34, 34, heart(17, 17, 10 + 6 * i)) for i in (1, 2, 3)]
    return Sheet("puzzle", "\\Info\\GlobalReferences\\images\\puzzle.bmp", 640,
                        icons + tools + cursors + bursts + ellie + [
        ring_sprite("ring", 80, 3, 8),
        Sprite("panel", BOARD_W, BOARD_H, _board_panel()),
        Sprite("recipe2", 120, 64, _recipe_card(2)),
        Sprite("recipe3", 172, 64, _recipe_card(3)),
        Sprite("go", 80, 80, _round(GREEN, text(40, 50, "Go", 28, WHITE))),
        Sprite("again", 80, 80, _round(ORANGE, _reset_arrow())),
        Sprite("tray", 104, 300, rrect(4, 4, 100, 296, 24, CREAM) + rrect(12, 12, 92, 288, 18, "none", "#F2E2BC", 3)),
        Sprite("sign", 140, 40, rrect(3, 3, 137, 37, 12, ORANGE) + moved(6, 2, heater(), scale=0.75)
                      + text(86, 27, "Workshop", 17)),
        Sprite("steamer", INVENTION[0], INVENTION[1], _steamer()),
        Sprite("medicine", INVENTION[0], INVENTION[1], _medicine()),
    ])


def all_sheets():
    return [piece_sheets()]


# ---------------------------------------------------------------- words

# What the doctor says about each piece (the medical book) and when a machine works.
DOCTOR_LINES = {
    "infoicematter": "This is a block of ice. Ice is cold and hard.",
    "infolpipe": "A pipe carries things along to the next part.",
    "infosolidtoliquidpipe": "The heater melts ice into water.",
    "infoliquidtogaspipe": "The kettle turns water into warm steam. It needs water, not ice!",
    "infogoal": "This is where the machine makes its invention.",
    "infobluelight": "This lamp shines blue light into the pipe.",
    "infoblueblocker": "The blue gate only lets blue light through.",
    "infohoneyfactory": "The honey pot adds sweet honey.",
    "infolemonfactory": "The lemon adds lemon juice.",
    "infogermsfilter": "The filter catches the cold germs.",
    "infoellie": "This is Ellie the elephant. Ellie has a cold. Let's build her some medicine!",
    "better1ellie": "Hooray! Warm steam helps Ellie breathe. Click the steam machine for the next puzzle!",
    "better2ellie": "Honey and lemon medicine! Ellie is all better. You are a great inventor!",
}

ELLIE_LINES = {"achoo": "Ah, ah, ah choo!", "thanks": "Thank you! I feel much better."}


def cursors(md):
    """The global cursor objects of the two pieces: the engine shows NAMEcursor for "cursor_NAME"."""
    f = "\\Info\\GlobalReferences\\cursors\\puzzle\\"
    sheet = piece_sheets()
    md.write_states(f + "states.txt", [md.state("default", anim="show")])
    md.write_frames(f + "frames.txt", [md.Frame(n, n + "cursor") for n in ("heater", "honey")], sheet, f)
    paths = []
    for kind, sprite in ((HEATER, "heater"), (HONEY, "honey")):
        md.write_anims(f + sprite + "\\animations.txt", md.gp("puzzle"), f + "frames.txt",
                       [md.Anim("show", [[sprite]])], None)
        md.write_data(f + sprite + "\\data.txt", f + "states.txt", f + sprite + "\\animations.txt")
        path = f + kind + "cursor.txt"
        md.write_descriptor(path, "button", kind + "cursor", f + sprite + "\\data.txt", (68, 62))
        paths.append(path)
    return paths


# ---------------------------------------------------------------- puzzle files

def record(kind, column, state="none", velocity=0, layers=(), subtype="none", title="piece"):
    """One piece record: type, velocity, acceleration, mass, movable, x, y, column, row, temperature,
    state, visible, subtype, two spare lines, tag, the layers, "endlayers" and a closing line."""
    return (["----------", title, kind, str(velocity), "0", "0", "0", "1", "False", "0", "0", str(column), str(ROW),
             "20", state, "True", subtype, "0", "0", "none", "layers"] + list(layers) + ["endlayers", "-"])


# Pieces are listed from the goal back to the traveller: a traveller then meets
# one piece a tick, and the highlight sound of each pipe comes as a rhythm.
PUZZLE1 = [
    record("goal", 8, title="steam tent"),
    record("liquidtogaspipe", 6, title="kettle"),
    record("lpipe", 2, title="pipe"),
    record("icematter", 1, "solid", 10, title="ice"),
]
PUZZLE2 = [
    record("goal", 8, layers=["honey", "lemon"], subtype="ordered", title="medicine bottle"),
    record("lemonfactory", 7, title="lemon"),
    record("germsfilter", 6, title="germ filter"),
    record("BlueBlocker", 5, title="blue gate"),
    record("lpipe", 2, title="pipe"),
    record("bluelight", 1, "blue", 10, ["germs"], title="lamp"),
]


def puzzle_file(title, records):
    lines = [title, "Teddy Clinic workshop", "8", "12", "one machine along row %d" % ROW, "-"]
    for r in records:
        lines += r
    return lines + ["----------", "endobjectdefinitions"]


def write_puzzles(md):
    md.put(PUZZLES + "Puzzle1.txt", puzzle_file("Steam for Ellie", PUZZLE1))
    md.put(PUZZLES + "Puzzle2.txt", puzzle_file("Honey and lemon", PUZZLE2))
    # Easy: the honey pot is in the machine already.
    md.put(EASY_PUZZLES + "Puzzle1.txt", puzzle_file("Steam for Ellie", PUZZLE1))
    md.put(EASY_PUZZLES + "Puzzle2.txt", puzzle_file("Honey and lemon", PUZZLE2[:-1] + [record(HONEY, 4, title="honey pot")]
                                                      + PUZZLE2[-1:]))


def piece_data(md):
    """The shared piece data: one state a type. Pieces are never drawn; their frames are what the
    traveller, the medical book and the hand hit. A traveller's frame covers its whole cell. Every
    other piece of a machine is an actor too (it is not movable), and an actor meets each piece whose
    point 5 pixels into its cell it covers; so a machine's own pieces show a frame that begins 6
    pixels into the cell, and a piece the player puts on top of one is never met by it (a heater on
    the kettle would otherwise stop the machine at once). The frame lies in a second frame set
    behind a one-pixel anchor that keeps the piece where it is and a cell in size, which the pipes'
    rules use."""
    travellers = ["default", "icematter", "bluelight"]
    fixed = ["lpipe", HEATER, "liquidtogaspipe", "goal", "BlueBlocker", HONEY, "germsfilter", "lemonfactory"]
    md.write_states(PIECES + "states.txt", [md.state(t, anim="cell") for t in travellers]
                    + [md.state(t, anim="fixed") for t in fixed])
    sheet = piece_sheets()
    slot_sprite = sheet["slot"]
    md.write_frames(PIECES + "frames.txt",
                    [md.Frame("cell", "slot"), md.virtual("anchor", 1, 1, "stable\\%d" % CELL, "stable\\%d" % CELL),
                     md.Frame("inset", (slot_sprite.x + 6, slot_sprite.y + 6, CELL - 6, CELL - 6), "stable+6", "stable+6")],
                    sheet, PIECES)
    md.write_anims(PIECES + "animations.txt", md.gp("puzzle"), PIECES + "frames.txt",
                   [md.Anim("cell", [["cell"]]), md.Anim("fixed", [["anchor"], ["inset"]])], PIECES)
    md.write_data(PIECES + "piecedata.txt", PIECES + "states.txt", PIECES + "animations.txt")


# ---------------------------------------------------------------- the screen

def board(md, number, cells, links, recipe):
    """A board: the machine drawn on the workbench at the grid's place (frame sets on the panel:
    pieces and pipes at their cells, and a card above the machine with what it needs, in order),
    the highlight sound, and its puzzle file on the sixth line of its data file."""
    f = S + "puzzle%d\\" % number
    frames = [md.Frame("panel", "panel", str(GRID_X), str(GRID_Y))]

    def add(name, sprite, x, y):
        frames.append(md.Frame(name, sprite, "stable+%d" % x, "stable+%d" % y))

    for column in links:
        add("link%d" % column, "link", column * CELL, ROW * CELL)
    for column, icon in cells:
        add("%s%d" % (icon, column), icon, column * CELL, ROW * CELL)
    x, y, icons = recipe
    add("recipe", "recipe%d" % len(icons), x, y)
    for i, icon in enumerate(icons):
        add("recipe%d" % i, icon, x + 10 + 52 * i, y + 8)
    md.write_states(f + "states.txt", [md.state("default", anim="machine")])
    md.write_frames(f + "frames.txt", frames, piece_sheets(), f)
    md.write_anims(f + "animations.txt", md.gp("puzzle"), f + "frames.txt",
                   [md.Anim("machine", [[frame.name] for frame in frames])], f)
    md.put(f + "data.txt", [md.local(f, f + "states.txt"), md.local(f, f + "animations.txt"), S + "boardsounds.txt",
                            "nothing", "nothing", PUZZLES + "<objectname>.txt"])
    path = f + "object.txt"
    md.write_descriptor(path, "puzzle", "Puzzle%d" % number, f + "data.txt", (BOARD_W, BOARD_H))
    return path

def slot(md, name, column, kind, sprite):
    """An empty place on a board. Clicked with the piece it shows the piece; clicked with the hand it
    gives the piece back as the cursor, as the board lets the player carry it to another cell."""
    f = S + "slots\\"
    sheet = piece_sheets()
    md.write_frames(f + "frames.txt", [md.Frame(n, n) for n in ("slot", "heater", "honey")], sheet, f)
    md.write_anims(f + "animations.txt", md.gp("puzzle"), f + "frames.txt",
                   [md.Anim(n, [[n]]) for n in ("slot", "heater", "honey")], None)
    d = f + name + "\\"
    md.write_states(d + "states.txt", [md.state("empty", anim="slot", script="empty"),
                                       md.state(kind, anim=sprite, script="full")])
    md.write_source(d + "empty.txt", """
begin
if action = *%smouseclick
change %s
mtp cursor_hand
endif
end
""" % (kind, kind))
    md.write_source(d + "full.txt", """
begin
if action = *handmouseclick
change empty
mtp cursor_%s
endif
end
""" % kind)
    md.write_scripts(d + "scripts.txt", [("empty", d + "empty.txt"), ("full", d + "full.txt")], d)
    md.write_data(d + "data.txt", d + "states.txt", f + "animations.txt", "nothing", d + "scripts.txt")
    path = S + name + ".txt"
    md.write_descriptor(path, "button", name, d + "data.txt", (CELL, CELL), prefs="state_empty")
    return path, (cell_x(column), cell_y(ROW))


def invention(md, number, sprite, statements):
    """What a solved board shows in its place: the invention on the workbench, with fireworks going
    off round it. It covers the board's slot, which gets its clicks too: the statements end by
    giving the hand back, whatever the slot did with the click."""
    f = S + "invention%d\\" % number
    spots = [("a", 40, 40, 2), ("b", 430, 24, 3), ("c", 70, 230, 3), ("d", 450, 260, 2), ("e", 280, 30, 1),
             ("f", 250, 300, 1)]
    frames = [md.Frame("panel", "panel", str(GRID_X), str(GRID_Y)),
              md.Frame("machine", sprite, "stable+%d" % ((BOARD_W - INVENTION[0]) // 2),
                       "stable+%d" % ((BOARD_H - INVENTION[1]) // 2))]
    frames += [md.Frame("%s%d" % (name, size), "burst%d" % size, "stable+%d" % x, "stable+%d" % y)
               for name, x, y, size in spots]
    frames.append(md.virtual("none", 2, 2))
    sets = [["panel"], ["machine"]]
    for i, (name, _, _, size) in enumerate(spots):
        sets.append(["none"] * (2 * i) + ["%s%d" % (name, size)] * 3 + ["none"] * (12 - 2 * i))
    script = "begin\nif action = *mouseclick\n" + "\n".join("mtp " + m for m in statements + ["cursor_hand"]) + "\nendif\nend\n"
    return md.Obj(f, "Invention", "invention%d" % number, md.gp("puzzle"), piece_sheets(), frames,
                  [md.Anim("fireworks", sets, 120)], [md.state("default", anim="fireworks", script="next")], [],
                  [("next", f + "next.txt")], {"next.txt": script})

def menu(md):
    """The piece menu on the left: the hand, the medical book and the piece of the board in play."""
    f = S + "piecemenu\\"
    buttons = [md.lit_button(f + "hand\\", "handbutton", "toolicons", "hand", "ring", ["mtp cursor_hand"]),
               md.lit_button(f + "book\\", "bookbutton", "toolicons", "medicalbook", "ring", ["mtp cursor_medicalbook"]),
               md.lit_button(f + "heater\\", "heatertool", "puzzle", "heatertool", "ring", ["mtp cursor_" + HEATER]),
               md.lit_button(f + "honey\\", "honeytool", "puzzle", "honeytool", "ring", ["mtp cursor_" + HONEY])]
    children = [md.child(buttons[0], *md.at(12, 12)), md.child(buttons[1], *md.at(12, 108)),
                md.child(buttons[2], *md.at(12, 204)), md.child(buttons[3], "visible_off", *md.at(12, 204))]
    return md.Obj(f, "button", "piecemenu", md.gp("puzzle"), piece_sheets(), [md.Frame("tray", "tray")],
                  [md.Anim("still", [["tray"]])], [md.state("default", anim="still")], children=children)


def control(md, name, sprite):
    """Go and again: one button for both boards. Its state names the board in play, and the
    statements name the board through <currentrootstate>."""
    f = S + name + "\\"
    sheet = piece_sheets()
    verb = "startpuzzle" if name == "start" else "resetpuzzle"
    states = []
    for board_name in ("puzzle1", "puzzle2"):
        states += [md.state(board_name, anim="still", script="idle"),
                   md.state(board_name + "highlight", anim="lit", script="lit")]
    press = "elseif action = *mouseclick\nrunsound click\nmtp toobj_<currentrootstate>_%s\nendif\nend\n" % verb
    obj = md.Obj(f, "button", name, md.gp("puzzle"), sheet, [md.Frame(sprite, sprite), md.Frame("ring", "ring")],
                 [md.Anim("still", [[sprite]]), md.Anim("lit", [[sprite], ["ring"]])], states,
                 [md.sound("click", "globalsound_click")],
                 [("idle", f + "idle.txt"), ("lit", f + "lit.txt")],
                 {"idle.txt": "begin\nif action = *mouseover\nchange <currentstate>highlight\n" + press,
                  "lit.txt": "begin\nif action = *mouseovernot\nchange <currentrootstate>\n" + press},
                 prefs="state_puzzle1")
    return obj


def ellie(md):
    f = S + "ellie\\"
    face = tuple("stable+%d" % n for n in ELLIE_FACE)
    frames = [md.Frame("body", "elliebody")]
    frames += [md.Frame(n, "face" + n, *face) for n in ("sad", "sneeze", "smile", "happy")]
    frames += [md.Frame("scarf", "scarf", *("stable+%d" % n for n in ELLIE_SCARF))]
    frames += [md.Frame(n, n, "stable+150", "stable+70") for n in ("drip1", "drip2")]
    frames += [md.Frame("heart%d" % i, "heart%d" % i, "stable+%d" % (120 + 12 * i), "stable+%d" % (24 - 14 * i))
               for i in (1, 2, 3)]
    anims = [md.Anim("sneezy", [["body"], ["sad"], ["drip1", "drip1", "drip2", "drip2", "drip1"]], 400),
             md.Anim("sneeze", [["body"], ["sneeze"] * 10 + ["sad"]], 200, loop=False),
             md.Anim("scarf", [["body"], ["smile"], ["scarf"]]),
             md.Anim("thanks", [["body"], ["smile", "happy"] * 7 + ["smile"], ["scarf"]], 200, loop=False),
             md.Anim("happy", [["body"], ["happy", "smile"], ["heart1", "heart2", "heart3"]], 350)]
    book = "elseif action = *medicalbookmouseclick\nmtp toobj_doctor_runstate_info<objectname>\n"
    sources = {"sick.txt": "begin\nif action = *handmouseclick\nrunstate achoo\n" + book + "endif\nend\n",
               "well.txt": "begin\nif action = *handmouseclick\nrunstate thanks\n" + book + "endif\nend\n"}
    states = [md.state("default", anim="sneezy", script="sick"), md.state("achoo", "achoo", "sneeze"),
              md.state("better1", anim="scarf", script="well"), md.state("better2", anim="happy", script="well"),
              md.state("thanks", "thanks", "thanks")]
    return md.Obj(f, "patient", "ellie", md.gp("puzzle"), piece_sheets(), frames, anims, states,
                  [md.sound(n, md.CD + n + ".wav") for n in ELLIE_LINES],
                  [(n, f + n + ".txt") for n in ("sick", "well")], sources)

def workshop(md, kinds):
    """The screen; returns its descriptor path."""
    piece_data(md)
    write_puzzles(md)
    md.write_sounds(S + "boardsounds.txt", [md.sound("highlight2", S + "plink.wav")])
    sign = md.Obj(S + "sign\\", "button", "sign", md.gp("puzzle"), piece_sheets(), [md.Frame("sign", "sign")],
                  [md.Anim("still", [["sign"]])], [md.state("default", anim="still")])
    slots = [slot(md, "slot1", 4, HEATER, "heater"), slot(md, "slot2", 4, HONEY, "honey")]
    # The steam machine leads to the second board: everything of the first goes, the second comes.
    to_board_two = ["hideobj_invention1", "hideobj_slot1", "showobj_puzzle2", "showobj_slot2",
                    "toobj_piecemenu_hideobj_heatertool", "toobj_piecemenu_showobj_honeytool",
                    "toobj_start_changestate_puzzle2", "toobj_again_changestate_puzzle2", "showobj_start"]
    write = md.write_descriptor
    write(S + "floor1hall1.txt", "button", "floor1hall1", kinds["door"], (clinic.DOOR_W, clinic.DOOR_H))
    children = [md.child(sign, *md.at(12, 24)),
                md.child(board(md, 1, [(1, "ice"), (2, "pipe"), (6, "kettle"), (8, "tent")], [3, 5, 7],
                               (3 * CELL - 16, (ROW - 2) * CELL - 8, ["ice", "heater", "kettle"]))),
                md.child(board(md, 2, [(1, "lamp"), (2, "pipe"), (5, "gate"), (6, "sieve"), (7, "lemon"), (8, "bottle")],
                               [3], (5 * CELL - 16, (ROW - 2) * CELL - 8, ["honey", "lemon"])), "visible_off")]
    children += [md.child(path, "state_empty", *md.at(*where)) + ("" if i == 0 else " visible_off")
                 for i, (path, where) in enumerate(slots)]
    children += [md.child(invention(md, 1, "steamer", to_board_two), "visible_off"),
                 md.child(invention(md, 2, "medicine", ["hideobj_slot2"]), "visible_off"),
                 md.child(menu(md), *md.at(8, 110)),
                 md.child(control(md, "start", "go"), "state_puzzle1", *md.at(150, 500)),
                 md.child(control(md, "again", "again"), "state_puzzle1", *md.at(250, 500)),
                 md.child(S + "floor1hall1.txt", *md.at(704, 40)),
                 md.child(ellie(md), *md.at(400, 462)),
                 "GlobalObject_doctor"]
    return md.screen(S, "workshop", "walltool", "enter", [md.sound("enter", "globalsound_door")], children=children)


# ---------------------------------------------------------------- sounds

RATE = 22050
DOCTOR_VOICE = ["-v", "en-us+f3", "-s", "140", "-p", "56"]
ELLIE_VOICE = ["-v", "en-us+f5", "-s", "150", "-p", "80"]


def _run(*args):
    subprocess.run(list(args), check=True)


def _wma(work, wav, game, relative):
    """Loudness evened out, then WMA without metadata (bit-exact, so runs repeat), as make-sounds.sh does."""
    target = os.path.join(game, *relative.split("/"))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    even = os.path.join(work, "even.wav")
    _run("sox", "-R", wav, "-r", str(RATE), "-c", "1", even, "gain", "-n", "-3")
    _run("ffmpeg", "-v", "error", "-y", "-i", even, "-ac", "1", "-ar", str(RATE), "-c:a", "wmav2", "-b:a", "32k",
         "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", target)


def _speak(work, voice, words, out):
    raw = os.path.join(work, "raw.wav")
    _run("espeak-ng", *voice, "-w", raw, words)
    _run("sox", "-R", raw, "-r", str(RATE), "-c", "1", out, "silence", "1", "0.02", "1%", "reverse", "silence", "1",
         "0.02", "1%", "reverse", "pad", "0.05", "0.1")


def make_sounds(game):
    with tempfile.TemporaryDirectory() as work:
        line = os.path.join(work, "line.wav")
        for name, words in DOCTOR_LINES.items():
            _speak(work, DOCTOR_VOICE, words, line)
            _wma(work, line, game, "Info/GlobalReferences/doctor/sounds/%s.wma" % name)
        for name, words in ELLIE_LINES.items():
            _speak(work, ELLIE_VOICE, words, line)
            _wma(work, line, game, "Info/Screens/workshop/ellie/%s.wma" % name)
        # A short rising plink for every piece that acts on a traveller; WMA needs about 93 ms of sound.
        plink = os.path.join(work, "plink.wav")
        _run("sox", "-R", "-n", "-r", str(RATE), "-c", "1", plink, "synth", "0.09", "pluck", "A5", "fade", "0", "0.09",
             "0.05", "pad", "0", "0.08")
        _wma(work, plink, game, "Info/Screens/workshop/plink.wma")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "sounds":
        sys.exit(__doc__)
    make_sounds(sys.argv[2])
