#!/usr/bin/env python3
"""Writes every text file of the demo game folder (CR LF line ends).

The game is described here object by object; the helpers below turn each
description into the files the engine reads: object descriptors, data files,
state, animation, frame, region, sound and script files, script sources and
children files, and the registries and settings of "\\Info\\". Texture
rectangles come from sheet_index.py, the same list that make_pictures.py draws.

Usage: make_data.py GAME_FOLDER
"""

import os
import sys

import launch_art
import room_puzzle
import sheet_index
import sheets
import room_arcade

CD = "<CurrentDirectory>\\"
GD = "<GlobalDirectory>\\"
G = "\\Info\\GlobalReferences\\"
S = "\\Info\\Screens\\"

FILES = {}


def put(game_path, lines):
    if game_path in FILES:
        assert FILES[game_path] == lines, "written twice with different text: " + game_path
    FILES[game_path] = list(lines)


def folder_of(game_path):
    return game_path[:game_path.rindex("\\") + 1]


def local(folder, game_path):
    """game_path written relative to folder with <CurrentDirectory>\\ when it lies below it.

    A file that objects in several folders read (folder None) names its files in full, because
    <CurrentDirectory> is the folder of the reading object's data file."""
    if folder is not None and game_path.lower().startswith(folder.lower()):
        return CD + game_path[len(folder):]
    return game_path


# ---------------------------------------------------------------- records

class Frame:
    def __init__(self, name, sprite, x="stable", y="stable", regions="nothing", sheet=None):
        self.name, self.sprite, self.x, self.y, self.regions, self.sheet = name, sprite, x, y, regions, sheet


def virtual(name, w, h, x="stable", y="stable"):
    return Frame(name, (0, 0, w, h), x, y, "virtual")


class Anim:
    def __init__(self, name, sets, interval=100, loop=True):
        self.name, self.sets, self.interval, self.loop = name, sets, interval, loop


def state(name, sound="nothing", anim="nothing", script="nothing"):
    return (name, sound, anim, script)


def sound(name, path, loop="nonloop", options="nothing"):
    return (name, path, loop, options)


# ---------------------------------------------------------------- file writers

def write_descriptor(path, kind, name, data, size, children="nothing", prefs="nothing"):
    folder = folder_of(path)
    put(path, [kind, name, "0", "0", str(size[0]), str(size[1]), local(folder, data),
               children if children == "nothing" else local(folder, children), prefs])


def write_data(path, states="nothing", anims="nothing", sounds="nothing", scripts="nothing", line5="nothing"):
    folder = folder_of(path)
    put(path, [x if x == "nothing" else local(folder, x) for x in (states, anims, sounds, scripts)] + [line5])


def write_states(path, states):
    lines = []
    for name, snd, anim, script in states:
        lines += [name, snd, anim, script, "nothing", "nothing"]
    put(path, lines)


def write_frames(path, frames, sheet, region_folder):
    lines = []
    for f in frames:
        picture = f.sheet or sheet
        if isinstance(f.sprite, tuple):
            tx, ty, w, h = f.sprite
        else:
            sp = picture[f.sprite]
            tx, ty, w, h = sp.x, sp.y, sp.w, sp.h
        if isinstance(f.regions, list):
            region_path = region_folder + "regions\\" + f.name + ".txt"
            rlines = []
            for rname, x1, y1, x2, y2 in f.regions:
                rlines += [rname, str(x1), str(y1), str(x2), str(y2)]
            put(region_path, rlines)
            region = local(region_folder, region_path)
        else:
            region = f.regions
        lines += [f.name, region, f.x, f.y, str(tx), str(ty), str(w), str(h), "nothing"]
    put(path, lines)


def write_anims(path, picture, frames_path, anims, owner_folder):
    lines = [picture, local(owner_folder, frames_path)]
    for a in anims:
        lines += [a.name, str(a.interval), "loop" if a.loop else "nonloop", "nothing"]
        lines += [" ".join(s) for s in a.sets]
        lines.append("statedone")
    put(path, lines)


def write_sounds(path, sounds):
    lines = []
    for rec in sounds:
        lines += list(rec)
    put(path, lines)


def write_scripts(path, scripts, owner_folder):
    """scripts: (key, source path or None for a global script)."""
    lines = []
    for key, source in scripts:
        lines += [key, "nothing" if source is None else local(owner_folder, source), "nothing"]
    put(path, lines)


def write_source(path, text):
    put(path, [l for l in text.strip("\n").split("\n")])


def first_size(frames, sheet):
    """The size the descriptor notes: the first frame's set size, else its own size; 800 x 600 without frames."""
    if not frames:
        return (800, 600)
    f = frames[0]
    if "\\" in f.x and "\\" in f.y:
        return (int(f.x.split("\\")[1]), int(f.y.split("\\")[1]))
    if isinstance(f.sprite, tuple):
        return f.sprite[2], f.sprite[3]
    sp = (f.sheet or sheet)[f.sprite]
    return sp.w, sp.h


