"""The ground of every area, and the terrain pieces.

Each area's ground is a seamless material that repeats every 256 pixels both
ways. A room's terrain is drawn with the tiles of its ground's background of
tiles (GROUND + "_tiles", art/edges.py, laid out and laid by
tools/rooms/tiling.py): the material in its solid cells, cell (c, r) of a
room showing cell (c mod 4, r mod 4) of the material, the material cut to
the slopes, and over it the edges, corners and lips that the cells' air
gives them and the platforms' boards. The grounds themselves are also the
backdrops of the rooms that the backdrop's table gives them.

The terrain pieces' frame 0 is their collision shape, pixel for pixel;
what is painted here covers exactly that shape. Only ice and the breakable
blocks are seen in play; the other pieces are drawn in the stone of the
caves for review sheets and editors.
"""
import math

from . import painter
from .canvas import Canvas, Mask, Tone, mix, rgb
from .backdrops import backdrop
from .edges import Edges, tiles_sheet
from .worldkit import Fbm, Noise, field, hash01, hexc, ramp, shade

SIZE = 256


# ---------------------------------------------------------------- materials

class Material:
    """A ground: colour stops over noise, strata, stones set in it, roots,
    and how its edges look (an Edges)."""

    def __init__(self, seed, stops, edges, strata=0.10, stones=None, roots=None, grain=0.18, courses=None,
                 panels=None, speckle=None):
        self.seed, self.stops, self.strata, self.stones, self.roots = seed, stops, strata, stones, roots
        self.edges, self.grain, self.courses, self.panels, self.speckle = edges, grain, courses, panels, speckle


def _wrap_masks(c, make):
    """The union of a shape drawn at its place and at its copies one sheet
    away, so that shapes crossing an edge come back on the other side."""
    m = Mask(c.w, c.h)
    for dx in (-SIZE, 0, SIZE):
        for dy in (-SIZE, 0, SIZE):
            m = m | make(dx, dy)
    return m


def _earth(c, mat):
    big = Fbm(mat.seed, SIZE, 4, 3)
    fine = Noise(mat.seed + 3, SIZE, 64)
    warp = Noise(mat.seed + 7, SIZE, 8)
    stops = [(t, hexc(col)) for t, col in mat.stops]

    def fn(x, y):
        t = big.at(x, y)
        t = t * (1 - mat.grain) + fine.at(x, y) * mat.grain
        # Strata: four bands a sheet, bent by a slow warp.
        s = math.sin(2 * math.pi * (y / 64.0 + 0.35 * warp.at(x, y)))
        t += mat.strata * s
        return ramp(stops, t)

    field(c, fn)


def _masonry(c, mat):
    """Dressed stones in courses: each stone its own shade, a lit top, a
    shaded foot and dark joints."""
    fine = Fbm(mat.seed + 3, SIZE, 32, 2)
    stops = [(t, hexc(col)) for t, col in mat.stops]
    bounds = mat.courses
    # The stones of each course: cut points across the sheet, wrapping.
    cuts = []
    for k in range(len(bounds) - 1):
        start = int(hash01(k, 1, mat.seed) * 40)
        xs, x = [], start
        while x < start + SIZE - 20:
            # No joint in a cell's last columns: the lit side of the stone
            # after it would fall on the next cell's first.
            if x % 64 >= 62:
                x += 64 - x % 64 + 1
            xs.append(x % SIZE)
            x += 34 + int(hash01(k, len(xs), mat.seed + 1) * 44)
        cuts.append(sorted(xs))
    joint = hexc(mat.stops[0][1])

    def stone_of(k, x):
        xs = cuts[k]
        for i, v in enumerate(xs):
            if x < v:
                return i - 1 if i else len(xs) - 1, (xs[i - 1] if i else xs[-1] - SIZE), v
        return len(xs) - 1, xs[-1], xs[0] + SIZE

    def fn(x, y0):
        # The courses lie a few rows off the cells, so that no cell begins
        # with a stone's lit top under the joint of the one above.
        y = (y0 - COURSE_SHIFT) % SIZE
        for k in range(len(bounds) - 1):
            if bounds[k] <= y < bounds[k + 1]:
                break
        top, bottom = bounds[k], bounds[k + 1]
        i, left, right = stone_of(k, x)
        if x < left:
            left -= SIZE
            right -= SIZE
        if y == bottom - 1 or y == bottom - 2 and hash01(x, y, mat.seed) < 0.5 or x == left:
            return tuple(v * 0.8 for v in joint)
        t = 0.25 + 0.5 * hash01(k, i, mat.seed + 9) + 0.3 * (fine.at(x, y0) - 0.5)
        col = ramp(stops, t)
        if y == top or x == left + 1:
            col = tuple(min(255, v * 1.25 + 10) for v in col)
        elif y >= bottom - 4 or x >= right - 2:
            col = tuple(v * 0.78 for v in col)
        return col

    field(c, fn)


