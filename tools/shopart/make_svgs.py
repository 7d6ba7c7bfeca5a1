#!/usr/bin/env python3
"""Writes the SVG sources of the shop's art: its panel, the item cards, the tab boxes, and
every zone, back and label upgrade: the decoration the level shows and the 96x96 picture the
shop shows for it (the same drawing on a round backdrop). The pictures of the levels' own items
come with the campaign (tools/levelgen). Run it again after changing a shape;
cmake/data_shop.cmake rasterises them."""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "artlib"))
sys.path.insert(0, os.path.join(HERE, "..", "guiart"))
import make_svgs as gui  # noqa: E402
from artlib import (BERRY, CREAM, DARKWOOD, DEEPLEAF, HONEY, INK, LEAF, PLUM, ROSE, SKY, SUN,  # noqa: E402
                    WATER, WHITE, circle, ellipse, glint, path, stroke, svg)

GFX = os.path.join(HERE, "..", "..", "data", "Data", "Gfx")
SHOP = os.path.join(GFX, "Animations", "Interface", "Shop")
UPGRADES = os.path.join(GFX, "Upgrades")
ICON = 96


def rect(x, y, w, h, rx, fill, line=None, width=2.0, extra=""):
    """A rounded rectangle; fill is a palette colour or a "url(#id)" paint."""
    paint = fill if fill.startswith("url(") else "#" + fill
    s = '  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"' % (x, y, w, h, rx, paint)
    if line:
        s += ' stroke="#%s" stroke-width="%.1f"' % (line, width)
    return s + extra + "/>\n"


def shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, INK, extra=' fill-opacity="0.25"')


# ---- interface ---------------------------------------------------------------------------

def shop_panel():
    w, h = 760, 560
    body = gui.gradient("p", CREAM)
    body += rect(4, 8, w - 8, h - 11, 26, INK, extra=' fill-opacity="0.25"')
    body += rect(4, 4, w - 8, h - 11, 26, HONEY, gui.darker(HONEY, 0.2), 3)
    body += rect(15, 15, w - 30, h - 33, 17, "url(#p)", gui.darker(CREAM, 0.1), 2)
    body += rect(40, 26, w - 80, 50, 25, ROSE, gui.darker(ROSE, 0.12), 2)
    body += rect(58, 31, w - 116, 14, 7, WHITE, extra=' fill-opacity="0.35"')
    # The bottom bar under the pager and the buttons.
    body += rect(32, 446, w - 64, 48, 18, gui.darker(CREAM, 0.05), gui.darker(CREAM, 0.14), 2)
    gui.write(os.path.join(SHOP, "ShopPanel.svg"), svg(w, h, body, "the shop's panel %dx%d" % (w, h)))


def card():
    w, h = 220, 290
    body = rect(3, 6, w - 6, h - 8, 18, INK, extra=' fill-opacity="0.2"')
    body += rect(3, 3, w - 6, h - 8, 18, "FFF8EC", HONEY, 2.5)
    body += rect(14, 10, w - 28, 8, 4, ROSE, extra=' fill-opacity="0.6"')
    body += rect(60, 22, 100, 100, 50, gui.darker(CREAM, 0.04), gui.darker(CREAM, 0.12), 2)
    body += rect(16, 196, w - 32, 34, 12, CREAM, gui.darker(CREAM, 0.12), 1.5)
    gui.write(os.path.join(SHOP, "PackagePanel.svg"), svg(w, h, body, "an item card of the shop %dx%d" % (w, h)))


