"""The ground of every area, and the terrain pieces.

A room's terrain is drawn with tiles cut from its area's background: the
64-pixel cell (c, r) of a room shows the cell (c mod 4, r mod 4) of the
256 x 256 picture, and a jump-through platform the top 16 rows of its
column. So each of these backgrounds is one seamless material that repeats
every 256 pixels both ways; its ledge course (lit on top and shadowed
below) runs over the sheet's lower edge into rows 0-15, which a platform
shows on its own and solid ground shows as a harder stratum. The same pictures are the
rooms' distant backdrops, tiled behind a veil.

The terrain pieces' frame 0 is their collision shape, pixel for pixel;
what is painted here covers exactly that shape. Only ice and the breakable
blocks are seen in play; the other pieces are drawn in the stone of the
caves for review sheets and editors.
"""
import math

from . import painter
from .canvas import Canvas, Mask, Tone, mix, rgb
from .worldkit import Fbm, Noise, clamp, field, hash01, hexc, ramp, shade

SIZE = 256


# ---------------------------------------------------------------- materials

class Material:
    """A ground: colour stops over noise, strata, stones set in it, roots,
    and the ledge course on top."""

    def __init__(self, seed, stops, strata=0.10, stones=None, roots=None, ledge=None, grain=0.18, courses=None,
                 panels=None, speckle=None):
        self.seed, self.stops, self.strata, self.stones, self.roots = seed, stops, strata, stones, roots
        self.ledge, self.grain, self.courses, self.panels, self.speckle = ledge, grain, courses, panels, speckle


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

    def fn(x, y):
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
        t = 0.25 + 0.5 * hash01(k, i, mat.seed + 9) + 0.3 * (fine.at(x, y) - 0.5)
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


LEDGE_TOP = SIZE - 12  # the course runs from here over the sheet's edge to row 15


