"""The clinic's picture sheets (the hall and its rooms, the doctor, the tool bar,
the cursors ...) and where each sprite lies in them.

The rooms with modules of their own draw their sheets there, with the same
sprites.py; sheet_index.py lists every sheet of the demo.
"""

from art import *  # noqa: F401,F403  (the drawing vocabulary: palette and shapes)
from sprites import Sheet, Sprite, lit_variant, ring_sprite


# ---------------------------------------------------------------- backgrounds

WALL = 30         # height of one wall band
FLOOR = 30        # height of one floor band
SKIRT = 16


def _wall_band(base, detail):
    return rect(0, 0, 800, WALL, base) + detail


def _repeat(step, start, fn):
    return "".join(fn(x) for x in range(start, 800 + step, step))


def roomkit():
    hall = _wall_band(YELLOW_LIGHT, _repeat(64, 0, lambda x: rect(x, 0, x + 22, WALL, "#FFE08A")))
    patient = _wall_band(SKY_LIGHT, _repeat(48, 24, lambda x: circle(x, 15, 5, WHITE, None)))
    tool = _wall_band(MINT_LIGHT, _repeat(48, 24, lambda x: cross(x, 15, 13, WHITE)))
    lift = _wall_band(LILAC_LIGHT, _repeat(100, 0, lambda x: rect(x, 0, x + 3, WALL, LILAC))
                      + _repeat(100, 50, lambda x: circle(x, 15, 3, WHITE, None)))
    peach = _wall_band(PEACH_LIGHT, _repeat(60, 30, lambda x: star(x, 15, 8, WHITE, None)))
    floor = (rect(0, 0, 800, FLOOR, WOOD) + rect(0, 0, 800, 2, WOOD_DARK)
             + _repeat(160, 80, lambda x: rect(x, 0, x + 2, FLOOR, WOOD_DARK)))
    skirt = rect(0, 0, 800, SKIRT, WHITE) + rect(0, 0, 800, 4, NAVY) + rect(0, 12, 800, 14, SKY_LIGHT)
    return Sheet("roomkit", r"\Info\GlobalReferences\images\roomkit.bmp", 800, [
        Sprite("wallhall", 800, WALL, hall),
        Sprite("wallpatient", 800, WALL, patient),
        Sprite("walltool", 800, WALL, tool),
        Sprite("walllift", 800, WALL, lift),
        Sprite("wallpeach", 800, WALL, peach),
        Sprite("floor", 800, FLOOR, floor),
        Sprite("skirt", 800, SKIRT, skirt),
    ])


# ---------------------------------------------------------------- tool bar

TRAY_W, TRAY_H, TRAY_CAP, TRAY_MID = 720, 100, 30, 165


