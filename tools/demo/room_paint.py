"""The paint studio: a canvas, colours, pens, stamps, the eraser, the fill, undo, and
pictures from the game to colour in.

pictures() gives the pictures (make_pictures.py draws them through sheet_index.py);
build() writes the studio's data with make_data.py's helpers; check() and
handle_canvas() teach check_game.py what the canvas does with its messages.

The canvas paints with pen and stamp bitmaps that carry shape, not colour: every
pixel that is not the grey takes the painting colour. The pen and stamp buttons
and the cursors are drawn the same way, because the canvas recolours them too
(each button's and cursor's own picture, from its top-left corner on).
"""

import functools

from art import (BROWN, BROWN_LIGHT, CORAL, CREAM, GLOW, NAVY, PINK, RED, SKY, WHITE, WOOD, WOOD_DARK, arc, circle,
                 ellipse, heart, line, moved, path, poly, rect, rrect, star)
from sprites import Sheet, Sprite, find_sheet, ring_sprite

G = "\\Info\\GlobalReferences\\"
S = "\\Info\\Screens\\"
STUDIO = S + "paintstudio\\"
CANVAS_FOLDER = G + "Canvas\\"
SCREEN = "paintstudio"
CANVAS = "easel"
SHAPE = "#1A1A1A"       # the colour pens, stamps and cursors are drawn in (any but the grey)

# Colours a child picks, as the canvas takes them (red, green, blue).
COLOURS = [("red", (230, 40, 40)), ("orange", (255, 150, 30)), ("yellow", (255, 220, 40)),
           ("green", (60, 190, 80)), ("blue", (50, 120, 230)), ("purple", (150, 80, 200)),
           ("pink", (255, 130, 180)), ("brown", (140, 90, 50)), ("black", (30, 30, 40)),
           ("white", (255, 255, 255))]
# Pens in two brush sizes, and stamps at the middle size.
PENS = ["roundpen", "spraypen"]
SIZES = [("small", 16, "Small"), ("big", 32, "Med")]
STAMPS = ["starstamp", "heartstamp", "flowerstamp", "fishstamp"]
PAGES = ["teddy", "ladybug"]
PAGE_SIZE = 400


def _hex(rgb):
    return "#%02X%02X%02X" % rgb


# ---------------------------------------------------------------- shapes (drawn in SHAPE at any size)

def _round(size):
    c = size / 2.0
    return circle(c, c, c - 0.5, SHAPE, None)


def _spray(size):
    s = size / 32.0
    dots = [(6, 8), (16, 4), (25, 9), (10, 16), (20, 15), (28, 19), (5, 24), (15, 26), (24, 27), (16, 11)]
    return "".join(circle(x * s, y * s, max(1.2, 2.6 * s), SHAPE, None) for x, y in dots)


def _stamp_shape(name, size):
    s = size / 32.0
    if name == "starstamp":
        return star(16 * s, 17 * s, 15.5 * s, SHAPE, None)
    if name == "heartstamp":
        return heart(16 * s, 17 * s, 26 * s, SHAPE, None)
    if name == "flowerstamp":
        petals = "".join(circle((16 + 8 * dx) * s, (16 + 8 * dy) * s, 7 * s, SHAPE, None)
                         for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                                        (-0.7, -0.7)))
        return petals + circle(16 * s, 16 * s, 6 * s, SHAPE, None)
    return (ellipse(13 * s, 16 * s, 11 * s, 8 * s, SHAPE, None)
            + poly([(21 * s, 16 * s), (31 * s, 7 * s), (31 * s, 25 * s)], SHAPE, None))


def _pen_shape(pen, size):
    return _round(size) if pen == "roundpen" else _spray(size)


def _squiggle(width):
    """A pen stroke across a button."""
    return path("M 12,50 C 22,16 34,16 38,36 C 42,56 54,56 60,22", "none", SHAPE, width)


def _spray_squiggle(big):
    r = 3.4 if big else 2.2
    points = [(12, 50), (16, 38), (21, 28), (28, 22), (34, 28), (37, 38), (41, 48), (48, 52), (55, 42), (59, 30),
              (61, 22)]
    spread = [(-3, 2), (3, -2)] if big else [(0, 0)]
    return "".join(circle(x + dx, y + dy, r, SHAPE, None) for x, y in points for dx, dy in spread)


