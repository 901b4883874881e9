"""The parallax layers: each one large picture that the room's layer object
draws behind the play field, scrolling slower than the view; a far layer
is drawn again in black over itself, so the pictures are painted in full
light and the veil dims them.

`spr_mountain` is a range of mountains standing on the picture's bottom
edge (its origin): rock ridges lit from above with snow on the high
peaks, a paler range behind them. `spr_catwalk2` is a length of steel
catwalk hung from the ceiling by rods, railed, on a truss with a pipe and
lamps under it; `spr_catwalk_scaled` is the same catwalk three quarters
the size, for the far layers.
"""

from . import painter
from .canvas import Canvas, Tone, rgb
from .palette import OUTLINE
from .worldkit import Fbm, Noise, field, glow, hash01

# ---------------------------------------------------------------- mountains


class Ridge:
    """A line of peaks across the picture: its height above the bottom at
    each column, and which flank of its peak a column lies on."""

    def __init__(self, w, peaks, seed, rough):
        self.w, self.peaks = w, peaks      # [(x, height, half width)]
        self.noise = Fbm(seed, w, 24, 4)
        self.rough = rough

    def at(self, x):
        """(height, peak x, peak height) of the highest peak at column x."""
        best = (0.0, x, 0.0)
        for px, ph, hw in self.peaks:
            d = abs(x - px) / hw
            if d >= 1:
                continue
            # Steep near the top, easing out into the foothills.
            v = ph * (1 - d) ** 1.35
            if v > best[0]:
                best = (v, px, ph)
        return (best[0] + (self.noise.at(x, 0) - 0.5) * self.rough, best[1], best[2])


def mountain_picture(w, h):
    c = Canvas(w, h)
    # The far range: pale, soft, low contrast; the near one dark rock.
    far = Ridge(w, [(w * 0.08, h * 0.62, w * 0.16), (w * 0.3, h * 0.82, w * 0.2), (w * 0.55, h * 0.7, w * 0.17),
                    (w * 0.78, h * 0.9, w * 0.2), (w * 0.97, h * 0.66, w * 0.15)], 7, h * 0.1)
    near = Ridge(w, [(w * 0.0, h * 0.5, w * 0.14), (w * 0.18, h * 0.74, w * 0.17), (w * 0.42, h * 0.98, w * 0.21),
                     (w * 0.64, h * 0.66, w * 0.15), (w * 0.86, h * 0.8, w * 0.18), (w * 1.02, h * 0.56, w * 0.12)],
                 11, h * 0.14)
    far_cols = [far.at(x) for x in range(w)]
    near_cols = [near.at(x) for x in range(w)]
    streaks = Noise(5, w, 128)
    grain = Fbm(9, w, 64, 2)
    snow_edge = Noise(13, w, 96)

    def rock(x, y, col, base, light, dark, snowline, haze):
        height, px, ph = col
        top = h - height
        below = y - top                     # rows under the ridge line
        # Light from above: the flank towards the upper left catches more,
        # and every face darkens as it falls from its ridge.
        flank = 0.12 if x < px else -0.1
        fall = min(1.0, below / (h * 0.55))
        v = 0.95 - 0.5 * fall + flank
        # Gullies run down the faces.
        v += (streaks.at(x * 1.0, y * 0.08) - 0.5) * 0.25 + (grain.at(x, y) - 0.5) * 0.12
        col_ = tuple(dark[i] + (light[i] - dark[i]) * max(0.0, min(1.0, v)) for i in range(3))
        # Snow on the high ground, its lower edge ragged and streaming
        # down the gullies; thinner on the shaded flank.
        line = h - snowline + (snow_edge.at(x, 0) - 0.5) * h * 0.08 + (streaks.at(x * 1.0, y * 0.08) - 0.5) * h * 0.1
        if y < line:
            s = 0.95 if x < px else 0.78
            snow = (214 * s + 20, 224 * s + 20, 240 * s + 15)
            k = min(1.0, (line - y) / 3.0)
            col_ = tuple(col_[i] + (snow[i] - col_[i]) * k for i in range(3))
        # The top rows of the ridge: a lit rim.
        if below < 2:
            col_ = tuple(v_ + (255 - v_) * 0.35 for v_ in col_)
        # Haze towards the foot.
        k = haze * (y / h) ** 2
        col_ = tuple(col_[i] + (base[i] - col_[i]) * k for i in range(3))
        return col_

    near_light, near_dark = (112, 124, 146), (34, 38, 52)
    far_light, far_dark = (150, 160, 182), (92, 100, 122)
    mist = (60, 66, 84)

    def colour(x, y):
        nc = near_cols[x]
        if y >= h - nc[0]:
            return rock(x, y, nc, mist, near_light, near_dark, h * 0.64, 0.55)
        fc = far_cols[x]
        if y >= h - fc[0]:
            return rock(x, y, fc, mist, far_light, far_dark, h * 0.72, 0.3) + (255,)
        return (0, 0, 0, 0)

    field(c, colour)
    # Leave the sky clear: only rock is drawn.
    for y in range(h):
        row = 0
        for x in range(w):
            if h - max(near_cols[x][0], far_cols[x][0]) <= y:
                row |= 1 << x
        c.opaque.rows[y] = row
    return c


