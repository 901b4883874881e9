"""The things that stand in the rooms: the save fountain and the health
fountain, the upgrade bench, mushrooms, vases, barrels, rock piles, chests
(whose parts the mimic's pictures share), storage boxes, doors and their locks, memory slots,
levers and spikes. Each has a shape of its own, so that no two read alike;
a door, its lock and its key share one colour.
"""
import math

from . import Sprite, painter
from .canvas import Canvas, Tone, mix, rgb, rotate
from .items import KEY_TONES, access_unit, padlock
from .palette import OUTLINE
from .worldkit import glow, hash01, highlighted, lit_frames

STONE = Tone("#7a8090")
BRONZE = Tone("#8a6a3a")
WOOD = Tone("#7a4e2a")
IRON = Tone("#4a4e56")


# The collision boxes the game states for these, for a catalogue Sprite
# that does not carry its box.
STATED_BOXES = {"spr_chest": (30, 55, 99, 118), "spr_box": (23, 15, 83, 84)}


def box_of(s):
    box = getattr(s, "box", None)
    if box and box != (0, 0, s.w - 1, s.h - 1):
        return box
    return STATED_BOXES.get(s.name, (0, 0, s.w - 1, s.h - 1))


def frames_of(s, default, draw):
    return [draw(k, s.count(default)) for k in range(s.count(default))]


# ---------------------------------------------------------------- fountains

