"""The tiles that show a room's terrain.

    room_tiles(area, kinds) -> [(background, left, top, width, height, x, y, depth), ...]

`area` is the plan's area options (`tiles=GROUND` names the area's ground:
one of GROUNDS); `kinds[r][c]` is the terrain piece object that stands in the
64-pixel cell of row r and column c (None for air). A cell deep inside a
wall, where no piece needs to stand, is still solid ground: name it `block`.
The result is the fields of the room file's `tile` lines, in drawing order
(deepest first), the same for the same input.

The pieces are invisible, so the tiles are what the player sees of them. A
ground's tiles lie on one background, GROUND + "_tiles", painted by the
content generator (tools/content-gen/art/edges.py) after the layout here:

  x 0-255, y 0-255      the ground: a seamless material; cell (c, r) of a
                        room shows its cell (c mod 4, r mod 4)
  then, 256 pixels each the same material cut to the four solid slopes, in
                        SLOPES order: x 256-767 of the top row, x 0-511 of
                        the second
  the rest              the pieces (`layout`): the edges of the ground and
                        the platforms' tops

The material fills every solid cell (depth 1000000). Over it lie the edges:
for each cell and each neighbour (and, in a slope, its own open half) one
piece shows what that neighbour's air does to the cell within REACH pixels:
a lit surface under air, a face beside it, a shaded underside over it, the
corners where two meet, and, on the air's side, the lips: what grows up
from a surface or hangs from a ceiling. An edge's look depends only on the
distance to that air and the position in the cell, so the pieces of
neighbouring cells meet where the room's own terrain meets, and a corner is
the pieces of its two sides and its diagonal laid over each other, deepest
first: the diagonals, the sides, the neighbour below, the one above; what
whole cells of air (or ground) and a slope's own face do lies over what the
slopes beside a cell do, being the nearer where they meet.
The platforms' tops come last: a board the width of the cell, joined to its
neighbours, capped where it ends in the air and bracketed where it meets a
wall; a jump-through slope at the top of its stack is a ramp.

Ice and the destructible blocks show their own pictures: ice is solid to
the ground beside it (no edge), a destructible block is air to it, since it
breaks.

A low roof ("slab", the top quarter of a cell) is the ground's material a
quarter cell high under the ground over it, its underside and open ends
edged as a ceiling's are, with what hangs from a ceiling under it; to the
ground over it, it is ground, to the cells beside it air.
"""

CELL = 64
SHEET = 256          # the ground's period, four cells
REACH = 16           # how far an edge reaches into a cell, and a lip out of one
GROUNDS = ("bg_ground", "bg_ground_sat", "bg_stone", "bg_stone2", "bg_swamp", "bg_lagoon", "bg_jungle", "bg_red",
           "bg_light", "bg_light2", "bg_test", "bg_fin")
SLOPES = ("rise_right", "rise_left", "ceiling_right", "ceiling_left")
SHEET_WIDTH = SHEET * 3

# The solid terrain whose cells show the ground, by its shape.
GROUND = {"block": "full", "wedge_right": "rise_right", "wedge_left": "rise_left",
          "wedge_right_mirrored": "ceiling_right", "wedge_left_mirrored": "ceiling_left"}
# Solid terrain with a picture of its own.
ICE = {"block_ice": "full", "wedge_right_ice": "rise_right", "wedge_left_ice": "rise_left",
       "wedge_right_ice_mirrored": "ceiling_right", "wedge_left_ice_mirrored": "ceiling_left"}
# The jump-through pieces, by the line they are landed on: the mirrored
# slopes land flat on their top.
PLATFORM = {"block2": "flat", "block2_top": "flat", "block2_top_true": "flat",
            "wedge_right2": "rise_right", "wedge_left2": "rise_left",
            "wedge_right2_mirrored": "flat", "wedge_left2_mirrored": "flat"}
# Terrain with a picture of its own that can go (broken, opened): air to
# the ground around it.
OPEN = ("block_destructable", "door", "door_low", "door_haven", "save_barrier")
SLAB = "slab"
# A slab's rows from the top of its cell (grid.SLAB_HEIGHT), as deep as an
# edge reaches: a ceiling's underside piece is its whole rock.
SLAB_HEIGHT = REACH

DEPTH_GROUND = 1000000
# The edge pieces by the neighbour they come from, the later drawn over the
# earlier: diagonals, sides, the neighbour below, the one above; those of
# whole neighbours and of a slope's own face over those of slopes beside.
DEPTH_EDGE = {"diagonal": 999999, "side": 999998, "below": 999997, "above": 999996}
DEPTH_NEAR = 4       # how much less deep the pieces of whole neighbours lie
DEPTH_PLATFORM = 999991

