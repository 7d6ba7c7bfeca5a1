#!/usr/bin/env python3
"""Writes the frame SVGs of one sheet of the bed and its nests. The build runs it once per
sheet (cmake/data_bed.cmake) into the build tree:
    make_svgs.py <output folder> <sheet> <frame count>
e.g. make_svgs.py build/data/bedart/Bed/BoysNest Bed/BoysNest 5 writes frame_00.svg ..
frame_04.svg. A frame count other than the drawing's own is an error, so the .ani files, the
build rules and the drawings cannot drift apart."""
import math
import os
import sys

CREAM, ROSE, HONEY, DARKWOOD = "F6EBD9", "EBC7B5", "C98B4F", "8A5A33"
SKY, SUN, BERRY, INK, WHITE = "9DD3E8", "FFD25A", "D9506A", "3B2C35", "FFFFFF"
SKY_LINE, BERRY_LINE, SUN_LINE = "5E9FB8", "A8354C", "C7A23C"
STRAW, STRAW_LINE = "D9B77A", "A8824A"

BED_W, BED_H = 330, 120
NEST_W, NEST_H = 96, 80
STREAK_FRAMES = 5  # an empty nest, then one to four stars for the streak


def doc(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n  ' + "\n  ".join(body) + "\n</svg>\n")


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#{INK}" fill-opacity="0.25"/>'


def shine(d, width=2.0, opacity=0.5):
    return (f'<path d="{d}" stroke="#{WHITE}" stroke-width="{width}" stroke-linecap="round" fill="none" '
            f'stroke-opacity="{opacity}"/>')


def rounded(x, y, w, h, r, fill, line, width=2.5):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="#{fill}" stroke="#{line}" '
            f'stroke-width="{width}"/>')


def star(cx, cy, r, fill, line):
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        points.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(points)}" fill="#{fill}" stroke="#{line}" stroke-width="1.5" '
            f'stroke-linejoin="round"/>')


def bed(_):
    """330x120: a low honey-wood bed with a headboard and three cream cushions for the nests."""
    body = [shadow(165, 112, 160, 7)]
    body.append(rounded(4, 6, 322, 40, 14, HONEY, DARKWOOD))           # headboard
    body.append(shine("M18 14 H140", 2.5, 0.45))
    body.append(rounded(4, 36, 322, 72, 12, HONEY, DARKWOOD))          # frame
    body.append(rounded(12, 30, 306, 62, 10, ROSE, "C9A391"))          # blanket
    for i, x in enumerate((16, 118, 220)):
        body.append(rounded(x, 34, 94, 54, 16, CREAM, "D8C6AE", 2.0))  # a cushion under each nest
        body.append(shine(f"M{x + 12} 42 H{x + 44}", 2.0, 0.6))
    for x in (8, 318):
        body.append(rounded(x - 4, 94, 12, 20, 4, DARKWOOD, "6A4326", 2.0))  # feet
    return BED_W, BED_H, "the bed", body


def nest(colour, line, frame):
    """96x80: a woven straw nest with a ribbon in the kind's colour and `frame` streak stars."""
    body = [shadow(48, 72, 40, 5)]
    body.append(f'<ellipse cx="48" cy="52" rx="42" ry="20" fill="#{STRAW}" stroke="#{STRAW_LINE}" stroke-width="2.5"/>')
    body.append(f'<ellipse cx="48" cy="46" rx="32" ry="11" fill="#{DARKWOOD}" fill-opacity="0.55"/>')
    for k in range(6):  # the weave
        x = 14 + k * 13
        body.append(f'<path d="M{x} 50 q6 12 12 0" stroke="#{STRAW_LINE}" stroke-width="1.6" fill="none"/>')
    body.append(f'<path d="M10 58 Q48 72 86 58" stroke="#{colour}" stroke-width="6" fill="none" stroke-linecap="round"/>')
    body.append(f'<path d="M10 58 Q48 72 86 58" stroke="#{line}" stroke-width="1.2" fill="none" stroke-opacity="0.7"/>')
    body.append(f'<circle cx="48" cy="65" r="5" fill="#{colour}" stroke="#{line}" stroke-width="1.5"/>')
    body.append(shine("M20 42 q10 -6 22 -6", 2.0, 0.5))
    for k in range(frame):
        body.append(star(21 + k * 18, 16 + (4 if k % 2 else 0), 7, SUN, SUN_LINE))
    return NEST_W, NEST_H, f"nest, streak {frame}", body


def hint(frame):
    """32x32: an arrow bobbing over the nest while the nanny can do something there."""
    y = 4 + 3 * math.sin(frame * math.pi / 2.0)
    body = [f'<path d="M10 {y:.1f} h12 v10 h6 l-12 12 l-12 -12 h6 z" fill="#{SUN}" stroke="#{SUN_LINE}" '
            f'stroke-width="2" stroke-linejoin="round"/>',
            shine(f"M13 {y + 3:.1f} v6", 1.5, 0.6)]
    return 32, 32, f"nest hint, frame {frame}", body


SHEETS = {
    "Bed/Bed": (bed, 1),
    "Bed/GirlsNest": (lambda f: nest(BERRY, BERRY_LINE, f), STREAK_FRAMES),
    "Bed/BoysNest": (lambda f: nest(SKY, SKY_LINE, f), STREAK_FRAMES),
    "Bed/NestHint": (hint, 4),
}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in SHEETS:
        sys.exit("usage: make_svgs.py <output folder> <sheet> <frame count>; sheets: " + ", ".join(SHEETS))
    out, sheet, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    draw, frames = SHEETS[sheet]
    if count != frames:
        sys.exit(f"{sheet} has {frames} frames, not {count}")
    os.makedirs(out, exist_ok=True)
    for i in range(frames):
        w, h, comment, body = draw(i)
        with open(os.path.join(out, f"frame_{i:02d}.svg"), "w") as f:
            f.write(doc(w, h, comment, body))


if __name__ == "__main__":
    main()
