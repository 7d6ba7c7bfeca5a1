#!/usr/bin/env python3
"""Makes the campaign from the level descriptions in data/Campaign/: the level files, the level
set, each level's own shop file, the baby-bird files with their wish lists, the rooms, the
decorations, the previews and the shop pictures.

  levelgen.py check --data DIR [--campaign DIR]
  levelgen.py list  --data DIR [--campaign DIR]          (the files build would write)
  levelgen.py build --data DIR --out DIR --rsvg PATH [--campaign DIR] [--no-details]

A description that the game could not play is refused with a line naming its level."""
import argparse
import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from describe import parse, DescriptionError  # noqa: E402

DEFAULT_MAP_POINTS = 50
DEFAULT_WISH_MS = 5000  # the wait of the sleep wish every bird has after its own
# How long the first wish of a toy (4) or water (5) tutorial must last: time to read its page,
# then fetch a toy, or gather a leaf, wait for the well and carry the water.
TUTORIAL_WISH_MS = {4: 15000, 5: 60000}
# The screen's fixed pieces that no object may cover: clock, score track, hand slots.
HUD = [("the clock", (0, 0, 80, 72)), ("the score track", (436, 0, 364, 60)),
       ("the hand slots", (636, 532, 164, 68))]
# The bonuses the level shop may sell, zone by zone: (name, id in bonuses.xml's BONUSLIST).
ZONE_BONUSES = [[("Speed", 3), ("Cheer", 9)], [("BonusToy", 8)], [("Music", 6), ("QuickLullaby", 2)],
                [("ExtraHand", 1), ("Cook", 7)], [("Charm", 4), ("Attractive", 5)]]
OBJECT_FILES = {"bed": r"Data\Objects\Bed\Bed.xml", "kitchen": r"Data\Objects\KitchWell\KitchWell.xml",
                "toys": r"Data\Objects\ToyPlace\ToyPlace.xml", "instr": r"Data\Objects\MusInstr\MusInstr.xml",
                "dustbin": r"Data\Objects\Dustbin\Dustbin.xml", "leaf": r"Data\Objects\Leaf\Leaf.xml"}
KIND_NAMES = {"bed": "a bed", "kitchen": "the kitchen-well", "table": "a table", "toys": "the toy place",
              "instr": "the instrument", "dustbin": "the dustbin", "leaf": "a leaf", "give": "a give point",
              "take": "a take point", "bonus": "a bonus spot", "block": "a block"}


class Refused(Exception):
    pass


def zone_of_level(index):
    """The shop's zone of a level index (0-based)."""
    return 0 if index <= 10 else 1 if index <= 22 else 2 if index <= 32 else 3 if index <= 42 else 4


def native(name):
    return name.replace("\\", os.sep)


