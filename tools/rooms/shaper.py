"""The shape of a generated room: its ground, storeys, roof and openings.

A room is carved out of solid rock on its grid of cells. Its ground runs
from wall to wall as flat runs, slopes and cliffs (hills, hollows, pits and
pools). In taller rooms storeys stand over it: pieces of shelf with air
under them, leaning on a wall where an opening there needs their floor or
standing free. Climbs join each floor to the one under it: ledges of
one-way platforms zigzagging up, ramps of rock slopes, or (where the plan
places one) a lift riding up and down; the way down is a drop off a
floor's end. The
roof over it all is rough, flat or the open sky as the area is, highest
in the middle of a wide room. Every opening the room's exits need is cut
through its wall, ceiling or floor, with the floor or landing that reaches
it.

Each area has a style (STYLES): how hilly its ground is, how its roof
hangs, how many storeys it stacks, what its climbs are made of, whether it
has pits with spikes, pools and ice. The same room, style and seed always
give the same shape.
"""
import math

import moves
import profile
from grid import CELL, Grid, ICE, PLATFORM, SOLID
from plan import PlanError


class Style:
    def __init__(self, **kw):
        self.hills = 0.35        # share of the room's height the ground may rise through
        self.slopes = 0.3        # chance that a flat run ends in a slope
        self.cliffs = 0.05       # chance that it ends in a one-row step
        self.roof = "rough"      # rough, flat or sky
        self.roof_slopes = 0.35  # chance that a rough roof steps at a column
        self.headroom = (3, 6)   # rows of air over a floor, least and most
        self.storeys = 1.0       # storeys per eight rows of height over the ground
        self.spread = 0.5        # share of a storey's width its shelves take
        self.climbs = ("ledges",)  # ledges, ramp
        self.pits = 0.0          # pits per sixteen columns of ground
        self.spikes = 0.0        # share of pits with spikes in them
        self.water = 0.3         # share of the ground's columns under the water, where a room has water
        self.ice = 0.0           # share of floor runs laid in ice
        self.thick = (1, 2)      # rows of rock in a shelf
        self.deep = 0            # rows further down the ground under the water is dug
        self.__dict__.update(kw)


STYLES = {
    # The caves: rolling floors, rough roofs, rock shelves, ledges.
    "cave": Style(hills=0.4, slopes=0.45, cliffs=0.08, pits=0.5, headroom=(3, 7)),
    # The test halls: built, level floors, flat roofs, catwalks on ledges.
    "test": Style(hills=0.2, slopes=0.15, cliffs=0.25, roof="flat", headroom=(4, 6), spread=0.7,
                  climbs=("ledges", "ramp"), pits=0.4, spikes=0.6),
    "stone": Style(hills=0.35, slopes=0.4, cliffs=0.1, pits=0.3, water=0.35, headroom=(3, 6)),
    "sky": Style(hills=0.35, slopes=0.55, cliffs=0.05, roof="sky", storeys=0.4, pits=0.2, water=0.2),
    # The swamp: low banks and pools of water, mud slopes.
    "swamp": Style(hills=0.25, slopes=0.5, cliffs=0.05, water=0.35, headroom=(3, 6), pits=0.1),
    # The works: steel floors, catwalks, stairs, pits with spikes.
    "stone2": Style(hills=0.25, slopes=0.25, cliffs=0.25, roof="flat", headroom=(4, 6), spread=0.7,
                    climbs=("ledges", "ramp"), pits=0.7, spikes=0.7, water=0.3),
    "lagoon": Style(hills=0.3, slopes=0.45, cliffs=0.05, water=0.6, deep=4, headroom=(3, 7)),
    "water": Style(hills=0.3, slopes=0.4, cliffs=0.1, water=0.75, deep=6, headroom=(3, 6)),
    # The jungle: tall climbs of branches, slopes of earth.
    "jungle": Style(hills=0.45, slopes=0.5, cliffs=0.1, storeys=1.6, headroom=(3, 6), climbs=("ledges", "ramp"),
                    pits=0.3),
    "mid": Style(hills=0.35, slopes=0.45, cliffs=0.1, storeys=1.3, headroom=(3, 6), climbs=("ledges", "ramp"),
                 pits=0.3),
    "hmid": Style(hills=0.35, slopes=0.45, cliffs=0.1, storeys=1.3, headroom=(3, 6), climbs=("ledges", "ramp"),
                  pits=0.3),
    "regen": Style(hills=0.25, slopes=0.3, cliffs=0.2, roof="flat", headroom=(4, 6), spread=0.7,
                   climbs=("ledges", "ramp"), pits=0.7, spikes=0.8),
    # The dark: narrow ways under low roofs, storey over storey.
    "dark": Style(hills=0.3, slopes=0.45, cliffs=0.1, headroom=(3, 4), storeys=1.6, spread=0.8, pits=0.4,
                  spikes=0.3),
    "light": Style(hills=0.3, slopes=0.35, cliffs=0.15, roof="flat", headroom=(4, 6), climbs=("ledges", "ramp"),
                   pits=0.4, spikes=0.4),
    # The ice: slippery floors and slopes.
    "ice": Style(hills=0.4, slopes=0.55, cliffs=0.05, pits=0.4, spikes=0.3, ice=0.6, headroom=(3, 6)),
    # The end of the way down: every hazard of the ones before.
    "final": Style(hills=0.35, slopes=0.4, cliffs=0.15, headroom=(3, 6), climbs=("ledges", "ramp"),
                   pits=0.7, spikes=0.8),
    "gold": Style(hills=0.1, slopes=0.3, roof="flat", storeys=0.0),
}
STYLES["none"] = STYLES["cave"]



