#!/usr/bin/env python3
"""The hands' check of make-recording: each script of the table must give
the breaks listed (step and the start of what is said), no more."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "playthrough", "make-recording")

CASES = [
    # (what, script lines after "steps N", breaks as (step, start of the text))
    ("a glide across the window, the first step placing the pointer",
     ["1 mouse 1000 700", "2 mouse 860 700", "3 mouse 720 700", "4 mouse 580 600", "5 mouse 440 600"], []),
    ("the pointer outside the window at the top and the left, each stretch once",
     ["1 mouse 1 1", "2 mouse -1 1", "3 mouse 0 0", "4 mouse 1 -2", "5 mouse 1 -1", "6 mouse 1 1"],
     [(2, "the pointer at -1,1"), (4, "the pointer at 1,-2")]),
    ("the pointer outside the window at the bottom and the right",
     ["1 mouse 1022 766", "2 mouse 1023 767", "3 mouse 1024 767", "4 mouse 1024 768", "5 mouse 1023 768",
      "6 mouse 1023 767"],
     [(3, "the pointer at 1024,767")]),
    ("a jump of more than 200 pixels, not of 200",
     ["1 mouse 100 100", "2 mouse 300 100", "3 mouse 501 100"], [(3, "the pointer jumps 201")]),
    ("the pointer left in the corner until it is moved",
     ["5 mouse 300 300"], [(5, "the pointer jumps 424")]),
    ("out and back, and a short shake that is no jump",
     ["1 mouse 100 100", "2 mouse 160 100", "3 mouse 100 100", "4 mouse 140 100", "5 mouse 100 100"],
     [(3, "the pointer jumps out to 160,100 and back")]),
    ("out and on is no jump back",
     ["1 mouse 100 100", "2 mouse 160 100", "3 mouse 220 100"], []),
    ("eight presses in a second, then a ninth within it",
     [f"{1 + 3 * k} tap SPACE" for k in range(9)], [(25, "9 presses")]),
    ("nine presses, the ninth a second after the first",
     [f"{1 + 3 * k} tap SPACE" for k in range(8)] + ["31 tap SPACE"], []),
    ("a held key and a held button press once; keys and buttons count alike",
     ["1 hold D", "2 fire 10 10", "3 fire 10 10", "4 fire 10 10"] + [f"{5 + k} tap {k}" for k in range(6)] +
     ["12 click right"],
     [(12, "9 presses")]),
    ("a key pressed again after its release is a press again",
     [line for k in range(5) for line in (f"{1 + 4 * k} hold W", f"{3 + 4 * k} release W")] +
     [f"{21 + k} tap {k}" for k in range(4)],
     [(24, "9 presses")]),
]


def check(lines, steps=40):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "s.run")
        with open(path, "w") as f:
            f.write(f"steps {steps}\n" + "\n".join(lines) + "\n")
        done = subprocess.run([TOOL, "--check", path], capture_output=True, text=True)
    found = []
    for line in done.stdout.splitlines():
        where, _, what = line.partition(": step ")
        step, _, text = what.partition(": ")
        found.append((int(step), text))
    return done.returncode, found


class HandsCheck(unittest.TestCase):
    def test_the_table(self):
        for what, lines, expected in CASES:
            with self.subTest(what):
                code, found = check(lines)
                self.assertEqual(len(found), len(expected), found)
                for (step, text), (want_step, start) in zip(found, expected):
                    self.assertEqual(step, want_step, text)
                    self.assertTrue(text.startswith(start), text)
                self.assertEqual(code, 1 if expected else 0)

    def test_a_script_it_cannot_read_fails(self):
        code, found = check(["2 mouse 10"])
        self.assertEqual((code, found), (1, []))


if __name__ == "__main__":
    unittest.main()
