"""A ground's tiles: its material, the material cut to the slopes, the
edges and lips that the rooms lay over it, and the platforms' boards, each
where tools/rooms/tiling.py lays them out (see there for how a room uses
them).

An edge piece is painted pixel by pixel from the distance to the air (or,
on the air's side, to the ground) and the direction it lies in: under air
a lit rim and the surface's course, beside it a dark line and a shaded
face, over it a dark underside; on the air's side what grows up from a
surface and hangs from a ceiling. Everything else a piece shows depends on
the pixel's place in its cell, so that the pieces of neighbouring cells
meet without a seam.
"""
import math
import os
import sys

from .canvas import Canvas
from .worldkit import Noise, clamp, hash01, hexc

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rooms"))
import tiling  # noqa: E402

CELL = tiling.CELL


class Edges:
    """How a ground's edges look.

    top:      (rim, course, course depth): the lit rim and the surface's
              course under air
    lip_up:   (kind, colour, tip, density, tallest): what grows up from a
              surface: "grass" (blades), "pebbles", "moss", or None
    lip_down: (kind, colour, tip, density, longest): what hangs from a
              ceiling: "roots", "drips", "moss", "cables", or None
    face:     the tone of a side face
    board:    the platforms' look: "planks", "slab" or "grate", with its
              colour
    """

    def __init__(self, seed, top, face, lip_up=None, lip_down=None, board=("planks", "#7a5a36"), stripes=None):
        self.seed, self.top, self.face, self.lip_up, self.lip_down = seed, top, face, lip_up, lip_down
        self.board, self.stripes = board, stripes
        self.grain = Noise(seed, CELL, 16)
        self.fine = Noise(seed + 1, CELL, 32)


def _shade(col, k):
    return tuple(v * k for v in col)


def _over(col, a):
    return (clamp(col[0]), clamp(col[1]), clamp(col[2]), clamp(a))


