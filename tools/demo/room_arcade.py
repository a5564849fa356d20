"""The games room of the demo and its three arcade sub-games.

The hall's Games door leads to the games room ("gamesroom"), which has three
arcade cabinets and Bunny, a patient who cheers when a game is won and sighs
when one is lost. Each cabinet starts a sub-game screen (type "subgame"):

  shootergame   "Germ Blaster": a shooter play area; the blaster shoots germs.
  bobblergame   "Good and Bad Cells": a bobbler play area; zap the green germs,
                spare the pink cells.
  breakergame   "Brick Breaker": a breaker play area.

Every sub-game screen has Back (to the games room), Start (the object "Play1",
which the play area shows whenever its game stops) and Again, and the player's
lives as hearts. The play areas take their cells from files that no object
names: the shooter from its cell file, cell list and "\\Info\\shooterdata.txt";
the bobbler and the breaker from "\\Info\\<screen name>\\..." by the rules of
their games.

sheets() gives the pictures (for make_pictures.py through sheet_index.py), screens()
writes the text files (for make_data.py), and room_arcade_sounds.sh makes the
sounds.
"""

import functools

from art import *  # noqa: F401,F403  (the drawing vocabulary: palette and shapes)
from sprites import Sheet, Sprite, find_sheet

S = "\\Info\\Screens\\"
G = "\\Info\\GlobalReferences\\"
ROOM = S + "gamesroom\\"
KIT = G + "arcade\\"
KIT_SHEET = KIT + "arcadekit.bmp"
ROOM_SHEET = ROOM + "gamesroom.bmp"

# The bad cells of the bobbler are the only things of this colour on its screen,
# so that a test can find them in a screenshot.
GERM_GREEN = "#6BE31C"
SPACE = "#3A4C80"
NIGHT = "#22304F"

BAND = 30  # height of one background band; 20 of them fill the screen
BUTTON_W, BUTTON_H = 84, 44
HEART_W, HEART_H = 26, 24
CABINET_W, CABINET_H = 130, 190
BUNNY_W, BUNNY_H = 96, 132

# Sizes the games' rules meet: cells are placed and hit-tested by these.
CANNON_W, CANNON_H = 48, 44
GERM_W, GERM_H = 40, 34
SHOT_W, SHOT_H = 10, 18
GOOD_SIZE, BAD_SIZE = 56, 64
BRICK_W, BRICK_H = 46, 22
BALL_SIZE = 16
PADDLE_W, PADDLE_H = 100, 16

# The sub-game screens, in the order of their cabinets.
GAMES = ["shootergame", "bobblergame", "breakergame"]

# Enemy formations of the shooter: home positions, one line of pieces, "*" closing each.
FORMATIONS = [
    [(x, 90) for x in range(130, 611, 80)],
    [(130 + 80 * i, 70 + 40 * min(i, 6 - i)) for i in range(7)],
    [(x, y) for y in (70, 130, 190) for x in range(170, 531, 120)],
]


# ---------------------------------------------------------------- pictures

def _stars(seed, colour):
    dots = []
    for i in range(14):
        x = (seed * 37 + i * 59) % 790 + 5
        y = (seed * 11 + i * 7) % 24 + 3
        dots.append(circle(x, y, 1.5, colour, None))
    return "".join(dots)


def _button(word, fill):
    return rrect(4, 4, BUTTON_W - 4, BUTTON_H - 4, 16, fill) + text(BUTTON_W / 2, 30, word, 19, WHITE)


def _germ(fill):
    """A round germ with spikes, an angry brow and teeth."""
    import math
    spikes = "".join(line([(20 + 13 * math.cos(a), 17 + 11 * math.sin(a)), (20 + 18 * math.cos(a), 17 + 15 * math.sin(a))],
                          NAVY, 3) for a in [k * math.pi / 4 for k in range(8)])
    return (spikes + ellipse(20, 17, 14, 12, fill, NAVY, 3)
            + circle(15, 14, 3, WHITE, NAVY, 1.5) + circle(25, 14, 3, WHITE, NAVY, 1.5)
            + line([(11, 9), (17, 11)], NAVY, 2) + line([(29, 9), (23, 11)], NAVY, 2)
            + line([(14, 22), (26, 22)], NAVY, 2))