class Obj:
    """An object with its own folder: descriptor "object.txt" and data files beside it."""

    def __init__(self, folder, kind, name, picture=None, sheet=None, frames=(), anims=(), states=(), sounds=(),
                 scripts=(), sources=None, children=(), prefs="nothing", line5="nothing"):
        self.folder, self.kind, self.name = folder, kind, name
        self.picture, self.sheet = picture, sheet
        self.frames, self.anims = list(frames), list(anims)
        self.states = states if isinstance(states, str) else list(states)
        self.scripts = scripts if isinstance(scripts, str) else list(scripts)
        self.sounds, self.sources = list(sounds), dict(sources or {})
        self.children, self.prefs, self.line5 = list(children), prefs, line5
        self.path = folder + "object.txt"

    def write(self):
        """Writes the object's files; states and scripts given as a path name a shared file."""
        f = self.folder
        states = anims = sounds = scripts = "nothing"
        if isinstance(self.states, str):
            states = self.states
        elif self.states:
            states = f + "states.txt"
            write_states(states, self.states)
        if self.anims:
            anims = f + "animations.txt"
            write_frames(f + "frames.txt", self.frames, self.sheet, f)
            write_anims(anims, self.picture, f + "frames.txt", self.anims, f)
        if self.sounds:
            sounds = f + "sounds.txt"
            write_sounds(sounds, self.sounds)
        if isinstance(self.scripts, str):
            scripts = self.scripts
        elif self.scripts:
            scripts = f + "scripts.txt"
            write_scripts(scripts, self.scripts, f)
        for name, text in self.sources.items():
            write_source(f + name, text)
        write_data(f + "data.txt", states, anims, sounds, scripts, self.line5)
        children = "nothing"
        if self.children:
            children = f + "children.txt"
            put(children, [local(f, line) if line.startswith("\\") else line for line in self.children])
        write_descriptor(self.path, self.kind, self.name, f + "data.txt", first_size(self.frames, self.sheet),
                         children, self.prefs)
        return self.path


def child(obj_or_path, *prefs):
    path = obj_or_path if isinstance(obj_or_path, str) else obj_or_path.write()
    return " ".join((path,) + prefs)


def at(x, y):
    return ("xpos_%d" % x, "ypos_%d" % y)


def gp(name):
    return "globalpicture_" + name


# ---------------------------------------------------------------- the hover kit

# Buttons light up under the pointer and act on a click. They share one states file and one
# script file; both scripts bring in "click.txt" from the folder of the button's own data file,
# because an object reads its script sources with <CurrentDirectory> set to that folder.
HOVER_KIT = G + "hover\\"
HOVER_STATES = HOVER_KIT + "states.txt"
HOVER_SCRIPTS = HOVER_KIT + "scripts.txt"

HOVER = """
begin
if action = *mouseover
change highlight
endif
subscript <CurrentDirectory>\\click.txt
end
"""

UNHOVER = """
begin
if action = *mouseovernot
change default
endif
subscript <CurrentDirectory>\\click.txt
end
"""


def hover_kit():
    write_states(HOVER_STATES, hover_states())
    write_source(HOVER_KIT + "hover.txt", HOVER)
    write_source(HOVER_KIT + "unhover.txt", UNHOVER)
    write_scripts(HOVER_SCRIPTS, [("idle", HOVER_KIT + "hover.txt"), ("lit", HOVER_KIT + "unhover.txt")], None)


def click(*statements):
    return "if action = *mouseclick\n" + "\n".join(statements) + "\nendif\n"


def hover_states(still="still", lit="lit"):
    return [state("default", anim=still, script="idle"), state("highlight", anim=lit, script="lit")]


def click_source(*statements):
    return {"click.txt": click(*statements)}


def lit_button(folder, name, sheet_name, sprite, ring, statements, sounds=()):
    """A button of the hover kit: lit, it draws the ring over its sprite; a click runs the statements."""
    return Obj(folder, "button", name, gp(sheet_name), sheet_index.sheet(sheet_name), [Frame(sprite, sprite), Frame("ring", ring)],
               [Anim("still", [[sprite]]), Anim("lit", [[sprite], ["ring"]])], HOVER_STATES, sounds, HOVER_SCRIPTS,
               click_source(*statements))


def picture(folder, name, sheet_name, sprite):
    """An object that shows one sprite of a global picture and does nothing else."""
    return Obj(folder, "button", name, gp(sheet_name), sheet_index.sheet(sheet_name), [Frame(sprite, sprite)],
               [Anim("still", [[sprite]])], [state("default", anim="still")])


