#!/usr/bin/env python3
"""Writes the SVG sources of the GUI art (buttons, boxes, slider, list, edit box, cursor) into
data/Data/Gfx/Animations/Interface/GUI/. Run it again after changing a shape; the build
rasterises the SVGs (cmake/data_gui.cmake). Four-state widgets get one SVG per frame:
normal, hover (lighter), pressed (darker and 2 px lower), disabled (greyed)."""
import colorsys
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "artlib"))
from artlib import CREAM, DARKWOOD, DEEPLEAF, HONEY, INK, LEAF, ROSE, SKY, SUN, WHITE, svg  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Data", "Gfx",
                    "Animations", "Interface", "GUI")

GREY_FILL, GREY_LINE = "C9C2BA", "8F8880"


def rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hexc(c):
    return "".join("%02X" % max(0, min(255, round(v * 255))) for v in c)


def lighter(h, amount=0.12):
    hh, ll, ss = colorsys.rgb_to_hls(*rgb(h))
    return hexc(colorsys.hls_to_rgb(hh, min(1.0, ll + amount), ss))


def darker(h, amount=0.12):
    hh, ll, ss = colorsys.rgb_to_hls(*rgb(h))
    return hexc(colorsys.hls_to_rgb(hh, max(0.0, ll - amount), ss))


# The four looks of a filled shape: (fill, outline, highlight opacity, y shift).
def states(fill, line):
    return [
        (fill, line, 0.35, 0),
        (lighter(fill), lighter(line, 0.06), 0.45, 0),
        (darker(fill, 0.08), darker(line, 0.06), 0.2, 2),
        (GREY_FILL, GREY_LINE, 0.25, 0),
    ]


def gradient(gid, fill):
    return ('  <defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#%s"/><stop offset="1" stop-color="#%s"/>'
            '</linearGradient></defs>\n' % (gid, lighter(fill, 0.05), darker(fill, 0.05)))


def pill(w, h, fill, line, glow, dy, radius, shadow=True):
    """A rounded button body with a soft shadow, outline and one highlight."""
    body = gradient("g", fill)
    inset = 2.5
    bh = h - 2 * inset - 2  # room for the 2 px press and the shadow
    y = inset + dy
    if shadow and dy == 0:
        body += ('  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#%s" fill-opacity="0.25"/>\n'
                 % (inset, y + 2, w - 2 * inset, bh, radius, INK))
    body += ('  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#g)" stroke="#%s" '
             'stroke-width="2.5"/>\n' % (inset, y, w - 2 * inset, bh, radius, line))
    body += ('  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#FFFFFF" fill-opacity="%.2f"/>\n'
             % (inset + radius * 0.6, y + 2.5, w - 2 * inset - radius * 1.2, bh * 0.32, bh * 0.16, glow))
    return body


def arrow_path(kind, cx, cy, s):
    if kind == "left":
        return "M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx + s * 0.45, cy - s * 0.7, cx - s * 0.65, cy, cx + s * 0.45, cy + s * 0.7)
    if kind == "right":
        return "M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - s * 0.45, cy - s * 0.7, cx + s * 0.65, cy, cx - s * 0.45, cy + s * 0.7)
    if kind == "up":
        return "M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - s * 0.7, cy + s * 0.45, cx, cy - s * 0.65, cx + s * 0.7, cy + s * 0.45)
    return "M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - s * 0.7, cy - s * 0.45, cx, cy + s * 0.65, cx + s * 0.7, cy - s * 0.45)


NAMES = ["normal", "hover", "pressed", "disabled"]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def four_frames(name, w, h, make):
    for i, look in enumerate(make):
        write(os.path.join(ROOT, name, "frame_%02d.svg" % i), svg(w, h, look, "%s, frame %d: %s" % (name, i, NAMES[i])))


def button(name, w, h, fill, line, radius):
    four_frames(name, w, h, [pill(w, h, *s, radius) for s in states(fill, line)])


def arrow_button(name, kind):
    w = h = 32
    looks = []
    for i, (fill, line, glow, dy) in enumerate(states(HONEY, DARKWOOD)):
        body = pill(w, h, fill, line, glow, dy, 9)
        mark = WHITE if i != 3 else "EFEBE6"
        body += ('  <path d="%s" fill="#%s" stroke="#%s" stroke-width="1.5" stroke-linejoin="round"/>\n'
                 % (arrow_path(kind, 16, 14 + dy, 7), mark, line))
        looks.append(body)
    four_frames(name, w, h, looks)