def tabs():
    w, h = 150, 40
    # unchecked, hover, checked (the open tab, cream like the panel), disabled
    looks = [(ROSE, gui.darker(ROSE, 0.15), 0.3), (gui.lighter(ROSE, 0.05), gui.darker(ROSE, 0.1), 0.4),
             (SUN, "C79A2E", 0.45), (gui.GREY_FILL, gui.GREY_LINE, 0.25)]
    names = ["unchecked", "hover", "checked", "disabled"]
    for i, (fill, line, glow) in enumerate(looks):
        body = rect(3, 5, w - 6, h - 8, 14, INK, extra=' fill-opacity="0.2"')
        body += rect(3, 3, w - 6, h - 8, 14, fill, line, 2.5)
        body += rect(14, 6, w - 28, 10, 5, WHITE, extra=' fill-opacity="%.2f"' % glow)
        gui.write(os.path.join(SHOP, "ShopTab", "frame_%02d.svg" % i),
                  svg(w, h, body, "ShopTab, frame %d: %s" % (i, names[i])))


# ---- drawings: each returns (width, height, body) ---------------------------------------

def flower_pot():
    w, h = 64, 84
    b = shadow(32, 80, 22, 4)
    b += path("M14 52 L50 52 L45 78 L19 78 Z", "D9825B", "A35E3E", 2.5)
    b += rect(11, 46, 42, 10, 4, "E79A74", "A35E3E", 2.5)
    b += stroke("M32 46 C31 36 30 30 32 22", DEEPLEAF, 3)
    b += path("M32 34 C22 34 16 28 16 22 C24 22 30 26 32 34 Z", LEAF, DEEPLEAF, 2)
    b += path("M32 30 C42 30 48 24 48 18 C40 18 34 22 32 30 Z", LEAF, DEEPLEAF, 2)
    for a, (dx, dy) in enumerate([(0, -9), (8, -3), (5, 7), (-5, 7), (-8, -3)]):
        b += circle(32 + dx, 16 + dy, 6, BERRY, gui.darker(BERRY, 0.15), 2)
    b += circle(32, 16, 5, SUN, "C79A2E", 2)
    b += glint(24, 60, 3, 6, 0.35)
    return w, h, b


def wall_picture():
    w, h = 64, 50
    b = rect(3, 5, w - 6, h - 6, 5, INK, extra=' fill-opacity="0.2"')
    b += rect(3, 3, w - 6, h - 6, 5, HONEY, DARKWOOD, 2.5)
    b += rect(9, 9, w - 18, h - 18, 2, SKY, gui.darker(SKY, 0.2), 1.5)
    b += path("M9 34 C19 26 28 32 37 26 C43 23 49 26 55 29 L55 41 L9 41 Z", LEAF, DEEPLEAF, 1.5)
    b += circle(44, 17, 4.5, SUN, "C79A2E", 1.5)
    b += glint(17, 14, 5, 2.5, 0.5)
    return w, h, b


def bird_mobile():
    w, h = 90, 80
    b = stroke("M45 2 L45 14", DARKWOOD, 2.5)
    b += stroke("M12 16 C30 10 60 10 78 16", DARKWOOD, 3.5)
    for x, fill in ((14, SKY), (45, BERRY), (76, SUN)):
        b += stroke("M%d 16 L%d 40" % (x, x), INK, 1.2, ' stroke-opacity="0.6"')
        b += ellipse(x, 50, 11, 10, fill, gui.darker(fill, 0.2), 2.5)
        b += path("M%d 48 L%d 51 L%d 54 Z" % (x + 10, x + 16, x + 10), "F7B538", "C7841C", 1.5)
        b += circle(x + 4, 46, 2, INK)
        b += path("M%d 52 C%d 46 %d 46 %d 56 Z" % (x - 8, x - 2, x + 2, x - 4), gui.lighter(fill, 0.1),
                  gui.darker(fill, 0.2), 1.5)
        b += glint(x - 3, 44, 3, 2)
    return w, h, b


def lamp():
    w, h = 60, 96
    b = shadow(30, 92, 18, 4)
    b += path("M14 8 L46 8 L54 38 L6 38 Z", SUN, "C79A2E", 2.5)
    b += glint(22, 16, 5, 4, 0.5)
    b += rect(27, 38, 6, 44, 3, DARKWOOD, gui.darker(DARKWOOD, 0.1), 1.5)
    b += ellipse(30, 86, 16, 5, HONEY, DARKWOOD, 2.5)
    return w, h, b


