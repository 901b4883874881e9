"""Rooms drawn by hand: layouts/NAME.txt holds a room's cells as text.

    # a comment
    water ROW                  the water line: rows ROW and down are under it
    platform COL ROW SWING [up] [left] [stop=ROW2]
                               a moving platform at the cell, with its swing
                               marker (swing2, swing3, swing4 or swing8), `up`
                               for a lift, `left` to start the other way;
                               `stop=ROW2` puts a lift a few pixels off the
                               cell, so that its lowest stop seats a rider a
                               pixel over the top of row ROW2 (as a generated
                               lift is put over its board)
    mark LETTER OBJECT         the cells drawn LETTER are where the plan's
                               floor placements of OBJECT stand, in order
                               (a door's letter is its upper cell)
    grid
    ....the rows of cells, one character a cell...
    end

The characters are those of grid.SYMBOLS ('#' rock, '.' air, '=' a one-way
platform, '/' and '\\' floors rising to the right and to the left, '7' and
'F' ceilings falling to the right and to the left, 'I' ice and '}' '{' ']'
'[' its slopes, '>' and '<' one-way slopes, 'X' a breakable block, '-' a
low roof, a slab a crawl passes under) and '^'
for air with spikes lying in it, and the mark letters (air). The grid is
exactly the room's size in cells. An edge's air cells are its openings:
each must lie where its exit word leads somewhere (or hold the arrival of
a word its edge does not use); a side opening is three cells high over a
floor, one in the ceiling three wide over a landing (with a step of rock a
row over it in the middle, the way out for a heavy item in hand), one in
the floor two wide.
"""
import os

import moves
import shaper
from grid import CELL, KINDS, PLATFORM, SOLID, Grid
from moves import SWING_REACH
from plan import PlanError

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, "layouts", name + ".txt")


def exists(name):
    return os.path.exists(path(name))


def read(name, cols, rows):
    """The layout's grid, its moving platforms and its marks."""
    where = path(name)
    g = Grid(cols, rows)
    platforms, marks, grid_rows = [], {}, None
    with open(where, encoding="utf-8") as f:
        lines = f.read().split("\n")
    n = 0
    while n < len(lines):
        line = lines[n]
        n += 1
        words = line.split("#", 1)[0].split() if grid_rows is None else None
        if grid_rows is None and not words:
            continue
        if grid_rows is None and words[0] == "grid":
            grid_rows = []
            continue
        if grid_rows is not None:
            if line.strip() == "end":
                break
            grid_rows.append((n, line.rstrip()))
            continue
        if words[0] == "water" and len(words) == 2:
            g.water = int(words[1])
        elif words[0] == "platform" and len(words) >= 4:
            platforms.append((int(words[1]), int(words[2]), words[3], set(words[4:])))
        elif words[0] == "mark" and len(words) == 3 and len(words[1]) == 1:
            marks[words[1]] = words[2]
        else:
            raise PlanError("%s:%d: expected 'water', 'platform', 'mark' or 'grid'" % (where, n))
    if grid_rows is None or len(grid_rows) != rows:
        raise PlanError("%s: the grid must have %d rows ending with 'end'" % (where, rows))
    spots = {}
    for r, (line_no, text) in enumerate(grid_rows):
        if len(text) != cols:
            raise PlanError("%s:%d: a row of the grid must be %d cells long" % (where, line_no, cols))
        for c, ch in enumerate(text):
            if ch == "^":
                g.cell[r][c] = None
                g.spikes.add((r, c))
            elif ch in marks:
                g.cell[r][c] = None
                spots.setdefault(marks[ch], []).append((r, c))
            elif ch in KINDS:
                g.cell[r][c] = KINDS[ch]
            else:
                raise PlanError("%s:%d: '%s' is no cell" % (where, line_no, ch))
    return g, platforms, spots


def air_runs(g, edge):
    """The runs (first, last) of air cells along an edge."""
    if edge in ("left", "right"):
        c = 0 if edge == "left" else g.cols - 1
        cells = [g.cell[r][c] is None for r in range(g.rows)]
    else:
        r = 0 if edge == "top" else g.rows - 1
        cells = [g.cell[r][c] is None for c in range(g.cols)]
    runs, start = [], None
    for k, open_ in enumerate(cells + [False]):
        if open_ and start is None:
            start = k
        elif not open_ and start is not None:
            runs.append((start, k - 1))
            start = None
    return runs


def lift_floors(g, c, stop):
    """The places (r, c) beside a lift in column c whose floor a rider at
    its stop (the top's y, px) steps off onto and boards it from: a floor
    whose top lies less than a cell under the stop, or rock up to a step
    over it (a one-way top is not walked up onto)."""
    out = []
    for side in (c - 1, c + 1):
        for r in range(1, g.rows):
            top, kind = r * CELL, g.get(r, side)
            over = moves.STEP_PX if kind in SOLID else 0
            if g.get(r - 1, side) is None and kind in SOLID + PLATFORM and stop - over <= top < stop + CELL:
                out.append((r - 1, side))
                break
    return out