def _big_germ(fill, zapped=False):
    import math
    c = BAD_SIZE / 2
    spikes = "".join(line([(c + 22 * math.cos(a), c + 22 * math.sin(a)), (c + 30 * math.cos(a), c + 30 * math.sin(a))],
                          NAVY, 4) for a in [k * math.pi / 5 for k in range(10)])
    if zapped:
        eyes = (line([(20, 22), (28, 30)], NAVY, 3) + line([(28, 22), (20, 30)], NAVY, 3)
                + line([(36, 22), (44, 30)], NAVY, 3) + line([(44, 22), (36, 30)], NAVY, 3))
        mouth = arc(c, 46, 8, 5, 200, 340, NAVY, 3)
    else:
        eyes = (circle(24, 26, 5, WHITE, NAVY, 2) + circle(40, 26, 5, WHITE, NAVY, 2)
                + circle(25, 27, 2, NAVY, None) + circle(41, 27, 2, NAVY, None)
                + line([(17, 17), (28, 21)], NAVY, 3) + line([(47, 17), (36, 21)], NAVY, 3))
        mouth = path("M 22,40 L 42,40 L 38,46 L 34,41 L 30,46 L 26,41 Z", WHITE, NAVY, 2)
    return spikes + circle(c, c, 22, fill, NAVY, 4) + eyes + mouth


def _good_cell():
    c = GOOD_SIZE / 2
    return (circle(c, c, 24, PINK, NAVY, 4) + circle(c - 8, c - 7, 6, "#FFC9DE", None)
            + circle(c - 8, c - 2, 3, NAVY, None) + circle(c + 8, c - 2, 3, NAVY, None)
            + arc(c, c + 6, 8, 6, 20, 160, NAVY, 3))


def _heart_row(count):
    return "".join(heart(HEART_W / 2 + i * (HEART_W + 2), HEART_H / 2, HEART_W - 6, CORAL, NAVY, 2)
                   for i in range(count))


def kit_sheet():
    sprites = [
        Sprite("start", BUTTON_W, BUTTON_H, _button("Start", GREEN)),
        Sprite("again", BUTTON_W, BUTTON_H, _button("Again", BLUE)),
        Sprite("back", BUTTON_W, BUTTON_H, _button("Back", CORAL)),
        Sprite("ring", BUTTON_W, BUTTON_H, rrect(4, 4, BUTTON_W - 4, BUTTON_H - 4, 16, "none", GLOW, 8)),
        Sprite("heart", HEART_W, HEART_H, _heart_row(1)),
        Sprite("lives", 84, 22, rrect(2, 2, 82, 20, 8, CREAM, NAVY, 2) + text(42, 17, "Lives", 15)),
    ]
    return Sheet("", KIT_SHEET, 400, sprites)


def shooter_sheet():
    cannon = (rrect(16, 0, 32, 14, 4, STEEL, NAVY, 3)
              + rrect(4, 12, 44, 34, 10, SKY, NAVY, 3)
              + rect(10, 20, 38, 25, WHITE, None)
              + circle(12, 38, 5, SCREEN, None) + circle(36, 38, 5, SCREEN, None))
    sprites = [
        Sprite("space", 800, BAND, rect(0, 0, 800, BAND, SPACE) + _stars(3, WHITE)),
        Sprite("space2", 800, BAND, rect(0, 0, 800, BAND, SPACE) + _stars(8, "#B9C7EE")),
        Sprite("space3", 800, BAND, rect(0, 0, 800, BAND, SPACE) + _stars(13, WHITE)),
        Sprite("cannon", CANNON_W, CANNON_H, cannon),
        Sprite("germ1", GERM_W, GERM_H, _germ(PINK)),
        Sprite("germ2", GERM_W, GERM_H, _germ(ORANGE)),
        Sprite("germ3", GERM_W, GERM_H, _germ(LILAC)),
        Sprite("pop", GERM_W, GERM_H, star(20, 17, 16, YELLOW, NAVY, 2)),
        Sprite("shot", SHOT_W, SHOT_H, rrect(1, 1, SHOT_W - 1, SHOT_H - 1, 4, GLOW, None)),
        Sprite("drop", SHOT_W, SHOT_H, path("M 5,1 C 9,8 9,17 5,17 C 1,17 1,8 5,1 Z", RED, None)),
    ]
    return Sheet("", S + "shootergame\\shooter.bmp", 800, sprites)


