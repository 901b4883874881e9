"""Light fittings and the glows they leave in the light map: hanging bulbs,
industrial lamps, the torch on its stand, the light map's pools and cones
(opaque greyscale, white at the heart, fading smoothly to black at the rim)
for torches, lanterns, blasts, flashes, lamps and the player, and the
doorways' and the sun's light."""
import math

from . import painter
from .canvas import Canvas, Tone, blend_over, rgb, rotate
from .palette import OUTLINE
from .worldkit import glow, highlighted

# The light map's glows are opaque greyscale pictures drawn additively: black
# adds nothing, so each is a soft light that takes the colour it is drawn in.

def fall(d, power=1.7):
    """A light's strength at the share d of the way from its heart to its
    rim: 1 at the heart, a smooth fall to 0 at the rim."""
    return (1 - d) ** power if d < 1 else 0.0


def grey_field(c, value):
    """Fills the canvas with opaque grey, value(x, y) from 0 to 255 at each
    pixel centre; a pixel with any light keeps at least 1, so the light's
    extent is the shape it is stated to fill."""
    px, w = c.px, c.w
    for y in range(c.h):
        base = y * w * 4
        for x in range(w):
            v = value(x + 0.5, y + 0.5)
            g = min(255, int(math.ceil(v))) if v > 0 else 0
            o = base + x * 4
            px[o] = px[o + 1] = px[o + 2] = g
            px[o + 3] = 255
        c.opaque.rows[y] = (1 << w) - 1
    return c


def disc_glow(s, cx, cy, rx, ry, peak=255, power=1.7):
    """A radial gradient: `peak` at (cx, cy), black at the ellipse's rim and
    beyond it."""
    def value(x, y):
        return peak * fall(math.hypot((x - cx) / rx, (y - cy) / ry), power)
    return grey_field(Canvas(s.w, s.h), value)


def cone_glow(s, length, half, peak=255, power=1.4, across=1.2):
    """A cone of light from its apex at the origin along +x: `peak` at the
    apex, `half` pixels either side of the axis at `length`, where it has
    faded to black; strongest along the axis."""
    ox, oy = s.ox, s.oy

    def value(x, y):
        t = (x - ox) / length
        if t <= 0 or t >= 1:
            return 0
        # The axis runs between the origin's row and the one above it: both
        # lie on it.
        u = max(0.0, abs(y - oy) - 0.5) / max(half * t, 1.0)
        if u > 1:
            return 0
        return peak * fall(t, power) * (1 - u * u) ** across
    return grey_field(Canvas(s.w, s.h), value)


# Glows that fill their frame's inscribed circle, white at the centre.
ROUND_GLOWS = r"spr_(torch_glow|torch_small_glow|lantern_blend|splosion_glow)"


@painter(ROUND_GLOWS)
def glows(s):
    power = 1.4 if "splosion" in s.name else 1.7
    return [disc_glow(s, s.w / 2, s.h / 2, s.w / 2, s.h / 2, power=power)] * s.count(1)


@painter(r"spr_(bulb_glow|bulb2_glow|industrial_glow)")
def lamp_cones(s):
    """The lamps' cones, drawn turned to point down: from the origin along
    +x to the frame's edge, as wide there as the frame allows; the flood
    lamp's is the widest and the plain bulb's the narrowest."""
    length = s.w - s.ox
    spread = {"spr_industrial_glow": 0.9, "spr_bulb2_glow": 0.75}.get(s.name, 0.6)
    half = min(s.oy, s.h - s.oy) * spread
    return [cone_glow(s, length, half, power=1.3)] * s.count(1)


@painter(r"spr_mine_helmet_glow")
def helmet_beam(s):
    """The lamp's beam: a cone from the apex at the origin, white there,
    widening to 358 of the 376 rows at the right edge, where it has faded
    to black."""
    return [cone_glow(s, s.w - s.ox, 179, power=1.3, across=0.9)] * s.count(1)


@painter(r"spr_guy_glow")
def guy_glow(s):
    """The player's own faint light (frame 0) and the lamp's spot (frame
    1): discs filling the frame, grey (a quarter of white) at the centre,
    fading to black at the rim; the player's fades more softly."""
    r = min(s.w, s.h) / 2
    frames = [disc_glow(s, s.w / 2, s.h / 2, r, r, peak=64, power=1.2),
              disc_glow(s, s.w / 2, s.h / 2, r, r, peak=64, power=1.7)]
    return frames[:s.count(2)]


@painter(r"spr_muzzle_flash")
def muzzle_flash(s):
    """A flash's light: an ellipse 302 x 286 over columns 40 to 341, its
    centre 41 pixels ahead of the origin, white there and black at its rim."""
    return [disc_glow(s, s.ox + 41, s.h / 2, 151, s.h / 2, power=1.5)] * s.count(1)


