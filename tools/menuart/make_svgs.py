#!/usr/bin/env python3
"""Writes the menus' art and the level selection's layout: the map of five zones with the
path through its points, the point's four looks (free, hover, chosen, disabled), the arrow and
the side panel, into data/Data/Gfx/Animations/Interface/Menus/, and data/GUI/StartGame.xml,
whose Point0..Point49 sit on the map's path. Run it again after changing a shape;
cmake/data_menus.cmake rasterises the SVGs."""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "artlib"))
sys.path.insert(0, os.path.join(HERE, "..", "guiart"))
from artlib import (BERRY, CREAM, DARKWOOD, DEEPLEAF, HONEY, INK, LEAF, PLUM, ROSE, SKY, SUN,  # noqa: E402
                    WATER, WHITE, circle, ellipse, glint, path, stroke, svg)
import make_svgs as gui  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "data")
MENUS = os.path.join(DATA, "Data", "Gfx", "Animations", "Interface", "Menus")
LAYOUT = os.path.join(DATA, "GUI", "StartGame.xml")

MAP_X, MAP_Y, MAP_W, MAP_H = 14, 66, 512, 464
POINT = 24
# Each zone: its points, a tint, its rectangle on the map and the stretch of path through it.
ZONES = [
    (11, LEAF, (12, 246, 238, 206), [(40, 420), (200, 420), (200, 360), (40, 360), (40, 300), (200, 300)]),
    (12, SKY, (12, 12, 238, 226), [(200, 210), (40, 210), (40, 150), (200, 150), (200, 90), (40, 90), (40, 40)]),
    (10, SUN, (262, 12, 238, 140), [(290, 40), (470, 40), (470, 110), (290, 110)]),
    (10, ROSE, (262, 164, 238, 140), [(290, 190), (470, 190), (470, 260), (290, 260)]),
    (7, PLUM, (262, 316, 238, 136), [(290, 350), (470, 350), (470, 420), (290, 420)]),
]


def along(poly, n):
    """n points spread evenly along a polyline, both ends included."""
    lengths = [math.dist(a, b) for a, b in zip(poly, poly[1:])]
    total = sum(lengths)
    points = []
    for i in range(n):
        d = total * i / (n - 1)
        for (a, b), seg in zip(zip(poly, poly[1:]), lengths):
            if d <= seg or (a, b) == (poly[-2], poly[-1]):
                t = min(1.0, d / seg) if seg else 0.0
                points.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
                break
            d -= seg
    return points


def map_points():
    return [p for n, _, _, poly in ZONES for p in along(poly, n)]


def tree(x, y, s):
    return (ellipse(x, y + s * 0.9, s * 0.8, s * 0.25, INK, extra=' fill-opacity="0.25"')
            + path("M%.1f %.1f h%.1f v%.1f h%.1f z" % (x - s * 0.15, y + s * 0.2, s * 0.3, s * 0.7, -s * 0.3),
                   DARKWOOD, gui.darker(DARKWOOD, 0.1), 1.5)
            + circle(x, y, s * 0.55, DEEPLEAF, gui.darker(DEEPLEAF, 0.1), 2) + glint(x - s * 0.2, y - s * 0.25, s * 0.2, s * 0.1))


def house(x, y, wall, roof):
    return (ellipse(x + 16, y + 36, 22, 5, INK, extra=' fill-opacity="0.25"')
            + path("M%d %d h32 v22 h-32 z" % (x, y + 14), wall, gui.darker(wall, 0.15), 2)
            + path("M%d %d l20 -16 l20 16 z" % (x - 4, y + 15), roof, gui.darker(roof, 0.15), 2)
            + path("M%d %d h8 v12 h-8 z" % (x + 12, y + 24), DARKWOOD, gui.darker(DARKWOOD, 0.1), 1.5))


def draw_map():
    body = ('  <rect x="3" y="6" width="%d" height="%d" rx="26" fill="#%s" fill-opacity="0.25"/>\n'
            '  <rect x="3" y="3" width="%d" height="%d" rx="26" fill="#%s" stroke="#%s" stroke-width="3"/>\n'
            % (MAP_W - 6, MAP_H - 8, INK, MAP_W - 6, MAP_H - 8, HONEY, DARKWOOD))
    body += '  <rect x="10" y="10" width="%d" height="%d" rx="18" fill="#%s"/>\n' % (MAP_W - 20, MAP_H - 22, CREAM)
    for _, tint, (x, y, w, h), _ in ZONES:
        body += ('  <rect x="%d" y="%d" width="%d" height="%d" rx="20" fill="#%s" fill-opacity="0.55" '
                 'stroke="#%s" stroke-width="2.5"/>\n' % (x, y, w, h, gui.lighter(tint, 0.08), gui.darker(tint, 0.12)))
        body += '  <rect x="%d" y="%d" width="%d" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.35"/>\n' % (x + 16, y + 6, w - 32)
    # A pond in the sky zone, trees in the meadow and the hills, the nursery in the sun field.
    body += ellipse(130, 120, 34, 14, WATER, gui.darker(WATER, 0.12), 2, ' fill-opacity="0.7"')
    for x, y, s in ((122, 265, 20), (230, 330, 16), (122, 385, 18), (490, 330, 14), (380, 440, 16)):
        body += tree(x, y, s)
    body += house(365, 54, CREAM, BERRY) + house(365, 205, CREAM, PLUM)
    line = "M" + " L".join("%.1f %.1f" % p for p in map_points())
    body += stroke(line, DARKWOOD, 5, ' stroke-opacity="0.35"')
    body += stroke(line, CREAM, 2, ' stroke-dasharray="6 6"')
    gui.write(os.path.join(MENUS, "Map.svg"), svg(MAP_W, MAP_H, body, "level map: five zones and the path through their points"))


