"""Weapons and things held in the hand, drawn from the grip forwards (+x):
the arm sprites put them in the hand, and the pictures of the weapons lying
on the ground draw them with the same shapes at the same scale. `draw_weapon(c, kind, x, y, angle)`
draws with the grip at (x, y), turned by `angle` degrees (clockwise)."""

import math

from .canvas import Tone, rotate

STEEL = Tone("#5c6470")
DARK = Tone("#2e323a")
WOOD = Tone("#7a4e2a")
OLIVE = Tone("#5a6438")
CHITIN = Tone("#6a3c1c")
WHITE = Tone("#d8dce4")

# kind: (length, parts) with parts as (x0, y0, x1, y1, tone, glow) boxes in
# grip units (y down); the barrel's end is where a shot leaves.
SHAPES = {
    # The revolver: a wooden grip, the frame over it with the hammer's spur
    # behind, the cylinder, the barrel ahead of it and the trigger guard.
    "pistol": [(-1.4, -1.4, 1.6, 1.8, WOOD), (-2.4, 1.4, 0.8, 4.6, WOOD), (-1.2, -3.6, 3.6, -1.4, STEEL),
               (-2.6, -4.6, -0.8, -3.0, DARK), (0.6, -4.2, 4.4, -0.2, DARK), (4.4, -3.6, 12.0, -1.6, STEEL),
               (1.2, -0.4, 3.4, 1.4, DARK)],
    "roach_pistol": [(-1, -3, 11, -0.5, CHITIN), (-1, -1, 2, 4, CHITIN.darker(0.3)), (8, -3.5, 11, -1.5, Tone("#a0c040"))],
    "sawedoff": [(-6, -2, 1, 1, WOOD), (0, -3, 14, -1.5, STEEL), (0, -1.5, 14, 0, STEEL.darker(0.2)), (-1, -1, 2, 3, WOOD)],
    "long": [(-8, -2, 1, 1, WOOD), (0, -3, 28, -1.5, STEEL), (2, -1.5, 20, 0.5, WOOD.darker(0.1)), (-1, -1, 2, 3, WOOD)],
    "hunter": [(-8, -2, 1, 1, DARK), (0, -3, 24, -1.5, STEEL), (6, -1.5, 14, 0.8, DARK), (-1, -1, 2, 3, DARK)],
    "rifle": [(-9, -2, 1, 1.5, WOOD), (0, -3, 24, -0.5, STEEL), (4, -0.5, 7, 4, DARK), (-1, -1, 2, 3, WOOD), (2, -4.5, 6, -3, DARK)],
    "assault": [(-8, -2, 1, 1, DARK), (0, -3.5, 24, -0.5, DARK), (5, -0.5, 8, 5, DARK), (-1, -1, 2, 3, DARK), (2, -5, 8, -3.5, STEEL)],
    "carbine": [(-7, -2, 1, 1, WOOD), (0, -3, 20, -0.8, STEEL), (4, -0.8, 7, 3.5, DARK), (-1, -1, 2, 3, WOOD)],
    "sub": [(-4, -2, 1, 0, DARK), (0, -3.5, 14, -0.5, DARK), (3, -0.5, 5.5, 6, DARK), (-1, -1, 2, 3, DARK)],
    # The Hammerhead, the heavy rifle: longer than the quick one, a thick
    # barrel ending in a muzzle brake, a big scope and a magazine.
    "sniper": [(-12, -2.5, 1, 2, WOOD), (0, -3.4, 34, -0.8, STEEL), (34, -4.2, 40, 0, DARK), (-1, -1, 2, 3.5, WOOD),
               (5, -0.8, 8.5, 3, DARK), (2, -7.5, 17, -3.8, DARK), (3, -3.8, 5, -3.4, STEEL), (14, -3.8, 16, -3.4, STEEL)],
    "hsniper": [(-10, -2.5, 1, 2, DARK), (0, -3.5, 38, -1, DARK), (-1, -1, 2, 3, DARK), (2, -7, 15, -4, STEEL),
                (28, -1, 29, 4, STEEL)],
    "rail": [(-8, -2.5, 1, 1.5, DARK), (0, -4, 30, -0.5, STEEL), (-1, -1, 2, 3, DARK), (8, -4.5, 26, -3.5, Tone("#60c0ff"), True)],
    "laser": [(-4, -3, 1, 0.5, WHITE), (0, -4, 20, 0, WHITE), (-1, -1, 2, 3, DARK), (18, -3.2, 23, -0.8, Tone("#60f0ff"), True)],
    "blaster": [(-2, -4, 14, 1, Tone("#6a3030")), (-1, 0, 2, 4, DARK), (12, -3, 17, 0, Tone("#ff5030"), True)],
    "tracker": [(-3, -3, 18, 0, OLIVE), (-1, -1, 2, 3, DARK), (4, -6, 10, -3, Tone("#40ff80"), True)],
    "gas": [(-3, -3, 20, 0, DARK), (3, 0, 10, 5, Tone("#c8b020")), (-1, -1, 2, 3, DARK)],
    "launcher": [(-6, -2, 1, 1, DARK), (0, -5, 20, 0, OLIVE), (4, 0, 10, 4, OLIVE.darker(0.2)), (-1, -1, 2, 3, DARK)],
    "rocket": [(-10, -5, 26, 0, OLIVE), (-1, 0, 2, 4, DARK), (22, -5.5, 27, 0.5, DARK)],
    "bow": [(-2, -1.5, 16, 0, WOOD), (12, -8, 14, 7, WOOD.darker(0.1)), (-1, -1, 2, 3, WOOD)],
    "charge": [(-4, -3, 20, 1, DARK), (-1, 0, 2, 4, DARK), (6, -2, 14, 0, Tone("#ff9030"), True)],
    # The glowsticks at the length of the stick lying in the world.
    "glowstick": [(-6, -2.2, 11, 0.8, Tone("#70ff70"), True)],
    "glowstick_blue": [(-6, -2.2, 11, 0.8, Tone("#70b0ff"), True)],
    "glowstick_purple": [(-6, -2.2, 11, 0.8, Tone("#d070ff"), True)],
    "glowstick_orange": [(-6, -2.2, 11, 0.8, Tone("#ffa040"), True)],
    "torch": [(-2, -1.5, 14, 0.8, WOOD), (12, -3, 16, 1.5, Tone("#ffb040"), True)],
}

