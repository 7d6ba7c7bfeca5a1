#!/usr/bin/env python3
"""Writes the frame SVGs of one of the nanny's animations, a hand-slot icon or the bonus-bar
backing. The build runs it once per sheet (cmake/data_nanny.cmake) into the build tree:
    make_svgs.py <output folder> <sheet> <frame count>
e.g. make_svgs.py build/data/nannyart/Nanny/Down Nanny/Down 4 writes frame_00.svg .. frame_03.svg.
The frame count is the one the build lays into the sheet; a different count here is an error,
so the .ani files, the build rules and the drawings cannot drift apart."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
from artlib import (BEAK, BEAK_LINE, BERRY, CREAM, DEEPLEAF, HONEY, INK, LEAF, PLUM, ROSE,  # noqa: E402
                    SKY, SUN, WATER, WHITE, circle, ellipse, frame_args, glint, path, shape, stroke, svg,
                    write_frames)

# The nanny: peach feathers, a plum dress, a white apron and a berry kerchief with a top knot.
FEATHER, FEATHER_LINE = "F2A66A", "C27238"
DRESS, DRESS_LINE = PLUM, "573564"
APRON, APRON_LINE = "FFFDF8", "CDB8AC"
KERCHIEF, KERCHIEF_LINE = BERRY, "A8354C"
LEG = "E8962E"
CHEEK = "F07F7F"
BABY, BABY_LINE = SKY, "5FA8C6"

W, H = 64, 96          # nanny frame; her feet stand at (32, 94)
FOOT_Y = 91.5


def ring(cx, cy, r, color, width):
    return ('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="none" stroke="#%s" stroke-width="%.1f"/>\n'
            % (cx, cy, r, color, width))


def group(body, transform):
    return '<g transform="%s">\n%s</g>\n' % (transform, body)


# ---- parts of the nanny ----

def shadow():
    return ellipse(32, 92, 15, 2.8, INK, extra=' fill-opacity="0.25"')


def foot(x, y, facing, hip=None, far=False):
    """A leg from under the hem (at hip, default straight above the foot) and a three-toed
    foot; facing 0 front, 1 right. The far leg of a profile is a shade darker."""
    color, line = ("CF7F22", "A85E12") if far else (LEG, "C26F1A")
    s = stroke("M%.1f 79 L%.1f %.1f" % (x if hip is None else hip, x, y - 1), color, 3.0)
    if facing == 0:
        s += ellipse(x, y, 4.2, 1.9, color, line, 1.2)
    else:
        s += ellipse(x + 2, y, 4.4, 1.8, color, line, 1.2)
    return s


def legs_front(phase):
    """Front or back walk: the lifted foot rises and tucks in; 0 and 2 step, 1 and 3 pass."""
    lift = {0: (3.5, 0), 1: (0, 0), 2: (0, 3.5), 3: (0, 0)}[phase]
    return foot(26.5, FOOT_Y - lift[0], 0) + foot(37.5, FOOT_Y - lift[1], 0)


def legs_side(phase):
    """Profile walk facing right: the legs scissor about the hips under the hem; 0 and 2 are
    the long strides, 1 and 3 pass with the other foot lifted."""
    near, far = {0: ((38, FOOT_Y), (24, FOOT_Y)),
                 1: ((31, FOOT_Y), (27, FOOT_Y - 3.5)),
                 2: ((24, FOOT_Y), (38, FOOT_Y)),
                 3: ((27, FOOT_Y - 3.5), (31, FOOT_Y))}[phase]
    return (foot(far[0], far[1], 1, hip=29.5, far=True) +
            foot(near[0], near[1], 1, hip=31))


def dress_front(dy):
    d = ("M20 %.1f Q20 %.1f 32 %.1f Q44 %.1f 44 %.1f L50.5 76 Q52 83 44 83 L20 83 Q12 83 13.5 76 Z"
         % (46 + dy, 40 + dy, 40 + dy, 40 + dy, 46 + dy))
    s = path(d, DRESS, DRESS_LINE, 2.2)
    s += glint(25, 50 + dy, 3, 6, 0.22)
    return s


def apron_front(dy):
    s = path("M23.5 %.1f L40.5 %.1f L41 %.1f L45.5 77.5 Q46 80.5 42.5 80.5 L21.5 80.5 Q18 80.5 18.5 77.5 L23 %.1f Z"
             % (51 + dy, 51 + dy, 60 + dy, 60 + dy), APRON, APRON_LINE, 1.6)
    s += path("M26 %.1f L38 %.1f L38 %.1f Q32 %.1f 26 %.1f Z" % (68 + dy, 68 + dy, 74 + dy, 76 + dy, 74 + dy),
              "F7E6DF", APRON_LINE, 1.2)  # pocket
    s += stroke("M22.5 %.1f L41.5 %.1f" % (60 + dy, 60 + dy), KERCHIEF, 2.6)  # waistband
    s += stroke("M19.5 79 L44.5 79", ROSE, 1.6)  # hem trim
    return s


def bow_back(dy):
    """The apron strings tied at the back of her waist."""
    y = 60 + dy
    s = stroke("M20 %.1f L44 %.1f" % (y, y), APRON, 3.0) + stroke("M20 %.1f L44 %.1f" % (y + 1.6, y + 1.6), APRON_LINE, 0.8)
    s += path("M32 %.1f Q25 %.1f 25.5 %.1f Q26 %.1f 32 %.1f Z" % (y, y - 5, y + 4, y + 4, y), APRON, APRON_LINE, 1.3)
    s += path("M32 %.1f Q39 %.1f 38.5 %.1f Q38 %.1f 32 %.1f Z" % (y, y - 5, y + 4, y + 4, y), APRON, APRON_LINE, 1.3)
    s += stroke("M31 %.1f L28.5 %.1f M33 %.1f L35.5 %.1f" % (y + 1, y + 10, y + 1, y + 10), APRON_LINE, 2.2)
    s += stroke("M31 %.1f L28.5 %.1f M33 %.1f L35.5 %.1f" % (y + 1, y + 10, y + 1, y + 10), APRON, 1.2)
    s += circle(32, y + 0.5, 1.8, APRON, APRON_LINE, 1.1)
    return s


def wing(cx, cy, angle, side):
    """A wing hanging from the shoulder at (cx, cy), turned by angle degrees; side -1 left, 1 right."""
    d = "M0 0 Q%.1f 6 %.1f 16 Q0 22 %.1f 17 Q%.1f 8 0 0 Z" % (side * 7, side * 5, -side * 1.5, -side * 2)
    s = path(d, FEATHER, FEATHER_LINE, 1.8)
    s += stroke("M%.1f 11 Q%.1f 15 %.1f 17" % (side * 2.5, side * 3.5, side * 2), FEATHER_LINE, 1.0)
    return group(s, "translate(%.1f %.1f) rotate(%.1f)" % (cx, cy, angle))


def knot(cx, cy, tilt=0.0):
    """The kerchief's top knot: two rounded loops and the tied middle."""
    s = path("M0 0 Q-9 -7 -7.5 -1 Q-6 3 0 1 Z", KERCHIEF, KERCHIEF_LINE, 1.4)
    s += path("M0 0 Q9 -7 7.5 -1 Q6 3 0 1 Z", KERCHIEF, KERCHIEF_LINE, 1.4)
    s += circle(0, 0.4, 2.1, KERCHIEF, KERCHIEF_LINE, 1.2)
    return group(s, "translate(%.1f %.1f) rotate(%.1f)" % (cx, cy, tilt))