def _eraser_icon():
    return (moved(36, 40, rrect(-22, -12, 22, 12, 4, PINK) + rect(6, -11, 21, 11, WHITE, None)
                  + line([(6, -12), (6, 12)], NAVY, 3), angle=-30))


def _bucket_icon():
    return (path("M 22,30 L 50,30 L 46,60 L 26,60 Z", SKY) + ellipse(36, 30, 14, 5, WHITE, NAVY, 3)
            + path("M 48,28 C 56,30 60,40 56,50 C 54,44 52,38 48,34 Z", CORAL, NAVY, 2))


def _undo_icon():
    return arc(38, 40, 16, 16, 200, 520 - 90, NAVY, 6) + poly([(14, 24), (30, 24), (22, 40)], NAVY, None)


def _exit_icon():
    return (rrect(18, 12, 54, 62, 6, WOOD) + circle(46, 38, 3, NAVY, None)
            + poly([(8, 38), (22, 26), (22, 50)], CORAL, NAVY, 2))


def _teddy_face():
    return (circle(22, 22, 8, BROWN, NAVY, 2) + circle(50, 22, 8, BROWN, NAVY, 2) + circle(36, 38, 19, BROWN, NAVY, 2)
            + ellipse(36, 46, 8, 6, BROWN_LIGHT, None) + circle(29, 34, 2, NAVY, None) + circle(43, 34, 2, NAVY, None)
            + circle(36, 43, 2, NAVY, None))


def _ladybug_face():
    return (ellipse(36, 42, 18, 20, RED, NAVY, 2) + line([(36, 24), (36, 62)], NAVY, 2) + circle(36, 22, 9, NAVY, None)
            + circle(29, 38, 3, NAVY, None) + circle(43, 38, 3, NAVY, None) + circle(30, 52, 3, NAVY, None)
            + circle(42, 52, 3, NAVY, None))


def _teddy_outline(scale):
    w = WHITE
    return moved(0, 0,
                 circle(70, 52, 26, w) + circle(190, 52, 26, w) + circle(70, 52, 12, w) + circle(190, 52, 12, w)
                 + ellipse(84, 330, 44, 26, w) + ellipse(176, 330, 44, 26, w)
                 + ellipse(44, 220, 24, 40, w) + ellipse(216, 220, 24, 40, w)
                 + ellipse(130, 240, 76, 72, w) + ellipse(130, 252, 44, 40, w)
                 + circle(130, 110, 68, w) + ellipse(130, 144, 32, 22, w) + ellipse(130, 130, 12, 8, NAVY, None)
                 + circle(104, 96, 7, NAVY, None) + circle(156, 96, 7, NAVY, None)
                 + arc(130, 152, 14, 9, 20, 160, NAVY, 4) + heart(130, 250, 36, w),
                 scale=scale)


def _ladybug_outline(scale):
    w = WHITE
    spots = "".join(circle(x, y, 16, w) for x, y in ((96, 160), (164, 160), (88, 230), (172, 230), (130, 290)))
    return moved(0, 0,
                 "".join(line([(x, 190 + 10 * i), (x + d, 200 + 14 * i)], NAVY, 6)
                         for i, (x, d) in enumerate(((50, -34), (210, 34), (48, -36), (212, 36), (60, -30),
                                                     (200, 30))))
                 + ellipse(130, 220, 92, 104, w) + line([(130, 124), (130, 322)], NAVY, 5) + spots
                 + circle(130, 104, 40, w) + circle(116, 96, 8, w) + circle(144, 96, 8, w)
                 + arc(130, 112, 14, 9, 20, 160, NAVY, 4)
                 + line([(114, 68), (96, 36)], NAVY, 5) + line([(146, 68), (164, 36)], NAVY, 5)
                 + circle(96, 34, 8, w) + circle(164, 34, 8, w),
                 scale=scale)


def _page(drawing):
    return rrect(4, 4, PAGE_SIZE - 4, PAGE_SIZE - 4, 24, WHITE, NAVY, 6) + moved(70, 24, drawing)


# ---------------------------------------------------------------- pictures

def _sheet(game_path):
    return find_sheet(pictures(), game_path)