# Blades fixed to a gun, drawn over it: points in grip units. The roach
# rifle's bayonet lies under the barrel's end and reaches past the muzzle,
# which stays the barrel's end (the flash leaves from there).
BAYONETS = {
    "rifle": [(19, -0.6), (26.5, -0.6), (29, 0.2), (26.5, 1.0), (19, 1.0)],
}

BLADES = {
    # haft length, blade: points in blade units beyond the haft's end
    "knife": (3, [(0, -1.2), (8, -0.6), (10, 0), (0, 1.0)], STEEL.lighter(0.2), DARK),
    "trowel": (4, [(0, -2.5), (6, -2.0), (9, 0), (6, 2.0), (0, 2.5)], STEEL, WOOD),
    "axe": (16, [(-2, -1), (3, -5), (5, -4), (4, 2), (-2, 1)], STEEL, WOOD),
    # The pick's head lies across the haft's end, curved and pointed at both
    # ends (the pick lying in the world is this shape too).
    "pick": (16, [(-2.5, -8), (0.5, -3.5), (1.8, 0), (0.5, 3.5), (-2.5, 8), (-0.8, 3), (-1.2, 0), (-0.8, -3)],
             STEEL, WOOD),
    "cleaver": (4, [(0, -1), (10, -1), (10, 6), (0, 5)], STEEL.lighter(0.1), WOOD),
    "katana": (5, [(0, -1), (22, -1.2), (26, 0), (0, 0.8)], STEEL.lighter(0.3), DARK),
}

FLASH = Tone("#ffe070")

# The crossbow's string and bolt, in grip units: the limbs' tips (the bow
# is the part across the stock), the nut the drawn string rests on, and the
# bolt lying along the stock from the nut to past the limbs. Loaded, the
# string is drawn back to the nut; loosed, it stands straight between the
# tips and the bolt has gone, a pale streak ahead where it flew.
BOW_TIPS = ((13, -8), (13, 7))
BOW_NUT = (4, -0.75)
BOW_BOLT = (4, 19)
STRING = Tone("#d8c8a0")
BOLT_STREAK = Tone("#e8eef8")