def band(e, kind, d, x, y):
    """The colour (r, g, b, a) an edge gives a solid pixel at distance d from
    the air, or None."""
    if kind == "top":
        rim, course, depth = e.top
        if d <= 1.0:
            return _over(hexc(rim), 255)
        if d <= depth:
            n = e.grain.at(x, y) - 0.5
            col = _shade(hexc(course), 1 + 0.45 * n - 0.25 * (d - 1) / depth)
            if e.stripes and ((x + 2 * y) // 8) % 2 == 0 and d <= depth - 1:
                col = _shade(hexc(e.stripes), 1 + 0.2 * n)
            return _over(col, 255)
        if d <= depth + 1:
            return _over(_shade(hexc(course), 0.35), 255)
        if d <= depth + 6:
            return (0, 0, 0, int(110 * (1 - (d - depth - 1) / 5)))
        return None
    if kind == "side":
        face = hexc(e.face)
        if d <= 1.0:
            return _over(_shade(face, 0.3), 250)
        if d <= 2.5:
            # A bevel catching the light, so that a wall stands out from the
            # dark beyond it.
            return _over(tuple(v * 1.7 + 34 for v in face), 235)
        if d <= 8:
            return _over(_shade(face, 0.7 + 0.3 * (e.fine.at(x, y) - 0.5)), int(170 * (1 - (d - 2.5) / 5.5)))
        return None
    # The underside of a ceiling.
    if d <= 1.0:
        return (12, 10, 16, 250)
    if d <= 12:
        return (8, 6, 12, int(170 * (1 - (d - 1) / 11) ** 1.3))
    return None


def _column(e, x, salt):
    return hash01(x, salt, e.seed)


def lip(e, kind, d, x, y):
    """The colour the ground's lip gives an air pixel at distance d from the
    ground, or None."""
    if kind == "rise" and e.lip_up:
        what, colour, tip, density, tallest = e.lip_up
        h = _column(e, x, 3)
        if what == "grass":
            # Blades in tufts: a tuft every few pixels, each blade its own height.
            tuft = (math.sin(2 * math.pi * (x / CELL) * 5 + e.seed) + 1) / 2
            tall = tallest * (0.25 + 0.75 * tuft) * (0.5 + 0.5 * h)
            if h > density or d > tall:
                return None
            t = d / max(tall, 1)
            return _over(tuple(hexc(colour)[i] + (hexc(tip)[i] - hexc(colour)[i]) * t for i in range(3)), 255)
        if what == "moss":
            tall = 1 + tallest * (0.5 + 0.5 * math.sin(2 * math.pi * x / CELL * 3 + e.seed)) * (0.6 + 0.4 * h)
            if d > tall:
                return None
            return _over(hexc(colour) if d < tall - 1 else hexc(tip), 255)
        if what == "pebbles":
            # Small stones sitting on the surface, a few per cell.
            k = x // 6
            centre = k * 6 + 3
            r = 1 + 2.2 * hash01(k % (CELL // 6 + 1), 4, e.seed)
            if hash01(k % (CELL // 6 + 1), 5, e.seed) > density:
                return None
            hgt = r * math.sqrt(max(0, 1 - ((x - centre) / (r + 0.5)) ** 2))
            if d > hgt:
                return None
            return _over(hexc(tip) if d > hgt - 1 else hexc(colour), 255)
        return None
    if kind == "hang" and e.lip_down:
        what, colour, tip, density, longest = e.lip_down
        h = _column(e, x, 7)
        if h > density:
            # Beside a strand, its thick first pixels.
            if what == "roots" and d <= 2 and min(_column(e, (x + s) % CELL, 7) for s in (-1, 1)) <= density:
                return _over(hexc(colour), 255)
            return None
        if what == "drips":
            long_ = 2 + longest * _column(e, x, 8)
            if d > long_:
                return None
            if d > long_ - 2:
                return _over(hexc(tip), 230)
            return _over(hexc(colour), 255)
        if what in ("roots", "moss"):
            # A strand hangs from this column, thicker where it starts: the
            # column beside a strand's start carries its first few pixels.
            long_ = 2 + longest * _column(e, x, 8) ** 1.5
            if d > long_:
                return None
            return _over(hexc(tip) if d > long_ - 1.5 else hexc(colour), 255)
        if what == "cables":
            # Cables sag in loops between hooks at the cell's quarters.
            sag = 3 + longest * abs(math.sin(math.pi * x / 32))
            if abs(d - sag) > 0.8 or h > 0.9:
                return None
            return _over(hexc(colour), 255)
    return None


def kind_of(own_solid, vx, vy):
    """What the air (or ground) nearest a pixel makes of it, by the way it
    lies: above or below, or beside. A slope's face lies at 45 degrees, and
    its pixels' nearest neighbours a step either side of it: a pixel of
    slack keeps the whole face a surface."""
    vertical = vy != 0 and abs(vx) <= abs(vy) + 1
    if own_solid:
        if vertical:
            return "top" if vy < 0 else "bottom"
        return "side"
    if vertical:
        return "rise" if vy > 0 else "hang"
    return "beside"


def edge_piece(c, e, key, place):
    own, offset, other = key
    sx, sy, _, _ = tiling.slot(offset)
    px, py = place[0] - sx, place[1] - sy
    solid = own != "air" and not own.startswith("~")
    for x, y, d, vx, vy in tiling.field(own, offset, other):
        k = kind_of(solid, vx, vy)
        col = band(e, k, d, x, y) if solid else lip(e, k, d, x, y)
        if col:
            c.put(px + x, py + y, col)


# ---------------------------------------------------------------- boards

def _board_colour(e, x, y, t):
    """A board's pixel at depth t (0 its lit top) across its thickness."""
    kind, colour = e.board
    base = tuple(min(255, v * 1.25 + 12) for v in hexc(colour))
    n = e.fine.at(x, y) - 0.5
    if kind == "planks":
        if t == 0:
            return _over(_shade(base, 1.45), 255)
        if t >= 8:
            return _over(_shade(base, 0.45), 255)
        col = _shade(base, 1 + 0.35 * n + (0.08 if (x // 32) % 2 else -0.04))
        if x % 32 == 31:
            col = _shade(base, 0.5)
        if x % 32 in (3, 28) and t in (3, 5):
            col = (46, 40, 34)
        return _over(col, 255)
    if kind == "grate":
        if t <= 1:
            return _over(_shade(base, 1.4 if t == 0 else 1.1), 255)
        if t >= 8:
            return _over(_shade(base, 0.5), 255)
        if 3 <= t <= 6 and x % 8 in (2, 3, 4, 5):
            return None  # the grating's holes
        return _over(_shade(base, 0.85 + 0.2 * n), 255)
    # A thin slab.
    if t == 0:
        return _over(_shade(base, 1.5), 255)
    if t >= 8:
        return _over(_shade(base, 0.4), 255)
    return _over(_shade(base, 0.95 + 0.35 * n - 0.04 * t), 255)


THICK = 9  # a board's rows, its top at the landing line


def board_piece(c, e, key, place):
    """A board the width of the cell along its landing line: flat at the
    cell's top, or the ramp of a jump-through slope, whose surface runs
    from corner to corner."""
    px, py, w, h = place
    if key[0] == "flat":
        _, left, right = key
        for x in range(w):
            for t in range(THICK):
                if (left == "cap" and x < 2 and t in (0, THICK - 1)) or \
                        (right == "cap" and x > w - 3 and t in (0, THICK - 1)):
                    continue
                col = _board_colour(e, x, t, t)
                if col:
                    if (left == "cap" and x == 0) or (right == "cap" and x == w - 1):
                        col = _over(_shade(col, 0.55), 255)
                    c.put(px + x, py + t, col)
        # Where it meets a wall, an iron bracket holds it up.
        for side, end in ((0, left), (1, right)):
            if end != "wall":
                continue
            for k in range(12):
                for t in range(THICK, THICK + 12 - k):
                    if t - THICK > 12:
                        continue
                    x = k if side == 0 else w - 1 - k
                    edge = k == 11 - (t - THICK) or t == THICK + 12 - k - 1
                    if k < 2 or edge:
                        c.put(px + x, py + t, (40, 38, 44, 255) if edge else (90, 88, 96, 255))
        return
    # A ramp: the board under the slope's surface line.
    rising_right = key[0] == "rise_right"
    for x in range(w):
        top = 63 - x if rising_right else x
        for t in range(THICK):
            y = top + t
            if y < h:
                col = _board_colour(e, x, x + t, t)
                if col:
                    c.put(px + x, py + y, col)


# ---------------------------------------------------------------- the sheet

def tiles_sheet(ground, edges):
    """The ground's background of tiles: `ground` its seamless 256-pixel
    material, `edges` its Edges."""
    places, height = tiling.layout()
    c = Canvas(tiling.SHEET_WIDTH, height)
    size = tiling.SHEET
    for y in range(size):
        c.px[y * c.w * 4:(y * c.w + size) * 4] = ground.px[y * size * 4:(y + 1) * size * 4]
        c.opaque.rows[y] |= (1 << size) - 1
    for shape in tiling.SLOPES:
        left, top = tiling.slope_sheet(shape)
        for y in range(size):
            for x in range(size):
                rows = tiling.rows_of(shape, True, x % CELL)
                if rows[0] <= y % CELL <= rows[1]:
                    o = (y * size + x) * 4
                    c.put(left + x, top + y, tuple(ground.px[o:o + 3]) + (255,))
    for key, place in places.items():
        if len(key) == 3 and key[0] != "flat":
            edge_piece(c, edges, key, place)
        else:
            board_piece(c, edges, key, place)
    return c
