"""The upgrade buttons of the bench's page (`swag_*`): a plate in the
colour of the page's column (purple for the ninja's, red for the guns',
blue for the gear's, steel for the classified), with the upgrade's emblem
painted large across it. The page writes the upgrade's name over the
middle of the picture, so a darker band runs behind it.

Frames: 0 normal, 1 highlighted (under the pointer: a brighter plate and a
lit rim), 2 locked (the plate drained of colour, the emblem a dark
silhouette under bars), 3 locked and highlighted; a fifth frame, where the
sprite has one, is the plate with a gold rim.
"""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb, rotate
from .palette import OUTLINE
from .panels import INK, canvas, frame_line, plate
from .worldkit import glow

# Each upgrade: its page column's colour and its emblem.
COLUMNS = {"ninja": rgb("#5e3a72"), "guns": rgb("#7a2c28"), "gear": rgb("#2c3e78"), "classified": rgb("#4c525e")}
UPGRADES = {
    "swag_djump": "ninja", "swag_blades": "ninja", "swag_radar": "ninja",
    "swag_accuracy": "guns", "swag_sleight": "guns", "swag_fmj": "guns",
    "swag_strong_like_bull": "gear", "swag_pimp": "gear", "swag_techno": "gear",
    "swag_life_support": "classified", "swag_ram": "classified", "swag_bling": "classified",
}

STEEL = Tone("#b8c0cc")
DARK = Tone("#3a3e48")
GOLD = Tone("#e8b83c")
WHITE = Tone("#eef0f4")


# ---------------------------------------------------------------- emblems
# Each draws in a box (x0, y0, x1, y1) on a canvas of its own; the button
# outlines it.

def djump(c, box):
    """Two chevrons rising over a boot kicking off: a jump, and another."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    for k, tone in ((0, Tone("#7ad8ff")), (1, Tone("#c8f0ff"))):
        top = y0 + h * (0.06 + 0.26 * k)
        arm = w * 0.26
        th = h * 0.13
        pts = [(cx, top), (cx + arm, top + arm * 0.62), (cx + arm, top + arm * 0.62 + th), (cx, top + th),
               (cx - arm, top + arm * 0.62 + th), (cx - arm, top + arm * 0.62)]
        c.part(c.polygon(pts), tone, shade=1)
    boot = c.polygon([(cx - w * 0.16, y1 - h * 0.34), (cx + w * 0.02, y1 - h * 0.34), (cx + w * 0.03, y1 - h * 0.16),
                      (cx + w * 0.2, y1 - h * 0.1), (cx + w * 0.2, y1 - h * 0.02), (cx - w * 0.17, y1 - h * 0.02)])
    c.part(boot, Tone("#7a4a2a"), shade=1)
    c.paint(c.rect(int(cx - w * 0.17), int(y1 - h * 0.05), int(w * 0.37), 2) & boot, rgb("#3a2414"))
    for k in range(3):
        x = cx - w * 0.3 - k * w * 0.06
        c.paint(c.limb(x, y1 - h * (0.1 + 0.1 * k), x - w * 0.1, y1 - h * (0.1 + 0.1 * k), 0.8), WHITE.base)


def sword(c, hilt, tip, width):
    """A straight sword from the hilt's end to the tip."""
    hx, hy = hilt
    tx, ty = tip
    d = math.hypot(tx - hx, ty - hy)
    ux, uy = (tx - hx) / d, (ty - hy) / d
    nx, ny = -uy, ux
    grip = 0.22 * d
    gx, gy = hx + ux * grip, hy + uy * grip
    blade = c.polygon([(gx + nx * width, gy + ny * width), (tx - ux * width * 2 + nx * width * 0.6,
                                                              ty - uy * width * 2 + ny * width * 0.6), (tx, ty),
                       (tx - ux * width * 2 - nx * width * 0.6, ty - uy * width * 2 - ny * width * 0.6),
                       (gx - nx * width, gy - ny * width)])
    c.part(blade, STEEL, shade=1)
    c.paint(c.limb(gx + ux * 2, gy + uy * 2, tx - ux * width * 3, ty - uy * width * 3, 0.5) & blade, WHITE.light)
    c.part(c.limb(hx, hy, gx, gy, width * 0.6), Tone("#5a3420"), shade=0)
    c.part(c.limb(gx + nx * width * 2.6, gy + ny * width * 2.6, gx - nx * width * 2.6, gy - ny * width * 2.6,
                  width * 0.55), GOLD, shade=0)
    c.part(c.disc(hx, hy, width * 0.8), GOLD, shade=0)


