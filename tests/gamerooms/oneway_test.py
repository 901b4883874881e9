"""The one-way pieces beside the boards on small maps: the planner
(tools/rooms/reach.py) lands on a bracket as on a board, walks down a
one-way ramp and never up it nor jumps onto it, and takes a top with
another just over its box for none unless that one's shape leaves the
corner over it open; the placer (tools/rooms/placing.py) makes brackets of
ledge ends at a wall, lays a ramp down from a floor's end and sets a ferry
across a gap as wide as its swing.

    python3 oneway_test.py TOOLS_ROOMS_DIR
"""
import sys

sys.path.insert(0, sys.argv[1])
import placing  # noqa: E402
import reach  # noqa: E402
from plan import PlanError  # noqa: E402
from smallmaps import room  # noqa: E402

failures = []


def expect(what, got, want):
    if got != want:
        failures.append("%s: %s, not %s" % (what, got, want))


# A jump from the floor onto a ledge two rows up whose far end is a board
# or a bracket against the wall on its right, landed on that end, and a
# body standing there.
for end in ("=", ")"):
    R = reach.Reach(room("""
        ##########
        #........#
        #........#
        #........#
        #........#
        #.....==X#
        #........#
        ##########""".replace("X", end)))
    expect("a jump onto a ledge ending in %s" % end, R.jump_ok(("f", 6, 5), ("f", 4, 8)), True)
    expect("standing on the ledge's end %s" % end, ("f", 4, 8) in R.nodes, True)

# A ramp rising to the left from the end of a ledge down to the floor.
R = reach.Reach(room("""
    ###########
    #.........#
    #.........#
    #.........#
    #..===<...#
    #......<..#
    #.......<.#
    ###########"""))
walks = {b for move, b, _ in R.edges(("f", 3, 5)) if move == "walk"}
expect("walked off the ledge onto the ramp", ("s", 4, 6) in walks, True)
expect("walked down the ramp to the floor", [b for move, b, _ in R.edges(("s", 6, 8)) if move == "walk"],
       [("f", 6, 9)])
# From the floor at its foot: under it, never up it (nor dropped onto it).
expect("walked into the ramp's foot", [(move, b) for move, b, _ in R.edges(("f", 6, 9)) if b[2] == 8],
       [("walk", ("f", 6, 8))])
expect("walked on under the ramp", ("f", 6, 7) in {b for move, b, _ in R.edges(("f", 6, 8)) if move == "walk"}, True)
expect("jumped onto the ramp", sorted({b for n in R.nodes for move, b, _ in R.edges(n) if move == "jump" and
                                       b[1:] in ((4, 6), (5, 7), (6, 8))}), [])

# A top with another just over its box, diagonally up a cell: a board's
# square fills the corner over it, the low end of a ramp going on up does not.
for over, holds in (("=", False), ("<", True)):
    g = room("""
        #######
        #.....#
        #.....#
        #..X..#
        #...=.#
        #.....#
        #######""".replace("X", over))
    expect("a board under the corner of %s holds" % over, reach.Reach(g).holds(4, 4), holds)


class Builder:
    """What the placer reads of a room being built."""

    def __init__(self, g):
        self.grid, self.instances, self.rides = g, [], []

        class Room:
            name = "test"

        self.room = Room()


def placed(text, act):
    b = Builder(room(text))
    try:
        act(placing.Placer(b))
    except PlanError as e:
        return str(e), b
    return None, b


# Brackets: the end of a ledge at a wall on its right, not the one in the air.
LEDGE = """
    ##########
    #........#
    #........#
    #........#
    #....===##
    #........#
    #........#
    ##########"""
error, b = placed(LEDGE, lambda p: p.brackets("wedge_right2_mirrored", 1))
expect("a bracket placed", (error, b.grid.get(4, 7), b.grid.get(4, 5)), (None, "wedge_right2_mirrored", "block2"))
error, _ = placed(LEDGE, lambda p: p.brackets("wedge_left2_mirrored", 1))
expect("a bracket at a wall on the left where none stands", error is not None, True)

# A ramp down to the right from a floor's end, its foot on the floor
# beyond.
STEP = """
    ###########
    #.........#
    #.........#
    #.........#
    #####.....#
    #####.....#
    #####.....#
    ###########"""
error, b = placed(STEP, lambda p: p.ramps("wedge_left2", 1))
expect("a ramp laid", (error, [b.grid.get(4 + i, 5 + i) for i in range(3)]), (None, ["wedge_left2"] * 3))
expect("the ramp walked down to the floor", reach.Reach(b.grid).search(("f", 3, 4)).get(("f", 6, 8)) is not None, True)
error, _ = placed(STEP, lambda p: p.ramps("wedge_right2", 1))
expect("a ramp down to the left from no floor's end", error is not None, True)

# A ferry of swing2 across a gap three cells wide, riding from one side to
# the other; none across a gap of four.
for gap, fits in ((3, True), (4, False)):
    pit = """
        ############
        #..........#
        #..........#
        #..........#
        ##X#########
        #..........#
        ############""".replace("X", "." * gap)[:]
    rows = [line.strip() for line in pit.split()]
    rows[4] = ("##" + "." * gap + "#" * 12)[:12]
    error, b = placed("\n".join(rows), lambda p: p.ferries("moving_platform_generic", 1, "swing2", ()))
    expect("a ferry over a gap of %d" % gap, error is None, fits)
    if fits:
        expect("the ferry's ride", sorted(b.rides), [((3, 1), (3, 5)), ((3, 5), (3, 1))])
        expect("the ferry in the gap's middle", b.instances[:2],
               [("moving_platform_generic", 3 * 64, 4 * 64, {}), ("swing2", 3 * 64, 4 * 64, {})])

for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
