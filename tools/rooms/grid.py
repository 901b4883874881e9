"""A room's terrain on its grid of 64-pixel cells.

Each cell holds the terrain piece standing in it, by its object name
("block", "wedge_right", "block2", "block_ice", ...), or None for air. The
shape of a piece, as the movement code sees it:

  block, block_ice, block_destructable   a full solid cell
  wedge_right(_ice)   solid floor rising to the right across the cell
  wedge_left(_ice)    solid floor rising to the left
  wedge_right_mirrored, wedge_left_mirrored (and _ice)
                      solid ceiling whose underside falls to the right / left
  block2              a one-way platform: jumped up through, landed on
  wedge_right2, wedge_left2
                      one-way slopes, landed on along their slope
  wedge_right2_mirrored, wedge_left2_mirrored
                      one-way brackets: a ceiling slope's shape whose top
                      is landed on flat, as a platform's (rock on the
                      right / left side holds it)
  slab                a low roof: rock along the top quarter of the cell
                      (a block a quarter high), landed on like a floor,
                      crawled and rolled under, too low to walk under
"""

from moves import LOW_ROOF_AIR

CELL = 64

FULL = ("block", "block_ice", "block_destructable", "door")
RISE_RIGHT = ("wedge_right", "wedge_right_ice")
RISE_LEFT = ("wedge_left", "wedge_left_ice")
CEIL_RIGHT = ("wedge_right_mirrored", "wedge_right_ice_mirrored")
CEIL_LEFT = ("wedge_left_mirrored", "wedge_left_ice_mirrored")
SOLID = FULL + RISE_RIGHT + RISE_LEFT + CEIL_RIGHT + CEIL_LEFT
SLAB = "slab"
# The rock of a slab, from the top of its cell (px): it leaves the low
# roof's air under it.
SLAB_HEIGHT = CELL - LOW_ROOF_AIR
PLATFORM = ("block2", "wedge_right2", "wedge_left2", "wedge_right2_mirrored", "wedge_left2_mirrored")
# The one-way pieces landed on flat along their top.
FLAT_PLATFORM = ("block2", "wedge_right2_mirrored", "wedge_left2_mirrored")
# Which of its sides' top corner a one-way piece fills (the strip over the
# top of the piece beside it that the game looks in for a top just over
# that one): -1 its left, +1 its right.
PLATFORM_CORNERS = {"block2": (-1, 1), "wedge_right2": (1,), "wedge_left2": (-1,),
                    "wedge_right2_mirrored": (1,), "wedge_left2_mirrored": (-1,)}
ICE = {"block": "block_ice", "wedge_right": "wedge_right_ice", "wedge_left": "wedge_left_ice",
       "wedge_right_mirrored": "wedge_right_ice_mirrored", "wedge_left_mirrored": "wedge_left_ice_mirrored"}


def solid(kind):
    return kind in SOLID


def floor_slope(kind):
    """+1 for a floor rising to the right, -1 to the left, 0 for none."""
    if kind in RISE_RIGHT or kind == "wedge_right2":
        return 1
    if kind in RISE_LEFT or kind == "wedge_left2":
        return -1
    return 0


def ceiling_slope(kind):
    return kind in CEIL_RIGHT or kind in CEIL_LEFT


# The sides of a cell that a piece fills from corner to corner: (dr, dc)
# of the neighbour across it.
LEFT, RIGHT, UP, DOWN = (0, -1), (0, 1), (-1, 0), (1, 0)
FULL_SIDES = {}
for _k in FULL:
    FULL_SIDES[_k] = (LEFT, RIGHT, UP, DOWN)
for _k in RISE_RIGHT:
    FULL_SIDES[_k] = (RIGHT, DOWN)
for _k in RISE_LEFT:
    FULL_SIDES[_k] = (LEFT, DOWN)
for _k in CEIL_RIGHT:
    FULL_SIDES[_k] = (RIGHT, UP)
for _k in CEIL_LEFT:
    FULL_SIDES[_k] = (LEFT, UP)
WEDGES = RISE_RIGHT + RISE_LEFT + CEIL_RIGHT + CEIL_LEFT


def full_side(kind, side):
    """Whether `kind` fills its cell's side `side` ((dr, dc) towards it)."""
    return side in FULL_SIDES.get(kind, ())