def _one(game_path, name, w, h, mvg):
    """A picture that is one sprite from its top-left corner on."""
    return Sheet("", game_path, w, [Sprite(name, w, h, mvg)], corner=False)


def cursor_names():
    names = [(pen + suffix, size) for pen in PENS for _, size, suffix in SIZES]
    return names + [(stamp + "Med", 32) for stamp in STAMPS] + [("eraser", 32), ("floodfillsmall", 0)]


def _cursor_picture(root, size):
    if root == "eraser":
        return 32, 32, rrect(1, 1, 31, 31, 5, SHAPE, None) + rect(4, 4, 28, 28, WHITE, None)
    if root == "floodfillsmall":
        # The fill starts at the drop's tip, 8 to the right of and 4 below the picture's corner.
        return 40, 40, (path("M 8,4 C 2,14 4,20 9,20 C 14,20 15,14 8,4 Z", SHAPE, None)
                        + path("M 18,18 L 36,18 L 33,38 L 21,38 Z", SHAPE, None))
    base = root[:-5] if root.endswith("Small") else root[:-3]
    if base in PENS:
        return size, size, _pen_shape(base, size)
    return size, size, _stamp_shape(base, size)


@functools.cache
def pictures():
    result = []
    kit = [ring_sprite("ring72", 72)]
    for name, rgb in COLOURS:
        kit.append(Sprite("swatch" + name, 72, 72, rrect(6, 6, 66, 66, 14, _hex(rgb))))
    for name, points in (("arrowleft", [(20, 20), (8, 36), (20, 52)]), ("arrowright", [(8, 20), (20, 36), (8, 52)])):
        body = rrect(2, 4, 26, 68, 8, SKY) + poly(points, WHITE, NAVY, 2)
        kit += [Sprite(name, 28, 72, body), Sprite(name + "lit", 28, 72, rrect(2, 4, 26, 68, 8, "none", GLOW, 4))]
    for name, points in (("arrowup", [(28, 17), (40, 5), (52, 17)]), ("arrowdown", [(28, 5), (40, 17), (52, 5)])):
        body = rrect(2, 1, 78, 21, 8, SKY) + poly(points, WHITE, NAVY, 2)
        kit += [Sprite(name, 80, 22, body), Sprite(name + "lit", 80, 22, rrect(2, 1, 78, 21, 8, "none", GLOW, 4))]
    button = lambda icon: circle(36, 36, 32, CREAM) + icon
    kit += [Sprite("eraser", 72, 72, button(_eraser_icon())), Sprite("bucket", 72, 72, button(_bucket_icon())),
            Sprite("undo", 72, 72, button(_undo_icon())), Sprite("exit", 72, 72, button(_exit_icon())),
            Sprite("teddythumb", 72, 72, button(_teddy_face())), Sprite("ladybugthumb", 72, 72, button(_ladybug_face()))]
    result.append(Sheet("paintkit", G + "images\\paintkit.bmp", 400, kit))

    # Buttons that the canvas recolours: the shape from the top-left corner, the ring beside it.
    tools = [(pen + size, _squiggle(width) if pen == "roundpen" else _spray_squiggle(width > 8))
             for pen in PENS for size, width in (("small", 6), ("big", 14))]
    tools += [(stamp, moved(8, 8, _stamp_shape(stamp, 56))) for stamp in STAMPS]
    for name, shape in tools:
        result.append(Sheet("", STUDIO + "tools\\" + name + ".bmp", 72,
                            [Sprite("button", 72, 72, shape), ring_sprite("ring", 72)], corner=False))
    result.append(_one(STUDIO + "colordisplay\\display.bmp", "display", 80, 80, rect(0, 0, 80, 80, WHITE)))
    result.append(_one(STUDIO + "pages\\teddy.bmp", "page", PAGE_SIZE, PAGE_SIZE, _page(_teddy_outline(1.0))))
    result.append(_one(STUDIO + "pages\\ladybug.bmp", "page", PAGE_SIZE, PAGE_SIZE, _page(_ladybug_outline(1.0))))

    # What the canvas paints with: shape on the grey; the eraser is all paper.
    for pen in PENS:
        result.append(_one(G + "Buttons\\Pens\\" + pen + ".bmp", "pen", 32, 32, _pen_shape(pen, 32)))
    result.append(_one(G + "Buttons\\Pens\\eraser.bmp", "pen", 32, 32, rect(0, 0, 32, 32, WHITE)))
    for stamp in STAMPS:
        result.append(_one(G + "Buttons\\Stamps\\" + stamp + ".bmp", "stamp", 32, 32, _stamp_shape(stamp, 32)))
    for root, size in cursor_names():
        w, h, mvg = _cursor_picture(root, size)
        result.append(_one(G + "paintcursors\\" + root + ".bmp", "cursor", w, h, mvg))
    # The frame round the canvas, from two pixels left of it: its sides and its top and bottom edges.
    result.append(Sheet("", G + "painting\\border.bmp", 520, [Sprite("side", 3, 514, rect(0, 0, 3, 514, WOOD_DARK)),
                                                              Sprite("edge", 516, 3, rect(0, 0, 516, 3, WOOD_DARK))],
                        corner=False))
    # The blank paper: the global canvas (which the game's reset copies over every
    # painting) and the studio's own canvas as it starts.
    for name in ("GlobalCanvas", CANVAS):
        result.append(_one(CANVAS_FOLDER + name + ".bmp", "paper", 512, 512, rect(0, 0, 512, 512, WHITE)))
    return result


