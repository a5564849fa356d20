"""Reads a game folder the way the engine does, into plain Python objects.

Used by check_game.py (the data checker) and preview_screens.py (screen
pictures for authors). Paths are game paths ("\\Info\\..."), resolved against
the real folder without regard to letter case. Problems are collected in
Game.problems as "file:line: text" strings; loading never stops on bad data.
"""

import os
import struct

KNOWN_TYPES = {
    "hall": "ScreenObject", "overlay": "ScreenObject", "dialog": "ButtonObject", "button": "ButtonObject",
    "canvasobject": "CanvasObject", "scrollmenu": "ScrollMenu", "scrollsubmenu": "ScrollMenu",
    "invention": "ButtonObject", "shootingstar": "shootingStar", "piemenu": "PieMenuObject", "key": "ButtonObject",
    "subgame": "SubgameObject", "doctor": "PatientObject", "patient": "PatientObject", "menu": "MenuObject",
    "playareablinker": "PlayAreaObject_Bkr", "playareabobbler": "PlayAreaObject_Bob",
    "playareashooter": "PlayAreaObject_Shtr", "tool": "ToolObject", "bodyview": "BodyViewObject",
    "pointsystem": "PointSystemObject", "puzzle": "PuzzleObject", "planetobject": "PlanetObject",
    "questionobject": "QuestionObject", "starobject": "StarObject", "wormholeobject": "WormholeObject",
}


def find_ci(text, needle):
    return text.lower().find(needle.lower())


def sf_replace(text, needle, replacement):
    if not needle or needle.lower() == replacement.lower():
        return text
    i = find_ci(text, needle)
    return text if i < 0 else text[:i] + replacement + text[i + len(needle):]


def sf_remove(text, needle):
    i = find_ci(text, needle) if needle else -1
    return text if i < 0 else text[:i] + text[i + len(needle):]


def split_nonempty(text, sep):
    return [p for p in text.split(sep) if p]


def expand_directory_macros(directory, text):
    for macro in ("<CurrentDirectory>\\", "<PreviousDirectory>\\", "<GlobalDirectory>\\"):
        if find_ci(text, macro) >= 0:
            rest = sf_remove(text, macro)
            if macro.startswith("<Current"):
                return directory + rest
            if macro.startswith("<Previous"):
                cut = directory[:-1].rfind("\\")
                return (directory[:cut + 1] if cut >= 0 else "") + rest
            return "\\Info\\GlobalReferences\\" + rest
    return text


PIECE_DATA = "\\info\\globalreferences\\puzzlepieces\\piecedata.txt"


def root_name(name):
    return sf_remove(sf_remove(sf_remove(name, "tool"), "cursor"), "object")


def number(text):
    try:
        value = float(text.strip())
    except ValueError:
        return None
    return int(round(value))


class Frame:
    def __init__(self, name, region, x, y, tx, ty, w, h):
        self.name, self.region, self.x_line, self.y_line = name, region, x, y
        self.tx, self.ty, self.w, self.h = tx, ty, w, h
        self.is_virtual = region.lower() == "virtual"
        self.regions = []
        self.screen_x, self.set_w = parse_coordinate(x, True)
        self.screen_y, self.set_h = parse_coordinate(y, False)


def parse_coordinate(line, is_x):
    """The x/y line grammar: returns (coded position, frame set size) or (None, None) when broken."""
    try:
        for sep in ("\\", "/"):
            if sep in line:
                text = line.replace(" ", "", 1)
                pos, size = text.split(sep, 1)
                return (-1 if "stable" in pos.lower() else int(pos)), int(size)
        if "+" not in line:
            return (-1 if "stable" in line.lower() else int(line)), 0
        first, second = line.replace(" ", "", 1).split("+", 1)
        n = int(second)
        if "stable" not in first.lower():
            return int(first) + n, 0
        if n == 0 and is_x:
            return None, None
        return -n, 0
    except ValueError:
        return None, None