def dots(points):
    return "".join(circle(x, y, 1.1, CREAM) for x, y in points)


def head_front(cx, cy, eyes="open", mouth=False):
    s = circle(cx, cy, 14.5, FEATHER, FEATHER_LINE, 2.2)
    s += glint(cx - 5, cy + 4, 3, 2, 0.3)
    # kerchief over the crown, tied on top
    s += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
              % (cx - 15.5, cy + 1, cx - 16, cy - 17, cx, cy - 17, cx + 16, cy - 17, cx + 15.5, cy + 1,
                 cx + 9, cy - 7, cx, cy - 7.5, cx - 9, cy - 7, cx - 15.5, cy + 1),
              KERCHIEF, KERCHIEF_LINE, 1.8)
    s += dots([(cx - 8, cy - 10), (cx, cy - 13), (cx + 8, cy - 10), (cx - 12, cy - 4), (cx + 12, cy - 4),
               (cx - 4, cy - 9), (cx + 4, cy - 9)])
    s += glint(cx - 6, cy - 13, 4, 1.6, 0.3)
    s += knot(cx, cy - 16)
    s += ellipse(cx - 9, cy + 5, 2.6, 1.6, CHEEK, extra=' fill-opacity="0.7"')
    s += ellipse(cx + 9, cy + 5, 2.6, 1.6, CHEEK, extra=' fill-opacity="0.7"')
    for ex in (cx - 5.5, cx + 5.5):
        if eyes == "open":
            s += ellipse(ex, cy, 2.3, 3.0, INK)
            s += circle(ex + 0.8, cy - 1.1, 0.9, WHITE)
        else:
            s += stroke("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (ex - 2.4, cy + 0.2, ex, cy + 1.8, ex + 2.4, cy + 0.2), INK, 1.5)
    if mouth:
        s += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (cx - 3.6, cy + 4.6, cx, cy + 3.4, cx + 3.6, cy + 4.6, cx, cy + 7.2),
                  BEAK, BEAK_LINE, 1.2)
        s += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (cx - 2.6, cy + 8.2, cx, cy + 7.2, cx + 2.6, cy + 8.2,
                                                                                 cx, cy + 11, cx - 2.6, cy + 8.2), BEAK, BEAK_LINE, 1.2)
    else:
        s += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (cx - 3.6, cy + 4.6, cx, cy + 3.4, cx + 3.6, cy + 4.6, cx, cy + 9),
                  BEAK, BEAK_LINE, 1.2)
    return s