def global_registries():
    """The registries of \\Info\\ and the global scripts, sounds and pictures they name."""
    pictures = ["roomkit", "doors", "toys", "decor", "lift", "buttons", "intro", "reminders", "toolicons", "cursors",
                "puzzle"]
    pictures.append("paintkit")
    lines = []
    for name in pictures:
        sheet = sheet_index.sheet(name)
        lines += [name, sheet.game_path.replace(G, GD), "nothing"]
    put("\\Info\\globalpictures.txt", lines)

    lines = []
    for name in ["door", "click", "chime", "sparkle"]:
        lines += [name, GD + "sounds\\" + name + ".wav", "nonloop", "nothing"]
    put("\\Info\\globalsoundstates.txt", lines)

    scripts = {
        # Doors named after the screen they lead to.
        "doorclosed": """
begin
if action = *mouseover
change highlight
elseif action = *mouseclick
mtp cs_<objectname>
endif
end
""",
        "doorlit": """
begin
if action = *mouseovernot
change default
elseif action = *mouseclick
mtp cs_<objectname>
endif
end
""",
        # Tool bar tools: a click takes the tool's cursor (handtool gives "cursor_hand").
        "toolidle": """
begin
if action = *mouseover
change highlight
elseif action = *mouseclick
mtp cursor_<rootobjectname>
endif
end
""",
        "toollit": """
begin
if action = *mouseovernot
change default
elseif action = *mouseclick
mtp cursor_<rootobjectname>
endif
end
""",
        # Things that only light up under the pointer.
        "hoveridle": """
begin
if action = *mouseover
change highlight
endif
end
""",
        "hoverlit": """
begin
if action = *mouseovernot
change default
endif
end
""",
    }
    lines = []
    for name, text in scripts.items():
        write_source(G + "scripts\\" + name + ".txt", text)
        lines += [name, GD + "scripts\\" + name + ".txt", "nothing"]
    put("\\Info\\globalscriptstates.txt", lines)


# ---------------------------------------------------------------- global objects

def cursors():
    """Cursor objects share one data file; <RootObjectName> picks each one's animation file."""
    f = G + "cursors\\"
    sheet = sheet_index.sheet("cursors")
    write_data(f + "data.txt", f + "states.txt", f + "<RootObjectName>\\animations.txt")
    write_states(f + "states.txt", [state("default", anim="show")])
    write_frames(f + "frames.txt", [Frame(n, n) for n in ("hand", "medicalbook", "bandage")], sheet, f)
    paths = []
    for root in ("hand", "medicalbook", "bandage"):
        write_anims(f + root + "\\animations.txt", gp("cursors"), f + "frames.txt", [Anim("show", [[root]])], f)
        path = f + root + "cursor.txt"
        sp = sheet[root]
        write_descriptor(path, "button", root + "cursor", f + "data.txt", (sp.w, sp.h))
        paths.append(path)
    # The photo cursor shows the picture that the photo wizard composes.
    person = sheet_index.sheet(G + "images\\person\\doctor.bmp")
    write_frames(f + "person\\frames.txt", [Frame("person", "person")], person, f)
    write_anims(f + "person\\animations.txt", person.game_path, f + "person\\frames.txt",
                [Anim("show", [["person"]])], f)
    write_descriptor(f + "personcursor.txt", "button", "personcursor", f + "data.txt", (62, 126))
    paths.append(f + "personcursor.txt")
    return paths


def tools():
    """Tool bar tools share one data file; <RootObjectName> picks each one's animation file."""
    f = G + "tools\\"
    sheet = sheet_index.sheet("toolicons")
    write_data(f + "data.txt", f + "states.txt", f + "<RootObjectName>\\animations.txt", "nothing", f + "scripts.txt")
    write_states(f + "states.txt", [state("default", anim="still", script="toolidle"),
                                    state("highlight", anim="lit", script="toollit")])
    write_scripts(f + "scripts.txt", [("globalscript_toolidle", None), ("globalscript_toollit", None)], f)
    write_frames(f + "frames.txt", [Frame(n, n) for n in ("hand", "medicalbook", "bandage", "ring")], sheet, f)
    paths = []
    for root in ("hand", "medicalbook", "bandage"):
        write_anims(f + root + "\\animations.txt", gp("toolicons"), f + "frames.txt",
                    [Anim("still", [[root]]), Anim("lit", [[root], ["ring"]])], f)
        path = f + root + "tool.txt"
        write_descriptor(path, "tool", root + "tool", f + "data.txt", (80, 80))
        paths.append(path)
    return paths


DOCTOR_LINES = {
    "hello": "Hi! I am Doctor Dot. I am here to help.",
    "infodoctor": "That's me, Doctor Dot! Click me if you need help.",
    "infoteddy": "This is Teddy. Teddy has a sore paw. A bandage will help!",
    "infoladybug": "That's Lucy the ladybug. She likes to hide!",
    "helpmedicalbook": "Welcome to the clinic! Click the red book, then click a friend to learn about them.",
    "helppatientroom": "Poor Teddy has a sore paw. Find a bandage in the tool room!",
    "helptoolroom": "This is the tool room. Click the box to take a bandage.",
    "helpelevator": "This is the lift. Press a number to go to a floor, or press the star for a surprise!",
    "helptoolitem": "Well done! Your bandage is in the tool bar. Now take it to Teddy.",
    "alreadyhaveone": "You already have one of those!",
    "toomany": "Your tool bar is full!",
    "floordone": "Hooray! Everyone on this floor feels better!",
    "tryagain": "Oops! Let's try again.",
    "startover": "Ouch! Gentle hands, please. Let's start over.",
    "comingsoon": "That floor is still being built. Come back soon!",
}
DOCTOR_LINES.update(room_puzzle.DOCTOR_LINES)