class Data:
    """What the descriptions are checked against: the object files and the shop's files."""

    def __init__(self, root):
        self.root = root
        self.sizes = {}

    def path(self, name):
        return os.path.join(self.root, native(name))

    def exists(self, name):
        return os.path.isfile(self.path(name))

    def xml(self, name):
        return ET.parse(self.path(name)).getroot()

    def box(self, kind):
        """x, y, width, height of an object relative to where the level puts it."""
        if kind not in self.sizes:
            r = self.xml(OBJECT_FILES[kind])
            if kind == "kitchen":
                rc = r.find("RECT")
                r = rc if rc is not None else r
                self.sizes[kind] = tuple(int(r.get(a, "0")) for a in ("X", "Y", "CX", "CY"))
            else:
                self.sizes[kind] = tuple(int(r.get(a, "0")) for a in ("X", "Y", "Width", "Height"))
        return self.sizes[kind]

    def tables(self):
        """The kitchen-well's tables: (x, y, width, height, id) relative to the kitchen-well."""
        out = []
        for t in self.xml(OBJECT_FILES["kitchen"]).iter("TABLE"):
            tb = self.xml(t.get("File"))
            out.append((int(t.get("XDim")) + int(tb.get("X", "0")), int(t.get("YDim")) + int(tb.get("Y", "0")),
                        int(tb.get("Width")), int(tb.get("Height")), int(t.get("Id", "-1"))))
        return out

    def kitchen_places(self):
        """Table places of the kitchen part that every level has (those with an Id are sold)."""
        part = self.xml(OBJECT_FILES["kitchen"]).find("KITCHENPART")
        return 0 if part is None else sum(1 for t in part.iter("TABLE") if t.get("Id") is None)

    def nests(self):
        return len(self.xml(OBJECT_FILES["bed"]).findall("CELL"))

    def map_points(self):
        name = os.path.join(self.root, "GUI", "StartGame.xml")
        if not os.path.isfile(name):
            return DEFAULT_MAP_POINTS
        with open(name, encoding="latin-1") as f:
            # A layout names its widgets by their tags: <Point0 .../>.
            points = set(re.findall(r'<Point(\d+)\b', f.read()))
        n = 0
        while str(n) in points:
            n += 1
        return n

    def zone_items(self, zone):
        """Ids of the shop's Zone items of a zone, or None while the shop has no zone file."""
        name = os.path.join(self.root, "Data", "Upgrades", "ZoneUpgrades.xml")
        if not os.path.isfile(name):
            return None
        with open(name, encoding="latin-1") as f:
            text = f.read()
        # No root element: several top-level elements, so wrap them to parse.
        text = re.sub(r"<\?xml[^>]*\?>", "", text)
        root = ET.fromstring("<ROOT>" + text + "</ROOT>")
        el = root.find("ZONE0%d" % (zone + 1))
        return set() if el is None else {int(u.get("Id", "0")) for u in el}


def read_descriptions(folder):
    levels = []
    for name in sorted(glob.glob(os.path.join(folder, "Level-*.lvl"))):
        m = re.fullmatch(r"Level-(\d+)\.lvl", os.path.basename(name))
        if not m:
            raise Refused("%s: the name is not Level-NN.lvl" % os.path.basename(name))
        with open(name, encoding="utf-8") as f:
            levels.append(parse(f.read(), int(m.group(1)), "Level-%s" % m.group(1)))
    numbers = [lv.number for lv in levels]
    if numbers != list(range(1, len(levels) + 1)):
        missing = sorted(set(range(1, max(numbers + [0]) + 1)) - set(numbers))
        raise Refused("Level-%02d: no description (the levels must be numbered 1, 2, ... without gaps)" % missing[0])
    return levels


def tag(lv):
    return "Level-%02d" % lv.number


def footprints(lv, data):
    """(kind, (x, y, w, h), for sale) for everything that stands on the floor."""
    out = []
    for x, y in lv.beds:
        bx, by, bw, bh = data.box("bed")
        out.append(("bed", (x + bx, y + by, bw, bh), False))
    if lv.kitchen:
        x, y = lv.kitchen
        kx, ky, kw, kh = data.box("kitchen")
        out.append(("kitchen", (x + kx, y + ky, kw, kh), False))
        for tx, ty, tw, th, tid in data.tables():
            out.append(("table", (x + tx, y + ty, tw, th), tid != -1))
    for kind in ("toys", "instr"):
        obj = getattr(lv, kind)
        if obj:
            ox, oy, ow, oh = data.box(kind)
            out.append((kind, (obj[0] + ox, obj[1] + oy, ow, oh), obj[2] != -1))
    if lv.dustbin:
        ox, oy, ow, oh = data.box("dustbin")
        out.append(("dustbin", (lv.dustbin[0] + ox, lv.dustbin[1] + oy, ow, oh), False))
    for x, y, _, sid in lv.leaves:
        ox, oy, ow, oh = data.box("leaf")
        out.append(("leaf", (x + ox, y + oy, ow, oh), sid != -1))
    bonus_box = (12, 12, 40, 40)
    if lv.bonuses:
        b = data.xml(bonus_file(lv.bonuses[0][0]))
        bonus_box = tuple(int(b.get(a, "0")) for a in ("X", "Y", "Width", "Height"))
    for x, y in lv.bonuscells:
        out.append(("bonus", (x + bonus_box[0], y + bonus_box[1], bonus_box[2], bonus_box[3]), False))
    for kind in ("give", "take"):
        for x, y, w, h, _ in getattr(lv, kind):
            out.append((kind, (x, y, w, h), False))
    for b in all_blocks(lv):
        out.append(("block", b, False))
    return out