def head_back(cx, cy):
    s = circle(cx, cy, 14.5, FEATHER, FEATHER_LINE, 2.2)
    # from behind the kerchief covers the whole crown and ends in a point at the nape
    s += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
              % (cx - 15.5, cy + 2, cx - 16, cy - 17, cx, cy - 17, cx + 16, cy - 17, cx + 15.5, cy + 2,
                 cx + 6, cy + 8, cx, cy + 12, cx - 6, cy + 8, cx - 15.5, cy + 2),
              KERCHIEF, KERCHIEF_LINE, 1.8)
    s += dots([(cx - 8, cy - 10), (cx, cy - 13), (cx + 8, cy - 10), (cx - 10, cy - 2), (cx + 10, cy - 2),
               (cx - 4, cy - 5), (cx + 4, cy - 5), (cx, cy + 3), (cx - 5, cy + 4), (cx + 5, cy + 4)])
    s += glint(cx - 6, cy - 13, 4, 1.6, 0.3)
    s += knot(cx, cy - 16)
    return s


def head_side(cx, cy, eyes="open", mouth=False, tilt=0.0):
    """Profile facing right; the head turns by tilt degrees about its centre."""
    s = circle(0, 0, 14, FEATHER, FEATHER_LINE, 2.2)
    s += glint(-4, 5, 3, 2, 0.3)
    if mouth:
        s += path("M11 -2.5 L20 -1 Q18 1 12 1.5 Z", BEAK, BEAK_LINE, 1.2)
        s += path("M11.5 3 Q17 4 18.5 6.5 Q15 8 11 6 Z", BEAK, BEAK_LINE, 1.2)
        s += path("M12 1.4 L17.5 1.2 L17 4.2 L12 3.2 Z", "9C3A4A")
    else:
        s += path("M11 -2.5 Q16 -2 20.5 1.5 Q16 5 11 5 Z", BEAK, BEAK_LINE, 1.2)
    # kerchief over crown and back of the head, tails at the back
    s += path("M-15 4 Q-16 -15 0 -15 Q12 -15 13.5 -4 Q6 -7.5 1 -6.5 Q-3 3 -7 9 Q-12 8 -15 4 Z",
              KERCHIEF, KERCHIEF_LINE, 1.8)
    s += dots([(-8, -9), (0, -11.5), (6, -9.5), (-11, -2), (-4, -4), (-8, 3)])
    s += glint(-4, -11.5, 4, 1.6, 0.3)
    s += knot(-1, -14.5, -15)
    s += ellipse(6, 5, 2.6, 1.6, CHEEK, extra=' fill-opacity="0.7"')
    if eyes == "open":
        s += ellipse(7, -1, 2.2, 3.0, INK)
        s += circle(7.8, -2.1, 0.9, WHITE)
    else:
        s += stroke("M4.6 -0.6 Q7 1.4 9.4 -0.6", INK, 1.5)
    return group(s, "translate(%.1f %.1f) rotate(%.1f)" % (cx, cy, tilt))


