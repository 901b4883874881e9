"""The rooms' tiling (tools/rooms/tiling.py) on small maps: what it refuses,
where the boards of the jump-through stacks lie and how they end, and what
ice and breakable blocks do to the ground beside them. (How the tiles look
when drawn is the world's art test's.)

    python3 tiling_test.py TOOLS_ROOMS_DIR
"""
import sys

sys.path.insert(0, sys.argv[1])
import tiling  # noqa: E402

AREA = {"tiles": "bg_stone"}
KINDS = {"#": "block", "=": "block2", "i": "block_ice", "d": "block_destructable", ".": None}
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)


def grid(text):
    return [[KINDS[ch] for ch in line] for line in text.split()]


def tiles_in(tiles, c, r):
    """The tiles laid in cell (c, r), with their pieces' keys."""
    places = {v: k for k, v in tiling.layout()[0].items()}
    return [(t, places.get(t[1:5])) for t in tiles
            if c * 64 <= t[5] < (c + 1) * 64 and r * 64 <= t[6] < (r + 1) * 64]


def refused(area, kinds, words):
    try:
        tiling.room_tiles(area, kinds)
    except ValueError as e:
        return all(w in str(e) for w in words)
    return False


# Bad input is refused with what is wrong.
check("an unknown ground", refused({"tiles": "bg_nowhere"}, grid("#"), ["bg_nowhere"]))
check("a kind that is no terrain", refused(AREA, [["block", "swing2"]], ["(1, 0)", "swing2"]))
check("rows of different lengths", refused(AREA, [["block", None], ["block"]], ["row 1"]))
check("an area without tiles lays none", tiling.room_tiles({}, grid("#")) == [])

# Only the top of a stack of jump-through cells is landed on: one board.
stack = grid("""
#.....#
#..=..#
#..=..#
#..=..#
#######
""")
tiles = tiling.room_tiles(AREA, stack)
boards = [(t[5] // 64, t[6] // 64) for t in tiles if t[7] == tiling.DEPTH_PLATFORM]
check("one board, on the stack's top", boards == [(3, 1)])
check("the same map lays the same tiles", tiling.room_tiles(AREA, stack) == tiles)

# A board is bracketed where it meets a wall and capped where it ends in the air.
ledge = grid("""
#......
#==....
#######
""")
ends = [key for _, key in tiles_in(tiling.room_tiles(AREA, ledge), 1, 1) + tiles_in(tiling.room_tiles(AREA, ledge), 2, 1)
        if key and key[0] == "flat"]
check("a wall's bracket, then a cap", ends == [("flat", "wall", "join"), ("flat", "join", "cap")])

# Ice and breakable blocks show their own pictures: no ground under them.
# Ice is solid to the ground beside it; a breakable block is air to it.
beside = grid("""
.......
.#i#d#.
#######
""")
tiles = tiling.room_tiles(AREA, beside)
check("no ground in an ice cell", not tiles_in(tiles, 2, 1))
check("no ground in a breakable cell", not [t for t, _ in tiles_in(tiles, 4, 1) if t[7] == tiling.DEPTH_GROUND])
faces = {key for _, key in tiles_in(tiles, 3, 1) if key and key[0] == "full" and key[1][1] == 0}
check("the ground's face toward the breakable block, none toward the ice",
      (("full", (1, 0), "air") in faces) and (("full", (-1, 0), "air") not in faces))

for f in failures:
    print("FAILED:", f)
print("%d checks failed" % len(failures) if failures else "every check holds")
sys.exit(1 if failures else 0)