def toolbar():
    tray = (rrect(4, 6, TRAY_W - 4, TRAY_H - 4, 30, CREAM)
            + rrect(14, 16, TRAY_W - 14, TRAY_H - 14, 22, "none", "#F2E2BC", 3))
    canvas = (TRAY_W, TRAY_H)
    return Sheet("", r"\Info\Screens\tools\toolbar.bmp", 240, [
        Sprite("anchor", 1, 1, ""),
        Sprite("trayleft", TRAY_CAP, TRAY_H, tray, canvas, (0, 0)),
        Sprite("traymiddle", TRAY_MID, TRAY_H, tray, canvas, ((TRAY_W - TRAY_MID) // 2, 0)),
        Sprite("trayright", TRAY_CAP, TRAY_H, tray, canvas, (TRAY_W - TRAY_CAP, 0)),
    ])


# ---------------------------------------------------------------- doors and signs

DOOR_W, DOOR_H = 92, 184
SIGN_W, SIGN_H = 100, 36


def _door(fill):
    shape = "M 8,182 L 8,50 A 38,38 0 0,1 84,50 L 84,182 Z"
    return (path(shape, fill)
            + rrect(20, 100, 72, 170, 8, "none", "#E9DDBF", 3)
            + circle(46, 54, 20, SKY_LIGHT)
            + line([(46, 34), (46, 74)], NAVY, 3) + line([(26, 54), (66, 54)], NAVY, 3)
            + circle(70, 118, 6, GOLD, NAVY, 3))


# Where the lit overlays lie on a door.
DOOR_WINDOW = (24, 32)
LIFT_ARROWS = (24, 12)


def _lift_door(fill):
    return (rrect(6, 8, 86, 182, 10, STEEL_DARK)
            + rrect(12, 40, 80, 182, 4, fill)
            + line([(46, 40), (46, 182)], NAVY, 3)
            + rrect(26, 14, 66, 34, 6, SCREEN, NAVY, 3)
            + poly([(38, 29), (44, 19), (50, 29)], GLOW, None) + poly([(52, 19), (58, 29), (64, 19)], WHITE, None)
            + rrect(20, 96, 40, 104, 3, STEEL_DARK, None) + rrect(52, 96, 72, 104, 3, STEEL_DARK, None))


def _sign(colour, icon, word):
    return rrect(3, 3, SIGN_W - 3, SIGN_H - 3, 12, colour) + icon + text(62, 24, word, 14)


def _bear_icon(cx, cy):
    return (circle(cx - 9, cy - 8, 5, BROWN, NAVY, 2) + circle(cx + 9, cy - 8, 5, BROWN, NAVY, 2)
            + circle(cx, cy + 1, 11, BROWN, NAVY, 2) + ellipse(cx, cy + 5, 5, 4, BROWN_LIGHT, None)
            + circle(cx, cy + 3, 2, NAVY, None))


def _bandage_icon(cx, cy, scale=1.0):
    return moved(cx, cy, rrect(-14, -6, 14, 6, 6, "#F3D2A2", NAVY, 2) + rrect(-5, -5, 5, 5, 2, WHITE, None)
                 + circle(-10, 0, 1, NAVY, None) + circle(10, 0, 1, NAVY, None), angle=-30, scale=scale)


def _arrows_icon(cx, cy):
    return (poly([(cx - 11, cy - 1), (cx - 5, cy - 11), (cx + 1, cy - 1)], WHITE, NAVY, 2)
            + poly([(cx, cy + 1), (cx + 6, cy + 11), (cx + 12, cy + 1)], WHITE, NAVY, 2))


def _puzzle_icon(cx, cy):
    return (rrect(cx - 10, cy - 8, cx + 8, cy + 10, 2, WHITE, NAVY, 2) + circle(cx - 1, cy - 10, 4, WHITE, NAVY, 2)
            + circle(cx + 10, cy + 1, 4, WHITE, NAVY, 2) + rect(cx - 5, cy - 6, cx + 6, cy + 8, WHITE))


def _brush_icon(cx, cy):
    return moved(cx, cy, rrect(-3, -13, 3, 4, 2, WOOD, NAVY, 2) + path("M -5,4 L 5,4 L 3,12 L 0,15 L -3,12 Z", CORAL, NAVY, 2),
                 angle=30)


def doors():
    soon = (rrect(4, 4, 156, 62, 20, WHITE)
            + poly([(66, 60), (80, 80), (92, 60)], WHITE) + rect(68, 56, 90, 61, WHITE)
            + text(80, 41, "Coming soon!", 19))
    window_lit = circle(22, 22, 20, GLOW) + line([(22, 2), (22, 42)], NAVY, 3) + line([(2, 22), (42, 22)], NAVY, 3)
    arrows_lit = (rrect(2, 2, 42, 22, 6, SCREEN, NAVY, 3)
                  + poly([(12, 17), (18, 7), (24, 17)], GLOW, None) + poly([(26, 7), (32, 17), (38, 7)], GLOW, None))
    return Sheet("doors", r"\Info\GlobalReferences\images\doors.bmp", 400, [
                     Sprite("door", DOOR_W, DOOR_H, _door(CREAM)),
                     Sprite("liftdoor", DOOR_W, DOOR_H, _lift_door(STEEL)),
                     Sprite("windowlit", 44, 44, window_lit),
                     Sprite("arrowslit", 44, 24, arrows_lit),
                     Sprite("signteddy", SIGN_W, SIGN_H, _sign(SKY, moved(0, 0, _bear_icon(21, 19), scale=0.9), "Teddy")),
                     Sprite("signtools", SIGN_W, SIGN_H, _sign(MINT, _bandage_icon(20, 18, 0.85), "Tools")),
                     Sprite("signlift", SIGN_W, SIGN_H, _sign(LILAC, _arrows_icon(20, 18), "Lift")),
                     Sprite("signpuzzles", SIGN_W, SIGN_H, _sign(ORANGE, moved(0, 0, _puzzle_icon(19, 20), scale=0.9), "Puzzles")),
                     Sprite("signgames", SIGN_W, SIGN_H, _sign(PINK, star(20, 18, 10, YELLOW, NAVY, 2), "Games")),
                     Sprite("signpaint", SIGN_W, SIGN_H, _sign(YELLOW, _brush_icon(20, 18), "Paint")),
                     Sprite("soonbubble", 160, 84, soon),
                 ])


# ---------------------------------------------------------------- the doctor

def doctor():
    body = (
        # arms and hands behind the coat
        rrect(6, 112, 34, 178, 13, WHITE) + rrect(106, 112, 134, 178, 13, WHITE)
        + circle(20, 182, 10, SKIN) + circle(120, 182, 10, SKIN)
        # coat with lapels, pocket and stethoscope
        + rrect(24, 100, 116, 198, 26, WHITE)
        + poly([(54, 100), (70, 136), (86, 100)], SKY_LIGHT, NAVY, 3)
        + line([(70, 136), (70, 196)], NAVY, 3)
        + rrect(84, 146, 106, 168, 5, "none", NAVY, 3) + rect(89, 140, 92, 152, RED) + rect(96, 140, 99, 152, BLUE)
        + arc(70, 116, 26, 36, 20, 160, STEEL_DARK, 4) + circle(52, 150, 7, SKY, NAVY, 3)
        # head: ears, face, cheeks, hair and head mirror
        + circle(27, 62, 10, SKIN) + circle(113, 62, 10, SKIN)
        + circle(70, 58, 44, SKIN)
        + circle(46, 78, 7, PINK, None) + circle(94, 78, 7, PINK, None)
        + path("M 30,46 C 30,10 110,10 110,46 C 100,30 84,26 70,30 C 56,26 40,30 30,46 Z", BROWN_DARK, NAVY, 3)
        + circle(70, 22, 10, STEEL, NAVY, 3) + circle(70, 22, 4, WHITE, None)
        + ellipse(70, 66, 5, 4, "#E8A77E", None))
    eyes_open = (ellipse(16, 12, 6, 8, NAVY, None) + ellipse(48, 12, 6, 8, NAVY, None)
                 + circle(18, 9, 2, WHITE, None) + circle(50, 9, 2, WHITE, None))
    eyes_shut = arc(16, 14, 7, 5, 180, 360, NAVY, 3) + arc(48, 14, 7, 5, 180, 360, NAVY, 3)
    smile = arc(22, 6, 13, 10, 20, 160, NAVY, 3)
    talk1 = ellipse(22, 11, 9, 7, "#B23A48", NAVY, 3)
    talk2 = ellipse(22, 12, 12, 10, "#B23A48", NAVY, 3) + ellipse(22, 17, 6, 3, CORAL, None)
    return Sheet("", r"\Info\GlobalReferences\doctor\doctor.bmp", 220, [
        Sprite("body", 140, 200, body),
        Sprite("eyesopen", 64, 24, eyes_open), Sprite("eyesshut", 64, 24, eyes_shut),
        Sprite("smile", 44, 24, smile), Sprite("talk1", 44, 24, talk1), Sprite("talk2", 44, 24, talk2),
    ])


# ---------------------------------------------------------------- the teddy

TEDDY_FACE = (70, 54)


def _teddy_face(eyes, mouth, extra=""):
    return eyes + mouth + extra


def _open_eyes():
    return (ellipse(14, 14, 5, 7, NAVY, None) + ellipse(56, 14, 5, 7, NAVY, None)
            + circle(16, 11, 2, WHITE, None) + circle(58, 11, 2, WHITE, None))


def _closed_eyes():
    return arc(14, 16, 7, 5, 180, 360, NAVY, 3) + arc(56, 16, 7, 5, 180, 360, NAVY, 3)


def _sad_brows():
    return line([(6, 4), (18, 1)], NAVY, 3) + line([(52, 1), (64, 4)], NAVY, 3)


def teddy():
    body = (
        circle(38, 26, 18, BROWN) + circle(112, 26, 18, BROWN)
        + circle(38, 26, 9, BROWN_LIGHT, None) + circle(112, 26, 9, BROWN_LIGHT, None)
        + ellipse(46, 142, 28, 16, BROWN) + ellipse(104, 142, 28, 16, BROWN)
        + ellipse(38, 145, 12, 9, BROWN_LIGHT, None) + ellipse(112, 145, 12, 9, BROWN_LIGHT, None)
        + ellipse(75, 112, 46, 40, BROWN) + ellipse(75, 118, 28, 24, BROWN_LIGHT, None)
        + ellipse(124, 106, 15, 24, BROWN)
        + ellipse(24, 108, 15, 24, BROWN) + circle(20, 122, 7, CORAL, None)
        + circle(75, 58, 42, BROWN)
        + ellipse(75, 80, 21, 15, BROWN_LIGHT, None)
        + ellipse(75, 70, 8, 6, NAVY, None))
    # Face sprites lie over the body at (40, 34); eyes at y 14, mouth at y 44.
    frown = arc(35, 52, 11, 7, 200, 340, NAVY, 3)
    smile = arc(35, 40, 11, 8, 20, 160, NAVY, 3)
    grin = path("M 22,40 L 48,40 C 47,53 23,53 22,40 Z", "#B23A48", NAVY, 3)
    ouch = ellipse(35, 46, 7, 6, "#B23A48", NAVY, 3)
    squeeze = (line([(8, 9), (18, 14), (8, 19)], NAVY, 3) + line([(62, 9), (52, 14), (62, 19)], NAVY, 3))
    tear = lambda y: path("M 4,%g C 0,%g 8,%g 4,%g Z" % (y, y + 9, y + 9, y), SKY, NAVY, 2)
    faces = [
        ("facesad", _open_eyes() + _sad_brows() + frown),
        ("facesadblink", _closed_eyes() + _sad_brows() + frown),
        ("faceouch1", squeeze + ouch + tear(22)),
        ("faceouch2", squeeze + ouch + tear(32)),
        ("facesmile", _open_eyes() + smile),
        ("facesmileblink", _closed_eyes() + smile),
        ("facehappy", _closed_eyes() + grin),
        ("facehappy2", _open_eyes() + grin),
    ]
    hearts = [("heart1", heart(22, 46, 14)), ("heart2", heart(22, 30, 19)), ("heart3", heart(22, 14, 24))]
    return Sheet("", r"\Info\Screens\floor1doorroom1\teddy\teddy.bmp", 360,
                 [Sprite("body", 150, 160, body)]
                 + [Sprite(n, TEDDY_FACE[0], TEDDY_FACE[1], m) for n, m in faces]
                 + [Sprite("bandage", 44, 30, _bandage_icon(22, 15, 1.35))]
                 + [Sprite(n, 44, 56, m) for n, m in hearts])


# ---------------------------------------------------------------- room furniture

def _duck():
    return (ellipse(27, 38, 20, 13, YELLOW) + circle(36, 20, 11, YELLOW)
            + poly([(45, 20), (56, 23), (45, 27)], ORANGE, NAVY, 3) + circle(38, 17, 2, NAVY, None)
            + arc(24, 36, 10, 6, 20, 160, NAVY, 3))


def _drum():
    return (rect(8, 20, 52, 46, RED, NAVY, 3) + line([(8, 30), (18, 40), (28, 30), (38, 40), (52, 30)], GOLD, 3)
            + ellipse(30, 46, 22, 6, RED, NAVY, 3) + ellipse(30, 20, 22, 7, WHITE, NAVY, 3)
            + line([(18, 14), (8, 4)], WOOD_DARK, 4) + line([(42, 14), (52, 4)], WOOD_DARK, 4))


def _ball():
    return (circle(30, 30, 24, WHITE)
            + path("M 30,30 L 30,6 A 24,24 0 0,1 50.8,42 Z", RED, None)
            + path("M 30,30 L 9.2,42 A 24,24 0 0,1 30,6 Z", BLUE, None)
            + circle(30, 30, 24, "none") + circle(30, 30, 5, YELLOW, NAVY, 2))


def _trumpet():
    return (path("M 6,26 L 30,26 L 30,34 L 6,34 Z", GOLD, NAVY, 3)
            + path("M 30,22 L 52,10 L 52,50 L 30,38 Z", GOLD, NAVY, 3)
            + rect(12, 17, 16, 26, GOLD, NAVY, 2) + rect(20, 17, 24, 26, GOLD, NAVY, 2)
            + circle(6, 30, 4, GOLD, NAVY, 2))


TOY = 60


def _toy_sprites(name, drawing):
    centre = TOY / 2
    tilt = lambda a: moved(centre, centre, moved(-centre, -centre, drawing), angle=a)
    return [Sprite(name, TOY, TOY, drawing),
            Sprite(name + "left", TOY, TOY, tilt(-16)), Sprite(name + "right", TOY, TOY, tilt(16))]


def toys():
    return Sheet("toys", r"\Info\GlobalReferences\images\toys.bmp", 4 * TOY + 2,
                 _toy_sprites("duck", _duck()) + _toy_sprites("drum", _drum())
                 + _toy_sprites("ball", _ball()) + _toy_sprites("trumpet", _trumpet())
                 + [ring_sprite("ring", TOY, 2, 5)])


def _bed():
    dots = "".join(circle(x, y, 4, WHITE, None) for x in range(24, 300, 40) for y in (112, 132))
    return (rect(14, 120, 26, 150, WOOD_DARK, NAVY, 3) + rect(274, 120, 286, 150, WOOD_DARK, NAVY, 3)
            + rrect(10, 2, 290, 92, 34, SKY) + rrect(30, 18, 270, 70, 22, "none", WHITE, 3)
            + rrect(2, 66, 298, 104, 14, WHITE)
            + rrect(40, 44, 140, 84, 18, WHITE)
            + rrect(2, 92, 298, 144, 16, CORAL) + dots)


def _basket():
    """A toy basket on a little wall shelf."""
    weave = "".join(line([(x, 36), (x + 6, 74)], WOOD_DARK, 2) for x in range(16, 100, 12))
    return (arc(58, 38, 38, 34, 180, 360, WOOD_DARK, 6)
            + poly([(8, 34), (108, 34), (96, 76), (20, 76)], WOOD) + weave
            + rrect(4, 28, 112, 40, 6, WOOD)
            + poly([(24, 90), (34, 90), (40, 104)], WHITE, NAVY, 3) + poly([(82, 90), (92, 90), (76, 104)], WHITE, NAVY, 3)
            + rrect(2, 76, 114, 90, 5, WHITE))


def _cabinet():
    jars = (rrect(28, 70, 50, 98, 6, PINK, NAVY, 3) + rrect(60, 76, 86, 98, 6, YELLOW, NAVY, 3)
            + rrect(110, 66, 130, 98, 6, SKY, NAVY, 3) + rrect(140, 78, 166, 98, 6, MINT, NAVY, 3)
            + rrect(32, 118, 66, 146, 6, WHITE, NAVY, 3) + cross(49, 132, 15)
            + rrect(122, 114, 164, 146, 8, LILAC, NAVY, 3))
    return (rrect(4, 4, 186, 176, 18, WHITE)
            + circle(95, 32, 19, RED, None) + cross(95, 32, 24, WHITE)
            + rrect(16, 56, 174, 162, 10, SKY_LIGHT, NAVY, 3)
            + line([(16, 102), (174, 102)], NAVY, 3) + line([(16, 150), (174, 150)], NAVY, 3) + jars)


def _bandage_box():
    return (rrect(6, 20, 114, 86, 10, WHITE)
            + rrect(2, 8, 118, 30, 8, CORAL)
            + _bandage_icon(36, 56, 1.3) + text(80, 62, "Bandages", 12, NAVY)
            + cross(96, 42, 14))


def _window():
    return (rrect(4, 4, 124, 100, 12, WHITE)
            + rrect(14, 14, 114, 90, 6, SKY_LIGHT, NAVY, 3)
            + circle(88, 40, 14, YELLOW, GOLD, 3)
            + ellipse(42, 66, 18, 9, WHITE, None) + ellipse(56, 60, 14, 10, WHITE, None)
            + line([(64, 14), (64, 90)], NAVY, 4) + line([(14, 52), (114, 52)], NAVY, 4))


def _sparkle(stage):
    spots = [(55, 45), (18, 26), (92, 24), (24, 72), (88, 72), (55, 12)]
    sizes = [(10, 6, 0, 0, 0, 0), (14, 9, 9, 7, 7, 6), (10, 12, 12, 11, 11, 9)][stage]
    return "".join(star(x, y, s, GOLD if i % 2 else YELLOW, NAVY, 2) for i, ((x, y), s) in enumerate(zip(spots, sizes)) if s)


def decor():
    return Sheet("decor", r"\Info\GlobalReferences\images\decor.bmp", 420, [
        Sprite("bed", 260, 130, moved(0, 0, _bed(), scale=260 / 300.0)),
        Sprite("basket", 100, 92, moved(0, 0, _basket(), scale=100 / 116.0)),
        Sprite("cabinet", 160, 152, moved(0, 0, _cabinet(), scale=160 / 190.0)),
        Sprite("window", 128, 104, _window()),
        Sprite("sparkle1", 96, 80, moved(0, 0, _sparkle(0), scale=96 / 110.0)),
        Sprite("sparkle2", 96, 80, moved(0, 0, _sparkle(1), scale=96 / 110.0)),
        Sprite("sparkle3", 96, 80, moved(0, 0, _sparkle(2), scale=96 / 110.0)),
    ] + lit_variant("box", 104, 78, moved(0, 0, _bandage_box(), scale=104 / 120.0),
                    rrect(2, 5, 102, 76, 11, "none", GLOW, 9)))


# ---------------------------------------------------------------- elevator

def lift():
    bell = lambda cx, cy: (path("M %g,%g L %g,%g C %g,%g %g,%g %g,%g L %g,%g Z" % (
        cx - 13, cy + 10, cx - 11, cy - 10, cx - 9, cy - 22, cx + 9, cy - 22, cx + 11, cy - 10, cx + 13, cy + 10),
        GOLD, NAVY, 3) + line([(cx - 16, cy + 10), (cx + 16, cy + 10)], NAVY, 4) + circle(cx, cy + 14, 4, GOLD, NAVY, 2))
    panel = (rrect(4, 4, 156, 226, 22, STEEL)
             + star(80, 66, 44, GOLD) + text(80, 128, "Surprise!", 17)
             + circle(80, 180, 30, WHITE) + bell(80, 180))
    star_lit = star(50, 50, 46, YELLOW, GLOW, 8) + star(50, 50, 44, YELLOW)
    bell_lit = circle(36, 36, 33, YELLOW_LIGHT, GLOW, 6) + bell(36, 36)
    indicator = (rrect(4, 4, 166, 56, 14, SCREEN) + text(94, 41, "Floor 1", 26, GLOW)
                 + poly([(20, 40), (30, 20), (40, 40)], GLOW, None))
    return Sheet("lift", r"\Info\GlobalReferences\images\lift.bmp", 242, [
        Sprite("panel", 160, 230, panel),
        Sprite("starlit", 100, 100, star_lit),
        Sprite("belllit", 72, 72, bell_lit),
        Sprite("indicator", 170, 60, indicator),
    ])


# Where the lit overlays lie on the panel, and its two regions.
PANEL_STAR = (30, 16)
PANEL_BELL = (44, 144)


# ---------------------------------------------------------------- buttons

def _round_button(fill, inner, size=72):
    c = size / 2
    return circle(c, c, c - 4, fill) + inner


def _round_glow(size=72):
    c = size / 2
    return circle(c, c, c - 4, "none", GLOW, 10)


def _pill(w, h, fill, inner):
    return rrect(4, 4, w - 4, h - 4, (h - 8) / 2, fill) + inner


def _pill_glow(w, h):
    return rrect(4, 4, w - 4, h - 4, (h - 8) / 2, "none", GLOW, 10)


def buttons():
    sprites = [ring_sprite("ring", 72), Sprite("pillring", 150, 64, _pill_glow(150, 64))]
    for n in range(1, 7):
        fill = GREEN if n == 1 else LILAC
        sprites.append(Sprite("floor%d" % n, 72, 72, _round_button(fill, text(36, 48, str(n), 34, WHITE))))
    sprites.append(Sprite("arrowup", 72, 72, _round_button(SKY, poly([(20, 46), (36, 22), (52, 46)], WHITE))))
    sprites.append(Sprite("arrowdown", 72, 72, _round_button(SKY, poly([(20, 26), (36, 50), (52, 26)], WHITE))))
    sprites.append(Sprite("back", 150, 64, _pill(150, 64, CORAL, poly([(22, 32), (40, 18), (40, 46)], WHITE)
                                                + text(90, 42, "Back", 26, WHITE))))
    sprites.append(Sprite("yes", 150, 64, _pill(150, 64, GREEN, line([(24, 32), (34, 42), (50, 22)], WHITE, 6)
                                               + text(94, 42, "Yes", 28, WHITE))))
    sprites.append(Sprite("no", 150, 64, _pill(150, 64, CORAL, line([(26, 22), (46, 42)], WHITE, 6)
                                              + line([(46, 22), (26, 42)], WHITE, 6) + text(94, 42, "No", 28, WHITE))))
    sprites += lit_variant("play", 112, 112,
                           circle(56, 56, 50, GREEN) + poly([(43, 31), (43, 81), (83, 56)], WHITE),
                           circle(56, 56, 51, "none", GLOW, 10))
    sprites.append(Sprite("hint", 90, 64, poly([(6, 32), (40, 6), (40, 20), (84, 20), (84, 44), (40, 44), (40, 58)], YELLOW)))
    dialog = (rrect(4, 4, 336, 172, 30, CREAM)
              + moved(58, 54, _bear_icon(0, 0), scale=2.0)
              + text(200, 56, "Stop playing?", 29) + text(200, 84, "See you soon!", 17, BROWN_DARK))
    sprites.append(Sprite("dialog", 340, 176, dialog))
    return Sheet("buttons", r"\Info\GlobalReferences\images\buttons.bmp", 512, sprites)


# ---------------------------------------------------------------- intro

AMBULANCE_LIGHT = (58, 4)   # where the roof light sprites lie on the ambulance


def _ambulance():
    return (rrect(6, 22, 184, 84, 14, WHITE)
            + path("M 128,22 L 158,22 C 170,22 184,40 184,52 L 128,52 Z", SKY_LIGHT, NAVY, 4)
            + rect(8, 60, 182, 70, RED, None)
            + cross(70, 42, 26)
            + rrect(60, 6, 84, 22, 6, STEEL)
            + circle(42, 86, 15, SCREEN) + circle(42, 86, 6, STEEL, None)
            + circle(150, 86, 15, SCREEN) + circle(150, 86, 6, STEEL, None))


def _light(colour):
    return rrect(2, 2, 26, 18, 6, colour) + circle(9, 8, 3, WHITE, None)


def intro():
    title = (rrect(4, 4, 456, 100, 34, WHITE)
             + rrect(13, 13, 447, 91, 26, "none", SKY, 4)
             + circle(54, 52, 25, RED, None) + cross(54, 52, 30, WHITE)
             + text(232, 70, "Teddy Clinic", 48)
             + moved(406, 53, _bear_icon(0, 0), scale=1.7))
    return Sheet("intro", r"\Info\GlobalReferences\images\intro.bmp", 460, [
        Sprite("title", 460, 104, title),
        Sprite("ambulance", 190, 104, _ambulance()),
        Sprite("lightred", 28, 20, _light(RED)),
        Sprite("lightblue", 28, 20, _light(BLUE)),
    ])


# ---------------------------------------------------------------- reminders

def _soap_icon():
    bubbles = "".join(circle(x, y, r, WHITE, SKY, 3) for x, y, r in [(36, 40, 14), (66, 24, 10), (126, 36, 16), (104, 18, 8)])
    return (bubbles + rrect(36, 86, 124, 136, 22, PINK)
            + text(80, 120, "soap", 22, WHITE)
            + circle(46, 80, 9, WHITE, SKY, 3) + circle(118, 84, 12, WHITE, SKY, 3))


def _food_icon():
    apple = (circle(58, 96, 40, RED) + path("M 58,58 C 56,46 60,40 66,34", "none", BROWN_DARK, 5)
             + ellipse(76, 46, 12, 7, GREEN, NAVY, 3) + ellipse(44, 84, 8, 12, "#FF9A94", None))
    carrot = moved(118, 88, path("M -12,-34 L 12,-34 L 0,44 Z", ORANGE, NAVY, 4)
                   + line([(-6, -10), (2, -12)], NAVY, 3) + line([(-2, 10), (4, 8)], NAVY, 3)
                   + ellipse(-8, -44, 6, 12, GREEN, NAVY, 3) + ellipse(8, -44, 6, 12, GREEN, NAVY, 3), angle=18)
    return apple + carrot


def _sleep_icon():
    return (rrect(14, 96, 146, 146, 16, SKY) + rrect(24, 80, 80, 106, 13, WHITE)
            + path("M 112,20 C 84,26 78,64 104,80 C 80,84 62,62 66,40 C 70,24 90,14 112,20 Z", YELLOW, NAVY, 4)
            + star(128, 46, 10, WHITE, NAVY, 2) + star(40, 34, 8, WHITE, NAVY, 2)
            + text(130, 90, "z", 20) + text(142, 72, "z", 16))


REMINDER_ICON = 124
REMINDER_WORDS = (400, 50)


def _reminder_text(words):
    w, h = REMINDER_WORDS
    return rrect(4, 4, w - 4, h - 4, 21, WHITE) + text(w / 2, 34, words, 25)


def reminders():
    icons = [("icon1", _soap_icon()), ("icon2", _food_icon()), ("icon3", _sleep_icon())]
    words = [("words1", "Wash your hands!"), ("words2", "Eat fruit and veggies!"), ("words3", "Sleep well, grow strong!")]
    s = REMINDER_ICON / 160.0
    return Sheet("reminders", r"\Info\GlobalReferences\images\reminders.bmp", 400,
                 [Sprite(n, REMINDER_ICON, REMINDER_ICON, moved(0, 0, rrect(4, 4, 156, 156, 34, WHITE) + m, scale=s))
                  for n, m in icons]
                 + [Sprite(n, REMINDER_WORDS[0], REMINDER_WORDS[1], _reminder_text(w)) for n, w in words])


# ---------------------------------------------------------------- tools and cursors

def _tool_button(icon):
    return circle(40, 40, 36, CREAM) + icon


def _hand(dx=0, dy=0, scale=1.0):
    drawing = (ellipse(8, 38, 6, 9, WHITE, NAVY, 3)
               + rrect(22, 18, 31, 34, 4, WHITE, NAVY, 3) + rrect(30, 21, 39, 36, 4, WHITE, NAVY, 3)
               + rrect(8, 24, 40, 50, 10, WHITE, NAVY, 3)
               + rrect(10, 4, 22, 34, 6, WHITE, NAVY, 3)
               + rect(12, 26, 20, 34, WHITE)
               + rrect(12, 46, 38, 54, 3, SKY, NAVY, 3))
    return moved(dx, dy, drawing, scale=scale)


def _book(dx, dy, scale=1.0):
    return moved(dx, dy, rrect(0, 0, 34, 40, 5, RED, NAVY, 3) + rect(4, 32, 32, 37, WHITE, None)
                 + circle(17, 16, 9, WHITE, None) + cross(17, 16, 12, RED), scale=scale)


def _pointer():
    """The small arrow whose tip is the hot spot (16, 8) of a tool cursor."""
    return poly([(16, 8), (16, 30), (21, 25), (26, 35), (31, 33), (26, 23), (33, 23)], WHITE, NAVY, 3)


def tools():
    return Sheet("toolicons", r"\Info\GlobalReferences\images\toolicons.bmp", 162,
                 [Sprite("hand", 80, 80, _tool_button(_hand(18, 10, 0.95))),
                  Sprite("medicalbook", 80, 80, _tool_button(_book(20, 18, 1.2))),
                  Sprite("bandage", 80, 80, _tool_button(_bandage_icon(40, 40, 1.6))),
                  ring_sprite("ring", 80, 3, 8)])


def cursors():
    return Sheet("cursors", r"\Info\GlobalReferences\images\cursors.bmp", 190, [
        Sprite("hand", 48, 56, _hand(0, 2)),   # fingertip at the hot spot (16, 8)
        Sprite("medicalbook", 64, 60, _book(24, 18) + _pointer()),
        Sprite("bandage", 68, 56, _bandage_icon(44, 36, 1.4) + _pointer()),
    ])


# ---------------------------------------------------------------- small pictures of their own

def ladybug():
    def bug(wings, legs):
        feet = "".join(line([(x, 30), (x + legs, 42)], NAVY, 3) for x in (14, 24, 34))
        shell = (ellipse(26, 28, 19, 15, RED) + line([(26, 13), (26, 43)], NAVY, 3)
                 + circle(18, 24, 3, NAVY, None) + circle(34, 24, 3, NAVY, None)
                 + circle(17, 34, 3, NAVY, None) + circle(35, 34, 3, NAVY, None))
        if wings:
            shell = (ellipse(12, 18, 10, 16, WHITE, SKY, 2) + ellipse(40, 18, 10, 16, WHITE, SKY, 2)
                     + ellipse(26, 28, 15, 13, RED) + line([(26, 15), (26, 41)], NAVY, 3))
        head = (circle(26, 12, 8, NAVY, None) + circle(23, 10, 2, WHITE, None) + circle(29, 10, 2, WHITE, None)
                + line([(22, 6), (18, 1)], NAVY, 2) + line([(30, 6), (34, 1)], NAVY, 2))
        return feet + shell + head
    return Sheet("", r"\Info\GlobalReferences\hotspots\ladybug\ladybug.bmp", 110, [
        Sprite("sit1", 52, 48, bug(False, -4)), Sprite("sit2", 52, 48, bug(False, 4)),
        Sprite("fly1", 52, 48, bug(True, -4)), Sprite("fly2", 52, 48, bug(True, 4)),
    ])


def _suit():
    return (rrect(4, 6, 60, 94, 16, WHITE) + poly([(22, 6), (32, 30), (42, 6)], SKY_LIGHT, NAVY, 3)
            + line([(32, 30), (32, 92)], NAVY, 3) + rrect(40, 52, 54, 66, 4, "none", NAVY, 2)
            + arc(32, 14, 16, 20, 20, 160, STEEL_DARK, 3) + circle(22, 46, 5, SKY, NAVY, 2))


def person():
    face = (circle(31, 17, 15, SKIN, NAVY, 3)
            + path("M 17,12 C 18,0 44,0 45,12 C 38,6 24,6 17,12 Z", BROWN_DARK, NAVY, 2)
            + circle(25, 17, 2, NAVY, None) + circle(37, 17, 2, NAVY, None) + arc(31, 21, 6, 4, 20, 160, NAVY, 2))
    return [
        Sheet("", r"\Info\GlobalReferences\images\person\doctorsuit.bmp", 64, [Sprite("suit", 64, 96, _suit())], corner=False),
        Sheet("", r"\Info\GlobalReferences\images\person\doctor.bmp", 62,
              [Sprite("person", 62, 126, moved(-1, 28, _suit()) + face)], corner=False),
    ]