def doctor():
    f = G + "doctor\\"
    sheet = sheet_index.sheet(f + "doctor.bmp")
    eyes = ("stable+38", "stable+42")
    mouth = ("stable+48", "stable+74")
    frames = [Frame("body", "body"),
              Frame("eyesopen", "eyesopen", *eyes), Frame("eyesshut", "eyesshut", *eyes),
              Frame("smile", "smile", *mouth), Frame("talk1", "talk1", *mouth), Frame("talk2", "talk2", *mouth)]
    anims = [
        Anim("idle", [["body"], ["smile"], ["eyesopen"] * 9 + ["eyesshut"]], 250),
        # Three frame sets advance together: the body, the talking mouth and the blinking eyes.
        Anim("talk", [["body"], ["talk1", "talk2", "smile", "talk2", "talk1", "smile"], ["eyesopen"] * 7 + ["eyesshut"]], 140),
    ]
    states = [state("default", anim="idle", script="doctorclick")]
    states += [state(name, name, "talk") for name in DOCTOR_LINES]
    sounds = [sound(name, CD + "sounds\\" + name + ".wav") for name in DOCTOR_LINES]
    # Any click says hello, except a click with the medical book.
    source = """
begin
if action = *mouseclick
if action = *medicalbookmouseclick
runstate infodoctor
else
runstate hello
endif
endif
end
"""
    obj = Obj(f, "doctor", "doctor", CD + "doctor.bmp", sheet, frames, anims, states, sounds,
              [("doctorclick", f + "scripts\\doctorclick.txt")], {"scripts\\doctorclick.txt": source},
              prefs="xpos_650 ypos_286")
    return obj.write()


def ladybug():
    f = G + "hotspots\\ladybug\\"
    sheet = sheet_index.sheet(f + "ladybug.bmp")
    source = """
begin
if action = *handmouseclick
runstate fly
elseif action = *medicalbookmouseclick
mtp toobj_doctor_runstate_info<objectname>
endif
end
"""
    obj = Obj(f, "button", "ladybug", CD + "ladybug.bmp", sheet,
              [Frame(n, n) for n in ("sit1", "sit2", "fly1", "fly2")],
              [Anim("sit", [["sit1", "sit2"]], 600), Anim("fly", [["fly1", "fly2"] * 4 + ["sit1"]], 90, loop=False)],
              [state("default", anim="sit", script="ladybug"), state("fly", "buzz", "fly")],
              [sound("buzz", CD + "buzz.wav")],
              [("ladybug", f + "ladybug.txt")], {"ladybug.txt": source}, prefs="xpos_716 ypos_96")
    return obj.write()


# ---------------------------------------------------------------- screens

ROOMKIT = sheet_index.sheet("roomkit")


def room_frames(wall):
    """The background of a screen: wall bands, floor bands and the skirting board, one frame set each.

    The first frame also gives the screen its size of 800 x 600 and keeps it at (0, 0), so that
    children are placed in screen coordinates."""
    frames = [Frame("bg", wall, "0\\800", "0\\600", sheet=ROOMKIT)]
    y = sheets.WALL
    n = 1
    while y < 420:
        frames.append(Frame("wall%d" % n, wall, "0", str(y), sheet=ROOMKIT))
        y += sheets.WALL
        n += 1
    n = 1
    while y < 600:
        frames.append(Frame("floor%d" % n, "floor", "0", str(y), sheet=ROOMKIT))
        y += sheets.FLOOR
        n += 1
    frames.append(Frame("skirt", "skirt", "0", "412", sheet=ROOMKIT))
    return frames


def room_anim(frames):
    return Anim("room", [[f.name] for f in frames], 1000)


def screen(folder, name, wall, sound_name=None, sounds=(), script=None, children=(), line5="nothing"):
    frames = room_frames(wall)
    scripts, sources = [], {}
    if script:
        scripts = [("screen", folder + "screen.txt")]
        sources = {"screen.txt": script}
    obj = Obj(folder, "hall", name, gp("roomkit"), ROOMKIT, frames, [room_anim(frames)],
              [state("default", sound_name or "nothing", "room", "screen" if script else "nothing")],
              list(sounds), scripts, sources, children, line5=line5)
    return obj.write()


def door_kinds():
    """Doors to other screens, lift doors, and doors to rooms still being built."""
    sheet = sheet_index.sheet("doors")
    made = {}
    for kind, sprite, overlay, spot in (("door", "door", "windowlit", sheets.DOOR_WINDOW),
                                        ("liftdoor", "liftdoor", "arrowslit", sheets.LIFT_ARROWS)):
        f = G + kind + "\\"
        write_frames(f + "frames.txt", [Frame(sprite, sprite), Frame(overlay, overlay, "stable+%d" % spot[0],
                                                                       "stable+%d" % spot[1])], sheet, f)
        write_anims(f + "animations.txt", gp("doors"), f + "frames.txt",
                    [Anim("closed", [[sprite]]), Anim("lit", [[sprite], [overlay]])], None)
        write_states(f + "states.txt", [state("default", anim="closed", script="doorclosed"),
                                        state("highlight", anim="lit", script="doorlit")])
        write_scripts(f + "scripts.txt", [("globalscript_doorclosed", None), ("globalscript_doorlit", None)], f)
        write_data(f + "data.txt", f + "states.txt", f + "animations.txt", "nothing", f + "scripts.txt")
        made[kind] = f + "data.txt"
    # Signs: one object kind whose state picks the sign.
    f = G + "sign\\"
    signs = ["teddy", "tools", "lift", "puzzles", "games", "paint"]
    write_frames(f + "frames.txt", [Frame(n, "sign" + n) for n in signs], sheet, f)
    write_anims(f + "animations.txt", gp("doors"), f + "frames.txt", [Anim(n, [[n]]) for n in signs], f)
    write_states(f + "states.txt", [state(n, anim=n) for n in signs])
    write_data(f + "data.txt", f + "states.txt", f + "animations.txt")
    made["sign"] = f + "data.txt"
    return made


