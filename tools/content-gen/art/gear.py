"""Helmets and body armour. A helmet is drawn head-sized below its origin,
which is the crown of the head that wears it, so it sits on the player, on
a wraith or on a gol alike; each kind has its own shape and material. The
second frame of a lying helmet or armour is its highlighted look. A broken
helmet is the helmet at its size broken in two, the halves lying apart."""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb, rotate
from .palette import ARMOUR, OUTLINE, PAULDRONS
from .rig import resting

HIGHLIGHT = rgb("#fff2b0")

KINDS = {
    "gold": "#e0b43c", "mine": "#e8c420", "cwraith": "#3c464c", "rwraith": "#d8d0b6", "aroach": "#7a4420",
    "exgol": "#403a40", "cowboy": "#8a5a2e", "sgol": "#5e6e58", "mwraith": "#7a2a30", "wraith": "#9aa8b2",
    "wolf": "#8a8c94",
}


def _shapes(kind):
    """The helmet's parts in head units (x forward, y down from the crown):
    a list of (points, tone, extra) where extra may be 'lit' or 'glow'."""
    base = Tone(KINDS[kind])

    def ell(cx, cy, rx, ry, cut=None, n=20):
        pts = []
        for i in range(n):
            a = 2 * math.pi * i / n
            x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
            if cut is not None:
                y = min(y, cut)
            pts.append((x, y))
        return pts

    def poly(*p):
        return list(p)
    dome = ell(0, 5.0, 5.8, 5.6, cut=6.0)
    out = []
    if kind == "gold":
        out += [(dome, base, None), (poly((3.2, 3.8), (5.4, 3.8), (5.6, 8.6), (4.4, 8.6)), base.darker(0.1), None),
                (poly((-5.6, 4.6), (-2.0, 4.6), (-2.4, 8.0), (-5.4, 7.6)), base.darker(0.15), None)]
    elif kind == "mine":
        out += [(ell(0, 4.0, 5.4, 4.2, cut=4.6), base, None), (ell(0.8, 4.8, 7.4, 1.3), base.darker(0.2), None),
                (ell(5.6, 2.8, 1.6, 1.6), Tone("#6a6a70"), None), (ell(6.4, 2.8, 0.9, 1.2), Tone("#fff8c0"), "glow")]
    elif kind == "cwraith":
        out += [(dome, base, None), (poly((2.0, 2.2), (7.6, 2.4), (7.6, 4.8), (2.0, 5.0)), Tone("#2a3034"), None),
                (ell(7.6, 3.6, 0.9, 1.3), Tone("#70ff90"), "glow"), (poly((-5.4, 3.0), (2.0, 3.0), (2.0, 4.0), (-5.4, 4.4)),
                                                                  Tone("#22282c"), None)]
    elif kind == "rwraith":
        out += [(dome, base, None)]
        for i, (x, y) in enumerate(((-2.0, 0.6), (-4.2, 2.0), (-5.2, 4.4))):
            out.append((poly((x + 1.2, y + 0.4), (x - 3.2 - i * 0.4, y - 0.6 + i * 0.6), (x + 0.4, y + 1.8)), base.darker(0.1), None))
        out.append((poly((1.2, 4.0), (5.8, 4.0), (5.8, 5.0), (1.2, 5.0)), Tone("#2a2020"), None))
    elif kind == "aroach":
        out += [(ell(0, 4.0, 5.8, 5.0, cut=5.6), base, None),
                (poly((-5.6, 3.0), (5.4, 2.4), (5.4, 3.0), (-5.6, 3.6)), base.darker(0.3), None),
                (poly((3.0, 1.2), (-1.0, -0.6), (-8.5, 0.4), (-8.5, 1.4), (-1.0, 0.6)), Tone("#3a2010"), None),
                (poly((5.6, 3.0), (6.6, 2.0), (7.0, 3.2), (6.0, 4.2)), Tone("#ffd060"), "glow")]
    elif kind == "exgol":
        out += [(poly((-5.4, 0.2), (5.2, 0.2), (5.8, 10.0), (-5.8, 10.0)), base, None),
                (poly((1.0, 4.0), (5.8, 4.0), (5.8, 5.0), (1.0, 5.0)), Tone("#d02020"), "glow"),
                (poly((-5.8, 9.0), (5.8, 9.0), (5.8, 10.4), (-5.8, 10.4)), base.darker(0.25), None)]
    elif kind == "cowboy":
        out += [(poly((-4.0, -0.6), (3.6, -0.6), (4.4, 3.6), (-4.6, 3.6)), base, None),
                (poly((-4.4, 2.2), (4.2, 2.2), (4.4, 3.4), (-4.6, 3.4)), Tone("#3a2414"), None),
                (ell(0.3, 3.9, 8.2, 1.4), base.darker(0.12), None)]
    elif kind == "sgol":
        out += [(dome, base, None), (poly((-5.8, 4.6), (5.8, 4.6), (5.8, 5.6), (-5.8, 5.6)), base.darker(0.25), None),
                (ell(4.8, 4.6, 1.9, 1.9), Tone("#2a2a2a"), None), (ell(5.2, 4.6, 1.1, 1.1), Tone("#ff3020"), "glow")]
    elif kind == "mwraith":
        out += [(dome, base, None), (poly((-4.6, 0.9), (2.6, -0.6), (3.4, 0.6), (-3.8, 2.2)), base.darker(0.35), None),
                (poly((1.0, 3.6), (6.0, 3.4), (6.0, 6.2), (1.4, 6.6)), Tone("#1e1416"), None)]
    elif kind == "wolf":
        # A wolf's head worn as a hood: ears up, the snout over the brow.
        out += [(ell(-0.6, 5.0, 5.8, 5.4, cut=6.4), base, None),
                (poly((-3.6, 1.4), (-2.4, -1.0), (-1.0, 1.0)), base.darker(0.2), None),
                (poly((0.2, 1.0), (1.4, -1.0), (2.4, 1.4)), base.darker(0.1), None),
                (poly((2.6, 2.2), (8.6, 3.4), (8.4, 5.0), (3.0, 5.4)), base.lighter(0.1), None),
                (ell(8.4, 3.6, 0.9, 0.8), Tone("#201c20"), None), (ell(3.4, 2.8, 0.7, 0.6), Tone("#ffd040"), "glow")]
    elif kind == "wraith":
        out += [(ell(0, 4.6, 5.8, 5.6, cut=7.0), base, None),
                (poly((1.6, 4.0), (6.0, 4.0), (6.0, 5.2), (1.6, 5.2)), Tone("#20282c"), None)]
    return out