def blades(c, box):
    """Two swords crossed."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    r = min(w, h) * 0.5
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    sword(c, (cx - r * 0.85, cy + r * 0.8), (cx + r * 0.85, cy - r * 0.85), r * 0.085)
    sword(c, (cx + r * 0.85, cy + r * 0.8), (cx - r * 0.85, cy - r * 0.85), r * 0.085)


def radar(c, box):
    """A radar scope: rings, a sweeping beam and one faint blip."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(x1 - x0, y1 - y0) * 0.48
    scope = c.disc(cx, cy, r)
    c.part(scope, Tone("#10301c"), shade=0)
    c.paint(scope - c.disc(cx, cy, r - 2), rgb("#4a5a50"))
    for f in (0.33, 0.66):
        c.paint(c.disc(cx, cy, r * f) - c.disc(cx, cy, r * f - 1), rgb("#2e7a44"))
    c.paint(c.rect(int(cx), int(cy - r + 2), 1, int(2 * r - 4)) & scope, rgb("#2e7a44"))
    c.paint(c.rect(int(cx - r + 2), int(cy), int(2 * r - 4), 1) & scope, rgb("#2e7a44"))
    for k in range(6):
        a0, a1 = -40 - k * 9, -49 - k * 9
        pts = [(cx, cy)] + [(cx + math.cos(math.radians(a)) * (r - 2), cy + math.sin(math.radians(a)) * (r - 2))
                            for a in (a0, (a0 + a1) / 2, a1)]
        c.paint(c.polygon(pts) & scope, (90, 255, 140, 200 - 30 * k))
    c.paint(c.limb(cx, cy, cx + math.cos(math.radians(-40)) * (r - 2), cy + math.sin(math.radians(-40)) * (r - 2),
                   0.7), rgb("#c0ffd0"))
    c.paint(c.disc(cx - r * 0.35, cy + r * 0.3, 1.6), (120, 255, 160, 140))


def accuracy(c, box):
    """A target's rings under a crosshair."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(x1 - x0, y1 - y0) * 0.47
    for k, col in enumerate(("#e8e4da", "#c8302a", "#e8e4da", "#c8302a")):
        c.part(c.disc(cx, cy, r * (1 - k * 0.24)), Tone(col), shade=0 if k else 1)
    for a in (0, 90, 180, 270):
        ex, ey = cx + math.cos(math.radians(a)) * r * 1.05, cy + math.sin(math.radians(a)) * r * 1.05
        ix, iy = cx + math.cos(math.radians(a)) * r * 0.35, cy + math.sin(math.radians(a)) * r * 0.35
        c.paint(c.limb(ix, iy, ex, ey, 1.1), rgb("#141018"))
    c.paint(c.disc(cx, cy, 1.6), rgb("#141018"))


def sleight(c, box):
    """A magazine flicked into place, turning arrows round it: the reload,
    faster."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(w, h) * 0.46
    for a0 in (200, 20):
        pts = []
        for i in range(12):
            a = math.radians(a0 + i * 11)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r * 0.8))
        inner = []
        for i in range(11, -1, -1):
            a = math.radians(a0 + i * 11)
            inner.append((cx + math.cos(a) * (r - 5), cy + math.sin(a) * (r - 5) * 0.8))
        c.part(c.polygon(pts + inner), Tone("#ffd060"), shade=0)
        a = math.radians(a0 + 11 * 11 + 4)
        tip = (cx + math.cos(a) * (r - 2.5), cy + math.sin(a) * (r - 2.5) * 0.8)
        back = math.radians(a0 + 11 * 11 - 6)
        b1 = (cx + math.cos(back) * (r + 3), cy + math.sin(back) * (r + 3) * 0.8)
        b2 = (cx + math.cos(back) * (r - 8), cy + math.sin(back) * (r - 8) * 0.8)
        c.part(c.polygon([b1, tip, b2]), Tone("#ffd060"), shade=0)
    mag = c.polygon(rotate([(cx - r * 0.18, cy - r * 0.42), (cx + r * 0.18, cy - r * 0.42), (cx + r * 0.3, cy + r * 0.5),
                            (cx - r * 0.06, cy + r * 0.55)], cx, cy, 18))
    c.part(mag, DARK, shade=1)
    for k in range(2):
        rx, ry = rotate([(cx - r * 0.07 + k * r * 0.14, cy - r * 0.5)], cx, cy, 18)[0]
        c.part(c.ellipse(rx, ry, r * 0.07, r * 0.1, 18), Tone("#d8a840"), shade=0)


