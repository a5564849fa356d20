#!/usr/bin/env python3
"""Checks a game folder against the data formats and follows its messages.

What it checks:
  - every text file ends its lines with CR LF; no settings file is shipped;
  - registries, descriptors, data, state, animation, frame, region, sound and
    script files have the right records, and every file they name exists
    (letter case ignored, ".wav" played as ".wma");
  - every state's sound, animation and script exists; every frame named by an
    animation exists and lies inside its picture; x/y lines parse;
  - scripts parse into the statements they were written with (a statement
    that contains "end" or "else" would end its block early);
  - every statement of every script is followed through the objects, the
    screens and the game logic: states, sounds and objects it names exist,
    and no message is dropped or ignored on its way; so are the messages a
    puzzle board sends (the doctor on each piece, a solved puzzle);
  - puzzle files (and their "InfoEasy" twins) hold whole records whose piece
    types have states in the piece data file;
  - pictures are 24-bit bitmaps without a grey fringe round their sprites;
  - every file of the folder is used.

Usage: check_game.py GAME_FOLDER      (exit status 1 when a problem is found)
"""

import os
import sys

import check_arcade
import game_model as gm
import launch_art
import wizard_art
import room_paint
from game_model import find_ci, sf_remove, split_nonempty

KEY = (200, 200, 200)
SETTINGS = {"gamerunning.txt", "userdata.txt", "helpsys.txt", "gamemode.txt", "difficultylevel.txt",
            "personalize.txt", "graphicsmode.txt", "dialogmode.txt", "dialogmode2.txt", "general.txt"}
DOCTOR_STATES = ["helpmedicalbook", "helppatientroom", "helptoolroom", "helpelevator", "helptoolitem",
                 "alreadyhaveone", "toomany", "floordone", "tryagain", "startover"]
STRUCTURE = ("begin", "end")


