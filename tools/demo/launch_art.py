"""The demo's art and data for the windows before the game.

  - the role model: Doctor Dot standing, twice the size of the doctor in the
    game, cut out on the transparent grey, blinking ("\\Info\\rolemodel\\");
  - the button pictures of the launch windows, each with its highlighted twin
    ("\\Info\\Dialogs\\Buttons\\NAME.bmp" and "NAMElit.bmp", where the engine
    looks for them);
  - "\\Info\\TimeToLoad.txt": one percentage for each step of the start-up.

sheet_index.py lists the pictures of sheets(); make_data.py writes the data
through role_model() and time_to_load(); check_game.py checks them through
check_launch().
"""

import functools

import sheets as clinic
from art import *  # noqa: F401,F403  (the drawing vocabulary: palette and shapes)
from sprites import Sheet, Sprite, button_sheets, find_sheet

ROLE_MODEL = "\\Info\\rolemodel\\"
BUTTONS = "\\Info\\Dialogs\\Buttons\\"
SCALE = 2

# name: (width, height, fill, lit fill, word, icon)
BIG = (280, 64)
CAPTION = (28, 24)
OK = (120, 48)


def _icon(kind, cx, cy):
    if kind == "play":
        return circle(cx, cy, 20, WHITE, NAVY, 3) + poly([(cx - 6, cy - 11), (cx - 6, cy + 11), (cx + 12, cy)], GREEN, NAVY, 3)
    if kind == "photo":
        return (rrect(cx - 20, cy - 13, cx + 20, cy + 15, 5, WHITE, NAVY, 3) + rect(cx - 8, cy - 19, cx + 8, cy - 12, NAVY)
                + circle(cx, cy + 1, 8, SKY_LIGHT, NAVY, 3))
    if kind == "options":
        return circle(cx, cy, 20, WHITE, NAVY, 3) + star(cx, cy, 14, GOLD, NAVY, 3)
    if kind == "purchase":
        return circle(cx, cy, 20, WHITE, NAVY, 3) + heart(cx, cy + 1, 20, CORAL, NAVY, 3)
    return ""


def _big(word, fill, icon, lit):
    w, h = BIG
    body = rrect(3, 3, w - 3, h - 3, 26, YELLOW_LIGHT if lit else fill)
    ring = rrect(3, 3, w - 3, h - 3, 26, "none", GLOW, 7) if lit else ""
    return body + ring + _icon(icon, 36, h / 2) + text(158, 43, word, 28)


def _ok(lit):
    w, h = OK
    body = rrect(3, 3, w - 3, h - 3, 20, YELLOW_LIGHT if lit else MINT)
    ring = rrect(3, 3, w - 3, h - 3, 20, "none", GLOW, 6) if lit else ""
    return body + ring + text(w / 2, 33, "OK", 26)


def _caption(kind, lit):
    w, h = CAPTION
    body = rrect(1.5, 1.5, w - 1.5, h - 1.5, 5, GLOW if lit else STEEL, NAVY, 2)
    if kind == "minimise":
        mark = line([(8, 16), (20, 16)], NAVY, 3)
    elif kind == "beep":
        mark = text(w / 2, 19, "?", 17)
    else:
        mark = line([(9, 7), (19, 17)], NAVY, 3) + line([(19, 7), (9, 17)], NAVY, 3)
    return body + mark


def button_pictures():
    """(name, width, height, drawing, highlighted drawing) for every button of the launch windows."""
    big = [("play", "Play!", GREEN), ("photo", "Your Photo", SKY), ("options", "Options", GOLD),
           ("purchase", "Buy It", CORAL)]
    result = [(name, BIG[0], BIG[1], _big(word, fill, name, False), _big(word, fill, name, True))
              for name, word, fill in big]
    result.append(("ok", OK[0], OK[1], _ok(False), _ok(True)))
    for kind in ("minimise", "beep", "close"):
        result.append((kind, CAPTION[0], CAPTION[1], _caption(kind, False), _caption(kind, True)))
    return result


# The band of the role model's face that changes when the eyes blink.
EYES = (60, 64, 160, 72)   # left, top, width, height in the role model's picture


