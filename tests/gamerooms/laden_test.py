"""The planner's jumps by kit (tools/rooms/reach.py) on small maps: what the
worn kit lands and the laden kit (the axe in hand) does not, and the jumps
the laden kit lands only from a cell's run-up on the floor behind (which its
ways write as a runjump); and the shaft a lift rides in, into which no drop
is planned (the lift catches a falling body wherever its swing has it).

    python3 laden_test.py TOOLS_ROOMS_DIR
"""
import sys

sys.path.insert(0, sys.argv[1])
import reach  # noqa: E402
import shaper  # noqa: E402
from smallmaps import room  # noqa: E402

failures = []


def jumps(text, a, b):
    """Whether the worn and the laden kit jump from floor place a to b, and
    whether the laden kit's jump needs the run-up."""
    g = room(text)
    a, b = ("f",) + a, ("f",) + b
    worn, laden = (reach.Reach(g, kit=kit).jump_ok(a, b) for kit in ("heavy", "laden"))
    return worn, laden, laden and reach.Reach(g, kit="laden").runs_up(a, b)


# (what, map, from (row, col), to (row, col), worn lands, laden lands, the
# laden kit only from the run-up)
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
        ##########""", (5, 2), (4, 6), True, False, False),
    ("a rise of one over two cells: both", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #.....####
        ####..####
        ####..####
        ##########""", (5, 3), (4, 6), True, True, False),
    ("onto a one-way top two rows up over two cells from against a wall: the worn kit only", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #....===.#
        ##.......#
        ###......#
        ##########""", (6, 2), (4, 5), True, False, False),
    ("the same with a cell's run-up behind: both", """
        ##########
        #........#
        #........#
        #........#
        #........#
        #....===.#
        #........#
        ####.....#
        ##########""", (6, 3), (4, 6), True, True, True),
]

for what, text, a, b, worn, laden, run in CASES:
    got = jumps(text, a, b)
    if got != (worn, laden, run):
        failures.append("%s: worn %s, laden %s, from the run-up %s" % ((what,) + got))

# A shelf beside a lift's shaft (column 3, the lift set at row 4): walked
# off into the shaft, the body falls to the floor under it only where no
# lift rides there.
SHAFT = """
    #######
    #.....#
    #.....#
    ###.###
    #.....#
    #.....#
    #######"""
shape = shaper.Shape(room(SHAFT))
shape.add_shaft(3, 4)
if shape.shafts != {(r, 3) for r in range(1, 6)}:
    failures.append("the lift's shaft is %s" % sorted(shape.shafts))
for shafts, drops in (((), [("f", 5, 3)]), (shape.shafts, [])):
    moves = reach.Reach(shape.grid, shafts=shafts).edges(("f", 2, 2))
    got = [b for move, b, _ in moves if move == "drop"]
    if got != drops:
        failures.append("off the shelf beside the shaft %s: drops %s" % ("with its lift" if shafts else "alone", got))

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
