"""The HUD as one set of panels: dark blue-black glass with a steel rim,
lit from above like everything else. The slots' backing is an empty,
recessed cell (an empty slot looks empty; the item's icon lies over it);
the health bar is a pale fill that the game tints, on a trough; the
confidence box fills from the bottom; the bars of the enemies' health and
of the weapons are small troughs with fills. Pictures that carry words are
not drawn here.
"""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb
from .palette import OUTLINE
from .worldkit import field, glow, shade

PANEL = rgb("#141a26")
PANEL_LIGHT = rgb("#222c3e")
RIM = Tone("#5a6678")
GLASS = (20, 26, 38, 215)


def panel(c, x, y, w, h, alpha=215, rim=True):
    """A HUD panel: translucent dark glass, a lit top edge, a steel rim."""
    body = c.rect(x, y, w, h)

    def fn(px, py):
        t = (py - y) / max(1, h - 1)
        col = mix(PANEL_LIGHT, PANEL, min(1, t * 1.4))
        return col[:3] + (alpha,)
    field(c, fn, body)
    if rim:
        edge = body - body.eroded()
        c.paint(edge, RIM.base)
        c.paint(body.top_edge(), RIM.light)
        c.paint(body.bottom_edge(1) - body.top_edge(), RIM.dark)
    return body


@painter(r"spr_weak_backing(_small)?")
def backing(s):
    """The tiles under the HUD's left and right panels."""
    c = Canvas(s.w, s.h)
    panel(c, 0, 0, s.w, s.h, alpha=200, rim=False)
    c.paint(c.rect(0, 0, s.w, 1), RIM.light)
    c.paint(c.rect(0, s.h - 1, s.w, 1), RIM.dark)
    return [c] * s.count(1)


@painter(r"spr_item_backing")
def slot_backing(s):
    """An inventory cell: a recessed, empty well with a faint inner frame."""
    c = Canvas(s.w, s.h)
    panel(c, 0, 0, s.w, s.h, alpha=205)
    well = c.rect(4, 4, s.w - 8, s.h - 8)
    c.paint(well, (8, 10, 16, 150))
    c.paint(c.rect(4, 4, s.w - 8, 1), (0, 0, 0, 200))
    c.paint(c.rect(4, s.h - 5, s.w - 8, 1), RIM.dark)
    # Corner ticks: the cell reads as a slot even when nothing is in it.
    tick = (90, 104, 128, 255)
    for x, y, dx, dy in ((6, 6, 1, 1), (s.w - 7, 6, -1, 1), (6, s.h - 7, 1, -1), (s.w - 7, s.h - 7, -1, -1)):
        c.paint(c.rect(min(x, x + 2 * dx), y, 3, 1) | c.rect(x, min(y, y + 2 * dy), 1, 3), tick)
    return [c] * s.count(1)


def bar(c, x, y, w, h, fill=None, fill_share=1.0, trough=True):
    if trough:
        t = c.rect(x, y, w, h)
        c.paint(t, (10, 12, 18, 230))
        c.paint(t - t.eroded(), RIM.dark)
        c.paint(t.top_edge(), (0, 0, 0, 255))
    if fill:
        fw = max(1, int((w - 2) * fill_share))
        f = c.rect(x + 1, y + 1, fw, h - 2)
        tone = Tone(fill)
        c.paint(f, tone.base)
        c.paint(f.top_edge(), tone.light)
        c.paint(c.rect(x + 1, y + 2, fw, 1) & f, mix(tone.light, tone.base, 0.5))
        c.paint(f.bottom_edge(1) - f.top_edge(), tone.dark)