def bobbler_sheet():
    dish = rect(0, 0, 800, BAND, MINT_LIGHT) + "".join(
        circle((i * 97) % 800, 6 + (i * 13) % 20, 4 + i % 3, "none", "#BDE9D1", 2) for i in range(12))
    sprites = [
        Sprite("dish", 800, BAND, dish),
        Sprite("good", GOOD_SIZE, GOOD_SIZE, _good_cell()),
        Sprite("germ", BAD_SIZE, BAD_SIZE, _big_germ(GERM_GREEN)),
        Sprite("zapped", BAD_SIZE, BAD_SIZE, _big_germ(STEEL_DARK, zapped=True)),
    ]
    return Sheet("", S + "bobblergame\\bobbler.bmp", 800, sprites)


BRICK_COLOURS = [RED, ORANGE, YELLOW, GREEN, BLUE]


def breaker_sheet():
    grid = rect(0, 0, 800, BAND, NIGHT) + "".join(rect(x, 0, x + 1, BAND, "#2C3D63") for x in range(0, 800, 50))
    sprites = [Sprite("night", 800, BAND, grid)]
    for n, colour in enumerate(BRICK_COLOURS, 1):
        sprites.append(Sprite("brick%d" % n, BRICK_W, BRICK_H, rrect(2, 2, BRICK_W - 2, BRICK_H - 2, 5, colour, NAVY, 3)
                              + rect(8, 6, 20, 8, WHITE, None)))
    sprites += [
        Sprite("cracked", BRICK_W, BRICK_H, rrect(2, 2, BRICK_W - 2, BRICK_H - 2, 5, STEEL, NAVY, 3)
               + line([(12, 3), (18, 11), (14, 19)], NAVY, 2) + line([(30, 3), (26, 12), (33, 19)], NAVY, 2)),
        Sprite("ball", BALL_SIZE, BALL_SIZE, circle(8, 8, 6, WHITE, NAVY, 2)),
        Sprite("paddle", PADDLE_W, PADDLE_H, rrect(2, 2, PADDLE_W - 2, PADDLE_H - 2, 7, CORAL, NAVY, 3)),
    ]
    return Sheet("", S + "breakergame\\breaker.bmp", 800, sprites)


def _cabinet(colour, screen_drawing, word, size=13):
    """A cabinet with its game's name on a plate: about 96 pixels inside, which a longer name
    fits only at a smaller size."""
    return (rrect(6, 4, CABINET_W - 6, CABINET_H - 4, 14, colour)
            + rrect(18, 30, CABINET_W - 18, 110, 8, SCREEN, NAVY, 3) + screen_drawing
            + rrect(14, 118, CABINET_W - 14, 150, 6, CREAM, NAVY, 3) + text(CABINET_W / 2, 140, word, size)
            + circle(44, 170, 7, RED, NAVY, 2) + circle(86, 170, 7, YELLOW, NAVY, 2))