def dress_side(dy):
    d = ("M22 %.1f Q22 %.1f 32 %.1f Q42 %.1f 42.5 %.1f L48 76 Q49.5 83 42 83 L21 83 Q14.5 83 15.5 76 Z"
         % (46 + dy, 40 + dy, 40 + dy, 40 + dy, 46 + dy))
    s = path("M17 %.1f Q9 %.1f 11 %.1f Q15 %.1f 19 %.1f Z" % (66 + dy, 70 + dy, 78 + dy, 78 + dy, 76 + dy),
             FEATHER, FEATHER_LINE, 1.6)  # tail feathers at her back
    s += path(d, DRESS, DRESS_LINE, 2.2)
    s += glint(26, 50 + dy, 3, 6, 0.22)
    # the apron seen from the side: its front panel and the string tied behind
    s += path("M36 %.1f L41.5 %.1f L42.5 %.1f L46.5 77.5 Q47 80.5 43.5 80.5 L34 80.5 Q34.5 70 36 %.1f Z"
              % (51 + dy, 51 + dy, 60 + dy, 60 + dy), APRON, APRON_LINE, 1.5)
    s += stroke("M21.5 %.1f L42.5 %.1f" % (60 + dy, 60 + dy), KERCHIEF, 2.6)
    s += path("M22 %.1f Q15.5 %.1f 16.5 %.1f Q18 %.1f 22 %.1f Z" % (60 + dy, 55 + dy, 64 + dy, 63 + dy, 60.5 + dy),
              APRON, APRON_LINE, 1.2)
    s += stroke("M21.5 %.1f L18 %.1f" % (61 + dy, 69 + dy), APRON_LINE, 2.0)
    s += stroke("M21.5 %.1f L18 %.1f" % (61 + dy, 69 + dy), APRON, 1.0)
    s += stroke("M34.5 79 L46 79", ROSE, 1.6)
    return s


# ---- the baby bird she carries ----

def baby(cx, cy, r=10.5, facing=0):
    """A round sky-blue baby bird; facing 0 front, 1 looking right."""
    s = circle(cx, cy, r, BABY, BABY_LINE, 1.8)
    s += glint(cx - r * 0.35, cy - r * 0.5, r * 0.35, r * 0.2, 0.5)
    s += path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 1, cy - r + 0.5, cx - 3, cy - r - 5, cx + 1, cy - r - 4,
                                                                          cx + 0.5, cy - r - 1.5, cx + 1.5, cy - r + 0.5),
              BABY, BABY_LINE, 1.3)  # tuft
    ex = cx + (2.5 if facing else 0)
    for x in (ex - 3.6, ex + 3.6):
        s += circle(x, cy - 1.5, 2.4, WHITE, "5FA8C6", 0.8)
        s += circle(x + 0.5, cy - 1.2, 1.4, INK)
        s += circle(x + 0.9, cy - 1.9, 0.5, WHITE)
    s += path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (ex - 2, cy + 1.8, ex + 2, cy + 1.8, ex, cy + 4.2), BEAK, BEAK_LINE, 0.9)
    return s


def holding_wings_front(dy):
    """Both wings folded round the baby's lower half, leaving its face clear."""
    s = path("M19 %.1f Q14.5 %.1f 20 %.1f Q27 %.1f 33.5 %.1f Q28 %.1f 21.5 %.1f Z"
             % (47 + dy, 60 + dy, 67 + dy, 70 + dy, 65 + dy, 63.5 + dy, 57 + dy), FEATHER, FEATHER_LINE, 1.8)
    s += path("M45 %.1f Q49.5 %.1f 44 %.1f Q37 %.1f 30.5 %.1f Q36 %.1f 42.5 %.1f Z"
              % (47 + dy, 60 + dy, 67 + dy, 70 + dy, 65 + dy, 63.5 + dy, 57 + dy), FEATHER, FEATHER_LINE, 1.8)
    return s


# ---- whole figures ----

