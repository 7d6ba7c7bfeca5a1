#!/usr/bin/env python3
"""Writes the SVG sources of the options and high-score screens' art: their dialog panels, the
clear-scores question's panel (drawn as the in-game screens' panels), the score rows' backdrop and the difficulty tabs (frames
unchecked, hover, checked, disabled). Run it again after changing a shape;
cmake/data_options.cmake rasterises them. Colours and button bodies come from the GUI art tool."""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "artlib"))
sys.path.insert(0, os.path.join(HERE, "..", "guiart"))
from artlib import BERRY, CREAM, DARKWOOD, HONEY, ROSE, svg  # noqa: E402
import make_svgs as gui  # noqa: E402

# The dialog panels are the in-game screens' own.
_spec = importlib.util.spec_from_file_location("ingameart", os.path.join(HERE, "..", "ingameart", "make_svgs.py"))
ingame = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ingame)

INTERFACE = os.path.join(HERE, "..", "..", "data", "Data", "Gfx", "Animations", "Interface")
OPTIONS = os.path.join(INTERFACE, "Options")
SCORES = os.path.join(INTERFACE, "Scores")


def score_rows(w, h, rows):
    """A sunken field of alternating stripes, one per table row."""
    body = ('  <rect x="2" y="3" width="%d" height="%d" rx="14" fill="#%s" fill-opacity="0.3"/>\n'
            '  <rect x="2" y="2" width="%d" height="%d" rx="14" fill="#FFF8EC" stroke="#%s" stroke-width="2"/>\n'
            % (w - 4, h - 5, gui.darker(CREAM, 0.15), w - 4, h - 5, HONEY))
    step = (h - 12) / rows
    for i in range(1, rows, 2):
        body += ('  <rect x="8" y="%.1f" width="%d" height="%.1f" rx="8" fill="#%s" fill-opacity="0.45"/>\n'
                 % (6 + i * step, w - 16, step, ROSE))
    gui.write(os.path.join(SCORES, "ScoreRows.svg"), svg(w, h, body, "score rows %dx%d" % (w, h)))


def tabs(w, h):
    """The difficulty tabs: honey while not shown, berry when checked, grey when disabled."""
    normal, hover, _, disabled = gui.states(HONEY, DARKWOOD)
    checked = gui.states(BERRY, gui.darker(BERRY, 0.18))[0]
    names = ["unchecked", "hover", "checked", "disabled"]
    for i, look in enumerate([normal, hover, checked, disabled]):
        body = gui.pill(w, h, *look, 14)
        gui.write(os.path.join(SCORES, "ScoreTab", "frame_%02d.svg" % i),
                  svg(w, h, body, "difficulty tab, frame %d: %s" % (i, names[i])))


def main():
    ingame.panel("OptionsPanel", 480, 470, True, OPTIONS)
    ingame.panel("ScoresPanel", 560, 480, True, SCORES)
    ingame.panel("ClearPanel", 420, 240, True, SCORES)
    score_rows(460, 230, 5)
    tabs(130, 40)
    return 0


if __name__ == "__main__":
    sys.exit(main())
