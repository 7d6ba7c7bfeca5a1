#!/usr/bin/env python3
"""Writes the frame SVGs of one drawing of the menu background: the scene, the sun and its
glow, and the eyes in the tree hollow (idle and three blinks). The build runs it once per
drawing (cmake/data_front.cmake) into the build tree:
    make_svgs.py <output folder> <drawing> <frame count>
A frame count other than the drawing's own is an error, so the .ani files, the build rules
and the drawings cannot drift apart."""
import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
import artlib as a  # noqa: E402

LIGHT_SKY, HAZE = "A8D8EB", "EAF4EA"
FAR_HILL, FAR_HILL_LINE = "A9CC8F", "8DB574"
TRUNK, TRUNK_LINE, HOLLOW = a.HONEY, a.DARKWOOD, "4A3020"
OWL, OWL_LINE = "B88A6A", "8A5A33"

# The hollow's centre in the scene; the eyes image (64 x 32) is laid over it by the layout.
HOLLOW_X, HOLLOW_Y = 112, 392
EYES_W, EYES_H = 64, 32
TREE_W, TREE_H = 270, 545


def darker(h, amount=0.12):
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    hh, ll, ss = colorsys.rgb_to_hls(r, g, b)
    return "%02X%02X%02X" % tuple(round(c * 255) for c in colorsys.hls_to_rgb(hh, max(0.0, ll - amount), ss))


def filled(d, fill_ref, line, width):
    """A path filled by a paint server (a gradient's url)."""
    return ('<path d="%s" fill="%s" stroke="#%s" stroke-width="%.1f" stroke-linejoin="round"/>\n'
            % (d, fill_ref, line, width))


def two_stop(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="#%s"/><stop offset="1" stop-color="#%s"/>'
            '</linearGradient></defs>\n' % (gid, x2, y2, top, bottom))


def scene():
    """The 800 x 600 picture behind the menus: sky, two rows of hills, a bird house on the
    right, a few flowers. The middle stays calm for the menus drawn over it; the tree stands
    apart in front of the clouds."""
    b = two_stop("sky", LIGHT_SKY, HAZE)
    b += '<rect x="0" y="0" width="800" height="600" fill="url(#sky)"/>\n'
    # Far hills.
    b += a.path("M0 420 C120 350 230 360 330 400 C430 350 560 340 660 390 C720 370 770 372 800 380 "
                "L800 600 L0 600 Z", FAR_HILL, FAR_HILL_LINE, 2.5)
    # Near hills.
    b += two_stop("hill", a.LEAF, "74A35E")
    b += filled("M0 470 C160 420 300 440 420 480 C540 440 680 430 800 460 L800 600 L0 600 Z",
                "url(#hill)", a.DEEPLEAF, 3)
    # A path winding down to the bottom edge.
    b += a.path("M400 482 C380 520 340 560 300 600 L420 600 C430 560 430 520 412 482 Z", "E9D3A8", "C9AC78", 2)
    # The bird house on its post.
    b += a.ellipse(690, 560, 60, 9, a.INK, extra=' fill-opacity="0.25"')
    b += a.path("M682 430 L698 430 L700 560 L680 560 Z", a.DARKWOOD, "6B4426", 2.5)
    b += a.path("M640 360 L740 360 L740 440 L640 440 Z", a.ROSE, darker(a.ROSE, 0.18), 3)
    b += a.path("M626 366 L690 318 L754 366 Z", a.HONEY, a.DARKWOOD, 3)
    b += a.circle(690, 396, 14, HOLLOW, darker(a.ROSE, 0.25), 2.5)
    b += a.path("M676 420 L704 420 L704 426 L676 426 Z", a.DARKWOOD, "6B4426", 1.5)
    b += a.glint(670, 372, 18, 5, 0.35)
    # Flowers in the grass.
    for cx, cy, petal in ((250, 520, a.WHITE), (300, 560, a.SUN), (520, 530, a.BERRY), (600, 575, a.WHITE),
                          (760, 520, a.SUN), (40, 570, a.BERRY), (460, 580, a.PLUM)):
        for dx, dy in ((-5, 0), (5, 0), (0, -5), (0, 5)):
            b += a.circle(cx + dx, cy + dy, 4.5, petal, darker(petal, 0.15), 1)
        b += a.circle(cx, cy, 3, a.SUN if petal != a.SUN else a.HONEY)
    return 800, 600, "menu background scene", b