def thumb():
    w, h = 22, 30
    looks = []
    for fill, line, glow, dy in states(SUN, "C79A2E"):
        body = pill(w, h, fill, line, glow, dy, 7)
        for x in (8, 11, 14):
            body += ('  <line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#%s" stroke-width="1.5" '
                     'stroke-linecap="round"/>\n' % (x, 10 + dy, x, 18 + dy, line))
        looks.append(body)
    four_frames("SliderThumb", w, h, looks)


def tick(cx, cy, s, color, line):
    d = "M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (cx - s * 0.55, cy, cx - s * 0.15, cy + s * 0.42, cx + s * 0.6, cy - s * 0.45)
    return ('  <path d="%s" fill="none" stroke="#%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '  <path d="%s" fill="none" stroke="#%s" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>\n'
            % (d, line, d, color))


def check_box(name, round_box):
    w = h = 28
    looks = []
    # unchecked, hover, checked, disabled
    specs = [(CREAM, HONEY, False), (lighter(CREAM, 0.04), lighter(HONEY, 0.1), False),
             (CREAM, HONEY, True), ("E4DFD9", GREY_LINE, False)]
    for fill, line, checked in specs:
        if round_box:
            body = ('  <circle cx="14" cy="15" r="11" fill="#%s" fill-opacity="0.25"/>\n'
                    '  <circle cx="14" cy="14" r="11" fill="#%s" stroke="#%s" stroke-width="2.5"/>\n'
                    % (INK, fill, line))
            if checked:
                body += '  <circle cx="14" cy="14" r="6" fill="#%s" stroke="#%s" stroke-width="1.5"/>\n' % (LEAF, DEEPLEAF)
            body += '  <ellipse cx="11" cy="9" rx="5" ry="2.5" fill="#FFFFFF" fill-opacity="0.5"/>\n'
        else:
            body = ('  <rect x="3" y="4" width="22" height="22" rx="5" fill="#%s" fill-opacity="0.25"/>\n'
                    '  <rect x="3" y="3" width="22" height="22" rx="5" fill="#%s" stroke="#%s" stroke-width="2.5"/>\n'
                    '  <rect x="6" y="5.5" width="14" height="5" rx="2.5" fill="#FFFFFF" fill-opacity="0.5"/>\n'
                    % (INK, fill, line))
            if checked:
                body += tick(14, 14, 11, LEAF, DEEPLEAF)
        looks.append(body)
    four_frames(name, w, h, looks)


def single(relpath, w, h, body, comment):
    write(os.path.join(ROOT, relpath), svg(w, h, body, comment))


def slider_bar():
    w, h = 220, 30
    body = ('  <rect x="3" y="10" width="214" height="11" rx="5.5" fill="#%s" stroke="#%s" stroke-width="2.5"/>\n'
            '  <rect x="6" y="12" width="208" height="3" rx="1.5" fill="#FFFFFF" fill-opacity="0.3"/>\n'
            % (darker(HONEY, 0.05), DARKWOOD))
    single("SliderBar.svg", w, h, body, "slider groove: honey wood; the thumb travels 220 - 22 px")


def edit_box():
    w, h = 260, 40
    body = ('  <rect x="2.5" y="3.5" width="255" height="34" rx="9" fill="#%s" fill-opacity="0.25"/>\n'
            '  <rect x="2.5" y="2.5" width="255" height="34" rx="9" fill="#FFFDF8" stroke="#%s" stroke-width="2.5"/>\n'
            '  <rect x="6" y="6" width="248" height="5" rx="2.5" fill="#%s" fill-opacity="0.25"/>\n'
            % (INK, HONEY, ROSE))
    single("EditBox.svg", w, h, body, "text field: warm white on a honey frame, an inner shade at the top")


def panel():
    w, h = 400, 300
    body = (gradient("p", CREAM) +
            '  <rect x="4" y="7" width="392" height="289" rx="22" fill="#%s" fill-opacity="0.25"/>\n'
            '  <rect x="4" y="4" width="392" height="289" rx="22" fill="#%s" stroke="#%s" stroke-width="3"/>\n'
            '  <rect x="14" y="14" width="372" height="269" rx="14" fill="url(#p)" stroke="#%s" stroke-width="2"/>\n'
            '  <rect x="30" y="20" width="340" height="22" rx="11" fill="#FFFFFF" fill-opacity="0.35"/>\n'
            % (INK, HONEY, DARKWOOD, darker(CREAM, 0.1)))
    single("Panel.svg", w, h, body, "dialog panel: cream on a honey frame")