def _bunny(face):
    body = (ellipse(34, 26, 10, 26, WHITE, NAVY, 3) + ellipse(62, 26, 10, 26, WHITE, NAVY, 3)
            + ellipse(34, 28, 4, 18, PINK, None) + ellipse(62, 28, 4, 18, PINK, None)
            + ellipse(48, 104, 34, 28, WHITE, NAVY, 3) + circle(48, 66, 28, WHITE, NAVY, 3)
            + ellipse(48, 76, 6, 4, PINK, None) + rrect(20, 112, 76, 130, 8, SKY, NAVY, 3))
    return body + face


def room_sheet():
    blaster = moved(65, 70, _germ(PINK), scale=0.9) + rect(62, 94, 68, 106, GLOW, None)
    cells = (circle(48, 70, 14, PINK, NAVY, 2) + circle(82, 62, 14, GERM_GREEN, NAVY, 2))
    bricks = "".join(rect(28 + 26 * i, 40, 48 + 26 * i, 50, c, None) for i, c in enumerate(BRICK_COLOURS[:3])) + (
        circle(64, 78, 5, WHITE, None) + rect(44, 98, 86, 103, CORAL, None))
    eyes_open = circle(38, 62, 4, NAVY, None) + circle(58, 62, 4, NAVY, None)
    sprites = [
        Sprite("shootercabinet", CABINET_W, CABINET_H, _cabinet(BLUE, blaster, "Germ Blaster")),
        Sprite("bobblercabinet", CABINET_W, CABINET_H, _cabinet(GREEN, cells, "Good & Bad Cells", 10.5)),
        Sprite("breakercabinet", CABINET_W, CABINET_H, _cabinet(ORANGE, bricks, "Brick Breaker")),
        Sprite("cabinetring", CABINET_W, CABINET_H, rrect(6, 4, CABINET_W - 6, CABINET_H - 4, 14, "none", GLOW, 8)),
        Sprite("bunny", BUNNY_W, BUNNY_H, _bunny(eyes_open + arc(48, 82, 6, 4, 20, 160, NAVY, 2))),
        Sprite("bunnyhappy", BUNNY_W, BUNNY_H, _bunny(arc(38, 64, 4, 3, 200, 340, NAVY, 3) + arc(58, 64, 4, 3, 200, 340, NAVY, 3)
                                                      + path("M 40,82 L 56,82 C 55,92 41,92 40,82 Z", "#B23A48", NAVY, 2))),
        Sprite("bunnysad", BUNNY_W, BUNNY_H, _bunny(eyes_open + arc(48, 90, 7, 5, 200, 340, NAVY, 3)
                                                    + path("M 30,66 C 27,73 33,73 30,66 Z", SKY, NAVY, 1))),
        Sprite("sign", 150, 40, rrect(3, 3, 147, 37, 12, YELLOW) + text(75, 27, "Games", 20)),
    ]
    return Sheet("", ROOM_SHEET, 560, sprites)


@functools.cache
def sheets():
    return [kit_sheet(), shooter_sheet(), bobbler_sheet(), breaker_sheet(), room_sheet()]


# ---------------------------------------------------------------- text files

def _background(md, sheet, bands):
    """Twenty bands fill the screen, taking the given sprites in turn; the first also keeps the
    screen at (0, 0) with the size of the window."""
    frames = [md.Frame("bg", bands[0], "0\\800", "0\\600", sheet=sheet)]
    for n in range(1, 20):
        frames.append(md.Frame("band%d" % n, bands[n % len(bands)], "0", str(n * BAND), sheet=sheet))
    return frames


def _kit_button(md, folder, name, sprite, statements):
    """A button of the sub-game screens: it lights up under the pointer and runs the statements on a click."""
    sheet = _sheet(KIT_SHEET)
    return md.Obj(folder, "button", name, KIT_SHEET, sheet, [md.Frame(sprite, sprite), md.Frame("ring", "ring")],
                  [md.Anim("still", [[sprite]]), md.Anim("lit", [[sprite], ["ring"]])], md.HOVER_STATES, [],
                  md.HOVER_SCRIPTS, md.click_source(*statements))


