"""What a room's plan puts in it, on the shape the shaper made.

Placements that change the terrain come first: a locked door stands in the
doorway of a nook it shuts, an ammunition crate in a vault of breakable
blocks, a plan's one-way ledge over the floor, a ledge under a fixed object
that asks for one. Then the rest, on the floors the player can reach: the
counted objects spread over the room's standing places, a lock on its
door, a marker under what needs one, a bench floating beside its fountain;
things in the air, in the water, under the roof and along the sky; gates
across the openings the plan closes.
"""
from grid import CELL, FULL, PLATFORM, SOLID, floor_slope, full_side
from moves import SWING_REACH
from plan import PlanError

DOORS = ("door", "door_low", "door_haven")


class Placer:
    def __init__(self, builder):
        self.b = builder
        self.g = builder.grid
        self.instances = builder.instances
        self.taken = set()   # (row, col) of standing places already used
        self.nooks = []      # (row, first col, last col) of the nooks doors shut

    def fail(self, why):
        raise PlanError("%s: %s" % (self.b.room.name, why))

    # ------------------------------------------------------------ floors

    def flat_runs(self, wet=False):
        """Runs of floor: (row, first, last) of standing cells at one level
        over full ground, as the cells give them."""
        g = self.g
        runs = []
        for r in range(1, g.rows - 1):
            c = 1
            while c < g.cols - 1:
                if self.stands(r, c, wet):
                    a = c
                    while c < g.cols - 1 and self.stands(r, c, wet):
                        c += 1
                    runs.append((r, a, c - 1))
                else:
                    c += 1
        return runs

    def stands(self, r, c, wet=False):
        g = self.g
        if not (g.air(r, c) and g.air(r - 1, c)) or (r, c) in g.spikes:
            return False
        if g.wet(r, c) and not wet:
            return False
        return g.get(r + 1, c) in ("block", "block_ice")

    # ------------------------------------------------------------ nooks and doors

    def nook(self, obj, lock, opts):
        """A door shutting a nook: one the shaper dug into a hill's face, or
        else a flat run's end against a wall walled in over three columns,
        three rows high, with the door in its doorway; the lock stands on
        the floor at the door's outer side."""
        g = self.g
        drawn = getattr(self.b.shape, "spots", {}).get(obj)
        if drawn:
            r, c = drawn.pop(0)
            x, y = c * CELL, r * CELL
            self.instances.append((obj, x, y, dict(opts)))
            if lock:
                # On the side the door is come to from: the longer way
                # along its floor (the shorter is what it shuts).
                run = [next((k for k in range(1, g.cols) if not g.open(r + 1, c + d * k)), g.cols) for d in (-1, 1)]
                self.instances.append((lock, x + CELL if run[1] > run[0] else x, self.lock_y(lock, y), {}))
            self.b.gates[(r, c)] = (obj, x, y)
            self.b.gates[(r + 1, c)] = (obj, x, y)
            return
        # A nook the plan's own doors have since filled in is passed by.
        made = [n for n in self.b.shape.nooks if not n.get("used") and
                all(g.air(rr, cc) for cc in n["inside"] + [n["face"]] for rr in (n["row"] - 1, n["row"]))]
        if made:
            n = made[0]
            n["used"] = True
            r, face = n["row"], n["face"]
            x, y = face * CELL, (r - 1) * CELL
            self.instances.append((obj, x, y, dict(opts)))
            if lock:
                self.instances.append((lock, x if n["front"] < 0 else x + CELL, self.lock_y(lock, y), {}))
            self.b.gates[(r, face)] = (obj, x, y)
            self.b.gates[(r - 1, face)] = (obj, x, y)
            for c in n["inside"] + [face]:
                self.taken.add((r, c))
            self.nooks.append((r, min(n["inside"]), max(n["inside"])))
            return
        best = None
        for r, a, b in self.flat_runs():
            if b - a + 1 < 5 or r < 5:
                continue
            for end, d in ((a, 1), (b, -1)):
                wall = g.get(r, end - d) in SOLID and g.get(r - 1, end - d) in SOLID and g.get(r - 2, end - d) in SOLID
                inside = [end + d * k for k in range(3)]
                door = end + d * 3
                cells = [(rr, cc) for cc in inside + [door] for rr in range(r - 3, r + 1)]
                if any(cell in g.keep for cell in cells) or any((r, cc) in self.taken for cc in inside + [door]):
                    continue
                if any(abs(cc - x // CELL) <= 4 and abs(r - (y + 32) // CELL) <= 3 for x, y in self.b.arrivals()
                       for cc in inside + [door]):
                    continue
                score = (wall, self.b.rng.random())
                if best is None or score > best[0]:
                    best = (score, r, inside, door, d)
        if best is None:
            self.fail("no floor for a nook behind a %s" % obj)
        _, r, inside, door, d = best
        lo, hi = min(inside + [door]), max(inside + [door])
        # The nook's back wall, its roof and the rock over its doorway: the
        # nook is the three rows over the floor (r the lowest).
        back = inside[0] - d
        for rr in range(r - 2, r + 1):
            g.set(rr, back, "block", force=True)
        for cc in range(lo, hi + 1):
            g.set(r - 3, cc, "block", force=True)
        g.set(r - 2, door, "block", force=True)
        # Up to the roof or the floor over it, where one is near.
        for cc in range(lo - 0, hi + 1):
            for rr in range(r - 4, 0, -1):
                if not g.air(rr, cc) or r - rr > 5:
                    break
                g.set(rr, cc, "block", force=True)
        g.protect(r - 3, r + 1, lo - 1, hi + 1)
        x, y = door * CELL, (r - 1) * CELL
        self.instances.append((obj, x, y, dict(opts)))
        if lock:
            lx = x + CELL if d > 0 else x
            self.instances.append((lock, lx, self.lock_y(lock, y), {}))
        self.b.gates[(r, door)] = (obj, x, y)
        self.b.gates[(r - 1, door)] = (obj, x, y)
        for cc in inside + [door]:
            self.taken.add((r, cc))
        self.nooks.append((r, min(inside), max(inside)))

    def lock_y(self, lock, door_y):
        """Where a door's lock hangs: on the door's edge, the bottom of its
        box on the floor the door stands on."""
        return door_y + 2 * CELL - self.b.foot(lock)

    # ------------------------------------------------------------ vaults and ledges

    def vault(self, obj, wall, wide, opts):
        """`obj` on the floor, shut in a low vault of `wall` pieces `wide`
        cells across: walled on both sides and roofed, two cells high, so a
        walk jumps over it and only what breaks the walls gets in."""
        g = self.g
        choices = []
        for r, a, b in self.flat_runs():
            for c in range(a + 2, b - wide - 1):
                cols = range(c - 1, c + wide + 1)
                if any((r, k) in self.taken for k in range(c - 2, c + wide + 2)):
                    continue
                if all(g.air(rr, k) and (rr, k) not in g.keep for rr in range(r - 4, r + 1) for k in cols):
                    choices.append((r, c))
        if not choices:
            self.fail("no free floor for a vault")
        r, c = choices[len(choices) // 2]
        ground = (r + 1) * CELL
        self.instances.append((obj, c * CELL + wide * CELL // 2, ground - self.b.foot(obj), opts))
        self.b.vaulted.add((obj, c * CELL + wide * CELL // 2, ground - self.b.foot(obj)))
        self.b.shut.update((r, k) for k in range(c, c + wide))
        cells = [(r, c - 1), (r, c + wide)] + [(r - 1, k) for k in range(c - 1, c + wide + 1)]
        for rr, k in sorted(cells):
            self.instances.append((wall, k * CELL, rr * CELL, {}))
            g.set(rr, k, "block_destructable", force=True)
        g.protect(r - 3, r, c - 2, c + wide + 1)
        for k in range(c - 2, c + wide + 2):
            self.taken.add((r, k))

    def ledge(self, obj, count):
        """`count` cells of `obj` in one row three cells over a free floor: a
        one-way ledge a walk passes under and a jump lands on."""
        g = self.g
        spans = []
        for r, a, b in self.flat_runs():
            top = r - 2
            for c in range(a + 1, b - count):
                if any((r, k) in self.taken for k in range(c - 1, c + count + 1)):
                    continue
                if all(g.air(rr, k) and (rr, k) not in g.keep for rr in range(top - 1, r + 1)
                       for k in range(c - 1, c + count + 1)):
                    spans.append((top, c))
        if not spans:
            self.fail("no free air for a ledge of %s" % obj)
        top, c = spans[len(spans) // 2]
        for k in range(c, c + count):
            g.set(top, k, obj, force=True)
        g.protect(top - 2, top + 2, c - 1, c + count)

    def ledge_under(self, x, foot):
        """A one-way ledge three cells wide whose top is at or just under
        `foot`, and rungs up to it from the floor under it."""
        g = self.g
        row, c = int(-(-foot // CELL)), int(x // CELL)
        for k in range(c - 1, c + 2):
            if g.air(row, k):
                g.set(row, k, "block2", force=True)
        g.protect(row - 2, row, c - 1, c + 1)
        for side in (2, -3):
            k = c + side
            below = None
            for r in range(row + 1, g.rows):
                if g.get(r, k) in SOLID or g.get(r, k) in PLATFORM:
                    below = r
                    break
            if below is None or not all(g.air(r, k) and g.air(r, k + 1) for r in range(row, below)):
                continue
            r = row + 2
            while r <= below - 2:
                g.set(r, k, "block2", force=True)
                g.set(r, k + 1, "block2", force=True)
                r += 2
            return

    # The wall a bracket leans on, by its kind: the side its rock fills.
    BRACKET_WALL = {"wedge_left2_mirrored": -1, "wedge_right2_mirrored": 1}

    def brackets(self, obj, count):
        """`count` ends of one-way ledges against a wall made brackets of
        `obj` (its rock side on the wall), spread along the room: the board's
        end cell, where the ledge hangs over air."""
        g = self.g
        side = self.BRACKET_WALL.get(obj)
        if side is None:
            self.fail("%s is no bracket (on=bracket takes %s)" % (obj, " or ".join(sorted(self.BRACKET_WALL))))
        ends = [(r, c) for r in range(1, g.rows - 1) for c in range(1, g.cols - 1)
                if g.get(r, c) == "block2" and g.get(r - 1, c) is None and g.air(r + 1, c) and
                full_side(g.get(r, c + side), (0, -side)) and g.get(r, c - side) in PLATFORM + (None,)]
        if len(ends) < count:
            self.fail("%d ledge ends against a wall for %d %s" % (len(ends), count, obj))
        for r, c in self.spaced(ends, count):
            g.set(r, c, obj, force=True)

    def ramps(self, obj, count):
        """`count` one-way ramps of `obj` down from the end of a floor (or of
        a one-way ledge) to a floor two to eight rows under it, away from
        that end (a ramp rising to the left goes down to the right): each
        slope over air down to that floor's row at least, with two rows of
        air over it, the last resting on the floor, which goes on beyond
        it."""
        g = self.g
        d = -floor_slope(obj) if obj in PLATFORM else 0
        if not d:
            self.fail("%s is no one-way slope (on=ramp takes wedge_left2 or wedge_right2)" % obj)

        def free(r, c):
            return g.air(r, c) and (r, c) not in g.keep and not g.wet(r, c)

        found = []
        for t in range(3, g.rows - 2):
            for e in range(1, g.cols - 1):
                # The end of a floor of rock, or of a one-way ledge (the top
                # of its stack).
                if not (g.get(t, e) in FULL or g.get(t, e) == "block2") or not g.air(t - 1, e) or \
                        not free(t, e + d):
                    continue
                for k in range(2, 9):
                    # The ramp's foot: its last slope on the floor k rows
                    # under the end, which goes on beyond it; air under the
                    # slopes before it down to that floor's row at least.
                    cells = [(t + i, e + d * (i + 1)) for i in range(k)]
                    low, foot, last = t + k, cells[-1][1], e + d * (k + 1)
                    if not 1 <= last <= g.cols - 2 or g.get(low, foot) not in FULL:
                        continue
                    ok = all(free(r, c) and free(r - 1, c) and free(r - 2, c) and
                             all(free(rr, c) for rr in range(r + 1, low)) for r, c in cells) and \
                        free(low - 1, last) and free(low - 2, last) and g.get(low, last) in FULL
                    if ok:
                        found.append((t, e, cells))
                        break
        if len(found) < count:
            self.fail("%d floor ends with room for a one-way ramp down of %s, not %d" % (len(found), obj, count))
        for t, e, cells in self.spaced(found, count, key=lambda f: (f[1], f[0])):
            for r, c in cells:
                g.set(r, c, obj, force=True)
            g.protect(t - 2, t + len(cells), min(e, e + d * (len(cells) + 1)), max(e, e + d * (len(cells) + 1)))

    def ferries(self, obj, count, swing, markers):
        """`count` moving platforms swinging across a gap in a floor as wide
        as the swing takes them (`swing`'s reach either side of the middle),
        level with the floor on both sides of it, with two rows of air over
        the gap: a ferry from one side to the other and back, set at the
        gap's middle with its markers, spread along the room."""
        g = self.g
        reach = SWING_REACH.get(swing)
        if obj != "moving_platform_generic":
            self.fail("on=ferry places moving_platform_generic, not %s" % obj)
        if reach is None:
            self.fail("a ferry's swing is one of %s, not %s" % (", ".join(sorted(SWING_REACH)), swing))
        width = 2 * reach + 1

        def open_over(r, c):
            return all(g.air(rr, c) and (rr, c) not in g.keep and not g.wet(rr, c) for rr in (r, r - 1, r - 2))

        gaps = []
        for r in range(3, g.rows - 1):
            for c0 in range(2, g.cols - 1 - width):
                c1 = c0 + width - 1
                banks = all(g.get(r, c) in FULL and open_over(r - 1, c) for c in (c0 - 1, c1 + 1))
                if banks and all(open_over(r, c) for c in range(c0, c1 + 1)):
                    gaps.append((r, c0))
        if len(gaps) < count:
            self.fail("%d gaps in a floor %d cells wide for a ferry of %s, not %d" % (len(gaps), width, swing, count))
        for r, c0 in self.spaced(gaps, count):
            c = c0 + reach
            x, y = c * CELL, r * CELL
            self.instances += [(obj, x, y, {}), (swing, x, y, {})]
            self.instances += [(m, x, y, {}) for m in markers]
            self.b.rides += [((r - 1, c0 - 1), (r - 1, c0 + width)), ((r - 1, c0 + width), (r - 1, c0 - 1))]
            g.protect(r - 2, r, c0 - 1, c0 + width)
            # Nothing stands under its swing, which would pass through it.
            self.taken.update((rr, cc) for rr in range(r, g.rows) for cc in range(c0, c0 + width))

    def spaced(self, items, count, key=None):
        """`count` of the items spread evenly along their order (by `key`,
        by column)."""
        order = sorted(items, key=key or (lambda rc: (rc[1], rc[0])))
        return [order[int((i + 0.5) * len(order) / count)] for i in range(count)]

    # ------------------------------------------------------------ gates

    def barricade(self, obj, edge, count):
        """`count` pieces of `obj` walling a side opening's passage, three
        high and count / 3 across, just inside the arrival of the opening
        (a player coming in by it stands in the pocket between them and the
        edge): the way through stays open to the planner as a gate, which
        the ways wait at until the pieces are gone. The pieces and the cell
        inside them, on the room's side, where the way comes to them."""
        o = self.b.first_opening(edge)
        if edge not in ("left", "right") or o is None:
            self.fail("a barricade of %s stands in a side opening, not on=%s" % (obj, edge))
        if count % 3 or not 3 <= count <= 6:
            self.fail("a barricade is 3 or 6 pieces of %s, three high, not %d" % (obj, count))
        wide = count // 3
        inward = 1 if edge == "left" else -1
        wall = 0 if edge == "left" else self.g.cols - 1
        # The passage's columns are the wall's and the three inside it; the
        # arrival stands in the second.
        cols = [wall + inward * (2 + k) for k in range(wide)]
        pieces = []
        for c in sorted(cols):
            for r in range(o.floor - 3, o.floor):
                if not self.g.air(r, c):
                    self.fail("the passage of the %s opening is not clear for a barricade" % edge)
                x, y = c * CELL, r * CELL
                self.instances.append((obj, x, y, {}))
                self.b.gates[(r, c)] = (obj, x, y)
                pieces.append((r, c))
        # The passage roofed: rock over its four columns from its top up to
        # the rock over it, so that no jump goes over the pieces.
        passage = [wall + inward * k for k in range(4)]
        for c in passage:
            r = o.floor - 4
            while r >= 1 and self.g.air(r, c):
                if o.floor - 4 - r >= 8:
                    self.fail("no rock near over the %s opening's passage to roof a barricade" % edge)
                self.g.set(r, c, "block", force=True)
                r -= 1
        inside = wall + inward * (2 + wide)
        self.g.protect(o.floor - 4, o.floor, min(passage + [inside]), max(passage + [inside]))
        for c in cols + [inside]:
            self.taken.add((o.floor - 1, c))
        return pieces, (o.floor - 1, inside)

    def gate(self, obj, edge, opts, toward=None):
        """A door or barrier across an opening of an edge (the first, or the
        first into a room `toward` takes): standing in the wall's gap, or
        lying over a gap of the ceiling or floor at the floor's height."""
        o = self.b.first_opening(edge, toward)
        opts = dict(opts)
        if edge in ("left", "right"):
            x = 0 if edge == "left" else (self.g.cols - 1) * CELL
            opts.setdefault("scale", "1,1.5")
            y = (o.floor - 3) * CELL
            self.instances.append((obj, x, y, opts))
            c = 0 if edge == "left" else self.g.cols - 1
            for r in range(o.floor - 3, o.floor):
                self.b.gates[(r, c)] = (obj, x, y)
        else:
            opts.setdefault("scale", "%d,0.5" % (3 if edge == "top" else 2))
            row = 0 if edge == "top" else self.b.floor_beside_hole(o)
            self.instances.append((obj, o.first * CELL, row * CELL, opts))
            for c in range(o.first, o.first + (3 if edge == "top" else 2)):
                self.b.gates[(row, c)] = (obj, o.first * CELL, row * CELL)

    # ------------------------------------------------------------ spreading

    def spots(self, reach, wet=False, crowded=False):
        """Standing places for something on the floor: reachable, over full
        ground three columns wide, out of the openings' and arrivals' way
        and not taken (with `crowded`, one column of ground will do, nearer
        the arrivals)."""
        g = self.g
        out = []
        near = 1 if crowded else 3
        for node in sorted(reach.reached):
            kind, r, c = node
            if kind != "f" or (r, c) in self.taken or not 2 <= c <= g.cols - 3:
                continue
            if not all(self.stands(r, k, wet) for k in ((c,) if crowded else (c - 1, c, c + 1))):
                continue
            if any(abs(x - (c * CELL + 32)) < near * CELL and abs(y + 32 - (r + 1) * CELL) < 2 * CELL
                   for x, y in self.b.arrivals()):
                continue
            if any(nr == r and a - 1 <= c <= b + 1 for nr, a, b in self.nooks):
                continue
            out.append((r, c))
        return out

    def nearest(self, count, spots, x, y):
        """`count` places over `spots` nearest the point (x, y) (a standing
        place's point is the middle of its floor), taking each with its
        neighbours, as `spread` does."""
        picks = []
        for _ in range(count):
            free = [s for s in spots if s not in self.taken]
            if not free:
                self.fail("no free floor left near %d,%d" % (x, y))
            best = min(free, key=lambda rc: (abs(rc[1] * CELL + CELL // 2 - x) + abs((rc[0] + 1) * CELL - y), rc))
            picks.append(best)
            for k in (-1, 0, 1):
                self.taken.add((best[0], best[1] + k))
        return picks

    def bounds(self, reach, r, c, cols=4):
        """The cells of the limit markers either side of a place on the
        floor (row r, column c): `cols` columns along the floor a walk goes
        (up and down its slopes), or nearer where it ends at a drop (over
        the drop, so that a patrol turns on the ledge); none where a wall
        ends it first."""
        out = []
        for d in (-1, 1):
            node, cell = ("f", r, c), None
            for _ in range(cols):
                nxt = reach.step(node, d)
                if nxt is None:
                    cell = None   # a wall bounds the floor itself
                    break
                if nxt[0] in ("fall", "out", "w"):
                    cell = nxt[1:] if nxt[0] != "out" else None
                    break
                node = nxt
                cell = node[1:]
            if cell is not None and cell != (r, c):
                out.append(cell)
        return out

    def spread(self, count, spots):
        """`count` places spread evenly along the room over `spots`, taking
        each with its neighbours."""
        if not spots:
            self.fail("no free floor left")
        order = sorted(spots, key=lambda rc: (rc[1], rc[0]))
        picks = []
        for i in range(count):
            free = [s for s in order if s not in self.taken]
            if not free:
                self.fail("no free floor left")
            want = (i + 0.5) / count * (self.g.cols - 4) + 2
            best = min(free, key=lambda rc: (abs(rc[1] - want), rc[0]))
            picks.append(best)
            for k in (-1, 0, 1):
                self.taken.add((best[0], best[1] + k))
        return picks

    def beside(self, count, spots, targets):
        """`count` places each beside one of `targets` ((x, y) of what was
        placed, taken in turn): on its floor or within a row of it, two to
        four columns off it towards the room's middle first; where none is
        free, the nearest free spot to it."""
        if not spots or not targets:
            self.fail("nothing to stand beside")
        picks = []
        for i in range(count):
            x, y = targets[i % len(targets)]
            c, r = int(x // CELL), int((y + CELL // 2) // CELL)
            toward = 1 if c < self.g.cols // 2 else -1
            free = [s for s in spots if s not in self.taken]
            if not free:
                self.fail("no free floor left")

            def score(rc):
                dr, dc = abs(rc[0] - r), (rc[1] - c) * toward
                close = dr <= 1 and 2 <= abs(dc) <= 4
                return (not close, dr, abs(abs(dc) - 3), dc < 0, rc)

            best = min(free, key=score)
            picks.append(best)
            for k in (-1, 0, 1):
                self.taken.add((best[0], best[1] + k))
        return picks

