"""The level generator refuses descriptions the game could not play, naming the level; a good
description passes. Each case writes a small campaign into a temporary folder."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1)
LEVELGEN = os.path.join(SOURCE, "tools", "levelgen", "levelgen.py")
DATA = os.path.join(SOURCE, "data")

GOOD = """name = Test Nursery
nanny = Data\\Objects\\Nanny\\Nanny.xml
goals = 100 200 300 400
bed = 220 440
kitchen = 380 205
leaf = 230 340 start
dustbin = 590 450
give = 10 280 150 90
take = 10 490 150 90
parent = 2 Finch 90: Chick/Boy 60 E3
"""
HAND = "name = Hand\nfile = Data\\Levels\\Level-01.xml\npreview = a.png\nupgrade = b.xml\n"


def without(text, key):
    return "".join(l + "\n" for l in text.splitlines() if not l.startswith(key + " "))


# The first tutorial's layout: one bed, the kitchen-well, a parent with one bird then one with two.
KIND1 = without(GOOD, "parent") + """tutorial = 1
parent = 2 Finch 90: Chick/Boy 60 E3
parent = 20 Robin 90: Chick/Girl 60 E3, Tufty/Boy 60 E3
"""
# Four give points, the instrument and five birds without wishes, but one bed of three nests.
KIND3 = without(GOOD, "parent") + """instr = 690 380
tutorial = 3
give = 170 80 150 80
give = 330 80 100 80
give = 170 0 100 78
parent = 2 Finch 90: Chick/Boy 60
parent = 3 Finch 90: Chick/Girl 60, Chick/Boy 60
parent = 4 Finch 90: Chick/Girl 60
parent = 5 Finch 90: Chick/Boy 60
"""

def run(levels, data=DATA, extra=()):
    """levels: texts of Level-01.lvl, Level-02.lvl, ...; the generator's exit code and message."""
    with tempfile.TemporaryDirectory() as tmp:
        for i, text in enumerate(levels, 1):
            with open(os.path.join(tmp, "Level-%02d.lvl" % i), "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, LEVELGEN, "check", "--data", data, "--campaign", tmp] + list(extra),
                           capture_output=True, text=True)
        return p.returncode, p.stderr.strip()


class Refusals(unittest.TestCase):
    def test_a_good_description_passes(self):
        self.assertEqual(run([HAND, GOOD]), (0, ""))

    def test_tutorial_layouts_that_suit_their_kind_pass(self):
        for what, text in [("kind 4 with a long play wish", GOOD.replace("E3", "P3 P20") + "toys = 680 262\ntutorial = 4\n"),
                           ("kind 5", GOOD.replace("E3", "D3") + "tutorial = 5\n"),
                           ("kind 1", KIND1)]:
            with self.subTest(what):
                self.assertEqual(run([HAND, text]), (0, ""))

    def test_each_fault_is_refused_with_the_level_named(self):
        cases = [
            ("no nanny", without(GOOD, "nanny"), "Level-02: no NANNY"),
            ("no dustbin", without(GOOD, "dustbin"), "Level-02: no DUSTBIN"),
            ("goals out of order", GOOD.replace("100 200 300 400", "100 300 200 400"),
             "Level-02: goals out of order"),
            ("master not above hard", GOOD.replace("100 200 300 400", "100 200 300 300"),
             "Level-02: goals out of order"),
            ("prize item 0", GOOD + "prize = score 100 -> item 0\n", "Level-02: the prize item has id 0"),
            ("bonus prize without bonuses", GOOD + "prize = bonuses -> money 50\n", "Level-02: a prize for every bonus"),
            ("overlap", GOOD + "block = 250 450 40 40\n", "Level-02: a bed at 220,440 overlaps a block"),
            ("drink without leaves", without(GOOD, "leaf").replace("E3", "D3"), "Level-02: a bird wishes to drink"),
            ("play without toys", GOOD.replace("E3", "P3"), "Level-02: a bird wishes to play"),
            ("bad key", GOOD + "colour = red\n", "Level-02:11: unknown key 'colour'"),
            ("kind 4 without a first PLAY", GOOD + "toys = 680 262\ntutorial = 4\n",
             "Level-02: tutorial kind 4 needs a first parent whose bird's first WISH is PLAY"),
            ("kind 3 with one give point", GOOD + "instr = 690 380\ntutorial = 3\n",
             "Level-02: tutorial kind 3 needs four give points"),
            ("kind 1 with a third parent", KIND1 + "parent = 40 Finch 90: Chick/Boy 60 E3\n",
             "Level-02: tutorial kind 1 needs one bed of two or more nests"),
            ("kind 1 with a bird that drinks too", KIND1.replace("Tufty/Boy 60 E3", "Tufty/Boy 60 E3 D3"),
             "Level-02: tutorial kind 1 needs"),
            ("kind 1 with a second bed", KIND1 + "bed = 80 80\n", "Level-02: tutorial kind 1 needs"),
            ("kind 3 with three nests", KIND3, "Level-02: tutorial kind 3 needs five or more nests"),
            ("kind 4 whose play wish runs out at once", GOOD.replace("E3", "P3") + "toys = 680 262\ntutorial = 4\n",
             "Level-02: tutorial kind 4: the first bird's PLAY wish lasts 5000 ms, too short"),
            ("kind 5 at a pace that drains the mood", without(GOOD, "parent") + "tutorial = 5\npace = 0.3\n"
             "parent = 2 Finch 90: Chick/Boy 10 D3\n", "Level-02: tutorial kind 5: the first bird's DRINK wish lasts"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                code, err = run([HAND, text])
                self.assertNotEqual(code, 0)
                self.assertIn(message, err)

    def test_more_levels_than_map_points(self):
        code, err = run([HAND] + [GOOD] * 50)
        self.assertNotEqual(code, 0)
        self.assertIn("Level-51: more levels than the map's 50 points", err)

    def test_a_gap_in_the_numbers(self):
        with tempfile.TemporaryDirectory() as tmp:
            for n in (1, 3):
                with open(os.path.join(tmp, "Level-%02d.lvl" % n), "w") as f:
                    f.write(HAND)
            p = subprocess.run([sys.executable, LEVELGEN, "check", "--data", DATA, "--campaign", tmp],
                               capture_output=True, text=True)
            self.assertIn("Level-02: no description", p.stderr)

    def test_a_prize_item_the_shop_does_not_sell(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            shutil.copytree(os.path.join(DATA, "Data", "Objects"), os.path.join(data, "Data", "Objects"))
            os.makedirs(os.path.join(data, "Data", "Upgrades"))
            with open(os.path.join(data, "Data", "Upgrades", "ZoneUpgrades.xml"), "w") as f:
                f.write('<ZONE01><UPGRADE Id="7"/></ZONE01>\n<ZONE02><UPGRADE Id="8"/></ZONE02>\n')
            self.assertEqual(run([HAND, GOOD + "prize = score 100 -> item 7\n"], data)[0], 0)
            code, err = run([HAND, GOOD + "prize = score 100 -> item 8\n"], data)
            self.assertNotEqual(code, 0)
            self.assertIn("Level-02: the prize item 8 is not a Zone item of zone 1", err)


if __name__ == "__main__":
    unittest.main()
