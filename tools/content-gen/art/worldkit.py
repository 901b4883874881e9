"""Tools for the pictures of the world: seamless noise, per-pixel fields,
soft glows, bevelled shapes and a two-frame highlight, over the shared
canvas. Things in the world follow the actors' direction (light from
above, a dark outline) but are lit a little less than the living, so the
actors stay the brightest things on screen."""
import math

from .canvas import Canvas, Tone, blend_over, mix, rgb
from .palette import OUTLINE

HIGHLIGHT = (255, 246, 200, 255)  # the rim of a highlighted pickup


def hash01(x, y, seed):
    """A stable value in [0, 1) for a lattice point."""
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xffffffff
    n = ((n ^ (n >> 13)) * 1274126177) & 0xffffffff
    n ^= n >> 16
    return n / 4294967296.0


class Noise:
    """Value noise that repeats every `period` pixels in x and y: `cells`
    lattice steps over the period, smoothly interpolated."""

    def __init__(self, seed, period, cells):
        self.cells, self.step = cells, period / cells
        self.v = [[hash01(i, j, seed) for i in range(cells)] for j in range(cells)]

    def at(self, x, y):
        fx, fy = x / self.step, y / self.step
        i, j = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - i, fy - j
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        n = self.cells
        i0, i1, j0, j1 = i % n, (i + 1) % n, j % n, (j + 1) % n
        v = self.v
        a = v[j0][i0] + (v[j0][i1] - v[j0][i0]) * tx
        b = v[j1][i0] + (v[j1][i1] - v[j1][i0]) * tx
        return a + (b - a) * ty


class Fbm:
    """Octaves of periodic noise, summed to [0, 1)."""

    def __init__(self, seed, period, cells, octaves=3):
        self.layers = [Noise(seed + 17 * k, period, cells * (2 ** k)) for k in range(octaves)]

    def at(self, x, y):
        total, weight, w = 0.0, 0.0, 1.0
        for n in self.layers:
            total += n.at(x, y) * w
            weight += w
            w *= 0.5
        return total / weight


def ramp(stops, t):
    """A colour along stops [(t, (r, g, b)), ...] sorted by t."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            k = (t - t0) / (t1 - t0) if t1 > t0 else 0
            return tuple(c0[i] + (c1[i] - c0[i]) * k for i in range(3))
    return stops[-1][1]


def hexc(text):
    return rgb(text)[:3]


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def field(c, fn, mask=None):
    """Paints every pixel (or the mask's) with fn(x, y) -> (r, g, b) or
    (r, g, b, a); an opaque canvas when no mask is given."""
    px, w = c.px, c.w
    for y in range(c.h):
        row = mask.rows[y] if mask else (1 << w) - 1
        if not row:
            continue
        for x in range(w):
            if not (row >> x) & 1:
                continue
            v = fn(x, y)
            o = (y * w + x) * 4
            a = v[3] if len(v) > 3 else 255
            px[o], px[o + 1], px[o + 2], px[o + 3] = clamp(v[0]), clamp(v[1]), clamp(v[2]), clamp(a)
        if mask:
            c.opaque.rows[y] |= row
        else:
            c.opaque.rows[y] = (1 << w) - 1


def shade(c, mask, fn):
    """Changes the colours under a mask by fn((r, g, b, a), x, y)."""
    px, w = c.px, c.w
    for y, row in enumerate(mask.rows):
        if not row:
            continue
        for x in range(w):
            if (row >> x) & 1:
                o = (y * w + x) * 4
                r, g, b, a = fn(tuple(px[o:o + 4]), x, y)
                px[o], px[o + 1], px[o + 2], px[o + 3] = clamp(r), clamp(g), clamp(b), clamp(a)


def scale_rgb(col, k):
    return (col[0] * k, col[1] * k, col[2] * k) + tuple(col[3:])


def glow(c, cx, cy, rx, ry, colour, peak=255, power=1.6, core=0.0):
    """A soft light: alpha falling from `peak` at the centre to 0 at the
    ellipse's rim, with the fall's curve `power`; blends over what is
    drawn. `core` keeps the inner share at the peak. A light is no body:
    it is left out of the canvas's opaque shape, so that outlines and
    highlights ring the things and not their light."""
    w, h = c.w, c.h
    x0, x1 = max(0, int(cx - rx)), min(w, int(cx + rx) + 1)
    y0, y1 = max(0, int(cy - ry)), min(h, int(cy + ry) + 1)
    px = c.px
    for y in range(y0, y1):
        dy = ((y + 0.5) - cy) / ry
        if abs(dy) >= 1:
            continue
        for x in range(x0, x1):
            dx = ((x + 0.5) - cx) / rx
            d = math.sqrt(dx * dx + dy * dy)
            if d >= 1:
                continue
            t = 1.0 if d <= core else 1 - (d - core) / (1 - core)
            a = int(peak * (t ** power))
            if a <= 0:
                continue
            blend_over(px, (y * w + x) * 4, colour, a)


def part(c, mask, tone, shade_rows=2):
    c.part(mask, tone, shade=shade_rows)


def tone(text, light=0.28, dark=0.38):
    return Tone(text, light, dark)


def outlined(c):
    c.outline(OUTLINE)
    return c


def highlighted(frame):
    """The frame with its outline turned to a warm light and a lit ring
    around it: a pickup under the pointer or within reach."""
    out = Canvas(frame.w, frame.h)
    out.px[:] = frame.px
    out.opaque = frame.opaque.copy()
    body = frame.opaque
    ring = body.dilated() - body
    out.paint(ring, (255, 236, 150, 200))
    # The picture's own outline pixels light up.
    edge = body - body.eroded()
    shade(out, edge, lambda p, x, y: (p[0] + (255 - p[0]) * 0.8, p[1] + (246 - p[1]) * 0.8,
                                      p[2] + (200 - p[2]) * 0.7, p[3]))
    inner = body.eroded()
    shade(out, inner, lambda p, x, y: (p[0] * 1.18 + 18, p[1] * 1.18 + 16, p[2] * 1.12 + 8, p[3]))
    return out


def lying(c, s):
    """A thing that falls until the bottom of its box stands on a floor,
    moved up or down so that it lies on the box's bottom row."""
    from .rig import resting
    return resting(c, s.box[3])


def lit_frames(c, s, default=2):
    """A pickup's frames: the plain picture and, for each further frame the
    sprite has (`default` when the catalogue gives no count), the
    highlighted one."""
    return [c] + [highlighted(c) for _ in range(s.count(default) - 1)]


def copy(frame):
    out = Canvas(frame.w, frame.h)
    out.px[:] = frame.px
    out.opaque = frame.opaque.copy()
    return out


def lerp(a, b, t):
    return a + (b - a) * t


__all__ = ["Canvas", "Tone", "mix", "rgb", "OUTLINE"]
