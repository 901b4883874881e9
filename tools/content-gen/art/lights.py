"""Light fittings and the glows they leave in the light map: hanging bulbs,
industrial lamps, the torch on its stand, and soft, round pools of light
(white at the heart, fading smoothly to nothing at the rim) for torches,
lanterns, blasts, doorways and the sun's rays."""
import math

from . import painter
from .canvas import Canvas, Tone, rgb
from .palette import OUTLINE
from .worldkit import glow, highlighted

WARM = (255, 236, 200)


def pool(s, colour=WARM, peak=255, power=1.5, core=0.0):
    c = Canvas(s.w, s.h)
    glow(c, s.ox if 0 < s.ox < s.w else s.w / 2, s.oy if 0 < s.oy < s.h else s.h / 2, s.w / 2, s.h / 2, colour,
         peak=peak, power=power, core=core)
    return c


@painter(r"spr_(torch_glow|torch_small_glow|lantern_blend|splosion_glow|bulb_glow|bulb2_glow|industrial_glow)")
def glows(s):
    colour = {"spr_splosion_glow": (255, 200, 140), "spr_bulb2_glow": (220, 235, 255),
              "spr_industrial_glow": (235, 245, 255)}.get(s.name, WARM)
    return [pool(s, colour, power=1.4 if "splosion" in s.name else 1.7)] * s.count(1)


@painter(r"spr_motion_highlight")
def motion_highlight(s):
    c = Canvas(s.w, s.h)
    glow(c, s.w / 2, s.h / 2, s.w / 2, s.h / 2, (120, 255, 140), peak=200, power=1.2)
    return [c] * s.count(1)


@painter(r"spr_doorway_light")
def doorway(s):
    """Light falling in through an opening: a wedge widening from the
    doorway (the origin at its left, middle) into the room, fading out."""
    c = Canvas(s.w, s.h)
    px, w, h = c.px, s.w, s.h
    cy = s.oy
    for y in range(h):
        row = 0
        for x in range(w):
            t = x / w
            half = h * (0.18 + 0.32 * t)
            d = abs(y + 0.5 - cy) / half
            if d >= 1:
                continue
            a = int(200 * (1 - t) ** 1.3 * (1 - d * d))
            if a <= 0:
                continue
            o = (y * w + x) * 4
            px[o:o + 4] = bytes((255, 244, 220, a))
            row |= 1 << x
        c.opaque.rows[y] = row
    return [c] * s.count(1)


@painter(r"spr_sun_ray")
def sun_ray(s):
    """A shaft of sunlight slanting down from its top middle."""
    c = Canvas(s.w, s.h)
    px, w, h = c.px, s.w, s.h
    for y in range(h):
        t = y / h
        cx = s.ox + (w * 0.25) * t
        half = w * (0.12 + 0.3 * t)
        row = 0
        for x in range(w):
            d = abs(x + 0.5 - cx) / half
            if d >= 1:
                continue
            a = int(150 * (1 - t) ** 0.8 * (1 - d) ** 1.5 * min(1, t * 20 + 0.2))
            if a <= 0:
                continue
            o = (y * w + x) * 4
            px[o:o + 4] = bytes((255, 246, 210, a))
            row |= 1 << x
        c.opaque.rows[y] = row
    return [c] * s.count(1)