def figure_front(phase, carry, walking=True, eyes="open", head_dx=0.0):
    dy = -1.0 if walking and phase in (1, 3) else 0.0
    sway = {0: -1.5, 1: 0, 2: 1.5, 3: 0}[phase] if walking else 0.0
    s = shadow()
    s += legs_front(phase) if walking else foot(26.5, FOOT_Y, 0) + foot(37.5, FOOT_Y, 0)
    body = dress_front(dy)
    body += apron_front(dy)
    if not carry:
        swing = {0: 14, 1: 0, 2: -14, 3: 0}[phase] if walking else 0
        body += wing(19.5, 45 + dy, 10 + swing * 0.5, -1)
        body += wing(44.5, 45 + dy, -10 + swing * 0.5, 1)
    if carry:
        body += baby(32, 52.5 + dy)
        body += holding_wings_front(dy)
    body += head_front(32 + head_dx, 27 + dy, eyes)
    s += group(body, "rotate(%.1f 32 86)" % sway)
    return s


def figure_back(phase, carry):
    dy = -1.0 if phase in (1, 3) else 0.0
    sway = {0: 1.5, 1: 0, 2: -1.5, 3: 0}[phase]
    s = shadow() + legs_front((phase + 2) % 4)
    body = ""
    if carry:
        # the baby peeks out at her side and over her shoulder
        body += baby(42, 48 + dy, 9.5)
        body += dress_front(dy)
        body += bow_back(dy)
        body += path("M20 %.1f Q16 %.1f 21 %.1f Z" % (47 + dy, 57 + dy, 62 + dy), FEATHER, FEATHER_LINE, 1.6)
        body += path("M44 %.1f Q48 %.1f 43 %.1f Z" % (47 + dy, 57 + dy, 62 + dy), FEATHER, FEATHER_LINE, 1.6)
    else:
        swing = {0: -14, 1: 0, 2: 14, 3: 0}[phase]
        body += dress_front(dy)
        body += bow_back(dy)
        body += wing(19.5, 45 + dy, 10 + swing * 0.5, -1)
        body += wing(44.5, 45 + dy, -10 + swing * 0.5, 1)
    body += head_back(32, 27 + dy)
    s += group(body, "rotate(%.1f 32 86)" % sway)
    return s


def figure_side(phase, carry, walking=True, mouth=False, tilt=0.0, wing_angle=None, eyes="open"):
    """Facing right."""
    dy = -1.0 if walking and phase in (1, 3) else 0.0
    s = shadow()
    s += legs_side(phase) if walking else foot(26.5, FOOT_Y, 1, far=True) + foot(32.5, FOOT_Y, 1)
    body = dress_side(dy)
    if carry:
        body += baby(43, 55 + dy, 10, facing=1)
        body += path("M28 %.1f Q25 %.1f 32 %.1f Q41 %.1f 49 %.1f Q45 %.1f 36 %.1f Q32 %.1f 28 %.1f Z"
                     % (48 + dy, 58 + dy, 64 + dy, 68 + dy, 61 + dy, 61 + dy, 59 + dy, 54 + dy, 48 + dy),
                     FEATHER, FEATHER_LINE, 1.8)
    else:
        if wing_angle is None:
            wing_angle = {0: 28, 1: 0, 2: -28, 3: 0}[phase] if walking else 0
        body += wing(31, 46 + dy, wing_angle, -1)
    body += head_side(33, 27 + dy, eyes, mouth, tilt)
    s += body
    return s


def mirrored(body):
    return group(body, "translate(64 0) scale(-1 1)")


NOTE = "6B3F7D"


def note(x, y, kind, opacity, angle, scale=0.8):
    """A music note: kind 0 a single quaver, 1 two beamed ones."""
    if kind == 0:
        s = ellipse(0, 0, 3.0, 2.2, NOTE, extra=' transform="rotate(-20)"')
        s += stroke("M2.6 -0.6 L2.6 -10 Q6 -8 6.5 -5", NOTE, 1.5)
    else:
        s = ellipse(0, 0, 2.6, 2.0, NOTE, extra=' transform="rotate(-20)"')
        s += ellipse(6, -1.5, 2.6, 2.0, NOTE, extra=' transform="rotate(-20 6 -1.5)"')
        s += stroke("M2.2 -0.6 L2.2 -9.5 L8.2 -11 L8.2 -2.1", NOTE, 1.5)
    return ('<g transform="translate(%.1f %.1f) rotate(%.1f) scale(%.2f)" opacity="%.2f">\n%s</g>\n'
            % (x, y, angle, scale, opacity, s))