def _role_model_figure(eyes):
    """Doctor Dot standing, with the given eyes, twice the size of the doctor in the game."""
    doctor = clinic.doctor()
    legs = (rect(100, 380, 134, 486, NAVY) + rect(146, 380, 180, 486, NAVY)
            + ellipse(110, 494, 28, 13, BROWN_DARK) + ellipse(170, 494, 28, 13, BROWN_DARK))
    face = moved(38, 42, doctor[eyes].mvg) + moved(48, 74, doctor["smile"].mvg)
    return legs + moved(0, 0, doctor["body"].mvg, face, scale=SCALE)


def _role_model_sheet():
    # Before play is pressed the game draws without transparency, so the blink is not an overlay
    # on the transparent grey: both eye frames are cut from the whole figure, and copied over it
    # they change only the eyes.
    w, h = 140 * SCALE, 520
    x, y, bw, bh = EYES
    parts = [Sprite("body", w, h, _role_model_figure("eyesopen")),
             Sprite("eyesopen", bw, bh, _role_model_figure("eyesopen"), canvas=(w, h), crop=(x, y)),
             Sprite("eyesshut", bw, bh, _role_model_figure("eyesshut"), canvas=(w, h), crop=(x, y))]
    return Sheet("", ROLE_MODEL + "rolemodel.bmp", 440, parts)


@functools.cache
def sheets():
    """Every picture of the launch, as sheets for make_pictures.py."""
    return [_role_model_sheet()] + button_sheets(BUTTONS, button_pictures())


def role_model(md):
    """Writes the role model's files with make_data's helpers (md is that module)."""
    sheet = find_sheet(sheets(), ROLE_MODEL + "rolemodel.bmp")
    eyes = ("stable+%d" % EYES[0], "stable+%d" % EYES[1])
    frames = [md.Frame("body", "body"), md.Frame("eyesopen", "eyesopen", *eyes), md.Frame("eyesshut", "eyesshut", *eyes)]
    anims = [md.Anim("idle", [["body"], ["eyesopen"] * 11 + ["eyesshut"]], 250)]
    obj = md.Obj(ROLE_MODEL, "patient", "rolemodel", md.CD + "rolemodel.bmp", sheet, frames, anims,
                 [md.state("default", anim="idle")])
    obj.path = ROLE_MODEL + "patientobj.txt"
    return obj.write()


def start_up_steps(files):
    """The steps of the start-up that move the progress bar: five of its own, one for each global
    sound, one for each line of the two object registries."""
    sounds = len(files.get("\\Info\\globalsoundstates.txt", [])) // 4
    objects = len(files.get("\\Info\\globalgameobjects.txt", []))
    hotspots = len(files.get("\\Info\\globalHotspotobjects.txt", []))
    return 5 + sounds + objects + hotspots


def time_to_load(files):
    steps = start_up_steps(files)
    return [str(round(100 * i / steps)) for i in range(1, steps + 1)]


def check_launch(checker):
    """What check_game.py checks of the launch: the role model loads, every button picture is
    there, and TimeToLoad.txt has a percentage for each step of the start-up."""
    import game_model as gm
    g = checker.game
    obj = g.create(ROLE_MODEL + "patientobj.txt", None, "the role model")
    if obj is not None:
        checker.check_object(obj)
        if obj.picture_file is None:
            checker.problem(obj.where(), "the role model shows no picture")
    for name, _, _, _, _ in button_pictures():
        for suffix in ("", "lit"):
            path = BUTTONS + name + suffix + ".bmp"
            if g.use(path) is None:
                checker.problem(path, "missing: the launch windows show a plain button instead")
    lines = g.read("\\Info\\TimeToLoad.txt", "TimeToLoad") or []
    files = {path: g.read(path, path) or [] for path in (
        "\\Info\\globalsoundstates.txt", "\\Info\\globalgameobjects.txt", "\\Info\\globalHotspotobjects.txt")}
    steps = start_up_steps(files)
    if len(lines) != steps or any(gm.number(l) is None for l in lines):
        checker.problem("\\Info\\TimeToLoad.txt", "%d percentages expected, one for each step of the start-up" % steps)
