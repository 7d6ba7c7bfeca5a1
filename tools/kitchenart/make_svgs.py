#!/usr/bin/env python3
"""Writes the frame SVGs of one sheet of the kitchen-well and its tables. The build runs it
once per sheet (cmake/data_kitchen.cmake) into the build tree:
    make_svgs.py <output folder> <sheet> <frame count>
e.g. make_svgs.py build/data/kitchenart/KitchWell/Drop KitchWell/Drop 6 writes frame_00.svg ..
frame_05.svg. A frame count other than the drawing's own is an error, so the .ani files, the
build rules and the drawings cannot drift apart."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
from artlib import (BERRY, CREAM, DARKWOOD, DEEPLEAF, HONEY, INK, LEAF, SKY, SUN, WATER,  # noqa: E402
                    WHITE, frame_args, svg, write_frames)

STONE, STONE_LINE = "D8C8B4", "A08C76"
WATER_LINE, SUN_LINE, BERRY_LINE = "2F7AA3", "E0A93A", "A8354C"
POT, POT_LINE = "6F8FA6", "46627A"


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#{INK}" fill-opacity="0.25"/>'


def shine(d, width=2.0, opacity=0.5):
    return (f'<path d="{d}" stroke="#{WHITE}" stroke-width="{width}" stroke-linecap="round" fill="none" '
            f'stroke-opacity="{opacity}"/>')


def doc(w, h, comment, body):
    return svg(w, h, "  " + "\n  ".join(body) + "\n", comment)


def kitchwell(_):
    """176x128: a stone well under a little roof on the left, a cream stove on the right."""
    b = [shadow(88, 122, 84, 5)]
    # well: posts and roof
    b += [f'<rect x="10" y="10" width="7" height="52" rx="2" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="2.5"/>',
          f'<rect x="67" y="10" width="7" height="52" rx="2" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="2.5"/>',
          f'<path d="M2 16 L42 2 L82 16 L78 21 L42 9 L6 21 Z" fill="#{BERRY}" stroke="#{BERRY_LINE}" '
          f'stroke-width="2.5" stroke-linejoin="round"/>',
          shine("M10 15 L40 5", 1.6, 0.45),
          # the beam, the rope and the bucket the water drips from
          f'<rect x="14" y="24" width="56" height="5" rx="2.5" fill="#{DARKWOOD}" stroke="#{DARKWOOD}" stroke-width="1"/>',
          f'<path d="M60 29 L60 33" stroke="#{DARKWOOD}" stroke-width="1.6"/>',
          f'<path d="M53 33 L67 33 L65 43 Q60 45 55 43 Z" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="2" '
          f'stroke-linejoin="round"/>',
          f'<path d="M74 26 L80 26 L80 34" stroke="#{DARKWOOD}" stroke-width="2.5" fill="none" stroke-linecap="round"/>']
    # well: stone ring with its water
    b += [f'<path d="M6 60 L6 112 Q42 126 78 112 L78 60 Z" fill="#{STONE}" stroke="#{STONE_LINE}" stroke-width="2.5" '
          f'stroke-linejoin="round"/>']
    for row, y in enumerate((72, 86, 100)):
        for k in range(4):
            x = 6 + k * 18 + (9 if row % 2 else 0)
            if x < 76:
                b.append(f'<path d="M{x} {y} L{x} {y + 14}" stroke="#{STONE_LINE}" stroke-width="1.5" stroke-opacity="0.7"/>')
        b.append(f'<path d="M7 {y} Q42 {y + 8} 77 {y}" stroke="#{STONE_LINE}" stroke-width="1.5" fill="none" '
                 f'stroke-opacity="0.7"/>')
    b += [f'<ellipse cx="42" cy="60" rx="36" ry="9" fill="#{STONE}" stroke="#{STONE_LINE}" stroke-width="2.5"/>',
          f'<ellipse cx="42" cy="60" rx="29" ry="6" fill="#{WATER}" stroke="#{WATER_LINE}" stroke-width="2"/>',
          shine("M24 59 Q34 56 44 57", 1.6, 0.55),
          shine("M12 66 L12 104", 2.2, 0.35)]
    # stove: body, door with a warm glow, top plate
    b += [f'<rect x="90" y="64" width="82" height="54" rx="7" fill="#{CREAM}" stroke="#{DARKWOOD}" stroke-width="2.5"/>',
          f'<rect x="86" y="60" width="90" height="10" rx="4" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="2.5"/>',
          shine("M92 63 L168 63", 1.6, 0.5),
          f'<rect x="112" y="80" width="38" height="26" rx="6" fill="#{DARKWOOD}" stroke="#{DARKWOOD}" stroke-width="2"/>',
          f'<path d="M118 104 Q121 92 126 97 Q130 86 135 96 Q139 90 144 104 Z" fill="#{SUN}" stroke="#{SUN_LINE}" '
          f'stroke-width="1.6" stroke-linejoin="round"/>',
          f'<path d="M125 104 Q128 97 131 100 Q134 96 137 104 Z" fill="#{BERRY}" fill-opacity="0.8"/>',
          f'<circle cx="100" cy="78" r="3" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="1.5"/>',
          f'<circle cx="162" cy="78" r="3" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="1.5"/>',
          shine("M95 72 L95 110", 2.2, 0.45),
          # the ring the pot stands on
          f'<ellipse cx="132" cy="62" rx="24" ry="3" fill="#{DARKWOOD}" fill-opacity="0.6"/>']
    return 176, 128, "kitchen-well: the well and the stove", b


def ticket(x, icon):
    """One order ticket 14x20 at x, pinned at its top, with a small icon of what it asks for."""
    body = [f'<path d="M{x} 6 L{x + 14} 6 L{x + 14} 24 L{x + 11} 22 L{x + 7} 24 L{x + 3} 22 L{x} 24 Z" '
            f'fill="#{WHITE}" stroke="#{INK}" stroke-width="1.6" stroke-linejoin="round" stroke-opacity="0.8"/>',
            f'<circle cx="{x + 7}" cy="6" r="2.4" fill="#{BERRY}" stroke="#{BERRY_LINE}" stroke-width="1.2"/>']
    if icon == "water":
        body.append(f'<path d="M{x + 7} 10 Q{x + 11} 15 {x + 10.5} 17 A3.5 3.5 0 0 1 {x + 3.5} 17 '
                    f'Q{x + 3} 15 {x + 7} 10 Z" fill="#{WATER}" stroke="#{WATER_LINE}" stroke-width="1.2"/>')
    else:
        body.append(f'<path d="M{x + 2.5} 14 L{x + 11.5} 14 Q{x + 11} 19.5 {x + 7} 19.5 Q{x + 3} 19.5 {x + 2.5} 14 Z" '
                    f'fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="1.2"/>')
        body.append(f'<ellipse cx="{x + 7}" cy="13.5" rx="4" ry="1.8" fill="#{SUN}" stroke="#{SUN_LINE}" stroke-width="1"/>')
    return body


def orders(icon):
    def draw(frame):
        b = []
        for k in range(frame + 1):
            x = 2 + k * 15
            # each hangs a little askew from its pin, so four still read as four
            b.append(f'<g transform="rotate({-5 if k % 2 == 0 else 5} {x + 7} 6)">')
            b += ticket(x, icon)
            b.append('</g>')
        return 64, 28, f"{icon} orders, frame {frame}: {frame + 1} ticket(s)", b
    return draw


def drop(frame):
    """16x24, six frames: a drop swells under the bucket, falls, and rings the water."""
    b = []
    if frame <= 1:
        r = 2.0 + frame * 1.2
        b.append(f'<path d="M8 1 Q{8 + r} {3 + r} {8 + r * 0.9} {4 + r * 1.4} A{r} {r} 0 0 1 {8 - r * 0.9} {4 + r * 1.4} '
                 f'Q{8 - r} {3 + r} 8 1 Z" fill="#{WATER}" stroke="#{WATER_LINE}" stroke-width="1.4"/>')
    elif frame <= 3:
        y = 5 + (frame - 2) * 6
        b.append(f'<path d="M8 {y} Q11.5 {y + 5} 11 {y + 7} A3.2 3.2 0 0 1 5 {y + 7} Q4.5 {y + 5} 8 {y} Z" '
                 f'fill="#{WATER}" stroke="#{WATER_LINE}" stroke-width="1.4"/>')
        b.append(shine(f"M6.5 {y + 5.5} L6.5 {y + 7}", 1.2, 0.7))
    else:
        rx = 3 + (frame - 4) * 3
        op = 0.9 - (frame - 4) * 0.35
        b.append(f'<ellipse cx="8" cy="19" rx="{rx}" ry="{rx * 0.35}" fill="none" stroke="#{WHITE}" '
                 f'stroke-width="1.6" stroke-opacity="{op:.2f}"/>')
        if frame == 4:
            b.append(f'<circle cx="5" cy="15" r="1.3" fill="#{WATER}"/><circle cx="11" cy="14" r="1.1" fill="#{WATER}"/>')
    return 16, 24, f"well drip, frame {frame}", b


def leaf(_):
    """32x24: a leaf turning on the water while the well works it into a drink."""
    b = [f'<path d="M4 14 Q12 2 28 6 Q24 20 8 20 Q5 18 4 14 Z" fill="#{LEAF}" stroke="#{DEEPLEAF}" stroke-width="2" '
         f'stroke-linejoin="round"/>',
         f'<path d="M6 17 Q15 11 26 7" stroke="#{DEEPLEAF}" stroke-width="1.4" fill="none"/>',
         shine("M10 10 Q15 6 21 6", 1.4, 0.5),
         f'<ellipse cx="16" cy="21" rx="13" ry="2" fill="none" stroke="#{WHITE}" stroke-width="1.2" stroke-opacity="0.6"/>']
    return 32, 24, "leaf on the water", b


def cook(frame):
    """64x52, four frames: a steel-blue pot of porridge on the stove, bubbles popping in turn."""
    b = [f'<path d="M6 22 L58 22 L54 46 Q53 50 48 50 L16 50 Q11 50 10 46 Z" fill="#{POT}" stroke="#{POT_LINE}" '
         f'stroke-width="2.5" stroke-linejoin="round"/>',
         f'<rect x="2" y="26" width="8" height="5" rx="2.5" fill="#{POT}" stroke="#{POT_LINE}" stroke-width="2"/>',
         f'<rect x="54" y="26" width="8" height="5" rx="2.5" fill="#{POT}" stroke="#{POT_LINE}" stroke-width="2"/>',
         f'<ellipse cx="32" cy="22" rx="26" ry="5" fill="#{SUN}" stroke="#{POT_LINE}" stroke-width="2.5"/>',
         shine("M14 28 L16 44", 2.2, 0.45)]
    spots = [(22, 21), (38, 20), (30, 23), (44, 22)]
    for k, (x, y) in enumerate(spots):
        age = (frame - k) % 4
        if age == 0:
            b.append(f'<circle cx="{x}" cy="{y}" r="2.2" fill="#{CREAM}" stroke="#{SUN_LINE}" stroke-width="1"/>')
        elif age == 1:
            b.append(f'<circle cx="{x}" cy="{y - 2}" r="3.4" fill="#{CREAM}" stroke="#{SUN_LINE}" stroke-width="1.2"/>')
        elif age == 2:
            b.append(f'<circle cx="{x}" cy="{y - 9}" r="2" fill="none" stroke="#{WHITE}" stroke-width="1.2" '
                     f'stroke-opacity="0.7"/>')
    # steam rises and sways
    sway = [0, 2, 0, -2][frame]
    for x, phase in ((24, 0), (40, 1)):
        s = sway if phase == 0 else -sway
        b.append(f'<path d="M{x} 12 Q{x - 3 + s} 8 {x + s} 5 Q{x + 3 + s} 2 {x + s} -1" stroke="#{WHITE}" '
                 f'stroke-width="2" fill="none" stroke-linecap="round" stroke-opacity="0.55"/>')
    return 64, 52, f"cooking pot, frame {frame}", b


def table(_):
    """80x48: a honey-wood serving table; its two places are the centres (20, 16) and (60, 16)."""
    b = [shadow(40, 44, 36, 3.5),
         f'<rect x="10" y="24" width="6" height="20" rx="2" fill="#{DARKWOOD}" stroke="#{DARKWOOD}" stroke-width="1.5"/>',
         f'<rect x="64" y="24" width="6" height="20" rx="2" fill="#{DARKWOOD}" stroke="#{DARKWOOD}" stroke-width="1.5"/>',
         f'<path d="M6 10 L74 10 L78 22 L2 22 Z" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="2.5" '
         f'stroke-linejoin="round"/>',
         f'<rect x="2" y="22" width="76" height="6" rx="2" fill="#{HONEY}" stroke="#{DARKWOOD}" stroke-width="2.5"/>',
         shine("M9 13 L71 13", 1.6, 0.5),
         f'<ellipse cx="20" cy="17" rx="10" ry="2.6" fill="#{CREAM}" fill-opacity="0.7"/>',
         f'<ellipse cx="60" cy="17" rx="10" ry="2.6" fill="#{CREAM}" fill-opacity="0.7"/>']
    return 80, 48, "serving table", b


def food(frame):
    """32x32: a bowl of warm seed porridge, its steam swaying."""
    s = 2 if frame else -1
    b = [f'<path d="M4 16 L28 16 Q27 28 16 28 Q5 28 4 16 Z" fill="#{BERRY}" stroke="#{BERRY_LINE}" stroke-width="2.2" '
         f'stroke-linejoin="round"/>',
         f'<ellipse cx="16" cy="16" rx="12" ry="3.2" fill="#{SUN}" stroke="#{BERRY_LINE}" stroke-width="2"/>',
         f'<circle cx="12" cy="15.5" r="1" fill="#{HONEY}"/><circle cx="18" cy="16.5" r="1" fill="#{HONEY}"/>'
         f'<circle cx="21" cy="15" r="1" fill="#{HONEY}"/>',
         shine("M8 20 Q10 25 14 26", 1.8, 0.5),
         f'<path d="M12 11 Q{10 + s} 8 {12 + s} 5 Q{14 + s} 2 {12 + s} 0" stroke="#{WHITE}" stroke-width="1.8" '
         f'fill="none" stroke-linecap="round" stroke-opacity="0.6"/>',
         f'<path d="M20 11 Q{22 - s} 8 {20 - s} 5" stroke="#{WHITE}" stroke-width="1.8" fill="none" '
         f'stroke-linecap="round" stroke-opacity="0.6"/>']
    return 32, 32, f"food dish, frame {frame}", b


def water(frame):
    """28x32: a cup of fresh water with a glint that moves."""
    gx = 9 if frame == 0 else 13
    b = [f'<path d="M5 8 L23 8 L21 27 Q20.5 29 18.5 29 L9.5 29 Q7.5 29 7 27 Z" fill="#{SKY}" stroke="#{WATER_LINE}" '
         f'stroke-width="2.2" stroke-linejoin="round"/>',
         f'<path d="M6.3 14 L21.7 14 L21 27 Q20.5 28.5 18.5 28.5 L9.5 28.5 Q7.5 28.5 7 27 Z" fill="#{WATER}"/>',
         f'<ellipse cx="14" cy="14" rx="7.7" ry="1.8" fill="#{SKY}" stroke="#{WATER_LINE}" stroke-width="1.2"/>',
         shine(f"M{gx} 17 L{gx - 0.5} 25", 1.8, 0.7),
         f'<ellipse cx="14" cy="8" rx="9" ry="2" fill="none" stroke="#{WATER_LINE}" stroke-width="1.6"/>']
    return 28, 32, f"water dish, frame {frame}", b


SHEETS = {
    "KitchWell/KitchWell": (kitchwell, 1),
    "KitchWell/WaterOrders": (orders("water"), 4),
    "KitchWell/FoodOrders": (orders("food"), 4),
    "KitchWell/Drop": (drop, 6),
    "KitchWell/Leaf": (leaf, 1),
    "KitchWell/Cook": (cook, 4),
    "KitchWell/Table": (table, 1),
    "KitchWell/Food": (food, 2),
    "KitchWell/Water": (water, 2),
}


def main():
    out, sheet, count = frame_args("usage: make_svgs.py <output folder> <sheet> <frame count>; sheets: "
                                   + ", ".join(SHEETS))
    if sheet not in SHEETS:
        sys.exit("make_svgs.py: no drawing for %s; sheets: %s" % (sheet, ", ".join(SHEETS)))
    draw, frames = SHEETS[sheet]
    write_frames(out, sheet, count, [doc(*draw(i)) for i in range(frames)])


if __name__ == "__main__":
    main()
