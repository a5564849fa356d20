"""What the data checker knows of the arcade play areas.

A play area's data file has a sixth line naming its cell file; its game makes
cells from files that no object names: the shooter from the cell list that the
cell file names and from "\\Info\\shooterdata.txt", the bobbler and the breaker
from "\\Info\\<parent name>\\..." by cell number. The play area answers its own
messages and sends some of its own ("showobj_Play1", "subgame_won" ...).

game_model.py calls load_play_area while it loads the objects; check_game.py
calls handle for messages that reach a play area, layer_subgame for "subgame"
messages that reach the game logic, and check once every script was followed.
"""

import game_model as gm

SHOOTER, BOBBLER, BREAKER = "PlayAreaObject_Shtr", "PlayAreaObject_Bob", "PlayAreaObject_Bkr"
FORMATIONS = "\\Info\\shooterdata.txt"

# What the games do to their cells: the states they switch to and the sounds they play.
NEEDS = {
    "cannon": (("default",), ("fire", "hit")),
    "enemy": (("default", "bad"), ("hit",)),
    "shot": (("default", "bad"), ()),
    "good": (("default",), ("owww",)),
    "bad": (("default", "bad"), ("hit", "owww")),
    "brick": (("default", "bad"), ("bounce",)),
    "ball": (("default",), ("bounce", "hit")),
    "paddle": (("default",), ()),
}


def is_play_area(obj):
    return obj.kind in (SHOOTER, BOBBLER, BREAKER)


def _cell(game, obj, path, kind, name, role):
    cell = gm.Obj(game, path)
    cell.type, cell.name, cell.kind = kind, name, "Cell"
    cell.parent = obj
    cell.directory = gm.folder(path)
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
        paths = [gm.expand_directory_macros(obj.directory, l) for l in game.read(cell_list, cell_file) or []]
        if len(paths) < 3:
            game.problem(cell_list, "a shooter's cell list needs at least 3 lines, this one %d" % len(paths))
            return
        for n, path in enumerate(paths, 1):
            role = "cannon" if n == 1 else "shot" if n == len(paths) else "enemy"
            _cell(game, obj, path, "cell%d" % n, "cell%d1" % n, role)
        check_formations(game)
        return
    parent = obj.parent.name if obj.parent is not None else ""
    folder = "\\Info\\%s\\" % parent
    if obj.kind == BOBBLER:
        _cell(game, obj, folder + "gooddata.txt", "good", "cell1", "good")
        for n in range(1, 7):
            _cell(game, obj, folder + "cell%ddata.txt" % n, "bad", "cell%d" % (2 * n), "bad")
    else:
        for n in range(1, 6):
            _cell(game, obj, folder + "cell%ddata.txt" % n, "cell1", "cell%d" % n, "brick")
        _cell(game, obj, folder + "balldata.txt", "shot", "shot1", "ball")
        _cell(game, obj, folder + "paddledata.txt", "paddle", "paddle1", "paddle")


def check_formations(game):
    lines = game.lines_read.get(FORMATIONS)
    if lines is None:
        lines = game.read(FORMATIONS, "the shooter") or []
    if len(lines) != 1:
        game.problem(FORMATIONS, "the formation file is one line, this one has %d" % len(lines))
    pieces = gm.split_nonempty(" ".join(lines), " ")
    formations, points = 0, []
    for piece in pieces:
        if piece == "*":
            if len(points) % 2:
                game.problem(FORMATIONS, "formation %d: an odd number of coordinates" % (formations + 1))
            formations += 1
            points = []
        elif gm.number(piece) is None:
            game.problem(FORMATIONS, "%r is not a number" % piece)
        else:
            points.append(piece)
    if points:
        game.problem(FORMATIONS, "points after the last * belong to no formation")
    if not formations:
        game.problem(FORMATIONS, "no formation closed with *")


def handle(checker, obj, chain, message, depth, where):
    """The play area's own messages; True when it took the message."""
    low = message.lower()
    if low == "startgame":
        checker.flows.add("%s starts its game" % obj.name)
        return True
    if "stopgame" in low:
        checker.up(obj, chain, "showobj_Play1", depth, where)
        return True
    if obj.kind == BREAKER and "replaygame" in low:
        checker.up(obj, chain, "showobj_replay", depth, where)
        return True
    if obj.kind == BREAKER and "restartgame" in low:
        checker.flows.add("%s plays on after a lost ball" % obj.name)
        return True
    if "select" in low or "acceptedcell" in low:
        checker.flows.add("%s takes %s" % (obj.name, message))
        return True
    return False


def layer_subgame(checker, message, pieces, where):
    """"subgame_NAME" starts the sub-game screen NAME; "subgame_won" and "subgame_lost" end it."""
    screen = checker.current
    outcome = pieces[1].lower() if len(pieces) > 1 else ""
    launchers = checker.__dict__.setdefault("subgame_launchers", {})
    if outcome in ("won", "lost"):
        back = launchers.get(screen.name.lower() if screen else "", [])
        if not back:
            checker.problem(where, "%s: no screen starts the sub-game %s" % (message, screen.name if screen else "?"))
        for previous in back:
            checker.flows.add("%s ends: the patients of %s hear game%s" % (screen.name, previous.name, outcome))
            checker.current = previous
            checker.to_screen(previous, "totype_patient_useraction_game" + outcome, 0, where)
            checker.current = screen
        return
    target = checker.game.screens.get(outcome)
    if target is None:
        checker.problem(where, "%s: no screen %s" % (message, outcome))
        return
    if target.type.lower() != "subgame":
        checker.problem(where, "%s: screen %s is not of type subgame" % (message, outcome))
    if screen is not None and screen not in launchers.setdefault(outcome, []):
        launchers[outcome].append(screen)
    checker.flows.add("sub-game %s from %s" % (outcome, screen.name if screen else "?"))


def check(checker):
    """What the play areas send by themselves, and what their games need of their cells."""
    for obj, chain in checker.walk():
        if not is_play_area(obj):
            continue
        checker.current = chain[0] if chain else obj
        where = obj.where()
        checker.up(obj, chain, "showobj_Play1", 0, where + " turned on")
        for outcome in ("won", "lost"):
            checker.up(obj, chain, "subgame_" + outcome, 0, where + " ends")
        if obj.kind == BREAKER:
            checker.up(obj, chain, "showobj_replay", 0, where + " loses a ball")
        for cell, role in obj.cells:
            states, sounds = NEEDS[role]
            for s in states:
                if s not in cell.states:
                    checker.problem(cell.descriptor, "the %s of %s needs a state %s" % (role, obj.name, s))
            for s in sounds:
                if s not in cell.sounds:
                    checker.problem(cell.descriptor, "the %s of %s plays a sound %s" % (role, obj.name, s))