def resolve(current, coded):
    if coded == -1:
        return current
    if coded < -1:
        return current - coded
    return coded


class Anim:
    def __init__(self, name, interval, loop, sets):
        self.name, self.interval, self.loop, self.sets = name, interval, loop, sets


class Command:
    def __init__(self, kind, text=""):
        self.kind, self.text, self.children = kind, text, []


def parse_script(lines):
    """The script parser, rule for rule (block words are found by substring)."""
    ctx = [""]

    def parse(pos):
        line = lines[pos]
        words = line.split()
        first = words[0] if words else ""
        low = line.lower()
        if "bool" in ctx[0]:
            kind = next(k for k in ("boolif1", "boolelseif1", "boolelse1") if k in ctx[0])
            ctx[0] = ctx[0].replace(kind, "", 1)
            if "elseif" in low:
                text = sf_remove(line, "elseif")
            elif "else" in low:
                text = sf_remove(line, "else")
            else:
                text = sf_remove(line, "if")
            cmd = Command(kind, text)
            while True:
                pos += 1
                if pos >= len(lines):
                    return cmd, pos
                l = lines[pos].lower()
                if "endif" in l or "elseif" in l or "else" in l:
                    return cmd, pos
                child, pos = parse(pos)
                cmd.children.append(child)
        if first.lower() == "begin":
            cmd = Command("begin")
            ctx[0] = "begin" + ctx[0]
            pos += 1
            last = line
            while "end" not in last.lower() and pos < len(lines):
                child, pos = parse(pos)
                cmd.children.append(child)
                pos += 1
                if pos >= len(lines):
                    break
                last = lines[pos]
            ctx[0] = ctx[0].replace("begin", "", 1)
            return cmd, pos
        if first != "if":
            return Command("action", line), pos
        cmd = Command("if")
        ctx[0] = "if" + ctx[0]
        last = line
        while "end" not in last.lower() and pos < len(lines):
            l = last.lower()
            ctx[0] = ("boolelseif1" if "elseif" in l else "boolelse1" if "else" in l else "boolif1") + ctx[0]
            child, pos = parse(pos)
            cmd.children.append(child)
            if pos >= len(lines):
                break
            last = lines[pos]
        ctx[0] = ctx[0].replace("if", "", 1)
        return cmd, pos

    if not lines:
        return Command("begin")
    return parse(0)[0]


def actions(cmd, conditions=()):
    """Every statement of a parsed script with the patterns that lead to it."""
    if cmd.kind == "action":
        yield cmd.text, conditions
    for c in cmd.children:
        cond = conditions
        if c.kind in ("boolif1", "boolelseif1"):
            words = c.text.split()
            cond = conditions + ((words[2] if len(words) >= 3 else "?"),)
        yield from actions(c, cond)


def pattern_matches(pattern, value):
    p = pattern.find("*")
    bare = pattern.replace("*", "", 1).lower()
    value = value.lower()
    i = value.find(bare)
    if i < 0:
        return False
    if p < 0:
        return value == bare
    if p == 0:
        return value.endswith(bare)
    return value.startswith(bare)


class Script:
    def __init__(self, key, lines, is_global, source):
        self.key, self.lines, self.is_global, self.source = key, lines, is_global, source
        self.tree = parse_script(lines)


class Obj:
    def __init__(self, game, descriptor):
        self.game, self.descriptor = game, descriptor
        self.type = self.name = ""
        self.kind = None
        self.directory = ""
        self.picture = "nothing"
        self.picture_file = None
        self.frames, self.anims, self.states = {}, {}, {}
        self.state_order = []
        self.sounds, self.scripts = {}, {}
        self.children = []
        self.child_prefs = {}
        self.parent = None
        self.line5 = ""
        self.xpos = self.ypos = 0
        self.visible = True
        self.state = None
        self.is_global = False
        self.pieces = []   # a puzzle board's pieces: (type, where)

    def lcd(self, name):
        """LoadCurrentDirectory: directory macros, then at most one name macro."""
        result = expand_directory_macros(self.directory, name)
        for macro, value in (("<RootObjectName>\\", root_name(self.name) + "\\"), ("<ObjectName>", self.name),
                             ("<ObjectType>", self.type)):
            if find_ci(name, macro) >= 0:
                return sf_replace(result, macro, value)
        return result

    def where(self):
        return "%s (%s)" % (self.name, self.descriptor)


