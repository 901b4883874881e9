"""The helmets' visors: what a worn helmet leaves of the view, laid over the
whole of it (the game draws them at the helmet's own opacity). The
executioner's and the roach's heavy helmets look out through a wide slit
between riveted iron brows and cheek plates; the wraiths' masks through a
wide oval eye, dark beyond it. The middle of the view stays clear."""
import math

from . import painter
from .canvas import Canvas
from .rig import ease

IRON = (26, 24, 30)
RIM = (70, 64, 72)
RIVET = (120, 112, 118)


@painter(r"spr_visor_exgol")
def slit(s):
    """Iron above and below a slit a little over half the view high, its
    edges bevelled and softened, and a rivet row along each brow."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    top, bottom = int(h * 0.22), int(h * 0.78)  # the slit's edges
    soft = 26
    for y in range(h):
        # Distance into the iron, from the slit's nearer edge.
        into = top - y if y < h / 2 else y - bottom
        for x in range(w):
            # The slit narrows a little towards the sides (the cheek plates).
            side = abs(x - w / 2) / (w / 2)
            depth = into + 40 * ease((side - 0.7) / 0.3)
            a = ease((depth + soft) / (2 * soft))
            if a <= 0:
                continue
            rim = abs(depth) < 5
            colour = RIM if rim else IRON
            c.put(x, y, colour + (int(255 * a),))
    for row in (top - 18, bottom + 18):
        for k in range(12):
            cx = int(w * (k + 0.5) / 12)
            for dy in range(-3, 4):
                for dx in range(-3, 4):
                    if dx * dx + dy * dy <= 9 and 0 <= row + dy < h:
                        c.put(cx + dx, row + dy, (RIVET if dy < 0 else RIM) + (255,))
    return [c] * s.count(1)


@painter(r"spr_visor")
def oval(s):
    """A wide oval eye, clear inside and dark beyond its softened rim: only
    the view's corners and edges are lost."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    rx, ry = w * 0.56, h * 0.6
    for y in range(h):
        for x in range(w):
            d = math.hypot((x + 0.5 - w / 2) / rx, (y + 0.5 - h / 2) / ry)
            a = ease((d - 0.9) / 0.16)
            if a <= 0:
                continue
            c.put(x, y, (RIM if abs(d - 0.98) < 0.012 else IRON) + (int(255 * a),))
    return [c] * s.count(1)
