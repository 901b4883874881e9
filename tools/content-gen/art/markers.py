"""Small things of the world that no room shows today but that have
pictures of their own: the beta stamp (shone into the light map, so drawn
white for the map to tint), the guard who talks, the progress point's gold
token, the audio listener's heart, and the save barrier standing open.
"""
import math

from . import painter
from .canvas import Canvas, Tone, rgb
from .items import KEY_TONES
from .palette import OUTLINE
from .worldkit import highlighted


@painter(r"spr_beta")
def beta(s):
    """A round stamp with a beta in it, white on clear: the light map draws
    it in blue."""
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h / 2
    r = min(s.w, s.h) / 2 - 1
    white = (255, 255, 255, 255)
    c.paint(c.disc(cx, cy, r) - c.disc(cx, cy, r - 2.2), white)
    c.paint(c.disc(cx, cy, r - 3.6) - c.disc(cx, cy, r - 4.6), (255, 255, 255, 150))
    # The beta: a stem with two bowls on its right.
    k = r / 15
    c.paint(c.limb(cx - 3 * k, cy - 7 * k, cx - 3.5 * k, cy + 10 * k, 1.3 * k), white)
    bowl = c.ellipse(cx + 0.6 * k, cy - 5 * k, 3.8 * k, 3.2 * k) - c.ellipse(cx + 0.4 * k, cy - 5 * k, 1.8 * k, 1.4 * k)
    c.paint(bowl - c.rect(0, 0, int(cx - 3 * k), s.h), white)
    bowl = c.ellipse(cx + 1.2 * k, cy + 1.5 * k, 4.4 * k, 3.6 * k) - c.ellipse(cx + 1.0 * k, cy + 1.5 * k, 2.4 * k, 1.8 * k)
    c.paint(bowl - c.rect(0, 0, int(cx - 3 * k), s.h), white)
    return [c for _ in range(s.count(1))]


@painter(r"spr_guard")
def guard(s):
    """A guard in a steel cap and a blue tabard, a halberd upright at his
    side; frame 1 lit for the pointer."""
    c = Canvas(s.w, s.h)
    cx = s.w / 2 - 2
    top = 2
    # The halberd behind him.
    c.part(c.rect(int(cx + 7), top, 2, s.h - top - 1), Tone("#6a4a2e"), shade=0)
    c.part(c.polygon([(cx + 9, top + 2), (cx + 14, top + 4), (cx + 14, top + 9), (cx + 9, top + 8)]),
           Tone("#aab2be"), shade=0)
    c.part(c.polygon([(cx + 7, top + 3), (cx + 8, top - 2), (cx + 9, top + 3)]), Tone("#aab2be"), shade=0)
    # Legs and boots.
    for dx in (-3, 1):
        c.part(c.rect(int(cx + dx), 21, 3, 8), Tone("#3b4262"), shade=1)
        c.part(c.rect(int(cx + dx - 1), 28, 4, 3), Tone("#3a2a20"), shade=0)
    # The tabard over a mail shirt, a belt.
    c.part(c.polygon([(cx - 6, 12), (cx + 5, 12), (cx + 6, 23), (cx - 7, 23)]), Tone("#8a909a"), shade=1)
    c.part(c.polygon([(cx - 4, 12), (cx + 3, 12), (cx + 3, 24), (cx - 4, 24)]), Tone("#2c4e8a"), shade=1)
    c.paint(c.rect(int(cx - 6), 19, 13, 1), rgb("#5a3a22"))
    c.paint(c.disc(cx - 0.5, 16, 1.2), rgb("#e8c060"))
    # The arm on the halberd.
    c.part(c.limb(cx + 4, 13, cx + 7.5, 18, 1.3), Tone("#8a909a"), shade=0)
    c.part(c.disc(cx + 8, 18, 1.4), Tone("#e8bf98"), shade=0)
    # The head under a steel cap with a brim.
    c.part(c.ellipse(cx - 0.5, 8, 3.4, 3.6), Tone("#e8bf98"), shade=1)
    c.part(c.ellipse(cx - 0.5, 5.6, 3.8, 2.6) - c.rect(0, 7, s.w, s.h), Tone("#aab2be"), shade=0)
    c.part(c.rect(int(cx - 5), 6, 10, 1), Tone("#8a929e"), shade=0)
    c.paint(c.rect(int(cx + 0), 8, 1, 1), rgb("#1a1418"))
    c.outline(OUTLINE)
    return [c, highlighted(c)][:s.count(2)]