# ---------------------------------------------------------------- data

def _canvas_data(md):
    f = G + "painting\\canvas\\"
    md.write_states(f + "states.txt", [md.state("default")])
    md.write_sounds(f + "sounds.txt", [md.sound("highlight", "globalsound_click")])
    md.write_data(f + "data.txt", f + "states.txt", "nothing", f + "sounds.txt")
    return f + "data.txt"


def global_objects(md):
    """The global canvas, the canvas's border and the painting cursors."""
    paths = []
    path = G + "painting\\globalcanvas.txt"
    md.write_descriptor(path, "canvasobject", "GlobalCanvas", _canvas_data(md), (800, 600))
    paths.append(path)
    sheet_of = _sheet
    border = md.Obj(G + "painting\\border\\", "button", "border", G + "painting\\border.bmp",
                    sheet_of(G + "painting\\border.bmp"),
                    [md.Frame("left", "side"), md.Frame("right", "side", "stable+513"), md.Frame("top", "edge"),
                     md.Frame("bottom", "edge", "stable", "stable+511")],
                    [md.Anim("show", [["left"], ["right"], ["top"], ["bottom"]])], [md.state("default", anim="show")])
    paths.append(border.write())
    f = G + "paintcursors\\"
    md.write_states(f + "states.txt", [md.state("default", anim="show")])
    md.write_data(f + "data.txt", f + "states.txt", f + "<RootObjectName>\\animations.txt")
    for root, _ in cursor_names():
        picture = f + root + ".bmp"
        sheet = sheet_of(picture)
        md.write_frames(f + root + "\\frames.txt", [md.Frame("cursor", "cursor")], sheet, f + root + "\\")
        md.write_anims(f + root + "\\animations.txt", picture, f + root + "\\frames.txt",
                       [md.Anim("show", [["cursor"]])], None)
        path = f + root + "cursor.txt"
        md.write_descriptor(path, "button", root + "cursor", f + "data.txt", (sheet["cursor"].w, sheet["cursor"].h))
        paths.append(path)
    return paths


def _to_canvas(*messages):
    return ["mtp totype_canvasobject_" + m for m in messages]


def _own_button(md, folder, name, kind, picture, statements):
    """A button whose picture is its own (the canvas recolours it): shape frame and ring."""
    sheet = _sheet(picture)
    return md.Obj(folder, kind, name, picture, sheet, [md.Frame("button", "button"), md.Frame("ring", "ring")],
                  [md.Anim("still", [["button"]]), md.Anim("lit", [["button"], ["ring"]])], md.HOVER_STATES, [],
                  md.HOVER_SCRIPTS, md.click_source(*statements))


def _menu(md, folder, name, layout, children):
    return md.Obj(folder, "scrollmenu", name, children=[md.child(c) for c in children], line5=layout)


def _arrows(md, folder, names):
    made = []
    for name, message in names:
        made.append(md.lit_button(folder + name + "\\", name, "paintkit", name, name + "lit", ["mtp " + message]))
    return made


