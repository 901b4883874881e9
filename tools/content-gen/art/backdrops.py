"""The far backdrops: what lies beyond a room's play field, painted as
depth rather than as more ground, so that the terrain in front reads as
the place one stands in.

The backdrop drawer tiles these pictures both ways behind every room, lays
them at three quarters over its colour gradient and veils them in black, so
each is seamless across both its edges and painted brighter than it shows.
A scene is a haze and layers of shapes that run the whole height of the
picture (pillars, trunks, pipes, girders, hanging strands, vines): the far
layers small, pale and close to the haze, the near ones large and dark, so
the eye reads distance from them; a few lights shine in the far ones.
"""
import math

from .canvas import Canvas
from .worldkit import Fbm, Noise, clamp, hash01, hexc

W, H = 512, 512
GAIN = 1.6  # how much brighter than it shows a shape is painted


def _wrap(dx, period):
    """The signed distance dx folded into (-period/2, period/2]."""
    dx %= period
    return dx - period if dx > period / 2 else dx


def _mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Layer:
    """One depth of a scene: `style` and its shapes' colour, how many
    across the picture, their width, and how far they are (0 near, 1 far:
    the far ones melt into the haze)."""

    def __init__(self, style, colour, count, width, far, seed, regular=False):
        # The veil takes most of the light: the shapes are painted brighter
        # than they show.
        self.colour = tuple(min(255, v * GAIN) for v in hexc(colour))
        self.style, self.count, self.width, self.far = style, count, width, far
        self.seed = seed
        self.wobble = Noise(seed, H, 4)
        self.grain = Noise(seed + 1, W, 64)
        # Each shape's place across, kept apart from the others; a regular
        # layer (a hall's pillars) stands evenly.
        if regular:
            self.at = [(k + 0.5) * W / count for k in range(count)]
            self.size = [width] * count
        else:
            self.at = [((k + 0.2 + 0.6 * hash01(k, 1, seed)) / count) * W for k in range(count)]
            self.size = [width * (0.6 + 0.8 * hash01(k, 2, seed)) for k in range(count)]


def _pillar(layer, k, x, y):
    """A shaft's cross-section: (t across it, 0 left to 1 right) or None."""
    half = layer.size[k] / 2
    lean = 0
    if layer.style in ("trunks", "spires", "veins"):
        lean = (layer.wobble.at(k * 37, y) - 0.5) * layer.size[k] * 0.6
    if layer.style == "spires":
        # Rock spires narrow and swell along their height.
        half *= 0.55 + 0.45 * math.sin(2 * math.pi * (y / H + hash01(k, 3, layer.seed)))
    dx = _wrap(x - layer.at[k] - lean, W)
    if abs(dx) >= half:
        return None
    return (dx + half) / (2 * half)


def _shaft_colour(layer, k, t, x, y):
    base = layer.colour
    n = layer.grain.at(x, y) - 0.5
    # Lit from the upper left, shaded on the right, round in the middle.
    shade = 0.75 + 0.5 * math.sin(math.pi * min(1, t * 1.15)) - 0.3 * t
    col = tuple(v * (shade + 0.25 * n) for v in base)
    if layer.style == "pillars" and 30 <= y % 64 < 32:
        col = tuple(v * 0.6 for v in col)           # the courses' joints, clear of the picture's edge
    if layer.style == "trunks" and int(t * 9 + 3 * n) % 3 == 0:
        col = tuple(v * 0.8 for v in col)           # bark
    if layer.style == "pipes":
        col = tuple(v * (0.6 + 0.8 * math.sin(math.pi * t) ** 0.7) for v in base)
        if 60 <= (y + 8 * k) % 128 < 65:
            col = tuple(v * 1.35 for v in col)      # a flange
    if layer.style == "veins" and (y + k * 53) % 64 < 16:
        col = tuple(v * 1.3 for v in base)          # a swelling
    return col


def _girder(layer, k, x, y):
    """A lattice beam: two rails and the braces between them."""
    half = layer.size[k] / 2
    dx = _wrap(x - layer.at[k], W)
    if abs(dx) >= half:
        return None
    u = dx + half
    rail = u < 3 or u > 2 * half - 3
    period = H / max(1, round(H / (2 * half)))  # the braces repeat a whole number of times down
    brace = abs(((y % period) - u)) < 1.6 or abs(((y % period) - (2 * half - u))) < 1.6
    if rail or brace:
        return 0.3 if u < half else 0.7
    return None