def fmj(c, box):
    """A full metal jacket round punching through a steel plate."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cy = (y0 + y1) / 2
    px = x0 + w * 0.7
    plate_m = c.polygon([(px - 3, y0 + h * 0.04), (px + 5, y0 + h * 0.1), (px + 5, y1 - h * 0.02), (px - 3, y1 - h * 0.08)])
    c.part(plate_m, Tone("#7a828e"), shade=1)
    hole = c.disc(px + 1, cy, h * 0.16)
    c.paint(hole, rgb("#141018"))
    for k in range(7):
        a = math.radians(k * 51 + 15)
        c.paint(c.limb(px + 1 + math.cos(a) * h * 0.16, cy + math.sin(a) * h * 0.16, px + 1 + math.cos(a) * h * 0.3,
                       cy + math.sin(a) * h * 0.3, 0.6) & plate_m, rgb("#2a2e36"))
    # Shards flying out behind the plate.
    for k in range(4):
        sx, sy = px + 9 + k * 4, cy - h * 0.2 + k * h * 0.13
        c.part(c.polygon([(sx, sy), (sx + 3, sy + 1), (sx + 1, sy + 3)]), Tone("#9aa2ae"), shade=0)
    r = h * 0.15
    nose_x = px - r * 0.2
    base = nose_x - r * 4.2
    case = c.rect(int(base), int(cy - r), int(r * 1.9), int(2 * r) + 1)
    c.part(case, Tone("#d8b040"), shade=1)
    c.part(c.rect(int(base) - 2, int(cy - r) - 1, 3, int(2 * r) + 3), Tone("#b89030"), shade=0)
    jacket = c.rect(int(base + r * 1.9), int(cy - r), int(r * 1.0), int(2 * r) + 1) | \
        (c.ellipse(base + r * 2.9, cy + 0.5, r * 2.0, r) - c.rect(0, 0, int(base + r * 2.9), c.h))
    c.part(jacket, Tone("#c8783c"), shade=1)
    c.paint(c.rect(int(base + 2), int(cy - r * 0.55), int(r * 3.6), 1), rgb("#ffe0b0"))
    for k in range(3):
        y = cy - r * 1.6 + k * r * 1.6
        c.paint(c.limb(base - 5, y, base - 5 - w * 0.16 + k * 4, y, 0.8), WHITE.base)


def bull(c, box):
    """A bull's head, horns up, a ring through its nose."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    r = min(w, h) * 0.5
    top = y0 + h * 0.28
    for side in (-1, 1):
        horn = c.polygon([(cx + side * r * 0.32, top + r * 0.05), (cx + side * r * 0.8, top - r * 0.02),
                          (cx + side * r * 1.05, top - r * 0.5), (cx + side * r * 0.92, top + r * 0.12),
                          (cx + side * r * 0.38, top + r * 0.28)])
        c.part(horn, Tone("#ece2c8"), shade=1)
        ear = c.ellipse(cx + side * r * 0.62, top + r * 0.42, r * 0.2, r * 0.1, side * 20)
        c.part(ear, Tone("#6a3a1e"), shade=1)
    head = c.polygon([(cx - r * 0.45, top), (cx + r * 0.45, top), (cx + r * 0.5, top + r * 0.55),
                      (cx + r * 0.32, top + r * 1.25), (cx - r * 0.32, top + r * 1.25), (cx - r * 0.5, top + r * 0.55)])
    c.part(head, Tone("#7a4422"), shade=2)
    snout = c.ellipse(cx, top + r * 1.2, r * 0.36, r * 0.24)
    c.part(snout, Tone("#c89a80"), shade=1)
    for side in (-1, 1):
        c.paint(c.disc(cx + side * r * 0.14, top + r * 1.2, r * 0.06), rgb("#3a2014"))
        c.paint(c.ellipse(cx + side * r * 0.26, top + r * 0.55, r * 0.09, r * 0.06), rgb("#141018"))
        c.paint(c.disc(cx + side * r * 0.24, top + r * 0.53, 0.8), rgb("#ff6040"))
    ring = c.ellipse(cx, top + r * 1.42, r * 0.16, r * 0.13) - c.ellipse(cx, top + r * 1.42, r * 0.09, r * 0.07)
    c.part(ring - c.rect(0, 0, c.w, int(top + r * 1.36)), GOLD, shade=0)
    c.paint(c.rect(int(cx - r * 0.2), int(top + r * 0.12), int(r * 0.4), 2), rgb("#4a2410"))


