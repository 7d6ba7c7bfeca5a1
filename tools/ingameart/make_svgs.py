#!/usr/bin/env python3
"""Writes the SVG sources of the in-game screens' art: the dialog panels, the "no rank" frame
of the result screens' rank sheet, the money icon and the three loading pictures. Run it again
after changing a shape; cmake/data_ingame.cmake rasterises them. Colours, gradients and the
file writer come from the GUI art tool so both stay one style."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "artlib"))
sys.path.insert(0, os.path.join(HERE, "..", "guiart"))
import make_svgs as gui  # noqa: E402
from artlib import BERRY, CREAM, DARKWOOD, DEEPLEAF, HONEY, INK, LEAF, ROSE, SKY, SUN, WATER  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "data", "Data", "Gfx")
INGAME = os.path.join(DATA, "Animations", "Interface", "InGame")
PLUM = "7A4E8C"


def panel(name, w, h, title_band, folder=INGAME):
    """A cream dialog on a honey frame; a rose band under the title when asked for."""
    body = gui.gradient("p", CREAM)
    body += ('  <rect x="4" y="8" width="%d" height="%d" rx="24" fill="#%s" fill-opacity="0.25"/>\n'
             '  <rect x="4" y="4" width="%d" height="%d" rx="24" fill="#%s" stroke="#%s" stroke-width="3"/>\n'
             '  <rect x="15" y="15" width="%d" height="%d" rx="15" fill="url(#p)" stroke="#%s" stroke-width="2"/>\n'
             % (w - 8, h - 11, INK, w - 8, h - 11, HONEY, DARKWOOD, w - 30, h - 33, gui.darker(CREAM, 0.1)))
    if title_band:
        body += ('  <rect x="40" y="30" width="%d" height="44" rx="22" fill="#%s" stroke="#%s" stroke-width="2"/>\n'
                 % (w - 80, ROSE, gui.darker(ROSE, 0.12)))
        body += ('  <rect x="56" y="34" width="%d" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.35"/>\n' % (w - 112))
    else:
        body += ('  <rect x="34" y="22" width="%d" height="20" rx="10" fill="#FFFFFF" fill-opacity="0.35"/>\n' % (w - 68))
    gui.write(os.path.join(folder, name + ".svg"), gui.svg(w, h, body, "in-game dialog panel %dx%d" % (w, h)))


def inset(name, w, h):
    """A sunken cream field that groups the prize on the level-start panel."""
    body = ('  <rect x="2" y="3" width="%d" height="%d" rx="14" fill="#%s" fill-opacity="0.3"/>\n'
            '  <rect x="2" y="2" width="%d" height="%d" rx="14" fill="#FFF8EC" stroke="#%s" stroke-width="2"/>\n'
            '  <rect x="10" y="6" width="%d" height="6" rx="3" fill="#%s" fill-opacity="0.35"/>\n'
            % (w - 4, h - 5, gui.darker(CREAM, 0.15), w - 4, h - 5, HONEY, w - 20, ROSE))
    gui.write(os.path.join(INGAME, name + ".svg"), gui.svg(w, h, body, "prize field %dx%d" % (w, h)))


def no_rank():
    """Frame 0 of the rank sheet: an empty, dashed place where a medal would hang."""
    body = ('  <circle cx="48" cy="44" r="30" fill="#%s" fill-opacity="0.18" stroke="#%s" stroke-width="2.5" '
            'stroke-dasharray="7 5"/>\n' % (gui.darker(CREAM, 0.1), gui.darker(CREAM, 0.3)))
    gui.write(os.path.join(INGAME, "Rang", "frame_00.svg"),
              gui.svg(96, 96, body, "rank, frame 0: no rank, an empty dashed place"))


def money_icon():
    """A small stack of gold coins and a leaf-green note."""
    gold, gold_line = SUN, "C9962A"
    body = ('  <ellipse cx="32" cy="57" rx="24" ry="5" fill="#%s" fill-opacity="0.25"/>\n' % INK)
    body += ('  <rect x="10" y="14" width="36" height="22" rx="4" fill="#%s" stroke="#%s" stroke-width="2.5" '
             'transform="rotate(-12 28 25)"/>\n'
             '  <circle cx="28" cy="25" r="6" fill="none" stroke="#%s" stroke-width="2" transform="rotate(-12 28 25)"/>\n'
             % (LEAF, DEEPLEAF, DEEPLEAF))
    for i, y in enumerate([50, 43, 36, 29]):
        x = 36 + (i % 2) * 2
        body += ('  <ellipse cx="%d" cy="%d" rx="15" ry="5.5" fill="#%s" stroke="#%s" stroke-width="2.5"/>\n'
                 % (x, y + 2, gui.darker(gold, 0.08), gold_line))
        body += ('  <ellipse cx="%d" cy="%d" rx="15" ry="5.5" fill="#%s" stroke="#%s" stroke-width="2.5"/>\n'
                 % (x, y, gold, gold_line))
    body += '  <ellipse cx="34" cy="27.5" rx="8" ry="2" fill="#FFFFFF" fill-opacity="0.55"/>\n'
    path = os.path.join(DATA, "Art", "Interface", "Icons", "Money.svg")
    gui.write(path, gui.svg(64, 64, body, "money icon: gold coins and a green note"))


def bird(cx, cy, r, fill, line, mood="happy"):
    """A round baby bird as the loading pictures show it."""
    b = ('  <ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#%s" fill-opacity="0.25"/>\n'
         % (cx, cy + r * 0.95, r * 0.8, r * 0.18, INK))
    b += ('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#%s" stroke="#%s" stroke-width="3"/>\n' % (cx, cy, r, fill, line))
    b += ('  <ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" fill-opacity="0.35"/>\n'
          % (cx - r * 0.3, cy - r * 0.5, r * 0.35, r * 0.18))
    b += ('  <ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" fill-opacity="0.5"/>\n'
          % (cx, cy + r * 0.35, r * 0.55, r * 0.45))
    for dx in (-0.35, 0.35):
        ex, ey = cx + dx * r, cy - r * 0.1
        if mood == "sleep":
            b += ('  <path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="#%s" stroke-width="3" '
                  'stroke-linecap="round"/>\n' % (ex - r * 0.12, ey, r * 0.12, r * 0.1, r * 0.24, INK))
        else:
            b += '  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" stroke="#%s" stroke-width="2"/>\n' % (
                ex, ey, r * 0.17, line)
            b += '  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#%s"/>\n' % (ex + r * 0.03, ey + r * 0.02, r * 0.09, INK)
    b += ('  <path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="#%s" stroke="#C98B2A" stroke-width="2" '
          'stroke-linejoin="round"/>\n' % (cx - r * 0.14, cy + r * 0.12, cx + r * 0.14, cy + r * 0.12, cx, cy + r * 0.32, SUN))
    return b


def room(wall):
    """The nursery behind every loading picture: a wall, a window with sky and a wooden floor."""
    body = ('  <rect width="800" height="600" fill="#%s"/>\n'
            '  <rect y="420" width="800" height="180" fill="#%s"/>\n'
            '  <rect y="420" width="800" height="10" fill="#%s"/>\n' % (wall, HONEY, gui.darker(HONEY, 0.1)))
    for x in range(0, 800, 100):
        body += '  <path d="M%d 430 L%d 600" stroke="#%s" stroke-width="3" stroke-opacity="0.5"/>\n' % (
            x + 50, x + 20, gui.darker(HONEY, 0.12))
    body += ('  <rect x="520" y="70" width="200" height="170" rx="16" fill="#%s" stroke="#%s" stroke-width="8"/>\n'
             '  <path d="M620 74 L620 236 M524 155 L716 155" stroke="#%s" stroke-width="6"/>\n'
             '  <circle cx="572" cy="112" r="22" fill="#%s"/>\n' % (SKY, DARKWOOD, DARKWOOD, SUN))
    return body


def nest(cx, cy, w):
    return ('  <ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#%s" fill-opacity="0.25"/>\n'
            '  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="#%s" stroke="#%s" stroke-width="3"/>\n'
            '  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="#%s" stroke-width="2.5" '
            'stroke-opacity="0.7"/>\n'
            % (cx, cy + w * 0.28, w * 0.55, w * 0.08, INK, cx - w / 2, cy, cx, cy + w * 0.55, cx + w / 2, cy, HONEY,
               DARKWOOD, cx - w * 0.4, cy + w * 0.1, cx, cy + w * 0.35, cx + w * 0.4, cy + w * 0.1, DARKWOOD))


def loading_pictures():
    path = os.path.join(DATA, "Art", "Loading")
    # 1: three birds in a row of nests, waiting for breakfast.
    body = room(CREAM)
    for i, (fill, line) in enumerate([(SKY, WATER), (BERRY, gui.darker(BERRY, 0.15)), (SKY, WATER)]):
        x = 200 + i * 200
        body += bird(x, 400, 62, fill, line)
        body += nest(x, 430, 190)
    gui.write(os.path.join(path, "Loading01.svg"), gui.svg(800, 600, body, "loading picture 1: three birds in their nests"))
    # 2: a bird asleep under the window, music notes drifting up.
    body = room(ROSE)
    body += nest(300, 450, 260) + bird(300, 410, 78, BERRY, gui.darker(BERRY, 0.15), "sleep")
    for x, y, s in [(390, 300, 1.0), (440, 240, 0.8), (480, 190, 0.6)]:
        body += ('  <g transform="translate(%d %d) scale(%.1f)"><circle cx="0" cy="20" r="10" fill="#%s"/>'
                 '<path d="M9 20 L9 -16 L26 -10" fill="none" stroke="#%s" stroke-width="4" stroke-linecap="round"/>'
                 '</g>\n' % (x, y, s, PLUM, PLUM))
    gui.write(os.path.join(path, "Loading02.svg"), gui.svg(800, 600, body, "loading picture 2: a bird asleep, a lullaby"))
    # 3: leaves falling past a bird that reaches for one.
    body = room(CREAM)
    for x, y, a in [(140, 120, 20), (260, 220, -30), (380, 150, 60), (460, 300, 10), (90, 300, -50)]:
        body += ('  <g transform="translate(%d %d) rotate(%d)"><path d="M0 -26 Q22 0 0 26 Q-22 0 0 -26 Z" '
                 'fill="#%s" stroke="#%s" stroke-width="3"/><path d="M0 -20 L0 20" stroke="#%s" stroke-width="2"/>'
                 '</g>\n' % (x, y, a, LEAF, DEEPLEAF, DEEPLEAF))
    body += bird(330, 440, 70, SKY, WATER)
    gui.write(os.path.join(path, "Loading03.svg"), gui.svg(800, 600, body, "loading picture 3: falling leaves"))


def main():
    panel("MenuPanel", 340, 440, True)
    panel("ResultPanel", 560, 470, True)
    panel("PrizePanel", 420, 320, True)
    inset("PrizeField", 480, 110)
    no_rank()
    money_icon()
    loading_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