def teddy():
    w, h = 72, 80
    b = shadow(36, 76, 24, 4)
    fur, line = HONEY, DARKWOOD
    b += ellipse(36, 54, 22, 20, fur, line, 2.5)
    b += circle(16, 14, 8, fur, line, 2.5) + circle(56, 14, 8, fur, line, 2.5)
    b += circle(36, 26, 18, fur, line, 2.5)
    b += ellipse(36, 32, 8, 6, CREAM, line, 1.5)
    b += circle(29, 22, 2.5, INK) + circle(43, 22, 2.5, INK) + circle(36, 30, 2.5, INK)
    b += ellipse(36, 58, 10, 9, CREAM, line, 1.5)
    b += path("M28 44 L36 48 L44 44 L44 50 L36 47 L28 50 Z", BERRY, gui.darker(BERRY, 0.15), 1.5)
    b += glint(28, 16, 5, 3)
    return w, h, b


def wall_clock():
    w, h = 72, 72
    b = circle(36, 38, 31, INK, extra=' fill-opacity="0.2"')
    b += circle(36, 36, 31, PLUM, gui.darker(PLUM, 0.12), 3)
    b += circle(36, 36, 24, CREAM, gui.darker(CREAM, 0.2), 2)
    for x, y in ((36, 16), (56, 36), (36, 56), (16, 36)):
        b += circle(x, y, 2.5, INK)
    b += stroke("M36 36 L36 22", INK, 3) + stroke("M36 36 L47 40", INK, 3)
    b += circle(36, 36, 3, BERRY)
    b += glint(26, 22, 7, 4, 0.4)
    return w, h, b


def garland(kind):
    """A string across the top of the wall with flags, stars, clouds or hearts."""
    w, h = 340, 64
    b = stroke("M6 8 C90 36 250 36 334 8", DARKWOOD, 2.5)
    colours = [BERRY, SUN, SKY, LEAF, PLUM]
    for i in range(7):
        t = (i + 0.5) / 7.0
        x = 6 + 328 * t
        y = 8 + 84 * t * (1 - t)
        fill = colours[i % len(colours)]
        line = gui.darker(fill, 0.18)
        if kind == "flags":
            b += path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x - 16, y - 2, x + 16, y - 2, x, y + 30), fill, line, 2)
        elif kind == "stars":
            pts = []
            for k in range(10):
                r = 16 if k % 2 == 0 else 7
                a = math.pi / 2 + k * math.pi / 5
                pts.append("%.1f %.1f" % (x + r * math.cos(a), y + 20 - r * math.sin(a)))
            b += stroke("M%.1f %.1f L%.1f %.1f" % (x, y, x, y + 6), INK, 1.2, ' stroke-opacity="0.6"')
            b += path("M" + " L".join(pts) + " Z", SUN if i % 2 == 0 else WHITE, "C79A2E", 2)
        elif kind == "clouds":
            b += stroke("M%.1f %.1f L%.1f %.1f" % (x, y, x, y + 8), INK, 1.2, ' stroke-opacity="0.6"')
            b += path("M%.1f %.1f c-8 0 -12 -10 -4 -14 c0 -10 14 -12 18 -4 c6 -6 18 -2 16 8 c8 2 6 10 -2 10 Z"
                      % (x - 12, y + 30), WHITE, gui.darker(SKY, 0.15), 2)
        else:  # hearts
            b += stroke("M%.1f %.1f L%.1f %.1f" % (x, y, x, y + 6), INK, 1.2, ' stroke-opacity="0.6"')
            b += path("M%.1f %.1f c-14 -10 -14 -22 -5 -22 c3 0 5 3 5 5 c0 -2 2 -5 5 -5 c9 0 9 12 -5 22 Z"
                      % (x, y + 30), BERRY if i % 2 == 0 else ROSE, gui.darker(BERRY, 0.15), 2)
        b += glint(x - 4, y + 6, 3, 2, 0.4)
    return w, h, b