def muzzle(kind):
    parts = SHAPES.get(kind)
    if not parts:
        return None
    end = max(p[2] for p in parts)
    ys = [(p[1] + p[3]) / 2 for p in parts if p[2] == end]
    return end, ys[0]


def draw_bow(c, x, y, angle, scale, loaded, loosed):
    """The crossbow's string, drawn back to the nut with a bolt on the stock
    when `loaded`, else straight between the limbs' tips; `loosed`, the
    bolt's streak ahead of it."""
    def at(px, py):
        return rotate([(x + px * scale, y + py * scale)], x, y, angle)[0]

    (tx, ty0), (_, ty1) = BOW_TIPS
    nx, ny = BOW_NUT
    r = 0.45 * scale
    if loaded:
        for ty in (ty0, ty1):
            c.paint(c.limb(*at(tx, ty), *at(nx, ny), r), STRING.base)
        c.part(c.limb(*at(nx, ny), *at(BOW_BOLT[1] - 2, ny), 0.7 * scale), WOOD.lighter(0.2), shade=1)
        c.part(c.polygon([at(BOW_BOLT[1] - 2, ny - 1.4), at(BOW_BOLT[1] + 1, ny), at(BOW_BOLT[1] - 2, ny + 1.4)]),
               STEEL.lighter(0.3), shade=1)
    else:
        c.paint(c.limb(*at(tx - 0.5, ty0), *at(tx - 0.5, ty1), r), STRING.base)
    if loosed:
        along = math.cos(math.radians(angle))
        reach = 12.0 if along <= 0 else max(4.0, min(12.0, (c.w - 2.5 - at(BOW_BOLT[1], ny)[0]) / along))
        c.paint(c.limb(*at(BOW_BOLT[1] - 4, ny), *at(BOW_BOLT[1] - 4 + reach, ny), 0.9 * scale, 0.3 * scale),
                BOLT_STREAK.light)


def draw_weapon(c, kind, x, y, angle=0.0, scale=1.0, flash=False, loaded=True):
    """`flash` puts the shot's flame at the muzzle: True for the full flame,
    or a number for its size (1 full; smaller as a held shot dies down). The
    crossbow shoots no flame: firing, its bolt has left the string, a
    streak ahead of it; `loaded` False shows it with no bolt on the string
    (being spanned again)."""
    for part in SHAPES[kind]:
        x0, y0, x1, y1, tone = part[:5]
        glow = len(part) > 5 and part[5]
        pts = rotate([(x + x0 * scale, y + y0 * scale), (x + x1 * scale, y + y0 * scale),
                      (x + x1 * scale, y + y1 * scale), (x + x0 * scale, y + y1 * scale)], x, y, angle)
        m = c.polygon(pts)
        if glow:
            c.paint(m, tone.light)
        else:
            c.part(m, tone, shade=1)
    if kind in BAYONETS:
        pts = rotate([(x + px * scale, y + py * scale) for px, py in BAYONETS[kind]], x, y, angle)
        c.part(c.polygon(pts), STEEL.lighter(0.3), shade=1)
    if kind == "bow":
        draw_bow(c, x, y, angle, scale, loaded and not flash, bool(flash))
        return
    size = 1.0 if flash is True else float(flash)
    if size > 0:
        end = muzzle(kind)
        if end:
            ex, ey = rotate([(x + (end[0] + 1) * scale, y + end[1] * scale)], x, y, angle)[0]
            # The flame is shorter where the frame ends close to the muzzle.
            reach, notch = 7.0 * size, 2.0 * size
            along = math.cos(math.radians(angle))
            if along > 0:
                reach = max(3.0, min(reach, (c.w - 2.5 - ex) / along))
            c.paint(c.polygon(rotate([(ex, ey - 2.5), (ex + reach, ey), (ex, ey + 2.5), (ex + notch, ey)], ex, ey, angle)),
                    FLASH.light)


def draw_blade(c, kind, x, y, angle=0.0, scale=1.0):
    haft, pts, blade, grip = BLADES[kind]
    hx, hy = rotate([(x + haft * scale, y)], x, y, angle)[0]
    c.part(c.limb(x - 2 * scale, y, hx, hy, 1.0 * scale), grip, shade=1)
    p = rotate([(hx + px * scale, hy + py * scale) for px, py in pts], hx, hy, angle)
    c.part(c.polygon(p), blade, shade=1)
