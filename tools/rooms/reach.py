"""Where the player can go in a room, with the moves of moves.py.

The room is a graph of places a body can be: standing on a floor cell
('f', over a full top or a one-way platform's top), standing on a slope
('s', in the slope's cell), crawling under a low roof ('c', a slab's cell
over a floor) and swimming ('w', any cell under the water line). Its edges
are the moves: walk to the next column (up and down slopes), walk off a
ledge and drop, crawl into a low way, along it and out, jump (up onto
ledges, up through one-way platforms, across gaps), swim, leap out of the
water onto a ledge, ride a moving platform, and leave by an opening of the
room's edge.

`Reach(grid, ...)` answers what can be reached from a start and the moves
that get there, which the generator writes as the room's designed ways.
"""
import heapq

import moves
from grid import CELL, FLAT_PLATFORM, PLATFORM, PLATFORM_CORNERS, SLAB, SOLID, floor_slope

FLAT_TOPS = ("block", "block_ice", "block_destructable", "wedge_right_mirrored", "wedge_left_mirrored",
             "wedge_right_ice_mirrored", "wedge_left_ice_mirrored", SLAB) + FLAT_PLATFORM

# Water is slow and its fish bite: a way keeps out of it where a jump or two
# go round.
COST = {"walk": 1.0, "crawl": 3.0, "drop": 2.0, "jump": 5.0, "swim": 6.0, "leap": 5.0, "ride": 25.0, "leave": 0.0}