def star(c, px, py, size, colour):
    c.paint(c.polygon([(px, py - size), (px + 0.8, py - 0.8), (px + size, py), (px + 0.8, py + 0.8), (px, py + size),
                       (px - 0.8, py + 0.8), (px - size, py), (px - 0.8, py - 0.8)]), colour)


def pimp(c, box):
    """Glowing pink space armour, its glass helmet on, among stars."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    r = min(w, h) * 0.5
    glow(c, cx, y0 + h * 0.6, r * 1.15, r * 0.9, (255, 90, 200), peak=130)
    top, bottom = y0 + h * 0.42, y1 - h * 0.02
    body = c.polygon([(cx - r * 0.3, top), (cx + r * 0.3, top), (cx + r * 0.95, top + r * 0.12),
                      (cx + r * 0.8, top + r * 0.55), (cx + r * 0.45, bottom), (cx - r * 0.45, bottom),
                      (cx - r * 0.8, top + r * 0.55), (cx - r * 0.95, top + r * 0.12)])
    c.part(body, Tone("#c43a9a"), shade=2)
    for side in (-1, 1):
        c.part(c.ellipse(cx + side * r * 0.78, top + r * 0.12, r * 0.3, r * 0.2), Tone("#e468c0"), shade=1)
    seam_m = c.limb(cx, top + r * 0.15, cx, bottom - 2, 0.8) | c.limb(cx - r * 0.5, top + r * 0.5, cx + r * 0.5,
                                                                     top + r * 0.5, 0.8)
    c.paint(seam_m & body, rgb("#ffd0f4"))
    c.paint(c.disc(cx, top + r * 0.5, 2.2), rgb("#ffffff"))
    dome = c.disc(cx, top - r * 0.3, r * 0.42)
    c.paint(dome, (190, 230, 255, 150))
    c.paint(dome - dome.eroded(), (230, 245, 255, 230))
    c.paint(c.ellipse(cx - r * 0.15, top - r * 0.48, r * 0.1, r * 0.06, -30), (255, 255, 255, 230))
    c.part(c.rect(int(cx - r * 0.36), int(top - 2), int(r * 0.72), 3), Tone("#8a2a70"), shade=0)
    for k, (sx, sy) in enumerate(((0.06, 0.15), (0.92, 0.22), (0.1, 0.85), (0.9, 0.8), (0.7, 0.04), (0.28, 0.06))):
        star(c, x0 + w * sx, y0 + h * sy, 2.5 + (k % 2), rgb("#fff0fa"))


STICK_COLOURS = ("#70ff70", "#70b0ff", "#d070ff", "#ffa040")


def techno(c, box):
    """Glow sticks of every colour, crossed and shining."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(w, h) * 0.48
    for k, col in enumerate(STICK_COLOURS):
        a = -60 + k * 40
        ax, ay = rotate([(cx - r, cy)], cx, cy, a)[0]
        bx, by = rotate([(cx + r, cy)], cx, cy, a)[0]
        glow(c, (ax * 0.3 + cx * 0.7), (ay * 0.3 + cy * 0.7), r * 0.8, r * 0.8, rgb(col), peak=90)
    for k, col in enumerate(STICK_COLOURS):
        a = -60 + k * 40
        ax, ay = rotate([(cx - r * 0.95, cy)], cx, cy, a)[0]
        bx, by = rotate([(cx + r * 0.95, cy)], cx, cy, a)[0]
        t = Tone(col)
        tube = c.limb(ax, ay, bx, by, 3.0)
        c.paint(tube, t.light)
        c.paint(tube.top_edge(), (255, 255, 255, 255))
        for p in ((ax, ay), (bx, by)):
            c.part(c.disc(p[0], p[1], 2.8), Tone("#30343a"), shade=0)


