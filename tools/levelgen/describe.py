"""Reads one level description (data/Campaign/Level-NN.lvl) into a Level record.

A description is a list of "key = value" lines; '#' starts a comment. Coordinates are play-field
pixels. Keys that may repeat (deco, bed, leaf, block, bonuscell, bonus, give, take, parent) make
one entry per line, in file order."""
import re

WISH_LETTERS = {"E": "eat", "D": "drink", "P": "play"}

OBJECTIVES = {"score": 0, "mood": 1, "noupset": 2, "bonuses": 3, "nobin": 4}


class DescriptionError(Exception):
    pass


class Kid:
    def __init__(self, species, sex, mood, wishes):
        self.species, self.sex, self.mood = species, sex, mood
        self.wishes = wishes  # [(type, ms)]


class Parent:
    def __init__(self, time, kind, mood, kids):
        self.time, self.kind, self.mood, self.kids = time, kind, mood, kids


class Level:
    def __init__(self, number):
        self.number = number
        self.name = self.info = self.hint = ""
        self.file = None          # a hand-written level: only its level-set entry is made
        self.preview = None
        self.upgrade = None
        self.room = None
        self.goals = None         # easy, medium, hard, master
        self.prize = None         # (objective, value, reward kind, reward value)
        self.pace = 1.0
        self.nanny = None
        self.deco = []            # (name, x, y, top)
        self.beds = []
        self.kitchen = None
        self.leaves = []          # (x, y, start, id)
        self.toys = None          # (x, y, id)
        self.instr = None
        self.dustbin = None
        self.bonuscells = []
        self.bonuses = []         # (name, showtime)
        self.give = []            # (x, y, w, h, wp)
        self.take = []
        self.blocks = []
        self.rain = None
        self.parents = []
        self.details = None
        self.tutorial = None      # tutorial kind the layout must suit


def _ints(text, count, key, where):
    parts = text.split()
    if len(parts) < count or not all(re.fullmatch(r"-?\d+", p) for p in parts[:count]):
        raise DescriptionError("%s: '%s' needs %d whole numbers" % (where, key, count))
    return [int(p) for p in parts[:count]], parts[count:]


def _sale(rest, key, where):
    """'sale ID' after the coordinates: the object is held back until bought."""
    if not rest:
        return -1
    if len(rest) == 2 and rest[0] == "sale" and rest[1].isdigit():
        return int(rest[1])
    raise DescriptionError("%s: '%s' ends in '%s' (only 'sale ID' may follow)" % (where, key, " ".join(rest)))


def _kid(text, where):
    # Species/Sex mood [wishes], wishes like E3 D4.5 P4 (letter, then seconds in the nest)
    parts = text.split()
    if len(parts) < 2 or "/" not in parts[0] or not parts[1].isdigit():
        raise DescriptionError("%s: bird '%s' is not 'Species/Sex mood wishes'" % (where, text))
    species, sex = parts[0].split("/", 1)
    if sex not in ("Boy", "Girl"):
        raise DescriptionError("%s: bird '%s' is neither Boy nor Girl" % (where, text))
    wishes = []
    for w in parts[2:]:
        m = re.fullmatch(r"([EDP])(\d+(?:\.\d+)?)", w)
        if not m:
            raise DescriptionError("%s: wish '%s' is not E, D or P with seconds" % (where, w))
        wishes.append((WISH_LETTERS[m.group(1)], int(round(float(m.group(2)) * 1000))))
    return Kid(species, sex, int(parts[1]), wishes)


def _parent(text, where):
    # time_s Kind mood: bird, bird, ...
    head, sep, kids = text.partition(":")
    parts = head.split()
    if not sep or len(parts) != 3 or not parts[2].isdigit():
        raise DescriptionError("%s: parent '%s' is not 'seconds Kind mood: birds'" % (where, text))
    try:
        time = int(round(float(parts[0]) * 1000))
    except ValueError:
        raise DescriptionError("%s: parent arrival '%s' is not seconds" % (where, parts[0]))
    birds = [_kid(k.strip(), where) for k in kids.split(",") if k.strip()]
    if not birds:
        raise DescriptionError("%s: a parent without birds" % where)
    return Parent(time, parts[1], int(parts[2]), birds)