@painter(r"spr_mountain")
def mountain(s):
    return [mountain_picture(s.w, s.h) for _ in range(s.count(1))]


# ---------------------------------------------------------------- catwalks

STEEL = Tone("#4a525e")
DARK_STEEL = Tone("#30353e")
PIPE = Tone("#5a5048")
LAMP = rgb("#ffd890")


def catwalk_picture(w, h, scale):
    """The catwalk at `scale` (1 is 1024 across); it runs off both edges,
    its deck across the middle of the picture."""
    c = Canvas(w, h)

    def S(v):
        return v * scale

    deck_y = h / 2
    rail_top = deck_y - S(38)
    rail_mid = deck_y - S(19)
    chord = deck_y + S(46)
    bay = S(64)
    # Hanger rods from the ceiling to the rail, every third post.
    for k in range(int(w / bay) + 2):
        x = S(32) + k * bay
        if k % 3 == 1:
            c.part(c.rect(int(x - S(1.5)), 0, max(1, int(S(3))), int(rail_top + S(2))), DARK_STEEL, shade=0)
            c.part(c.rect(int(x - S(4)), int(rail_top - S(4)), int(S(8)), int(S(4))), STEEL, shade=1)
    # The truss under the deck: verticals and alternate diagonals.
    for k in range(-1, int(w / bay) + 2):
        x = S(32) + k * bay
        c.part(c.rect(int(x - S(2)), int(deck_y), max(1, int(S(4))), int(chord - deck_y)), DARK_STEEL, shade=0)
        a, b = (x, deck_y + S(4)), (x + bay, chord - S(2))
        if k % 2:
            a, b = (x, chord - S(2)), (x + bay, deck_y + S(4))
        c.part(c.limb(a[0], a[1], b[0], b[1], max(1.0, S(1.8))), DARK_STEEL, shade=0)
    c.part(c.rect(0, int(chord - S(3)), w, max(2, int(S(6)))), STEEL, shade=1)
    # A pipe along the truss.
    pipe_y = deck_y + S(20)
    c.part(c.rect(0, int(pipe_y), w, max(2, int(S(7)))), PIPE, shade=2)
    for k in range(int(w / (bay * 2)) + 2):
        x = S(60) + k * bay * 2
        c.part(c.rect(int(x), int(pipe_y - S(1)), max(2, int(S(5))), max(3, int(S(9)))), PIPE.darker(0.2), shade=0)
    # Posts and rails.
    for k in range(int(w / bay) + 2):
        x = S(32) + k * bay
        c.part(c.rect(int(x - S(2)), int(rail_top), max(2, int(S(4))), int(deck_y - rail_top)), STEEL, shade=0)
    c.part(c.rect(0, int(rail_top), w, max(2, int(S(4)))), STEEL, shade=1)
    c.part(c.rect(0, int(rail_mid), w, max(1, int(S(3)))), STEEL, shade=1)
    # The deck: a lit top plate, the grating's slots, a dark edge beam.
    c.part(c.rect(0, int(deck_y - S(3)), w, int(S(14))), STEEL, shade=3)
    for k in range(int(w / S(8)) + 1):
        x = int(k * S(8) + S(3))
        c.paint(c.rect(x, int(deck_y + S(1)), max(1, int(S(3))), max(1, int(S(4)))), rgb("#22262e"))
    c.paint(c.rect(0, int(deck_y - S(3)), w, 1), rgb("#8a96a8"))
    # Rust along the deck's edge.
    for k in range(int(w / S(23))):
        x = k * S(23) + S(7) * hash01(k, 1, 3)
        if hash01(k, 2, 3) < 0.4:
            c.paint(c.rect(int(x), int(deck_y + S(6)), max(1, int(S(2 + 3 * hash01(k, 3, 3)))), max(1, int(S(5)))),
                    rgb("#6a4a34"))
    c.outline(OUTLINE)
    # Lamps hung under the truss, every four bays, lit downwards.
    for k in range(int(w / (bay * 4)) + 1):
        x = S(32) + bay * 2 + k * bay * 4
        if x > w:
            break
        y = chord + S(3)
        c.part(c.rect(int(x - S(1)), int(y), max(1, int(S(2))), int(S(8))), DARK_STEEL, shade=0)
        shade_ = c.polygon([(x - S(7), y + S(14)), (x - S(3), y + S(7)), (x + S(3), y + S(7)), (x + S(7), y + S(14))])
        c.part(shade_, DARK_STEEL, shade=0)
        c.paint(c.ellipse(x, y + S(14), S(5), S(2)), LAMP)
        glow(c, x, y + S(14), S(26), S(22), LAMP, peak=110, power=1.8)
    return c


@painter(r"spr_catwalk2")
def catwalk2(s):
    return [catwalk_picture(s.w, s.h, s.w / 1024) for _ in range(s.count(1))]


@painter(r"spr_catwalk_scaled")
def catwalk_scaled(s):
    return [catwalk_picture(s.w, s.h, s.w / 1024) for _ in range(s.count(1))]