DOOR_Y, SIGN_Y = 236, 192


def window():
    """A window; halls and rooms share its descriptor."""
    return picture(G + "window\\", "window", "decor", "window")


def hall(kinds):
    f = S + "floor1hall1\\"
    doors = [("floor1doorroom1", "door", "teddy"), ("floor1emptyroom1", "door", "tools"),
             ("elevator", "liftdoor", "lift"), ("workshop", "door", "puzzles"),
             ("gamesroom", "door", "games"), ("paintstudio", "door", "paint")]
    children = [child(window(), *at(250, 44))]
    for i, (name, kind, sign) in enumerate(doors):
        x = 14 + 104 * i
        path = f + name + ".txt"
        write_descriptor(path, "button", name, kinds[kind], (sheets.DOOR_W, sheets.DOOR_H))
        children.append(child(path, *at(x, DOOR_Y)))
        sign_path = f + "sign" + sign + ".txt"
        write_descriptor(sign_path, "button", "sign" + sign, kinds["sign"], (sheets.SIGN_W, sheets.SIGN_H),
                         prefs="state_" + sign)
        children.append(child(sign_path, "state_" + sign, *at(x - 4, SIGN_Y)))
    children.append("GlobalObject_doctor")
    return screen(f, "floor1hall1", "wallhall", "enter", [sound("enter", "globalsound_door")],
                  children=children, line5="randomhotspot_ladybug_ladybug")


def room(f, name, wall, kinds, children):
    """A room of a floor: a door back to the hall, its own children, and the doctor."""
    write_descriptor(f + "floor1hall1.txt", "button", "floor1hall1", kinds["door"], (sheets.DOOR_W, sheets.DOOR_H))
    children = [child(f + "floor1hall1.txt", *at(20, DOOR_Y))] + children + ["GlobalObject_doctor"]
    return screen(f, name, wall, "enter", [sound("enter", "globalsound_door")], children=children)


def patient_room(kinds):
    f = S + "floor1doorroom1\\"
    return room(f, "floor1doorroom1", "wallpatient", kinds, [
        child(window(), *at(150, 60)), child(picture(f + "bed\\", "bed", "decor", "bed"), *at(270, 300)),
        child(teddy()), child(picture(f + "basket\\", "basket", "decor", "basket"), *at(500, 110)),
        child(toy_wheel(f + "toywheel\\"), *at(520, 130))])


def teddy():
    f = S + "floor1doorroom1\\teddy\\"
    sheet = sheet_index.sheet(f + "teddy.bmp")
    face = ("stable+40", "stable+34")
    frames = [Frame("body", "body", "325", "196", [("paw", 6, 84, 42, 134), ("tummy", 46, 86, 106, 150)]),
              Frame("bodyup", "body", "325", "184")]
    frames += [Frame(n, n, *face) for n in ("facesad", "facesadblink", "faceouch1", "faceouch2", "facesmile",
                                             "facesmileblink", "facehappy", "facehappy2")]
    frames += [Frame("bandage", "bandage", "stable", "stable+100")]
    frames += [Frame(n, n, "stable+106", "stable") for n in ("heart1", "heart2", "heart3")]
    happy = [["body", "bodyup"], ["facehappy", "facehappy2"], ["bandage"], ["heart1", "heart2", "heart3"]]
    anims = [
        Anim("sore", [["body"], ["facesad"] * 6 + ["facesadblink"]], 400),
        Anim("sadtalk", [["body"], ["facesad", "faceouch2", "facesad", "facesadblink"]], 220),
        Anim("owww", [["body"], ["faceouch1", "faceouch2"]], 250),
        Anim("giggle", [["body"], ["facehappy", "facehappy2"]], 160),
        Anim("bandaged", [["body"], ["facesmile"] * 7 + ["facesmileblink"], ["bandage"]], 350),
        Anim("thanks", [["body"], ["facesmile", "facehappy2"], ["bandage"]], 200),
        # The body bounces in two steps while the hearts float up in three.
        Anim("happy", happy, 300),
        Anim("cheer", happy, 180),
    ]
    # Speaking states run once and come back. Each has an animation of its own: when a state
    # ends, its animation timer stops, and the state it returns to starts its animation again
    # only when that animation is a different one.
    states = [
        state("default", anim="sore", script="sore"),
        state("sniffle", "sniffle", "sadtalk"),
        state("default-owww", "owww", "owww"),
        state("soregiggle", "giggle", "giggle"),
        state("better1", anim="bandaged", script="bandaged"),
        state("thankyou", "thankyou", "thanks"),
        state("bandagedgiggle", "giggle", "thanks"),
        state("better2", anim="happy", script="happy"),
        state("hooray", "hooray", "cheer"),
        state("happygiggle", "giggle", "cheer"),
    ]
    sounds = [sound(n, CD + "sounds\\" + n + ".wav") for n in ("sniffle", "owww", "thankyou", "hooray", "giggle")]
    book = "elseif action = *medicalbookmouseclick\nmtp toobj_doctor_runstate_info<objectname>\n"
    sources = {
        "scripts\\sore.txt": "begin\nif action = *bandagemouseclick\nchange better1\nrunstate thankyou\n"
                             "mtp cursor_hand\nelseif action = pawhandmouseclick\nrunstate default-owww\n"
                             "elseif action = *handmouseclick\nrunstate sniffle\n"
                             "elseif action = giggle\nrunstate soregiggle\n" + book + "endif\nend\n",
        "scripts\\bandaged.txt": "begin\nif action = *handmouseclick\nchange <incrementstate>\nrunstate hooray\n"
                                 "mtp playfloordone\nelseif action = giggle\nrunstate bandagedgiggle\n"
                                 + book + "endif\nend\n",
        "scripts\\happy.txt": "begin\nif action = *handmouseclick\nrunstate happygiggle\n"
                              "elseif action = giggle\nrunstate happygiggle\n" + book + "endif\nend\n",
    }
    scripts = [(n, f + "scripts\\" + n + ".txt") for n in ("sore", "bandaged", "happy")]
    obj = Obj(f, "patient", "teddy", CD + "teddy.bmp", sheet, frames, anims, states, sounds, scripts, sources)
    return obj