def life_support(c, box):
    """A heart with a pulse running across it."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, y0 + h * 0.42
    r = min(w, h) * 0.26
    heart = c.disc(cx - r * 0.9, cy, r) | c.disc(cx + r * 0.9, cy, r) | \
        c.polygon([(cx - r * 1.86, cy + r * 0.3), (cx + r * 1.86, cy + r * 0.3), (cx, cy + r * 2.5)])
    c.part(heart, Tone("#d8303e"), shade=2)
    c.paint(c.disc(cx - r * 1.1, cy - r * 0.35, max(1, r * 0.3)), (255, 210, 210, 200))
    pts = [(-2.4, 0.5), (-0.8, 0.5), (-0.4, -0.6), (0.1, 1.5), (0.6, -0.2), (0.9, 0.5), (2.4, 0.5)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.paint(c.limb(cx + ax * r, cy + ay * r, cx + bx * r, cy + by * r, 1.2), rgb("#eaffee"))


def ram(c, box):
    """A ram's head in profile, butting forward, its horn curled:
    hard-headed."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    r = min(w, h) * 0.56
    cx, cy = (x0 + x1) / 2 + r * 0.1, (y0 + y1) / 2
    head = c.polygon([(cx - r * 0.55, cy - r * 0.45), (cx + r * 0.1, cy - r * 0.6), (cx + r * 0.7, cy - r * 0.2),
                      (cx + r * 1.0, cy + r * 0.25), (cx + r * 0.85, cy + r * 0.5), (cx + r * 0.2, cy + r * 0.5),
                      (cx - r * 0.35, cy + r * 0.8), (cx - r * 0.75, cy + r * 0.2)])
    c.part(head, Tone("#c0b6a4"), shade=2)
    c.part(c.ellipse(cx + r * 0.8, cy + r * 0.3, r * 0.2, r * 0.18), Tone("#8a7a6a"), shade=1)
    c.paint(c.disc(cx + r * 0.9, cy + r * 0.22, 1.3), rgb("#2a1e18"))
    c.paint(c.ellipse(cx + r * 0.38, cy - r * 0.14, r * 0.1, r * 0.06, 20), rgb("#141018"))
    c.paint(c.disc(cx + r * 0.36, cy - r * 0.16, 0.8), rgb("#ffd060"))
    # The horn: a thick band wound round a point behind the eye.
    hx, hy = cx - r * 0.3, cy - r * 0.02
    pts_o, pts_i = [], []
    for i in range(32):
        t = i / 31
        a = math.radians(-110 + 340 * t)
        ro = r * (0.7 - 0.5 * t)
        ri = max(0.5, ro - r * (0.3 - 0.18 * t))
        pts_o.append((hx + math.cos(a) * ro, hy + math.sin(a) * ro))
        pts_i.append((hx + math.cos(a) * ri, hy + math.sin(a) * ri))
    horn = c.polygon(pts_o + pts_i[::-1])
    c.part(horn, Tone("#d0a868"), shade=1)
    for i in range(2, 30, 3):
        c.paint(c.limb(pts_o[i][0], pts_o[i][1], pts_i[i][0], pts_i[i][1], 0.5) & horn, rgb("#8a6a3a"))
    for k in range(3):
        y = cy - r * 0.4 + k * r * 0.35
        c.paint(c.limb(cx + r * 1.1, y, cx + r * 1.3, y, 0.7), WHITE.base)