def shape(room, openings, water):
    """The Shape of a drawn room, its openings found where the plan's exits
    need them."""
    cols, rows = room.width // CELL, room.height // CELL
    g, platforms, spots = read(room.name, cols, rows)
    where = path(room.name)
    out = shaper.Shape(g)
    out.spots = spots
    for r, c in sorted(g.spikes):
        out.instances.append(("spikes", c * CELL, r * CELL, {}))
    for c, r, swing, flags in platforms:
        reach = SWING_REACH.get(swing)
        if reach is None:
            raise PlanError("%s: %s is no swing marker" % (where, swing))
        stops = [f for f in flags if f.startswith("stop=")]
        if set(flags) - {"up", "left"} - set(stops) or len(stops) > 1 or (stops and "up" not in flags):
            raise PlanError("%s: a platform's words after its swing are up, left and (a lift's) stop=ROW" % where)
        x, y = c * CELL, r * CELL
        if stops:
            # (Put as the generator puts its own lifts over their boards.)
            stop = stops[0][len("stop="):]
            if not stop.isdigit():
                raise PlanError("%s: stop=%s is no row" % (where, stop))
            y = moves.lift_put_over(swing, "left" in flags, int(stop) * CELL)
            if abs(y - r * CELL) >= CELL:
                raise PlanError("%s: a lift at row %d stops over row %s only from %d px off its cell" %
                                (where, r, stop, y - r * CELL))
        out.instances.append(("moving_platform_generic", x, y, {}))
        out.instances.append((swing, x, y, {}))
        if "up" in flags:
            out.instances.append(("platform_up_marker", x, y, {}))
        if "left" in flags:
            out.instances.append(("turret_left_marker", x, y, {}))
        # A ferry carries its rider either way, a lift up and down: on
        # from a floor beside its lowest stop, off to one beside its
        # highest (either side), and back.
        if "up" in flags:
            rise, sink = moves.lift_reach(swing, "left" in flags)
            lows, highs = lift_floors(g, c, y + sink), lift_floors(g, c, y - rise)
            if not lows or not highs:
                raise PlanError("%s: the lift at column %d has no floor beside its %s stop (%d px)" %
                                (where, c, "lowest" if not lows else "highest", y + sink if not lows else y - rise))
            for low in lows:
                for high in highs:
                    out.rides.append((high, low))
                    out.rides.append((low, high))
            out.add_shaft(c, r)
        else:
            out.rides.append(((r - 1, c - reach - 1), (r - 1, c + reach + 1)))
            out.rides.append(((r - 1, c + reach + 1), (r - 1, c - reach - 1)))
    if water and g.water is None:
        raise PlanError("%s: the plan floods the room, the layout has no water line" % where)
    for edge in ("left", "right", "top", "bottom"):
        runs = air_runs(g, edge)
        mine = [o for o in openings if o.edge == edge]
        for o in mine:
            lo, hi = int(o.lo // CELL), int(-(-o.hi // CELL)) - 1
            inside = [run for run in runs if lo <= run[0] and run[1] <= hi]
            if edge in ("left", "right"):
                if not inside:
                    # A closed alcove: the air just inside the wall.
                    c = 1 if edge == "left" else cols - 2
                    inside = [(r, r) for r in range(max(lo, 1), min(hi, rows - 2) + 1)
                              if g.cell[r][c] is None and g.cell[r + 1][c] is not None]
                    if o.open or not inside:
                        raise PlanError("%s: no opening on the %s edge for %s" % (where, edge, o.word))
                a, b = inside[-1]
                o.floor = b + 1
                x = int(1.5 * CELL) if edge == "left" else cols * CELL - int(1.5 * CELL)
                o.point = (x, o.floor * CELL - CELL // 2)
            elif edge == "top":
                if not inside and o.open:
                    raise PlanError("%s: no opening in the ceiling for %s" % (where, o.word))
                a, b = inside[0] if inside else (lo + 1, lo + 3)
                o.first = a
                landing = next((r for r in range(1, rows) if g.cell[r][a + 1] in PLATFORM + SOLID), 2)
                o.landing = landing
                o.point = ((a + 1.5) * CELL, landing * CELL - CELL // 2)
            else:
                if not inside and o.open:
                    raise PlanError("%s: no opening in the floor for %s" % (where, o.word))
                a, b = inside[0] if inside else (lo + 1, lo + 2)
                o.first = a
                ground = next((r for r in range(rows - 1, 0, -1) if g.cell[r - 1][a - 1] is None), rows - 2)
                o.point = ((a - 1) * CELL + CELL // 2, ground * CELL - CELL // 2)
        for a, b in runs:
            ends = [o for o in mine if (o.floor if edge in ("left", "right") else o.first) is not None]
            owned = any(int(o.lo // CELL) <= a and b <= int(-(-o.hi // CELL)) - 1 and o.open for o in ends)
            if not owned:
                raise PlanError("%s: the %s edge is open at cells %d to %d, where no exit leads" % (where, edge, a, b))
    return out