def _sheet(game_path):
    return find_sheet(sheets(), game_path)


def _cell_files(md, folder, sheet_path, frames, anims, states, sounds):
    """The files a cell's data file names, in folder: states, animations, frames and sounds."""
    sheet = _sheet(sheet_path)
    md.write_states(folder + "states.txt", states)
    md.write_frames(folder + "frames.txt", frames, sheet, folder)
    md.write_anims(folder + "animations.txt", sheet_path, folder + "frames.txt", anims, None)
    if sounds:
        md.write_sounds(folder + "sounds.txt", sounds)
    return folder + "states.txt", folder + "animations.txt", (folder + "sounds.txt") if sounds else "nothing"


def _cell_data(md, path, files):
    states, anims, sounds = files
    md.write_data(path, states, anims, sounds)


def _lives(md, folder, count, losing):
    """The hearts: count of them; with losing, each "lose" script takes one away (states default, better1 ...)."""
    sheet = _sheet(KIT_SHEET)
    # Three hearts a row under the label.
    frames = [md.Frame("label", "lives")] + [
        md.Frame("heart%d" % i, "heart", "stable+%d" % (i % 3 * (HEART_W + 2) + 1), "stable+%d" % (24 + i // 3 * HEART_H))
        for i in range(count)]
    if not losing:
        return md.Obj(folder, "button", "lives", KIT_SHEET, sheet, frames,
                      [md.Anim("show", [["label"]] + [["heart%d" % i] for i in range(count)])],
                      [md.state("default", anim="show")])
    names = ["default"] + ["better%d" % i for i in range(1, count)]
    anims = [md.Anim(n, [["label"]] + [["heart%d" % i] for i in range(count - k)]) for k, n in enumerate(names)]
    states = [md.state(n, anim=n) for n in names]
    return md.Obj(folder, "button", "lives", KIT_SHEET, sheet, frames, anims, states, [],
                  [("lose", folder + "lose.txt")], {"lose.txt": "begin\nchange <incrementstate>\nend\n"})


def _subgame_screen(md, screen, area_name, area_type, lives, bands, sheet_path, area_line6, replay):
    f = S + screen + "\\"
    sheet = _sheet(sheet_path)
    frames = _background(md, sheet, bands)
    # The play area: no picture of its own; its cells are its children while a game is on.
    area_folder = f + "area\\"
    md.write_states(area_folder + "states.txt", [md.state("default")])
    md.put(area_folder + "data.txt", [md.local(area_folder, area_folder + "states.txt"), "nothing", "nothing", "nothing",
                                      "nothing", area_line6])
    md.write_descriptor(area_folder + "object.txt", area_type, area_name, area_folder + "data.txt", (800, 600))
    start = _kit_button(md, f + "play1\\", "Play1", "start",
                        ["mtp toobj_%s_startgame" % area_name, "mtp hideobj_Play1"])
    again = _kit_button(md, f + "replay\\", "replay", "again", replay)
    children = [md.child(area_folder + "object.txt", *md.at(0, 0)),
                md.child(KIT + "back\\object.txt", *md.at(8, 10)),
                md.child(start, *md.at(708, 10)),
                md.child(again, *md.at(708, 62), *(("visible_off",) if area_type == "playareablinker" else ())),
                md.child(_lives(md, f + "lives\\", lives, area_type == "playareablinker"), *md.at(708, 116))]
    obj = md.Obj(f, "subgame", screen, sheet_path, sheet, frames, [md.Anim("show", [[fr.name] for fr in frames], 1000)],
                 [md.state("default", anim="show")], children=children)
    return obj.write()


def _shooter_cells(md):
    """The cell file and cell list of the shooter, its cells' files and the formation file."""
    area = S + "shootergame\\area\\"
    cells = S + "shootergame\\cells\\"
    pic = S + "shootergame\\shooter.bmp"
    sounds = [md.sound("hit", cells + "ouch.wav"), md.sound("fire", cells + "fire.wav")]
    cannon = _cell_files(md, cells + "cannon\\", pic, [md.Frame("cannon", "cannon")], [md.Anim("still", [["cannon"]])],
                         [md.state("default", anim="still")], sounds)
    _cell_data(md, cells + "cannon.txt", cannon)
    list_lines = [md.local(area, cells + "cannon.txt")]
    for n in (1, 2, 3):
        germ = _cell_files(md, cells + "germ%d\\" % n, pic, [md.Frame("germ", "germ%d" % n), md.Frame("pop", "pop")],
                           [md.Anim("sway", [["germ"]]), md.Anim("pop", [["pop"]])],
                           [md.state("default", anim="sway"), md.state("bad", anim="pop")],
                           [md.sound("hit", cells + "pop.wav")])
        _cell_data(md, cells + "germ%d.txt" % n, germ)
        list_lines.append(md.local(area, cells + "germ%d.txt" % n))
    shot = _cell_files(md, cells + "shot\\", pic, [md.Frame("shot", "shot"), md.Frame("drop", "drop")],
                       [md.Anim("fly", [["shot"]]), md.Anim("drop", [["drop"]])],
                       [md.state("default", anim="fly"), md.state("bad", anim="drop")], [])
    _cell_data(md, cells + "shot.txt", shot)
    list_lines.append(md.local(area, cells + "shot.txt"))
    md.put(area + "celllist.txt", list_lines)
    md.put(area + "cells.txt", ["germ blaster", str(len(list_lines)), "1", md.CD + "celllist.txt", "nothing", "nothing"])
    md.put("\\Info\\shooterdata.txt", [" ".join(" ".join("%d %d" % p for p in f) + " *" for f in FORMATIONS)])
    return md.CD + "cells.txt"


def _bobbler_cells(md):
    """The cells' data files, named by the rules after the screen: gooddata.txt and cell1data.txt to cell6data.txt."""
    f = "\\Info\\bobblergame\\"
    pic = S + "bobblergame\\bobbler.bmp"
    good = _cell_files(md, f + "good\\", pic, [md.Frame("good", "good")], [md.Anim("float", [["good"]])],
                       [md.state("default", anim="float")], [md.sound("owww", f + "owww.wav")])
    _cell_data(md, f + "gooddata.txt", good)
    bad = _cell_files(md, f + "bad\\", pic, [md.Frame("germ", "germ"), md.Frame("zapped", "zapped")],
                      [md.Anim("float", [["germ"]]), md.Anim("zapped", [["zapped"]])],
                      [md.state("default", anim="float"), md.state("bad", anim="zapped")],
                      [md.sound("hit", f + "zap.wav"), md.sound("owww", f + "owww.wav")])
    for n in range(1, 7):
        _cell_data(md, f + "cell%ddata.txt" % n, bad)


def _breaker_cells(md):
    f = "\\Info\\breakergame\\"
    pic = S + "breakergame\\breaker.bmp"
    for n in range(1, 6):
        brick = _cell_files(md, f + "brick%d\\" % n, pic, [md.Frame("brick", "brick%d" % n), md.Frame("cracked", "cracked")],
                            [md.Anim("still", [["brick"]]), md.Anim("cracked", [["cracked"]])],
                            [md.state("default", anim="still"), md.state("bad", anim="cracked")],
                            [md.sound("bounce", f + "bounce.wav")])
        _cell_data(md, f + "cell%ddata.txt" % n, brick)
    ball = _cell_files(md, f + "ball\\", pic, [md.Frame("ball", "ball")], [md.Anim("roll", [["ball"]])],
                       [md.state("default", anim="roll")],
                       [md.sound("bounce", f + "bounce.wav"), md.sound("hit", f + "lost.wav")])
    _cell_data(md, f + "balldata.txt", ball)
    paddle = _cell_files(md, f + "paddle\\", pic, [md.Frame("paddle", "paddle")], [md.Anim("still", [["paddle"]])],
                         [md.state("default", anim="still")], [])
    _cell_data(md, f + "paddledata.txt", paddle)


BUNNY_LINES = {
    "hello": "Hi! I'm Bunny. Let's play a game!",
    "cheer": "Yay! You won! You are a star!",
    "sigh": "Oh no! Let's try again!",
}


def _bunny_patient(md):
    f = ROOM + "bunny\\"
    sheet = _sheet(ROOM_SHEET)
    frames = [md.Frame(n, n) for n in ("bunny", "bunnyhappy", "bunnysad")]
    # A line runs once and comes back: its animation lasts as long as its line.
    anims = [md.Anim("idle", [["bunny"]]),
             md.Anim("cheer", [["bunnyhappy", "bunny"] * 5 + ["bunnyhappy"]], 300, loop=False),
             md.Anim("sigh", [["bunnysad"] * 9], 300, loop=False),
             md.Anim("hello", [["bunnyhappy", "bunny"] * 6 + ["bunny"]], 300, loop=False)]
    states = [md.state("default", anim="idle", script="watch")] + [md.state(n, n, n) for n in BUNNY_LINES]
    sounds = [md.sound(n, md.CD + n + ".wav") for n in BUNNY_LINES]
    source = """
begin
if action = gamewon
runstate cheer
elseif action = gamelost
runstate sigh
elseif action = *mouseclick
runstate hello
endif
end
"""
    return md.Obj(f, "patient", "bunny", ROOM_SHEET, sheet, frames, anims, states, sounds,
                  [("watch", f + "watch.txt")], {"watch.txt": source})


def screens(md, kinds):
    """Writes the games room and the three sub-game screens; returns their descriptors for the screen list."""
    room_sheet_ = _sheet(ROOM_SHEET)
    # The Back button of every sub-game screen.
    _kit_button(md, KIT + "back\\", "back", "back", ["mtp cs_gamesroom"]).write()

    shooter_line = _shooter_cells(md)
    _bobbler_cells(md)
    _breaker_cells(md)
    replay_new = lambda t: ["mtp turnontype_%s" % t]
    paths = [
        _subgame_screen(md, "shootergame", "shooterarea", "playareashooter", 2, ["space", "space2", "space3"], S + "shootergame\\shooter.bmp",
                        shooter_line, replay_new("playareashooter")),
        _subgame_screen(md, "bobblergame", "bobblerarea", "playareabobbler", 5, ["dish"], S + "bobblergame\\bobbler.bmp",
                        "nothing", replay_new("playareabobbler")),
        _subgame_screen(md, "breakergame", "breakerarea", "playareablinker", 3, ["night"], S + "breakergame\\breaker.bmp",
                        "nothing", ["mtp toobj_breakerarea_restartgame", "mtp hideobj_replay", "mtp toobj_lives_runscript_lose"]),
    ]

    sign = md.Obj(ROOM + "sign\\", "button", "sign", ROOM_SHEET, room_sheet_, [md.Frame("sign", "sign")],
                  [md.Anim("still", [["sign"]])], [md.state("default", anim="still")])
    children = [md.child(sign, *md.at(325, 60))]
    for i, screen in enumerate(GAMES):
        name = screen.replace("game", "cabinet")
        cabinet = md.Obj(ROOM + name + "\\", "button", name, ROOM_SHEET, room_sheet_,
                         [md.Frame(name, name), md.Frame("ring", "cabinetring")],
                         [md.Anim("still", [[name]]), md.Anim("lit", [[name], ["ring"]])], md.HOVER_STATES, [],
                         md.HOVER_SCRIPTS, md.click_source("mtp subgame_" + screen))
        children.append(md.child(cabinet, *md.at(140 + 145 * i, 214)))
    children.append(md.child(_bunny_patient(md), *md.at(575, 268)))
    paths.insert(0, md.room(ROOM, "gamesroom", "wallpeach", kinds, children))
    return paths
