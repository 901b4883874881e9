"""The HUD's pieces that carry no words: the inventory cell's backing (an
empty, recessed well: an empty slot looks empty, an item's icon lies over
it), the item panel's clip frame (a steel rim open over the rounds and the
clips count it frames), the heart, the pointer's triangle and the check
mark. The panels, bars and boxes of the HUD are drawn with the screens' in
art/screens.py.
"""
import math

from . import painter
from .canvas import Canvas, Mask, Tone, mix, rgb
from .palette import OUTLINE
from .worldkit import field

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


# The clip frame lies over the item panel's lower band, drawn after the
# rounds and the clips count. Where they lie in it: the rounds' row from
# past its left edge to column 125 (the grenade rounds' row), from row 2
# (the tracker's tall rounds) down to row 39; the count from column 149 to
# about 176, rows 18 to 27. The panel ends at the view's edge, 192 columns
# in; the frame's last four lie past it.
CLIP_FRAME_SEEN = 192
STEEL = Tone("#4e586a")


@painter(r"spr_item_clip_barrier")
def clip_frame(s):
    """The frame round the clip row: a dark steel rim with two open windows,
    the rounds' and the clips count's, parted by a post. Nothing of it lies
    where a round or the count is drawn, so they show through it; the rounds
    that run out past the panel's left edge pass between its two corner
    pieces there."""
    c = Canvas(s.w, s.h)
    w = min(s.w, CLIP_FRAME_SEEN)
    bottom = 41
    rim = (c.rect(0, 0, w, 2) | c.rect(0, bottom, w, 5) |
           c.rect(0, 0, 2, 13) | c.rect(0, 37, 2, bottom - 37) |
           c.rect(133, 0, 8, bottom) | c.rect(w - 7, 0, 7, bottom))
    c.paint(rim, STEEL.base)
    open_ = c.rect(0, 0, w, s.h) - rim
    below = Mask(s.w, s.h, [r & (open_.rows[y + 1] if y + 1 < s.h else 0) for y, r in enumerate(rim.rows)])
    above = Mask(s.w, s.h, [r & (open_.rows[y - 1] if y else 0) for y, r in enumerate(rim.rows)])
    left = Mask(s.w, s.h, [r & (o << 1) for r, o in zip(rim.rows, open_.rows)])
    right = Mask(s.w, s.h, [r & (o >> 1) for r, o in zip(rim.rows, open_.rows)])
    # Lit from above: the faces turned up and to the left catch the light,
    # those turned down and to the right lie in shade.
    c.paint(above | left, STEEL.light)
    c.paint(below | right, STEEL.dark)
    # The top rail's lip is lit, so that the rail stands out from the
    # backing's dark edge it lies under.
    c.paint(rim & c.rect(0, 1, w, 1), STEEL.light)
    # The outer edge closes with the HUD's outline.
    c.paint(rim & (c.rect(0, 0, w, 1) | c.rect(0, 0, 1, s.h) | c.rect(w - 1, 0, 1, s.h) |
                   c.rect(0, bottom + 4, w, 1)), OUTLINE)
    for x in (135, w - 5):
        for y in (5, bottom - 6):
            c.paint(c.rect(x, y, 2, 2), STEEL.light)
            c.paint(c.rect(x + 1, y + 1, 1, 1) | c.rect(x, y + 2, 2, 1), STEEL.dark)
    return [c] * s.count(1)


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
    """The crosshair's triangle points down: the cursor draws it unturned
    above the point it marks and flipped below it, so both point in."""
    c = Canvas(s.w, s.h)
    m = c.polygon([(1, 1), (s.w - 1, 1), (s.w / 2, s.h - 1)])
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