class Checker:
    def __init__(self, root):
        self.root = root
        self.game = gm.Game(root)
        self.problems = self.game.problems
        self.bitmaps = {}
        self.flows = set()
        self.temporary = {}

    def problem(self, where, text):
        self.problems.append("%s: %s" % (where, text))

    # ------------------------------------------------------------ files

    def check_text_files(self):
        for dirpath, _, files in os.walk(self.root):
            for name in files:
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, self.root)
                if name.lower() in SETTINGS and os.path.dirname(rel) == "":
                    self.problem(rel, "a settings file must not be shipped")
                if not name.lower().endswith(".txt"):
                    if not name.lower().endswith((".bmp", ".wma")):
                        self.problem(rel, "unexpected kind of file")
                    continue
                data = open(path, "rb").read()
                if data and not data.endswith(b"\r\n"):
                    self.problem(rel, "last line does not end with CR LF")
                if data.replace(b"\r\n", b"").find(b"\n") >= 0 or data.replace(b"\r\n", b"").find(b"\r") >= 0:
                    self.problem(rel, "a line ends without CR LF")
                try:
                    data.decode("ascii")
                except UnicodeDecodeError:
                    self.problem(rel, "not plain ASCII")

    def check_info(self):
        g = self.game
        for name in ("introscreen", "tools", "cursors", "floor1hall1", "elevator",
                     "reminderscreen1", "reminderscreen2", "reminderscreen3"):
            if name not in g.screens:
                self.problem("\\Info\\screens.txt", "no screen %s" % name)
        for name in ("handcursor", "personcursor", "doctor", "handtool", "medicalbooktool"):
            if name not in g.global_objects:
                self.problem("\\Info\\globalgameobjects.txt", "no global object %s" % name)
        doctor = g.global_objects.get("doctor")
        if doctor is not None:
            if doctor.type.lower() != "doctor":
                self.problem(doctor.descriptor, "the doctor's type must be doctor")
            for s in DOCTOR_STATES:
                if s not in doctor.states:
                    self.problem(doctor.descriptor, "the doctor has no state %s" % s)
        launch_art.check_launch(self)
        wizard_art.check_wizard(self)
        maker = g.read("\\Info\\maker.txt", "maker") or []
        keys = [l.split("=", 1)[0] for l in maker]
        if keys != ["web", "support", "purchase", "description"]:
            self.problem("\\Info\\maker.txt", "lines web=, support=, purchase=, description= expected")
        for extra in ("\\Info\\doodle.wma", "\\Info\\GlobalReferences\\images\\person\\doctorsuit.bmp",
                      "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt",
                      "\\Info\\GlobalReferences\\Buttons\\Stamps\\StampData.txt"):
            if g.use(extra) is None:
                self.problem(extra, "missing")
        for path in ("\\Info\\TimeToLoad.txt", "\\Info\\maker.txt"):
            g.use(path)

    def check_unused(self):
        for dirpath, _, files in os.walk(self.root):
            for name in files:
                path = os.path.normpath(os.path.join(dirpath, name))
                if path not in self.game.used_files:
                    self.problem(os.path.relpath(path, self.root), "not used by the game")

    # ------------------------------------------------------------ objects

    def walk(self):
        """(object, chain of containers from the screen down) for every object on every screen."""
        seen = []

        def visit(obj, chain):
            seen.append((obj, chain))
            for c in obj.children + [cell for cell, _ in getattr(obj, "cells", [])]:
                visit(c, chain + [obj])

        for screen in self.game.screens.values():
            visit(screen, [])
        on_screens = {id(o) for o, _ in seen}
        for obj in self.game.global_objects.values():
            if id(obj) not in on_screens:
                visit(obj, [])
        return seen

    def check_objects(self):
        done = set()
        for obj, chain in self.walk():
            if id(obj) in done:
                continue
            done.add(id(obj))
            self.check_object(obj)
        if self.game.piece_data is not None:
            self.check_object(self.game.piece_data)
        for obj, chain in self.walk():
            self.follow_scripts(obj, chain)

    def check_object(self, obj):
        where = obj.where()
        for name, snd, anim, script, at in obj.states.values():
            if snd.lower() not in ("nothing", "unchanged") and snd.lower() not in obj.sounds:
                self.problem(at, "state %s: no sound %s" % (name, snd))
            if anim.lower() not in ("nothing", "unchanged", "terminate") and anim.lower() not in obj.anims:
                self.problem(at, "state %s: no animation %s" % (name, anim))
            if script.lower() != "nothing" and script.lower() not in obj.scripts:
                self.problem(at, "state %s: no script %s" % (name, script))
        if obj.picture_file:
            self.check_frames(obj)
        for key, script in obj.scripts.items():
            self.check_parse(obj, script)

    def bitmap(self, game_path):
        if game_path not in self.bitmaps:
            real = self.game.real(game_path)
            try:
                self.bitmaps[game_path] = gm.read_bmp(real)
            except (ValueError, OSError, TypeError) as e:
                self.problem(game_path, str(e))
                self.bitmaps[game_path] = None
        return self.bitmaps[game_path]

    def check_frames(self, obj):
        bmp = self.bitmap(obj.picture_file)
        if bmp is None:
            return
        width, height, rows = bmp
        for f in obj.frames.values():
            if f.is_virtual:
                if tuple(rows[0][0:3][::-1]) != KEY:
                    self.problem(obj.picture_file, "a virtual frame shows the top-left pixel, which is not the grey")
                continue
            if f.tx < 0 or f.ty < 0 or f.tx + f.w > width or f.ty + f.h > height:
                self.problem(obj.where(), "frame %s lies outside its picture %s" % (f.name, obj.picture_file))
            for r in f.regions:
                if not (0 <= r[1] <= r[3] <= f.w and 0 <= r[2] <= r[4] <= f.h):
                    self.problem(obj.where(), "frame %s: region %s outside the frame" % (f.name, r[0]))

    def check_pictures(self):
        for dirpath, _, files in os.walk(self.root):
            for name in files:
                if not name.lower().endswith(".bmp"):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, self.root)
                try:
                    width, height, rows = gm.read_bmp(path)
                except ValueError as e:
                    self.problem(rel, str(e))
                    continue
                fringe = 0
                for y in range(height):
                    row = rows[y]
                    for x in range(width):
                        i = 3 * x
                        b, g, r = row[i], row[i + 1], row[i + 2]
                        if (r, g, b) == KEY:
                            continue
                        if abs(r - 200) + abs(g - 200) + abs(b - 200) > 45:
                            continue
                        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                            if 0 <= nx < width and 0 <= ny < height:
                                j = 3 * nx
                                if tuple(rows[ny][j:j + 3]) == KEY:
                                    fringe += 1
                                    break
                if fringe:
                    self.problem(rel, "%d grey fringe pixels beside the transparent grey" % fringe)

    def check_parse(self, obj, script):
        expected = 0
        for line in script.lines:
            words = line.split()
            low = line.lower()
            if not words:
                continue
            if words[0].lower() == "begin" or words[0] == "if" or low.strip() == "end":
                continue
            if "elseif" in low or "else" in low or "endif" in low:
                continue
            expected += 1
        got = sum(1 for _ in gm.actions(script.tree))
        if got != expected:
            self.problem(script.source, "parses into %d statements, written with %d (a block word inside a "
                                        "statement?)" % (got, expected))
        for cmd in iter_commands(script.tree):
            if cmd.kind in ("boolif1", "boolelseif1"):
                words = cmd.text.split()
                if len(words) < 3 or words[0].lower() != "action":
                    self.problem(script.source, "condition %r cannot be tested" % cmd.text.strip())
                elif "*" in words[2] and not (words[2].startswith("*") or words[2].endswith("*")):
                    self.problem(script.source, "pattern %s: a * inside a pattern matches by its start" % words[2])

    # ------------------------------------------------------------ following statements

    def follow_scripts(self, obj, chain):
        self.current = chain[0] if chain else obj
        for name, snd, anim, script, at in obj.states.values():
            s = obj.scripts.get(script.lower())
            if s is not None:
                self.run(obj, chain, s, name, 0)

    def execute(self, obj, chain, script, state, value, depth, where):
        """Runs a script with action = value as the engine does; True when some statement ran."""
        ran = [False]

        def go(cmd):
            if cmd.kind == "action":
                ran[0] = True
                self.interpret(obj, chain, cmd.text, state, depth, where)
                return ""
            if cmd.kind == "if":
                for branch in cmd.children:
                    if go(branch) == "true":
                        break
                return "true"
            if cmd.kind in ("boolif1", "boolelseif1"):
                words = cmd.text.split()
                if len(words) < 3 or not gm.pattern_matches(words[2], value):
                    return "false"
            for c in cmd.children:
                go(c)
            return "true"

        go(script.tree)
        return ran[0]

    def run(self, obj, chain, script, state, depth):
        for text, conditions in gm.actions(script.tree):
            self.interpret(obj, chain, text, state, depth, "%s [%s]" % (script.source, " ".join(conditions)))

    def substitute(self, obj, chain, arg, state):
        for macro, value in (("<rootobjectname>", gm.root_name(obj.name)), ("<objectname>", obj.name),
                             ("<parentobjectname>", chain[-1].name if chain else None)):
            if find_ci(arg, macro) >= 0:
                if value is not None:
                    arg = gm.sf_replace(arg, macro, value)
                break
        arg = gm.sf_replace(arg, "<objecttype>", obj.type)
        if find_ci(arg, "<currentstate>") >= 0:
            arg = gm.sf_replace(arg, "<currentstate>", state)
        else:
            root = sf_remove(sf_remove(state, "-highlight"), "highlight")
            arg = gm.sf_replace(arg, "<currentrootstate>", root)
        if find_ci(arg, "<incrementstate>") >= 0:
            if state.lower() == "default":
                nxt = "better1"
            elif "better" in state.lower():
                rest = sf_remove(state, "better")
                nxt = "better%d" % (int(rest) + 1) if rest.isdigit() else state
            else:
                nxt = state
            arg = gm.sf_replace(arg, "<incrementstate>", nxt)
        return arg

    def interpret(self, obj, chain, text, state, depth, where):
        words = split_nonempty(text, " ")
        if not words:
            return
        command = words[0].lower()
        arg = self.substitute(obj, chain, words[1], state) if len(words) > 1 else ""
        if command == "mtp":
            self.up(obj, chain, arg, depth, where)
        elif command in ("change", "runstate"):
            self.need_state(obj, arg, where)
            if command == "runstate":
                self.temporary.setdefault(id(obj), set()).add(arg.lower())
        elif command == "runsound":
            if arg.lower() not in obj.sounds:
                self.problem(where, "%s has no sound %s" % (obj.name, arg))
        elif "showtype" in command:
            self.handle(obj, chain, text, depth, where)
        else:
            self.problem(where, "statement %r does nothing" % text)

    def need_state(self, obj, name, where):
        if name.lower() not in obj.states:
            self.problem(where, "%s has no state %s" % (obj.name, name))

    def up(self, obj, chain, message, depth, where):
        if chain:
            self.handle(chain[-1], chain[:-1], message, depth, where, sender=obj)
        else:
            self.layer(message, obj, depth, where)

    def handle(self, obj, chain, message, depth, where, sender=None):
        if depth > 25:
            self.problem(where, "message %s goes round in circles" % message)
            return
        depth += 1
        low = message.lower()
        pieces = split_nonempty(message, "_")
        if obj.kind == "ScreenObject":
            is_tools = obj.name.lower() == "tools"
            if "addglobalobj" in low:
                return self.plain(obj, chain, message, pieces, depth, where)
            if low in ("inctoolcounter", "dectoolcounter"):
                return
            if ("tool" in low and not any(w in low for w in ("removeobj", "runscript", "toobj"))) or "subgame" in low:
                return self.up(obj, chain, message, depth, where)
            if is_tools and ("removeallchildren" in low or "removechildren" in low):
                return
            if is_tools and "addchild?" in low:
                tool = pieces[1] if len(pieces) > 1 else ""
                names = [sf_remove(sf_remove(c.name, "tool"), "cursor").lower() for c in obj.children]
                if tool.lower() in names:
                    return self.up(obj, chain, "tool_alreadyhavetool", depth, where)
                return self.up(obj, chain, "tool_yes_" + tool, depth, where)
            if "addchild" in low:
                name = pieces[1] if len(pieces) > 1 else ""
                if name.lower() not in self.game.global_objects:
                    self.problem(where, "%s: no global object %s to add" % (message, name))
                return
        if obj.kind == "PuzzleObject" and any(w in low for w in ("startpuzzle", "stoppuzzle", "resetpuzzle")):
            self.flows.add("puzzle %s: %s" % (obj.name, low))
            return
        if obj.kind == "ScrollMenu" and ("scrollforward" in low or "scrollbackward" in low):
            self.flows.add("scroll menu %s pages" % obj.name)
            return
        if obj.kind == "SubgameObject" and any(w in low for w in ("done", "won", "lost")):
            return self.up(obj, chain, message, depth, where)
        if check_arcade.is_play_area(obj) and check_arcade.handle(self, obj, chain, message, depth, where):
            return
        if obj.kind == "CanvasObject" and room_paint.handle_canvas(self, obj, message):
            return
        return self.plain(obj, chain, message, pieces, depth, where)

    def children_named(self, obj, name):
        return [c for c in obj.children if c.name.lower() == name.lower()]

    def children_typed(self, obj, kind):
        return [c for c in obj.children if c.type.lower() == kind.lower()]

    def plain(self, obj, chain, message, pieces, depth, where):
        verb = pieces[0].lower() if pieces else ""
        arg = pieces[1] if len(pieces) > 1 else ""
        payload = "_".join(pieces[2:])
        up = lambda: self.up(obj, chain, message, depth, where)
        if "showobj" in verb:
            if not self.children_named(obj, arg):
                return up()
            self.flows.add("showobj %s in %s" % (arg, obj.name))
            return
        if "runscript" in verb:
            script = obj.scripts.get(arg.lower())
            if script is None:
                self.problem(where, "%s has no script %s to run" % (obj.name, arg))
                return
            self.flows.add("%s runs script %s" % (obj.name, arg))
            return self.run(obj, chain, script, obj.state or "default", depth)
        if verb == "useraction":
            answered = False
            for name, _, _, script, _ in obj.states.values():
                tree = obj.scripts.get(script.lower())
                if tree is not None:
                    answered |= self.execute(obj, chain, tree, name, arg, depth, where)
            if not answered:
                self.problem(where, "%s: no state script of %s answers the action %s" % (message, obj.name, arg))
            return
        if any(w in verb for w in ("hidetype", "turnofftype", "turnontype")):
            if self.children_typed(obj, arg):
                self.flows.add("%s %s in %s" % (verb, arg, obj.name))
            return up()
        if "hideobj" in verb:
            if self.children_named(obj, arg):
                self.flows.add("hideobj %s in %s" % (arg, obj.name))
            return up()
        if verb == "addglobalobj":
            g = self.game.global_objects.get(arg.lower())
            if g is None:
                self.problem(where, "no global object %s to add" % arg)
            elif obj.name.lower() == "tools" and g.type.lower() != "tool":
                self.problem(where, "%s added to the tool bar is not a tool" % arg)
            else:
                self.flows.add("%s gets global object %s" % (obj.name, arg))
            return
        if "showtype" in verb:
            if not self.children_typed(obj, arg):
                self.problem(where, "%s: no child of type %s" % (message, arg))
            return
        if "totype" in verb:
            targets = self.children_typed(obj, arg)
            if not targets:
                return up()
            for t in targets:
                self.handle(t, chain + [obj], payload, depth, where)
            return
        if "toobj" in verb:
            targets = self.children_named(obj, arg)
            if not targets and arg.lower() == "doctor":
                targets = [self.game.global_objects["doctor"]]
            if not targets:
                self.problem(where, "%s: %s has no child %s; the message is dropped" % (message, obj.name, arg))
            for t in targets:
                self.handle(t, chain + [obj], payload, depth, where)
            return
        if verb == "toscreen":
            return up()
        if verb == "runstate" or verb in ("processstate", "changestate"):
            self.need_state(obj, arg, where)
            if verb == "runstate":
                self.temporary.setdefault(id(obj), set()).add(arg.lower())
            self.flows.add("%s %s %s" % (obj.name, verb, arg))
            return
        if verb == "copytocanvas" or "fillcolor" in verb:
            if not obj.picture_file:
                self.problem(where, "%s: %s has no picture" % (message, obj.name))
            self.flows.add("%s %s" % (obj.name, verb))
            return
        if "cs" in verb:
            return up()
        if "specialeffect" in verb:
            return  # effects are drawn by no display path of the game
        if verb == "incrementstate":
            nxt = self.substitute(obj, chain, "<incrementstate>", obj.state or "default")
            self.need_state(obj, nxt, where)
            self.flows.add("%s moves on to %s" % (obj.name, nxt))
            return
        if verb == "rundoctorstate":
            # The doctor is asked about the state the patient is in: each state it can be moved on to.
            for name in obj.states:
                if name.startswith("better"):
                    self.up(obj, chain, "toobj_doctor_runstate_%s%s" % (name, obj.name), depth, where)
            return
        if "removeobj" in verb:
            if not self.children_named(obj, arg):
                return up()
            return
        return up()

    def layer(self, message, sender, depth, where):
        g = self.game
        pieces = split_nonempty(message, "_")
        p = [x.lower() for x in pieces] + ["", "", ""]
        low = message.lower()
        for word in ("subtoydone", "subtoystart", "subgamedone", "resetalltools", "resettools", "buynow",
                     "screenprevious"):
            if word in low:
                self.problem(where, "%s contains %s, which the game logic acts on" % (message, word))
                return
        if p[0] == "cursor":
            if p[1] + "cursor" not in g.global_objects:
                self.problem(where, "%s: no global object %scursor" % (message, p[1]))
            else:
                self.flows.add("cursor becomes %s" % p[1])
            return
        if p[0] == "tool":
            if len(pieces) > 3:
                self.problem(where, "%s: a tool message of more than three pieces is ignored" % message)
                return
            screen = self.current
            if p[1] == "yes":
                self.flows.add("tool %s won in %s" % (p[2], screen.name if screen else "?"))
                self.to_screen(screen, "toobj_%s_runscript_toolwon" % pieces[2], depth, where)
                if p[2] != "medicalbook":
                    self.to_screen(screen, "toobj_doctor_runstate_helptoolitem", depth, where)
                return
            if p[1] in ("alreadyhavetool", "toomany"):
                return
            if p[1] + "tool" not in g.global_objects:
                self.problem(where, "%s: no global tool %stool" % (message, p[1]))
            tools = g.screens.get("tools")
            self.handle(tools, [], "Addchild?_" + pieces[1], depth, where)
            # The tool bar says "already have one" the second time.
            self.to_screen(screen, "toobj_doctor_runstate_alreadyhaveone", depth, where)
            return
        if p[0] == "toscreen":
            target = {"tools": "tools", "cursors": "cursors"}.get(p[1], p[1])
            if p[1] == "currentscreen":
                screen = self.current
            else:
                screen = g.screens.get(target)
            if screen is None:
                self.problem(where, "%s: no screen %s" % (message, pieces[1]))
                return
            return self.handle(screen, [], "_".join(pieces[2:]), depth, where)
        if p[0] == "cs":
            if p[1] not in g.screens:
                self.problem(where, "%s: no screen %s" % (message, p[1]))
            else:
                self.flows.add("screen change to %s" % p[1])
            return
        if p[0] == "toobj":
            return self.to_screen(self.current, message, depth, where)
        if p[0] == "subgame":
            return check_arcade.layer_subgame(self, message, pieces, where)
        if any(w in p[0] for w in ("hidetype", "turnofftype", "turnontype")):
            return  # these always travel up to the game logic, which has nothing to do with them
        if p[0] in ("hideobj", "playmusic", "stopmusic", "playfloordone", "playdemodone", "exitondemand",
                    "endexitondemand", "exitgame", "removeobj", "resetgame"):
            self.flows.add("game logic: %s" % p[0])
            return
        if "valuescreen" in low:
            for n in (1, 2, 3):
                if "reminderscreen%d" % n not in g.screens:
                    self.problem(where, "valuescreen: no reminderscreen%d" % n)
            self.flows.add("game logic: valuescreen")
            return
        self.problem(where, "the game logic ignores %s" % message)

    def to_screen(self, screen, message, depth, where):
        if screen is None:
            self.problem(where, "%s: no current screen" % message)
            return
        self.handle(screen, [], message, depth, where)

    def check_temporary_states(self):
        """States that run once (runstate) and the states that stay (change, preferences, returns)."""
        done = set()
        for obj, _ in self.walk():
            if id(obj) in done:
                continue
            done.add(id(obj))
            temporary = self.temporary.get(id(obj), set())
            for key, (name, snd, anim, script, at) in obj.states.items():
                a = obj.anims.get(anim.lower())
                if key in temporary:
                    if anim.lower() == "unchanged":
                        self.problem(at, "state %s runs once with the animation unchanged: when it ends, the "
                                         "animation it shares stops for good" % name)
                    elif a is not None and not a.loop and snd.lower() in obj.sounds:
                        self.check_cut(obj, name, snd, a, at)
                    continue
                if snd.lower() in ("nothing", "unchanged") or a is None or not a.loop:
                    continue
                if max(len(x) for x in a.sets) > 1:
                    self.problem(at, "state %s: its looping animation stops when its sound ends" % name)

    def check_cut(self, obj, name, snd, anim, at):
        """A state that runs once returns when its animation has shown its last frame, stopping its sound."""
        where, path = obj.sounds[snd.lower()]
        if where == "global":
            path = self.game.global_sounds.get(path.lower(), "")
        i = find_ci(path, ".wav")
        real = self.game.real(path[:i] + ".wma" + path[i + 4:] if i >= 0 else path)
        seconds = gm.wma_seconds(real) if real else None
        shown = (max(len(x) for x in anim.sets) - 1) * (anim.interval or 0) / 1000.0
        if seconds is not None and shown + 0.05 < seconds:
            self.problem(at, "state %s returns after %.2f s and cuts its %.2f s sound" % (name, shown, seconds))

    def check_puzzles(self):
        """What a puzzle board sends by itself: the pointer's messages, the doctor's explanation of each
        piece, and the messages of a solved puzzle."""
        for obj, chain in self.walk():
            if obj.kind != "PuzzleObject":
                continue
            self.current = chain[0] if chain else obj
            where = obj.where()
            if "highlight2" not in obj.sounds:
                self.problem(where, "a puzzle board plays the sound highlight2, which it lacks")
            states = self.game.piece_data.states if self.game.piece_data is not None else {}
            for kind, at in obj.pieces:
                if kind.lower() not in states:
                    self.problem(at, "piece type %s has no state in %s" % (kind, gm.PIECE_DATA))
            # Pieces the player places are of the type the cursor names.
            placed = set()
            for other, other_chain in self.walk():
                if (other_chain[0] if other_chain else other) is not self.current:
                    continue
                for script in other.scripts.values():
                    for text, _ in gm.actions(script.tree):
                        words = split_nonempty(text, " ")
                        if len(words) > 1 and words[0].lower() == "mtp" and words[1].lower().startswith("cursor_"):
                            placed.add(words[1][7:].lower())
            placed -= {"hand", "medicalbook"}
            for kind in sorted({k.lower() for k, _ in obj.pieces} | placed):
                self.handle(obj, chain, "toobj_doctor_runstate_info" + kind, 0, where + " (medical book)")
            for message in ("cursor_hand", "removeobj_currenttool"):
                self.handle(obj, chain, message, 0, where + " (pointer)")
            i = find_ci(obj.name, "puzzle")
            n = obj.name[i + 6:] if i >= 0 else ""
            if not n.isdigit():
                self.problem(where, "a board's name is Puzzle followed by a number")
                continue
            n = str(int(n))
            for message in ("totype_patient_incrementstate", "totype_patient_rundoctorstate", "showobj_invention" + n,
                            "hideobj_start", "toobj_invention%s_specialeffect_fireworks" % n):
                self.up(obj, chain, message, 0, where + " (solved)")

    def check_layer_messages(self):
        """What the game logic sends by itself: help on screen changes, the exit question, hurt patients."""
        g = self.game
        for name, screen in g.screens.items():
            helps = []
            if name == "floor1hall1":
                helps.append("helpmedicalbook")
            if "door" in name and not any(w in name for w in ("empty", "elevator", "screen")):
                helps.append("helppatientroom")
            if "empty" in name and "general" not in name:
                helps.append("helptoolroom")
            if name == "elevator":
                helps.append("helpelevator")
            self.current = screen
            for h in helps:
                self.handle(screen, [], "toobj_doctor_runstate_" + h, 0, "help on entering " + name)
                if not self.children_named(screen, "doctor"):
                    self.problem(name, "help %s is spoken, but the doctor is not on this screen" % h)
            if self.children_named(screen, "doctor"):
                # Sent to whatever screen comes next: the floor is done, the tool bar is full.
                for h in ("floordone", "toomany"):
                    self.handle(screen, [], "toobj_doctor_runstate_" + h, 0, "game logic on " + name)
            if helps and not ("room" in name or "hall" in name) and name != "elevator":
                self.problem(name, "no tool bar here (the name has neither room nor hall)")
        cursors = g.screens.get("cursors")
        if cursors is not None and not self.children_typed(cursors, "dialog"):
            self.problem("cursors", "Escape shows children of type dialog, and there is none")
        for obj, chain in self.walk():
            if obj.type.lower() == "patient" and any("-owww" in s for s in obj.states):
                self.current = chain[0] if chain else obj
                for m in ("toobj_doctor_runstate_startover", "toobj_doctor_runstate_tryagain"):
                    self.up(obj, chain, m, 0, obj.where() + " hurt")


def iter_commands(cmd):
    yield cmd
    for c in cmd.children:
        yield from iter_commands(c)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    checker = Checker(argv[1])
    checker.check_text_files()
    checker.check_info()
    room_paint.check(checker)
    checker.check_objects()
    check_arcade.check(checker)
    checker.check_layer_messages()
    checker.check_puzzles()
    checker.check_temporary_states()
    checker.check_pictures()
    checker.check_unused()
    if "-v" in argv:
        for flow in sorted(checker.flows):
            print("flow:", flow)
    for p in sorted(set(checker.problems)):
        print(p)
    print("%d screens, %d global objects, %d problems" % (
        len(checker.game.screens), len(checker.game.global_objects), len(set(checker.problems))))
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