class Game:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.used_files = set()
        self.lines_read = {}
        self.global_objects = {}
        self.global_pictures = {}
        self.global_sounds = {}
        self.global_scripts = {}
        self.screens = {}
        self.screen_paths = []
        self.piece_data = None
        self._listing = {}
        self.load()

    # ------------------------------------------------------------ files

    def real(self, game_path):
        """The real path of a game path, matching each component without regard to case."""
        parts = [p for p in game_path.replace("/", "\\").split("\\") if p]
        here = self.root
        for part in parts:
            if part in ("..", "."):
                return None
            if here not in self._listing:
                try:
                    self._listing[here] = {n.lower(): n for n in os.listdir(here)}
                except OSError:
                    return None
            name = self._listing[here].get(part.lower())
            if name is None:
                return None
            here = os.path.join(here, name)
        return here

    def exists(self, game_path):
        path = self.real(game_path)
        return path is not None and os.path.isfile(path)

    def read(self, game_path, who):
        path = self.real(game_path)
        if path is None or not os.path.isfile(path):
            self.problem(who, "File %s not found" % game_path)
            return None
        self.used_files.add(os.path.normpath(path))
        with open(path, "rb") as f:
            data = f.read()
        text = data.decode("latin-1")
        lines = text.split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        self.lines_read[game_path] = lines
        return lines

    def use(self, game_path):
        path = self.real(game_path)
        if path is not None:
            self.used_files.add(os.path.normpath(path))
        return path

    def problem(self, where, text):
        self.problems.append("%s: %s" % (where, text))

    # ------------------------------------------------------------ registries

    def load(self):
        self.load_global_sounds()
        self.load_global_scripts()
        self.load_global_pictures()
        for registry in ("\\Info\\globalgameobjects.txt", "\\Info\\globalHotspotobjects.txt"):
            for i, line in enumerate(self.read(registry, registry) or []):
                obj = self.create(line, None, "%s:%d" % (registry, i + 1))
                if obj is None:
                    continue
                if obj.name.lower() in self.global_objects:
                    self.problem("%s:%d" % (registry, i + 1), "global object %s listed twice" % obj.name)
                    continue
                obj.is_global = True
                self.global_objects[obj.name.lower()] = obj
        for i, line in enumerate(self.read("\\Info\\screens.txt", "screens.txt") or []):
            self.screen_paths.append(line)
            obj = self.create(line, None, "\\Info\\screens.txt:%d" % (i + 1))
            if obj is not None:
                self.screens[obj.name.lower()] = obj

    def registry_records(self, path, size):
        lines = self.read(path, path) or []
        if len(lines) % size:
            self.problem(path, "%d lines do not make records of %d" % (len(lines), size))
        for i in range(0, len(lines) - size + 1, size):
            yield i + 1, lines[i:i + size]

    def load_global_sounds(self):
        path = "\\Info\\globalsoundstates.txt"
        for n, (name, file, loop, _) in self.registry_records(path, 4):
            resolved = expand_directory_macros(folder(file), file)
            self.global_sounds[name.lower()] = resolved
            self.check_sound_file(resolved, "%s:%d" % (path, n + 1))

    def load_global_scripts(self):
        path = "\\Info\\globalscriptstates.txt"
        for n, (name, file, _) in self.registry_records(path, 3):
            resolved = expand_directory_macros(folder(file), file)
            lines = self.read_script_source(resolved, None, "%s:%d" % (path, n + 1))
            if lines is not None:
                self.global_scripts[name.lower()] = Script(name, lines, True, resolved)

    def load_global_pictures(self):
        path = "\\Info\\globalpictures.txt"
        for n, (name, file, _) in self.registry_records(path, 3):
            resolved = expand_directory_macros(folder(file), file)
            if not self.exists(resolved):
                self.problem("%s:%d" % (path, n + 1), "picture %s not found" % resolved)
            self.use(resolved)
            self.global_pictures[name.lower()] = resolved

    def check_sound_file(self, path, where):
        i = find_ci(path, ".wav")
        played = path[:i] + ".wma" + path[i + 4:] if i >= 0 else path
        if not self.exists(played):
            self.problem(where, "sound %s not found" % played)
        self.use(played)

    # ------------------------------------------------------------ objects

    def create(self, descriptor, parent, where):
        lines = self.read(descriptor, where)
        if lines is None:
            return None
        if len(lines) != 9:
            self.problem(descriptor, "a descriptor has 9 lines, this one %d" % len(lines))
            if len(lines) < 9:
                return None
        obj = Obj(self, descriptor)
        obj.type, obj.name = lines[0], lines[1]
        for i in (2, 3, 4, 5):
            if number(lines[i]) is None:
                self.problem("%s:%d" % (descriptor, i + 1), "not a number: %r" % lines[i])
        if lines[0].lower() not in KNOWN_TYPES:
            self.problem("%s:1" % descriptor, "unknown type %r: no object" % lines[0])
            return None
        obj.kind = KNOWN_TYPES[lines[0].lower()]
        obj.parent = parent
        desc_dir = folder(descriptor)
        data = expand_directory_macros(desc_dir, lines[6])
        children = expand_directory_macros(desc_dir, lines[7])
        obj.directory = folder(data)
        self.load_data(obj, data)
        obj.size = self.size_of(obj)
        self.apply_prefs(obj, lines[8], own=True)
        if children.lower() != "nothing":
            self.load_children(obj, children)
        return obj

    def load_data(self, obj, path):
        lines = self.read(path, obj.descriptor)
        if lines is None:
            return
        # A play area's data file names its cell file on a sixth line, a puzzle board's its puzzle file.
        expected = 6 if obj.kind.startswith("PlayAreaObject") or obj.kind == "PuzzleObject" else 5
        if len(lines) != expected:
            self.problem(path, "a data file has %d lines, this one %d" % (expected, len(lines)))
        lines += ["nothing"] * 6
        names = [obj.lcd(l) for l in lines[:4]]
        obj.line5 = lines[4]
        if names[0].lower() != "nothing":
            self.load_states(obj, names[0])
        if names[1].lower() != "nothing":
            self.load_anims(obj, names[1])
        if names[2].lower() != "nothing":
            self.load_sounds(obj, names[2])
        if names[3].lower() != "nothing":
            self.load_scripts(obj, names[3])
        if obj.kind == "PuzzleObject":
            self.load_puzzle(obj, path, lines[5])
        if obj.kind == "ScreenObject" and "randomhotspot" in obj.line5.lower():
            fields = split_nonempty(obj.line5, "_")
            name = fields[2] if len(fields) > 2 else ""
            if name.lower() not in self.global_objects:
                self.problem(path + ":5", "random hot spot %r is not a global object" % name)
            else:
                obj.children.append(self.global_objects[name.lower()])
        if obj.kind.startswith("PlayAreaObject"):
            load_play_area(self, obj, lines[5])

    def load_puzzle(self, obj, data_path, line):
        """The puzzle file a board names, as the game reads it and as it reads it on "Easy" (the first
        "Info" of the name read as "InfoEasy"): obj.pieces gets (type, where) of every piece record."""
        obj.pieces = []
        if line.lower() in ("nothing", "unused"):
            return
        if self.piece_data is None:
            self.piece_data = Obj(self, PIECE_DATA)
            self.piece_data.kind, self.piece_data.name = "MasterPuzzlePiece", "puzzlepiece"
            self.piece_data.directory = folder(PIECE_DATA)
            self.load_data(self.piece_data, PIECE_DATA)
        named = sf_replace(line, "<objectname>", obj.name)
        for path in (obj.lcd(named), obj.lcd(sf_replace(named, "Info", "InfoEasy"))):
            lines = self.read(path, "%s:6" % data_path)
            if lines is None:
                continue
            for n in (3, 4):
                if len(lines) < n or number(lines[n - 1]) is None:
                    self.problem("%s:%d" % (path, n), "a number expected")
            i = 6
            while i + 1 < len(lines) and lines[i + 1].strip().lower() != "endobjectdefinitions":
                start = i + 2
                fields = lines[start:start + 18]
                if len(fields) < 18:
                    self.problem("%s:%d" % (path, start + 1), "piece record cut short")
                    break
                for k in (1, 2, 3, 4, 5, 7, 8, 9, 10, 11):
                    if number(fields[k]) is None:
                        self.problem("%s:%d" % (path, start + 1 + k), "a number expected")
                obj.pieces.append((fields[0], "%s:%d" % (path, start + 1)))
                j = start + 19
                layers = []
                while j < len(lines) and lines[j].strip().lower() != "endlayers":
                    if lines[j].lower() in layers:
                        self.problem("%s:%d" % (path, j + 1), "layer %s named twice" % lines[j])
                    layers.append(lines[j].lower())
                    j += 1
                if j >= len(lines):
                    self.problem("%s:%d" % (path, start + 1), "piece record without endlayers")
                    break
                i = j + 2
            else:
                if i + 1 >= len(lines):
                    self.problem(path, "no endobjectdefinitions")

    def records(self, path, size, who):
        lines = self.read(path, who)
        if lines is None:
            return []
        if lines and lines[0].lower() == "nothing":
            return []
        if len(lines) % size:
            self.problem(path, "%d lines do not make records of %d" % (len(lines), size))
        return [(i + 1, lines[i:i + size]) for i in range(0, len(lines) - size + 1, size)]

    def load_states(self, obj, path):
        for n, rec in self.records(path, 6, obj.descriptor):
            if rec[0].lower() in obj.states:
                self.problem("%s:%d" % (path, n), "state %s given twice" % rec[0])
            obj.states[rec[0].lower()] = (rec[0], rec[1], rec[2], rec[3], "%s:%d" % (path, n))
            obj.state_order.append(rec[0])

    def load_anims(self, obj, path):
        lines = self.read(path, obj.descriptor)
        if not lines:
            return
        picture = obj.lcd(lines[0])
        picture = sf_replace(picture, "<rootobjectname>", root_name(obj.name))
        obj.picture = picture
        if picture.lower() == "nothing":
            return
        if find_ci(picture, "globalpicture_") >= 0:
            name = sf_remove(picture, "globalpicture_")
            if name.lower() not in self.global_pictures:
                self.problem(path + ":1", "global picture %s not registered" % name)
            else:
                obj.picture_file = self.global_pictures[name.lower()]
        else:
            if not self.exists(picture):
                self.problem(path + ":1", "picture %s not found" % picture)
            obj.picture_file = picture
            self.use(picture)
        if len(lines) < 2:
            self.problem(path, "no frame file line")
            return
        self.load_frames(obj, obj.lcd(lines[1]))
        i = 2
        while i < len(lines):
            start = i
            rec = lines[i:i + 4]
            if len(rec) < 4:
                self.problem("%s:%d" % (path, start + 1), "animation record cut short")
                break
            name, interval, loop, _ = rec
            if number(interval) is None:
                self.problem("%s:%d" % (path, start + 2), "interval is not a number")
            i += 4
            sets = []
            while i < len(lines) and lines[i].lower() != "statedone":
                sets.append(split_nonempty(lines[i], " "))
                i += 1
            if i >= len(lines):
                self.problem("%s:%d" % (path, start + 1), "animation %s has no statedone" % name)
            i += 1
            if not sets:
                self.problem("%s:%d" % (path, start + 1), "animation %s has no frame set" % name)
            for s in sets:
                for f in s:
                    if f.lower() not in obj.frames:
                        self.problem("%s:%d" % (path, start + 1), "animation %s names unknown frame %s" % (name, f))
            if name.lower() in obj.anims:
                self.problem("%s:%d" % (path, start + 1), "animation %s given twice" % name)
            obj.anims[name.lower()] = Anim(name, number(interval), loop.lower() == "loop", sets)
            if loop.lower() not in ("loop", "nonloop"):
                self.problem("%s:%d" % (path, start + 3), "loop word %r" % loop)

    def load_frames(self, obj, path):
        for n, rec in self.records(path, 9, obj.descriptor):
            name = rec[0].strip()
            values = [number(v) for v in rec[4:8]]
            if None in values:
                self.problem("%s:%d" % (path, n), "frame %s: texture numbers broken" % name)
                continue
            frame = Frame(name, rec[1], rec[2], rec[3], *values)
            if frame.screen_x is None:
                self.problem("%s:%d" % (path, n + 2), "frame %s: bad x line %r" % (name, rec[2]))
            if frame.screen_y is None:
                self.problem("%s:%d" % (path, n + 3), "frame %s: bad y line %r" % (name, rec[3]))
            if not frame.is_virtual and rec[1].lower() != "nothing":
                region_path = obj.lcd(rec[1])
                for rn, r in self.records(region_path, 5, obj.descriptor):
                    coords = [number(v) for v in r[1:]]
                    if None in coords:
                        self.problem("%s:%d" % (region_path, rn), "region numbers broken")
                        continue
                    frame.regions.append((r[0],) + tuple(coords))
            if name.lower() in obj.frames:
                self.problem("%s:%d" % (path, n), "frame %s given twice" % name)
            obj.frames[name.lower()] = frame

    def load_sounds(self, obj, path):
        for n, (name, file, loop, options) in self.records(path, 4, obj.descriptor):
            where = "%s:%d" % (path, n)
            if find_ci(name, "globalsound_") >= 0:
                g = sf_remove(name, "globalsound_")
                if g.lower() not in self.global_sounds:
                    self.problem(where, "global sound %s not registered" % g)
                obj.sounds[g.lower()] = ("global", g)
            elif find_ci(file, "globalsound_") >= 0:
                g = sf_remove(file, "globalsound_")
                if g.lower() not in self.global_sounds:
                    self.problem(where, "global sound %s not registered" % g)
                obj.sounds[name.lower()] = ("global", g)
            else:
                f = obj.lcd(sf_replace(file, "<objectname>", obj.name))
                self.check_sound_file(f, where)
                obj.sounds[name.lower()] = ("own", f)

    def read_script_source(self, path, obj, where):
        lines = self.read(path, where)
        if lines is None:
            return None
        result = []
        for line in lines:
            if "subscript" in line.lower():
                words = line.split()
                if len(words) < 2:
                    self.problem(where, "subscript line without a file")
                    continue
                name = obj.lcd(words[1]) if obj else expand_directory_macros(folder(words[1]), words[1])
                included = self.read(name, path)
                result += included or []
            else:
                result.append(line)
        return result

    def load_scripts(self, obj, path):
        for n, (key, source, _) in self.records(path, 3, obj.descriptor):
            where = "%s:%d" % (path, n)
            if "<object" in key.lower():
                key = sf_replace(sf_replace(key, "<objectname>", obj.name), "<objecttype>", obj.type)
            if find_ci(key, "globalscript_") >= 0:
                g = sf_remove(key, "globalscript_")
                if g.lower() not in self.global_scripts:
                    self.problem(where, "global script %s not registered" % g)
                else:
                    obj.scripts[g.lower()] = self.global_scripts[g.lower()]
                continue
            if "<object" in source.lower():
                source = sf_replace(source, "<objectname>", obj.name)
            file = obj.lcd(source)
            lines = self.read_script_source(file, obj, where)
            if lines is not None:
                obj.scripts[key.lower()] = Script(key, lines, False, file)

    def load_children(self, obj, path):
        lines = self.read(path, obj.descriptor) or []
        for n, raw in enumerate(lines):
            line = raw.strip()
            where = "%s:%d" % (path, n + 1)
            first = line.split(" ")[0] if line else ""
            if "globalobject" in line.lower():
                pieces = split_nonempty(first, "_")
                name = pieces[1] if len(pieces) > 1 else ""
                child = self.global_objects.get(name.lower())
                if child is None:
                    self.problem(where, "global object %r not found" % name)
                    continue
            else:
                child = self.create(obj.lcd(first), obj, where)
                if child is None:
                    continue
            if any(c.name.lower() == child.name.lower() for c in obj.children):
                self.problem(where, "a second child named %s is not added" % child.name)
                continue
            self.apply_prefs(child, line, own=False, where=where)
            obj.children.append(child)
            obj.child_prefs[child.name.lower()] = line

    def apply_prefs(self, obj, line, own, where=None):
        state = None
        visible_given = False
        for word in split_nonempty(line, " "):
            pieces = split_nonempty(word, "_")
            if len(pieces) < 2:
                continue
            key, value = pieces[0].lower(), pieces[1]
            if key == "visible":
                visible_given = True
                if value.lower() == "on":
                    obj.visible = True
                elif value.lower() == "off":
                    obj.visible = False
            elif key == "state":
                state = value
            elif key == "xpos":
                obj.xpos = number(value)
            elif key == "ypos":
                obj.ypos = number(value)
                if obj.kind == "PieMenuObject":
                    place_on_circle(obj)
            elif key == "runstate" and value.lower() not in obj.states:
                self.problem(where or obj.descriptor, "runstate %s: no such state" % value)
        state = state or "default"
        if obj.states and state.lower() not in obj.states:
            self.problem(where or obj.descriptor, "%s has no state %s" % (obj.name, state))
        if state.lower() in obj.states:
            obj.state = obj.states[state.lower()][0]
        if not visible_given:
            obj.visible = True

    def size_of(self, obj):
        if not obj.frames:
            return (800, 600)
        f = next(iter(obj.frames.values()))
        if f.set_w or f.set_h:
            return (f.set_w, f.set_h)
        return (f.w, f.h)


