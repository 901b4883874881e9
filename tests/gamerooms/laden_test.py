"""The planner's jumps by kit (tools/rooms/reach.py) on small maps: what the
worn kit lands and the laden kit (the axe in hand) does not, and the jumps
the laden kit lands only from a cell's run-up on the floor behind.

    python3 laden_test.py TOOLS_ROOMS_DIR
"""
import sys

sys.path.insert(0, sys.argv[1])
import grid as gridmod  # noqa: E402
import reach  # noqa: E402

KINDS = {"#": "block", "=": "block2", ".": None}
failures = []


def room(text):
    rows = text.split()
    g = gridmod.Grid(len(rows[0]), len(rows))
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            g.cell[r][c] = KINDS[ch]
    return g


def jumps(text, a, b):
    """Whether the worn and the laden kit jump from floor place a to b."""
    g = room(text)
    return tuple(reach.Reach(g, kit=kit).jump_ok(("f",) + a, ("f",) + b) for kit in ("heavy", "laden"))


# (what, map, from (row, col), to (row, col), worn lands, laden lands)
CASES = [
    ("a rise of one over three cells: the worn kit only", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #.....####
        ###...####
        ###...####
        ##########""", (5, 2), (4, 6), True, False),
    ("a rise of one over two cells: both", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #.....####
        ####..####
        ####..####
        ##########""", (5, 3), (4, 6), True, True),
    ("onto a one-way top two rows up over two cells from against a wall: the worn kit only", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #....===.#
        ##.......#
        ###......#
        ##########""", (6, 2), (4, 5), True, False),
    ("the same with a cell's run-up behind: both", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #....===.#
        #........#
        ####.....#
        ##########""", (6, 3), (4, 6), True, True),
]

for what, text, a, b, worn, laden in CASES:
    got = jumps(text, a, b)
    if got != (worn, laden):
        failures.append("%s: worn %s, laden %s" % (what, got[0], got[1]))

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