def _prize(text, where):
    # objective [value] -> money N | item ID
    goal, sep, reward = text.partition("->")
    g = goal.split()
    r = reward.split()
    if not sep or not g or g[0] not in OBJECTIVES or len(r) != 2 or r[0] not in ("money", "item") \
            or not re.fullmatch(r"-?\d+", r[1]):
        raise DescriptionError("%s: prize '%s' is not 'objective [value] -> money N | item ID'" % (where, text))
    value = 0
    if len(g) > 1:
        if not g[1].isdigit():
            raise DescriptionError("%s: prize value '%s' is not a number" % (where, g[1]))
        value = int(g[1])
    return (OBJECTIVES[g[0]], value, r[0], int(r[1]))


def parse(text, number, where):
    lv = Level(number)
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        at = "%s:%d" % (where, lineno)
        key, sep, value = line.partition("=")
        key, value = key.strip(), value.strip()
        if not sep:
            raise DescriptionError("%s: '%s' is not 'key = value'" % (at, line))
        if key in ("name", "info", "hint", "file", "preview", "upgrade", "nanny", "details"):
            setattr(lv, key, value)
        elif key == "room":
            lv.room = _ints(value, 1, key, at)[0][0]
        elif key == "tutorial":
            lv.tutorial = _ints(value, 1, key, at)[0][0]
        elif key == "pace":
            try:
                lv.pace = float(value)
            except ValueError:
                raise DescriptionError("%s: pace '%s' is not a number" % (at, value))
            if not 0.3 <= lv.pace <= 1.0:
                raise DescriptionError("%s: pace %s lies outside 0.3..1.0" % (at, value))
        elif key == "goals":
            lv.goals = _ints(value, 4, key, at)[0]
        elif key == "prize":
            lv.prize = _prize(value, at)
        elif key == "deco":
            parts = value.split()
            (x, y), rest = _ints(" ".join(parts[1:]), 2, key, at)
            lv.deco.append((parts[0], x, y, rest == ["top"]))
        elif key == "bed":
            lv.beds.append(tuple(_ints(value, 2, key, at)[0]))
        elif key == "kitchen":
            lv.kitchen = tuple(_ints(value, 2, key, at)[0])
        elif key == "leaf":
            (x, y), rest = _ints(value, 2, key, at)
            start = bool(rest) and rest[0] == "start"
            lv.leaves.append((x, y, start, _sale(rest[1:] if start else rest, key, at)))
        elif key in ("toys", "instr"):
            (x, y), rest = _ints(value, 2, key, at)
            setattr(lv, key, (x, y, _sale(rest, key, at)))
        elif key == "dustbin":
            lv.dustbin = tuple(_ints(value, 2, key, at)[0])
        elif key == "bonuscell":
            lv.bonuscells.append(tuple(_ints(value, 2, key, at)[0]))
        elif key == "bonus":
            parts = value.split()
            if len(parts) != 2 or not parts[1].isdigit():
                raise DescriptionError("%s: bonus '%s' is not 'Name seconds'" % (at, value))
            lv.bonuses.append((parts[0], int(parts[1]) * 1000))
        elif key in ("give", "take"):
            (x, y, w, h), rest = _ints(value, 4, key, at)
            wp = rest[0] if rest else "right"
            getattr(lv, key).append((x, y, w, h, wp))
        elif key == "block":
            lv.blocks.append(tuple(_ints(value, 4, key, at)[0]))
        elif key == "rain":
            nums, rest = _ints(value, 8, key, at)
            lv.rain = (nums, rest[0] if rest else None)
        elif key == "parent":
            lv.parents.append(_parent(value, at))
        else:
            raise DescriptionError("%s: unknown key '%s'" % (at, key))
    return lv