def singing(frame, left):
    """Facing right (or left): beak open on the beat, the wing keeping time, notes drifting up."""
    tilt = [-8, -12, -8, -4][frame]
    wing_angle = [40, 60, 40, 25][frame]
    body = figure_side(0, False, walking=False, mouth=frame in (0, 1), tilt=tilt, wing_angle=wing_angle,
                       eyes="closed" if frame in (1, 2) else "open")
    notes = ""
    # each note rises and fades across the four frames; two are in flight at once
    for i, (x0, y0, kind) in enumerate([(51.5, 29, 0), (49.5, 19, 1)]):
        k = (frame + 2 * i) % 4
        x, y = x0 + k * 1.5, y0 - k * 2.2
        opacity = [1.0, 1.0, 0.8, 0.45][k]
        if left:
            x = 64 - x - (5 if kind else 3)
        notes += note(x, y, kind, opacity, [-8, 4, -4, 8][k])
    return (mirrored(body) if left else body) + notes


# ---- slot icons (40x40) and the bonus-bar backing (56x56) ----

GREY, GREY_LINE = "C9C2BA", "8F8880"


def slot_back():
    s = circle(20, 21, 17.5, INK, extra=' fill-opacity="0.2"')
    s += circle(20, 20, 17.5, "FFF6E6", HONEY, 2.5)
    s += circle(20, 20, 13.5, "FBEBD0", "E2C49A", 1.2)
    s += ellipse(15, 11.5, 6, 2.6, WHITE, extra=' fill-opacity="0.6"')
    return s


def slot_blocked():
    s = circle(20, 21, 17.5, INK, extra=' fill-opacity="0.2"')
    s += circle(20, 20, 17.5, GREY, GREY_LINE, 2.5)
    s += circle(20, 20, 13.5, "BAB3AB", "A39C94", 1.2)
    s += ('<g transform="rotate(-45 20 20)">\n' + shape("rect", 'x="6" y="16.5" width="28" height="7" rx="3.5"', "F4F0EB", "77706A", 1.8)
          + "</g>\n")
    return s


def leaf_icon():
    d = "M8 31 Q7 14 20 9 Q29 6 33 6 Q34 19 27 27 Q19 34 8 31 Z"
    s = ellipse(21, 34.5, 11, 2.2, INK, extra=' fill-opacity="0.18"')
    s += path(d, LEAF, DEEPLEAF, 2.2)
    s += stroke("M10 30 Q18 21 31 8", DEEPLEAF, 1.6)
    s += stroke("M17 22 L15 15 M21 18 L26 19 M14 26 L20 27", DEEPLEAF, 1.1)
    s += stroke("M10 30 L6 34", DEEPLEAF, 2.0)
    s += path("M13 21 Q15 13 23 10 Q17 15 13 21 Z", WHITE, extra=' fill-opacity="0.4"')
    return s


def child_icon():
    s = ellipse(20, 35, 11, 2.2, INK, extra=' fill-opacity="0.18"')
    s += circle(20, 21, 13.5, BABY, BABY_LINE, 2.2)
    s += path("M18.5 8 Q15 1.5 20 3 Q20 5 21.5 4 Q22.5 6 21.5 8", BABY, BABY_LINE, 1.5)
    s += glint(14.5, 13, 4.5, 2.3, 0.5)
    for x in (15, 25):
        s += circle(x, 19, 3.6, WHITE, BABY_LINE, 1.0)
        s += circle(x + 0.6, 19.4, 2.2, INK)
        s += circle(x + 1.3, 18.3, 0.8, WHITE)
    s += ellipse(11.5, 25, 2.3, 1.4, "F7A1B0", extra=' fill-opacity="0.8"')
    s += ellipse(28.5, 25, 2.3, 1.4, "F7A1B0", extra=' fill-opacity="0.8"')
    s += path("M16.5 24 Q20 22.8 23.5 24 L20 28.5 Z", BEAK, BEAK_LINE, 1.2)
    return s