GOLD = Tone("#e8b83c")


@painter(r"spr_gold")
def gold(s):
    """The progress point's token: a gold coin with a star, on a ribbon."""
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h * 0.42
    r = min(s.w / 2 - 6, s.h * 0.36)
    for side in (-1, 1):
        c.part(c.polygon([(cx + side * 4, cy + r * 0.6), (cx + side * 14, cy + r * 0.6),
                          (cx + side * 16, s.h - 4), (cx + side * 9, s.h - 9), (cx + side * 4, s.h - 4)]),
               Tone("#b02a30"), shade=1)
    c.part(c.disc(cx, cy, r), GOLD, shade=3)
    c.paint(c.disc(cx, cy, r - 4) - c.disc(cx, cy, r - 5.5), GOLD.dark)
    star = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = (r - 9) if k % 2 == 0 else (r - 9) * 0.42
        star.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.part(c.polygon(star), GOLD.lighter(0.3), shade=1)
    c.paint(c.disc(cx - r * 0.45, cy - r * 0.5, 2.2), (255, 250, 220, 255))
    c.outline(OUTLINE)
    return [c for _ in range(s.count(1))]


@painter(r"spr_heart_original")
def heart(s):
    """A red heart on a beat line across the picture."""
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h / 2
    r = s.h * 0.22
    line = rgb("#ff8a9a")
    # The beat line runs across the picture to a pixel inside its sides.
    for (ax, ay), (bx, by) in zip([(2, cy), (cx - 20, cy), (cx - 16, cy - 6), (cx - 12, cy + 5)],
                                  [(cx - 20, cy), (cx - 16, cy - 6), (cx - 12, cy + 5), (cx - 8, cy)]):
        c.paint(c.limb(ax, ay, bx, by, 0.8), line)
    for (ax, ay), (bx, by) in zip([(cx + 8, cy), (cx + 12, cy - 5), (cx + 16, cy + 6), (cx + 20, cy)],
                                  [(cx + 12, cy - 5), (cx + 16, cy + 6), (cx + 20, cy), (s.w - 3, cy)]):
        c.paint(c.limb(ax, ay, bx, by, 0.8), line)
    body = (c.disc(cx - r * 0.95, cy - r * 0.35, r) | c.disc(cx + r * 0.95, cy - r * 0.35, r) |
            c.polygon([(cx - r * 1.9, cy - r * 0.1), (cx + r * 1.9, cy - r * 0.1), (cx, cy + r * 2.1)]))
    c.part(body, Tone("#d02a3a"), shade=2)
    c.paint(c.disc(cx - r * 1.05, cy - r * 0.6, r * 0.35), (255, 200, 205, 255))
    c.outline(OUTLINE)
    return [c for _ in range(s.count(1))]


@painter(r"spr_save_barrier")
def save_barrier(s):
    """The haven's barrier open: its violet posts and lintel, the shutter
    drawn up into the lintel so that only its bottom bar shows, the way
    clear between the posts, the lamp lit."""
    c = Canvas(s.w, s.h)
    t = KEY_TONES["key_haven"]
    steel = Tone("#3e444e")
    lintel = 10
    c.part(c.rect(0, 0, s.w, lintel), steel.darker(0.25), shade=1)
    c.part(c.rect(6, lintel, s.w - 12, 3), steel, shade=1)
    for x in (0, s.w - 6):
        c.part(c.rect(x, 0, 6, s.h), t, shade=0)
        c.paint(c.rect(x + 1, 0, 1, s.h), t.light)
        c.paint(c.rect(x + 4, 0, 1, s.h), t.dark)
    c.part(c.rect(0, s.h - 3, s.w, 3), steel.darker(0.25), shade=0)
    cx = s.w / 2
    c.paint(c.disc(cx, lintel / 2, 3.2), t.dark)
    c.paint(c.disc(cx, lintel / 2, 2.3), t.light)
    c.paint(c.disc(cx - 0.8, lintel / 2 - 0.8, 0.8), (255, 255, 255, 255))
    c.outline(OUTLINE)
    return [c for _ in range(s.count(1))]