class Reach:
    def __init__(self, grid, rides=(), gates=(), kit="heavy", shafts=()):
        """`rides`: ((r, c), (r, c)) pairs of floor places a moving
        platform carries the player from and to; `gates`: {(r, c):
        (object, x, y)} cells a door or barrier stands in until it goes;
        `kit`: whose jumps (moves.KITS); `shafts`: (r, c) cells a lift
        rides through (a body falling into one lands on the lift, which
        carries it off: no place is planned in them, nor a drop through
        them)."""
        self.g = grid
        self.kit = kit
        self.shafts = set(shafts)
        self.rides = {}
        for a, b in rides:
            self.rides.setdefault(("f",) + a, []).append(("f",) + b)
        self.gates = dict(gates)
        g = grid
        # Open cells counted upwards: openup[r][c] is how many cells from r
        # up (r included) are open to a rising body.
        self.openup = [[0] * g.cols for _ in range(g.rows)]
        for r in range(g.rows):
            for c in range(g.cols):
                if g.open(r, c):
                    self.openup[r][c] = 1 + (self.openup[r - 1][c] if r > 0 else 0)
        self.nodes = set()
        for r in range(g.rows):
            for c in range(g.cols):
                for kind in ("f", "s", "w", "c"):
                    if self.valid((kind, r, c)):
                        self.nodes.add((kind, r, c))
        self.by_col = [[] for _ in range(g.cols)]
        for node in sorted(self.nodes):
            self.by_col[node[2]].append(node)
        self._edges = {}

    # ------------------------------------------------------------ places

    def clear_up(self, r, c, n):
        """n open cells from row r upwards in column c."""
        return 0 <= c < self.g.cols and 0 <= r < self.g.rows and self.openup[r][c] >= n

    def top_piece(self, r, c):
        """A jump-through cell with none over it: the game makes it a top."""
        return self.g.get(r, c) in PLATFORM and self.g.get(r - 1, c) not in PLATFORM

    def top_of_stack(self, r, c):
        """A top the game lands a body on. A jump-through piece's box reaches
        3 px into the cells round it, and a top with another top just over
        its box (diagonally up a cell, its shape filling the corner that
        box reaches: a square's, not the low end of a ramp going on up) is
        taken for one under it: it holds nothing."""
        if not self.top_piece(r, c):
            return False
        return not any(self.top_piece(r - 1, c + d) and -d in PLATFORM_CORNERS[self.g.get(r - 1, c + d)]
                       for d in (-1, 1))

    def holds(self, r, c):
        """Whether the cell at (r, c) is a flat top to stand on."""
        k = self.g.get(r, c)
        if not self.g.inside(r, c):
            return False
        if k in FLAT_PLATFORM:
            return self.top_of_stack(r, c)
        return k in FLAT_TOPS

    def valid(self, node):
        kind, r, c = node
        g = self.g
        # (In a lift's shaft the lift comes down on a body or carries it.)
        if not g.inside(r, c) or (r, c) in self.shafts:
            return False
        if kind == "w":
            return g.wet(r, c) and g.get(r, c) not in SOLID
        if g.wet(r, c) or (r, c) in g.spikes:
            return False
        if kind == "c":
            return g.get(r, c) == SLAB and self.holds(r + 1, c)
        if kind == "f":
            # (On the floor in a one-way ramp's foot too: he walks through a
            # ramp from below and under it.)
            return g.open(r, c) and g.get(r, c) not in FLAT_PLATFORM and self.holds(r + 1, c) and \
                self.clear_up(r, c, moves.STAND_ROWS)
        k = g.get(r, c)
        if not floor_slope(k):
            return False
        if k in PLATFORM and not self.top_of_stack(r, c):
            return False
        return self.clear_up(r - 1, c, moves.STAND_ROWS)

    @staticmethod
    def feet(node):
        kind, r, c = node
        if kind in ("f", "c"):
            return (r + 1) * CELL
        return r * CELL + CELL // 2

    @staticmethod
    def point(node):
        """The player's origin standing (or swimming) there."""
        kind, r, c = node
        return c * CELL + CELL // 2, Reach.feet(node) - CELL // 2

    def node_at(self, x, y):
        """The place of a player whose origin is at (x, y): standing on the
        floor under it, or swimming there."""
        c = int(x // CELL)
        feet = y + CELL // 2
        best = None
        if not 0 <= c < self.g.cols:
            return None
        for node in self.by_col[c]:
            d = Reach.feet(node) - feet
            if node[0] == "w":
                d = abs(node[1] * CELL + CELL // 2 - y)
            if -CELL // 2 <= d <= 3 * CELL and (best is None or abs(d) < best[0]):
                best = (abs(d), node)
        return best[1] if best else None

    def place_near(self, x, y):
        """Where the player stands to reach something at (x, y): the place in
        its column or beside it nearest under it."""
        best = None
        for node in sorted(self.nodes):
            if node[0] == "c":
                continue
            px, py = Reach.point(node)
            if abs(px - x) > 1.5 * CELL:
                continue
            d = abs(px - x) + abs(py - y) * (1 if py >= y - CELL else 3)
            if best is None or d < best[0]:
                best = (d, node)
        return best[1] if best else None

    def near(self, c, cols):
        for cc in range(max(0, c - cols), min(self.g.cols, c + cols + 1)):
            yield from self.by_col[cc]

    # ------------------------------------------------------------ moves

    # How many columns from a place its moves look: a jump's five, and the
    # column beside those for a one-way top's neighbours.
    MOVES_LOOK = 6

    def moves_from(self, other, col):
        """Takes the moves `other` (the same room but for a change in column
        `col`) has worked out for places too far from the change to see it."""
        for node, out in other._edges.items():
            if abs(node[2] - col) > self.MOVES_LOOK and node in self.nodes:
                self._edges[node] = out

    def step(self, node, d):
        """Walking one column in direction d from a floor place: the place
        reached, ("fall", r, c) where the floor ends, ("out", r) off the
        room's side, or None at a wall. Under a low roof the body crawls
        on under it or out to a floor level with it."""
        kind, r, c = node
        if kind == "c":
            for cand in (("c", r, c + d), ("f", r, c + d)):
                if cand in self.nodes:
                    return cand
            return None
        if kind == "s":
            uphill = floor_slope(self.g.get(r, c)) == d
            if uphill and self.g.get(r, c) in PLATFORM:
                return None  # a one-way slope is walked down, not up
            row = r - 1 if uphill else r
        else:
            row = r
        c2 = c + d
        if c2 < 0 or c2 >= self.g.cols:
            return ("out", row)
        for cand in (("s", row, c2), ("f", row, c2), ("s", row + 1, c2), ("c", row, c2)):
            if cand in self.nodes:
                k = floor_slope(self.g.get(cand[1], c2))
                if cand[0] == "s" and cand[1] == row and (k != d or self.g.get(row, c2) in PLATFORM):
                    continue
                if cand[0] == "s" and cand[1] == row + 1 and k != -d:
                    continue
                return cand
        if self.g.wet(row, c2) and self.g.get(row, c2) not in SOLID:
            return ("w", row, c2)
        if self.g.open(row, c2) and self.clear_up(row, c2, moves.STAND_ROWS):
            return ("fall", row, c2)
        return None

    def fall(self, r, c):
        """Where a body falling from cell (r, c) lands: a place, or ("down",)
        out of the room's bottom; None where it lands on nothing the
        planner plans (rock, a low roof, a lift)."""
        g = self.g
        for rr in range(r, g.rows):
            if not g.inside(rr, c):
                break
            if (rr, c) in self.shafts:
                return None
            if g.wet(rr, c) and g.get(rr, c) not in SOLID:
                return ("w", rr, c)
            for kind in ("s", "f"):
                if (kind, rr, c) in self.nodes:
                    return (kind, rr, c)
            if g.get(rr, c) in SOLID or g.get(rr, c) == SLAB:
                return None
        return ("down",)

    def band_open(self, c0, c1, top, bottom):
        """Every cell of columns c0..c1 and rows top..bottom open."""
        if top < 0:
            return False
        n = bottom - top + 1
        return all(self.clear_up(bottom, c, n) for c in range(min(c0, c1), max(c0, c1) + 1))

    def jump_shape(self, a, b):
        """A jump from place a to place b: its rise in whole rows (a half row
        counts as one), its reach in columns, whether it lands on a one-way
        top and whether the take-off's floor goes on a cell behind it (a
        run-up)."""
        rb, cb = b[1], b[2]
        rise = -(-(Reach.feet(a) - Reach.feet(b)) // CELL)
        landing = self.g.get(rb + 1, cb) if b[0] == "f" else self.g.get(rb, cb)
        d = 1 if cb > a[2] else -1
        run = a[0] == "f" and ("f", a[1], a[2] - d) in self.nodes
        return rise, abs(cb - a[2]), landing in PLATFORM, run

    def runs_up(self, a, b):
        """Whether the jump from a lands on b only with the run-up (one
        straight up through a one-way top needs none)."""
        rise, reach, oneway, run = self.jump_shape(a, b)
        return run and reach > 0 and not moves.jump_lands(rise, reach, oneway, self.kit)

    def jump_ok(self, a, b):
        """A jump from place a lands on place b."""
        ra, ca = a[1], a[2]
        rb, cb = b[1], b[2]
        if self.g.get(rb, cb) in PLATFORM:
            return False  # a one-way ramp is walked down onto (or under), not jumped onto
        fa, fb = Reach.feet(a), Reach.feet(b)
        rise, reach, oneway, run = self.jump_shape(a, b)
        if reach == 0:
            # Straight up through a one-way platform onto its top.
            if b[0] != "f" or self.g.get(rb + 1, cb) not in PLATFORM or rise > moves.THROUGH_RISE or rise < 1:
                return False
            return self.band_open(ca, ca, rb - 1, ra)
        d = 1 if cb > ca else -1
        # A cell of the same floor behind gives a run-up (for a kit whose
        # running jump goes further).
        if not moves.jump_lands(rise, reach, oneway, self.kit, run):
            return False
        need = moves.JUMP_HEADROOM if reach >= 3 else min(moves.JUMP_HEADROOM, max(rise, 0) + 2)
        top = min(fa // CELL - need, rb - moves.STAND_ROWS)
        # Open over the take-off and the landing down to the body there, and
        # between them down to the higher of the two.
        body_a = ra if a[0] == "f" else ra - 1
        body_b = rb if b[0] == "f" else rb - 1
        # A face right in front of the body stops the run-up and the first
        # of the jump's way: over it only onto its own top.
        if reach >= 2 and not self.g.open(body_a, ca + d):
            return False
        for c in range(ca, cb + d, d):
            bottom = body_a if c == ca else body_b if c == cb else min(body_a, body_b)
            if not self.band_open(c, c, top, bottom):
                return False
        # Falling, a body lands on the first one-way platform under it: one
        # under the take-off, or one over the landing that the jump rises
        # through (a jump across to a floor no higher goes to its full
        # height; even one let go at once lifts the feet JUMP_LEAST_PX, and
        # the game pulls a body up onto a top it has sunk into).
        least = moves.FULL_RISE_PX if reach >= 2 and fb >= fa else moves.JUMP_LEAST_PX
        for r in range(body_a + 1, body_b + 1):
            if self.g.get(r, cb) in PLATFORM:
                return False
        for r in range(0, rb + 1):
            if fa - least < r * CELL < fb and self.top_piece(r, cb):
                return False
        return True

    def edge_cost(self, b, d):
        """A landing at a floor's far end (where a jump drifting on falls
        off) or at its near end (where a short one falls back) costs more
        than one in its middle."""
        if not d:
            return 0
        d = 1 if d > 0 else -1
        cost = 0
        if (b[0], b[1], b[2] + d) not in self.nodes:
            cost += 3
        if (b[0], b[1], b[2] - d) not in self.nodes:
            cost += 1
        return cost

    def edges(self, node):
        if node in self._edges:
            return self._edges[node]
        out = []
        kind, r, c = node
        g = self.g
        if kind in ("c", "f"):
            # Into a low way, along it and out: crawled.
            for d in (-1, 1):
                nxt = self.step(node, d)
                if nxt and (kind == "c" or nxt[0] == "c"):
                    out.append(("crawl", nxt, COST["crawl"]))
        if kind == "c":
            self._edges[node] = out
            return out
        if kind in ("f", "s"):
            for d in (-1, 1):
                nxt = self.step(node, d)
                if nxt is None or nxt[0] == "c":
                    continue
                if nxt[0] == "out":
                    out.append(("leave", ("exit", "left" if d < 0 else "right", nxt[1]), 1))
                elif nxt[0] == "fall":
                    land = self.fall(nxt[1], nxt[2])
                    if land == ("down",):
                        out.append(("leave", ("exit", "bottom", nxt[2]), 2))
                    elif land:
                        out.append(("drop", land, COST["drop"] + 0.1 * (land[1] - r)))
                else:
                    out.append(("walk" if nxt[0] != "w" else "swim", nxt, COST["walk"]))
            for b in self.near(c, 5):
                if b[0] in ("w", "c") or b == node:
                    continue
                if self.jump_ok(node, b):
                    out.append(("jump", b, COST["jump"] + abs(b[2] - c) + self.edge_cost(b, b[2] - c)))
            # Out through an opening in the ceiling.
            origin = Reach.feet(node) - CELL // 2
            if self.clear_up(r - 1, c, r) and origin - moves.EXIT_RISE_PX < -10:
                out.append(("leave", ("exit", "top", c), 3))
            for b in self.rides.get(node, ()):
                out.append(("ride", b, COST["ride"]))
        else:
            for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                b = ("w", r + dr, c + dc)
                if b in self.nodes:
                    out.append(("swim", b, COST["swim"]))
                elif not g.inside(r + dr, c + dc) and dc:
                    out.append(("leave", ("exit", "left" if dc < 0 else "right", r), 1))
                elif not g.inside(r + dr, c + dc) and dr > 0:
                    out.append(("leave", ("exit", "bottom", c), 1))
            if not g.wet(r - 1, c):
                # At the surface: up onto a floor near the water line.
                for b in self.near(c, moves.LEAP_REACH):
                    if b[0] in ("w", "c"):
                        continue
                    rise = g.water - Reach.feet(b) // CELL
                    top = Reach.feet(b) // CELL - moves.STAND_ROWS - 1
                    body = b[1] if b[0] == "f" else b[1] - 1
                    if 0 <= rise <= moves.LEAP_RISE and self.band_open(c, c, top, r - 1) and \
                            self.band_open(b[2], b[2], top, body):
                        out.append(("leap", b, COST["leap"]))
        self._edges[node] = out
        return out

    # ------------------------------------------------------------ search

    def search(self, start):
        """The cheapest way from `start` to every place and exit: {target:
        (cost, previous, move)} where a target is a place or ("exit", edge,
        along)."""
        best = {start: (0.0, None, None)}
        queue = [(0.0, start)]
        while queue:
            cost, node = heapq.heappop(queue)
            if cost > best[node][0] or node[0] == "exit":
                continue
            for move, b, step in self.edges(node):
                nc = cost + step
                if b not in best or nc < best[b][0] - 1e-9:
                    best[b] = (nc, node, move)
                    heapq.heappush(queue, (nc, b))
        return best

    @staticmethod
    def path(best, target):
        """The moves from the search's start to `target`: [(move, place)]."""
        out = []
        while best[target][1] is not None:
            _, prev, move = best[target]
            out.append((move, target))
            target = prev
        out.reverse()
        return out

    def reverse_reach(self):
        """For every place, the exits ("exit", edge, along) it can reach."""
        into = {}
        exits = set()
        for node in self.nodes:
            for _, b, _ in self.edges(node):
                into.setdefault(b, []).append(node)
                if b[0] == "exit":
                    exits.add(b)
        out = {}
        for e in exits:
            seen, todo = {e}, [e]
            while todo:
                n = todo.pop()
                for p in into.get(n, ()):
                    if p not in seen:
                        seen.add(p)
                        todo.append(p)
            for n in seen:
                out.setdefault(n, set()).add(e)
        return out