def bowl(cx, cy, scale, steam=True):
    """A bowl of porridge; (cx, cy) is the middle of its rim."""
    s = ""
    if steam:
        s += stroke("M%.1f %.1f q-2 -2.5 0 -5 q2 -2.5 0 -5" % (cx - 3.5 * scale, cy - 3.5 * scale), "E7D9C6", 1.6 * scale)
        s += stroke("M%.1f %.1f q-2 -2.5 0 -5 q2 -2.5 0 -5" % (cx + 3.5 * scale, cy - 4.5 * scale), "E7D9C6", 1.6 * scale)
    body = path("M-12 0 Q-11.5 11 0 11 Q11.5 11 12 0 Z", WATER, "2F7FAE", 2.0)
    body += ellipse(0, 0, 12, 3.5, "F3E0B8", "C9A56C", 1.6)  # porridge
    body += ellipse(-3, -0.6, 3, 1, WHITE, extra=' fill-opacity="0.6"')
    body += circle(4, 0, 1.3, BERRY)  # a berry on top
    body += stroke("M-8 4 Q-6 8 -2 9", WHITE, 1.4, ' stroke-opacity="0.5"')
    return s + group(body, "translate(%.1f %.1f) scale(%.2f)" % (cx, cy, scale))


def drop(cx, cy, scale):
    body = path("M0 -10 Q7 -1 7 3.5 Q7 10 0 10 Q-7 10 -7 3.5 Q-7 -1 0 -10 Z", WATER, "2F7FAE", 1.8)
    body += stroke("M-3.5 2 Q-3.5 -1.5 -1 -4.5", WHITE, 1.6, ' stroke-opacity="0.7"')
    return group(body, "translate(%.1f %.1f) scale(%.2f)" % (cx, cy, scale))


def thought(inner):
    s = circle(7, 35, 2.2, WHITE, "A9B8C2", 1.2)
    s += circle(11.5, 30, 3.2, WHITE, "A9B8C2", 1.3)
    s += path("M8 19 Q5 9 14 8 Q17 2 24 4 Q31 3 33 9 Q38 12 36 19 Q38 27 30 28 Q25 33 18 29 Q9 30 8 23 Z",
              WHITE, "A9B8C2", 1.8)
    s += ellipse(17, 9.5, 4, 1.8, SKY, extra=' fill-opacity="0.35"')
    return s + inner


def food_icon():
    return ellipse(20, 34.5, 12, 2.3, INK, extra=' fill-opacity="0.2"') + bowl(20, 19, 1.2)


def water_icon():
    s = ellipse(20, 35.5, 9.5, 2.0, INK, extra=' fill-opacity="0.2"')
    s += path("M11 6 L29 6 L27 33 Q27 35 25 35 L15 35 Q13 35 13 33 Z", "E8F5FB", "7FB3CC", 1.8)  # glass
    s += path("M12.3 15 L27.7 15 L27 32.5 Q27 34 25.3 34 L14.7 34 Q13 34 13 32.5 Z", WATER)
    s += ellipse(20, 15, 7.7, 1.6, "8CC8E6")
    s += stroke("M16 18 L16.8 30", WHITE, 1.8, ' stroke-opacity="0.6"')
    s += circle(23.5, 22, 1.3, "BFE3F3")
    s += circle(22, 27, 0.9, "BFE3F3")
    s += ellipse(20, 6, 9, 1.5, "F4FAFD", "7FB3CC", 1.2)
    return s


def rattle(gold):
    """A round rattle head at the top left, its handle running down to a ring at the bottom right."""
    if gold:
        ball, line, handle, hline, dots_c = SUN, "D49A1E", CREAM, "C79A2E", "FFF4C8"
    else:
        ball, line, handle, hline, dots_c = BERRY, "A8354C", SKY, "4F95B5", "FFD7DE"
    s = ellipse(21, 35.5, 12, 2.0, INK, extra=' fill-opacity="0.2"')
    s += group(shape("rect", 'x="-3.2" y="0" width="6.4" height="15" rx="3.2"', handle, hline, 1.6)
               + ring(0, 17.5, 4.2, hline, 4.4) + ring(0, 17.5, 4.2, handle, 2.4),
               "translate(21 19) rotate(-40)")
    s += circle(15.5, 14.5, 10.5, ball, line, 2.2)
    s += stroke("M6.5 16.5 Q15.5 20.5 24.5 12.5", line, 1.4)
    for x, y in ((11, 12), (16.5, 9.5), (21, 12.5), (13.5, 19), (19, 18)):
        s += circle(x, y, 1.3, dots_c)
    s += glint(11.5, 8.5, 4, 2, 0.65)
    return s