# ---------------------------------------------------------------- play areas

# A play area's game makes its cells from files that no object names: the
# shooter from the cell list that its cell file (line 6 of its data file) names
# and from FORMATIONS, the bobbler and the breaker from
# "\Info\<parent name>\..." by cell number.
SHOOTER, BOBBLER, BREAKER = "PlayAreaObject_Shtr", "PlayAreaObject_Bob", "PlayAreaObject_Bkr"
FORMATIONS = "\\Info\\shooterdata.txt"


def _cell(game, obj, path, kind, name, role):
    cell = Obj(game, path)
    cell.type, cell.name, cell.kind = kind, name, "Cell"
    cell.parent = obj
    cell.directory = folder(path)
    game.load_data(cell, path)
    cell.size = game.size_of(cell)
    game.apply_prefs(cell, "unused", own=True)
    obj.cells.append((cell, role))


def load_play_area(game, obj, line6):
    """Loads the cells the play area's games are made of; obj.cells holds (cell, role)."""
    obj.cells = []
    if obj.kind == SHOOTER:
        if line6.lower() == "nothing":
            game.problem(obj.descriptor, "a shooter needs a cell file on line 6 of its data file")
            return
        cell_file = obj.lcd(line6)
        lines = game.read(cell_file, obj.descriptor) or []
        if len(lines) != 6:
            game.problem(cell_file, "a cell file has 6 lines, this one %d" % len(lines))
        if len(lines) < 4:
            return
        cell_list = obj.lcd(lines[3])
        paths = [expand_directory_macros(obj.directory, l) for l in game.read(cell_list, cell_file) or []]
        if len(paths) < 3:
            game.problem(cell_list, "a shooter's cell list needs at least 3 lines, this one %d" % len(paths))
            return
        for n, path in enumerate(paths, 1):
            role = "cannon" if n == 1 else "shot" if n == len(paths) else "enemy"
            _cell(game, obj, path, "cell%d" % n, "cell%d1" % n, role)
        check_formations(game)
        return
    parent = obj.parent.name if obj.parent is not None else ""
    cells = "\\Info\\%s\\" % parent
    if obj.kind == BOBBLER:
        _cell(game, obj, cells + "gooddata.txt", "good", "cell1", "good")
        for n in range(1, 7):
            _cell(game, obj, cells + "cell%ddata.txt" % n, "bad", "cell%d" % (2 * n), "bad")
    else:
        for n in range(1, 6):
            _cell(game, obj, cells + "cell%ddata.txt" % n, "cell1", "cell%d" % n, "brick")
        _cell(game, obj, cells + "balldata.txt", "shot", "shot1", "ball")
        _cell(game, obj, cells + "paddledata.txt", "paddle", "paddle1", "paddle")


