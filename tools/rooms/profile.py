"""Floor and ceiling lines across a run of columns.

A floor is, per column, the row its full ground starts at and the slope in
that column: 0 flat (the surface on top of that row), +1 a floor rising to
the right (a `wedge_right` in the row above), -1 rising to the left (a
`wedge_left` there). Its level at a column's left and right edges is the
row whose top the surface meets there, so a slope joins two flat runs one
row apart and a ramp is a run of slopes. Where the right level of a column
is not the left level of the next, a cliff joins them.

A ceiling is the same upside down: the last row of its full rock and a
slope (+1: a `wedge_right_mirrored`, its underside falling to the right,
in the row under it; -1: a `wedge_left_mirrored`); its level at an edge is
the first row of air under it there.
"""


class Floor:
    def __init__(self):
        self.top = {}    # column -> first full row
        self.slope = {}  # column -> -1, 0, +1

    def columns(self):
        return sorted(self.top)

    def set(self, c, top, slope=0):
        self.top[c], self.slope[c] = top, slope

    def left(self, c):
        return self.top[c] - (1 if self.slope[c] < 0 else 0)

    def right(self, c):
        return self.top[c] - (1 if self.slope[c] > 0 else 0)

    def highest(self, c):
        """The highest row the surface reaches in the column."""
        return self.top[c] - (1 if self.slope[c] else 0)

    def flat_runs(self, min_len=1):
        """(first, last) runs of flat columns at one level."""
        runs, cols = [], self.columns()
        start = None
        for i, c in enumerate(cols):
            flat = self.slope[c] == 0
            joined = start is not None and cols[i - 1] == c - 1 and self.slope[cols[i - 1]] == 0 and \
                self.top[cols[i - 1]] == self.top[c]
            if flat and not joined:
                if start is not None:
                    runs.append((start, cols[i - 1]))
                start = c
            elif not flat:
                if start is not None:
                    runs.append((start, cols[i - 1]))
                start = None
        if start is not None:
            runs.append((start, cols[-1]))
        return [(a, b) for a, b in runs if b - a + 1 >= min_len]


def walk(rng, first, last, start, end, high, low, slope_rate=0.3, cliff_rate=0.0, flat_min=2, span=None,
         lead=0, tail=0):
    """A floor over columns first..last whose left level at `first` is
    `start` and, when `end` is not None, whose right level at `last` is
    `end`; its levels stay within rows high..low (high the smaller row).
    Runs of flat columns are at least `flat_min` long; `span` caps how far
    the level wanders from the straight line between the ends; the first
    `lead` and the last `tail` columns are flat at the end levels."""
    if lead or tail:
        f = walk(rng, first + lead, last - tail, start, end, high, low, slope_rate, cliff_rate, flat_min, span)
        for c in range(first, first + lead):
            f.set(c, start, 0)
        for c in range(last - tail + 1, last + 1):
            f.set(c, end if end is not None else f.right(last - tail), 0)
        return f
    f = Floor()
    level = start
    n = last - first + 1
    run = 0
    for i, c in enumerate(range(first, last + 1)):
        left_cols = n - i  # columns left, this one included
        need = 0 if end is None else end - level
        slope = 0  # -1: the level rises over this column, +1: it falls
        forced = end is not None and abs(need) >= left_cols
        if forced and need:
            slope = -1 if need < 0 else 1  # rows up are negative
        elif run >= flat_min and left_cols > flat_min:
            roll = rng.random()
            if roll < slope_rate:
                slope = rng.choice((-1, 1))
            elif roll < slope_rate + cliff_rate and i > 0:
                # A one-row cliff before this column.
                d = rng.choice((-1, 1))
                if high <= level + d <= low and (end is None or abs(end - level - d) < left_cols - 1):
                    level += d
                    run = 0
        # Keep within the rows, and able to reach the end.
        if slope == -1 and level - 1 < high:
            slope = 0
        if slope == 1 and level + 1 > low:
            slope = 0
        if end is not None and slope and not forced:
            after = level + slope
            if abs(end - after) > left_cols - 1:
                slope = 0
        if span is not None and slope and end is not None and not forced:
            straight = start + (end - start) * (i + 1) / n
            if abs(level + slope - straight) > span:
                slope = 0
        if slope == 0:
            f.set(c, level, 0)
            run += 1
        elif slope < 0:
            # Rising: the column's ground starts at the level, a wedge over it.
            f.set(c, level, 1)
            level -= 1
            run = 0
        else:
            f.set(c, level + 1, -1)
            level += 1
            run = 0
    return f
