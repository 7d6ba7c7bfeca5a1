#!/usr/bin/env python3
"""Writes the frame SVGs of one parent animation or the parent cell's hint. The build runs it
once per sheet (cmake/data_parents.cmake) into the build tree:
    make_svgs.py <output folder> <sheet> <frame count>
e.g. make_svgs.py build/data/parentart/Parents/Robin/Walk Parents/Robin/Walk 4.
A frame count other than the drawing's own is an error, so rules and drawings cannot drift."""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
from artlib import (BEAK, BEAK_LINE, INK, SUN, WHITE, ellipse, frame_args, glint, path, stroke,  # noqa: E402
                    svg, write_frames)

LEG = "E8962E"

# Two kinds of parent: calmer versions of the birds' sky-blue and berry-pink.
KINDS = {
    "Robin": {"body": "7FA9BA", "line": "557F90", "belly": "DCE9EE", "wing": "6B93A4"},
    "Finch": {"body": "B98592", "line": "8C5D69", "belly": "F1DDE2", "wing": "A3717E"},
}
W, H = 64, 88  # frame; the bird stands on its feet at y 86
FRAMES = {"Stand": 2, "Evil": 2, "Walk": 4, "WalkL": 4}


def bird(kind, anim, frame):
    c = KINDS[kind]
    step = math.sin(frame * math.pi / 2.0) if anim.startswith("Walk") else 0.0
    bob = abs(step) * 1.5 if anim.startswith("Walk") else (0.8 if frame == 1 else 0.0)
    sad = anim == "Evil"
    body = ""
    body += ellipse(32, 85, 20, 3.5, INK, extra=' fill-opacity="0.25"')
    # legs, swinging while it walks
    for side, phase in ((-6, step), (6, -step)):
        x = 32 + side + 5 * phase
        body += stroke("M%.1f 66 L%.1f 84 M%.1f 84 l-4 1 M%.1f 84 l4 1" % (32 + side, x, x, x), LEG, 2.5)
    top = 8 + bob
    body += ellipse(32, 52 + bob, 20, 22, c["body"], c["line"], 2.5)
    body += ellipse(32, 57 + bob, 12, 14, c["belly"])
    body += path("M16 %.1f q-6 10 2 20 q6 -4 6 -14 z" % (44 + bob), c["wing"], c["line"], 2.0)
    body += ellipse(32, top + 16, 14, 13, c["body"], c["line"], 2.5)
    body += glint(27, top + 11, 4, 2.5, 0.5)
    # eyes: a blink on the second standing frame, drooping lids when unhappy
    for ex in (26.5, 37.5):
        if anim == "Stand" and frame == 1:
            body += stroke("M%.1f %.1f h5" % (ex - 2.5, top + 16), INK, 1.8)
        else:
            body += ellipse(ex, top + 16, 2.6, 3.0, INK)
            body += ellipse(ex + 0.8, top + 15, 0.9, 0.9, WHITE)
            if sad:
                body += stroke("M%.1f %.1f l5 %.1f" % (ex - 3, top + 11, 2 if ex < 32 else -2), INK, 1.6)
    body += path("M28 %.1f l8 0 l-4 7 z" % (top + 21), BEAK, BEAK_LINE, 1.5)
    if sad:
        body += stroke("M28 %.1f q4 -3 8 0" % (top + 32), c["line"], 1.5)
    flip = anim == "WalkL"
    if flip:
        body = '<g transform="translate(%d 0) scale(-1 1)">\n%s</g>\n' % (W, body)
    return svg(W, H, body, "%s parent, %s, frame %d" % (kind, anim, frame))


def hint(frame):
    # A bouncing arrow that points down at the take point.
    y = 4 + 3 * math.sin(frame * math.pi / 2.0)
    body = path("M10 %.1f h12 v10 h6 l-12 12 l-12 -12 h6 z" % y, SUN, "C7A23C", 2.0)
    return svg(32, 32, body, "take-point hint, frame %d" % frame)


def main():
    out, sheet, count = frame_args(__doc__)
    parts = sheet.split("/")
    if parts[-1] == "Hint":
        own, draw = 4, hint
    else:
        kind, anim = parts[-2], parts[-1]
        if kind not in KINDS or anim not in FRAMES:
            sys.exit("unknown sheet %s" % sheet)
        own, draw = FRAMES[anim], (lambda f: bird(kind, anim, f))
    write_frames(out, sheet, count, [draw(f) for f in range(own)])


if __name__ == "__main__":
    main()