def wedge_faults(g, r, c):
    """How a rock slope at (r, c) sits against its neighbours: "pocket" when
    its slope faces rock (a neighbour closes a side it leaves open), "tooth"
    when it sticks out into the air (a side it fills meets none), or None.
    Outside the room counts as rock."""
    kind = g.get(r, c)
    fault = None
    for side in (LEFT, RIGHT, UP, DOWN):
        other = g.get(r + side[0], c + side[1])
        back = (-side[0], -side[1])
        if full_side(kind, side) and not full_side(other, back):
            fault = fault or "tooth"
        elif not full_side(kind, side) and full_side(other, back):
            fault = "pocket"
    return fault


class Grid:
    """The cells, row by row from the top; outside the room counts as
    solid rock."""

    def __init__(self, cols, rows, fill="block"):
        self.cols, self.rows = cols, rows
        self.cell = [[fill] * cols for _ in range(rows)]
        self.water = None      # the first row under the water line, or None
        self.spikes = set()    # (row, col) of the air cells spikes lie in
        self.keep = set()      # cells later features leave as they are

    def inside(self, r, c):
        return 0 <= r < self.rows and 0 <= c < self.cols

    def get(self, r, c):
        return self.cell[r][c] if self.inside(r, c) else "block"

    def set(self, r, c, kind, force=False):
        if self.inside(r, c) and (force or (r, c) not in self.keep):
            self.cell[r][c] = kind

    def air(self, r, c):
        return self.inside(r, c) and self.cell[r][c] is None

    def open(self, r, c):
        """Air or a one-way platform: nothing a rising body stops at."""
        return self.inside(r, c) and (self.cell[r][c] is None or self.cell[r][c] in PLATFORM)

    def wet(self, r, c):
        return self.water is not None and r >= self.water

    def carve(self, r0, r1, c0, c1, force=False):
        """Air in rows r0..r1 and columns c0..c1 (inclusive)."""
        for r in range(max(0, r0), min(self.rows - 1, r1) + 1):
            for c in range(max(0, c0), min(self.cols - 1, c1) + 1):
                self.set(r, c, None, force)

    def fill(self, r0, r1, c0, c1, kind="block", force=False):
        for r in range(max(0, r0), min(self.rows - 1, r1) + 1):
            for c in range(max(0, c0), min(self.cols - 1, c1) + 1):
                self.set(r, c, kind, force)

    def protect(self, r0, r1, c0, c1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                if self.inside(r, c):
                    self.keep.add((r, c))

    def signature(self, water=False):
        """The layout as text, to tell two rooms' layouts apart (and, with
        `water`, to show one: the water's air as '~', spikes as '^')."""
        rows = []
        for r, row in enumerate(self.cell):
            text = ""
            for c, k in enumerate(row):
                ch = symbol(k)
                if water and (r, c) in self.spikes:
                    ch = "^"
                elif water and k is None and self.wet(r, c):
                    ch = "~"
                text += ch
            rows.append(text)
        return "\n".join(rows)

    def tidy_slopes(self):
        """Every rock slope set against its neighbours as a slope is: one
        whose slope faces rock becomes rock, one sticking out into the air
        air, until none is left."""
        changed = True
        while changed:
            changed = False
            for r in range(self.rows):
                for c in range(self.cols):
                    if self.cell[r][c] not in WEDGES or (r, c) in self.keep:
                        continue
                    fault = wedge_faults(self, r, c)
                    if fault:
                        kind = self.cell[r][c]
                        self.cell[r][c] = ("block_ice" if "ice" in kind else "block") if fault == "pocket" else None
                        changed = True

    def surface(self, c, r_from=0):
        """The first row from r_from down in column c whose cell is not air
        (the floor an object there stands on), or None."""
        for r in range(r_from, self.rows):
            if self.cell[r][c] is not None:
                return r
        return None


SYMBOLS = {None: ".", "block": "#", "block_ice": "I", "block_destructable": "X", "door": "D", "block2": "=",
           "wedge_right": "/", "wedge_left": "\\", "wedge_right_mirrored": "7", "wedge_left_mirrored": "F",
           "slab": "-", "wedge_right_ice": "}", "wedge_left_ice": "{", "wedge_right_ice_mirrored": "]",
           "wedge_left_ice_mirrored": "[", "wedge_right2": ">", "wedge_left2": "<", "wedge_right2_mirrored": ")",
           "wedge_left2_mirrored": "("}
KINDS = {v: k for k, v in SYMBOLS.items()}


def symbol(kind):
    return SYMBOLS.get(kind, "?")
