"""The mounted gatling gun ("Gatling Turret", the roaches' high-calibre
machine turret). `spr_turret` is the gun, which turns about its origin
(the pivot on the receiver, the middle barrel's axis): spade grips at the
back where its gunner stands, the receiver with a carrying handle, a belt
running in from the ammunition box at its side, and six barrels turning in
two clamps. Frame 0 is the idle gun; frame 1, the step of a shot and the
highlight of a free gun, is the same gun lit; frame 2, the step after a
shot, has the barrels turned on a sixth, kicked back a little, their
muzzles glowing hot and a wisp of smoke.

`spr_turret_base` is the tripod drawn under the pivot: a hub at its
origin, a post and three legs spread to the floor.
"""
import math

from . import painter
from .canvas import Canvas, Tone, rgb
from .palette import OUTLINE
from .worldkit import glow, highlighted

OLIVE = Tone("#56603e")
GUNMETAL = Tone("#5e646e")
DARK = Tone("#33373e")
BRASS = Tone("#c89a3c")
HOT = rgb("#ff9a40")


def barrels(c, px, py, x0, x1, turn):
    """Six barrels about the axis at height py from x0 to x1, turned by
    `turn` (radians): the far ones first, darker."""
    r = 6.0
    order = sorted(range(6), key=lambda k: math.cos(turn + k * math.pi / 3))
    for k in order:
        a = turn + k * math.pi / 3
        y = py + r * math.sin(a)
        depth = math.cos(a)            # 1 nearest the viewer
        tone = GUNMETAL if depth > 0.2 else GUNMETAL.darker(0.25 + 0.2 * (0.2 - depth))
        c.part(c.rect(int(x0), int(round(y - 2)), int(x1 - x0), 4), tone, shade=1)


def gun(w, h, px, py, turn=0.0, kick=0, hot=False):
    c = Canvas(w, h)
    kx = -kick
    # Spade grips at the back, where the gunner holds it.
    c.part(c.rect(int(px - 50), int(py - 17), 6, 34), DARK, shade=1)
    c.part(c.rect(int(px - 46), int(py - 3), 22, 6), DARK, shade=1)
    for y in (py - 17, py + 11):
        c.part(c.rect(int(px - 54), int(y), 10, 6), Tone("#3a2a20"), shade=1)
    # The ammunition box hung under the receiver's back.
    c.part(c.rect(int(px - 42), int(py + 6), 28, 17), OLIVE.darker(0.15), shade=2)
    c.paint(c.rect(int(px - 40), int(py + 12), 24, 2), rgb("#d8d0a0"))
    c.part(c.rect(int(px - 44), int(py + 4), 32, 3), OLIVE.darker(0.3), shade=0)
    # The receiver, its carrying handle and sight.
    c.part(c.rect(int(px - 24 + kx), int(py - 16), 62, 30), OLIVE, shade=2)
    c.part(c.rect(int(px - 24 + kx), int(py - 16), 62, 5), OLIVE.darker(0.1), shade=1)
    c.part(c.limb(px - 12 + kx, py - 16, px - 8 + kx, py - 26, 1.6), DARK, shade=0)
    c.part(c.limb(px + 18 + kx, py - 16, px + 14 + kx, py - 26, 1.6), DARK, shade=0)
    c.part(c.limb(px - 8 + kx, py - 26, px + 14 + kx, py - 26, 1.8), DARK, shade=0)
    c.part(c.rect(int(px + 32 + kx), int(py - 24), 3, 8), DARK, shade=0)
    for x in (px - 18, px - 4, px + 10, px + 24):
        for y in (py - 8, py + 8):
            c.paint(c.disc(x + kx, y, 1.2), rgb("#8a9470"))
    # The belt rising from the box into the feed on the receiver's side.
    for k in range(7):
        c.part(c.rect(int(px - 22 + k * 2.5 + kx), int(py + 3 - k * 1.6), 2, 6), BRASS, shade=0)
        c.paint(c.rect(int(px - 22 + k * 2.5 + kx), int(py + 3 - k * 1.6), 2, 1), rgb("#f0d890"))
    c.part(c.rect(int(px - 6 + kx), int(py - 10), 6, 10), DARK, shade=1)
    c.part(c.disc(px, py, 5), DARK, shade=1)
    c.paint(c.disc(px, py, 2), rgb("#8a929e"))
    # The barrel housing and the barrels in their clamps.
    c.part(c.rect(int(px + 38 + kx), int(py - 12), 12, 24), GUNMETAL.darker(0.15), shade=2)
    barrels(c, px, py, px + 50 + kx, w - 6 + kx, turn)
    for x in (px + 92, px + 150):
        c.part(c.rect(int(x + kx), int(py - 10), 6, 20), DARK, shade=1)
    c.part(c.rect(int(w - 10 + kx), int(py - 9), 5, 18), DARK, shade=1)
    c.outline(OUTLINE)
    if hot:
        for k in range(6):
            a = turn + k * math.pi / 3
            if math.cos(a) > -0.2:
                c.paint(c.rect(int(w - 6 + kx), int(round(py + 6 * math.sin(a) - 1.5)), 3, 3), HOT)
        # The muzzles' glow, inside the frame's right edge.
        glow(c, w - 7 + kx, py, 5, 12, HOT, peak=120)
        # A wisp of smoke rising from the muzzles.
        for k, (dx, dy, r) in enumerate(((-4, -12, 3.0), (-9, -19, 3.6), (-6, -27, 4.2))):
            glow(c, w - 6 + kx + dx, py + dy, r * 1.8, r * 1.6, (200, 200, 206), peak=150 - 30 * k)
    return c


@painter(r"spr_turret")
def turret(s):
    idle = gun(s.w, s.h, s.ox, s.oy)
    after = gun(s.w, s.h, s.ox, s.oy, turn=math.pi / 6, kick=3, hot=True)
    return [idle, highlighted(idle), after][:s.count(3)]


@painter(r"spr_turret_base")
def turret_base(s):
    c = Canvas(s.w, s.h)
    hx, hy = s.ox, min(s.oy, s.h - 12)
    leg = Tone("#3c424a")
    floor = s.h - 1
    for fx in (4, s.w - 8, hx + 16):  # the feet inside the frame
        c.part(c.limb(hx, hy + 4, fx, floor - 1, 2.2), leg, shade=0)
        c.part(c.rect(int(fx - 3), floor - 2, 7, 3), DARK, shade=0)
    c.part(c.rect(int(hx - 4), int(hy), 8, 8), leg, shade=1)
    c.part(c.rect(int(hx - 9), int(hy - 6), 18, 7), GUNMETAL.darker(0.1), shade=1)
    c.paint(c.disc(hx, hy - 2, 1.6), rgb("#8a929e"))
    c.outline(OUTLINE)
    return [c for _ in range(s.count(1))]