def _strand(layer, k, x, y):
    """Things hanging: a strand from a height it starts at, to a length."""
    dx = _wrap(x - layer.at[k] - 2 * math.sin(2 * math.pi * y / 128 + k), W)
    if abs(dx) >= max(0.8, layer.size[k] / 8):
        return None
    start = hash01(k, 6, layer.seed) * H
    length = H * (0.3 + 0.4 * hash01(k, 7, layer.seed))
    if (y - start) % H > length:
        return None
    return 0.5


def _vine(layer, k, x, y):
    dx = _wrap(x - layer.at[k] - layer.size[k] * 0.6 * math.sin(2 * math.pi * y / H * 2 + k), W)
    if abs(dx) < 1.2:
        return 0.5
    # Leaves along it, every few pixels, to either side.
    step = 32
    ly = (y + k * 11) % step
    side = 1 if ((y + k * 11) // step) % 2 else -1
    if ly < 9 and 0 < dx * side < 9 and abs(dx * side - 4.5) ** 2 / 20 + (ly - 4.5) ** 2 / 20 < 1:
        return 0.3
    return None


def _windows(layer, x, y):
    """Lit windows in a far wall, in rows."""
    gx, gy = x % 64, y % 64
    if 20 <= gx < 34 and 18 <= gy < 32:
        cell = (x // 64, y // 64)
        return hash01(cell[0] % (W // 64), cell[1] % (H // 64), layer.seed) < 0.55
    return False


def _lintel(layer, x, y):
    """Arches between pillars: a band at intervals with round openings."""
    span = W / layer.count
    top = (y + 40) % 256
    if top >= 46:
        return False
    # The openings lie between the pillars of a regular layer of as many.
    u = ((x + span / 2) % span) / span - 0.5
    return not (top > 12 and u * u * 4 + ((top - 46) / 34) ** 2 < 1)


def scene(haze, layers, lights=None, seed=0):
    """A backdrop: the haze (two colours over slow noise) and the layers,
    far to near; `lights` is (colour, count) of glows in the far layer."""
    c = Canvas(W, H)
    cloud = Fbm(seed, W, 4, 3)
    lo, hi = tuple(v * GAIN for v in hexc(haze[0])), tuple(v * GAIN for v in hexc(haze[1]))
    ordered = sorted(layers, key=lambda l: -l.far)
    glows = []
    if lights:
        colour, count = lights
        for k in range(count):
            glows.append((hash01(k, 9, seed) * W, hash01(k, 10, seed) * H, 10 + 20 * hash01(k, 11, seed),
                          hexc(colour)))

    def fn(x, y):
        col = _mix(lo, hi, cloud.at(x, y))
        for gx, gy, r, gc in glows:
            d = math.hypot(_wrap(x - gx, W), _wrap(y - gy, H)) / r
            if d < 1:
                col = _mix(col, gc, 0.6 * (1 - d) ** 2)
        for layer in ordered:
            hit, shade_col = None, None
            if layer.style == "windows":
                if _windows(layer, x, y):
                    shade_col = layer.colour
            elif layer.style == "lintels":
                if _lintel(layer, x, y):
                    shade_col = tuple(v * (0.8 + 0.4 * (layer.grain.at(x, y) - 0.5)) for v in layer.colour)
            else:
                for k in range(layer.count):
                    if layer.style == "girders":
                        hit = _girder(layer, k, x, y)
                    elif layer.style == "strands":
                        hit = _strand(layer, k, x, y)
                    elif layer.style == "vines":
                        hit = _vine(layer, k, x, y)
                    else:
                        hit = _pillar(layer, k, x, y)
                    if hit is not None:
                        shade_col = _shaft_colour(layer, k, hit, x, y)
                        break
            if shade_col is not None:
                # Distance melts the shape into the haze.
                col = _mix(shade_col, _mix(lo, hi, 0.6), layer.far * 0.55)
        return col

    px = c.px
    for y in range(H):
        for x in range(W):
            r, g, b = fn(x, y)
            o = (y * W + x) * 4
            px[o], px[o + 1], px[o + 2], px[o + 3] = clamp(r), clamp(g), clamp(b), 255
        c.opaque.rows[y] = (1 << W) - 1
    return c


def _layers(*specs):
    return [Layer(*s) for s in specs]


SCENES = {
    # a swamp forest at night: trunks in the fog, moss hanging
    "bg_swamp": (("#16221c", "#2c3e30"), _layers(("trunks", "#4a5a48", 9, 26, 0.9, 1),
                                                  ("strands", "#4e5e40", 14, 14, 0.7, 2),
                                                  ("trunks", "#26301e", 4, 58, 0.2, 3),
                                                  ("strands", "#3a4a26", 7, 18, 0.1, 4)), None),
    # the jungle: vines before trunks before a green gloom
    "bg_jungle": (("#10200e", "#1e3a1a"), _layers(("trunks", "#3e5a2e", 7, 34, 0.85, 5),
                                                   ("vines", "#4e7a30", 8, 14, 0.5, 6),
                                                   ("trunks", "#22301a", 3, 70, 0.15, 7),
                                                   ("vines", "#2e4a1e", 5, 18, 0.05, 8)), None),
    # the lagoon's drowned cave: rock columns in teal light
    "bg_lagoon": (("#0c2630", "#1c4a52"), _layers(("spires", "#3a7a7a", 8, 36, 0.85, 9),
                                                   ("spires", "#1c3e44", 4, 80, 0.2, 10)),
                  ("#7ae0d0", 6)),
    # a hall of dressed stone: pillars and arches into the dark
    "bg_stone": (("#161a24", "#262c3a"), _layers(("pillars", "#56607a", 8, 18, 0.9, 11, True),
                                                  ("lintels", "#4a546a", 8, 0, 0.9, 12),
                                                  ("pillars", "#2a3040", 2, 54, 0.25, 13)), None),
    # old ruins: broken pillars and vines
    "bg_stone2": (("#141a14", "#222a20"), _layers(("pillars", "#485440", 7, 32, 0.85, 14),
                                                   ("vines", "#3e5a2c", 6, 14, 0.6, 15),
                                                   ("pillars", "#222a1e", 3, 70, 0.2, 16)), None),
    # the test halls: a far wall of lit windows behind panelled columns
    "bg_test": (("#2e2e36", "#3e3e48"), _layers(("windows", "#c8d0e0", 1, 0, 0.4, 17),
                                                 ("pillars", "#5a5a66", 6, 28, 0.6, 18),
                                                 ("pillars", "#34343c", 3, 64, 0.2, 19)), None),
    # the lit works: girders and pipes before warm windows
    "bg_light": (("#1e2228", "#2e343c"), _layers(("windows", "#f0c878", 1, 0, 0.35, 20),
                                                  ("girders", "#5a626e", 5, 28, 0.6, 21),
                                                  ("pipes", "#3e4650", 4, 34, 0.2, 22)), None),
    # the dark works: pipes and girders in the gloom, a few red lamps
    "bg_light2": (("#0e1012", "#1a1c20"), _layers(("pipes", "#2e3238", 6, 24, 0.8, 23),
                                                   ("girders", "#1e2024", 3, 40, 0.3, 24)),
                  ("#c03020", 5)),
    # the regeneration area: veins and tendrils of red growth
    "bg_red": (("#200a0e", "#3a1418"), _layers(("veins", "#6a2430", 9, 20, 0.85, 25),
                                                ("veins", "#3a1016", 4, 44, 0.25, 26)),
               ("#e06050", 4)),
    # the final area's baked earth: rust-red spires
    "bg_ground_sat": (("#24100a", "#3a1c10"), _layers(("spires", "#6a3420", 8, 34, 0.85, 27),
                                                       ("spires", "#2e160c", 3, 80, 0.2, 28)), None),
    # gold: a sandstone hall, pillars and arches
    "bg_fin": (("#2e2212", "#4a3a1e"), _layers(("pillars", "#a8864a", 8, 18, 0.9, 29, True),
                                                ("lintels", "#987642", 8, 0, 0.9, 30),
                                                ("pillars", "#4a3418", 2, 54, 0.25, 31)), None),
    # the far dark: rock columns barely there
    "bg_dark": (("#06060a", "#101018"), _layers(("spires", "#22222e", 7, 40, 0.8, 32),
                                                 ("spires", "#0c0c12", 3, 90, 0.2, 33)), None),
}


def backdrop(name):
    """The painted backdrop of that name, or None."""
    if name not in SCENES:
        return None
    haze, layers, lights = SCENES[name]
    return scene(haze, layers, lights, seed=sum(map(ord, name)))