def _panels(c, mat):
    """Riveted plates half a cell off the grid, so that the seams fall in
    the middle of cells and the cells join plate to plate."""
    fine = Fbm(mat.seed + 3, SIZE, 32, 2)
    rust = Fbm(mat.seed + 5, SIZE, 8, 3)
    stops = [(t, hexc(col)) for t, col in mat.stops]
    size = mat.panels

    def fn(x, y):
        px, py = (x + size // 2) % size, (y + size // 2) % size
        plate = ((x + size // 2) // size, (y + size // 2) // size)
        t = 0.45 + 0.25 * hash01(plate[0] % (SIZE // size), plate[1] % (SIZE // size), mat.seed) + \
            0.25 * (fine.at(x, y) - 0.5)
        col = ramp(stops, t)
        r = rust.at(x, y)
        if mat.speckle and r > 0.62:
            col = mix(col + (255,), hexc(mat.speckle) + (255,), min(1, (r - 0.62) * 4))[:3]
        if px == 0 or py == 0:
            return tuple(v * 0.45 for v in col)
        if px == 1 or py == 1:
            return tuple(min(255, v * 1.3 + 12) for v in col)
        if px >= size - 2 or py >= size - 2:
            return tuple(v * 0.7 for v in col)
        for rx, ry in ((5, 5), (size - 6, 5), (5, size - 6), (size - 6, size - 6)):
            d = (px - rx) ** 2 + (py - ry) ** 2
            if d <= 2:
                return tuple(min(255, v * 1.35 + 20) for v in col) if py <= ry else tuple(v * 0.6 for v in col)
        return col

    field(c, fn)


def _within_cell(v, half):
    """v moved, if it must be, so that v - half .. v + half lies within one
    64-pixel cell."""
    cell = (v // 64) * 64
    return min(max(v, cell + half), cell + 64 - half)


def _stones(c, mat):
    """Pebbles and boulders set in the ground, lit from above."""
    if not mat.stones:
        return
    count, rmin, rmax, colours = mat.stones
    for k in range(count):
        x = hash01(k, 11, mat.seed) * SIZE
        y = 18 + hash01(k, 12, mat.seed) * (SIZE - 18)
        r = rmin + hash01(k, 13, mat.seed) * (rmax - rmin)
        sq = 0.6 + 0.4 * hash01(k, 14, mat.seed)
        # Each stone lies within one cell: its lit rim and its shadow never
        # fall on the line where two tiles meet.
        x, y = _within_cell(x, r + 2), _within_cell(y, r * sq + 2)
        tone = Tone(colours[k % len(colours)])
        m = _wrap_masks(c, lambda dx, dy: c.ellipse(x + dx, y + dy, r, r * sq))
        c.paint(m, tone.base)
        c.paint(m.bottom_edge(2) - m.top_edge(), tone.dark)
        c.paint(m.top_edge(), tone.light)
        shadow = m.shifted(0, 1) - m
        c.paint(shadow, tone.line)


def _roots(c, mat):
    """Roots winding down through the ground."""
    if not mat.roots:
        return
    count, colour = mat.roots
    tone = Tone(colour)
    for k in range(count):
        x = hash01(k, 21, mat.seed) * SIZE
        y = 16 + hash01(k, 22, mat.seed) * 60
        a = (hash01(k, 23, mat.seed) - 0.5) * 1.2
        width = 1.2 + hash01(k, 24, mat.seed) * 1.6
        steps = 10 + int(hash01(k, 25, mat.seed) * 14)
        m = Mask(c.w, c.h)
        for s in range(steps):
            nx, ny = x + math.sin(a) * 6, y + math.cos(a) * 6
            w0 = width * (1 - s / (steps + 2))
            m = m | _wrap_masks(c, lambda dx, dy: c.limb(x + dx, y + dy, nx + dx, ny + dy, max(0.6, w0)))
            x, y = nx, ny
            a += (hash01(k, 30 + s, mat.seed) - 0.5) * 0.9
        c.paint(m, tone.base)
        c.paint(m.top_edge(), tone.light)
        c.paint(m.shifted(1, 1) - m, tone.line)


_sheets = {}


def _sheet(mat):
    """A ground's material, painted once."""
    if mat.seed not in _sheets:
        _sheets[mat.seed] = sheet(mat)
    return _sheets[mat.seed]


def sheet(mat):
    c = Canvas(SIZE, SIZE)
    if mat.courses:
        _masonry(c, mat)
    elif mat.panels:
        _panels(c, mat)
    else:
        _earth(c, mat)
    _stones(c, mat)
    _roots(c, mat)
    return c


# The areas' grounds, by the name each area's plan gives its tiles.
COURSES = [0, 16, 44, 76, 106, 140, 170, 204, 234, 256]
# The tallest grass blade on a surface: a low turf, so that what lies in the
# grass (a pistol is about 10 px tall, a knife 4) stays in view over it.
GRASS = 4
COURSE_SHIFT = 6
GROUNDS = {
    # the tutorial's and the caves' earth, and the open sky's ground: a
    # grassy top, roots under it
    "bg_ground": Material(11, [(0.2, "#2c2016"), (0.45, "#4a3522"), (0.7, "#6a4c30"), (0.9, "#80603c")],
                          Edges(11, ("#c8a878", "#5e4a2a", 5), "#3a2a1a",
                                lip_up=("grass", "#4a5a24", "#93a343", 0.6, GRASS),
                                lip_down=("roots", "#3e2c1a", "#6a4a2a", 0.25, 11)),
                          stones=(34, 2.5, 7, ["#6e6458", "#5a5048", "#7a6a58"])),
    # the final area: baked, rust-red earth with a cracked crust
    "bg_ground_sat": Material(12, [(0.2, "#3a1a12"), (0.45, "#6a2e1a"), (0.7, "#8e4424"), (0.9, "#b0602e")],
                              Edges(12, ("#eaa878", "#7e3c22", 5), "#4a2216",
                                    lip_up=("pebbles", "#6a3a2a", "#a86a4a", 0.6, 0),
                                    lip_down=("drips", "#4a2014", "#b05a3a", 0.15, 6), board=("slab", "#9a6a4a")),
                              stones=(30, 2.5, 7, ["#7a4a3a", "#5e3a2e"])),
    # grey-blue dressed stone: the stone, water and ice areas; capstones on
    # top, water dripping under
    "bg_stone": Material(13, [(0.2, "#2a2e38"), (0.5, "#4a5262"), (0.8, "#6a7486")],
                         Edges(13, ("#b4bed2", "#6e788c", 6), "#2a2e38",
                               lip_down=("drips", "#3a4250", "#a8c8e8", 0.12, 7), board=("slab", "#8a94a6")),
                         courses=COURSES),
    # older, darker stone grown over with moss
    "bg_stone2": Material(14, [(0.2, "#1e2228"), (0.5, "#3a4034"), (0.8, "#56604a")],
                          Edges(14, ("#94aa74", "#3e5a2a", 5), "#1e2228",
                                lip_up=("moss", "#3e5a2a", "#6e8e48", 1.0, 3),
                                lip_down=("moss", "#2e4a22", "#4e6e36", 0.3, 10), board=("slab", "#6a7460")),
                          courses=COURSES),
    # peat and mud under reeds, roots under it, boardwalks
    "bg_swamp": Material(15, [(0.2, "#161c10"), (0.45, "#2a3218"), (0.7, "#3e4422"), (0.9, "#54562c")],
                         Edges(15, ("#9a9a5a", "#3c3e1e", 5), "#161c10",
                               lip_up=("grass", "#3a4a1a", "#849440", 0.75, GRASS),
                               lip_down=("roots", "#3a2a16", "#5a4426", 0.3, 14), board=("planks", "#7a5a36")),
                         stones=(14, 2, 5, ["#4a4a3a", "#3a3e30"]), roots=(18, "#5a4426")),
    # wet teal rock with shells, weed on top, drips under, driftwood
    "bg_lagoon": Material(16, [(0.2, "#0e2228"), (0.45, "#1c3e44"), (0.7, "#2c5a5a"), (0.9, "#4a7a6e")],
                          Edges(16, ("#94d2c2", "#2e5e5c", 5), "#0e2228",
                                lip_up=("moss", "#2a6a5a", "#5aa08a", 1.0, 2),
                                lip_down=("drips", "#1c3e44", "#a8e8e8", 0.15, 8), board=("planks", "#8a7a5a")),
                          stones=(40, 1.5, 4.5, ["#c8c0a0", "#8aa8a0", "#5a7a78"])),
    # dark loam full of roots under a grass turf
    "bg_jungle": Material(17, [(0.2, "#14160c"), (0.45, "#2a2a14"), (0.7, "#3c3a1a"), (0.9, "#4e4c22")],
                          Edges(17, ("#a6cc5a", "#3e5e1c", 6), "#14160c",
                                lip_up=("grass", "#3a6a1a", "#92c848", 0.85, GRASS),
                                lip_down=("roots", "#3a3018", "#5e5430", 0.35, 15), board=("planks", "#6a5030")),
                          stones=(10, 2, 5, ["#4a4634"]), roots=(26, "#6a5030")),
    # the regeneration area: raw red growth, tendrils hanging
    "bg_red": Material(18, [(0.2, "#200a0c"), (0.45, "#4a1418"), (0.7, "#6e2228"), (0.9, "#8e3a36")],
                       Edges(18, ("#e8948a", "#7a2a2e", 5), "#200a0c",
                             lip_up=("moss", "#8a3a3a", "#c06a60", 1.0, 2),
                             lip_down=("roots", "#6a2226", "#a84e48", 0.3, 12), board=("slab", "#8a4a44")),
                       stones=(26, 2, 6, ["#b06a5a", "#7a3a36"]), roots=(12, "#9a4a4a")),
    # the lit works: clean steel plates edged with hazard stripes, cables
    "bg_light": Material(19, [(0.2, "#3a4048"), (0.5, "#5a6470"), (0.8, "#7a8490")],
                         Edges(19, ("#f6d868", "#c8a030", 6), "#3a4048", stripes="#2a2420",
                               lip_down=("cables", "#16161a", "#16161a", 1.0, 5), board=("grate", "#8a929c")),
                         panels=64, speckle="#6a5a4a"),
    # the dark works: rusted plates
    "bg_light2": Material(20, [(0.2, "#1c1e22"), (0.5, "#2e3238"), (0.8, "#444a50")],
                          Edges(20, ("#b89a58", "#6a5428", 5), "#1c1e22", stripes="#1e1a16",
                                lip_down=("cables", "#0e0e10", "#0e0e10", 1.0, 5), board=("grate", "#5e5e64")),
                          panels=64, speckle="#5a3a22"),
    # the test halls: pale tiles
    "bg_test": Material(21, [(0.2, "#4a4a50"), (0.5, "#6a6a72"), (0.8, "#8a8a94")],
                        Edges(21, ("#e8e8f2", "#a2a2ac", 4), "#4a4a50", board=("slab", "#a4a4ae")),
                        panels=32),
    # gold: warm sandstone blocks veined with gold, gilded on top
    "bg_fin": Material(22, [(0.2, "#3a2a14"), (0.5, "#7a5a2a"), (0.8, "#b08a40")],
                       Edges(22, ("#ffe49a", "#c49444", 5), "#3a2a14", board=("slab", "#d0a848")),
                       courses=COURSES),
}


def _sky():
    """Open sky with drifting clouds, seamless both ways."""
    c = Canvas(SIZE, SIZE)
    clouds = Fbm(33, SIZE, 4, 4)
    top, bottom = hexc("#4a78c0"), hexc("#a8c8ec")

    def fn(x, y):
        k = 0.5 - 0.5 * math.cos(2 * math.pi * y / SIZE)
        sky = tuple(top[i] + (bottom[i] - top[i]) * k for i in range(3))
        t = clouds.at(x, y)
        if t > 0.55:
            a = min(1, (t - 0.55) * 5)
            lit = 235 if t > 0.6 else 210
            sky = tuple(sky[i] + (lit - sky[i]) * a for i in range(3))
        return sky

    field(c, fn)
    return c


def background(name):
    """The picture of a background, or None to keep its drawing steps."""
    if name.endswith("_tiles") and name[:-len("_tiles")] in GROUNDS:
        mat = GROUNDS[name[:-len("_tiles")]]
        return tiles_sheet(_sheet(mat), mat.edges)
    far = backdrop(name)
    if far:
        return far
    if name in GROUNDS:
        return _sheet(GROUNDS[name])
    if name == "bg_sky":
        return _sky()
    return None


# ---------------------------------------------------------------- pieces

def shape_mask(w, h, shape, margin):
    m = Mask(w, h)
    for col in range(64):
        top, bottom = {"full": (0, 63), "rise_right": (63 - col, 63), "rise_left": (col, 63),
                       "ceiling_right": (0, col), "ceiling_left": (0, 63 - col)}[shape]
        for row in range(top, bottom + 1):
            m.span(margin + row, margin + col, margin + col + 1)
    return m


def _surface(mask):
    """The pixels of a slope's open face: those with air above them or
    beside them on the open side."""
    return mask - mask.shifted(0, 1)


def _stone():
    return _sheet(GROUNDS["bg_stone"])


def _cut(src, mask, ox, oy, sx=0, sy=64):
    """The source picture's cell at (sx, sy) laid on the mask at (ox, oy)."""
    c = Canvas(mask.w, mask.h)

    def fn(x, y):
        o = (((y - oy + sy) % src.h) * src.w + (x - ox + sx) % src.w) * 4
        return tuple(src.px[o:o + 3])

    field(c, fn, mask)
    return c


def _ring(w, h):
    m = Mask(w, h)
    for y in range(h):
        if y in (0, h - 1):
            m.span(y, 0, w)
        else:
            m.span(y, 0, 1)
            m.span(y, w - 1, w)
    return m


PIECES = {
    "spr_block": "full", "spr_block2": "full",
    "spr_wedge_right": "rise_right", "spr_wedge_right2": "rise_right",
    "spr_wedge_left": "rise_left", "spr_wedge_left2": "rise_left",
    "spr_wedge_right_mirrored": "ceiling_right", "spr_wedge_right2_mirrored": "ceiling_right",
    "spr_wedge_left_mirrored": "ceiling_left", "spr_wedge_left2_mirrored": "ceiling_left",
}


@painter(r"spr_(block|block2|wedge_(right|left)2?(_mirrored)?)")
def piece(s):
    shape = PIECES.get(s.name)
    if not shape or (s.w, s.h) != (70, 70):
        return None
    m = shape_mask(s.w, s.h, shape, 3)
    c = _cut(_stone(), m, 3, 3)
    if shape != "full":
        # The slope's open face catches the light.
        face = m - (m.shifted(1, 0) & m.shifted(-1, 0) & m.shifted(0, 1) & m.shifted(0, -1))
        inner = m.eroded()
        shade(c, face - inner, lambda p, x, y: (p[0] * 1.3 + 20, p[1] * 1.3 + 20, p[2] * 1.25 + 20, 255))
    if s.name.endswith("2") or "2_" in s.name:
        # Jump-through pieces: the ledge course along the top.
        top = m - m.shifted(0, 4)
        shade(c, top, lambda p, x, y: (p[0] * 1.2 + 24, p[1] * 1.15 + 18, p[2] * 1.0 + 8, 255))
    outline = Canvas(s.w, s.h)
    outline.paint(_ring(s.w, s.h), rgb("#3a4252"))
    return [c, outline][:s.count(2)]


# Ice: a pale, glassy material with long glints; the same picture runs
# through the square and the slopes, so that the pieces join.
ICE = [(0.2, hexc("#5a8ab0")), (0.5, hexc("#8ec4e0")), (0.8, hexc("#cdeefa"))]
_ice_noise = Fbm(41, 64, 4, 3)
_ice_glint = Noise(42, 64, 8)


def _ice_colour(x, y):
    t = _ice_noise.at(x % 64, y % 64)
    col = ramp(ICE, t)
    # Diagonal streaks of reflected light.
    d = ((x + y) % 64) / 64.0
    g = _ice_glint.at(x % 64, y % 64)
    if abs(d - 0.3) < 0.025 + 0.02 * g or abs(d - 0.72) < 0.015:
        col = tuple(min(255, v + 60) for v in col)
    return col


def _below_surface(shape, x, y):
    """How far a pixel of an ice piece lies under its walkable face."""
    if shape == "rise_right":
        return y - (63 - x)
    if shape == "rise_left":
        return y - x
    return y


@painter(r"spr_(block_ice|wedge_(right|left)(_mirrored)?_ice)")
def ice(s):
    """Ice, glassy and wet: polished bright under its walkable face, with a
    white sheen along the face and sparks of reflected light, so that it
    reads as slippery beside the dull ground."""
    shape = {"spr_block_ice": "full", "spr_wedge_right_ice": "rise_right", "spr_wedge_left_ice": "rise_left",
             "spr_wedge_right_mirrored_ice": "ceiling_right",
             "spr_wedge_left_mirrored_ice": "ceiling_left"}[s.name]
    m = shape_mask(s.w, s.h, shape, 0)
    c = Canvas(s.w, s.h)

    def fn(x, y):
        col = _ice_colour(x, y)
        d = _below_surface(shape, x, y)
        if d < 7:
            k = 0.6 * (1 - d / 7) ** 1.5
            col = tuple(v + (255 - v) * k for v in col)
        if d < 24 and hash01(x % 64, y % 64, 43) > 0.988:
            col = (255, 255, 255)
        return col + (236,)

    field(c, fn, m)
    # The walkable face: a bright, wet line with a darker line under it.
    top = m - m.shifted(0, 1)
    shade(c, top, lambda p, x, y: (250, 254, 255, 252))
    below = (m - m.shifted(0, 3)) - (m - m.shifted(0, 2))
    shade(c, below, lambda p, x, y: (p[0] * 0.85, p[1] * 0.9, p[2], 240))
    return [c] + [_copy(c) for _ in range(s.count(1) - 1)]


def _copy(c):
    out = Canvas(c.w, c.h)
    out.px[:] = c.px
    out.opaque = c.opaque.copy()
    return out


@painter(r"spr_block_(green|red|enemy)")
def marker_cell(s):
    """The top pieces of jump-through stacks (green), and the cells that
    only stop enemies (red): never seen in play, drawn as what they are."""
    if (s.w, s.h) != (64, 64):
        return None
    c = Canvas(64, 64)
    full = c.rect(0, 0, 64, 64)
    if s.name == "spr_block_green":
        field(c, lambda x, y: (70, 140, 60, 120) if y >= 6 else (150, 220, 120, 230), full)
    else:
        col = (150, 40, 40) if s.name == "spr_block_red" else (140, 60, 140)
        field(c, lambda x, y: col + ((150 if ((x + y) // 8) % 2 else 90),), full)
    return [c] * s.count(1)


@painter(r"spr_destructable")
def breakable(s):
    """A cracked, patched block that a blast can break: frame 0 the block,
    frame 1 its warning glow laid over it as the player comes near."""
    c = Canvas(s.w, s.h)
    ox, oy = s.ox, s.oy
    body = c.rect(ox - 2, oy - 2, 68, 68)
    src = _stone()

    def fn(x, y):
        o = (((y - oy + 140) % SIZE) * SIZE + (x - ox + 70) % SIZE) * 4
        r, g, b = src.px[o:o + 3]
        return (r * 0.9 + 30, g * 0.8 + 14, b * 0.7, 255)

    field(c, fn, body)
    # Chipped corners.
    for cx, cy in ((ox - 2, oy - 2), (ox + 65, oy - 2), (ox - 2, oy + 65), (ox + 65, oy + 65)):
        c.erase(c.disc(cx + 0.5, cy + 0.5, 3))
    # Chips knocked off its edges, dark where the stone is broken in.
    for cx, cy, r in ((ox + 18, oy - 2, 5), (ox + 66, oy + 40, 4), (ox + 40, oy + 66, 5), (ox - 2, oy + 24, 4)):
        chip = c.disc(cx, cy, r) & c.opaque
        c.erase(chip)
        c.paint(chip.dilated() & c.opaque, rgb("#2a1e18"))
    # Cracks from a point of impact, branching as they run out.
    crack = Mask(s.w, s.h)
    hx, hy = ox + 38, oy + 26
    for k in range(7):
        a = k * 0.9 + 0.3
        x, y = hx, hy
        for step in range(7):
            nx = x + math.cos(a) * 6
            ny = y + math.sin(a) * 6
            crack = crack | c.limb(x, y, nx, ny, 1.0 if step < 3 else 0.6)
            if step == 3 and hash01(k, 9, 5) < 0.7:
                b = a + (0.9 if hash01(k, 10, 5) < 0.5 else -0.9)
                crack = crack | c.limb(nx, ny, nx + math.cos(b) * 9, ny + math.sin(b) * 9, 0.6)
            x, y = nx, ny
            a += (hash01(k, step, 5) - 0.5) * 0.8
    crack = crack & c.opaque
    c.paint(crack, rgb("#140c0a"))
    c.paint(crack.shifted(1, 1) - crack & c.opaque, rgb("#d8b898"))
    # Iron bands at the edges: the block is a crate of stone, not the wall.
    for y in (oy + 4, oy + 56):
        band = c.rect(ox - 2, y, 68, 4) & c.opaque
        c.part(band, Tone("#5a4a3a"), shade=1)
    c.outline(rgb("#0e0a14"))
    glow = Canvas(s.w, s.h)
    glow.paint(crack.dilated() & c.opaque, (255, 170, 60, 220))
    glow.paint(c.opaque - c.opaque.eroded(), (255, 200, 90, 200))
    return [c, glow][:s.count(2)]


@painter(r"spr_destructable_fragments")
def fragments(s):
    out = []
    for k in range(s.count(3)):
        c = Canvas(s.w, s.h)
        cx, cy, r = s.w / 2, s.h / 2, min(s.w, s.h) / 2 - 1.5
        pts = []
        for i in range(5 + k % 2):
            a = 2 * math.pi * i / (5 + k % 2) + k
            rr = r * (0.6 + 0.4 * hash01(k, i, 77))
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        c.part(c.polygon(pts), Tone("#8a7a68"), shade=1)
        c.outline(rgb("#0e0a14"))
        out.append(c)
    return out
