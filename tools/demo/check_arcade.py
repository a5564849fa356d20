"""What the data checker knows of the arcade play areas: the messages a play
area answers, the ones it sends by itself ("showobj_Play1", "subgame_won" ...)
and what its game needs of its cells, which game_model.py loads with the
objects (obj.cells).

check_game.py calls handle for messages that reach a play area, layer_subgame
for "subgame" messages that reach the game logic, and check once every script
was followed.
"""

from game_model import BOBBLER, BREAKER, SHOOTER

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