OFFSETS = ((0, -1), (0, 1), (-1, 0), (1, 0), (-1, -1), (1, -1), (-1, 1), (1, 1))
ENDS = ("join", "cap", "wall")
PLANK = 24           # the height of a board's piece: its top is the landing line


# ---------------------------------------------------------------- shapes

def rows_of(shape, solid, col):
    """The rows (first, last) of a cell's column `col` that are solid (or
    air, when `solid` is false), or None. Every shape's column is one run of
    solid rows against the top or the bottom of the cell. "~SHAPE", the
    open half of a slope, has the slope's rows."""
    shape = shape.lstrip("~")
    if shape == "air":
        return None if solid else (0, CELL - 1)
    top, bottom = {"full": (0, 63), "rise_right": (63 - col, 63), "rise_left": (col, 63),
                   "ceiling_right": (0, col), "ceiling_left": (0, 63 - col)}[shape]
    if solid:
        return top, bottom
    if top > 0:
        return 0, top - 1
    if bottom < CELL - 1:
        return bottom + 1, CELL - 1
    return None


def slot(offset):
    """The part of a cell (x, y, w, h) that a neighbour at `offset` can reach."""
    dx, dy = offset
    if offset == (0, 0):
        return 0, 0, CELL, CELL
    x, w = {-1: (0, REACH), 0: (0, CELL), 1: (CELL - REACH, REACH)}[dx]
    y, h = {-1: (0, REACH), 0: (0, CELL), 1: (CELL - REACH, REACH)}[dy]
    return x, y, w, h