@painter(r"spr_motion_highlight")
def motion_highlight(s):
    """The throw arc's larger marker: a white ring about a bright dot, so
    that the colour it is drawn in shows."""
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h / 2
    r = min(s.w, s.h) / 2 - 1
    glow(c, cx, cy, r + 1, r + 1, (255, 255, 255), peak=90, power=1.2)
    c.paint(c.disc(cx, cy, r - 1) - c.disc(cx, cy, r - 3), (255, 255, 255, 200))
    c.paint(c.disc(cx, cy, 3), (255, 255, 255, 255))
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
    """A bulb hanging on its cord under a shade: frame 0 the whole bulb, lit,
    frame 1 the broken one."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    cx = w / 2
    c.part(c.rect(int(cx - 0.5), 0, 1, int(h * 0.35)), Tone("#2a2a30"), shade=0)
    shade_m = c.polygon([(cx - w * 0.32, h * 0.55), (cx + w * 0.32, h * 0.55), (cx + w * 0.12, h * 0.33),
                         (cx - w * 0.12, h * 0.33)])
    c.part(shade_m, Tone("#4a5a4a"), shade=1)
    lit = k == 0
    r = max(1.5, w * 0.14)
    if lit:
        glow(c, cx, h * 0.66, w * 0.5, h * 0.34, (255, 240, 190), peak=130)
        c.paint(c.disc(cx, h * 0.64, r), rgb("#fff6c8"))
    else:
        _broken_glass(c, cx, h * 0.64, r, rgb("#5a5a50"))
    c.outline(OUTLINE)
    return c


def _broken_glass(c, cx, cy, r, colour):
    """A smashed bulb: the glass's jagged upper rim on the socket, the
    filament bare and dark."""
    stub = c.disc(cx, cy, r) & c.rect(0, int(cy + r * 0.35), c.w, c.h)
    teeth = c.polygon([(cx - r, cy + r * 0.4), (cx - r * 0.6, cy - r * 0.2), (cx - r * 0.3, cy + r * 0.3),
                       (cx + r * 0.1, cy - r * 0.35), (cx + r * 0.45, cy + r * 0.3), (cx + r * 0.8, cy + r * 0.05),
                       (cx + r, cy + r * 0.5)])
    c.paint((stub | teeth) & c.disc(cx, cy, r), colour)
    c.paint(c.limb(cx, cy + r * 0.4, cx - r * 0.25, cy - r * 0.6, 0.5) | c.limb(cx, cy + r * 0.4, cx + r * 0.25,
                                                                              cy - r * 0.6, 0.5), rgb("#2a2620"))


def caged_bulb(s, k):
    """A bulb in a wire cage on a ceiling mount, the works' fitting, with a
    cold light: frame 0 the whole bulb, lit, frame 1 the broken one."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    cx, cy, r = w / 2, h * 0.5, w * 0.2
    c.part(c.rect(int(cx - w * 0.16), int(h * 0.22), int(w * 0.32), max(2, int(h * 0.06))), Tone("#6a6e76"), shade=1)
    c.part(c.rect(int(cx - w * 0.06), int(h * 0.27), int(w * 0.12), int(h * 0.08)), Tone("#4a4e56"), shade=1)
    lit = k == 0
    if lit:
        glow(c, cx, cy, w * 0.5, h * 0.4, (200, 225, 255), peak=140)
        c.paint(c.ellipse(cx, cy + 1, r * 0.7, r * 0.85), rgb("#e8f4ff"))
    else:
        _broken_glass(c, cx, cy + 1, r * 0.75, rgb("#4a5058"))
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


@painter(r"spr_torch")
def torch(s):
    """The lit torch standing on its haft's end in its mount, its flame
    leaping frame by frame inside its glow."""
    return [_torch(s, k) for k in range(s.count(3))]


@painter(r"spr_torch_accent")
def torch_accent(s):
    """The lit torch's frames accented, for the pointer and the player's
    reach: each flame of the torch with its rim lit."""
    return [highlighted(_torch(s, k)) for k in range(s.count(3))]


@painter(r"spr_torch_unlit")
def torch_unlit(s):
    # 0 the put-out torch, 1 the same accented.
    plain = _torch(s, 0, lit=False)
    return [plain] + [highlighted(plain) for _ in range(s.count(2) - 1)]


# The torch along its axis from the haft's end (u forward, v across, in
# pixels): a tapering haft, an iron collar, a head of pitch-soaked wrapping
# and, lit, a flame rising from the head. The torch in the hand is this
# torch (arms.py draws it with the same function), as long as the one
# standing in the world.
TORCH_HAFT = 17.0      # the haft's end to the collar
TORCH_COLLAR = 3.0
TORCH_HEAD = (24.5, 5.6, 5.2)   # the head's middle along the axis, its half length and half width
TORCH_FLAME_BASE = 27.0
# The flame's frames: (sway of the tip across, length, half width at its base).
TORCH_FLAMES = ((0.0, 16.0, 5.4), (-2.0, 17.0, 4.9), (1.8, 15.0, 5.7))
# The glow the flame sheds about the standing torch, a part of its picture
# (the light map adds its own light): it fills the sprite's collision box,
# so that the torch's mask, taken from the picture, is the flame with its
# glow, where a player points at a torch.
TORCH_GLOW = (255, 170, 70)