def fountain(s, k, n, water, basin, healing=False):
    """A stone basin on a pedestal with a jet that rises and falls with the
    frame: the save fountain's water is blue and its stone grey, the health
    fountain's is red in a bronze bowl with a cross."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    cx = w / 2
    phase = 2 * math.pi * k / max(1, n)
    wt = Tone(water)
    # Pedestal and foot.
    c.part(c.rect(int(cx - w * 0.36), int(h * 0.86), int(w * 0.72), int(h * 0.13)), basin.darker(0.1), shade=1)
    c.part(c.polygon([(cx - w * 0.12, h * 0.86), (cx + w * 0.12, h * 0.86), (cx + w * 0.08, h * 0.62),
                      (cx - w * 0.08, h * 0.62)]), basin, shade=1)
    # The bowl.
    bowl = c.ellipse(cx, h * 0.58, w * 0.46, h * 0.16) - c.rect(0, 0, w, int(h * 0.5))
    c.part(bowl, basin, shade=2)
    surface = c.ellipse(cx, h * 0.52, w * 0.4, h * 0.05)
    c.paint(surface, wt.base)
    c.paint(surface.top_edge(), wt.light)
    # The jet and its falling drops.
    top = h * (0.12 + 0.05 * math.sin(phase))
    jet = c.limb(cx, h * 0.5, cx, top, max(1.2, w * 0.035), max(1.0, w * 0.02))
    c.paint(jet, wt.light)
    c.paint(c.limb(cx, h * 0.5, cx, top + 2, max(0.6, w * 0.015)), (255, 255, 255, 230))
    for side in (-1, 1):
        for j in range(3):
            t = ((k / max(1, n)) + j / 3.0) % 1.0
            dx = side * w * 0.08 * (0.4 + 2.2 * t)
            dy = top + (h * 0.5 - top) * (t * t * 1.4 - 0.25 * t)
            c.paint(c.disc(cx + dx, dy, max(0.8, w * 0.018)), wt.light)
    if healing:
        cr = c.rect(int(cx - w * 0.05), int(h * 0.66), max(2, int(w * 0.1)), max(3, int(h * 0.16))) | \
            c.rect(int(cx - w * 0.12), int(h * 0.7), max(3, int(w * 0.24)), max(2, int(h * 0.06)))
        c.paint(cr, rgb("#f0e8d8"))
        c.paint(cr.eroded(), rgb("#d02828"))
    else:
        # Carved rings on the pedestal: the save fountain's mark.
        for y in (0.7, 0.78):
            c.paint(c.rect(int(cx - w * 0.09), int(h * y), max(2, int(w * 0.18)), 1), basin.light)
        c.paint(c.disc(cx, h * 0.74, max(1.2, w * 0.03)), rgb("#a0e0ff"))
    c.outline(OUTLINE)
    return c


@painter(r"spr_save_fountain")
def save_fountain(s):
    return frames_of(s, 30, lambda k, n: fountain(s, k, n, "#4aa8e8", STONE))


@painter(r"spr_health_fountain")
def health_fountain(s):
    base = fountain(s, 0, 1, "#e84848", BRONZE, healing=True)
    return lit_frames(base, s, 2)


# The save fountain's own frame, whose middle is its origin, and its
# frame count: its highlight draws it at that size about the same origin.
SAVE_FOUNTAIN = (64, 64, 30)


@painter(r"spr_save_fountain_highlight")
def save_fountain_light(s):
    """The save fountain highlighted, which the game draws in its place
    while the pointer is on it and over it as its glow as the player comes
    near: frame k is the fountain's frame k lit up (its outline warm, a lit
    ring round it) in a soft pale-blue pool of light that breathes."""
    fw, fh, fn = SAVE_FOUNTAIN
    plain = Sprite("spr_save_fountain", fw, fh, fw // 2, fh // 2, fn, "prop")

    def one(k, n):
        c = Canvas(s.w, s.h)
        t = 0.85 + 0.15 * math.sin(2 * math.pi * k / max(1, n))
        glow(c, s.w / 2, s.h / 2, s.w / 2 * t, s.h / 2 * t, (170, 220, 255), peak=150, power=1.4)
        c.paste(highlighted(fountain(plain, k % fn, fn, "#4aa8e8", STONE)), s.ox - plain.ox, s.oy - plain.oy)
        return c
    return frames_of(s, 29, one)


# ---------------------------------------------------------------- the bench

@painter(r"spr_swagger")
def bench(s):
    """The upgrade bench: a floating emblem that bobs and pulses in every
    save room, a gold diamond badge with a red heart of light and a white
    double chevron rising in it, its red glow about it."""
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h / 2
    r = min(s.w, s.h) / 2 - 2
    glow(c, cx, cy, r + 1, r + 1, (255, 90, 80), peak=110, power=1.6)
    outer = c.polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)])
    c.part(outer, Tone("#d8a838"), shade=2)
    ri = r * 0.74
    inner = c.polygon([(cx, cy - ri), (cx + ri, cy), (cx, cy + ri), (cx - ri, cy)])
    c.paint(inner, rgb("#6a1218"))
    c.paint(inner.eroded().eroded(), rgb("#a01e24"))
    glow(c, cx, cy, ri * 0.8, ri * 0.8, (255, 120, 100), peak=150, power=1.4)
    for k, (dy, tone) in enumerate(((-ri * 0.42, Tone("#fff4e0")), (ri * 0.02, Tone("#f0d890")))):
        top = cy + dy
        arm, th = ri * 0.5, ri * 0.2
        pts = [(cx, top), (cx + arm, top + arm * 0.7), (cx + arm, top + arm * 0.7 + th), (cx, top + th),
               (cx - arm, top + arm * 0.7 + th), (cx - arm, top + arm * 0.7)]
        c.part(c.polygon(pts), tone, shade=1)
    for ang in range(4):
        x, y = [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)][ang]
        x, y = cx + (x - cx) * 0.87, cy + (y - cy) * 0.87
        c.paint(c.disc(x, y, 1.6), rgb("#fff2c0"))
    c.outline(OUTLINE)
    return lit_frames(c, s, 1)


# ---------------------------------------------------------------- mushrooms

MUSHROOMS = {"spr_mushroom1": ("#6ad0c8", "#e8e0d0", 0.9), "spr_mushroom2": ("#b070e0", "#e0d8e8", 0.7),
             "spr_mushroom3": ("#e0a040", "#efe4cc", 1.1)}


def mushroom(c, cap, stem, wide, box, seed):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    st = Tone(stem)
    c.part(c.polygon([(cx - w * 0.08, y1), (cx + w * 0.1, y1), (cx + w * 0.06, y0 + h * 0.45),
                      (cx - w * 0.05, y0 + h * 0.45)]), st, shade=1)
    cr = w * 0.42 * wide
    capm = c.ellipse(cx, y0 + h * 0.5, min(w / 2 - 0.5, cr), h * 0.42) - c.rect(0, int(y0 + h * 0.52), c.w, c.h)
    t = Tone(cap)
    c.part(capm, t, shade=2)
    # Glowing gills under the rim and pale spots on top.
    c.paint(c.rect(int(cx - cr * 0.85), int(y0 + h * 0.5), int(cr * 1.7), 1) & capm.shifted(0, 1), t.light)
    for k in range(4):
        a = -2.4 + k * 0.55 + hash01(k, 1, seed) * 0.3
        px = cx + math.cos(a) * cr * 0.6
        py = y0 + h * 0.5 + math.sin(a) * h * 0.28
        c.paint(c.disc(px, py, max(0.8, w * 0.05)) & capm, mix(t.light, (255, 255, 240, 255), 0.6))
    c.outline(OUTLINE)


@painter(r"spr_mushroom[123]")
def mushrooms(s):
    cap, stem, wide = MUSHROOMS[s.name]
    seed = int(s.name[-1])
    whole = Canvas(s.w, s.h)
    mushroom(whole, cap, stem, wide, (1, 1, s.w - 1, s.h - 1), seed)
    out = [whole]
    # Frames 1-4: the pieces a shot leaves (cap halves, stem, a crumb).
    for k in range(1, s.count(5)):
        c = Canvas(s.w, s.h)
        cx, cy = s.w / 2, s.h / 2
        r = min(s.w, s.h) * (0.3 - 0.04 * k)
        if k <= 2:
            m = c.ellipse(cx, cy + r * 0.3, r, r * 0.7) - c.rect(0, int(cy + r * 0.3), s.w, s.h)
            m = m - (c.rect(0, 0, int(cx), s.h) if k == 1 else c.rect(int(cx), 0, s.w, s.h))
            c.part(m, Tone(cap), shade=1)
        elif k == 3:
            c.part(c.rect(int(cx - r * 0.25), int(cy - r * 0.6), max(2, int(r * 0.5)), max(3, int(r * 1.2))),
                   Tone(stem), shade=1)
        else:
            c.part(c.disc(cx, cy, max(1.5, r * 0.45)), Tone(cap).darker(0.1), shade=1)
        c.outline(OUTLINE)
        out.append(c)
    return out


# ---------------------------------------------------------------- vases

def vase_shape(c, box, slim):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    bw = w * (0.34 if slim else 0.44)
    pts = [(cx - w * 0.14, y0 + h * 0.06), (cx + w * 0.14, y0 + h * 0.06), (cx + w * 0.1, y0 + h * 0.2),
           (cx + bw, y0 + h * 0.55), (cx + bw * 0.7, y1 - h * 0.08), (cx + w * 0.16, y1), (cx - w * 0.16, y1),
           (cx - bw * 0.7, y1 - h * 0.08), (cx - bw, y0 + h * 0.55), (cx - w * 0.1, y0 + h * 0.2)]
    return c.polygon(pts)


VASES = {"spr_vase": ("#3a6aa0", "#e0c070", False), "spr_vase_small": ("#a04a2a", "#e8d8b0", True)}


def vase(c, body, band, slim, box):
    m = vase_shape(c, box, slim)
    t = Tone(body)
    c.part(m, t, shade=2)
    x0, y0, x1, y1 = box
    h = y1 - y0
    for y in (0.42, 0.66):
        c.paint(c.rect(0, int(y0 + h * y), c.w, max(1, int(h * 0.05))) & m, rgb(band))
    c.paint(c.rect(int((x0 + x1) / 2 - (x1 - x0) * 0.2), int(y0 + h * 0.3), max(1, int((x1 - x0) * 0.06)),
                   int(h * 0.3)) & m, t.light)
    c.outline(OUTLINE)


@painter(r"spr_vase(_small)?")
def vases(s):
    body, band, slim = VASES[s.name]
    c = Canvas(s.w, s.h)
    vase(c, body, band, slim, (2, 1, s.w - 2, s.h - 1))
    return [c] * s.count(1)


@painter(r"spr_vase(_small)?_pieces")
def vase_pieces(s):
    body, band, _ = VASES[s.name[:-len("_pieces")]]
    out = []
    for k in range(s.count(9 if "small" not in s.name else 5)):
        c = Canvas(s.w, s.h)
        cx, cy, r = s.w / 2, s.h / 2, min(s.w, s.h) / 2 - 1.5
        pts = []
        for i in range(4):
            a = 2 * math.pi * i / 4 + k * 0.7
            rr = r * (0.5 + 0.5 * hash01(k, i, 31))
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.7))
        m = c.polygon(pts)
        c.part(m, Tone(body), shade=1)
        if k % 2:
            c.paint(c.rect(0, int(cy), s.w, 1) & m, rgb(band))
        c.outline(OUTLINE)
        out.append(c)
    return out


# ---------------------------------------------------------------- barrels and rocks

BARREL_RED = Tone("#b04028")


def barrel_whole(s):
    """The exploding barrel: a red steel drum with two iron hoops, a flame
    warning under the small red lamp at its middle (the light map makes
    the lamp blink)."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    body = c.rect(int(w * 0.2), int(h * 0.08), int(w * 0.6), int(h * 0.9))
    c.part(body, BARREL_RED, shade=2)
    for y in (0.22, 0.78):
        c.part(c.rect(int(w * 0.18), int(h * y), int(w * 0.64), max(2, int(h * 0.06))), IRON, shade=0)
    c.paint(c.rect(int(w * 0.2), int(h * 0.08), int(w * 0.6), max(2, int(h * 0.05))), rgb("#d86a48"))
    # The warning: a flame in a yellow diamond.
    dx, dy, dr = w * 0.5, h * 0.66, w * 0.09
    c.paint(c.polygon([(dx, dy - dr), (dx + dr, dy), (dx, dy + dr), (dx - dr, dy)]), rgb("#f0c020"))
    c.paint(c.polygon([(dx, dy - dr * 0.6), (dx + dr * 0.35, dy + dr * 0.2), (dx, dy + dr * 0.5),
                       (dx - dr * 0.35, dy + dr * 0.2)]), rgb("#2a1a10"))
    # The lamp at the origin.
    lx, ly = s.ox + 0.5, s.oy + 0.5
    c.part(c.disc(lx, ly, w * 0.065), Tone("#3a3e46"), shade=0)
    c.paint(c.disc(lx, ly, w * 0.04), rgb("#e02a2a"))
    c.paint(c.disc(lx - 0.7, ly - 0.7, 0.8), rgb("#ffb0a0"))
    c.outline(OUTLINE)
    return c