def _ledge(c, mat):
    """The ledge course: a stratum of the area's own look, lit on top and
    shadowed under, that runs from row LEDGE_TOP over the sheet's lower
    edge into its top 16 rows. A platform shows the part in the top rows;
    in solid ground the course is a harder stratum that carries on across
    the sheet's edge, so the ground tiles join without a line where the
    sheet repeats."""
    kind, colour = mat.ledge
    tone = Tone(colour)
    fine = Noise(mat.seed + 41, SIZE, 64)
    base = hexc(colour)
    depth = SIZE - LEDGE_TOP + 16

    def down(y):
        """The row within the course, 0 its lit top."""
        return (y - LEDGE_TOP) % SIZE

    def fn(x, y):
        n = fine.at(x, y) - 0.5
        return tuple(v * (1 + 0.35 * n) for v in base)

    band = c.rect(0, LEDGE_TOP, SIZE, SIZE - LEDGE_TOP) | c.rect(0, 0, SIZE, 16)
    if kind == "planks":
        def plank(x, y):
            d = down(y)
            board = (x + 5) // 48
            bx = (x + 5) % 48
            n = fine.at(x, d * 3) - 0.5
            col = tuple(v * (0.88 + 0.2 * hash01(board % 6, 3, mat.seed) + 0.25 * n) for v in base)
            if bx == 0 or d == depth // 2:
                return tuple(v * 0.45 for v in col)
            if (bx in (4, 43)) and d in (5, depth - 6):
                return (40, 34, 30)
            if d % 5 == 2 and hash01(x // 6, d, mat.seed) < 0.35:
                return tuple(v * 0.8 for v in col)
            return col
        field(c, plank, band)
    elif kind == "girder":
        def girder(x, y):
            d = down(y)
            col = base
            if 4 <= d <= depth - 5 and ((x + d) // 6) % 2 == 0:
                col = (46, 40, 30)
            if d in (3, depth - 4):
                col = tuple(v * 0.6 for v in base)
            if (x % 32 in (15, 16)) and d in (depth // 2, depth // 2 + 1):
                col = (200, 200, 190)
            return col
        field(c, girder, band)
    else:
        field(c, fn, band)
        # A course of slabs: joints here and there.
        for k in range(6):
            jx = int(hash01(k, 50, mat.seed) * SIZE)
            c.paint(c.rect(jx, LEDGE_TOP + 1, 1, SIZE - LEDGE_TOP - 1) | c.rect(jx, 0, 1, 14), tone.line)
    c.paint(c.rect(0, LEDGE_TOP, SIZE, 1), tone.light)
    c.paint(c.rect(0, LEDGE_TOP + 1, SIZE, 1), mix(tone.light, tone.base, 0.5))
    c.paint(c.rect(0, 14, SIZE, 1), tone.dark)
    c.paint(c.rect(0, 15, SIZE, 1), tone.line)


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
    if mat.ledge:
        _ledge(c, mat)
    return c


# The areas' grounds, by the background each area's rooms are tiled with.
COURSES = [0, 16, 44, 76, 106, 140, 170, 204, 234, 256]
GROUNDS = {
    # the tutorial's and the caves' earth, and the open sky's ground
    "bg_ground": Material(11, [(0.2, "#2c2016"), (0.45, "#4a3522"), (0.7, "#6a4c30"), (0.9, "#80603c")],
                          stones=(34, 2.5, 7, ["#6e6458", "#5a5048", "#7a6a58"]), ledge=("slab", "#7a6a58")),
    # the final area: baked, rust-red earth
    "bg_ground_sat": Material(12, [(0.2, "#3a1a12"), (0.45, "#6a2e1a"), (0.7, "#8e4424"), (0.9, "#b0602e")],
                              stones=(30, 2.5, 7, ["#7a4a3a", "#5e3a2e"]), ledge=("slab", "#9a6a4a")),
    # grey-blue dressed stone: the stone, water and ice areas
    "bg_stone": Material(13, [(0.2, "#2a2e38"), (0.5, "#4a5262"), (0.8, "#6a7486")], courses=COURSES,
                         ledge=("slab", "#7a8496")),
    # older, darker stone with moss in the joints
    "bg_stone2": Material(14, [(0.2, "#1e2228"), (0.5, "#3a4034"), (0.8, "#56604a")], courses=COURSES,
                          ledge=("slab", "#606a56")),
    # peat and mud, roots, a boardwalk on top
    "bg_swamp": Material(15, [(0.2, "#161c10"), (0.45, "#2a3218"), (0.7, "#3e4422"), (0.9, "#54562c")],
                         stones=(14, 2, 5, ["#4a4a3a", "#3a3e30"]), roots=(18, "#5a4426"),
                         ledge=("planks", "#7a5a36")),
    # wet teal rock with shells
    "bg_lagoon": Material(16, [(0.2, "#0e2228"), (0.45, "#1c3e44"), (0.7, "#2c5a5a"), (0.9, "#4a7a6e")],
                          stones=(40, 1.5, 4.5, ["#c8c0a0", "#8aa8a0", "#5a7a78"]), ledge=("slab", "#5a8a80")),
    # dark loam full of roots under a root-bound top
    "bg_jungle": Material(17, [(0.2, "#14160c"), (0.45, "#2a2a14"), (0.7, "#3c3a1a"), (0.9, "#4e4c22")],
                          stones=(10, 2, 5, ["#4a4634"]), roots=(26, "#6a5030"), ledge=("slab", "#4e6a2a")),
    # the regeneration area: raw red growth
    "bg_red": Material(18, [(0.2, "#200a0c"), (0.45, "#4a1418"), (0.7, "#6e2228"), (0.9, "#8e3a36")],
                       stones=(26, 2, 6, ["#b06a5a", "#7a3a36"]), roots=(12, "#9a4a4a"), ledge=("slab", "#8a4a44")),
    # the lit works: clean steel plates under a hazard-striped girder
    "bg_light": Material(19, [(0.2, "#3a4048"), (0.5, "#5a6470"), (0.8, "#7a8490")], panels=64,
                         speckle="#6a5a4a", ledge=("girder", "#c8a030")),
    # the dark works: rusted plates
    "bg_light2": Material(20, [(0.2, "#1c1e22"), (0.5, "#2e3238"), (0.8, "#444a50")], panels=64,
                          speckle="#5a3a22", ledge=("girder", "#8a7030")),
    # the test halls: pale tiles
    "bg_test": Material(21, [(0.2, "#4a4a50"), (0.5, "#6a6a72"), (0.8, "#8a8a94")], panels=32,
                        ledge=("slab", "#9a9aa4")),
    # gold: warm sandstone blocks veined with gold
    "bg_fin": Material(22, [(0.2, "#3a2a14"), (0.5, "#7a5a2a"), (0.8, "#b08a40")], courses=COURSES,
                       ledge=("slab", "#d0a848")),
}


def _dark():
    """The far dark: black rock with faint cracks, only ever a backdrop."""
    c = Canvas(SIZE, SIZE)
    big = Fbm(31, SIZE, 4, 4)
    ridge = Fbm(32, SIZE, 8, 2)
    stops = [(0.2, hexc("#08080c")), (0.5, hexc("#16161e")), (0.8, hexc("#262632"))]

    def fn(x, y):
        t = big.at(x, y)
        r = abs(ridge.at(x, y) - 0.5)
        col = ramp(stops, t)
        if r < 0.02:
            col = tuple(v * 0.5 for v in col)
        elif r < 0.04:
            col = tuple(v * 1.2 for v in col)
        return col

    field(c, fn)
    return c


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
    if name in GROUNDS:
        return sheet(GROUNDS[name])
    if name == "bg_dark":
        return _dark()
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


STONE = GROUNDS["bg_stone"]
_stone_sheet = None


def _stone():
    global _stone_sheet
    if _stone_sheet is None:
        _stone_sheet = sheet(STONE)
    return _stone_sheet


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


@painter(r"spr_(block_ice|wedge_(right|left)(_mirrored)?_ice)")
def ice(s):
    shape = {"spr_block_ice": "full", "spr_wedge_right_ice": "rise_right", "spr_wedge_left_ice": "rise_left",
             "spr_wedge_right_mirrored_ice": "ceiling_right",
             "spr_wedge_left_mirrored_ice": "ceiling_left"}[s.name]
    m = shape_mask(s.w, s.h, shape, 0)
    c = Canvas(s.w, s.h)
    field(c, lambda x, y: _ice_colour(x, y) + (236,), m)
    # The walkable face: a bright, wet sheen one pixel deep with a glint.
    top = m - m.shifted(0, 1)
    shade(c, top, lambda p, x, y: (245, 252, 255, 250))
    if shape in ("rise_right", "rise_left"):
        under = (m - m.shifted(0, 2)) - top
        shade(c, under, lambda p, x, y: (p[0] + 40, p[1] + 30, p[2] + 20, 245))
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
    # Cracks from a point of impact.
    crack = Mask(s.w, s.h)
    hx, hy = ox + 38, oy + 26
    for k in range(7):
        a = k * 0.9 + 0.3
        x, y = hx, hy
        for step in range(6):
            nx = x + math.cos(a) * 6
            ny = y + math.sin(a) * 6
            crack = crack | c.limb(x, y, nx, ny, 0.6)
            x, y = nx, ny
            a += (hash01(k, step, 5) - 0.5) * 0.8
    crack = crack & c.opaque
    c.paint(crack, rgb("#1a1010"))
    c.paint(crack.shifted(0, 1) - crack & c.opaque, rgb("#c8a888"))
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