TOYS = [("duck", "quack"), ("drum", "drum"), ("ball", "boing"), ("trumpet", "toot")]


def toy_wheel(f):
    """A pie menu of toys: each toy wiggles and makes Teddy giggle.

    Teddy's own state script decides how to giggle: the toys send it the pointer action "giggle"."""
    sheet = sheet_index.sheet("toys")
    children = []
    for toy, noise in TOYS:
        tf = f + toy + "\\"
        obj = Obj(tf, "button", toy, gp("toys"), sheet,
                  [Frame(toy, toy), Frame("ring", "ring"), Frame(toy + "left", toy + "left"),
                   Frame(toy + "right", toy + "right")],
                  [Anim("still", [[toy]]), Anim("lit", [[toy], ["ring"]]),
                   Anim("wiggle", [[toy + "left", toy + "right"] * 3 + [toy]], 110, loop=False)],
                  hover_states() + [state("play", noise, "wiggle", "lit")],
                  [sound(noise, CD + noise + ".wav")],
                  HOVER_SCRIPTS, click_source("runstate play", "mtp totype_patient_useraction_giggle"))
        children.append(child(obj))
    wheel = Obj(f, "piemenu", "toywheel", children=children)
    return wheel


def tool_room(kinds):
    f = S + "floor1emptyroom1\\"
    decor = sheet_index.sheet("decor")
    # The box is named after the tool it gives: the game logic answers "tool_bandage" with
    # "toobj_bandage_runscript_toolwon" sent to this screen.
    box = Obj(f + "bandage\\", "button", "bandage", gp("decor"), decor,
              [Frame("box", "box"), Frame("boxlit", "boxlit")],
              [Anim("still", [["box"]]), Anim("lit", [["boxlit"]])],
              HOVER_STATES, [], [("idle", HOVER_KIT + "hover.txt"), ("lit", HOVER_KIT + "unhover.txt"),
                                   ("toolwon", f + "bandage\\toolwon.txt")],
              dict(click_source("mtp tool_bandage"), **{"toolwon.txt": """
begin
mtp toscreen_tools_addglobalobj_bandagetool
mtp cursor_bandage
mtp toobj_sparkle_runstate_shine
end
"""}))
    sparkle = Obj(f + "sparkle\\", "button", "sparkle", gp("decor"), decor,
                  [virtual("none", 96, 80), Frame("sparkle1", "sparkle1"), Frame("sparkle2", "sparkle2"),
                   Frame("sparkle3", "sparkle3")],
                  [Anim("none", [["none"]]), Anim("shine", [["sparkle1", "sparkle2", "sparkle3", "sparkle2", "sparkle3", "none"]],
                                                  120, loop=False)],
                  [state("default", anim="none"), state("shine", "sparkle", "shine")],
                  [sound("globalsound_sparkle", "nothing", "nothing", "nothing")])
    sign = f + "signtools.txt"
    write_descriptor(sign, "button", "signtools", kinds["sign"], (sheets.SIGN_W, sheets.SIGN_H), prefs="state_tools")
    return room(f, "floor1emptyroom1", "walltool", kinds, [
        child(sign, "state_tools", *at(330, 80)), child(picture(f + "cabinet\\", "cabinet", "decor", "cabinet"), *at(300, 268)),
        child(box, *at(328, 192)), child(sparkle, *at(332, 188))])


def panel_lit(other):
    """The script of a lit part of the lift panel: the pointer moves to the other part, or off."""
    return """
begin
if action = %shandmouseover
change %slit
elseif action = handmouseover
change default
elseif action = *mouseovernot
change default
endif
subscript <CurrentDirectory>\\press.txt
end
""" % (other, other)