def tree():
    """The tree with its hollow on the left, in the scene's own coordinates; drawn in front of
    the clouds, with the eyes in front of it."""
    b = a.ellipse(112, 528, 90, 12, a.INK, extra=' fill-opacity="0.25"')
    b += a.path("M70 530 C82 470 80 380 86 300 L140 300 C146 380 144 470 158 530 Z", TRUNK, TRUNK_LINE, 3)
    b += a.stroke("M100 500 C104 460 100 440 104 420", darker(TRUNK, 0.08), 3)
    b += a.ellipse(HOLLOW_X, HOLLOW_Y, 30, 20, HOLLOW, TRUNK_LINE, 3)
    for cx, cy, r, fill in ((40, 250, 70, a.DEEPLEAF), (190, 240, 72, a.DEEPLEAF), (110, 190, 90, a.LEAF),
                            (30, 190, 55, a.LEAF), (200, 180, 58, a.LEAF), (120, 270, 60, a.LEAF)):
        b += a.circle(cx, cy, r, fill, darker(fill, 0.1), 3)
    b += a.glint(100, 150, 40, 18, 0.25)
    for cx, cy in ((60, 230), (170, 210), (130, 160), (200, 260)):
        b += a.circle(cx, cy, 7, a.BERRY, "A8354C", 2)
    return TREE_W, TREE_H, "menu tree with its hollow", b


def sun():
    b = a.circle(48, 48, 40, a.SUN, "E0A93A", 3)
    b += a.glint(36, 34, 16, 9, 0.5)
    return 96, 96, "menu sun", b


def sun_shine():
    """A soft warm glow with rays, added to what lies behind it; it turns and pulses."""
    b = ('<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
         '<stop offset="0" stop-color="#FFE8A0" stop-opacity="0.35"/>'
         '<stop offset="1" stop-color="#FFD25A" stop-opacity="0"/></radialGradient></defs>\n')
    rays = ""
    for i in range(12):
        t = math.radians(i * 30)
        t1, t2 = t - math.radians(6), t + math.radians(6)
        rays += "M128 128 L%.1f %.1f L%.1f %.1f Z " % (128 + 124 * math.cos(t1), 128 + 124 * math.sin(t1),
                                                      128 + 124 * math.cos(t2), 128 + 124 * math.sin(t2))
    b += '<path d="%s" fill="url(#g)"/>\n' % rays
    b += '<circle cx="128" cy="128" r="90" fill="url(#g)"/>\n'
    return 256, 256, "menu sun glow (drawn additively)", b


def eye_pair(openness, look):
    """Two round eyes peeking from the hollow; openness 0 closed .. 1 open, look the pupils'
    shift in pixels."""
    b = ""
    for cx in (20, 44):
        cy = 16
        if openness <= 0.05:
            b += a.stroke("M%d %d Q%d %d %d %d" % (cx - 10, cy, cx, cy + 5, cx + 10, cy), OWL_LINE, 2.5)
            continue
        ry = 11 * openness
        clip = "e%d" % cx
        b += '<defs><clipPath id="%s"><ellipse cx="%d" cy="%d" rx="11" ry="%.2f"/></clipPath></defs>\n' % (
            clip, cx, cy, ry)
        b += a.ellipse(cx, cy, 11, ry, a.WHITE)
        b += ('<g clip-path="url(#%s)">\n' % clip + a.circle(cx + look, cy + 1, 5.5, a.INK)
              + a.circle(cx + look - 2, cy - 2, 1.8, a.WHITE) + "</g>\n")
        b += ('<ellipse cx="%d" cy="%d" rx="11" ry="%.2f" fill="none" stroke="#%s" stroke-width="2"/>\n'
              % (cx, cy, ry, OWL_LINE))
        if openness < 1:
            b += a.stroke("M%d %.2f Q%d %.2f %d %.2f" % (cx - 11, cy, cx, cy - ry - 1, cx + 11, cy), OWL, 3)
    return EYES_W, EYES_H, "eyes in the hollow", b


# Each drawing: its frames as (openness, look).
EYES = {
    "Eyes": [(1, 0), (1, 0), (1, 0), (1, 2)],                                          # idle, looping
    "Eyes01": [(0.6, 0), (0.15, 0), (0, 0), (0.15, 0), (0.6, 0), (1, 0)],              # one blink
    "Eyes02": [(0.5, 0), (0, 0), (0.5, 0), (1, 0), (0.5, 0), (0, 0), (0.5, 0), (1, 0)],  # two blinks
    "Eyes03": [(1, -2), (1, -4), (1, -4), (1, -4), (1, 0), (1, 4), (1, 4), (1, 4), (1, 0)],  # a look around
}
SINGLE = {"Scene": scene, "Tree": tree, "Sun": sun, "SunShine": sun_shine}


def main():
    out, drawing, count = a.frame_args("usage: make_svgs.py <output folder> <drawing> <frame count>; drawings: "
                                       + ", ".join(list(SINGLE) + list(EYES)))
    if drawing in SINGLE:
        frames = [SINGLE[drawing]()]
    elif drawing in EYES:
        frames = [eye_pair(o, look) for o, look in EYES[drawing]]
    else:
        sys.exit("make_svgs.py: no drawing %s" % drawing)
    a.write_frames(out, drawing, count, [a.svg(w, h, body, comment) for w, h, comment, body in frames])


if __name__ == "__main__":
    main()