def draw_torch(c, x, y, angle, k=0, lit=True):
    """Draws the torch with its haft's end at (x, y), pointing along `angle`
    degrees (clockwise from +x; -90 stands it upright), with flame k of its
    frames when lit, or charred when not; not outlined. The flame leans from
    the torch's tilt halfway to rising straight up."""
    def at(u, v=0.0):
        return rotate([(x + u, y + v)], x, y, angle)[0]
    haft = c.limb(*at(2.0), *at(TORCH_HAFT + 1.0), 2.0, 2.5)
    c.part(haft, Tone("#7a4e2a"), shade=1)
    c.paint(c.limb(*at(3.0, -0.9), *at(TORCH_HAFT, -0.9), 0.45) & haft.eroded(), rgb("#5e3a1e"))
    c.paint(c.limb(*at(5.0, 1.0), *at(TORCH_HAFT - 3.0, 1.0), 0.45) & haft.eroded(), rgb("#94643a"))
    u0, u1 = TORCH_HAFT, TORCH_HAFT + TORCH_COLLAR
    c.part(c.polygon([at(u0, -3.3), at(u1, -3.3), at(u1, 3.3), at(u0, 3.3)]), Tone("#5a5a62"), shade=1)
    mid, half_length, half_width = TORCH_HEAD
    head = c.ellipse(*at(mid), half_length, half_width, angle)
    c.part(head, Tone("#3a2a1e" if lit else "#26201c"), shade=1)
    for du in (-3.0, 0.0, 3.0):
        c.paint(c.limb(*at(mid + du - 0.8, -half_width), *at(mid + du + 0.8, half_width), 0.5) & head, rgb("#23180f"))
    if not lit:
        # Charred where the flame was, an ember dying in the ash.
        c.paint(c.ellipse(*at(mid + 3.2), 2.6, 4.0, angle) & head, rgb("#4a4440"))
        c.paint(c.disc(*at(mid + 2.6, 1.4), 1.1) & head, rgb("#a0401c"))
        return
    sway, length, width = TORCH_FLAMES[k % len(TORCH_FLAMES)]
    bx, by = at(TORCH_FLAME_BASE)
    rise = (angle - 90.0) / 2.0

    def up(u, v=0.0):
        return rotate([(bx + u, by + v)], bx, by, rise)[0]

    def flame(share, heat):
        w, l = width * share, length * share ** 0.5
        body = c.polygon([up(0, -w), up(l * 0.35, -w * 0.95), up(l * 0.72, -w * 0.42 + sway * 0.4), up(l, sway * share),
                          up(l * 0.68, w * 0.45 + sway * 0.4), up(l * 0.32, w * 0.95), up(0, w)])
        c.paint(body | c.ellipse(bx, by, w * 0.8, w, rise), rgb(heat))
    flame(1.0, "#d8401c")
    flame(0.68, "#ff9a2a")
    flame(0.36, "#fff2b0")


def torch_glow(c, cx, cy, rx, ry, peak=72, rim=7):
    """The flame's glow about the standing torch: alpha from `peak` at
    (cx, cy) falling smoothly to `rim` at the ellipse's edge, every pixel
    centre inside the ellipse lit (a light, not a body: left out of the
    canvas's opaque shape)."""
    px, w = c.px, c.w
    for y in range(max(0, int(cy - ry)), min(c.h, int(cy + ry) + 1)):
        dy = ((y + 0.5) - cy) / ry
        for x in range(max(0, int(cx - rx)), min(w, int(cx + rx) + 1)):
            dx = ((x + 0.5) - cx) / rx
            d = math.hypot(dx, dy)
            if d < 1:
                blend_over(px, (y * w + x) * 4, TORCH_GLOW, int(rim + (peak - rim) * fall(d, 1.4)))


# The lit torch's stated box; its accented and put-out looks are drawn in
# its place (the instance keeps the lit torch's sprite, and so its mask).
TORCH_BOX = (15, 56, 78, 110)


def _torch(s, k, lit=True):
    """The torch standing upright on its haft's end at the box's bottom row,
    the flame's base at the origin, where the light map sheds its light;
    lit, its glow fills the box. Outlined."""
    assert s.name != "spr_torch" or tuple(s.box) == TORCH_BOX, "the torch's box is %s" % (s.box,)
    c = Canvas(s.w, s.h)
    l, t, r, b = TORCH_BOX
    if lit:
        torch_glow(c, (l + r + 1) / 2.0, s.oy, (r - l + 1) / 2.0, s.oy - t)
    # The haft's outline on the box's bottom row.
    draw_torch(c, s.ox + 0.5, b + 0.5, -90.0, k, lit)
    c.outline(OUTLINE)
    return c