def slope_sheet(shape):
    """The top-left corner of a slope's cut of the ground."""
    k = 1 + SLOPES.index(shape)
    return SHEET * (k % 3), SHEET * (k // 3)


def edge_class(own, offset):
    dx, dy = offset
    if offset == (0, 0):
        return "above" if own.lstrip("~").startswith("rise") else "below"
    if dx and dy:
        return "diagonal"
    if dx:
        return "side"
    return "above" if dy < 0 else "below"


_fields = {}


def field(own, offset, other):
    """What a neighbour does to a cell: for each pixel of the cell's own
    shape `own` within REACH of the neighbour's air (when `own` is solid) or
    of its solid ground (when it is "air" or the open half "~SHAPE" of a
    slope), (x, y, distance, vx, vy), the vector pointing to the nearest
    such pixel. `other` is the neighbour's shape; the offset (0, 0) is the
    cell's own other half."""
    key = (own, offset, other)
    if key in _fields:
        return _fields[key]
    own_solid = own != "air" and not own.startswith("~")
    dx, dy = offset
    sx, sy, sw, sh = slot(offset)
    columns = [rows_of(other, not own_solid, cn) for cn in range(CELL)]
    out = []
    limit = REACH * REACH
    for x in range(sx, sx + sw):
        mine = rows_of(own, own_solid, x)
        if mine is None:
            continue
        near = [(cn, columns[cn]) for cn in range(max(0, x - dx * CELL - REACH + 1),
                                                    min(CELL, x - dx * CELL + REACH)) if columns[cn]]
        for y in range(max(sy, mine[0]), min(sy + sh - 1, mine[1]) + 1):
            best = None
            for cn, rows in near:
                ux = dx * CELL + cn - x
                ry = min(max(y - dy * CELL, rows[0]), rows[1]) + dy * CELL
                uy = ry - y
                d2 = ux * ux + uy * uy
                if d2 < limit and (best is None or d2 < best[0]):
                    best = (d2, ux, uy)
            if best:
                out.append((x, y, best[0] ** 0.5, best[1], best[2]))
    _fields[key] = out
    return out


def edge_keys():
    """Every (own shape, offset, neighbour shape) whose piece shows
    something, in layout order."""
    keys = []
    for own in ("full",) + SLOPES + ("air",) + tuple("~" + s for s in SLOPES):
        others = ("air",) + SLOPES if own in ("full",) + SLOPES else ("full",) + SLOPES
        for offset in OFFSETS:
            for other in others:
                keys.append((own, offset, other))
        if own != "full" and own != "air":
            keys.append((own, (0, 0), own.lstrip("~")))
    return [k for k in keys if field(*k)]


def platform_keys():
    return [("flat", left, right) for left in ENDS for right in ENDS] + [("rise_right",), ("rise_left",)]


def _layout():
    """Where each piece lies on a ground's background: shelves of pieces of
    one height, the tallest first, in the free square beside the slopes and
    then under them."""
    sizes = [(k, slot(k[1])[2:]) for k in edge_keys()] + \
            [(k, (CELL, PLANK if k[0] == "flat" else CELL)) for k in platform_keys()]
    sizes.sort(key=lambda s: (-s[1][1], -s[1][0]))
    regions = [[SHEET * 2, SHEET, SHEET, SHEET], [0, SHEET * 2, SHEET_WIDTH, None]]
    out, shelves = {}, []  # shelves: [region, x, y, h]
    for key, (w, h) in sizes:
        for shelf in shelves:
            region = regions[shelf[0]]
            if shelf[3] == h and shelf[1] + w <= region[0] + region[2]:
                break
        else:
            for i, region in enumerate(regions):
                used = max([s[2] + s[3] for s in shelves if s[0] == i], default=region[1])
                if w <= region[2] and (region[3] is None or used + h <= region[1] + region[3]):
                    shelf = [i, region[0], used, h]
                    shelves.append(shelf)
                    break
        out[key] = (shelf[1], shelf[2], w, h)
        shelf[1] += w
    return out, max(s[2] + s[3] for s in shelves)


_layout_cache = None


def layout():
    """{piece key: (x, y, w, h)} on the background, and its height."""
    global _layout_cache
    if _layout_cache is None:
        _layout_cache = _layout()
    return _layout_cache


# ---------------------------------------------------------------- rooms

def _known(kind):
    return kind is None or kind in GROUND or kind in ICE or kind in PLATFORM or kind in OPEN or kind == SLAB


def solid_shape(kind):
    """The cell's solid shape for the ground beside it: ground and ice."""
    return GROUND.get(kind) or ICE.get(kind) or "air"


def room_tiles(area, kinds):
    ground = area.get("tiles")
    if not ground:
        return []
    if ground not in GROUNDS:
        raise ValueError("tiles=%s: no ground is painted for it (the grounds: %s)" % (ground, ", ".join(GROUNDS)))
    rows = len(kinds)
    cols = len(kinds[0]) if rows else 0
    for r, line in enumerate(kinds):
        if len(line) != cols:
            raise ValueError("terrain row %d has %d cells, row 0 has %d" % (r, len(line), cols))
        for c, kind in enumerate(line):
            if not _known(kind):
                raise ValueError("cell (%d, %d): %s is no terrain piece the tiles know" % (c, r, kind))
    sheet = ground + "_tiles"
    places, _ = layout()

    def at(r, c):
        """The cell's kind; beyond the room, the nearest cell's."""
        return kinds[min(max(r, 0), rows - 1)][min(max(c, 0), cols - 1)]

    out = []
    # The ground: runs of whole cells along a row, as far as the sheet goes.
    for r in range(rows):
        c = 0
        while c < cols:
            shape = GROUND.get(kinds[r][c])
            if shape == "full":
                n = 1
                while c + n < cols and GROUND.get(kinds[r][c + n]) == "full" and (c % 4) + n < 4:
                    n += 1
                out.append((sheet, (c % 4) * CELL, (r % 4) * CELL, n * CELL, CELL, c * CELL, r * CELL,
                            DEPTH_GROUND))
                c += n
                continue
            if kinds[r][c] == SLAB:
                out.append((sheet, (c % 4) * CELL, (r % 4) * CELL, CELL, SLAB_HEIGHT, c * CELL, r * CELL,
                            DEPTH_GROUND))
            if shape:
                left, top = slope_sheet(shape)
                out.append((sheet, left + (c % 4) * CELL, top + (r % 4) * CELL, CELL, CELL, c * CELL, r * CELL,
                            DEPTH_GROUND))
            c += 1
    # The edges and lips.
    for r in range(rows):
        for c in range(cols):
            kind = kinds[r][c]
            if kind in ICE:
                continue
            if kind == SLAB:
                out += _slab_edges(sheet, places, at, r, c)
                continue
            shape = GROUND.get(kind, "air")
            # A slope's two halves: its ground, edged by the air about it, and
            # its open half, where the ground about it grows its lips.
            for own in (shape, "~" + shape) if shape in SLOPES else (shape,):
                out += _edges(sheet, places, at, r, c, own)
    # The platforms' tops.
    for r in range(rows):
        for c in range(cols):
            line = _board(at, r, c)
            if line:
                x, y, w, h = places[line]
                out.append((sheet, x, y, w, h, c * CELL, r * CELL, DEPTH_PLATFORM))
    out.sort(key=lambda t: -t[7])
    return out


# ---------------------------------------------------------------- the sample

# Every way the pieces meet, on one map: floors, walls and ceilings with
# their corners, a pillar, a floating block, hills and a valley of slopes,
# ceiling slopes, platforms between walls and in the air, a stack, ramps,
# ice and destructible blocks.
SAMPLE = """\
##############################
#......#.........#...........#
#.l##r.#..#####..#..r####l...#
#..##..#..#...#..#...####....#
#......#..#.#.#..#...........#
#.==...#....#....#=====..t...#
#.==............==.....#.tt..#
#......#.........#.....#.....#
#..#...###...<>..#..==.#..dd.#
#.###..###.......#.....#..dd.#
#/###\\.###/\\...i##..#..#.iiii#
##################.###########
##############################
"""
SAMPLE_KINDS = {"#": "block", "/": "wedge_right", "\\": "wedge_left", "r": "wedge_right_mirrored",
                "l": "wedge_left_mirrored", "=": "block2", "t": "block2_top", "<": "wedge_left2",
                ">": "wedge_right2", "i": "block_ice", "d": "block_destructable", ".": None}


def sample_kinds():
    return [[SAMPLE_KINDS[ch] for ch in line] for line in SAMPLE.splitlines()]


def sample_room(ground):
    """The sample map as a room file's lines: its size, its pieces and the
    tiles of that ground."""
    kinds = sample_kinds()
    lines = ["size %d %d" % (len(kinds[0]) * CELL, len(kinds) * CELL)]
    for r, row in enumerate(kinds):
        for c, kind in enumerate(row):
            if kind:
                lines.append("instance %s %d %d" % (kind, c * CELL, r * CELL))
    for t in room_tiles({"tiles": ground}, kinds):
        lines.append("tile %s %d %d %d %d %d %d depth=%d" % t)
    return lines


def _edges(sheet, places, at, r, c, own):
    """The edge pieces of one cell's shape `own`."""
    solid = own in ("full",) + SLOPES
    beside = {}
    for dx, dy in OFFSETS:
        n = at(r + dy, c + dx)
        beside[(dx, dy)] = solid_shape(n) if solid else GROUND.get(n, "air")
        if n == SLAB and solid and (dx, dy) == (0, 1):
            beside[(dx, dy)] = "full"
    whole = "air" if solid else "full"
    wanted = [((0, 0), own.lstrip("~"))] if own != "full" and own != "air" else []
    for offset, other in beside.items():
        # A corner's neighbour is hidden under the edge of a side that is
        # all air (or all ground), which is nearer and drawn over it.
        if offset[0] and offset[1] and whole in (beside[(offset[0], 0)], beside[(0, offset[1])]):
            continue
        wanted.append((offset, other))
    out = []
    for offset, other in wanted:
        place = places.get((own, offset, other))
        if place:
            sx, sy, _, _ = slot(offset)
            depth = DEPTH_EDGE[edge_class(own, offset)]
            if offset == (0, 0) or other not in SLOPES:
                depth -= DEPTH_NEAR
            out.append((sheet, place[0], place[1], place[2], place[3], c * CELL + sx, r * CELL + sy, depth))
    return out


def _slab_edges(sheet, places, at, r, c):
    """A low roof's pieces: the underside of a ceiling along its bottom, the
    face of a wall at an end that meets the air (cut to the slab's height)
    and, under it, what hangs from a ceiling."""
    x, y = c * CELL, r * CELL
    below = DEPTH_EDGE["below"] - DEPTH_NEAR
    out = []
    px, py, w, _ = places[("full", (0, 1), "air")]
    out.append((sheet, px, py, w, SLAB_HEIGHT, x, y, below))
    for dx in (-1, 1):
        if solid_shape(at(r, c + dx)) == "air" and at(r, c + dx) != SLAB:
            px, py, w, _ = places[("full", (dx, 0), "air")]
            out.append((sheet, px, py, w, SLAB_HEIGHT, x + (CELL - REACH if dx > 0 else 0), y,
                        DEPTH_EDGE["side"] - DEPTH_NEAR))
    px, py, w, h = places[("air", (0, -1), "full")]
    out.append((sheet, px, py, w, h, x, y + SLAB_HEIGHT, DEPTH_EDGE["above"] - DEPTH_NEAR))
    return out


def _board(at, r, c):
    """The platform piece of a cell, or None: only the top of a stack of
    jump-through pieces is landed on, so only it shows a board."""
    line = PLATFORM.get(at(r, c))
    if not line or at(r - 1, c) in PLATFORM:
        return None
    if line != "flat":
        return (line,)

    def end(side):
        n = at(r, c + side)
        if n in GROUND or n in ICE:
            return "wall"
        other = PLATFORM.get(n)
        if other and at(r - 1, c + side) not in PLATFORM:
            # A ramp meets a board with its high end only.
            if other == "flat" or other == ("rise_right" if side < 0 else "rise_left"):
                return "join"
        return "cap"

    return ("flat", end(-1), end(1))


if __name__ == "__main__":
    import sys
    # tiling.py --sample GROUND OUT: the sample map laid in a ground's tiles
    if len(sys.argv) != 4 or sys.argv[1] != "--sample":
        sys.exit("usage: tiling.py --sample GROUND OUT")
    try:
        text = "\n".join(sample_room(sys.argv[2])) + "\n"
    except ValueError as e:
        sys.exit("tiling.py: %s" % e)
    with open(sys.argv[3], "w", encoding="utf-8") as f:
        f.write(text)
