"""Water. The water's own object draws `spr_water` stretched over the whole
water body, from the water line to the room's floor and wall to wall,
multiplied by its colour (a deep blue, or the swamp's mud brown) and
translucent; so the texture is a grey light-to-dark picture that the
colour tints: bright at the surface and falling smoothly into the dark
with depth, crossed by soft shafts of light slanting down from above. It
is stretched many times over, so it holds nothing finer than the shafts.

`spr_water_line` is never drawn (the object draws the water itself); its
picture is the surface band, three rows at the line, the object's mask.
"""
import math

from . import painter
from .canvas import Canvas
from .worldkit import field, hash01

# Shafts of light: (centre as a share of the width at the surface, width as
# a share, strength); they lean as they sink.
SHAFTS = ((0.12, 0.05, 0.55), (0.31, 0.08, 0.35), (0.52, 0.04, 0.6), (0.7, 0.07, 0.4), (0.9, 0.05, 0.5))
LEAN = 0.22        # pixels of drift to the right per row of depth


def water_value(x, y, w, h):
    """The light at a point of the water: 0 dark, 1 bright."""
    d = y / (h - 1)
    # Bright under the surface, dimming faster at first, then slowly.
    v = 0.24 + 0.62 * (1 - d) ** 1.6
    # The surface itself: the top rows catch the light.
    v += 0.08 * math.exp(-y / 1.5)
    shafts = 0.0
    for cx, sw, k in SHAFTS:
        dx = (x + 0.5 - (cx * w + LEAN * y)) / (sw * w)
        # Wrap around so the shafts lean in from the left edge as well.
        dx = min(abs(dx), abs(dx + w / (sw * w)), abs(dx - w / (sw * w)))
        shafts += k * math.exp(-dx * dx)
    v += 0.32 * shafts * (1 - d) ** 1.1
    return min(1.0, v)


def water_texture(w, h):
    c = Canvas(w, h)

    def colour(x, y):
        v = water_value(x, y, w, h)
        # A faint cool cast; the object's colour gives the hue.
        return (236 * v + 8, 246 * v + 6, 255 * v)
    field(c, colour)
    return c


@painter(r"spr_water")
def water(s):
    return [water_texture(s.w, s.h) for _ in range(s.count(1))]


@painter(r"spr_water_line")
def water_line(s):
    """The surface band on the rows of the mask: a bright top, ripples of
    light and a deeper row under them."""
    c = Canvas(s.w, s.h)
    x0, y0, x1, y1 = s.box
    rows = ((200, 230, 255), (120, 170, 230), (60, 100, 170))
    for x in range(x0, x1 + 1):
        ripple = 0.85 + 0.15 * math.sin(2 * math.pi * x / 16 + 1.3) + 0.05 * hash01(x, 0, 3)
        for k, y in enumerate(range(y0, y1 + 1)):
            r, g, b = rows[min(k, len(rows) - 1)]
            c.put(x, y, (min(255, int(r * ripple)), min(255, int(g * ripple)), min(255, int(b * ripple)), 255))
    return [c for _ in range(s.count(1))]