def progress():
    w, h = 20, 22
    for i, (fill, line) in enumerate([("E8DCC8", darker(HONEY, 0.05)), (LEAF, DEEPLEAF)]):
        body = ('  <rect x="2" y="3" width="16" height="16" rx="4" fill="#%s" stroke="#%s" stroke-width="2"/>\n'
                '  <rect x="5" y="5" width="10" height="4" rx="2" fill="#FFFFFF" fill-opacity="0.4"/>\n'
                % (fill, line))
        write(os.path.join(ROOT, "Progress", "frame_%02d.svg" % i),
              svg(w, h, body, "progress segment, frame %d: %s" % (i, ["empty", "filled"][i])))


def cursors():
    arrow = ('  <path d="M3 3 L3 25 L9 19.5 L13 28 L17.5 26 L13.5 17.5 L21 17.5 Z" fill="#%s" fill-opacity="0.25" '
             'transform="translate(1.5 1.5)"/>\n'
             '  <path d="M3 3 L3 25 L9 19.5 L13 28 L17.5 26 L13.5 17.5 L21 17.5 Z" fill="#FFFFFF" stroke="#%s" '
             'stroke-width="2" stroke-linejoin="round"/>\n' % (INK, INK))
    single("CursorArrow.svg", 32, 32, arrow, "arrow cursor; its tip at (3, 3) is the hot spot")
    hand = ('  <g transform="translate(1.5 1.5)" fill="#%s" fill-opacity="0.25">\n'
            '    <path d="M11 4 Q11 2 13 2 Q15 2 15 4 L15 13 L22 14 Q26 15 25 19 L23 27 Q22 29 20 29 L12 29 '
            'Q10 29 9 27 L5 20 Q4 17 7 17 L11 20 Z"/>\n  </g>\n'
            '  <path d="M11 4 Q11 2 13 2 Q15 2 15 4 L15 13 L22 14 Q26 15 25 19 L23 27 Q22 29 20 29 L12 29 '
            'Q10 29 9 27 L5 20 Q4 17 7 17 L11 20 Z" fill="#FFFFFF" stroke="#%s" stroke-width="2" '
            'stroke-linejoin="round"/>\n'
            '  <path d="M18.5 14.5 L18.5 19 M22 15 L22 19.5" stroke="#%s" stroke-width="1.5" stroke-linecap="round"/>\n'
            % (INK, INK, INK))
    single("CursorHand.svg", 32, 32, hand, "pointing hand; the fingertip at (13, 2) is the hot spot")


def clouds():
    shapes = [
        [(40, 44, 26), (70, 34, 30), (102, 42, 24), (124, 50, 18), (18, 52, 16)],
        [(34, 40, 22), (60, 30, 26), (88, 38, 20)],
        [(30, 46, 20), (58, 34, 28), (92, 30, 26), (126, 40, 22), (150, 50, 14)],
    ]
    sizes = [(150, 80), (112, 64), (170, 80)]
    for i, (circles, (w, h)) in enumerate(zip(shapes, sizes)):
        base = h - 12
        body = '  <g fill="#FFFFFF" stroke="#%s" stroke-width="2.5">\n' % "D7E9F0"
        for cx, cy, r in circles:
            body += '    <circle cx="%d" cy="%d" r="%d"/>\n' % (cx, cy, r)
        body += '    <rect x="%d" y="%d" width="%d" height="%d" rx="10"/>\n' % (
            circles[0][0] - 10, base - 20, circles[-1][0] - circles[0][0] + 20, 22)
        body += '  </g>\n  <g fill="#FFFFFF">\n'
        for cx, cy, r in circles:
            body += '    <circle cx="%d" cy="%d" r="%.1f"/>\n' % (cx, cy, r - 1.3)
        body += '    <rect x="%d" y="%d" width="%d" height="%d" rx="9"/>\n  </g>\n' % (
            circles[0][0] - 8.7, base - 18.7, circles[-1][0] - circles[0][0] + 17.4, 19.4)
        body += '  <ellipse cx="%d" cy="%d" rx="%d" ry="6" fill="#%s" fill-opacity="0.35"/>\n' % (
            w // 2, base - 2, w // 3, SKY)
        single("Cloud%d.svg" % i, w, h, body, "menu cloud %d: white with a sky-blue shade underneath" % i)


def main():
    button("MenuButton", 220, 52, LEAF, DEEPLEAF, 16)
    button("SmallButton", 130, 40, HONEY, DARKWOOD, 12)
    for kind, name in [("left", "ArrowLeft"), ("right", "ArrowRight"), ("up", "ArrowUp"), ("down", "ArrowDown")]:
        arrow_button(name, kind)
    thumb()
    check_box("CheckBox", False)
    check_box("RoundCheckBox", True)
    slider_bar()
    edit_box()
    panel()
    progress()
    cursors()
    clouds()
    return 0


if __name__ == "__main__":
    sys.exit(main())