def barrel_fragment(s, k):
    """One of four pieces the barrel bursts into, about its origin: a bent
    piece of the wall with a hoop, the lid, a jagged shard, a torn strip
    with a scrap of the warning."""
    c = Canvas(s.w, s.h)
    cx, cy = s.ox + 0.5, s.oy + 0.5
    u = s.w / 64
    if k == 0:
        pts = [(-9, -6), (-2, -8), (8, -5), (10, 3), (3, 7), (-6, 5), (-10, 0)]
        m = c.polygon([(cx + x * u, cy + y * u) for x, y in pts])
        c.part(m, BARREL_RED, shade=2)
        c.paint(c.limb(cx - 9 * u, cy - 1 * u, cx + 10 * u, cy + 1 * u, 1.2 * u) & m, IRON.base)
    elif k == 1:
        lid = c.ellipse(cx, cy, 9 * u, 4 * u, 20)
        c.part(lid, IRON.lighter(0.1), shade=1)
        c.paint(c.ellipse(cx, cy, 6 * u, 2.4 * u, 20) - c.ellipse(cx, cy, 5 * u, 1.6 * u, 20), IRON.dark)
        c.paint(c.disc(cx + 3 * u, cy - 0.5 * u, 1.1 * u), IRON.dark)
    elif k == 2:
        pts = [(-7, -8), (0, -5), (5, -9), (7, 2), (2, 8), (-1, 3), (-6, 5)]
        m = c.polygon([(cx + x * u, cy + y * u) for x, y in pts])
        c.part(m, BARREL_RED.darker(0.1), shade=1)
        c.paint(c.limb(cx - 4 * u, cy - 5 * u, cx + 3 * u, cy + 5 * u, 0.6 * u) & m, rgb("#2a1a10"))
    else:
        pts = [(-10, -3), (9, -5), (10, -1), (-9, 3)]
        m = c.polygon([(cx + x * u, cy + y * u) for x, y in pts])
        c.part(m, BARREL_RED, shade=1)
        c.paint(c.polygon([(cx - 1 * u, cy - 4 * u), (cx + 3 * u, cy - 4.4 * u), (cx + 3 * u, cy + 0 * u),
                           (cx - 1 * u, cy + 0.6 * u)]) & m, rgb("#f0c020"))
    # Scorched, torn edges.
    c.paint(c.opaque - c.opaque.eroded(), rgb("#3a1a12"))
    c.outline(OUTLINE)
    return c