def bulb(s, k):
    """A bulb hanging on its cord under a shade: frame 0 lit, frame 1 out."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    cx = w / 2
    c.part(c.rect(int(cx - 0.5), 0, 1, int(h * 0.35)), Tone("#2a2a30"), shade=0)
    shade_m = c.polygon([(cx - w * 0.32, h * 0.55), (cx + w * 0.32, h * 0.55), (cx + w * 0.12, h * 0.33),
                         (cx - w * 0.12, h * 0.33)])
    c.part(shade_m, Tone("#4a5a4a"), shade=1)
    lit = k == 0
    if lit:
        glow(c, cx, h * 0.66, w * 0.5, h * 0.34, (255, 240, 190), peak=130)
    b = c.disc(cx, h * 0.64, max(1.5, w * 0.14))
    c.paint(b, rgb("#fff6c8") if lit else rgb("#5a5a50"))
    c.outline(OUTLINE)
    return c


def caged_bulb(s, k):
    """A bulb in a wire cage on a ceiling mount, the works' fitting, with a
    cold light: frame 0 lit, frame 1 out."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    cx, cy, r = w / 2, h * 0.5, w * 0.2
    c.part(c.rect(int(cx - w * 0.16), int(h * 0.22), int(w * 0.32), max(2, int(h * 0.06))), Tone("#6a6e76"), shade=1)
    c.part(c.rect(int(cx - w * 0.06), int(h * 0.27), int(w * 0.12), int(h * 0.08)), Tone("#4a4e56"), shade=1)
    lit = k == 0
    if lit:
        glow(c, cx, cy, w * 0.5, h * 0.4, (200, 225, 255), peak=140)
    c.paint(c.ellipse(cx, cy + 1, r * 0.7, r * 0.85), rgb("#e8f4ff") if lit else rgb("#4a5058"))
    wire = rgb("#2e323a")
    ring = c.ellipse(cx, cy + 1, r, r * 1.1) - c.ellipse(cx, cy + 1, r - 1, r * 1.1 - 1)
    c.paint(ring, wire)
    for dx in (-0.5, 0, 0.5):
        c.paint(c.rect(int(cx + dx * r), int(cy - r * 1.1), 1, int(r * 2.2) + 1) &
                c.ellipse(cx, cy + 1, r, r * 1.1), wire)
    c.paint(c.rect(int(cx - r), int(cy + 1), int(2 * r) + 1, 1) & c.ellipse(cx, cy + 1, r, r * 1.1), wire)
    c.outline(OUTLINE)
    return c


@painter(r"spr_lightbulb2?")
def lightbulbs(s):
    draw = caged_bulb if s.name.endswith("2") else bulb
    return [draw(s, k) for k in range(s.count(2))]


@painter(r"spr_industrial_light")
def industrial(s):
    """A caged flood lamp on a bracket: lit (0) and dark (1)."""
    out = []
    for k in range(s.count(2)):
        c = Canvas(s.w, s.h)
        w, h = s.w, s.h
        c.part(c.rect(int(w * 0.1), int(h * 0.2), int(w * 0.8), int(h * 0.3)), Tone("#5a5e66"), shade=1)
        lens = c.rect(int(w * 0.18), int(h * 0.45), int(w * 0.64), max(2, int(h * 0.15)))
        if k == 0:
            glow(c, w / 2, h * 0.6, w / 2, h * 0.4, (235, 245, 255), peak=140)
        c.paint(lens, rgb("#eef6ff") if k == 0 else rgb("#3a3e46"))
        for x in range(int(w * 0.2), int(w * 0.8), max(3, w // 8)):
            c.paint(c.rect(x, int(h * 0.45), 1, max(2, int(h * 0.15))), rgb("#2a2e36"))
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_torch_accent")
def torch_accent(s):
    """The flicker of a torch's flame, frame by frame."""
    out = []
    for k in range(s.count(3)):
        c = Canvas(s.w, s.h)
        r = 1 + 0.12 * math.sin(k * 2.1)
        glow(c, s.ox, s.oy - 28, 18 * r, 24 * r, (255, 190, 90), peak=160, power=1.3)
        out.append(c)
    return out


@painter(r"spr_torch_unlit")
def torch_unlit(s):
    # 0 the empty mount's torch, 1 the same under the pointer.
    plain = _torch(s, 0, lit=False)
    return [plain] + [highlighted(plain) for _ in range(s.count(2) - 1)]


def _torch(s, k, lit=True):
    """The torch on the ground or in its stand: a wooden haft, a pitch
    head and a flame that flickers with the frame."""
    c = Canvas(s.w, s.h)
    x, y = s.ox, s.oy
    c.part(c.limb(x, y + 28, x, y - 16, 3, 2.4), Tone("#7a4e2a"), shade=1)
    c.part(c.ellipse(x, y - 18, 5.5, 6), Tone("#3a2a1e"), shade=1)
    if lit:
        sway = math.sin(k * 2.3) * 3
        glow(c, x, y - 30, 30, 36, (255, 190, 90), peak=90)
        flame = c.polygon([(x - 6, y - 20), (x + sway, y - 52 - (k % 2) * 4), (x + 6, y - 20)]) | c.disc(x, y - 22, 6)
        c.paint(flame, rgb("#ff8a20"))
        c.paint(c.polygon([(x - 3, y - 21), (x + sway * 0.6, y - 40), (x + 3, y - 21)]) | c.disc(x, y - 23, 3),
                rgb("#fff0a0"))
    c.outline(OUTLINE)
    return c