def draw_helmet(c, kind, x, y, up, scale=1.0, lit_rim=False):
    """Draws the helmet with its crown at (x, y), its up turned to `up`
    degrees (0 upright, forward positive)."""
    for pts, tone, extra in _shapes(kind):
        p = rotate([(x + px * scale, y + py * scale) for px, py in pts], x, y, up)
        m = c.polygon(p)
        if extra == "glow":
            c.paint(m, tone.light)
        else:
            c.part(m, tone, edge=True, shade=1)


def helmet_in(c, kind, box):
    """The helmet upright in the middle of the box (x0, y0, x1, y1), as
    large as fits."""
    xs = [p[0] for shape, _, _ in _shapes(kind) for p in shape]
    ys = [p[1] for shape, _, _ in _shapes(kind) for p in shape]
    x0, y0, x1, y1 = box
    scale = min((x1 - x0) / (max(xs) - min(xs)), (y1 - y0) / (max(ys) - min(ys)))
    cx = (x0 + x1) / 2.0 - (min(xs) + max(xs)) / 2.0 * scale
    cy = (y0 + y1) / 2.0 - (min(ys) + max(ys)) / 2.0 * scale
    draw_helmet(c, kind, cx, cy, 0, scale)


SPLIT = 12.0  # the two halves of a broken helmet lie tipped apart by up to this much each
# The jagged line a helmet breaks along, from its crown down through the
# rim, in head units.
BREAK = [(0.0, -1.0), (1.1, 1.4), (-0.7, 3.0), (0.9, 4.6), (-0.5, 6.4), (0.3, 11.0)]


def half_helmet(kind, s, side, floor, tilt):
    """One half of a helmet broken in two (side -1 the back half, 1 the
    front), tipped `tilt` degrees away from the break, resting on the floor
    row."""
    c = Canvas(s.w, s.h)
    x, y, up = s.w / 2.0, s.h / 2.0, side * tilt
    draw_helmet(c, kind, x, y, up)
    # The other half broken away along the jagged line.
    away = BREAK + [(BREAK[-1][0] - side * 20, BREAK[-1][1]), (BREAK[0][0] - side * 20, BREAK[0][1])]
    c.erase(c.polygon(rotate([(x + px, y + py) for px, py in away], x, y, up)))
    if side < 0:
        a, m = rotate([(x - 4.0, y + 1.2), (x - 1.2, y + 3.4)], x, y, up)
        c.paint(c.limb(a[0], a[1], m[0], m[1], 0.5) & c.opaque.eroded(), OUTLINE)
    return resting(c, floor)