@painter(r"spr_barrel")
def barrel(s):
    """Frame 0 the whole barrel, frames 1 to 4 the pieces it bursts into."""
    n = s.count(5)
    return [barrel_whole(s)] + [barrel_fragment(s, (k - 1) % 4) for k in range(1, n)]


@painter(r"spr_rock_pile")
def rock_pile(s):
    """A heap of loose rocks that a shot wears down, frame by frame."""
    def one(k, n):
        c = Canvas(s.w, s.h)
        w, h = s.w, s.h
        count = max(2, 9 - 2 * k)
        for j in range(count):
            r = min(w, h) * (0.12 + 0.08 * hash01(j, 1, 5))
            x = w * (0.2 + 0.6 * hash01(j, 2, 5))
            y = h - r - 1 - (h * 0.35 * hash01(j, 3, 5) * (1 - k / max(1, n)))
            c.part(c.ellipse(x, y, r * 1.2, r), Tone(["#6e6458", "#5a5048", "#7a6a58"][j % 3]), shade=1)
        c.outline(OUTLINE)
        return c
    return frames_of(s, 4, one)


# ---------------------------------------------------------------- chests, mimics, boxes

# A chest is drawn in its box (left, top, right, bottom, right and bottom
# exclusive): a wooden body below the seam at 42 % of its height, a rounded
# lid above it, two iron bands over both and a brass clasp on the seam.
# The mimic (art/mimic.py) is drawn from the same parts.
BRASS = Tone("#e0b840")