def elevator():
    f = S + "elevator\\"
    lift = sheet_index.sheet("lift")
    buttons = sheet_index.sheet("buttons")
    indicator = picture(f + "indicator\\", "indicator", "lift", "indicator")
    sx, sy = sheets.PANEL_STAR
    bx, by = sheets.PANEL_BELL
    star_region = ("star", sx, sy, sx + 100, sy + 100)
    bell_region = ("bell", bx, by, bx + 72, by + 72)
    panel = Obj(f + "panel\\", "button", "panel", gp("lift"), lift,
                [Frame("panel", "panel", regions=[star_region, bell_region]),
                 Frame("starlit", "starlit", "stable+%d" % sx, "stable+%d" % sy, [("star", 0, 0, 100, 100)]),
                 Frame("belllit", "belllit", "stable+%d" % bx, "stable+%d" % by, [("bell", 0, 0, 72, 72)])],
                [Anim("plain", [["panel"]]), Anim("starlit", [["panel"], ["starlit"]]),
                 Anim("belllit", [["panel"], ["belllit"]])],
                [state("default", anim="plain", script="plain"), state("starlit", anim="starlit", script="starlit"),
                 state("belllit", anim="belllit", script="belllit")],
                [sound("ding", "globalsound_chime")],
                [(n, f + "panel\\" + n + ".txt") for n in ("plain", "starlit", "belllit")],
                {"plain.txt": """
begin
if action = starhandmouseover
change starlit
elseif action = bellhandmouseover
change belllit
endif
subscript <CurrentDirectory>\\press.txt
end
""",
                 "starlit.txt": panel_lit("bell"),
                 "belllit.txt": panel_lit("star"),
                 "press.txt": """
if action = starhandmouseclick
mtp valuescreen
elseif action = bellhandmouseclick
runsound ding
endif
"""})
    children = [child(indicator, *at(315, 24)), child(floor_menu(f + "floormenu\\", buttons)),
                child(panel, *at(320, 110)), "GlobalObject_doctor"]
    return screen(f, "elevator", "walllift", "chime", [sound("globalsound_chime", "nothing", "nothing", "nothing")],
                  children=children)


def floor_menu(f, buttons):
    """A scroll menu of floor buttons (type "tool", which is what a scroll menu pages) with two arrows."""
    fl = f + "floors\\"
    frames = [Frame("floor%d" % n, "floor%d" % n) for n in range(1, 7)] + [Frame("ring", "ring")]
    write_frames(fl + "frames.txt", frames, buttons, fl)
    for n in range(1, 7):
        write_anims(fl + "animations\\floor%d.txt" % n, gp("buttons"), fl + "frames.txt",
                    [Anim("still", [["floor%d" % n]]), Anim("lit", [["floor%d" % n], ["ring"]])], None)
    # Floors 2 to 6 share one data file; <ObjectName> picks each one's animation file.
    for kind, statement in (("", "mtp toobj_doctor_runstate_comingsoon"), ("ground\\", "mtp cs_floor1hall1")):
        d = fl + kind
        write_source(d + "click.txt", click(statement))
        write_data(d + "data.txt", HOVER_STATES, fl + "animations\\<ObjectName>.txt", "nothing", HOVER_SCRIPTS)
    children = []
    arrows = {}
    for arrow, message in (("arrowup", "mtp scrollbackward"), ("arrowdown", "mtp scrollforward")):
        arrows[arrow] = child(lit_button(f + arrow + "\\", arrow, "buttons", arrow, "ring", ["runsound click", message],
                                         [sound("click", "globalsound_click")]))
    children.append(arrows["arrowup"])
    for n in range(1, 7):
        path = f + "floor%d.txt" % n
        write_descriptor(path, "tool", "floor%d" % n, fl + ("ground\\" if n == 1 else "") + "data.txt", (72, 72))
        children.append(child(path))
    children.append(arrows["arrowdown"])
    menu = Obj(f, "scrollmenu", "floormenu", children=children,
               line5="startx_60 starty_20 horizontal_off NumItems_4")
    return menu


