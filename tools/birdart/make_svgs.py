#!/usr/bin/env python3
"""Writes the frame SVGs of one baby-bird animation, a wish bubble, the mood sheet or a sex
icon. The build runs it once per sheet (cmake/data_birds.cmake) into the build tree:
    make_svgs.py <output folder> <sheet> <frame count>
e.g. make_svgs.py build/data/birdart/Kinder/Chick/Boy/Move Kinder/Chick/Boy/Move 4.
A frame count that differs from the drawing's own is an error, so the .ani files, the build
rules and the drawings cannot drift apart."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
from artlib import (BEAK, BEAK_LINE, BERRY, CREAM, DEEPLEAF, HONEY, INK, LEAF, PLUM,  # noqa: E402
                    SKY, SUN, WATER, WHITE, ellipse, frame_args, glint, path, stroke, svg, write_frames)

# Body colour and its darker outline: boys sky-blue, girls berry-pink.
BODY = {"Boy": (SKY, "5FA8C6"), "Girl": ("F08AA0", "B8546B")}
BELLY = "FFF6E8"

FRAMES = {"Sprite": 2, "Evil": 2, "Cry": 2, "Eat": 2, "Drink": 2, "Sleep": 2, "Move": 4, "MoveL": 4}


def eyes(face, cx, cy, frame):
    """Big eyes that read the mood: open, frowning, crying, closed."""
    out = ""
    for side in (-1, 1):
        x = cx + side * 7
        if face == "closed" or (face == "open" and frame == 1):
            out += stroke("M%.1f %.1f q3 2.5 6 0" % (x - 3, cy), INK, 1.8)
            continue
        out += ellipse(x, cy, 4.2, 5, WHITE, INK, 1.2)
        out += ellipse(x + 0.6, cy + 0.8, 2.3, 2.8, INK)
        out += ellipse(x + 1.4, cy - 0.6, 0.9, 0.9, WHITE)
        if face in ("evil", "cry"):
            out += stroke("M%.1f %.1f l%.1f %.1f" % (x - 4 * side, cy - 7.5, 7 * side, 2.5), INK, 1.6)
        if face == "cry":
            drop = 3 + 3 * frame
            out += ellipse(x - side * 1.5, cy + 5 + drop, 1.4, 2.2, WATER, "2E7BA8", 0.8)
    return out


def bird(sex, kind, anim, frame):
    fill, line = BODY[sex]
    bob = 0.0
    lean = 0.0
    mirror = anim == "MoveL"
    if anim in ("Move", "MoveL"):
        bob = (-2.0, 0.0, -2.0, 0.0)[frame]
        lean = (4.0, 2.0, 4.0, 6.0)[frame]
    if anim == "Sleep":
        bob = 1.0 + frame
    cx, cy = 24.0, 27.0 + bob
    out = ellipse(24, 45, 15, 2.6, INK, extra=' fill-opacity="0.25"')
    # Feet, stepping while walking.
    step = (frame % 2) * 3 if anim in ("Move", "MoveL") else 0
    out += stroke("M%.1f 40 l-2 4 M%.1f 40 l2 4" % (19 + step, 29 - step), BEAK_LINE, 2.2)
    if kind == "Tufty":
        out += path("M%.1f %.1f q-2 -9 3 -11 q0 5 2 6 q3 -6 7 -5 q-4 4 -4 10 z" % (cx - 5, cy - 12),
                    fill, line, 1.6)
    out += ellipse(cx, cy, 16, 15, fill, line, 2.5)
    out += ellipse(cx, cy + 5, 9.5, 8, BELLY)
    out += glint(cx - 6, cy - 8, 5, 3)
    # Wings flap while walking and eating.
    flap = (frame % 2) * 3 if anim in ("Move", "MoveL", "Eat", "Drink") else 0
    for side in (-1, 1):
        out += path("M%.1f %.1f q%.1f %.1f %.1f %.1f q%.1f -3 %.1f -9 z" %
                    (cx + side * 14, cy - 1, side * 6, 4 - flap, side * 2, 10 - flap, -side * 4, -side * 2),
                    fill, line, 1.6)
    face = {"Sprite": "open", "Evil": "evil", "Cry": "cry", "Sleep": "closed"}.get(anim, "open")
    if anim in ("Eat", "Drink"):
        face = "closed" if frame == 1 else "open"
    out += eyes(face, cx, cy - 4, frame if anim == "Cry" else (frame if anim == "Sprite" else 0))
    gape = 3.0 if anim in ("Eat", "Drink", "Cry") and (frame == 0 or anim == "Cry") else 0.0
    out += path("M%.1f %.1f l4 -2 l4 2 l-4 %.1f z" % (cx - 4, cy + 3, 3 + gape), BEAK, BEAK_LINE, 1.2)
    if anim == "Evil":
        out += stroke("M%.1f %.1f q4 -2 8 0" % (cx - 4, cy + 10), INK, 1.2)
    if anim == "Sleep":
        out += ('<text x="36" y="%d" font-family="DejaVu Sans" font-weight="bold" font-size="9" '
                'fill="#%s">z</text>\n' % (10 - frame * 3, PLUM))
    body = out
    if lean:
        body = '<g transform="rotate(%.1f 24 40)">\n%s</g>\n' % (lean, body)
    if mirror:
        body = '<g transform="translate(48 0) scale(-1 1)">\n%s</g>\n' % body
    return svg(48, 48, body, "%s %s %s frame %d" % (kind, sex, anim, frame))


def bowl(kind, frame):
    """Eating and drinking pictures: a dish that empties over four frames."""
    out = ellipse(12, 21, 10, 2, INK, extra=' fill-opacity="0.25"')
    out += path("M2 12 h20 q-1 8 -10 8 q-9 0 -10 -8 z", CREAM, HONEY, 1.8)
    level = 4 - frame
    if level > 1:
        if kind == "Food":
            for i in range(level):
                out += ellipse(6 + i * 4, 11 - (i % 2), 2.6, 2.2, SUN, "C9A03A", 1.0)
        else:
            out += ellipse(12, 12.5, 9 - frame * 2, 1.8, WATER, "2E7BA8", 1.0)
    out += glint(7, 14, 2.5, 1.2)
    return svg(24, 24, out, "%s picture frame %d" % (kind, frame))


def bubble(kind):
    """A thought bubble, tail to the lower left, holding what the bird wants."""
    out = path("M6 6 q0 -4 5 -4 h20 q5 0 5 4 v16 q0 4 -5 4 h-14 l-9 8 l3 -8 q-5 0 -5 -4 z",
               WHITE, "9C8B95", 2.0)
    icons = {
        "EAT": ellipse(15, 15, 4, 3.4, SUN, "C9A03A", 1.2) + ellipse(24, 13, 3.6, 3, SUN, "C9A03A", 1.2),
        "DRINK": path("M20 6 q6 8 6 11 a6 6 0 0 1 -12 0 q0 -3 6 -11 z", WATER, "2E7BA8", 1.4),
        "PLAY": ellipse(20, 14, 7, 7, BERRY, "A8354C", 1.4) + stroke("M13 14 h14 M20 7 v14", WHITE, 1.4),
        "SLEEP": '<text x="12" y="21" font-family="DejaVu Sans" font-weight="bold" font-size="13" fill="#%s">Zz</text>\n' % PLUM,
        "PARENT": path("M20 22 l-8 -8 a4.5 4.5 0 0 1 8 -5 a4.5 4.5 0 0 1 8 5 z", BERRY, "A8354C", 1.4),
        "WISHWAIT": "".join(ellipse(13 + i * 7, 14, 2.2, 2.2, INK) for i in range(3)),
    }
    return svg(40, 36, out + icons[kind], "wish bubble %s" % kind)


def mood(frame):
    """Faces 0..4 from upset to happy; frame 5 is the heart."""
    if frame == 5:
        out = path("M10 17 l-7 -7 a4 4 0 0 1 7 -5 a4 4 0 0 1 7 5 z", BERRY, "A8354C", 1.6)
        return svg(20, 20, out + glint(6.5, 7, 1.8, 1.1), "heart")
    colours = [("E86A5A", "B0443A"), ("F29A5A", "B86A32"), (SUN, "C9A03A"), ("B7D86A", "7FA03A"), (LEAF, DEEPLEAF)]
    fill, line = colours[frame]
    out = ellipse(10, 10, 8.2, 8.2, fill, line, 1.6)
    out += ellipse(7, 8, 1.2, 1.5, INK) + ellipse(13, 8, 1.2, 1.5, INK)
    curve = (frame - 2) * 2.2
    out += stroke("M5.5 %.1f q4.5 %.1f 9 0" % (13 - curve / 2, curve), INK, 1.4)
    return svg(20, 20, out + glint(7, 5, 2.4, 1.2), "mood face %d" % frame)


def sex_icon(sex):
    fill, line = BODY[sex]
    if sex == "Boy":
        out = ellipse(7, 10, 5, 5, fill, line, 1.8) + stroke("M10.5 6.5 l4 -4 M11 2.5 h3.5 v3.5", line, 1.8)
    else:
        out = ellipse(8, 6.5, 5, 5, fill, line, 1.8) + stroke("M8 11.5 v4 M6 13.5 h4", line, 1.8)
    return svg(16, 16, out, "%s icon" % sex)


def frames_for(sheet):
    parts = sheet.split("/")
    if parts[0] == "Kinder":
        kind, sex, anim = parts[1], parts[2], parts[3]
        return [bird(sex, kind, anim, f) for f in range(FRAMES[anim])]
    if parts[0] == "Pictures":
        return [bowl(parts[1], f) for f in range(4)]
    if parts[0] == "Wishes":
        return [bubble(parts[1])]
    if parts[0] == "Mood":
        if parts[1] == "Mood":
            return [mood(f) for f in range(6)]
        return [sex_icon(parts[1])]
    raise SystemExit("make_svgs.py: no drawing for %s" % sheet)


def main():
    out_dir, sheet, count = frame_args(__doc__)
    write_frames(out_dir, sheet, count, frames_for(sheet))


if __name__ == "__main__":
    main()