def seam(box):
    x0, y0, x1, y1 = box
    return y0 + (y1 - y0) * 0.42


def lid_points(box, lift=0.0, tilt=0.0, n=18):
    """The closed lid's outline (a half ellipse on the seam), raised by
    `lift` pixels and turned by `tilt` degrees about the hinge at the back
    (right) end of the seam."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, mid = (x0 + x1) / 2, seam(box)
    pts = [(cx + w / 2 * math.cos(math.pi + math.pi * i / n), mid - h * 0.36 * math.sin(math.pi * i / n))
           for i in range(n + 1)]
    return rotate([(x, y - lift) for x, y in pts], x1, mid - lift, tilt)


def lid_mask(c, box, lift=0.0, tilt=0.0):
    return c.polygon(lid_points(box, lift, tilt))


def band_xs(box):
    x0, x1 = box[0], box[2]
    w = x1 - x0
    return [x0 + w * 0.18, x0 + w * 0.78], max(2, int(w * 0.06))


def chest_lid(c, box, tone=WOOD, lift=0.0, tilt=0.0):
    """The lid with its bands, where it is now."""
    lid = lid_mask(c, box, lift, tilt)
    c.part(lid, tone, shade=1)
    x0, y0, x1, y1 = box
    mid = seam(box)
    xs, bw = band_xs(box)
    for x in xs:
        band = c.polygon(rotate([(x, y0 - 2 - lift), (x + bw, y0 - 2 - lift), (x + bw, mid - lift), (x, mid - lift)],
                                x1, mid - lift, tilt)) & lid
        c.part(band, IRON, shade=0)
    # The lid's lower edge.
    c.paint(lid.bottom_edge(1) - lid.top_edge(), tone.line)
    return lid


def chest_body(c, box, tone=WOOD):
    """The body below the seam, its bands and the clasp's plate."""
    x0, y0, x1, y1 = box
    w = x1 - x0
    mid = seam(box)
    front = c.rect(int(x0), int(mid), int(w), int(y1 - mid))
    c.part(front, tone, shade=2)
    c.paint(c.rect(int(x0), int(y1) - 3, int(w), 1) & front, tone.dark)
    xs, bw = band_xs(box)
    for x in xs:
        c.part(c.rect(int(x), int(mid), bw, int(y1 - mid)) & front, IRON, shade=0)
    return front