def reminder(n):
    f = S + "reminder%d\\" % n
    sheet = sheet_index.sheet("reminders")
    iw = sheets.REMINDER_ICON
    ww, wh = sheets.REMINDER_WORDS
    card = Obj(f + "card\\", "button", "card", gp("reminders"), sheet,
               [Frame("icon", "icon%d" % n, str(400 - iw // 2), "96"), Frame("words", "words%d" % n, str(400 - ww // 2), "250")],
               [Anim("still", [["icon"], ["words"]])], [state("default", anim="still")])
    children = [child(card), child(G + "backbutton\\object.txt", *at(325, 340))]
    return screen(f, "reminderscreen%d" % n, "wallpeach", "reminder", [sound("reminder", CD + "reminder.wav")],
                  children=children)


def back_button():
    return lit_button(G + "backbutton\\", "back", "buttons", "back", "pillring", ["mtp cs_elevator"]).write()


def intro():
    f = S + "intro\\"
    art = sheet_index.sheet("intro")
    buttons = sheet_index.sheet("buttons")
    title = picture(f + "title\\", "title", "intro", "title")
    play = Obj(f + "playbutton\\", "button", "playbutton", gp("buttons"), buttons,
               [Frame("play", "play"), Frame("playlit", "playlit")],
               [Anim("still", [["play"]]), Anim("lit", [["playlit"]])],
               [state("default", anim="still", script="hoveridle"), state("highlight", anim="lit", script="hoverlit")],
               [], [("globalscript_hoveridle", None), ("globalscript_hoverlit", None)])
    # A blinking arrow: every other frame is a virtual frame, which shows nothing.
    hint = Obj(f + "hint\\", "button", "hint", gp("buttons"), buttons,
               [Frame("arrow", "hint"), virtual("gap", 90, 64)],
               [Anim("blink", [["arrow", "gap"]], 450)], [state("default", anim="blink")])
    # The ambulance starts at the left edge and drives 20 pixels a step ("stable+20") until it stops.
    # Its roof light is a second frame set that flashes while it drives; the light is placed against
    # the drawn position of the leading frame, which a "stable+20" frame shows 20 pixels on.
    lx, ly = sheets.AMBULANCE_LIGHT
    steps = 16
    ambulance = Obj(f + "ambulance\\", "button", "ambulance", gp("intro"), art,
                    [Frame("start", "ambulance", "0", "stable"), Frame("drive", "ambulance", "stable+20", "stable"),
                     Frame("firstlight", "lightred", "stable+%d" % lx, "stable+%d" % ly),
                     Frame("red", "lightred", "stable+%d" % (lx + 20), "stable+%d" % ly),
                     Frame("blue", "lightblue", "stable+%d" % (lx + 20), "stable+%d" % ly)],
                    [Anim("arrive", [["start"] + ["drive"] * steps,
                                     ["firstlight"] + ["blue", "red"] * (steps // 2)], 110, loop=False)],
                    [state("default", anim="arrive")])
    script = """
begin
if action = *mouseclick
mtp cs_floor1hall1
endif
end
"""
    children = [child(title, *at(170, 40)), child(play, *at(344, 190)), child(hint, *at(464, 214)),
                child(ambulance, *at(0, 452))]
    return screen(f, "introscreen", "wallpeach", "welcome", [sound("welcome", CD + "welcome.wav")], script,
                  children)


def tools_screen():
    f = S + "tools\\"
    sheet = sheet_index.sheet(f + "toolbar.bmp")
    cap, mid = sheets.TRAY_CAP, sheets.TRAY_MID
    # A one-pixel transparent first frame keeps the tool bar screen at (0, 0) with the size of the
    # window; the tray is drawn by the frame sets after it.
    frames = [Frame("anchor", "anchor", "0\\800", "0\\600"), Frame("left", "trayleft", "40", "490")]
    x = 40 + cap
    for i in range(4):
        frames.append(Frame("middle%d" % (i + 1), "traymiddle", str(x), "490"))
        x += mid
    frames.append(Frame("right", "trayright", str(x), "490"))
    obj = Obj(f, "overlay", "tools", CD + "toolbar.bmp", sheet, frames, [Anim("tray", [[fr.name] for fr in frames])],
              [state("default", anim="tray")], children=["GlobalObject_handtool", "GlobalObject_medicalbooktool"])
    return obj.write()


def cursors_screen():
    f = S + "cursors\\"
    dialog_f = f + "exitdialog\\"
    yes = lit_button(dialog_f + "yes\\", "yes", "buttons", "yes", "pillring", ["mtp exitgame"])
    # "No" hides the question; the cursor message also keeps this click from reaching the screen below.
    no = lit_button(dialog_f + "no\\", "no", "buttons", "no", "pillring",
                    ["mtp hidetype_dialog", "mtp cursor_hand", "mtp endexitondemand"])
    dialog = picture(dialog_f, "exitdialog", "buttons", "dialog")
    dialog.kind = "dialog"
    dialog.children = [child(yes, *at(16, 100)), child(no, *at(174, 100))]
    obj = Obj(f, "overlay", "cursors", children=[child(dialog, "visible_off", *at(230, 200))])
    return obj.write()


def info_files(screens):
    put("\\Info\\screens.txt", screens)
    put("\\Info\\TimeToLoad.txt", launch_art.time_to_load(FILES))
    put("\\Info\\maker.txt", ["web=https://www.example.org/teddyclinic", "support=help@example.org",
                             "purchase=https://shop.example.org/teddyclinic",
                             "description=Teddy Clinic: a game for children of 3 to 8"])


def build():
    import room_paint
    md = sys.modules[__name__]
    global_registries()
    hover_kit()
    objects = cursors() + tools() + [doctor()] + room_puzzle.cursors(md) + room_paint.global_objects(md)
    put("\\Info\\globalgameobjects.txt", objects)
    put("\\Info\\globalHotspotobjects.txt", [ladybug()])
    back_button()
    kinds = door_kinds()
    screens = [intro(), tools_screen(), cursors_screen(), hall(kinds), patient_room(kinds), tool_room(kinds),
               elevator()] + [reminder(n) for n in (1, 2, 3)] + room_arcade.screens(md, kinds) + [room_puzzle.workshop(md, kinds), room_paint.build(md)]
    launch_art.role_model(md)
    info_files(screens)


def game_file(game, game_path):
    return os.path.join(game, *game_path.strip("\\").split("\\"))


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    build()
    for game_path, lines in sorted(FILES.items()):
        target = game_file(argv[1], game_path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write("".join(line + "\r\n" for line in lines).encode("ascii"))
    print("%d text files written" % len(FILES))


if __name__ == "__main__":
    main(sys.argv)