def check_formations(game):
    lines = game.lines_read.get(FORMATIONS)
    if lines is None:
        lines = game.read(FORMATIONS, "the shooter") or []
    if len(lines) != 1:
        game.problem(FORMATIONS, "the formation file is one line, this one has %d" % len(lines))
    pieces = split_nonempty(" ".join(lines), " ")
    formations, points = 0, []
    for piece in pieces:
        if piece == "*":
            if len(points) % 2:
                game.problem(FORMATIONS, "formation %d: an odd number of coordinates" % (formations + 1))
            formations += 1
            points = []
        elif number(piece) is None:
            game.problem(FORMATIONS, "%r is not a number" % piece)
        else:
            points.append(piece)
    if points:
        game.problem(FORMATIONS, "points after the last * belong to no formation")
    if not formations:
        game.problem(FORMATIONS, "no formation closed with *")


def place_on_circle(pie):
    import math
    n = len(pie.children)
    for k, c in enumerate(pie.children):
        a = k / n * 2 * 3.14
        c.xpos = int(round(75 * math.cos(a)))
        c.ypos = int(round(75 * math.sin(a)))


def folder(game_path):
    i = game_path.rfind("\\")
    return game_path[:i + 1] if i >= 0 else ""


ASF_FILE_PROPERTIES = bytes.fromhex("a1dcab8c47a9cf118ee400c00c205365")


def wma_seconds(path):
    """The play time of a WMA (ASF) file from its file properties, or None."""
    with open(path, "rb") as f:
        data = f.read(4096)
    i = data.find(ASF_FILE_PROPERTIES)
    if i < 0:
        return None
    play, _, preroll = struct.unpack_from("<QQQ", data, i + 24 + 16 + 8 + 8 + 8)
    return play / 1e7 - preroll / 1000.0


def read_bmp(path):
    """A 24-bit uncompressed Windows bitmap: (width, height, rows of bytes top-down, BGR)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError("not a bitmap")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits, compression = struct.unpack_from("<HI", data, 28)
    if bits != 24 or compression != 0:
        raise ValueError("%d bits, compression %d: not a plain 24-bit bitmap" % (bits, compression))
    stride = (width * 3 + 3) & ~3
    rows = []
    for r in range(abs(height)):
        start = offset + r * stride
        rows.append(data[start:start + width * 3])
    if height > 0:
        rows.reverse()
    return width, abs(height), rows