def _colour_menu(md):
    f = STUDIO + "colours\\"
    display = md.Obj(f + "colordisplay\\", "button", "colordisplay", STUDIO + "colordisplay\\display.bmp",
                     _sheet(STUDIO + "colordisplay\\display.bmp"),
                     [md.Frame("display", "display")], [md.Anim("show", [["display"]])],
                     [md.state("default", anim="show")])
    swatches = []
    for name, (r, g, b) in COLOURS:
        colour = "%d_%d_%d_0" % (r, g, b)
        swatch = md.lit_button(f + name + "\\", name, "paintkit", "swatch" + name, "ring72",
                               _to_canvas("changecolor_" + colour) + ["mtp toobj_colordisplay_fillcolor_" + colour])
        swatch.kind = "tool"
        swatches.append(swatch)
    up, down = _arrows(md, f, [("arrowup", "scrollbackward"), ("arrowdown", "scrollforward")])
    # The display stands first; the arrows below the page of colours.
    return _menu(md, f, "scrollmenucolors", "startx_10 starty_5 horizontal_off NumItems_4",
                 [display] + swatches + [up, down])


def _pen_menu(md):
    f = STUDIO + "pens\\"
    tools = []
    for pen in PENS:
        for size, pixels, _ in SIZES:
            name = pen + size
            # The pen first, so that every cursor on the way exists; then its size.
            statements = _to_canvas("floodfill_off", "changepen_" + pen, "cpsheight_%d" % pixels,
                                    "cpswidth_%d" % pixels, "showborder")
            tools.append(_own_button(md, f + name + "\\", name, "tool", STUDIO + "tools\\" + name + ".bmp", statements))
    left, right = _arrows(md, f, [("arrowleft", "scrollbackward"), ("arrowright", "scrollforward")])
    return _menu(md, f, "scrollmenupens", "startx_0 starty_522 horizontal_on NumItems_3", [left] + tools + [right])


def _stamp_menu(md):
    f = STUDIO + "stamps\\"
    tools = []
    for stamp in STAMPS:
        # The size first (a stamp's cursor exists at the middle size only), then the stamp.
        statements = _to_canvas("floodfill_off", "cpswidth_32", "cpsheight_32", "changepen_" + stamp, "showborder")
        tools.append(_own_button(md, f + stamp + "\\", stamp, "tool", STUDIO + "tools\\" + stamp + ".bmp", statements))
    left, right = _arrows(md, f, [("arrowleft", "scrollbackward"), ("arrowright", "scrollforward")])
    return _menu(md, f, "scrollmenustamps", "startx_400 starty_522 horizontal_on NumItems_3",
                 [left] + tools + [right])


def _pages(md):
    """Pictures from the game to colour in: hidden, copied to the global canvas by a button beside."""
    children = []
    for page in PAGES:
        picture = STUDIO + "pages\\" + page + ".bmp"
        obj = md.Obj(STUDIO + "pages\\" + page + "\\", "button", page + "page", picture,
                     _sheet(picture), [md.Frame("page", "page")],
                     [md.Anim("show", [["page"]])], [md.state("default", anim="show")])
        children.append(md.child(obj, "visible_off"))
    return children


# Turning the canvas on turns its edit mode off, in which the pointer paints nothing, so the
# studio turns it on again at every pointer event: a screen runs its script before its children
# hear of the event, so even the first press or drag on the paper paints, with the pen the canvas
# holds. The studio's messages go up to the game logic, which hands "toobj_" messages to the
# current screen: the canvas is named here, not its type.
STUDIO_SCRIPT = """
begin
mtp toobj_%s_EditOn
end
""" % CANVAS