class Opening:
    """An exit word's opening (or a closed alcove, for an arrival whose word
    the edge does not use) on one part of an edge, in pixels along it."""

    def __init__(self, edge, word, lo, hi, open_, marker=None):
        self.edge, self.word, self.lo, self.hi, self.open, self.marker = edge, word, lo, hi, open_, marker
        self.floor = None   # sides: the floor row at the wall
        self.first = None   # top and bottom: the first open column
        self.point = None   # the point just inside it, where a player arrives


class Shelf:
    def __init__(self, floor, under, wall=None):
        self.floor = floor   # its Floor
        self.under = under   # the first row of air under its rock
        self.wall = wall     # "left" or "right" when it leans on a wall

    @property
    def first(self):
        return min(self.floor.top)

    @property
    def last(self):
        return max(self.floor.top)


class Shape:
    def __init__(self, grid):
        self.grid = grid
        self.instances = []   # (object, x, y, options): moving platforms and their markers, spikes
        self.rides = []       # ((r, c), (r, c)): a platform carries the player from the one to the other
        self.shafts = set()   # (r, c): the cells a lift rides through, where a falling body lands on it
        self.ground = None    # the ground's Floor
        self.shelves = []     # the Shelves
        self.roof = {}        # column -> the first row of air under the roof
        self.nooks = []       # the nooks in the hills' faces, for doors to shut
        self.spots = {}       # object -> the cells a drawn room marks for it

    def add_shaft(self, c, r):
        """The lift set at row r of column c rides through the run of air
        there, up to the first cell over it that is not air and down to the
        first under it: a body falling into it lands on the lift, wherever
        its swing has taken it (the widest swing a lever gives it too)."""
        g = self.grid
        top = bottom = r
        while top > 0 and g.get(top - 1, c) is None:
            top -= 1
        while bottom < g.rows - 1 and g.get(bottom + 1, c) is None:
            bottom += 1
        self.shafts.update((row, c) for row in range(top, bottom + 1))


def side_floors(rows, lo, hi):
    """The floor rows whose three rows of opening above lie in [lo, hi),
    a cell clear of a neighbouring word's part of the edge (a player
    jumping in the opening must not leave by the other word)."""
    top = lo + (CELL if lo > 0 else 0)
    return [f for f in range(4, rows - 1) if (f - 3) * CELL >= top - 1e-6 and f * CELL <= hi + 1e-6]