def bling(c, box):
    """A heavy gold chain and its medallion, sparkling."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    r = min(w, h) * 0.5
    for i in range(13):
        t = i / 12
        a = math.radians(200 + 140 * t)
        px, py = cx + math.cos(a) * r * 0.95, y0 + h * 0.1 - math.sin(a) * r * 0.9
        link = c.ellipse(px, py, r * 0.1, r * 0.07, math.degrees(a) + 90) - c.ellipse(px, py, r * 0.05, r * 0.03,
                                                                                      math.degrees(a) + 90)
        c.part(link, GOLD, shade=0)
    my = y1 - r * 0.55
    c.part(c.disc(cx, my, r * 0.5), GOLD, shade=2)
    c.paint(c.disc(cx, my, r * 0.5) - c.disc(cx, my, r * 0.42), Tone("#a07818").base)
    points = [rotate([(cx, my - r * (0.32 if k % 2 == 0 else 0.14))], cx, my, k * 36)[0] for k in range(10)]
    c.part(c.polygon(points), Tone("#fff0b0"), shade=0)
    for k, (sx, sy) in enumerate(((0.12, 0.55), (0.86, 0.45), (0.7, 0.9))):
        star(c, x0 + w * sx, y0 + h * sy, 3 - (k % 2), rgb("#ffffff"))


EMBLEMS = {"swag_djump": djump, "swag_blades": blades, "swag_radar": radar, "swag_accuracy": accuracy,
           "swag_sleight": sleight, "swag_fmj": fmj, "swag_strong_like_bull": bull, "swag_pimp": pimp,
           "swag_techno": techno, "swag_life_support": life_support, "swag_ram": ram, "swag_bling": bling}


# ---------------------------------------------------------------- buttons

def silhouette(emblem):
    """The emblem as a dark shape: how a locked upgrade shows it."""
    out = Canvas(emblem.w, emblem.h)
    out.paint(emblem.opaque, (26, 24, 30, 255))
    out.paint(emblem.opaque.top_edge(), (70, 68, 78, 255))
    return out


def button(s, k, emblem):
    locked = k in (2, 3)
    lit = k in (1, 3)
    face = COLUMNS[UPGRADES[s.name]]
    if locked:
        face = mix(rgb("#3a3c44"), face, 0.15)
    if lit:
        face = mix(face, rgb("#ffffff"), 0.22)
    c = canvas(s.w, s.h)
    plate(c, 1, 1, s.w - 2, s.h - 2, face, mix(face, INK, 0.5), mix(face, rgb("#ffffff"), 0.55), cut=7)
    picture = silhouette(emblem) if locked else emblem
    c.paste(picture, 0, 0)
    if locked:
        # Bars across the locked upgrade.
        for x in range(14, s.w - 10, 18):
            bar = c.polygon([(x, 4), (x + 4, 4), (x - 8, s.h - 4), (x - 12, s.h - 4)]) & c.rect(3, 3, s.w - 6, s.h - 6)
            c.paint(bar, (10, 10, 14, 110))
    # The band behind the name the page writes over the middle.
    band = c.rect(4, s.h // 2 - 11, s.w - 8, 22)
    c.paint(band, (8, 6, 12, 130))
    c.paint(band.top_edge(), (255, 255, 255, 40))
    if lit:
        frame_line(c, 4, 4, s.w - 8, s.h - 8, rgb("#fff2c0"))
    if k == 4:
        frame_line(c, 4, 4, s.w - 8, s.h - 8, rgb("#e8b83c"), 2)
    return c


@painter(r"swag_(djump|blades|radar|accuracy|sleight|fmj|strong_like_bull|pimp|techno|life_support|ram|bling)")
def upgrade_button(s):
    emblem = Canvas(s.w, s.h)
    m = 7
    EMBLEMS[s.name](emblem, (s.w / 2 - (s.h - 2 * m) * 0.8, m, s.w / 2 + (s.h - 2 * m) * 0.8, s.h - m))
    emblem.outline(OUTLINE)
    return [button(s, k, emblem) for k in range(s.count(4))]
