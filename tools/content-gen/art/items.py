"""What the player picks up: weapons lying on the ground and their
inventory icons, ammunition, vials, keys, lights to carry, helmets and
armour in the inventory, chips, boxes and the like.

A pickup on the ground has two frames: the thing itself, and the thing
highlighted (lit outline and a warm ring) for when it is under the pointer
or in reach. What the player can hold lies there at the size it has in his
hand, smaller than the box he takes it by. An inventory icon is one frame of 64 x 64: the thing large and
centred, outlined, on no ground of its own, so that the slot's backing
shows round it and an empty slot stays empty; it is the thing as it lies in
the world, in the hand and worn, drawn by the same function. Keys, locks and doors share
their colour, the one their names give: silver for the plain key ("Silver
Key", "Silver Lock"), red for the low key ("Red Key", "Red Lock"), violet
for the haven key.
"""

import math

from . import Sprite, painter
from . import gear, lights, weapons
from .canvas import Canvas, Tone, rgb, rotate
from .palette import ARMOUR, OUTLINE
from .worldkit import glow, highlighted, lit_frames, lying

KEY_TONES = {"key": Tone("#c4ccd6"), "key_low": Tone("#c8362e"), "key_haven": Tone("#b060d0")}
# The shine on a key's bow and a lock's body: white on silver, warm on the
# others.
KEY_SHINE = {"key": (255, 255, 255, 255), "key_low": (255, 200, 180, 255), "key_haven": (250, 220, 255, 255)}


# ---------------------------------------------------------------- fitting

def _bounds_of_gun(kind):
    parts = weapons.SHAPES[kind]
    blade = weapons.BAYONETS.get(kind, [])
    xs = [p[0] for p in parts] + [p[2] for p in parts] + [x for x, _ in blade]
    ys = [p[1] for p in parts] + [p[3] for p in parts] + [y for _, y in blade]
    return (min(xs), min(ys), max(xs), max(ys))


def _bounds_of_blade(kind):
    haft, pts, _, _ = weapons.BLADES[kind]
    xs = [-3] + [haft + x for x, _ in pts]
    ys = [-1.2] + [y for _, y in pts] + [1.2]
    return min(xs), min(ys), max(xs), max(ys)


def _fit(bounds, box, angle=0.0):
    """The scale and grip point that put a shape of these bounds (turned by
    `angle`) in the middle of box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = bounds
    corners = rotate([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 0, 0, angle)
    cx0, cx1 = min(p[0] for p in corners), max(p[0] for p in corners)
    cy0, cy1 = min(p[1] for p in corners), max(p[1] for p in corners)
    bw, bh = box[2] - box[0], box[3] - box[1]
    scale = min(bw / max(1e-6, cx1 - cx0), bh / max(1e-6, cy1 - cy0))
    gx = (box[0] + box[2]) / 2 - (cx0 + cx1) / 2 * scale
    gy = (box[1] + box[3]) / 2 - (cy0 + cy1) / 2 * scale
    return scale, gx, gy


def gun(c, kind, box, angle=0.0):
    scale, gx, gy = _fit(_bounds_of_gun(kind), box, angle)
    weapons.draw_weapon(c, kind, gx, gy, angle, scale)


def blade(c, kind, box, angle=0.0):
    scale, gx, gy = _fit(_bounds_of_blade(kind), box, angle)
    weapons.draw_blade(c, kind, gx, gy, angle, scale)


# ---------------------------------------------------------------- at the hand's scale
#
# What the player holds lies in the world at the size it has in his hand:
# the weapons by the very drawing the arm's pictures hold them with, and the
# keys, the access unit, the lantern and the vials by the pictures the hand
# holds them with at the same size (arms.held_thing).

# The key at the hand's length: its bow to its bit's end about 16 px, as the
# key the hand holds. A key runs from 4.6 of its units behind its bow's
# middle to 16 ahead of it, so its middle lies 5.7 ahead.
KEY_IN_HAND = 0.7
KEY_MIDDLE = 5.7
# The box each of the others fills: as wide and tall as the hand holds it.
HELD_BOX = {"memory": (10, 10), "lantern": (8, 12), "vial": (9, 12)}
# The vials' draughts.
VIALS = {"health_green": "#40e060", "health_red": "#ff4040"}


def _middle(s, bounds):
    """The grip point of a thing of these bounds (grip units, the grip at
    0, 0) lying in its frame: under the origin the game spins it about as it
    flies (a gun about its grip), on a pixel's middle as the arm's pictures
    place it, so that the thing is drawn there pixel for pixel as in the
    hand; `lying` then sets it on the floor row."""
    x0, y0, x1, y1 = bounds
    return s.ox + 0.5, math.floor(s.h / 2 - (y0 + y1) / 2) + 0.5


def _held_box(s, kind):
    """The box of HELD_BOX's size in the middle of the frame."""
    w, h = HELD_BOX[kind]
    x0, y0 = math.floor((s.w - w) / 2), math.floor((s.h - h) / 2)
    return (x0, y0, x0 + w, y0 + h)


def gun_at_hand_scale(c, s, kind):
    gx, gy = _middle(s, _bounds_of_gun(kind))
    weapons.draw_weapon(c, kind, gx, gy)
    c.outline(OUTLINE)


def blade_at_hand_scale(c, s, kind):
    gx, gy = _middle(s, _bounds_of_blade(kind))
    weapons.draw_blade(c, kind, gx, gy)
    c.outline(OUTLINE)


