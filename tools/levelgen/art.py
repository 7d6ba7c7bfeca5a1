"""The campaign's pictures: the five rooms, their decorations, the level previews and the
pictures of the level shop's items, all as SVG text in the ART.md style."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
from artlib import (svg, shape, path, circle, ellipse, stroke, glint,  # noqa: E402
                    CREAM, ROSE, HONEY, DARKWOOD, LEAF, DEEPLEAF, SKY, WATER, SUN, BERRY, PLUM, INK, WHITE)

FLOOR_TOP = 246  # the wall meets the floor here in every room


def rect(x, y, w, h, fill, line=None, width=2.0, rx=0, extra=""):
    return shape("rect", 'x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"' % (x, y, w, h, rx),
                 fill, line, width, extra)


def shadow(cx, cy, rx, ry=8):
    return ellipse(cx, cy, rx, ry, INK, extra=' fill-opacity="0.25"')


# Per room: wall, wall pattern colour, wainscot, floor light and dark, the seams of the floor.
ROOMS = {
    1: dict(title="the nursery", wall="F6EBD9", dots=ROSE, band=ROSE, band_line="D9AE99",
            floor="C98B4F", floor_dark="A8713F", motif="dots"),
    2: dict(title="the playroom", wall="E4F2F7", dots=SUN, band=SKY, band_line="6FAFC9",
            floor="CF9457", floor_dark="A8713F", motif="stripes"),
    3: dict(title="the music room", wall="EFE4F0", dots=PLUM, band="D5C0DA", band_line="A584AE",
            floor="A8713F", floor_dark="8A5A33", motif="notes"),
    4: dict(title="the garden room", wall="E6F0DC", dots=LEAF, band="BFD8A8", band_line=DEEPLEAF,
            floor="D8CDBE", floor_dark="B3A691", motif="vines", tiles=True),
    5: dict(title="the night nursery", wall="D9D3EA", dots=SUN, band="B7AED6", band_line="7F74A8",
            floor="B57A43", floor_dark="8A5A33", motif="stars"),
}


def _hud():
    """The frames under the clock, the score track and the hand slots: the same place in every room."""
    s = circle(40, 34, 32, HONEY, DARKWOOD, 3) + circle(40, 34, 27, CREAM)
    s += rect(440, 4, 356, 52, HONEY, DARKWOOD, 3, 14) + rect(446, 10, 344, 40, CREAM, rx=10)
    s += circle(470, 30, 19, ROSE, "D9AE99", 2)
    s += rect(516, 24, 248, 12, ROSE, DARKWOOD, 2, 6)
    s += rect(520, 27, 90, 6, LEAF, rx=3) + rect(610, 27, 75, 6, SUN, rx=3) + rect(685, 27, 75, 6, BERRY, rx=3)
    for x in (518.5, 608.5, 683.5, 758.5):
        s += rect(x, 18, 3, 24, INK, rx=1.5)
    s += rect(638, 536, 160, 60, HONEY, DARKWOOD, 3, 14) + rect(644, 542, 148, 48, CREAM, rx=10)
    for x in (646, 696, 746):
        s += rect(x, 544, 44, 44, ROSE, "D9AE99", 2, 8)
    return s


def _motif(room):
    r, s = ROOMS[room], ""
    for row, y in enumerate(range(24, 140, 32)):
        for x in range(16 + 16 * (row % 2), 800, 32 if r["motif"] != "notes" else 64):
            if r["motif"] == "dots":
                s += circle(x, y, 2.2, r["dots"], extra=' fill-opacity="0.55"')
            elif r["motif"] == "stars":
                s += path("M%d %d l2 5 l5 0 l-4 3 l2 5 l-5 -3 l-5 3 l2 -5 l-4 -3 l5 0z" % (x, y - 6),
                          r["dots"], extra=' fill-opacity="0.6"')
            elif r["motif"] == "notes":
                s += ellipse(x, y + 6, 5, 3.5, r["dots"], extra=' fill-opacity="0.35"')
                s += rect(x + 3.5, y - 10, 2, 16, r["dots"], extra=' fill-opacity="0.35"')
    if r["motif"] == "stripes":
        for x in range(0, 800, 40):
            s += rect(x, 0, 14, 146, r["dots"], extra=' fill-opacity="0.22"')
    if r["motif"] == "vines":
        for x in range(30, 800, 120):
            s += stroke("M%d 0 q18 40 0 80 q-18 40 0 66" % x, DEEPLEAF, 2.5, ' stroke-opacity="0.5"')
            for k in range(4):
                s += ellipse(x + (8 if k % 2 else -8), 18 + 34 * k, 9, 5, LEAF, extra=' fill-opacity="0.55"')
    return s


def room_svg(room):
    r = ROOMS[room]
    s = rect(0, 0, 800, FLOOR_TOP, r["wall"]) + _motif(room)
    s += rect(0, 150, 800, 88, r["band"])
    for x in range(20, 800, 40):
        s += ('<rect x="%d" y="162" width="26" height="64" rx="4" fill="none" stroke="#%s" stroke-width="2"/>\n'
              % (x, r["band_line"]))
    s += rect(0, 146, 800, 8, HONEY, DARKWOOD, 2, 2)
    s += rect(0, FLOOR_TOP, 800, 600 - FLOOR_TOP, r["floor"])
    if r.get("tiles"):
        for y in range(FLOOR_TOP, 600, 50):
            for x in range(0 if (y // 50) % 2 else -25, 800, 50):
                s += rect(x + 2, y + 2, 46, 46, r["floor"], r["floor_dark"], 1.5, 6)
    else:
        for row, y in enumerate(range(FLOOR_TOP, 600, 40)):
            s += stroke("M0 %d H800" % y, r["floor_dark"], 2)
            for x in range(130 if row % 2 else 260, 800, 260):
                s += stroke("M%d %d V%d" % (x, y, y + 40), r["floor_dark"], 2)
    s += rect(0, 236, 800, 12, DARKWOOD) + rect(0, 237, 800, 3, "A8713F")
    s += _hud()
    return svg(800, 600, s, "Level room: %s" % r["title"])


# Decorations: name -> (width, height, floor footprint relative to the picture or None, drawing)
def _wardrobe():
    s = shadow(81, 176, 84, 9)
    s += rect(6, 6, 150, 170, HONEY, DARKWOOD, 3, 8) + rect(0, 0, 162, 14, "B57A43", DARKWOOD, 3, 5)
    s += rect(16, 22, 62, 144, "D39A62", DARKWOOD, 2, 5) + rect(84, 22, 62, 144, "D39A62", DARKWOOD, 2, 5)
    s += circle(72, 88, 4, SUN, DARKWOOD, 1.5) + circle(90, 88, 4, SUN, DARKWOOD, 1.5)
    s += rect(24, 30, 10, 128, "E0B07C", extra=' fill-opacity="0.6"')
    return s


def _dresser():
    s = shadow(96, 130, 96, 9)
    s += rect(6, 14, 180, 116, HONEY, DARKWOOD, 3, 8) + rect(0, 6, 192, 14, "B57A43", DARKWOOD, 3, 5)
    for y in (28, 60, 92):
        s += rect(18, y, 156, 26, "D39A62", DARKWOOD, 2, 4) + rect(84, y + 10, 24, 6, SUN, DARKWOOD, 1.5, 3)
    return s


def _plant():
    s = shadow(30, 114, 30, 6)
    for ang, ln in ((-30, 36), (28, 38), (0, 46), (-50, 28), (50, 28)):
        s += ellipse(30, 60 - ln * 0.5, 10, ln * 0.45, LEAF, DEEPLEAF, 2.5,
                     ' transform="rotate(%d 30 90)"' % ang)
    s += path("M8 84 h44 l-6 30 q-16 6 -32 0z", BERRY, "B13C55", 2.5)
    s += rect(4, 80, 52, 10, "E87A8E", "B13C55", 2.5, 4)
    return s


def _window(kind):
    sky = {"day": ("8CCBE3", "BFE3F0"), "rain": ("8E9BAA", "B9C3CC"), "night": ("3E3A6B", "6B6399")}[kind]
    s = rect(0, 6, 180, 136, HONEY, DARKWOOD, 3, 10) + rect(12, 18, 156, 112, sky[1])
    s += rect(12, 18, 156, 56, sky[0], extra=' fill-opacity="0.6"')
    if kind == "day":
        s += circle(138, 48, 16, SUN, "E5B23A", 2)
        s += path("M20 98 q14 -16 30 -6 q12 -14 28 -2 q10 6 0 14 h-52 q-10 -2 -6 -6z", WHITE, extra=' fill-opacity="0.9"')
    elif kind == "rain":
        s += path("M24 60 q16 -20 36 -8 q14 -16 32 -2 q12 8 0 16 h-62 q-12 -2 -6 -6z", "DCE2E8")
        for x in range(24, 168, 16):
            s += stroke("M%d %d l-4 12" % (x, 84 + (x % 3) * 10), WATER, 2)
    else:
        s += path("M138 34 a16 16 0 1 0 10 28 a12 12 0 1 1 -10 -28z", SUN)
        for x, y in ((40, 40), (70, 60), (100, 36), (30, 90), (120, 96)):
            s += circle(x, y, 2, WHITE)
    s += path("M12 116 q40 -24 80 -4 q40 -22 76 0 v14 h-156z", LEAF, DEEPLEAF, 2)
    s += stroke("M90 18 V130", HONEY, 6) + stroke("M12 74 H168", HONEY, 6)
    s += rect(-8, 138, 196, 10, HONEY, DARKWOOD, 2, 4)
    s += path("M-12 0 h30 q-6 60 6 140 h-30 q-14 -70 -6 -140z", BERRY, "B13C55", 2.5)
    s += path("M192 0 h-30 q6 60 -6 140 h30 q14 -70 6 -140z", BERRY, "B13C55", 2.5)
    return '<g transform="translate(14 2)">' + s + "</g>"


def _picture():
    s = rect(0, 0, 64, 52, CREAM, HONEY, 4, 6) + circle(32, 26, 12, SKY, "6FAFC9", 2)
    s += circle(27, 23, 2, INK) + circle(37, 23, 2, INK) + path("M29 30 l3 4 l3 -4z", SUN)
    return s


def _shelf():
    s = rect(0, 42, 124, 10, HONEY, DARKWOOD, 2.5, 3)
    s += rect(10, 18, 20, 24, SKY, "6FAFC9", 2, 3) + rect(34, 12, 20, 30, SUN, "E5B23A", 2, 3)
    s += circle(72, 30, 11, BERRY, "B13C55", 2) + glint(69, 26, 4, 3)
    s += rect(90, 20, 26, 22, LEAF, DEEPLEAF, 2, 4)
    return s


def _lamp():
    s = shadow(26, 144, 22, 5) + rect(22, 40, 8, 100, DARKWOOD, rx=3)
    s += ellipse(26, 140, 18, 5, DARKWOOD)
    s += path("M4 40 l10 -36 h24 l10 36z", SUN, "E5B23A", 2.5) + glint(20, 18, 4, 8)
    return s


def _rug(colour, line):
    s = ellipse(150, 55, 148, 52, colour, line, 3)
    s += ('<ellipse cx="150" cy="55" rx="122" ry="38" fill="none" stroke="#%s" stroke-width="4" '
          'stroke-dasharray="10 8"/>\n' % CREAM)
    s += ellipse(150, 50, 96, 22, WHITE, extra=' fill-opacity="0.18"')
    return s


def _toychest():
    s = shadow(55, 76, 56, 6) + rect(4, 24, 102, 52, BERRY, "B13C55", 3, 8)
    s += path("M2 26 q53 -30 106 0z", "E87A8E", "B13C55", 3)
    s += circle(30, 50, 9, SUN, "E5B23A", 2) + rect(60, 42, 20, 18, SKY, "6FAFC9", 2, 3)
    s += circle(34, 14, 8, LEAF, DEEPLEAF, 2)
    return s


def _stand():
    s = shadow(30, 126, 22, 5) + rect(27, 46, 6, 78, INK, rx=2)
    s += stroke("M14 124 l16 -20 l16 20", INK, 3)
    s += rect(4, 8, 52, 40, CREAM, DARKWOOD, 2.5, 4)
    for y in (18, 26, 34):
        s += stroke("M10 %d H50" % y, PLUM, 1.2)
    s += ellipse(22, 30, 3, 2, PLUM) + ellipse(36, 22, 3, 2, PLUM)
    return s


def _mobile():
    s = stroke("M70 0 V28", DARKWOOD, 2) + stroke("M16 30 Q70 14 124 30", DARKWOOD, 3)
    for x, h, c in ((16, 60, SUN), (52, 84, SKY), (88, 70, BERRY), (124, 52, LEAF)):
        s += stroke("M%d 30 V%d" % (x, h), DARKWOOD, 1.5)
        s += path("M%d %d l4 9 l10 1 l-8 6 l3 10 l-9 -6 l-9 6 l3 -10 l-8 -6 l10 -1z" % (x, h), c, INK, 1.5)
    return s


def _garland():
    s = stroke("M0 6 Q180 36 360 6", DARKWOOD, 2)
    for k in range(9):
        x = 20 + 40 * k
        y = 6 + 30 * (1 - ((x - 180) / 180.0) ** 2) * 0.8
        s += path("M%.1f %.1f l12 0 l-6 16z" % (x - 6, y), (SUN, BERRY, SKY, LEAF)[k % 4], INK, 1.2)
    return s


DECOS = {
    "Wardrobe": (162, 182, (6, 114, 150, 62), _wardrobe),
    "Dresser": (192, 136, (6, 80, 180, 50), _dresser),
    "Plant": (60, 120, (8, 90, 44, 26), _plant),
    "Window": (210, 150, None, lambda: _window("day")),
    "RainWindow": (210, 150, None, lambda: _window("rain")),
    "NightWindow": (210, 150, None, lambda: _window("night")),
    "Picture": (64, 52, None, _picture),
    "Shelf": (124, 54, None, _shelf),
    "Lamp": (52, 150, (10, 128, 32, 20), _lamp),
    "Rug": (300, 110, None, lambda: _rug(LEAF, DEEPLEAF)),
    "BlueRug": (300, 110, None, lambda: _rug(SKY, "6FAFC9")),
    "PlumRug": (300, 110, None, lambda: _rug("B89BC2", PLUM)),
    "ToyChest": (110, 80, (4, 30, 102, 48), _toychest),
    "MusicStand": (60, 130, (12, 106, 36, 22), _stand),
    "Mobile": (140, 110, None, _mobile),
    "Garland": (360, 44, None, _garland),
}


def deco_svg(name):
    w, h, _, draw = DECOS[name]
    return svg(w, h, draw(), "Level decoration: %s" % name)


# The shop's pictures of the level's own items.
def _icon(body, name):
    return svg(64, 64, body, "Level shop item: %s" % name)


ICONS = {
    "Piano": lambda: _icon(rect(6, 14, 52, 40, PLUM, "5E3A6E", 3, 6) + rect(10, 34, 44, 14, WHITE, "5E3A6E", 2, 2)
                           + "".join(rect(14 + 8 * k, 34, 4, 8, INK) for k in range(5)) + glint(20, 22, 8, 3), "Piano"),
    "ToyShelf": lambda: _icon(rect(6, 46, 52, 8, HONEY, DARKWOOD, 2.5, 3) + circle(20, 34, 10, BERRY, "B13C55", 2)
                              + rect(34, 22, 18, 24, SUN, "E5B23A", 2, 3), "ToyShelf"),
    "Table": lambda: _icon(rect(6, 20, 52, 12, HONEY, DARKWOOD, 2.5, 4) + rect(12, 32, 6, 22, DARKWOOD, rx=2)
                           + rect(46, 32, 6, 22, DARKWOOD, rx=2), "Table"),
    "Leaf": lambda: _icon(ellipse(32, 32, 14, 24, LEAF, DEEPLEAF, 2.5, ' transform="rotate(35 32 32)"')
                          + stroke("M20 48 L44 16", DEEPLEAF, 2), "Leaf"),
    "Dishes": lambda: _icon(ellipse(32, 40, 24, 9, WHITE, "B3A691", 2.5) + ellipse(32, 34, 14, 8, SUN, "E5B23A", 2)
                            + glint(28, 31, 5, 2), "Dishes"),
    "Water": lambda: _icon(path("M32 8 q18 24 18 34 a18 18 0 0 1 -36 0 q0 -10 18 -34z", WATER, "2F7FAE", 2.5)
                           + glint(26, 38, 4, 7), "Water"),
}


def preview_svg(lv, footprints):
    """A small picture of the layout: the room's colours, the furniture and every object."""
    r = ROOMS[lv.room]
    k = 0.25
    s = rect(0, 0, 200, 150, r["floor"]) + rect(0, 0, 200, FLOOR_TOP * k, r["wall"])
    s += rect(0, 36.5, 200, 22, r["band"])
    colours = {"bed": (HONEY, DARKWOOD), "kitchen": (CREAM, "B3A691"), "table": (HONEY, DARKWOOD),
               "toys": (SKY, "6FAFC9"), "instr": (PLUM, "5E3A6E"), "dustbin": ("9AA3A8", INK),
               "leaf": (LEAF, DEEPLEAF), "give": (BERRY, "B13C55"), "take": (SUN, "E5B23A"),
               "bonus": (SUN, "E5B23A"), "block": (DARKWOOD, "5E3D22")}
    for kind, (x, y, w, h), sale in footprints:
        if kind not in colours or (sale and kind != "block"):
            continue
        fill, line = colours[kind]
        extra = ' fill-opacity="0.55"' if kind in ("give", "take") else ""
        s += rect(x * k, y * k, w * k, h * k, fill, line, 1.0, 2, extra)
        if kind == "bed":
            for n in range(3):
                s += circle((x + 63 + 102 * n) * k, (y + 54) * k, 8, CREAM, DARKWOOD, 0.8)
    return svg(200, 150, s, "Level preview: %s" % lv.name)
