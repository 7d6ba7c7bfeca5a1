"""SVG pieces and the frame writer shared by the art generators (tools/*art/make_svgs.py).
A generator puts tools/artlib/ on sys.path before importing it."""
import os
import sys

# The game's palette (hex RGB without the '#').
CREAM, ROSE, HONEY, DARKWOOD = "F6EBD9", "EBC7B5", "C98B4F", "8A5A33"
LEAF, DEEPLEAF, SKY, WATER = "7FB069", "4E7D3A", "9DD3E8", "4FA3D1"
SUN, BERRY, PLUM, INK, WHITE = "FFD25A", "D9506A", "7A4E8C", "3B2C35", "FFFFFF"
BEAK, BEAK_LINE = "F7B538", "C7841C"


def svg(w, h, body, comment):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- %s -->\n%s</svg>\n' % (w, h, w, h, comment, body))


def shape(tag, attrs, fill, line=None, width=2.0, extra=""):
    s = '<%s %s fill="#%s"' % (tag, attrs, fill)
    if line:
        s += ' stroke="#%s" stroke-width="%.1f" stroke-linejoin="round"' % (line, width)
    return s + extra + "/>\n"


def path(d, fill, line=None, width=2.0, extra=""):
    return shape("path", 'd="%s"' % d, fill, line, width, extra)


def circle(cx, cy, r, fill, line=None, width=2.0, extra=""):
    return shape("circle", 'cx="%.2f" cy="%.2f" r="%.2f"' % (cx, cy, r), fill, line, width, extra)


def ellipse(cx, cy, rx, ry, fill, line=None, width=2.0, extra=""):
    return shape("ellipse", 'cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f"' % (cx, cy, rx, ry), fill, line, width, extra)


def stroke(d, color, width, extra=""):
    return ('<path d="%s" fill="none" stroke="#%s" stroke-width="%.1f" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>\n' % (d, color, width, extra))


def glint(cx, cy, rx, ry, opacity=0.45):
    return ellipse(cx, cy, rx, ry, WHITE, extra=' fill-opacity="%.2f"' % opacity)


def frame_args(usage):
    """The build's arguments: <output folder> <sheet> <frame count>."""
    if len(sys.argv) != 4 or not sys.argv[3].isdigit():
        sys.exit(usage)
    return sys.argv[1], sys.argv[2], int(sys.argv[3])


def write_frames(out_dir, sheet, count, frames):
    """Writes frames (SVG texts) as frame_00.svg, ...; a count other than the drawing's own
    is an error, so the .ani files, the build rules and the drawings cannot drift apart."""
    if len(frames) != count:
        sys.exit("make_svgs.py: %s has %d frames, the build asks for %d" % (sheet, len(frames), count))
    os.makedirs(out_dir, exist_ok=True)
    for i, text in enumerate(frames):
        with open(os.path.join(out_dir, "frame_%02d.svg" % i), "w", newline="\n") as f:
            f.write(text)