def all_blocks(lv):
    blocks = list(lv.blocks)
    for name, x, y, _ in lv.deco:
        foot = art.DECOS[name][2]
        if foot:
            blocks.append((x + foot[0], y + foot[1], foot[2], foot[3]))
    return blocks


def bonus_file(name):
    return "Data\\Objects\\Bonuses\\%s.xml" % name


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def kid_file(lv, kid):
    code = "".join("%s%s" % (w[0][0].upper(), ("%g" % (w[1] / 1000.0)).replace(".", "_")) for w in kid.wishes)
    pace = "" if lv.pace == 1.0 else "-p%d" % round(lv.pace * 100)
    return "Data\\Objects\\Kinder\\%s\\Wish\\%s-%s%s.xml" % (kid.species, kid.sex, code or "Sleep", pace)


def check_tutorial(lv, data):
    first = lv.parents[0] if lv.parents else None
    if first and any(p.time < first.time for p in lv.parents[1:]):
        raise Refused("%s: tutorial kind %d needs its first parent to arrive first" % (tag(lv), lv.tutorial))
    if lv.tutorial == 1:
        if len(lv.beds) != 1 or data.nests() < 2 or not lv.kitchen or data.kitchen_places() < 2 \
                or len(lv.parents) != 2 \
                or [len(p.kids) for p in lv.parents] != [1, 2] \
                or any(k.wishes != [("eat", k.wishes[0][1])] for p in lv.parents for k in p.kids if k.wishes) \
                or any(len(k.wishes) != 1 for p in lv.parents for k in p.kids):
            raise Refused("%s: tutorial kind 1 needs one bed of two or more nests, a kitchen-well with two or more "
                          "table places and two parents bringing one and two birds whose only wish is EAT" % tag(lv))
    elif lv.tutorial == 3:
        kids = [k for p in lv.parents[:4] for k in p.kids]
        if len(lv.give) < 4 or len(lv.parents) < 4 or len(kids) < 5 or any(k.wishes for k in kids) \
                or not lv.instr or lv.instr[2] != -1:
            raise Refused("%s: tutorial kind 3 needs four give points, an instrument not for sale and a first four "
                          "parents bringing five or more birds without WISH" % tag(lv))
        # A bird wishes to sleep once in a nest; the tune's page waits for five such wishes.
        nests = len(lv.beds) * data.nests()
        if nests < 5:
            raise Refused("%s: tutorial kind 3 needs five or more nests for five sleepy birds; the beds hold %d"
                          % (tag(lv), nests))
    elif lv.tutorial in (4, 5):
        want, thing = ("play", "toys") if lv.tutorial == 4 else ("drink", "leaves")
        wishes = first.kids[0].wishes if first else []
        has = lv.toys and lv.toys[2] == -1 if lv.tutorial == 4 else any(sid == -1 for *_, sid in lv.leaves)
        if not wishes or wishes[0][0] != want or not has:
            raise Refused("%s: tutorial kind %d needs a first parent whose bird's first WISH is %s, and %s"
                          % (tag(lv), lv.tutorial, want.upper(), thing))
        # The page waits for that wish to be served: a player who reads it first must still make it.
        kid = first.kids[0]
        if lv.tutorial == 4:
            # A play wish runs out when the next wish is due.
            window = wishes[1][1] if len(wishes) > 1 else DEFAULT_WISH_MS
        else:
            # A drink wish lasts until the bird's mood runs out.
            step = int(data.xml("Data\\Objects\\Kinder\\%s\\%s.xml" % (kid.species, kid.sex)).get("MoodStatus"))
            window = int(kid.mood * int(step * lv.pace))
        if window < TUTORIAL_WISH_MS[lv.tutorial]:
            raise Refused("%s: tutorial kind %d: the first bird's %s wish lasts %d ms, too short to serve after "
                          "reading the page (%d ms at least)" % (tag(lv), lv.tutorial, want.upper(), window,
                                                                 TUTORIAL_WISH_MS[lv.tutorial]))
    else:
        raise Refused("%s: no tutorial kind %d" % (tag(lv), lv.tutorial))