def broken_at_hand_scale(c, s, kind):
    """The blade at the hand's scale snapped at the middle of its length:
    the piece that held the grip lying where the whole blade would, the
    other a little apart beyond the break and tipped over, their broken
    ends dark."""
    bounds = _bounds_of_blade(kind)
    gx, gy = _middle(s, bounds)
    cut = int(gx + (bounds[0] + bounds[2]) / 2)
    weapons.draw_blade(c, kind, gx, gy)
    c.erase(c.rect(cut, 0, s.w - cut, s.h))
    piece = Canvas(s.w, s.h)
    tilt = -10.0
    px, py = rotate([(gx, gy)], cut, gy, tilt)[0]
    weapons.draw_blade(piece, kind, px, py, tilt)
    piece.erase(piece.rect(0, 0, cut, s.h))
    c.paste(piece, 2, 1)
    dark = rgb("#2a2a30")
    c.paint(c.opaque & c.rect(cut - 1, 0, 1, s.h), dark)
    c.paint(c.opaque & c.rect(cut + 2, 0, 1, s.h), dark)
    c.outline(OUTLINE)


# ---------------------------------------------------------------- things

def vial(c, colour, box):
    """A stoppered glass vial of a glowing draught."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    r = min(w * 0.32, h * 0.3)
    by = y1 - r - 0.5
    neck = max(1.5, r * 0.38)
    glass = Tone("#b8d8e0")
    liquid = Tone(colour)
    body = c.disc(cx, by, r) | c.rect(int(cx - neck), int(y0 + h * 0.28), int(2 * neck + 0.99), int(by - y0 - h * 0.28))
    c.part(body, glass, shade=1)
    fill = c.disc(cx, by, r - 1.2) - c.rect(0, 0, c.w, int(by - r * 0.35))
    c.paint(fill, liquid.base)
    c.paint(fill.top_edge(), liquid.light)
    c.paint(c.disc(cx - r * 0.4, by - r * 0.3, max(0.8, r * 0.18)), (255, 255, 255, 220))
    cork = c.rect(int(cx - neck - 0.5), int(y0 + h * 0.16), int(2 * neck + 1.99), max(2, int(h * 0.13)))
    c.part(cork, Tone("#8a5a30"), shade=1)
    c.outline(OUTLINE)


def key(c, kind, box, angle=-30.0):
    """A key in the middle of a box, turned by `angle`."""
    x0, y0, x1, y1 = box
    scale = min(x1 - x0, y1 - y0) / 22.0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    bx, by = rotate([(cx - 6.5 * scale, cy)], cx, cy, angle)[0]
    key_at(c, kind, bx, by, scale, angle)
    c.outline(OUTLINE)


def key_at(c, kind, bx, by, scale, angle=0.0):
    """A key: a ring bow centred on (bx, by), a shank and a toothed bit
    pointing along `angle`, in its door's colour (not outlined)."""
    t = KEY_TONES[kind]

    def pt(px, py):
        return rotate([(bx + (px + 6.5) * scale, by + py * scale)], bx, by, angle)[0]
    bow = c.disc(*pt(-6.5, 0), 4.6 * scale)
    hole = c.disc(*pt(-6.5, 0), 2.0 * scale)
    shank = c.polygon([pt(-2.5, -1.2), pt(9.5, -1.2), pt(9.5, 1.2), pt(-2.5, 1.2)])
    bit = c.polygon([pt(5, 1.0), pt(9.5, 1.0), pt(9.5, 5.0), pt(8, 5.0), pt(8, 3.2), pt(6.6, 3.2), pt(6.6, 4.4),
                     pt(5, 4.4)])
    c.part((bow - hole) | shank | bit, t, shade=1)
    c.paint(c.disc(*pt(-7.6, -1.6), max(0.7, 0.9 * scale)), KEY_SHINE[kind])


def helmet(c, kind, box):
    """A helmet in the middle of a box, by the drawing it is worn and lies
    in the world with (gear.draw_helmet)."""
    gear.helmet_in(c, kind, box)
    c.outline(OUTLINE)


def armour(c, kind, box):
    """A body armour as it is worn and lies in the world (gear.suit)."""
    gear.suit_in(c, kind, box)
    c.outline(OUTLINE)