@painter(r"spr_health")
def health(s):
    """The health bar, scaled along by the game: 0 the fill (tinted by the
    game), 1 its glow laid over it as health rises, 2 the trough."""
    w, h = s.w, s.h
    fill = Canvas(w, h)
    bar(fill, 0, 6, w, h - 12, fill="#e8ecf0", trough=False)
    lit = Canvas(w, h)
    m = lit.rect(1, 8, w - 2, max(1, (h - 12) // 3))
    lit.paint(m, (255, 255, 255, 170))
    trough = Canvas(w, h)
    bar(trough, 0, 6, w, h - 12)
    return [fill, lit, trough][:s.count(3)]


@painter(r"spr_health_backing")
def health_end(s):
    """The cap at the bar's right end."""
    c = Canvas(s.w, s.h)
    bar(c, 0, 6, s.w, s.h - 12)
    return [c] * s.count(1)


@painter(r"spr_(hp|weapon)_scaler")
def scaler(s):
    """Small bars over enemies and in the weapon panel: 0 the health fill,
    1 the trough, 2 wear, 3 the confidence and FMJ fill, 4 a warning fill."""
    fills = ["#50d860", None, "#c8c8d0", "#f0c040", "#e04040"]
    out = []
    y, h = max(0, s.oy - 4), min(8, s.h)
    if s.name == "spr_weapon_scaler":
        # The weapon card's rows: 0 the fill, 1 the trough drawn under it.
        fills = ["#c8d0dc", None]
    for k in range(s.count(len(fills))):
        c = Canvas(s.w, s.h)
        f = fills[k % len(fills)]
        if f is None:
            bar(c, 0, y, s.w, h)
        else:
            bar(c, 0, y, s.w, h, fill=f, trough=False)
        out.append(c)
    return out


@painter(r"spr_bigconf_scaler")
def bigconf(s):
    out = []
    for k in range(s.count(2)):
        c = Canvas(s.w, s.h)
        if k == 0:
            bar(c, 0, s.oy - 8, s.w, 16)
        else:
            bar(c, 0, s.oy - 8, s.w, 16, fill="#f0c040", trough=False)
        out.append(c)
    return out


@painter(r"spr_conf_box")
def confidence_box(s):
    """The confidence box at the HUD's corner: 0 the frame, 1 the golden
    fill that the game stretches up from the box's foot."""
    c = Canvas(s.w, s.h)
    panel(c, 0, 0, s.w, s.h, alpha=225)
    inner = c.rect(5, 5, s.w - 10, s.h - 10)
    c.paint(inner, (6, 8, 14, 200))
    c.paint(inner - inner.eroded(), RIM.dark)
    fill = Canvas(s.w, s.h)
    m = fill.rect(6, 0, s.w - 12, s.h)
    tone = Tone("#e8b838")
    field(fill, lambda x, y: mix(tone.light, tone.base, y / s.h)[:3] + (150,), m)
    return [c, fill][:s.count(2)]


@painter(r"spr_heart")
def heart(s):
    """The HUD's heart: a beat over its cycle (the hud's own sprite)."""
    out = []
    n = s.count(24)
    for k in range(n):
        c = Canvas(s.w, s.h)
        t = k / n
        beat = 1 + 0.12 * max(0, math.sin(2 * math.pi * t * 2)) * (1 if t < 0.5 else 0.4)
        cx, cy = s.w / 2, s.h * 0.45
        r = s.w * 0.22 * beat
        m = c.disc(cx - r * 0.9, cy, r) | c.disc(cx + r * 0.9, cy, r) | \
            c.polygon([(cx - r * 1.85, cy + r * 0.3), (cx + r * 1.85, cy + r * 0.3), (cx, cy + r * 2.6)])
        c.part(m, Tone("#d83040"), shade=2)
        # The shine swells and fades with the beat's phase, so that no frame
        # repeats the one before it.
        c.paint(c.disc(cx - r * 1.1, cy - r * 0.3, max(1, r * 0.3)), (255, 200, 200, 140 + (k * 97) % 116))
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_cursor_tri")
def cursor(s):
    c = Canvas(s.w, s.h)
    m = c.polygon([(1, 1), (s.w - 1, s.h / 2), (1, s.h - 1)])
    c.part(m, Tone("#e8ecf0"), shade=1)
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_check_mark")
def check(s):
    c = Canvas(s.w, s.h)
    m = c.limb(s.w * 0.15, s.h * 0.55, s.w * 0.42, s.h * 0.8, 3.5) | c.limb(s.w * 0.42, s.h * 0.8, s.w * 0.88, s.h * 0.2, 3.5)
    c.part(m, Tone("#50d860"), shade=1)
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_life_support")
def life_support_medal(s):
    """The automatic vial's medal: a red cross on a round badge."""
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h / 2
    r = min(s.w, s.h) * 0.36
    c.part(c.disc(cx, cy, r), Tone("#d8dce4"), shade=2)
    c.paint(c.disc(cx, cy, r) - c.disc(cx, cy, r - 2), RIM.base)
    cross = c.rect(int(cx - r * 0.18), int(cy - r * 0.6), int(r * 0.36), int(r * 1.2)) | \
        c.rect(int(cx - r * 0.6), int(cy - r * 0.18), int(r * 1.2), int(r * 0.36))
    c.part(cross, Tone("#d83040"), shade=1)
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_life_support_glow")
def life_support_glow(s):
    out = []
    n = s.count(24)
    for k in range(n):
        c = Canvas(s.w, s.h)
        t = 0.6 + 0.4 * math.sin(2 * math.pi * k / n)
        glow(c, s.w / 2, s.h / 2, s.w / 2, s.h / 2, (255, 120, 120), peak=int(120 * t + 40))
        out.append(c)
    return out