def sparkle(cx, cy, size, opacity):
    d = ("M0 -%.1f Q%.1f -%.1f %.1f 0 Q%.1f %.1f 0 %.1f Q-%.1f %.1f -%.1f 0 Q-%.1f -%.1f 0 -%.1f Z"
         % (size, size * 0.15, size * 0.15, size, size * 0.15, size * 0.15, size, size * 0.15, size * 0.15, size,
            size * 0.15, size * 0.15, size))
    return '<g transform="translate(%.1f %.1f)" opacity="%.2f">%s</g>\n' % (cx, cy, opacity, path(d, WHITE, "F2C14E", 0.8))


def toyb_icon(frame):
    s = rattle(True)
    # a glint that runs round the golden rattle
    spots = [(30, 7.5), (33.5, 20), (7, 29), (7, 7.5)]
    sizes = [5, 4, 3, 4]
    for i, (x, y) in enumerate(spots):
        k = (i - frame) % 4
        s += sparkle(x, y, sizes[i] * [1.0, 0.6, 0.3, 0.6][k], [1.0, 0.7, 0.0, 0.6][k])
    return s


def bonus_back():
    s = shape("rect", 'x="3" y="4.5" width="50" height="50" rx="13"', INK, extra=' fill-opacity="0.22"')
    s += shape("rect", 'x="3" y="3" width="50" height="50" rx="13"', HONEY, "8A5A33", 2.4)
    s += shape("rect", 'x="7.5" y="7.5" width="41" height="41" rx="9.5"', CREAM, "B47A42", 1.4)
    s += shape("rect", 'x="12" y="10.5" width="32" height="8" rx="4"', WHITE, extra=' fill-opacity="0.45"')
    return s


# ---- the sheets ----

def frames_of(sheet):
    """Every frame body of a sheet, with its size and a note for the SVG comment."""
    nanny = {
        "Down": lambda i: figure_front(i, False),
        "Up": lambda i: figure_back(i, False),
        "Right": lambda i: figure_side(i, False),
        "Left": lambda i: mirrored(figure_side(i, False)),
        "CDown": lambda i: figure_front(i, True),
        "CUp": lambda i: figure_back(i, True),
        "CRight": lambda i: figure_side(i, True),
        "CLeft": lambda i: mirrored(figure_side(i, True)),
    }
    idle = [dict(), dict(head_dx=0.6), dict(), dict(eyes="closed")]
    kind, _, name = sheet.partition("/")
    if kind == "Nanny":
        if name in nanny:
            return W, H, [nanny[name](i) for i in range(4)]
        if name in ("Idle", "CIdle"):
            return W, H, [figure_front(1, name == "CIdle", walking=False, **idle[i]) for i in range(4)]
        if name in ("Action", "LAction"):
            return W, H, [singing(i, name == "LAction") for i in range(4)]
    if kind == "Slots":
        icons = {
            "Back": slot_back, "Blocked": slot_blocked, "Leaf": leaf_icon, "Child": child_icon,
            "WishFood": lambda: thought(bowl(22, 15.5, 0.72, steam=False)),
            "WishWater": lambda: thought(drop(22, 16.5, 0.85)),
            "Food": food_icon, "Water": water_icon, "Toy": lambda: rattle(False),
        }
        if name in icons:
            return 40, 40, [icons[name]()]
        if name == "ToyB":
            return 40, 40, [toyb_icon(i) for i in range(4)]
    if sheet == "Bonuses/Back":
        return 56, 56, [bonus_back()]
    return None


def main():
    out_dir, sheet, count = frame_args("usage: make_svgs.py <output folder> <sheet> <frame count>")
    made = frames_of(sheet)
    if made is None:
        sys.exit("make_svgs.py: no drawing for %s" % sheet)
    w, h, bodies = made
    write_frames(out_dir, sheet, count,
                 [svg(w, h, body, "%s, frame %d of %d" % (sheet, i, count)) for i, body in enumerate(bodies)])


if __name__ == "__main__":
    main()