def span_first(cols, lo, hi, width, avoid=()):
    """The first of `width` open columns in the middle of [lo, hi), kept off
    the room's side walls and the cells beside them, and off the columns
    `avoid` where it can."""
    first = max(2, int(-(-lo // CELL)))
    last = min(cols - 2 - width, int(hi // CELL) - width)
    if first > last:
        return None
    mid = int(((lo + hi) / 2) // CELL) - width // 2
    order = sorted(range(first, last + 1), key=lambda c: abs(c - mid))
    for c in order:
        if not any(k in avoid for k in range(c - 2, c + width + 2)):
            return c
    return min(max(mid, first), last)


def smooth_roof(levels, hanging=4, rising=3):
    """A roof's levels (the first row of air under it, column by column)
    made smooth without lowering it anywhere: a part hanging lower than the
    columns on both sides of it is raised to the lower of them unless it
    spans `hanging` columns (the slopes of its ends take a column each), and
    a part rising higher than both sides is widened to `rising` columns by
    raising a side, so that the roof never steps down and back up (or up
    and back down) within a few columns. Only raised, the roof keeps the
    headroom the levels gave; a part against a wall ends there."""
    out = list(levels)
    n = len(out)
    changed = True
    while changed:
        changed = False
        i = 0
        while i < n:
            j = i
            while j + 1 < n and out[j + 1] == out[i]:
                j += 1
            if 0 < i and j + 1 < n:
                left, right, width = out[i - 1], out[j + 1], j - i + 1
                if left < out[i] and right < out[i] and width < hanging:
                    # Hanging: up to the lower of its sides.
                    for k in range(i, j + 1):
                        out[k] = max(left, right)
                    changed = True
                elif left > out[i] and right > out[i] and width < rising:
                    # Rising: the side that hangs less far below it comes up.
                    out[i - 1 if left <= right else j + 1] = out[i]
                    changed = True
            i = j + 1
    return out


class Shaper:
    def __init__(self, name, cols, rows, style, openings, rng, water=False, keep_clear=(), nooks=0, lifts=()):
        self.name, self.cols, self.rows, self.style, self.rng = name, cols, rows, style, rng
        self.nooks = nooks        # how many hills with a nook the doors of the plan shut
        # The climbs that are lifts the plan places: for each, its swing
        # marker (None: the one its rise takes) and the markers beside it.
        self.lifts = list(lifts)
        self.openings = openings
        self.has_water = water
        self.keep_clear = list(keep_clear)  # (x, y) of fixed placements: their cells stay air
        self.g = Grid(cols, rows)
        self.shape = Shape(self.g)
        self.busy = set()  # ground columns pits must not take (openings, their landings)

    def fail(self, why):
        raise PlanError("%s: %s" % (self.name, why))

    def sides(self, edge):
        return [o for o in self.openings if o.edge == edge]

    # ------------------------------------------------------------ the ground

    def ground_band(self):
        """The highest and the lowest row the ground's surface lies at (in a
        flooded room up to two rows over the water two rows deep)."""
        low = self.rows - 2
        rise = int((self.rows - 6) * self.style.hills)
        high = max(4, low - max(2, rise))
        if self.has_water:
            high = min(high, self.rows - 6)
        return high, low

    def choose_side_floors(self):
        """The floor row of each side opening: on the ground's band where its
        part of the edge reaches it (the lowest opening of a wall), else
        higher, where a storey meets it."""
        high, low = self.ground_band()
        for edge in ("left", "right"):
            taken = []
            for o in sorted(self.sides(edge), key=lambda o: -o.hi):
                rows = [f for f in side_floors(self.rows, o.lo, o.hi) if all(abs(f - t) >= 6 for t in taken)]
                if self.has_water:
                    # Room under a dry opening for water two rows deep.
                    rows = [f for f in rows if f <= self.rows - 5] or rows
                if not rows:
                    self.fail("the %s edge part of %s has no room for an opening (%d to %d)" %
                              (edge, o.word, o.lo, o.hi))
                ground = [f for f in rows if high <= f <= low]
                if ground and not taken and (len(ground) == len(rows) or self.rng.random() < 0.65):
                    o.floor = self.rng.choice(ground[-3:])
                else:
                    above = [f for f in rows if f < high - 1] or rows
                    o.floor = self.rng.choice(above[-4:])
                taken.append(o.floor)

    def make_ground(self):
        high, low = self.ground_band()
        st, rng = self.style, self.rng
        ends = {}
        for edge in ("left", "right"):
            on = [o.floor for o in self.sides(edge) if high <= o.floor <= low]
            ends[edge] = max(on) if on else rng.randint(max(high, low - 3), low)
        self.shape.ground = profile.walk(rng, 1, self.cols - 2, ends["left"], ends["right"], high, low,
                                         st.slopes, st.cliffs, flat_min=2, lead=3, tail=3)

    def dig_pits(self):
        """Pits in the ground's flat runs: two or three columns wide and two
        rows deep (out of which a jump climbs), spikes in some."""
        st, rng, ground = self.style, self.rng, self.shape.ground
        count = int(st.pits * self.cols / 16 + rng.random())
        for _ in range(count):
            runs = [(a, b) for a, b in ground.flat_runs(6) if not any(k in self.busy for k in range(a - 1, b + 2))]
            if not runs:
                return
            a, b = rng.choice(runs)
            width = rng.choice((2, 2, 3))
            if b - a + 1 < width + 4:
                continue
            p = rng.randint(a + 2, b - 1 - width)
            level = ground.top[p]
            depth = 2
            if level + depth > self.rows - 2:
                continue
            for c in range(p, p + width):
                ground.set(c, level + depth, 0)
            if rng.random() < st.spikes:
                for c in range(p, p + width):
                    self.shape.instances.append(("spikes", c * CELL, (level + depth - 1) * CELL, {}))
                    self.g.spikes.add((level + depth - 1, c))
            self.busy.update(range(p - 1, p + width + 1))

    def raise_hills(self, count):
        """Hills with nooks in their faces, for the doors that shut them: a
        face four rows high over a flat run, a nook three columns deep and
        three rows high behind a doorway of two, rock over it to the hill's
        top, a step up the face beside the doorway; and past the nook a ramp
        down the hill's far side, or (for a second door) a second nook
        looking the other way."""
        rng, ground = self.rng, self.shape.ground
        while count > 0:
            pair = count >= 2
            width = 13 if pair else 11
            windows = []
            for a in range(2, self.cols - 1 - width):
                cols = range(a, a + width)
                tops = [ground.highest(c) for c in cols]
                if any(c in self.busy for c in cols) or max(tops) - min(tops) > 3 or max(tops) - 4 < 4:
                    continue
                windows.append(a)
            if not windows and pair:
                pair, width = False, 11
                windows = [a for a in range(2, self.cols - 12)
                           if not any(c in self.busy for c in range(a, a + 11))
                           and max(ground.highest(c) for c in range(a, a + 11)) - 4 >= 4]
            if not windows:
                self.fail("no ground for a hill with a nook")
            a = rng.choice(windows)
            level = max(ground.top[c] for c in range(a, a + width))
            if self.has_water:
                # High enough for the water to stay under the nook's floor.
                level = min(level, self.rows - 6)
            d = 1 if pair else rng.choice((1, -1))
            p = a if d > 0 else a + width - 1
            roles = ["rung", "rung", "face", "nook", "nook", "nook"]
            roles += ["wall", "nook", "nook", "nook", "face", "rung", "rung"][:7] if pair else \
                ["wall", "ramp", "ramp", "ramp", "ramp"]
            if pair:
                roles = roles[:6] + ["wall", "nook", "nook", "nook", "face", "rung", "rung"]
            cols = [p + d * k for k in range(len(roles))]
            ramp = 0
            for c, role in zip(cols, roles):
                if role == "rung":
                    ground.set(c, level, 0)
                elif role == "ramp":
                    ground.set(c, level - 3 + ramp, -d)
                    ramp += 1
                else:
                    ground.set(c, level - 4, 0)
            faces = [i for i, role in enumerate(roles) if role == "face"]
            for n, i in enumerate(faces):
                step = 1 if n == 0 else -1
                look = -d * step
                inside = [cols[i + step * k] for k in (1, 2, 3)]
                steps = (cols[i - 2 * step], cols[i - step])
                self.shape.nooks.append({"row": level - 1, "face": cols[i], "inside": inside, "front": look,
                                         "step": steps})
            self.busy.update(range(min(cols) - 1, max(cols) + 2))
            count -= 2 if pair else 1

    def cut_nooks(self):
        g = self.g
        for n in self.shape.nooks:
            r = n["row"]
            for c in n["inside"]:
                g.carve(r - 2, r, c, c, force=True)
            g.carve(r - 1, r, n["face"], n["face"], force=True)
            g.protect(r - 3, r + 1, min(n["inside"] + [n["face"]]) - 1, max(n["inside"] + [n["face"]]) + 1)
            # A step halfway up the face, from which a jump reaches the top.
            for c in n["step"]:
                if g.air(r - 1, c):
                    g.set(r - 1, c, "block2")

    # ------------------------------------------------------------ storeys

    def make_storeys(self):
        """Floors over the ground, storey by storey upwards, each some rows
        over the one under it, until the roof is near: a shelf leaning on a
        wall, the walls taking turns storey by storey (so the way up crosses
        the room and back), or the wall whose opening needs the storey's
        floor; in a wide room a second piece standing free across from it."""
        st, rng, ground = self.style, self.rng, self.shape.ground
        hmin = st.headroom[0]
        high, low = self.ground_band()
        anchored = [(o.edge, o.floor) for o in self.openings if o.edge in ("left", "right") and o.floor < high]
        level = min(ground.highest(c) for c in ground.top)
        rows = []
        most = int(st.storeys * max(0, self.rows - 10) / 8 + 0.5)
        while len(rows) < most:
            row = level - rng.randint(hmin + 3, hmin + 5)
            if row < hmin + 2:
                break
            rows.append(row)
            level = row
        for edge, f in anchored:
            if not any(abs(r - f) <= 2 for r in rows):
                rows.append(f)
        rows.sort(reverse=True)
        side = rng.choice(("left", "right"))
        for row in rows:
            pieces = []
            for edge, f in anchored:
                if abs(f - row) <= 2:
                    width = rng.randint(max(4, int(self.cols * st.spread * 0.5)), max(5, int(self.cols * st.spread)))
                    pieces.append((edge, f, width, None, True))
            if not pieces:
                # The wall's turn, where no opening of the other wall opens
                # at this height.
                width = rng.randint(max(4, int(self.cols * st.spread * 0.5)), max(5, int(self.cols * st.spread)))
                wall = side if not any(o.edge == side and abs(o.floor - row) <= 3 for o in self.sides(side)) else None
                first = None if wall else rng.randint(3, max(3, self.cols - 4 - width))
                pieces.append((wall, row + (0 if wall else rng.randint(-1, 1)), width, first, False))
            side = "left" if (pieces[0][0] or side) == "right" else "right"
            if self.cols >= 24 and rng.random() < st.spread * 0.5:
                width = rng.randint(4, max(5, int(self.cols * 0.25)))
                first = rng.randint(3, max(3, self.cols - 4 - width))
                pieces.append((None, row + rng.randint(-1, 1), width, first, False))
            for edge, f, width, first, needed in pieces:
                for shrink in range(6):
                    w = max(3, width - shrink * 2)
                    if self.add_shelf(f, edge, w, None if first is None else first + shrink):
                        break
                else:
                    if needed:
                        self.fail("no shelf for the %s opening at row %d" % (edge, f))

    def add_shelf(self, row, wall, width, first=None):
        """A shelf `width` columns long at about `row`, leaning on `wall` (at
        exactly `row` there) or starting at `first`; False where it would
        leave too little headroom over a floor under it or under a shelf
        over it."""
        rng, st = self.rng, self.style
        hmin = st.headroom[0]
        if wall == "left":
            first = 1
        elif wall == "right":
            first = self.cols - 1 - width
        first = max(1, first)
        last = min(self.cols - 2, first + width - 1)
        if last - first < 2:
            return False
        floor = profile.walk(rng, first, last, row, row, row - 1, row + 1, st.slopes * 0.6, 0.0, flat_min=3,
                             lead=3 if wall == "left" else 1, tail=3 if wall == "right" else 1)
        under = max(floor.top.values()) + rng.randint(*st.thick)
        for c in range(first - 1, last + 2):
            if not 1 <= c <= self.cols - 2:
                continue
            below = self.shape.ground.highest(c)
            for s in self.shape.shelves:
                if c in s.floor.top and s.floor.highest(c) >= under:
                    below = min(below, s.floor.highest(c))
                elif c in s.floor.top and c in floor.top and s.under + hmin > floor.highest(c):
                    return False
            if below - under < hmin:
                return False
        if min(floor.highest(c) for c in floor.top) - hmin < 1:
            return False
        self.shape.shelves.append(Shelf(floor, under, wall))
        return True

    # ------------------------------------------------------------ roof

    def tops(self):
        """The highest floor row in each column: the ground, the shelves and
        the landings under the openings in the ceiling; and where the climbs
        up to them go (beside a shelf's free end, out from a landing's), the
        level they climb to."""
        tops = {}
        reach = 2 * self.LEDGE + 1   # the two ledges of a climb beside its floor
        for c in range(1, self.cols - 1):
            top = self.shape.ground.highest(c)
            for s in self.shape.shelves:
                if c in s.floor.top:
                    top = min(top, s.floor.highest(c))
            tops[c] = top
        for s in self.shape.shelves:
            for end, d in ((s.first, -1), (s.last, 1)):
                for k in range(1, reach + 1):
                    c = end + d * k
                    if c in tops:
                        tops[c] = min(tops[c], s.floor.highest(end))
        for o in self.openings:
            if o.edge == "top":
                for c in range(o.first - 1 - reach, o.first + 4 + reach):
                    if c in tops:
                        tops[c] = min(tops[c], self.LANDING)
        return tops

    def swell(self, periods=(7, 13, 23)):
        """A smooth wave over the columns between 0 and 1: a few sines of
        random phase, to shape a roof by."""
        rng = self.rng
        waves = [(rng.uniform(0.6, 1.0), p * rng.uniform(0.8, 1.3), rng.uniform(0, 6.283)) for p in periods]
        total = sum(a for a, _, _ in waves)
        return {c: 0.5 + 0.5 * sum(a * math.sin(6.283 * c / p + ph) for a, p, ph in waves) / total
                for c in range(self.cols)}

    def make_roof(self):
        """The first row of air under the roof in each column, over the
        highest floor near it by at least the style's headroom. A rough
        roof rises and hangs in a swell over the room, up into a cavern
        where the room is tall, a row at a time; a flat one holds its level
        along runs of columns and steps between them; the sky is open."""
        st, rng = self.style, self.rng
        hmin, hmax = st.headroom
        tops = self.tops()
        if st.roof == "sky":
            self.shape.roof = {c: 1 for c in tops}
            return
        near = {c: min(tops[k] for k in range(max(1, c - 2), min(self.cols - 2, c + 2) + 1)) for c in tops}
        # A rough roof follows a slower swell than a flat one steps by.
        wave = self.swell((11, 19, 31) if st.roof == "rough" else (7, 13, 23))
        want = {}
        for c in tops:
            # How far up the roof may go here: a tall room's roof rises into
            # a cavern when the wave is high.
            top_room = near[c] - 2
            height = hmin + (max(hmax, top_room) - hmin) * wave[c] ** 1.5
            want[c] = max(1, min(int(near[c] - height + 0.5), tops[c] - hmin))
        roof = {}
        if st.roof == "rough":
            # A row at a time down, up by a row or at once into a cavern;
            # never under the headroom; then smoothed.
            level, levels = want[1], []
            for c in range(1, self.cols - 1):
                if want[c] < level:
                    level = want[c] if level - want[c] > 2 and rng.random() < 0.5 else level - 1
                elif want[c] > level:
                    level += 1
                levels.append(max(1, min(level, tops[c] - hmin)))
            roof = dict(zip(range(1, self.cols - 1), smooth_roof(levels)))
        else:
            c = 1
            while c < self.cols - 1:
                run = rng.randint(5, 12)
                cols = range(c, min(self.cols - 1, c + run))
                level = max(1, min(min(want[k] for k in cols) + rng.randint(0, 1),
                                   min(tops[k] - hmin for k in cols)))
                for k in cols:
                    roof[k] = level
                c += run
        self.shape.roof = roof

    # ------------------------------------------------------------ carving

    def carve(self):
        g, ground, roof = self.g, self.shape.ground, self.shape.roof
        for c in range(1, self.cols - 1):
            g.carve(roof[c], self.rows - 2, c, c)
            self.lay(ground, c, self.rows - 2)
            for s in self.shape.shelves:
                if c in s.floor.top:
                    self.lay(s.floor, c, s.under - 1)
        if self.style.roof != "rough":
            return
        # A rough roof's underside slopes where its level steps by one: the
        # wedge's rock lies on the side of the lower roof, its slope faces
        # the air under the higher.
        for c in range(1, self.cols - 2):
            a, b = roof[c], roof[c + 1]
            if b == a + 1 and g.get(a, c + 1) == "block" and g.air(a + 1, c + 1) and g.air(a, c):
                g.set(a, c + 1, "wedge_right_mirrored")
            elif a == b + 1 and g.get(b, c) == "block" and g.air(b + 1, c) and g.air(b, c + 1):
                g.set(b, c, "wedge_left_mirrored")

    def lay(self, floor, c, lowest):
        g = self.g
        top, slope = floor.top[c], floor.slope[c]
        for r in range(top, lowest + 1):
            g.set(r, c, "block")
        if slope > 0:
            g.set(top - 1, c, "wedge_right")
        elif slope < 0:
            g.set(top - 1, c, "wedge_left")

    # ------------------------------------------------------------ openings

    def open_sides(self):
        g = self.g
        for o in self.openings:
            if o.edge not in ("left", "right"):
                continue
            wall = 0 if o.edge == "left" else self.cols - 1
            inward = 1 if o.edge == "left" else -1
            f = o.floor
            for k in range(4):
                c = wall + inward * k
                g.carve(f - 3, f - 1, c, c, force=True)
                g.set(f, c, "block", force=True)
                g.protect(f - 3, f, c, c)
            if not o.open:
                g.fill(f - 3, f - 1, wall, wall, force=True)
            x = int(1.5 * CELL) if o.edge == "left" else self.cols * CELL - int(1.5 * CELL)
            o.point = (x, f * CELL - CELL // 2)

    # The row of the landing under an opening in the ceiling: a jump from
    # it rises out of the room, and one up onto it from a ledge beside it
    # has the air it needs under the roof.
    LANDING = 3

    def open_top(self, o):
        """A shaft three columns wide through the roof and a landing of
        one-way platforms three rows under the room's top, from which a jump
        rises out of the room."""
        g, c0 = self.g, o.first
        row = self.LANDING
        for c in range(c0 - 1, c0 + 4):
            g.carve(1, row + 1, c, c, force=True)
        if o.open:
            g.carve(0, 0, c0, c0 + 2, force=True)
        for c in range(c0 - 1, c0 + 4):
            if 1 <= c <= self.cols - 2:
                g.set(row, c, "block2", force=True)
        # A step of rock in the shaft's middle a row over the landing: the
        # jump out from the landing itself is beyond a player with a heavy
        # item in hand, the one from the step is not. (A one-way step there
        # would leave the landing's tops beside it holding nothing.)
        g.set(row - 1, c0 + 1, "block", force=True)
        g.protect(0, row, c0, c0 + 2)
        o.landing = row
        o.point = ((c0 + 1.5) * CELL, (row - 1) * CELL - CELL // 2)

    def place_bottom(self, o, avoid=()):
        """The two columns of a gap through the floor, level ground on both
        sides of it, and the arrival beside it."""
        c0 = span_first(self.cols, o.lo, o.hi, 2, avoid)
        if c0 is None:
            self.fail("the bottom edge part of %s is too narrow for an opening (%d to %d)" % (o.word, o.lo, o.hi))
        o.first = c0
        ground = self.shape.ground
        level = ground.top[c0]
        for c in range(c0 - 1, c0 + 3):
            ground.set(c, level, 0)
        self.busy.update(range(c0 - 2, c0 + 4))
        right = (c0 + 2) * CELL + CELL // 2
        left = (c0 - 1) * CELL + CELL // 2
        x = right if right < o.hi and c0 + 2 <= self.cols - 2 else left
        o.point = (x, level * CELL - CELL // 2)

    def open_bottom(self, o):
        g = self.g
        level = self.shape.ground.top[o.first]
        for c in (o.first, o.first + 1):
            g.carve(level, self.rows - 1 if o.open else self.rows - 2, c, c, force=True)
            g.protect(level - 3, self.rows - 1, c, c)

    # ------------------------------------------------------------ climbs

    def floor_below(self, c, row):
        """The first floor row under `row` in column c, from the cells."""
        g = self.g
        for r in range(row + 1, self.rows):
            if g.get(r, c) in SOLID or g.get(r, c) in PLATFORM:
                return r
        return None

    def free(self, r0, r1, c0, c1, platforms=False):
        """All air (or, with `platforms`, one-way platforms) and free to build on."""
        g = self.g
        return all((g.air(r, c) or (platforms and g.get(r, c) in PLATFORM)) and ((r, c) not in g.keep or platforms)
                   for r in range(r0, r1 + 1) for c in range(c0, c1 + 1))

    def platforms(self, r, c0, c1):
        for c in range(c0, c1 + 1):
            if self.g.air(r, c):
                self.g.set(r, c, "block2")

    def climb(self, c, d, top, style):
        """A way up from the floor under column c to a floor at row `top`
        that ends beside c (on the side -d): `style` ledges (one-way
        platforms zigzagging up, see `ledges`) or a ramp of rock slopes with
        rock under it running down and away in direction d. False where the
        air is not free."""
        if style == "ramp":
            bottom = self.floor_below(c, top)
            if bottom is None:
                return False
            return bottom - top <= 2 or self.ramp(c, d, top, bottom)
        # The floor the ledges rise from: the highest under their columns
        # (a hole may lie under the first); over water, the surface, out of
        # which a swimmer leaps onto the lowest ledge, a row over it.
        floors = [self.floor_below(c + d * k, top) for k in range(2 * self.LEDGE + 1)]
        floors = [f for f in floors if f is not None]
        if self.g.water is not None and self.g.water > top:
            floors.append(self.g.water + 1)
        if not floors:
            return False
        bottom = min(floors)
        return bottom - top <= 2 or self.ledges(c, d, top, bottom)

    def ramp(self, c, d, top, bottom):
        """Rock slopes from the floor's end at `top` down and away in
        direction d, a row a column, each on rock down to the floor under
        it, the last on the floor at `bottom`."""
        g = self.g
        if g.water is not None and bottom > g.water:
            return False
        cells, r, cc = [], top, c
        while r < bottom:
            under = self.floor_below(cc, r)
            if not 1 <= cc <= self.cols - 2 or under is None or not self.free(r - 2, under - 1, cc, cc):
                return False
            cells.append((r, cc, under))
            r, cc = r + 1, cc + d
        if cells[-1][2] != bottom:
            return False
        kind = "wedge_left" if d > 0 else "wedge_right"
        for r, cc, under in cells:
            g.set(r, cc, kind)
            g.fill(r + 1, under - 1, cc, cc)
        return True

    LEDGE = 3   # columns of a climb's ledge (two where three find no room)

    def ledges(self, c, d, top, bottom):
        """Ledges of one-way platforms up from the floor at `bottom` to the
        floor ending at `top`: the first level with that floor, beside its
        end, and each lower one two rows down (one under the first where
        the rise is odd: no climb rises three rows, which a player with a
        heavy item in hand does not jump), out by a ledge and a column and
        back in turn, so that every ledge has the air of three rows over it
        to jump from and two rows or more under it; the lowest two rows over
        the floor, or the last over ground that rises to within a jump of
        it."""
        # Two rows between ledges, one between the first two where the rise
        # is odd.
        gaps = [1] * ((bottom - top) % 2) + [2] * ((bottom - top) // 2)
        rows = [top]
        for gap in gaps[:-1]:
            rows.append(rows[-1] + gap)
        # Three columns wide a column apart, else touching at a corner, else
        # two wide.
        for width, space in ((self.LEDGE, 1), (self.LEDGE, 0), (self.LEDGE - 1, 1), (self.LEDGE - 1, 0)):
            placed = []
            for i, r in enumerate(rows):
                out = (i % 2) * (width + space)
                c0 = c + out if d > 0 else c - width + 1 - out
                if not 1 <= c0 <= self.cols - 1 - width:
                    break
                cols = range(c0, c0 + width)
                if i and all((self.floor_below(cc, rows[i - 1]) or self.rows) - rows[i - 1] <= 2 for cc in cols):
                    # The ground rises here to within a jump of the ledge
                    # over it: the climb starts from it.
                    placed.append(None)
                    break
                over = r - 1 if i == 0 else max(1, r - 3)
                if not self.free(over, r, c0, c0 + width - 1, platforms=(i == 0)) or \
                        any((self.floor_below(cc, r) or self.rows) - r < 2 for cc in cols):
                    break
                placed.append((r, c0))
            if len(placed) == len(rows) or (placed and placed[-1] is None):
                for r, c0 in filter(None, placed):
                    self.platforms(r, c0, c0 + width - 1)
                return True
        return False

    # A lift's swing marker by the rows it rises: put so that its lowest
    # stop is level with the lower floor, it turns a little over the upper
    # one (by less than two cells: moves.lift_reach, which check-moves holds
    # to moves.txt's platform_lift).
    LIFTS = {2: "swing2", 3: "swing3", 4: "swing3", 5: "swing4", 6: "swing4", 13: "swing8", 14: "swing8"}

    def lift_up(self, c, d, top, want=(None, ())):
        """A lift up to the floor at row `top` ending beside column c, where
        the floor under c lies far enough below it for one (with the swing
        `want` names, if any, and its markers)."""
        bottom = self.floor_below(c, top)
        return bottom is not None and self.lift(c, d, top, bottom, *want)

    def lift(self, c, d, top, bottom, wanted=None, markers=()):
        """A lift in column c between the floor at `top` (beside it on the
        side -d) and the floor at `bottom`, boarded from the cell beside it
        on the side d. At the lower floor it sinks into a notch cut for it
        in the rock, covered by a one-way board level with the floor, and
        its lowest stop is level with the board: a player who walks there
        while it is away stands on the board, and it takes him as it
        passes (a body standing on a one-way top is carried, rising or
        coming down); nothing lies under its swing that he walks or falls
        into and it never comes down to. It turns a little over the upper
        floor (a board there would hold a rider rising under it: the
        board's surface, a cell high, hides the lift's from his feet)."""
        g = self.g
        swing = self.LIFTS.get(bottom - top)
        low = c + d
        if swing is None or (wanted and swing != wanted) or not 1 <= low <= self.cols - 2:
            return False
        if g.water is not None and bottom - 1 >= g.water:
            return False
        if self.floor_below(low, top) != bottom or g.get(bottom, low) != "block":
            return False
        if not self.free(top - 2, bottom - 1, c, c) or not self.free(bottom - 3, bottom - 1, low, low):
            return False
        if g.get(bottom, c) != "block" or g.get(bottom + 1, c) not in SOLID or (bottom, c) in g.keep:
            return False
        g.set(bottom, c, "block2")
        # Its lowest stop seats a rider's feet over the board.
        x, y = c * CELL, moves.lift_put_over(swing, "turret_left_marker" in markers, bottom * CELL)
        self.shape.instances += [("moving_platform_generic", x, y, {}), (swing, x, y, {}),
                                 ("platform_up_marker", x, y, {})] + [(m, x, y, {}) for m in markers]
        upper, lower = (top - 1, c - d), (bottom - 1, low)
        self.shape.rides += [(upper, lower), (lower, upper)]
        self.shape.add_shaft(c, (top + bottom) // 2)
        # The floors it is boarded from and stepped off to stay as they are
        # (not glazed with ice: a player sliding on one misses the lift).
        g.protect(top - 1, bottom + 1, c - 1, c + 1)
        return True

    def join_storeys(self):
        """Every shelf gets a climb up to it from the floor under one of its
        ends, of the style's kinds, tried in a random order (ledges last);
        the room's lifts go to the first shelves that can take one."""
        rng, st = self.rng, self.style
        lifts = list(self.lifts)
        for s in sorted(self.shape.shelves, key=lambda s: -s.floor.highest(s.first)):
            ends = []
            if s.first > 2:
                ends.append((s.first - 1, -1, s.floor.left(s.first)))
            if s.last < self.cols - 3:
                ends.append((s.last + 1, 1, s.floor.right(s.last)))
            rng.shuffle(ends)
            taken = next((want for want in lifts if any(self.lift_up(c, d, top, want) for c, d, top in ends)),
                         None)
            if taken:
                lifts.remove(taken)
                continue
            kinds = list(st.climbs)
            rng.shuffle(kinds)
            if not any(self.climb(c, d, top, kind) for c, d, top in ends for kind in kinds + ["ledges"]):
                self.fail("no climb up to the shelf at row %d, columns %d to %d" % (s.floor.top[s.first], s.first, s.last))
        if lifts:
            self.fail("no climb for %d lift%s (%s)" % (len(lifts), "s" * (len(lifts) > 1),
                                                      ", ".join(w or "any swing" for w, _ in lifts)))

    def join_landings(self):
        """The landing under every opening in the ceiling is reached from
        the floor below it by ledges out from one of its ends, or a ramp."""
        for o in self.openings:
            if o.edge != "top":
                continue
            ends = [(o.first - 2, -1), (o.first + 4, 1)]
            self.rng.shuffle(ends)
            for kind in ("ledges", "ramp"):
                if any(self.climb(c, d, o.landing, kind) for c, d in ends):
                    break

    # ------------------------------------------------------------ water and ice

    def flood(self):
        """The water line: under it lie the style's share of the ground's
        columns (pools in its hollows), dry at every side opening; ground
        level with the line is dug a row deeper, so that no floor lies
        half in the water."""
        if not self.has_water:
            return
        ground = self.shape.ground
        tops = sorted((ground.top[c] for c in ground.top), reverse=True)
        k = max(0, min(len(tops) - 1, int(len(tops) * self.style.water)))
        w = tops[k]
        sides = [o.floor for o in self.openings if o.edge in ("left", "right")]
        w = max(w, min(sides) + 1 if sides else 3, 3)
        # The doors' nooks stay dry, their floors over the line.
        w = max([w] + [n["row"] + 2 for n in self.shape.nooks])
        if w > self.rows - 4 or (sides and w <= min(sides)):
            self.fail("no room for water under the openings and the doors' nooks")
        # The water lies only in open cells: what slopes under its line
        # steps instead.
        for c in ground.columns():
            if ground.slope[c] and ground.top[c] - 1 > w:
                ground.set(c, ground.top[c], 0)
        # A swimmer leaps out of water two rows deep or more: shallower
        # water over a floor would hold him.
        for c in ground.columns():
            depth = ground.top[c] - w
            if ground.slope[c] and ground.top[c] - 1 <= w < ground.top[c]:
                depth = 0
            if 0 <= depth < 2:
                if w + 2 <= self.rows - 2 and c not in self.busy:
                    ground.set(c, w + 2, 0)
                else:
                    ground.set(c, w - 1, 0)
        # The deep waters: what lies under the line goes further down, in
        # slopes from the banks.
        if self.style.deep:
            for c in ground.columns():
                if ground.top[c] > w and c not in self.busy:
                    ground.set(c, min(self.rows - 2, ground.top[c] + self.style.deep), 0)
        self.g.water = w

    def freeze(self):
        """Ice on the style's share of the ground's flat runs and the slopes
        beside them, and on the roof over them (its rock and its slopes)."""
        st, rng, g = self.style, self.rng, self.g
        if not st.ice:
            return
        for a, b in self.shape.ground.flat_runs(3):
            if rng.random() >= st.ice:
                continue
            for c in range(a - 1, b + 2):
                if not 1 <= c <= self.cols - 2:
                    continue
                for r in range(1, self.rows - 1):
                    k = g.get(r, c)
                    if k in ICE and g.air(r - 1, c) and (r, c) not in g.keep:
                        g.set(r, c, ICE[k])
                        break
                # The roof's underside: the rock over the column's first air.
                top = next((r for r in range(self.rows) if g.air(r, c)), None)
                if top and g.get(top - 1, c) in ICE and (top - 1, c) not in g.keep:
                    g.set(top - 1, c, ICE[g.get(top - 1, c)])

    # ------------------------------------------------------------ all

    def build(self):
        self.choose_side_floors()
        self.make_ground()
        for o in self.openings:
            if o.edge in ("left", "right"):
                for k in range(1, 5):
                    self.busy.add(k if o.edge == "left" else self.cols - 1 - k)
        if self.nooks:
            self.raise_hills(self.nooks)
        shafts = set(self.busy) - set(range(1, 5)) - set(range(self.cols - 5, self.cols))
        for o in self.openings:
            if o.edge == "top":
                o.first = span_first(self.cols, o.lo, o.hi, 3, shafts)
                if o.first is None:
                    self.fail("the top edge part of %s is too narrow for an opening (%d to %d)" %
                              (o.word, o.lo, o.hi))
                self.busy.update(range(o.first - 1, o.first + 4))
                shafts.update(range(o.first - 1, o.first + 4))
        for o in self.openings:
            if o.edge == "bottom":
                self.place_bottom(o, shafts)
                shafts.update(range(o.first - 1, o.first + 3))
        self.dig_pits()
        self.flood()
        self.make_storeys()
        self.make_roof()
        self.carve()
        self.open_sides()
        for o in self.openings:
            if o.edge == "top":
                self.open_top(o)
            elif o.edge == "bottom":
                self.open_bottom(o)
        self.cut_nooks()
        self.join_storeys()
        self.join_landings()
        for x, y in self.keep_clear:
            c, r = int(x // CELL), int(y // CELL)
            if 1 <= c <= self.cols - 2 and 1 <= r <= self.rows - 2:
                self.g.carve(max(1, r - 1), r, max(1, c - 1), min(self.cols - 2, c + 1))
        self.freeze()
        return self.shape