def crate(c, box, tone, label=None, lid=True, outline=True):
    """A wooden or metal case with corner fittings and a coloured mark."""
    x0, y0, x1, y1 = (int(v) for v in box)
    body = c.rect(x0, y0, x1 - x0, y1 - y0)
    c.part(body, tone, shade=2)
    if lid:
        c.paint(c.rect(x0, y0 + max(2, (y1 - y0) // 4), x1 - x0, 1), tone.line)
    for x in (x0, x1 - 3):
        for y in (y0, y1 - 3):
            c.paint(c.rect(x, y, 3, 3), rgb("#8a8a90"))
    if label:
        lw, lh = max(3, (x1 - x0) // 3), max(2, (y1 - y0) // 4)
        lx, ly = (x0 + x1 - lw) // 2, y0 + (y1 - y0) // 2 - lh // 2 + 1
        c.paint(c.rect(lx, ly, lw, lh), rgb(label))
    if outline:
        c.outline(OUTLINE)


def rounds(c, box, case="#c8a040", tip="#8a6a4a", n=3, long=1.0, shot=False):
    """Cartridges standing side by side (not outlined)."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    rw = w / (n + 0.6 * (n - 1) + 0.5)
    body = Tone(case)
    for k in range(n):
        x = x0 + rw * 0.25 + k * rw * 1.6
        top = y0 + h * (1 - long) * 0.5
        if shot:
            c.part(c.rect(int(x), int(top + h * 0.08), max(2, int(rw)), int(h * 0.7)), Tone("#c02a20"), shade=1)
            c.part(c.rect(int(x), int(top + h * 0.74), max(2, int(rw)), max(2, int(h * 0.22))), body, shade=1)
        else:
            c.part(c.rect(int(x), int(top + h * 0.28), max(2, int(rw)), int(h * 0.72 - (top - y0))), body, shade=1)
            c.part(c.ellipse(x + rw / 2 - 0.25, top + h * 0.3, rw / 2, h * 0.22) - c.rect(0, int(top + h * 0.32), c.w, c.h),
                   Tone(tip), shade=0)


def bolts(c, box):
    """Crossbow bolts standing side by side, heads up, red fletchings at
    their feet (not outlined)."""
    x0, y0, x1, y1 = box
    for k in range(3):
        x = x0 + (x1 - x0) * (0.22 + 0.28 * k)
        c.part(c.limb(x, y1 - 1, x, y0 + (y1 - y0) * 0.25, max(0.7, (x1 - x0) * 0.04)), Tone("#8a6a40"), shade=0)
        hw = max(1.2, (x1 - x0) * 0.07)
        c.part(c.polygon([(x - hw, y0 + (y1 - y0) * 0.3), (x, y0), (x + hw, y0 + (y1 - y0) * 0.3)]), Tone("#a0a8b0"),
               shade=0)
        c.paint(c.polygon([(x - hw, y1), (x, y1 - (y1 - y0) * 0.25), (x + hw, y1)]), rgb("#c03030"))


def canisters(c, box, colour="#c8b020", n=2):
    """Gas canisters standing side by side: a yellow body with a dark band
    and a grey valve (not outlined)."""
    x0, y0, x1, y1 = box
    w, h = (x1 - x0) / n, y1 - y0
    for k in range(n):
        cx = x0 + w * (k + 0.5)
        body = c.rect(int(cx - w * 0.34), int(y0 + h * 0.22), max(2, int(w * 0.68)), int(h * 0.78))
        c.part(body, Tone(colour), shade=2)
        c.part(c.rect(int(cx - w * 0.14), int(y0 + h * 0.06), max(2, int(w * 0.28)), max(2, int(h * 0.18))),
               Tone("#5a5e66"), shade=1)
        c.paint(c.rect(int(cx - w * 0.34), int(y0 + h * 0.5), max(2, int(w * 0.68)), max(1, int(h * 0.12))),
                rgb("#2a2a20"))


# The ammunition of each kind: its rounds, and the mark on its case in
# their colour.
AMMO = {
    "pistol": (lambda c, b: rounds(c, b, n=3, long=0.7), "#e0c040"),
    "rifle": (lambda c, b: rounds(c, b, n=3, long=0.95, tip="#a07050"), "#e08030"),
    "sniper": (lambda c, b: rounds(c, b, n=2, long=1.0, tip="#c0c0c8"), "#d0d0d8"),
    "buckshot": (lambda c, b: rounds(c, b, n=3, long=0.85, shot=True), "#c03a2c"),
    "launcher": (lambda c, b: rounds(c, b, n=2, long=0.8, case="#6a7440", tip="#d0a040"), "#90a040"),
    "bow": (bolts, "#c04040"),
    "gas": (canisters, "#e0d020"),
}
# The pickup word of each kind's ammunition.
AMMO_WORDS = {"pistol_shells": "pistol", "rifle_shells": "rifle", "sniper_shells": "sniper", "buckshot": "buckshot",
              "launcher_shells": "launcher", "bow_shells": "bow", "gas_shells": "gas"}
# Ammunition lying in the world: a case this wide and tall with its rounds,
# in every frame at one scale.
AMMO_LYING = (24, 18)


def ammo_box(c, kind, box):
    """A case of ammunition filling the box: its rounds standing in it, their
    tops over the rim, the case marked in their colour; the icon and the
    thing lying in the world alike."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    rim = y0 + h * 0.5
    draw, mark = AMMO[kind]
    draw(c, (x0 + w * 0.12, y0, x1 - w * 0.12, rim + h * 0.3))
    crate(c, (x0, rim, x1, y1), Tone("#4e5a3a"), label=mark, outline=False)
    c.outline(OUTLINE)


def stick(c, colour, box, angle=-35.0, shine=True):
    """A glow stick: a bright tube with dark caps, softly shining (lying in
    the world it shines by the light map's glow, not its own)."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if shine:
        half = min(x1 - x0, y1 - y0) * 0.42
        r = max(1.3, half * 0.16)
    else:
        # The tube fills the box's length, its caps inside it.
        r = max(1.3, (y1 - y0) * 0.3)
        half = (x1 - x0) / 2 - r - 0.4
    a, b = rotate([(cx - half, cy), (cx + half, cy)], cx, cy, angle)
    if shine:
        glow(c, cx, cy, half * 1.1, half * 1.1, rgb(colour), peak=70, power=2.0)
    tube = c.limb(a[0], a[1], b[0], b[1], r)
    t = Tone(colour)
    c.paint(tube, t.light)
    c.paint(tube.top_edge(), (255, 255, 255, 255))
    for p in (a, b):
        c.part(c.disc(p[0], p[1], r + 0.4), Tone("#30343a"), shade=0)
    c.outline(OUTLINE)


def lantern(c, box, lit=True):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    brass = Tone("#b08a3a")
    if lit:
        glow(c, cx, y0 + h * 0.58, w * 0.6, h * 0.5, (255, 210, 120), peak=90)
    c.part(c.rect(int(cx - w * 0.08), int(y0), max(2, int(w * 0.16)), max(2, int(h * 0.12))), brass, shade=0)
    handle = c.ellipse(cx, y0 + h * 0.14, w * 0.22, h * 0.12) - c.ellipse(cx, y0 + h * 0.14, w * 0.14, h * 0.07)
    c.paint(handle - c.rect(0, int(y0 + h * 0.14), c.w, c.h), brass.dark)
    c.part(c.rect(int(cx - w * 0.3), int(y0 + h * 0.2), int(w * 0.6), max(2, int(h * 0.1))), brass, shade=1)
    pane = c.rect(int(cx - w * 0.24), int(y0 + h * 0.3), int(w * 0.48), int(h * 0.52))
    c.paint(pane, rgb("#ffe6a0") if lit else rgb("#4a4a40"))
    if lit:
        c.paint(c.ellipse(cx, y0 + h * 0.6, w * 0.1, h * 0.14), (255, 255, 240, 255))
    for x in (cx - w * 0.26, cx + w * 0.2):
        c.part(c.rect(int(x), int(y0 + h * 0.3), max(1, int(w * 0.07)), int(h * 0.52)), brass, shade=0)
    c.part(c.rect(int(cx - w * 0.32), int(y0 + h * 0.82), int(w * 0.64), max(2, int(h * 0.14))), brass, shade=1)
    c.outline(OUTLINE)


def torch(c, box, angle=-55.0):
    """The torch in the middle of a box, tilted, by the drawing it stands in
    the world and is held with (lights.draw_torch), burning."""
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    middle = (lights.TORCH_FLAME_BASE + lights.TORCH_FLAMES[0][1]) / 2
    x, y = rotate([(cx - middle, cy)], cx, cy, angle)[0]
    lights.draw_torch(c, x, y, angle, 0)
    c.outline(OUTLINE)


def chip(c, box, colour="#30803a"):
    """A circuit board with gold contacts and a dark socket: the empty
    panel's icon."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    bx0, by0 = int(x0 + w * 0.12), int(y0 + h * 0.22)
    bw, bh = int(w * 0.76), int(h * 0.56)
    c.part(c.rect(bx0, by0, bw, bh), Tone(colour), shade=1)
    for k in range(max(2, bw // 5)):
        x = bx0 + 2 + k * 5
        if x + 2 < bx0 + bw:
            c.paint(c.rect(x, by0 + bh - 3, 2, 3), rgb("#e0c040"))
    c.part(c.rect(bx0 + bw // 4, by0 + 2, bw // 2, bh // 2), Tone("#1a1a20"), shade=0)
    c.paint(c.rect(bx0 + bw // 4 + 2, by0 + 4, max(1, bw // 2 - 4), max(1, bh // 2 - 4)), rgb("#2a3038"))
    c.outline(OUTLINE)


ACCESS_BLUE = rgb("#28a3fd")   # the light an access unit gives


def access_unit(c, box, lit=True):
    """The access unit: a steel cartridge with a grip ridge, gold contacts
    at its foot and a window of blue light."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cw = min(w * 0.56, h * 0.5)
    cx = (x0 + x1) / 2
    top, bottom = y0 + h * 0.08, y1 - h * 0.1
    body = c.rect(int(cx - cw / 2), int(top), int(cw), int(bottom - top))
    c.part(body, Tone("#5a626e"), shade=2)
    c.part(c.rect(int(cx - cw / 2), int(top), int(cw), max(2, int(h * 0.08))), Tone("#3a404a"), shade=0)
    for k in range(max(2, int(cw // 4))):
        x = int(cx - cw / 2 + 2 + k * 4)
        if x + 2 <= cx + cw / 2 - 1:
            c.paint(c.rect(x, int(bottom), 2, max(2, int(h * 0.07))), rgb("#e0c040"))
    win = c.rect(int(cx - cw * 0.3), int(top + h * 0.18), max(2, int(cw * 0.6)), max(3, int(h * 0.4)))
    c.paint(win, rgb("#0c2a44"))
    if lit:
        c.paint(win.eroded(), ACCESS_BLUE)
        c.paint(win.eroded().top_edge(), rgb("#b8e4ff"))
    c.outline(OUTLINE)


def book(c, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cover = c.rect(int(x0 + w * 0.15), int(y0 + h * 0.1), int(w * 0.7), int(h * 0.8))
    c.part(cover, Tone("#6a3424"), shade=2)
    c.paint(c.rect(int(x0 + w * 0.15), int(y0 + h * 0.1), max(2, int(w * 0.1)), int(h * 0.8)), rgb("#4a2018"))
    c.paint(c.rect(int(x0 + w * 0.82), int(y0 + h * 0.14), max(1, int(w * 0.04)), int(h * 0.72)), rgb("#e8dcc0"))
    c.paint(c.rect(int(x0 + w * 0.38), int(y0 + h * 0.3), int(w * 0.3), max(1, int(h * 0.08))), rgb("#d8b048"))
    c.outline(OUTLINE)


# The magnifying glass in grip units (the handle's end at 0, 0, the glass
# ahead along +x): the handle, the brass collar, and the lens in its rim.
MAGNIFIER_HANDLE, MAGNIFIER_COLLAR, MAGNIFIER_LENS = 6.0, 1.6, 4.6


def magnifier_bounds():
    r = MAGNIFIER_LENS
    return (-1.2, -r, MAGNIFIER_HANDLE + MAGNIFIER_COLLAR + 2 * r, r)


def magnifier_at(c, gx, gy, angle=0.0, scale=1.0):
    """A magnifying glass held by its handle's end at (gx, gy), the lens
    ahead along `angle`: a dark handle, a brass collar and a round lens in
    a brass rim (not outlined)."""
    def at(px, py):
        return rotate([(gx + px * scale, gy + py * scale)], gx, gy, angle)[0]
    brass = Tone("#c89a3c")
    r = MAGNIFIER_LENS * scale
    collar = MAGNIFIER_HANDLE + MAGNIFIER_COLLAR
    lx, ly = at(collar + MAGNIFIER_LENS, 0)
    c.part(c.limb(*at(-0.2, 0), *at(MAGNIFIER_HANDLE, 0), max(0.9, 1.1 * scale)), Tone("#4a2e1e"), shade=0)
    c.part(c.limb(*at(MAGNIFIER_HANDLE, 0), *at(collar, 0), max(1.0, 1.3 * scale)), brass, shade=0)
    c.part(c.disc(lx, ly, r), brass, shade=1)
    lens = c.disc(lx, ly, r * 0.72)
    c.paint(lens, (150, 205, 225, 255))
    c.paint(lens & c.disc(lx + r * 0.25, ly + r * 0.25, r * 0.7), (120, 178, 205, 255))
    c.paint(c.limb(lx - r * 0.4, ly - r * 0.15, lx - r * 0.1, ly - r * 0.45, max(0.6, r * 0.1)) & lens,
            (240, 252, 255, 255))


def magnifier(c, box):
    """A magnifying glass lying across the box, the lens up and back, by
    the drawing the hand holds it with."""
    angle = -135.0
    scale, gx, gy = _fit(magnifier_bounds(), box, angle)
    magnifier_at(c, gx, gy, angle, scale)
    c.outline(OUTLINE)


def caution(c, box):
    x0, y0, x1, y1 = box
    cx = (x0 + x1) / 2
    tri = c.polygon([(cx, y0 + 2), (x1 - 2, y1 - 3), (x0 + 2, y1 - 3)])
    c.part(tri, Tone("#f0c020"), shade=1)
    c.paint(tri - tri.eroded().eroded(), rgb("#2a2010"))
    h = y1 - y0
    c.paint(c.rect(int(cx - 1.5), int(y0 + h * 0.35), 3, int(h * 0.3)), rgb("#2a2010"))
    c.paint(c.rect(int(cx - 1.5), int(y0 + h * 0.72), 3, 3), rgb("#2a2010"))
    c.outline(OUTLINE)


def padlock(c, kind, box, open_=False):
    """A padlock in its key's colour on a steel shackle; opened, the
    shackle stands up and out of the body."""
    t = KEY_TONES[kind]
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    shackle = c.ellipse(cx, y0 + h * 0.36, w * 0.28, h * 0.3) - c.ellipse(cx, y0 + h * 0.36, w * 0.17, h * 0.2)
    shackle = shackle - c.rect(0, int(y0 + h * 0.4), c.w, c.h)
    if open_:
        # Sprung: the shackle rides up and swings aside, its free leg out
        # beside the hasp and its long leg still down in the body.
        dx, dy = int(w * 0.18), int(h * 0.1)
        shackle = shackle.shifted(dx, -dy)
        leg = c.rect(int(cx - w * 0.28) + dx, int(y0 + h * 0.4) - dy, int(w * 0.11) + 1, dy + int(h * 0.06))
        shackle = shackle | leg
    c.part(shackle, Tone("#7e848e"), shade=1)
    body = c.rect(int(cx - w * 0.36), int(y0 + h * 0.42), int(w * 0.72), int(h * 0.52))
    c.part(body, t, shade=2)
    c.paint(c.rect(int(cx - w * 0.3), int(y0 + h * 0.42) + 1, max(1, int(w * 0.16)), 1) & body, KEY_SHINE[kind])
    hole = c.disc(cx, y0 + h * 0.62, max(1.2, w * 0.07)) | c.rect(int(cx - 0.5), int(y0 + h * 0.62), 2,
                                                                    max(2, int(h * 0.16)))
    c.paint(hole, rgb("#141018"))
    c.outline(OUTLINE)


def lever(c, box, up=True):
    """The power switch: a steel box with a lightning mark, its lever thrown
    up to the left (off) or over to the right (on). Its indicator lamp is a
    light of the light map, not part of the picture."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    bw, bh = w * 0.7, h * 0.42
    bx, by = cx - bw / 2, y1 - bh
    box_m = c.rect(int(bx), int(by), int(bw), int(bh))
    pivot = (cx, by + bh * 0.18)
    a = -38 if up else 38
    tip = rotate([(cx, by - h * 0.46)], pivot[0], pivot[1], a)[0]
    c.part(c.limb(pivot[0], pivot[1], tip[0], tip[1], max(1.2, w * 0.05)), Tone("#8a8e96"), shade=0)
    c.part(c.limb(tip[0], tip[1], *rotate([(cx, by - h * 0.36)], pivot[0], pivot[1], a)[0], max(1.8, w * 0.08)),
           Tone("#c03030"), shade=1)
    c.part(box_m, Tone("#4a5058"), shade=2)
    c.part(c.rect(int(bx), int(by), int(bw), max(2, int(h * 0.05))), Tone("#5e656e"), shade=0)
    c.paint(c.rect(int(cx - bw * 0.18), int(by - 1), max(2, int(bw * 0.36)), 2), rgb("#2a2e34"))
    bolt = c.polygon([(cx + bw * 0.06, by + bh * 0.3), (cx - bw * 0.14, by + bh * 0.62), (cx - bw * 0.01, by + bh * 0.62),
                      (cx - bw * 0.08, by + bh * 0.9), (cx + bw * 0.14, by + bh * 0.52), (cx + bw * 0.01, by + bh * 0.52)])
    c.paint(bolt, rgb("#f0c020"))
    for sx in (bx + 2.5, bx + bw - 3.5):
        for sy in (by + 3.5, by + bh - 3.5):
            c.paint(c.disc(sx, sy, max(0.8, w * 0.025)), rgb("#8a929e"))
    c.part(c.disc(pivot[0], pivot[1], max(1.5, w * 0.06)), Tone("#2a2e34"), shade=0)
    c.outline(OUTLINE)


def spikes(c, box):
    x0, y0, x1, y1 = box
    n = max(3, int((x1 - x0) // 8))
    sw = (x1 - x0) / n
    for k in range(n):
        x = x0 + k * sw
        c.part(c.polygon([(x, y1), (x + sw / 2, y0), (x + sw, y1)]), Tone("#a8acb4"), shade=0)
    c.part(c.rect(int(x0), int(y1 - 3), int(x1 - x0), 3), Tone("#4a4e56"), shade=0)
    c.outline(OUTLINE)


def heart_monitor(c, box):
    """The life-support unit: a small case with a green pulse."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.part(c.rect(int(x0 + w * 0.1), int(y0 + h * 0.2), int(w * 0.8), int(h * 0.6)), Tone("#d8dce4"), shade=2)
    scr = c.rect(int(x0 + w * 0.18), int(y0 + h * 0.3), int(w * 0.64), int(h * 0.34))
    c.paint(scr, rgb("#10201a"))
    pts = [(0, 0.5), (0.3, 0.5), (0.4, 0.1), (0.5, 0.9), (0.6, 0.5), (1, 0.5)]
    sx, sy = x0 + w * 0.2, y0 + h * 0.32
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.paint(c.limb(sx + ax * w * 0.6, sy + ay * h * 0.28, sx + bx * w * 0.6, sy + by * h * 0.28, 0.6) & scr,
                rgb("#50ff80"))
    c.paint(c.disc(x0 + w * 0.75, y0 + h * 0.72, max(1, w * 0.04)), rgb("#ff4040"))
    c.outline(OUTLINE)


def storage(c, box, chest=False):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    if chest:
        lid = c.ellipse((x0 + x1) / 2, y0 + h * 0.42, w * 0.42, h * 0.24) - c.rect(0, int(y0 + h * 0.42), c.w, c.h)
        c.part(lid, Tone("#8a5a2a"), shade=1)
        c.part(c.rect(int(x0 + w * 0.08), int(y0 + h * 0.42), int(w * 0.84), int(h * 0.44)), Tone("#7a4e24"), shade=2)
        for x in (0.25, 0.7):
            c.paint(c.rect(int(x0 + w * x), int(y0 + h * 0.2), 2, int(h * 0.66)) & c.opaque, rgb("#4a4a50"))
        c.part(c.rect(int(x0 + w * 0.45), int(y0 + h * 0.4), max(3, int(w * 0.1)), max(3, int(h * 0.12))),
               Tone("#e0b840"), shade=0)
        c.outline(OUTLINE)
    else:
        crate(c, (x0 + w * 0.1, y0 + h * 0.2, x1 - w * 0.1, y1 - h * 0.1), Tone("#5a6470"), label="#e0a030")


def gem(c, box, colour):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = (x1 - x0) / 2, (y1 - y0) / 2
    g = c.polygon([(cx, y0), (x1, cy - ry * 0.2), (cx, y1), (x0, cy - ry * 0.2)])
    t = Tone(colour)
    c.part(g, t, shade=1)
    c.paint(c.polygon([(cx, y0), (x1, cy - ry * 0.2), (cx, cy)]) & g, t.light)
    c.paint(c.disc(cx - rx * 0.3, cy - ry * 0.4, max(0.6, rx * 0.2)), (255, 255, 255, 255))
    c.outline(OUTLINE)


# What each pickup shows: the item word after spr_item_ (or of its ground
# sprite) and how to draw it in a box, at an angle fit for an icon.
GUNS = set(weapons.SHAPES) - {"glowstick", "glowstick_blue", "glowstick_purple", "glowstick_orange",
                              "torch"}
BLADES = set(weapons.BLADES)
STICKS = {"glowstick": "#70ff70", "glowstick_blue": "#70b0ff", "glowstick_purple": "#d070ff",
          "glowstick_orange": "#ffa040"}


def nade(c, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    if w > 2 * h:
        nade_lying(c, box)
        return
    cx = (x0 + x1) / 2
    r = min(w, h) * 0.34
    body = c.ellipse(cx, y1 - r * 1.15, r, r * 1.15)
    c.part(body, Tone("#5a6438"), shade=2)
    for k in (-1, 0, 1):
        c.paint(c.rect(int(cx + k * r * 0.5), int(y1 - r * 2.2), 1, int(r * 2.1)) & body, rgb("#3a4224"))
    c.part(c.rect(int(cx - r * 0.35), int(y1 - r * 2.55), max(2, int(r * 0.7)), max(2, int(r * 0.45))), Tone("#8a8e96"),
           shade=0)
    c.part(c.limb(cx + r * 0.3, y1 - r * 2.4, cx + r * 1.0, y1 - r * 1.6, max(0.6, r * 0.12)), Tone("#8a8e96"), shade=0)
    c.outline(OUTLINE)


def nade_lying(c, box):
    """A frag grenade on its side: the ribbed body, the fuse head and its
    spoon at one end."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cy = (y0 + y1) / 2
    body = c.ellipse(x0 + w * 0.4, cy, w * 0.36, h * 0.5)
    c.part(body, Tone("#5a6438"), shade=1)
    c.paint(c.rect(int(x0 + w * 0.4), int(y0), 1, int(h)) & body, rgb("#3a4224"))
    c.part(c.rect(int(x0 + w * 0.74), int(cy - h * 0.3), max(2, int(w * 0.14)), max(2, int(h * 0.6))), Tone("#8a8e96"),
           shade=0)
    c.paint(c.rect(int(x0 + w * 0.5), int(y0), int(w * 0.4), 1), rgb("#a0a4ac"))
    c.outline(OUTLINE)


def gatling(c, box):
    """The gatling turret on its tripod, the way it stands in the world."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    px, py = x0 + w * 0.32, y0 + h * 0.42
    u = w / 52
    leg = Tone("#3c424a")
    for fx in (x0 + w * 0.08, x0 + w * 0.62, px + w * 0.1):
        c.part(c.limb(px, py + 4 * u, fx, y1 - 1, max(0.8, 1.1 * u)), leg, shade=0)
    c.part(c.rect(int(px - 2 * u), int(py), max(2, int(4 * u)), int(7 * u)), leg, shade=0)
    c.part(c.rect(int(px - 10 * u), int(py - 7 * u), int(22 * u), int(10 * u)), Tone("#56603e"), shade=1)
    c.part(c.rect(int(px - 14 * u), int(py - 8 * u), max(2, int(3 * u)), int(12 * u)), Tone("#33373e"), shade=0)
    c.part(c.limb(px - 5 * u, py - 7 * u, px + 5 * u, py - 7 * u, max(0.6, 1.0 * u)), Tone("#33373e"), shade=0)
    for k, dy in enumerate((-2.2, 0.0, 2.2)):
        c.part(c.rect(int(px + 12 * u), int(py - 2 * u + dy * u), int(w * 0.62 - 12 * u), max(1, int(1.6 * u))),
               Tone("#5e646e") if k != 1 else Tone("#6e747e"), shade=0)
    for x in (px + 22 * u, px + 32 * u):
        c.part(c.rect(int(x), int(py - 5.5 * u), max(2, int(2.4 * u)), int(8 * u)), Tone("#33373e"), shade=0)
    c.outline(OUTLINE)


def thing(c, word, box):
    """Draws the thing a pickup word names in the box, at an icon's slant;
    False when the word names nothing known."""
    if word in GUNS:
        gun(c, word, box, -20.0 if word in ("pistol", "roach_pistol", "blaster", "sub") else -32.0)
        c.outline(OUTLINE)
    elif word in BLADES:
        blade(c, word, box, -45.0)
        c.outline(OUTLINE)
    elif word in ("health_green", "health_red"):
        vial(c, VIALS[word], box)
    elif word in KEY_TONES:
        key(c, word, box, -35.0)
    elif word in STICKS:
        stick(c, STICKS[word], box, -35.0)
    elif word == "lantern":
        lantern(c, box)
    elif word == "torch":
        torch(c, box)
    elif word == "nade":
        nade(c, box)
    elif word == "memory":
        access_unit(c, box)
    elif word == "glass":
        magnifier(c, box)
    elif word == "life_support":
        heart_monitor(c, box)
    elif word == "caution":
        caution(c, box)
    elif word in ("lock", "lock_low", "lock_haven"):
        padlock(c, {"lock": "key", "lock_low": "key_low", "lock_haven": "key_haven"}[word], box)
    elif word == "lever":
        lever(c, box)
    elif word == "spikes":
        spikes(c, box)
    elif word == "turret":
        gatling(c, box)
    elif word in ("box", "chest"):
        storage(c, box, word == "chest")
    elif word == "memslot":
        chip(c, box, "#404a5a")
    elif word.startswith("armor_"):
        armour(c, word[6:], box)
    elif word.endswith(("_helm", "_helmet")):
        helmet(c, word.rsplit("_", 1)[0], box)
    elif word in AMMO_WORDS:
        ammo_box(c, AMMO_WORDS[word], box)
    elif word == "journal":
        book(c, box)
    else:
        return False
    return True


ICON_BOX = (6, 6, 58, 58)


@painter(r"spr_item_(?!backing$|clip_barrier$|pistol_round$|rifle_round$|tracker_round$).+")
def icon(s):
    """Inventory icons, and the item pictures of the shop and the cards."""
    word = s.name[len("spr_item_"):]
    c = Canvas(s.w, s.h)
    m = 6 if min(s.w, s.h) >= 40 else 1
    box = (m, m, s.w - m, s.h - m)
    if word == "mine_helm":
        # Its origin sits outside the picture: the icon keeps to the cell.
        box = (6, 6, 58, 58)
    if not thing(c, word, box):
        return None
    return lit_frames(c, s, 1)


# The word a sprite shows, for pictures that are not named spr_item_.
OTHER_ICONS = {"spr_pistol": "pistol", "spr_nade": "nade", "spr_glass": "glass", "spr_pistol_shells": "pistol_shells",
               "spr_rifle_shells": "rifle_shells", "spr_sniper_shells": "sniper_shells", "spr_trowel": "trowel"}


@painter(r"spr_(pistol|nade|glass|pistol_shells|rifle_shells|sniper_shells|trowel)")
def other_icon(s):
    c = Canvas(s.w, s.h)
    m = 6 if min(s.w, s.h) >= 40 else 1
    thing(c, OTHER_ICONS[s.name], (m, m, s.w - m, s.h - m))
    return lit_frames(c, s, 1)


def _ground_box(s):
    """Where a thing lies in its ground sprite: the whole frame but a
    margin for the outline and the highlight's ring."""
    return (2, 2, s.w - 2, s.h - 2)


def _weapon_box(s):
    """Where the grenade lies in its ground sprite: a gun pickup's 64 x 24
    less the margins, at the middle of the frame's bottom."""
    cx = s.w / 2.0
    return (max(2, cx - 30), max(2, s.h - 22), min(s.w - 2, cx + 30), s.h - 2)


# The sniper emplacement's rifle turns about its mount, the hinge of its
# bipod on the barrel's line: the grip this far behind it (the muzzle 30 px
# ahead, where the shots leave), the bipod's feet this far under it.
MOUNT_AHEAD, BIPOD = 10.0, 8.0


@painter(r"spr_sniper_ground")
def sniper_emplacement(s):
    """The Hammerhead lying on its bipod, by the drawing the hand holds it
    with at the hand's size, its barrel's line through the origin the game
    turns it about and the bipod's hinge there, its feet on the bottom row
    of its box, so that it turns about its mount; frame 1 highlighted."""
    c = Canvas(s.w, s.h)
    x, y = s.ox + 0.5, s.oy + 0.5
    legs = Tone("#3a3e46")
    for side in (-1, 1):
        c.part(c.limb(x, y, x + side * 4.0, y + BIPOD - 1.0, 0.9, 0.7), legs, shade=0)
    weapons.draw_weapon(c, "sniper", x - MOUNT_AHEAD, y + 2.1)
    c.part(c.disc(x, y + 0.5, 1.4), legs, shade=0)
    c.outline(OUTLINE)
    return lit_frames(c, s, 2)


@painter(r"spr_(%s)_ground" % "|".join(sorted((GUNS | BLADES | {"nade"}) - {"sniper"})))
def ground_weapon(s):
    """A weapon lying in the world, at the hand's scale, by the drawing the
    arm's pictures hold it with (the pick too: the hand swings it by its
    haft)."""
    word = s.name[4:-len("_ground")]
    c = Canvas(s.w, s.h)
    if word in GUNS:
        gun_at_hand_scale(c, s, word)
    elif word in BLADES:
        blade_at_hand_scale(c, s, word)
    else:
        nade(c, _weapon_box(s))
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_(knife|axe)")
def melee_lying(s):
    c = Canvas(s.w, s.h)
    blade_at_hand_scale(c, s, s.name[4:])
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_(axe|cleaver|katana|knife)_broken")
def broken_blade(s):
    """A worn-out blade: snapped, the pieces lying apart, at the scale of
    the blade it was."""
    c = Canvas(s.w, s.h)
    broken_at_hand_scale(c, s, s.name[4:-len("_broken")])
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_(key|key_low|key_haven)_ground")
def ground_key(s):
    word = s.name[4:-len("_ground")]
    c = Canvas(s.w, s.h)
    key_at(c, word, math.floor(s.w / 2 - KEY_MIDDLE * KEY_IN_HAND) + 0.5, math.floor(s.h / 2) + 0.5, KEY_IN_HAND)
    c.outline(OUTLINE)
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_(health_green|health_red)")
def ground_vial(s):
    c = Canvas(s.w, s.h)
    vial(c, VIALS[s.name[4:]], _held_box(s, "vial"))
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_ammo(_rifle|_sniper|_launcher|_bow|_gas)?|sprite_ammo_buckshot")
def ammo_lying(s):
    """Ammunition on the ground: its case of rounds as its icon shows it, at
    one size for every kind, in the middle of its box, on its bottom row."""
    kind = "buckshot" if s.name == "sprite_ammo_buckshot" else s.name[len("spr_ammo"):].lstrip("_") or "pistol"
    c = Canvas(s.w, s.h)
    l, t, r, b = s.box
    w, h = AMMO_LYING
    x0 = math.floor((l + r + 1 - w) / 2)
    ammo_box(c, kind, (x0, b - h, x0 + w, b))
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_(glowstick|glowstick_blue|glowstick_orange|glowstick_purple)")
def ground_stick(s):
    c = Canvas(s.w, s.h)
    stick(c, STICKS[s.name[4:]], (1, 1, s.w - 1, s.h - 1), 0.0, shine=False)
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_lantern")
def ground_lantern(s):
    c = Canvas(s.w, s.h)
    lantern(c, _held_box(s, "lantern"))
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_journal")
def ground_journal(s):
    c = Canvas(s.w, s.h)
    book(c, (2, 2, s.w - 2, s.h - 2))
    return lit_frames(lying(c, s), s, 2)


@painter(r"spr_memory")
def ground_memory(s):
    c = Canvas(s.w, s.h)
    access_unit(c, _held_box(s, "memory"))
    return lit_frames(lying(c, s), s, 2)


# The life-support unit as it is carried: a case a little wider than the
# hand's lantern is tall, the pulse on its screen; and the life support's
# stated box, on whose bottom row it lies (its glow's frame is the same
# size, its box the whole frame).
LIFE_SUPPORT_BOX = (20, 18)
LIFE_SUPPORT_LYING = (20, 20, 91, 73)


def life_support_unit(s):
    """The life-support unit lying on its box's bottom row in the middle of
    the frame, as its icon draws it."""
    c = Canvas(s.w, s.h)
    w, h = LIFE_SUPPORT_BOX
    x0, y0 = math.floor((s.w - w) / 2), math.floor((s.h - h) / 2)
    heart_monitor(c, (x0, y0, x0 + w, y0 + h))
    return lying(c, s)


@painter(r"spr_life_support")
def life_support(s):
    """The life support lying in the world (and the medal over the player
    when it gives a vial): the monitor of its icon, a white case with a
    green pulse on its screen and a red light, at the size it is carried."""
    return [life_support_unit(s)] * s.count(1)


@painter(r"spr_life_support_glow")
def life_support_lit(s):
    """The life support highlighted, which the game draws in its place under
    the pointer and over it as its glow as the player comes near: the unit
    lit up in a red glow about it that pulses over the frames."""
    unit = highlighted(life_support_unit(Sprite("spr_life_support", s.w, s.h, s.ox, s.oy, 1, "item",
                                                LIFE_SUPPORT_LYING)))
    out = []
    n = s.count(24)
    for k in range(n):
        c = Canvas(s.w, s.h)
        t = 0.6 + 0.4 * math.sin(2 * math.pi * k / n)
        glow(c, s.w / 2, LIFE_SUPPORT_LYING[3] - LIFE_SUPPORT_BOX[1] / 2, s.w * 0.36, s.h * 0.36, (255, 120, 120),
             peak=int(90 * t + 30))
        c.paste(unit, 0, 0)
        out.append(c)
    return out


@painter(r"spr_loot_(small|large)")
def loot(s):
    """Loot flung from the fallen: a gold coin (small) or a red gem (large),
    each inside its box, which it comes to rest on."""
    c = Canvas(s.w, s.h)
    if s.name.endswith("small"):
        r = min(s.w, s.h) / 2 - 1.5
        coin = c.ellipse(s.w / 2, s.h / 2, r * 0.8, r)
        c.part(coin, Tone("#e8b830"), shade=1)
        c.paint(c.ellipse(s.w / 2, s.h / 2, r * 0.35, r * 0.55) - c.ellipse(s.w / 2, s.h / 2, r * 0.2, r * 0.4),
                rgb("#a07010"))
        c.outline(OUTLINE)
    else:
        # Flung, it falls until its box stands on a floor: the gem fills
        # the box's rows.
        gem(c, (1.5, s.box[1] + 0.5, s.w - 1.5, s.box[3] + 0.5), "#e03050")
    return lit_frames(c, s, 1)