def wreck(c, kind, s):
    """The helmet's wreck at the size of the helmet it was (the worn
    helmet's scale): broken in two along a jagged line, the halves lying
    tipped apart on the box's floor (less where they would lie wider than
    the helmet by more than a fifth), together spanning half the box across
    or a little more than the helmet did, centred across the box. Not
    outlined."""
    l, t, r, b = s.box
    floor = min(b, s.h - 2) - 1  # the figure's last row, above the outline's
    xs = [p[0] for shape, _, _ in _shapes(kind) for p in shape]
    span = max((r - l + 1) // 2, int(max(xs) - min(xs)) + 5)  # outlined, as the helmet's width and 3
    for tilt in [SPLIT - 4.0 * k for k in range(int(SPLIT // 4) + 1)] + [0.0]:
        halves = [half_helmet(kind, s, side, floor, tilt) for side in (-1, 1)]
        boxes = [h.opaque.box() for h in halves]
        width = sum(bx[2] - bx[0] + 1 for bx in boxes)
        if width + 4 <= span:
            break
    gap = max(2, span - 2 - width)
    x = int(round((l + r + 1) / 2.0 - (width + gap) / 2.0))
    for h, bx in zip(halves, boxes):
        c.paste(h, x - bx[0], 0)
        x += bx[2] - bx[0] + 1 + gap


def helmet_canvas(s, kind, highlighted, broken=False):
    c = Canvas(s.w, s.h)
    if broken:
        wreck(c, kind, s)
    else:
        draw_helmet(c, kind, s.ox, s.oy + 0.5, 0, 1.0)
    c.outline(HIGHLIGHT if highlighted else OUTLINE)
    return c


HELM_NAMES = {"gold_helm": "gold", "mine_helm": "mine", "cwraith_helm": "cwraith", "rwraith_helm": "rwraith",
              "aroach_helm": "aroach", "exgol_helm": "exgol", "cowboy_helm": "cowboy", "sgol_helm": "sgol",
              "mwraith_helm": "mwraith", "wraith_helm": "wraith"}


@painter(r"spr_(gold|mine|cwraith|rwraith|aroach|exgol|cowboy|sgol|mwraith|wraith)_helm")
def helmet(s):
    kind = HELM_NAMES[s.name[4:]]
    return [helmet_canvas(s, kind, k == 1) for k in range(s.count(2))]


@painter(r"spr_(gold|mine|cwraith|rwraith|aroach|exgol|sgol|mwraith|wraith)_helm_broken")
def broken(s):
    kind = HELM_NAMES[s.name[4:-len("_broken")]]
    return [helmet_canvas(s, kind, k == 1, broken=True) for k in range(s.count(1))]


# The armour as worn, in pixels of the worn figure (scale 1): the torso's
# height and half its width at the shoulders, the sleeves' length and
# thickness, and the legs' length under the torso (the heavy suit's).
SUIT_TORSO, SUIT_CHEST, SUIT_SLEEVE, SUIT_ARM, SUIT_LEGS = 20.0, 5.6, 15.0, 2.0, 25.0


def suit_size(kind):
    """The armour's width and height at scale 1."""
    _, _, sleeves, legs, _ = ARMOUR[kind]
    reach = SUIT_CHEST + (3.5 if sleeves else 0) + (PAULDRONS[kind][0] - 0.5 if kind in PAULDRONS else 0)
    return 2 * (reach + 1), SUIT_TORSO + (SUIT_LEGS if legs else 0) + 1


def suit(c, kind, cx, bottom, k):
    """The body armour as it is worn, laid out upright, its lowest point on
    `bottom`: the plate over the torso with its markings, the pauldrons,
    the sleeves hanging at its sides (the far one in shade, as the worn
    figure's back arm), and the heavy suit's legs with their knee plates.
    Its tones and markings are the worn figure's. Not outlined."""
    plate, trim, sleeves, legs, glows = ARMOUR[kind]
    pt, tt = Tone(plate), Tone(trim)
    waist = bottom - (SUIT_LEGS * k if legs else 0)
    top = waist - SUIT_TORSO * k
    ch = SUIT_CHEST * k
    if legs:
        lt = Tone(legs)
        for side, tone in ((-1, lt.darker(0.3)), (1, lt)):
            x = cx + side * ch * 0.42
            c.part(c.limb(x, waist - 2 * k, x + side * 0.6 * k, bottom - 2.2 * k, 2.5 * k, 2.2 * k), tone)
            c.part(c.disc(x + side * 0.3 * k, waist + SUIT_LEGS * k * 0.45, 2.6 * k), pt)
    if sleeves:
        st = Tone(sleeves)
        for side, tone in ((-1, st.darker(0.3)), (1, st)):
            sx = cx + side * ch * 1.02
            c.part(c.limb(sx, top + 3 * k, sx + side * 1.6 * k, top + (3 + SUIT_SLEEVE) * k, SUIT_ARM * k + 0.3,
                          SUIT_ARM * k), tone)
    body = c.polygon([(cx - ch * 0.45, top), (cx, top + 2.5 * k), (cx + ch * 0.45, top), (cx + ch, top + 1.5 * k),
                      (cx + ch * 0.86, top + 9 * k), (cx + ch * 0.72, waist), (cx - ch * 0.72, waist),
                      (cx - ch * 0.86, top + 9 * k), (cx - ch, top + 1.5 * k)])
    if kind == "leather":
        c.part(body, pt)
        c.part(c.limb(cx - ch * 0.7, waist - 2.2 * k, cx + ch * 0.7, waist - 2.2 * k, 1.2 * k) & body, tt, edge=False)
        c.part(c.limb(cx - ch * 0.6, top + 2.5 * k, cx + ch * 0.5, waist - 4 * k, 0.9 * k) & body, tt, edge=False)
    else:
        c.part(body if kind in ("hev", "roach", "gold") else body.eroded(), pt)

    def across(t, r=0.5, tone=tt.base):
        y = top + (waist - top) * t
        c.paint(c.limb(cx - ch, y, cx + ch, y, r * k) & body, tone)
    if kind == "roach":
        for t in (0.3, 0.55, 0.8):
            across(t)
    elif kind == "glow":
        c.paint(c.limb(cx, top + 3 * k, cx, waist - 2 * k, 0.6 * k) & body, tt.light)
        across(0.45, 0.6)
    elif kind == "hev":
        across(0.5, 0.7)
    elif kind == "gold":
        c.paint(c.limb(cx - ch * 0.35, top + 4 * k, cx - ch * 0.45, top + 11 * k, 0.6 * k) & body,
                mix(pt.light, (255, 255, 255, 255), 0.5))
    elif kind == "med":
        across(0.62)
    elif kind == "light":
        c.paint(c.limb(cx - ch * 0.3, top + 2 * k, cx - ch * 0.3, top + 11 * k, 0.5 * k) & body, tt.base)
    if kind in PAULDRONS:
        r, trimmed = PAULDRONS[kind]
        for side in (-1, 1):
            c.part(c.ellipse(cx + side * ch * 0.8, top + 1.5 * k, (r + 0.6) * k, r * 0.8 * k), tt if trimmed else pt)
    if glows:
        for side in (-1, 1):
            c.paint(c.disc(cx + side * ch * 0.8, top + 1.5 * k, 1.2 * k), tt.light)


def suit_in(c, kind, box):
    """The armour filling the box (x0, y0, x1, y1), on its bottom."""
    w, h = suit_size(kind)
    x0, y0, x1, y1 = box
    k = min((x1 - x0) / w, (y1 - y0) / h)
    suit(c, kind, (x0 + x1) / 2.0, y1 - 0.5, k)


@painter(r"spr_armor_(glow|gold|hev|leather|light|med|roach)")
def armour(s):
    """An armour lying in the world at the size it has worn, on its box's
    bottom row: the armour as the player wears it."""
    kind = s.name[len("spr_armor_"):]
    out = []
    for k in range(s.count(2)):
        c = Canvas(s.w, s.h)
        suit(c, kind, s.w / 2.0, s.box[3] + 0.5, 1.0)
        c.outline(HIGHLIGHT if k == 1 else OUTLINE)
        out.append(c)
    return out


@painter(r"spr_armor_roach_pieces")
def armour_pieces(s):
    out = []
    pt = Tone(ARMOUR["roach"][0])
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        a = 30 + 70 * k
        pts = rotate([(s.ox - 6, s.oy - 2), (s.ox + 5, s.oy - 4), (s.ox + 7, s.oy + 2), (s.ox - 4, s.oy + 4)], s.ox, s.oy, a)
        c.part(c.polygon(pts), pt)
        c.paint(c.limb(pts[0][0], pts[0][1], pts[2][0], pts[2][1], 0.5) & c.opaque.eroded(), pt.dark)
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_nogginwolf")
def wolf_head(s):
    return [helmet_canvas(s, "wolf", False) for k in range(s.count(1))]