def build(md):
    """Writes the studio and the pen and stamp lists; returns the studio's descriptor."""
    md.put(G + "Buttons\\Pens\\PenData.txt",
           [pen + " " + pen + ".bmp pen" for pen in PENS] + ["eraser eraser.bmp pen"])
    md.put(G + "Buttons\\Stamps\\StampData.txt", [stamp + " " + stamp + ".bmp" for stamp in STAMPS])
    column = [
        ("eraserbutton", "eraser", _to_canvas("floodfill_off", "changepen_eraser", "cpsheight_32", "cpswidth_32",
                                              "showborder")),
        ("fillbutton", "bucket", _to_canvas("floodfill_on", "showborder")),
        ("undobutton", "undo", _to_canvas("undo")),
        ("teddybutton", "teddythumb", ["mtp toobj_teddypage_copytocanvas"] + _to_canvas("pastefromcanvas")),
        ("ladybugbutton", "ladybugthumb", ["mtp toobj_ladybugpage_copytocanvas"] + _to_canvas("pastefromcanvas")),
        ("exitbutton", "exit", ["mtp cursor_hand", "mtp cs_floor1hall1"]),
    ]
    children = [md.child(_colour_menu(md)), md.child(_pen_menu(md)), md.child(_stamp_menu(md))]
    for i, (name, sprite, statements) in enumerate(column):
        button = md.lit_button(STUDIO + name + "\\", name, "paintkit", sprite, "ring72", statements)
        children.append(md.child(button, *md.at(724, 8 + 84 * i)))
    children += _pages(md)
    easel = STUDIO + "easel.txt"
    md.write_descriptor(easel, "canvasobject", CANVAS, _canvas_data(md), (800, 600))
    children.append(md.child(easel))
    return md.screen(STUDIO, SCREEN, "wallpeach", "enter", [md.sound("enter", "globalsound_door")], STUDIO_SCRIPT,
                     children)



# ---------------------------------------------------------------- checking

CANVAS_WORDS = ("changecolor", "initcolor", "updatecursor", "cpsheight", "cpswidth", "hideborder", "showborder",
                "editon", "editoff", "floodfill", "pastefromcanvas", "createobject", "changepen", "undo",
                "background")


def handle_canvas(checker, obj, message):
    """A message that reaches a canvas: True when the canvas takes it (and it was checked)."""
    low = message.lower()
    word = next((w for w in CANVAS_WORDS if w in low), None)
    if word is None:
        return False
    pieces = [p for p in message.split("_") if p]
    if word == "changepen":
        name = pieces[1].lower() if len(pieces) > 1 else ""
        if name not in checker.pen_names:
            checker.problem(obj.where(), "%s: neither pen list names %s" % (message, name))
    if word == "changecolor" and (len(pieces) < 5 or not all(p.isdigit() and int(p) <= 255 for p in pieces[1:5])):
        checker.problem(obj.where(), "%s: four colour values from 0 to 255 expected" % message)
    checker.flows.add("canvas %s: %s" % (obj.name, word))
    return True


def check(checker):
    """The pen and stamp lists and their bitmaps, the canvas pictures, and the cursors the canvas asks for."""
    g = checker.game
    checker.pen_names = set()
    for folder in ("Pens", "Stamps"):
        lines = g.read(G + "Buttons\\%s\\%sData.txt" % (folder, folder[:-1]), "pen list") or []
        for line in lines:
            fields = line.split()
            if len(fields) < 2:
                checker.problem(folder, "pen line %r needs a name and a bitmap" % line)
                continue
            checker.pen_names.add(fields[0].lower())
            if g.use(G + "Buttons\\%s\\%s" % (folder, fields[1])) is None:
                checker.problem(folder, "no bitmap %s" % fields[1])
            # The canvas asks the game logic for the cursor of the pen it takes.
            if fields[0].lower() == "eraser":
                wanted = ["eraser"]
            elif len(fields) > 2:
                wanted = [fields[0] + "Small", fields[0] + "Med"]
            else:
                wanted = [fields[0] + "Med"]
            for cursor in wanted:
                if (cursor + "cursor").lower() not in g.global_objects:
                    checker.problem(folder, "no global object %scursor" % cursor)
    if "floodfillsmallcursor" not in g.global_objects:
        checker.problem("\\Info\\globalgameobjects.txt", "no global object floodfillsmallcursor")
    canvases = [o for o, _ in checker.walk() if o.type.lower() == "canvasobject"]
    for obj in canvases:
        if g.use(CANVAS_FOLDER + obj.name + ".bmp") is None:
            checker.problem(obj.where(), "no canvas picture %s%s.bmp" % (CANVAS_FOLDER, obj.name))
    for name in ("border", "globalcanvas"):
        if name not in g.global_objects:
            checker.problem("\\Info\\globalgameobjects.txt", "no global object %s" % name)