def clasp(c, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, mid = (x0 + x1) / 2, seam(box)
    plate = c.rect(int(cx - w * 0.07), int(mid - h * 0.04), max(3, int(w * 0.14)), max(3, int(h * 0.18)))
    c.part(plate, BRASS, shade=0)
    c.paint(c.rect(int(cx) - 1, int(mid + h * 0.04), 2, max(2, int(h * 0.07))), rgb("#3a2a10"))


def chest_picture(c, box, open_=False, tone=WOOD):
    """The chest shut, or open: its lid thrown back behind it (its dark
    underside showing) over a hold glinting with treasure."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, mid = (x0 + x1) / 2, seam(box)
    if not open_:
        chest_body(c, box, tone)
        chest_lid(c, box, tone)
        clasp(c, box)
        c.outline(OUTLINE)
        return
    # The lid stands up behind the hold, seen from inside.
    back = c.polygon([(x0 + w * 0.04, mid - h * 0.08), (x1 - w * 0.04, mid - h * 0.08), (x1 - w * 0.1, y0 - h * 0.3),
                      (x0 + w * 0.1, y0 - h * 0.3)])
    inner = tone.darker(0.45)
    c.part(back, inner, shade=1)
    xs, bw = band_xs(box)
    for x in xs:
        c.paint(c.rect(int(x), 0, bw, c.h) & back, IRON.darker(0.3).base)
    # The hold: a dark well, coins heaped in it, their glint.
    hold = c.rect(int(x0 + 2), int(mid - h * 0.1), int(w - 4), int(h * 0.14))
    c.paint(hold, rgb("#1a0e08"))
    for i in range(9):
        px = x0 + w * (0.14 + 0.09 * i) + 2 * hash01(i, 1, 7)
        py = mid - h * (0.02 + 0.05 * abs(math.sin(i * 1.3)))
        c.paint(c.ellipse(px, py, max(2, w * 0.05), max(1.2, h * 0.025)), rgb("#e8c040") if i % 3 else rgb("#f8e890"))
    glow(c, cx, mid - h * 0.06, w * 0.45, h * 0.16, (255, 220, 120), peak=150)
    chest_body(c, box, tone)
    # The rim of the hold over the body.
    c.part(c.rect(int(x0), int(mid) - 1, int(w), 3), tone.lighter(0.1), shade=0)
    clasp(c, box)
    c.outline(OUTLINE)


def chest_box(s):
    l, t, r, b = box_of(s)
    return (l, t, r + 1, b + 1)


@painter(r"spr_chest")
def chest(s):
    """Frames: 0 closed, 1 open, 2 closed and highlighted under the
    pointer."""
    box = chest_box(s)
    shut = Canvas(s.w, s.h)
    chest_picture(shut, box)
    opened = Canvas(s.w, s.h)
    chest_picture(opened, box, open_=True)
    return [shut, opened, highlighted(shut)][:s.count(3)]


# The pieces a blast breaks the chest into, as fractions of its box across
# and down (the lid's top at 0.06, its seam at 0.42): a half of the domed
# lid with its band, a stave of the front with its band and foot, the
# middle of the front with the hasp; each broken off along a jagged line.
CHEST_PIECES = (
    [(-0.05, 0.0), (0.5, 0.0), (0.44, 0.14), (0.53, 0.24), (0.46, 0.34), (0.55, 0.44), (-0.05, 0.44)],
    [(0.66, 0.44), (1.05, 0.44), (1.05, 1.05), (0.7, 1.05), (0.74, 0.86), (0.66, 0.74), (0.72, 0.6)],
    [(0.34, 0.36), (0.66, 0.36), (0.6, 0.52), (0.66, 0.66), (0.58, 0.8), (0.4, 0.8), (0.34, 0.64), (0.4, 0.5)],
)


@painter(r"spr_chest_parts")
def chest_parts(s):
    """The debris of a blasted mimic: pieces of the chest itself at its
    size (the chest's box the game states), each frame one piece broken
    off its picture, centred on the origin the piece spins about."""
    l, t, r, b = STATED_BOXES["spr_chest"]
    w, h = r - l + 1, b - t + 1
    whole = Canvas(w + 8, h + 8)
    box = (4, 4, 4 + w, 4 + h)
    chest_picture(whole, box)
    whole.erase(whole.opaque - whole.opaque.eroded())  # its outline: each piece gets its own
    out = []
    for k in range(s.count(3)):
        pts = CHEST_PIECES[k % len(CHEST_PIECES)]
        cut = whole.polygon([(box[0] + u * w, box[1] + v * h) for u, v in pts])
        piece = Canvas(whole.w, whole.h)
        piece.paste(whole, 0, 0)
        piece.erase(piece.opaque - cut)
        x0, y0, x1, y1 = piece.opaque.box()
        c = Canvas(s.w, s.h)
        c.paste(piece, int(round(s.ox - (x0 + x1) / 2.0)), int(round(s.oy - (y0 + y1) / 2.0)))
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_box")
def storage_box(s):
    """A steel locker-box for storing things: 0 closed, 1 open, 2 closed
    and highlighted."""
    l, t, r, b = box_of(s)

    def picture(open_):
        c = Canvas(s.w, s.h)
        w, h = r - l + 1, b - t + 1
        body = c.rect(l, t + h // 5, w, h - h // 5)
        c.part(body, Tone("#4e5a66"), shade=2)
        if open_:
            c.paint(c.rect(l + 4, t + h // 5 + 3, w - 8, h // 3), rgb("#141820"))
            lid = c.rect(l, t, w, h // 6)
        else:
            lid = c.rect(l - 1, t + h // 8, w + 2, h // 7)
        c.part(lid, Tone("#5e6a76"), shade=1)
        for x in (l + w // 5, r - w // 5 - 2):
            c.paint(c.rect(x, t + h // 5, 3, h - h // 5) & body, rgb("#3a444e"))
        c.part(c.rect(l + w // 2 - 5, t + h // 2, 10, 6), Tone("#e0a030"), shade=0)
        c.outline(OUTLINE)
        return c
    shut = picture(False)
    return [shut, picture(True), highlighted(shut)][:s.count(3)]


# ---------------------------------------------------------------- doors and locks

DOORS = {"spr_door": "key", "spr_door_low": "key_low", "spr_door_haven": "key_haven"}


def gate(w, h, t):
    """A door filling its cell: a steel leaf in slats between two posts of
    its key's colour, a round lamp of that colour in the middle (where its
    lock hangs at the edge) and heavy bars top and bottom."""
    c = Canvas(w, h)
    steel = Tone("#3e444e")
    c.part(c.rect(1, 0, w - 2, h), steel, shade=2)
    for y in range(10, h - 8, 16):
        c.paint(c.rect(8, y, w - 16, 1), rgb("#2a2e36"))
        c.paint(c.rect(8, y + 1, w - 16, 1), rgb("#5a626e"))
    for y in (0, h - 7):
        c.part(c.rect(1, y, w - 2, 7), steel.darker(0.25), shade=1)
    for x in (1, w - 8):
        c.part(c.rect(x, 0, 7, h), t, shade=0)
        c.paint(c.rect(x + 1, 0, 1, h), t.light)
        c.paint(c.rect(x + 5, 0, 1, h), t.dark)
        for y in range(12, h - 8, 24):
            c.paint(c.disc(x + 3.5, y, 1.3), t.dark)
    cx, cy = w / 2, h / 2
    c.part(c.disc(cx, cy, 8.5), Tone("#22262e"), shade=1)
    c.paint(c.disc(cx, cy, 6.0), t.dark)
    c.paint(c.disc(cx, cy, 4.6), t.base)
    c.paint(c.disc(cx - 1.2, cy - 1.4, 2.0), t.light)
    c.paint(c.disc(cx - 1.6, cy - 1.8, 0.9), (255, 255, 255, 255))
    for y in (14, h - 16):
        for x in (14, w - 15):
            c.paint(c.disc(x, y, 1.5), rgb("#8a929e"))
    c.outline(OUTLINE)
    return c


@painter(r"spr_door(_low|_haven)?")
def door(s):
    """Frame 0 the closed door; the frames after it raise the door into
    the ceiling until it is gone."""
    t = KEY_TONES[DOORS[s.name]]
    n = s.count(14)
    full = gate(s.w, s.h, t)
    out = []
    w, h = s.w, s.h
    for k in range(n):
        c = Canvas(w, h)
        lift = int(h * k / max(1, n - 1)) if n > 1 else 0
        for y in range(h - lift):
            row = full.opaque.rows[y + lift]
            if row:
                c.px[y * w * 4:(y + 1) * w * 4] = full.px[(y + lift) * w * 4:(y + lift + 1) * w * 4]
                c.opaque.rows[y] = row
        out.append(c)
    return out


LOCKS = {"spr_lock": "key", "spr_lock_low": "key_low", "spr_lock_haven": "key_haven"}
# The shut locks' stated heights: the shut padlock fills its frame but for a
# pixel each side, and the lock opened in its place is no larger than it was.
SHUT_HEIGHTS = {"spr_lock": 55, "spr_lock_low": 47, "spr_lock_haven": 84}


@painter(r"spr_lock(_low|_haven)?(_open)?")
def lock(s):
    base = s.name[:-len("_open")] if s.name.endswith("_open") else s.name
    kind = LOCKS[base]
    c = Canvas(s.w, s.h)
    if s.name.endswith("_open"):
        # The shut lock's size, or smaller where the frame is too low for
        # the sprung shackle to stay under its top, with its foot on the
        # bottom row of its box, which is what rests on the floor (the
        # padlock's body ends about 6 % of its size above the bottom of the
        # area it is given).
        size = min(min(s.w, s.h, 84) * 0.88, SHUT_HEIGHTS[base] - 2)
        foot = min(s.box[3], s.h - 2) + 1 + 0.06 * size
        x0, y0 = (s.w - size * 0.8) / 2, foot - size
        padlock(c, kind, (x0, y0, x0 + size * 0.8, y0 + size), open_=True)
    else:
        padlock(c, kind, (1, 1, s.w - 1, s.h - 1))
    return lit_frames(c, s, 2)


def circuit_panel(s, full):
    """A wall panel with a socket for an access unit and a status lamp at
    the point the light map lights (four pixels to the side of the empty
    panel's origin); the filled panel holds the unit, its window blue."""
    c = Canvas(s.w, s.h)
    w, h = s.w, s.h
    c.part(c.rect(2, 2, w - 4, h - 4), Tone("#4a525e"), shade=2)
    c.paint(c.rect(5, 5, w - 10, 1), rgb("#6a7280"))
    for x in (5.5, w - 6.5):
        for y in (6.5, h - 7.5):
            c.paint(c.disc(x, y, 1.2), rgb("#8a929e"))
    sx0, sy0, sw, sh = w // 2 - 9, 12, 18, 20
    c.part(c.rect(sx0 - 2, sy0 - 2, sw + 4, sh + 4), Tone("#2e343c"), shade=1)
    c.paint(c.rect(sx0, sy0, sw, sh), rgb("#101418"))
    if full:
        access_unit(c, (sx0 - 2, sy0 - 4, sx0 + sw + 2, sy0 + sh + 2))
    else:
        for k in range(4):
            c.paint(c.rect(sx0 + 3 + k * 4, sy0 + sh - 3, 2, 2), rgb("#a08a30"))
    # The lamp: lit by the light map (red while it waits, none once full).
    lx, ly = (s.ox - 4 + 0.5, s.oy + 0.5) if not full else (w - 10 + 0.5, 37.5)
    c.part(c.disc(lx, ly, 2.6), Tone("#2a2e34"), shade=0)
    c.paint(c.disc(lx, ly, 1.6), rgb("#b02020") if not full else rgb("#2a7ab8"))
    # A grille of vents and a label plate below.
    for k in range(4):
        c.paint(c.rect(8, 46 + k * 4, w - 16, 2), rgb("#2e343c"))
    c.part(c.rect(10, h - 14, w - 20, 5), Tone("#b8b090"), shade=0)
    c.outline(OUTLINE)
    return c


@painter(r"spr_memslot(_full)?")
def memslot(s):
    """The circuit panel, empty or holding its access unit; frame 1 lit."""
    return lit_frames(circuit_panel(s, s.name.endswith("_full")), s, 2)


@painter(r"spr_lever")
def lever_prop(s):
    """The power switch: frame 0 (the one shown) the lever thrown up to the
    left; the game mirrors it once the power is on. Frame 1 the lever
    thrown over."""
    from .items import lever
    out = []
    for k in range(s.count(2)):
        c = Canvas(s.w, s.h)
        lever(c, (2, 2, s.w - 2, s.h - 2), up=(k == 0))
        out.append(c)
    return out


@painter(r"spr_spikes")
def spikes_prop(s):
    from .items import spikes
    c = Canvas(s.w, s.h)
    spikes(c, (1, s.h * 0.3, s.w - 1, s.h - 1))
    return lit_frames(c, s, 2)
