"""The demo's button pictures for the photo wizard's four windows, each with its highlighted twin
("\\Info\\Dialogs\\Buttons\\NAME.bmp" and "NAMElit.bmp", beside the launch windows' buttons).

sheet_index.py lists them through sheets(); check_game.py checks them through check_wizard().
"""

from art import *  # noqa: F401,F403  (the drawing vocabulary: palette and shapes)
from sprites import button_sheets

BUTTONS = "\\Info\\Dialogs\\Buttons\\"

# name: (width, height, word, fill); the sizes are the wizard's own.
WIDE = [("back", 120, 44, "Back", SKY), ("next", 120, 44, "Next", GREEN), ("choose", 170, 44, "Choose a Photo", GOLD),
        ("undo", 110, 40, "Undo", SKY_LIGHT), ("startover", 130, 40, "Start Over", CORAL),
        ("finish", 140, 48, "Finish", GREEN)]
ARROWS = ["up", "down", "left", "right"]
ARROW = (64, 40)


def _wide(w, h, word, fill, lit):
    body = rrect(2, 2, w - 2, h - 2, 14, YELLOW_LIGHT if lit else fill, NAVY, 2)
    ring = rrect(2, 2, w - 2, h - 2, 14, "none", GLOW, 5) if lit else ""
    return body + ring + text(w / 2, h / 2 + 7, word, 18)


def _arrow(kind, lit):
    w, h = ARROW
    body = rrect(2, 2, w - 2, h - 2, 10, YELLOW_LIGHT if lit else SKY_LIGHT, NAVY, 2)
    ring = rrect(2, 2, w - 2, h - 2, 10, "none", GLOW, 5) if lit else ""
    cx, cy = w / 2, h / 2
    points = {"up": [(cx, cy - 12), (cx - 14, cy + 10), (cx + 14, cy + 10)],
              "down": [(cx, cy + 12), (cx - 14, cy - 10), (cx + 14, cy - 10)],
              "left": [(cx - 16, cy), (cx + 10, cy - 12), (cx + 10, cy + 12)],
              "right": [(cx + 16, cy), (cx - 10, cy - 12), (cx - 10, cy + 12)]}[kind]
    return body + ring + poly(points, NAVY, NAVY, 2)


def button_pictures():
    """(name, width, height, drawing, highlighted drawing) for every button of the wizard."""
    result = [(name, w, h, _wide(w, h, word, fill, False), _wide(w, h, word, fill, True))
              for name, w, h, word, fill in WIDE]
    result += [(kind, ARROW[0], ARROW[1], _arrow(kind, False), _arrow(kind, True)) for kind in ARROWS]
    return result


def sheets():
    return button_sheets(BUTTONS, button_pictures())


def check_wizard(checker):
    g = checker.game
    for name, _, _, _, _ in button_pictures():
        for suffix in ("", "lit"):
            path = BUTTONS + name + suffix + ".bmp"
            if g.use(path) is None:
                checker.problem(path, "missing: the photo wizard shows a plain button instead")