def draw_points():
    looks = [(HONEY, DARKWOOD, False), (gui.lighter(HONEY, 0.1), DARKWOOD, False), (BERRY, gui.darker(BERRY, 0.2), True),
             ("C9C2BA", "8F8880", False)]
    names = ["free", "hover", "chosen", "disabled"]
    for i, (fill, line, chosen) in enumerate(looks):
        body = circle(12, 13.5, 9, INK, extra=' fill-opacity="0.25"')
        if chosen:
            body += circle(12, 12, 10.5, SUN, gui.darker(SUN, 0.2), 2)
        body += circle(12, 12, 7.5 if chosen else 8, fill, line, 2.5)
        body += glint(10, 9, 3.5, 1.8, 0.5)
        gui.write(os.path.join(MENUS, "MapPoint", "frame_%02d.svg" % i),
                  svg(POINT, POINT, body, "map point, frame %d: %s" % (i, names[i])))


def draw_arrow():
    body = ellipse(14, 40, 6, 2, INK, extra=' fill-opacity="0.25"')
    body += path("M6 2 h16 v14 h6 l-14 20 l-14 -20 h6 z", BERRY, gui.darker(BERRY, 0.2), 2.5)
    body += glint(12, 8, 3, 4, 0.45)
    gui.write(os.path.join(MENUS, "MapArrow.svg"), svg(28, 42, body, "the arrow over the chosen map point"))


def draw_side_panel():
    w, h = 252, 468
    body = ('  <rect x="3" y="6" width="%d" height="%d" rx="24" fill="#%s" fill-opacity="0.25"/>\n'
            '  <rect x="3" y="3" width="%d" height="%d" rx="24" fill="#%s" stroke="#%s" stroke-width="3"/>\n'
            '  <rect x="13" y="13" width="%d" height="%d" rx="15" fill="#%s" stroke="#%s" stroke-width="2"/>\n'
            '  <rect x="30" y="20" width="%d" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/>\n'
            % (w - 6, h - 8, INK, w - 6, h - 8, HONEY, DARKWOOD, w - 26, h - 30, CREAM, gui.darker(CREAM, 0.1), w - 60))
    gui.write(os.path.join(MENUS, "SidePanel.svg"), svg(w, h, body, "level selection side panel"))


def write_layout():
    out = ['<?xml version="1.0" ?>',
           '<!-- The level selection: the map\'s points in play order (zones of 11, 12, 10, 10 and 7),',
           '     the arrow (its place is its offset from a point\'s centre), the level names, the picture',
           '     with the best rank, the difficulties. Written by tools/menuart/make_svgs.py. -->',
           '<StartGame>',
           '  <Map src="LevelMap" x="%d" y="%d" z="900"/>' % (MAP_X, MAP_Y),
           '  <Side src="SidePanel" x="532" y="62" z="900"/>',
           '  <Title src="LabelBigTextWhite" x="270" y="48" align="1" text="Choose a level"/>']
    for i, (x, y) in enumerate(map_points()):
        out.append('  <Point%d src="MapPoint" x="%d" y="%d" z="700" text=""/>'
                   % (i, round(MAP_X + x - POINT / 2), round(MAP_Y + y - POINT / 2)))
    out += ['  <Arrow src="MapArrow" x="-14" y="-44"/>',
            '  <Image src="PreviewImage" x="558" y="90" z="800"/>',
            '  <Rang src="MenuRankImage" x="706" y="184"/>',
            '  <Levels src="SpinH" x="548" y="268" text=""/>',
            '  <Easy src="RoundCheckBox" x="580" y="316" text="Easy"/>',
            '  <Medium src="RoundCheckBox" x="580" y="352" text="Medium"/>',
            '  <Hard src="RoundCheckBox" x="580" y="388" text="Hard"/>',
            '  <Start src="MenuButton" x="548" y="430" text="Start"/>',
            '  <Back src="SmallButton" x="593" y="486" text="Back"/>',
            '</StartGame>', '']
    gui.write(LAYOUT, "\n".join(out))


if __name__ == "__main__":
    assert len(map_points()) == 50
    draw_map()
    draw_points()
    draw_arrow()
    draw_side_panel()
    write_layout()