def rainbow():
    w, h = 200, 100
    b = ""
    for i, c in enumerate((BERRY, "F29B55", SUN, LEAF, SKY, PLUM)):
        r = 92 - i * 10
        b += stroke("M%d 96 A%d %d 0 0 1 %d 96" % (100 - r, r, r, 100 + r), c, 10)
    b += path("M6 96 c-4 -14 14 -20 22 -12 c6 -10 26 -6 24 8 c8 0 10 6 4 8 Z", WHITE, gui.darker(SKY, 0.15), 2)
    b += path("M146 96 c-4 -14 14 -20 22 -12 c6 -10 26 -6 24 8 c8 0 10 6 4 8 Z", WHITE, gui.darker(SKY, 0.15), 2)
    return w, h, b


def sign(kind):
    """A name board for the nursery's door."""
    w, h = 170, 74
    b = stroke("M40 4 L30 22", DARKWOOD, 2.5) + stroke("M130 4 L140 22", DARKWOOD, 2.5)
    b += circle(85, 4, 3, DARKWOOD)
    fill, line = {"wood": (HONEY, DARKWOOD), "cloud": (WHITE, gui.darker(SKY, 0.2)), "leaf": (LEAF, DEEPLEAF)}[kind]
    b += rect(6, 24, w - 12, h - 28, 14, INK, extra=' fill-opacity="0.2"')
    b += rect(6, 20, w - 12, h - 28, 14, fill, line, 3)
    b += rect(18, 24, w - 36, 8, 4, WHITE, extra=' fill-opacity="0.35"')
    # Little birds' footprints instead of letters: the board reads at any size.
    for i, x in enumerate((44, 70, 100, 126)):
        colour = (BERRY, SKY, SUN, PLUM)[i]
        b += circle(x, 46, 9, colour, gui.darker(colour, 0.2), 2)
        b += circle(x + 3, 43, 1.8, INK)
    return w, h, b


def write_upgrade(folder, name, drawing):
    """The decoration at its own size and its shop picture, scaled into a round backdrop."""
    w, h, body = drawing
    gui.write(os.path.join(UPGRADES, folder, name + ".svg"), svg(w, h, body, "%s decoration %s" % (folder, name)))
    # A long garland shows its middle, cut round by the backdrop.
    scale = 32.0 / h if w > 2 * h else min(72.0 / w, 72.0 / h)
    ox, oy = (ICON - w * scale) / 2, (ICON - h * scale) / 2
    icon = '  <defs><clipPath id="round"><circle cx="48" cy="48" r="42"/></clipPath></defs>\n'
    icon += circle(48, 50, 44, INK, extra=' fill-opacity="0.15"')
    icon += circle(48, 48, 44, gui.lighter(ROSE, 0.06), gui.darker(ROSE, 0.12), 2)
    icon += ('  <g clip-path="url(#round)"><g transform="translate(%.2f %.2f) scale(%.4f)">\n%s  </g></g>\n'
             % (ox, oy, scale, body))
    gui.write(os.path.join(UPGRADES, "Icons", folder + name + ".svg"),
              svg(ICON, ICON, icon, "shop picture of %s %s" % (folder, name)))


def main():
    shop_panel()
    card()
    tabs()
    for name, drawing in (("FlowerPot", flower_pot), ("WallPicture", wall_picture), ("BirdMobile", bird_mobile),
                          ("Lamp", lamp), ("Teddy", teddy), ("WallClock", wall_clock)):
        write_upgrade("Zone", name, drawing())
    for kind in ("flags", "stars", "clouds", "hearts"):
        write_upgrade("Backs", kind.capitalize(), garland(kind))
    write_upgrade("Backs", "Rainbow", rainbow())
    for kind in ("wood", "cloud", "leaf"):
        write_upgrade("Labels", kind.capitalize() + "Sign", sign(kind))


if __name__ == "__main__":
    main()