def check(levels, data):
    """Refuses the first description the game could not play."""
    points = data.map_points()
    if len(levels) > points:
        raise Refused("Level-%02d: more levels than the map's %d points" % (points + 1, points))
    for lv in levels:
        t = tag(lv)
        if not lv.name:
            raise Refused("%s: no name" % t)
        if lv.file:
            if not (lv.preview and lv.upgrade):
                raise Refused("%s: a hand-written level names its preview and upgrade file" % t)
            continue
        zone = zone_of_level(lv.number - 1)
        if lv.room is None:
            lv.room = zone + 1
        if lv.room not in art.ROOMS:
            raise Refused("%s: no room %d" % (t, lv.room))
        if not lv.nanny:
            raise Refused("%s: no NANNY" % t)
        if not lv.dustbin:
            raise Refused("%s: no DUSTBIN" % t)
        if not lv.goals:
            raise Refused("%s: no goals" % t)
        e, m, h, master = lv.goals
        if not 0 < e < m < h < master:
            raise Refused("%s: goals out of order (easy %d, medium %d, hard %d, master %d)" % (t, e, m, h, master))
        if lv.prize:
            objective, value, kind, reward = lv.prize
            if kind == "item":
                if reward == 0:
                    raise Refused("%s: the prize item has id 0" % t)
                items = data.zone_items(zone)
                if items is not None and reward not in items:
                    raise Refused("%s: the prize item %d is not a Zone item of zone %d in the shop's files"
                                  % (t, reward, zone + 1))
            elif reward <= 0:
                raise Refused("%s: a money prize of %d" % (t, reward))
            if objective == 3 and not lv.bonuses:
                raise Refused("%s: a prize for every bonus in a level without bonuses" % t)
        if not lv.beds:
            raise Refused("%s: no bed" % t)
        if not lv.parents or not lv.give or not lv.take:
            raise Refused("%s: parents, give points and take points are all needed" % t)
        for name, *_ in lv.deco:
            if name not in art.DECOS:
                raise Refused("%s: no decoration %s" % (t, name))
        for name, _ in lv.bonuses:
            if not data.exists(bonus_file(name)):
                raise Refused("%s: no bonus file for %s" % (t, name))
        if lv.bonuses and not lv.bonuscells:
            raise Refused("%s: bonuses without a bonus spot" % t)
        last = max(p.time for p in lv.parents)
        if last > 330000:
            raise Refused("%s: the last parent comes after %d s; a level lasts 2 to 6 minutes" % (t, last // 1000))
        for p in lv.parents:
            if not data.exists("Data\\Objects\\Parents\\%s.xml" % p.kind):
                raise Refused("%s: no parent file for %s" % (t, p.kind))
            for k in p.kids:
                if not data.exists("Data\\Objects\\Kinder\\%s\\%s.xml" % (k.species, k.sex)):
                    raise Refused("%s: no bird file for %s/%s" % (t, k.species, k.sex))
                for w, _ in k.wishes:
                    if w in ("eat", "drink") and not lv.kitchen:
                        raise Refused("%s: a bird wishes to %s but the level has no kitchen-well" % (t, w))
                    if w == "drink" and not any(sid == -1 for *_, sid in lv.leaves):
                        raise Refused("%s: a bird wishes to drink but no leaf grows for the well" % t)
                    if w == "play" and not (lv.toys and lv.toys[2] == -1):
                        raise Refused("%s: a bird wishes to play but the level has no toy place" % t)
        feet = footprints(lv, data)
        for i, (ka, a, _) in enumerate(feet):
            if a[0] < 0 or a[1] < 0 or a[0] + a[2] > 800 or a[1] + a[3] > 600:
                raise Refused("%s: %s at %d,%d leaves the screen" % (t, KIND_NAMES[ka], a[0], a[1]))
            for name, r in HUD:
                if ka != "block" and overlaps(a, r):
                    raise Refused("%s: %s at %d,%d covers %s" % (t, KIND_NAMES[ka], a[0], a[1], name))
            for kb, b, _ in feet[i + 1:]:
                if overlaps(a, b) and not (ka == "kitchen" and kb == "table"):
                    raise Refused("%s: %s at %d,%d overlaps %s at %d,%d" % (t, KIND_NAMES[ka], a[0], a[1],
                                                                          KIND_NAMES[kb], b[0], b[1]))
        if lv.tutorial is not None:
            check_tutorial(lv, data)


def a(**attrs):
    return " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in attrs.items())


def level_xml(lv, data, with_details):
    zone = zone_of_level(lv.number - 1)
    out = ['<?xml version="1.0" ?>', "<!-- %s, zone %d: made by tools/levelgen from data/Campaign/%s.lvl -->"
           % (lv.name, zone + 1, tag(lv)), "<LEVEL>"]
    out.append("  <GRAPH %s />" % a(Sprite="Data\\Gfx\\Levels\\Room%d.png" % lv.room, XDim=0, YDim=0))
    for name, x, y, top in lv.deco:
        attrs = dict(Sprite="Data\\Gfx\\Levels\\Deco\\%s.png" % name, XDim=x, YDim=y)
        if top:
            attrs["Top"] = 1
        out.append("  <GRAPH %s />" % a(**attrs))
    e, m, h, master = lv.goals
    out.append("  <CONDITION %s />" % a(easy=e, medium=m, hard=h, master=master))
    if lv.prize:
        objective, value, kind, reward = lv.prize
        # TypeOpen 0 with TypeValue the money; 1 opens the Zone item TypeValue in the shop.
        out.append("  <PRIZE %s />" % a(Type=objective, Value=value, TypeOpen=1 if kind == "item" else 0,
                                         TypeValue=reward))
    for x, y in lv.beds:
        out.append("  <BED %s />" % a(File=OBJECT_FILES["bed"], XDim=x, YDim=y))
    for x, y, start, sid in lv.leaves:
        attrs = dict(File=OBJECT_FILES["leaf"], XDim=x, YDim=y)
        if sid != -1:
            attrs["Id"] = sid
        else:
            attrs["StartSpawn"] = 1 if start else 0
        out.append("  <LIST %s />" % a(**attrs))
    if lv.kitchen:
        out.append("  <KITCHWELL %s />" % a(File=OBJECT_FILES["kitchen"], XDim=lv.kitchen[0], YDim=lv.kitchen[1]))
    for x, y in lv.bonuscells:
        out.append("  <BONUSCELL %s />" % a(XDim=x, YDim=y))
    for name, show in lv.bonuses:
        out.append("  <BONUS %s />" % a(File=bonus_file(name), ShowTime=show))
    for p in lv.parents:
        out.append("  <PARENT %s>" % a(File="Data\\Objects\\Parents\\%s.xml" % p.kind, Childs=len(p.kids),
                                       Mood=p.mood, Time=p.time))
        for k in p.kids:
            out.append("    <KINDER %s />" % a(File=kid_file(lv, k), Mood=k.mood))
        out.append("  </PARENT>")
    for kind, el in (("give", "GIVEPOINT"), ("take", "TAKEPOINT")):
        for x, y, w, hh, wp in getattr(lv, kind):
            out.append("  <%s %s />" % (el, a(XDim=x, YDim=y, Width=w, Height=hh, WP=wp)))
    out.append("  <NANNY %s />" % a(File=lv.nanny))
    for x, y, w, hh in all_blocks(lv):
        out.append("  <BLOCK %s />" % a(PosX=x, PosY=y, Width=w, Height=hh))
    if lv.toys:
        attrs = dict(File=OBJECT_FILES["toys"], XDim=lv.toys[0], YDim=lv.toys[1])
        if lv.toys[2] != -1:
            attrs["Id"] = lv.toys[2]
        out.append("  <TOYPLACE %s />" % a(**attrs))
    out.append("  <DUSTBIN %s />" % a(File=OBJECT_FILES["dustbin"], XDim=lv.dustbin[0], YDim=lv.dustbin[1]))
    if lv.instr:
        attrs = dict(File=OBJECT_FILES["instr"], XDim=lv.instr[0], YDim=lv.instr[1])
        if lv.instr[2] != -1:
            attrs["Id"] = lv.instr[2]
        out.append("  <MUSINSTR %s />" % a(**attrs))
    if lv.details and with_details and data.exists(lv.details):
        out.append("  <DETAILS %s />" % a(File=lv.details))
    if lv.rain:
        (sf, st, lf, lt, freq, r, g, b), sound = lv.rain
        attrs = dict(StartFrom=sf * 1000, StartTo=st * 1000, LengthFrom=lf * 1000, LengthTo=lt * 1000, Frequency=freq)
        if sound:
            attrs["Sound"] = sound
        out.append("  <RAIN %s>" % a(**attrs))
        out.append("    <COLOR %s />" % a(R=r, G=g, B=b))
        out.append("  </RAIN>")
    out.append("</LEVEL>")
    return "\n".join(out) + "\n"


def upgrade_xml(lv):
    """The level's own shop items: what this level can take, and nothing else."""
    zone = zone_of_level(lv.number - 1)
    base = 60 + 30 * zone
    icon = "Data\\Gfx\\Upgrades\\Level\\%s.png"
    items = []
    if lv.instr and lv.instr[2] != -1:
        items.append((icon % "Piano", "A toy piano: one tune sends every sleepy bird to sleep.", base * 3, 0, lv.instr[2]))
    if lv.toys and lv.toys[2] != -1:
        items.append((icon % "ToyShelf", "A toy shelf for birds who want to play.", base * 2, 0, lv.toys[2]))
    for x, y, _, sid in lv.leaves:
        if sid != -1:
            items.append((icon % "Leaf", "One more leaf tree: more leaves for the well.", base, 2, sid))
    if lv.kitchen:
        items.append((icon % "Table", "An extra table beside the well.", base + 20, 0, 31))
        items.append((icon % "Table", "An extra table beside the stove.", base + 20, 0, 32))
        items.append((icon % "Dishes", "Two dishes ready on the tables at the start.", base // 2 + 20, 3, 2))
        if any(sid == -1 for *_, sid in lv.leaves):
            items.append((icon % "Water", "Three cups of water ordered at the well.", base // 2 + 10, 4, 3))
    if lv.bonuscells:
        for name, bid in [b for z in ZONE_BONUSES[:zone + 1] for b in z][-3:]:
            items.append(("Data\\Gfx\\Bonuses\\%s.png" % name, "A bonus for this level: %s." % name,
                          base // 2 + 15 * zone, 1, bid))
    out = ['<?xml version="1.0" ?>', "<!-- The shop's Objects of %s: made by tools/levelgen -->" % tag(lv)]
    for img, info, cost, kind, param in items:
        out.append("<UPGRADE %s />" % a(Img=img, Info=info, Cost=cost, Type=kind, Param=param))
    return "\n".join(out) + "\n"


def level_set_xml(levels):
    out = ['<?xml version="1.0" ?>',
           "<!-- The levels in play order; a level's place here is its index everywhere. Made by tools/levelgen. -->"]
    for lv in levels:
        attrs = dict(Name=lv.name, Path=lv.file or "Data\\Levels\\%s.xml" % tag(lv),
                     ImgInfo=lv.preview or "Data\\Gfx\\Levels\\Preview\\%s.png" % tag(lv),
                     Upgrade=lv.upgrade or "Data\\Upgrades\\%s.xml" % tag(lv))
        if lv.hint:
            attrs["Hint"] = lv.hint
        if lv.info:
            attrs["Info"] = lv.info
        out.append("<LEVEL %s />" % a(**attrs))
    return "\n".join(out) + "\n"


def kid_xml(data, lv, kid):
    root = data.xml("Data\\Objects\\Kinder\\%s\\%s.xml" % (kid.species, kid.sex))
    for w in root.findall("WISH"):
        root.remove(w)
    if lv.pace != 1.0:
        root.set("MoodStatus", str(int(int(root.get("MoodStatus")) * lv.pace)))
    root.text = "\n  "
    for i, (kind, ms) in enumerate(kid.wishes):
        el = ET.SubElement(root, "WISH", {"Type": kind, "Time": str(ms)})
        el.tail = "\n  " if i + 1 < len(kid.wishes) else "\n"
    if not kid.wishes:
        root.text = None
    return '<?xml version="1.0" ?>\n' + ET.tostring(root, encoding="unicode") + "\n"


def pictures(levels, data):
    """(output png name, svg text, width, height) of every picture the campaign needs."""
    out = []
    rooms = sorted({lv.room for lv in levels if not lv.file})
    for r in rooms:
        out.append(("Data/Gfx/Levels/Room%d.png" % r, art.room_svg(r)))
    for name in sorted({d[0] for lv in levels if not lv.file for d in lv.deco}):
        out.append(("Data/Gfx/Levels/Deco/%s.png" % name, art.deco_svg(name)))
    for name in sorted(art.ICONS):
        out.append(("Data/Gfx/Upgrades/Level/%s.png" % name, art.ICONS[name]()))
    for lv in levels:
        if not lv.file:
            out.append(("Data/Gfx/Levels/Preview/%s.png" % tag(lv), art.preview_svg(lv, footprints(lv, data))))
    return out


def texts(levels, data, with_details):
    """(output name, text) of every XML file."""
    out = [("Data/LevelSet.xml", level_set_xml(levels))]
    kids = {}
    for lv in levels:
        if lv.file:
            continue
        out.append(("Data/Levels/%s.xml" % tag(lv), level_xml(lv, data, with_details)))
        # A shop file written by hand in data/ is the level's own; only a missing one is made.
        if not data.exists("Data\\Upgrades\\%s.xml" % tag(lv)):
            out.append(("Data/Upgrades/%s.xml" % tag(lv), upgrade_xml(lv)))
        for p in lv.parents:
            for k in p.kids:
                kids.setdefault(kid_file(lv, k), (lv, k))
    for name in sorted(kids):
        out.append((name.replace("\\", "/"), kid_xml(data, *kids[name])))
    return out


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="latin-1", newline="\n") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("command", choices=("check", "list", "build"))
    ap.add_argument("--data", required=True, help="the data folder (data/)")
    ap.add_argument("--campaign", help="the descriptions (default: DATA/Campaign)")
    ap.add_argument("--out", help="the game folder to write into")
    ap.add_argument("--svg", help="where the pictures' SVG sources go (default: OUT/../levelgen-svg)")
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--no-details", action="store_true", help="leave the tutorials out")
    args = ap.parse_args()
    data = Data(args.data)
    try:
        levels = read_descriptions(args.campaign or os.path.join(args.data, "Campaign"))
        check(levels, data)
    except (Refused, DescriptionError) as e:
        sys.exit("levelgen: %s" % e)
    with_details = not args.no_details
    if args.command == "check":
        return
    files = texts(levels, data, with_details)
    pics = pictures(levels, data)
    if args.command == "list":
        for name, _ in files + pics:
            print(name)
        return
    if not args.out:
        sys.exit("levelgen: build needs --out")
    for name, text in files:
        write(os.path.join(args.out, name), text)
    svg_dir = args.svg or os.path.join(os.path.dirname(os.path.abspath(args.out)), "levelgen-svg")
    for name, text in pics:
        src = os.path.join(svg_dir, name[:-4] + ".svg")
        write(src, text)
        dst = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        subprocess.run([args.rsvg, "-o", dst, src], check=True)
    for lv in levels:
        if lv.details and not lv.file and not (with_details and data.exists(lv.details)):
            print("levelgen: %s is made without its tutorial %s" % (tag(lv), lv.details))


if __name__ == "__main__":
    main()
