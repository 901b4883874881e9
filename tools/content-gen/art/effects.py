"""Flashes, blasts, shrapnel, smoke, gas, bubbles, blood and gore, and the
casings guns throw: drawn at their stated sizes, bright where they burn and
soft where they thin out."""
import math

from . import painter
from .canvas import Canvas, Tone, blend_over, rgb, rotate
from .palette import OUTLINE
from .worldkit import Noise, glow, hash01

FIRE = [(255, 250, 220), (255, 220, 120), (255, 150, 50), (200, 70, 20), (80, 40, 30)]


def fire_ball(c, cx, cy, r, seed, rough=0.35, heat=1.0, alpha=255):
    """A ragged ball of fire: white-yellow at the heart, orange, red and
    smoky at the rim, its edge broken by noise."""
    n = Noise(seed, 64, 8)
    px, w = c.px, c.w
    for y in range(max(0, int(cy - r * 1.4)), min(c.h, int(cy + r * 1.4) + 1)):
        row = 0
        for x in range(max(0, int(cx - r * 1.4)), min(c.w, int(cx + r * 1.4) + 1)):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy) / r
            a = math.atan2(dy, dx)
            edge = 1 + rough * (n.at((a / (2 * math.pi)) * 64 % 64, d * 8) - 0.5) * 2
            t = d / edge
            if t >= 1:
                continue
            k = min(len(FIRE) - 1.001, t * (len(FIRE) - 1) / heat)
            i = int(k)
            f = k - i
            col = tuple(FIRE[i][j] + (FIRE[i + 1][j] - FIRE[i][j]) * f for j in range(3))
            aa = int(alpha * min(1, (1 - t) * 4))
            if aa <= 0:
                continue
            blend_over(px, (y * w + x) * 4, col, aa, nearest=False)
            row |= 1 << x
        c.opaque.rows[y] |= row


# A blast hits what its picture covers (its precise mask): a filled disc,
# centre and radius in frame pixels, sampled at pixel centres.
BLAST_DISCS = {"spr_nade_splosion": (373.5, 373.5, 373.5), "spr_sticky_splosion": (125.0, 125.0, 125.0)}
SMOKE = (90, 44, 30)


@painter(r"spr_(nade_splosion|sticky_splosion)")
def blast(s):
    """A ball of fire filling the blast's disc, with hot fragments flying
    out and a thin smoky haze out to the disc's rim, so that the picture
    covers exactly the area the blast reaches."""
    cx, cy, r = BLAST_DISCS[s.name]
    c = Canvas(s.w, s.h)
    area = c.disc(cx, cy, r)
    glow(c, cx, cy, r, r, (255, 140, 60), peak=120, power=2.0)
    fire_ball(c, cx, cy, r * 0.72, 5 if "nade" in s.name else 6)
    for k in range(14):
        a = 2 * math.pi * hash01(k, 1, 3)
        d = r * (0.55 + 0.3 * hash01(k, 2, 3))
        fire_ball(c, cx + math.cos(a) * d, cy + math.sin(a) * d, r * 0.08, 40 + k, heat=0.8)
    c.erase(c.rect(0, 0, c.w, c.h) - area)
    # The haze: every pixel of the disc that the fire left clear.
    px, w = c.px, c.w
    for y, row in enumerate(area.rows):
        for x in range(w):
            if (row >> x) & 1 and px[(y * w + x) * 4 + 3] == 0:
                c.put(x, y, SMOKE + (6,))
    return [c] * s.count(1)


@painter(r"spr_shrapnel(_sticky)?")
def shrapnel(s):
    """Jagged hot metal, turning over across the frames, over the rectangle
    it hits by (x 17 to 27, y 15 to 24)."""
    out = []
    sticky = s.name.endswith("_sticky")
    for k in range(s.count(4)):
        c = Canvas(s.w, s.h)
        cx, cy = 22.5, 20.0
        r = 8.0
        pts = []
        for i in range(6):
            a = 2 * math.pi * i / 6 + k * math.pi / 4
            rr = r * (0.45 + 0.55 * hash01(i, 1, 11))
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.75))
        c.part(c.polygon(pts), Tone("#7a7e86" if not sticky else "#6a7a40"), shade=1)
        c.paint(c.disc(cx + r * 0.2, cy - r * 0.1, max(1, r * 0.2)), rgb("#ffb060"))
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_rubble")
def rubble(s):
    """Broken stone falling in a cloud of dust."""
    c = Canvas(s.w, s.h)
    glow(c, s.w / 2, s.h / 2, s.w / 2, s.h / 2, (120, 108, 96), peak=110, power=1.2)
    for k in range(22):
        x = s.w * (0.12 + 0.76 * hash01(k, 1, 21))
        y = s.h * (0.12 + 0.76 * hash01(k, 2, 21))
        r = 3 + 8 * hash01(k, 3, 21)
        pts = [(x + math.cos(a) * r * (0.6 + 0.4 * hash01(k, i, 22)), y + math.sin(a) * r * 0.8)
               for i, a in enumerate([j * 2 * math.pi / 5 for j in range(5)])]
        c.part(c.polygon(pts), Tone(["#7a7268", "#5e5850", "#8a8070"][k % 3]), shade=1)
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_(bubble|smoke|dust)")
def puffs(s):
    c = Canvas(s.w, s.h)
    if s.name == "spr_bubble":
        r = min(s.w, s.h) / 2 - 1
        m = c.disc(s.w / 2, s.h / 2, r)
        c.paint(m, (170, 220, 240, 90))
        c.paint(m - m.eroded(), (220, 245, 255, 220))
        c.paint(c.disc(s.w / 2 - r * 0.35, s.h / 2 - r * 0.35, max(0.8, r * 0.25)), (255, 255, 255, 255))
    else:
        for k in range(5):
            x = s.w * (0.25 + 0.5 * hash01(k, 1, 61))
            y = s.h * (0.35 + 0.4 * hash01(k, 2, 61))
            glow(c, x, y, s.w * 0.3, s.h * 0.3, (150, 150, 150), peak=120, power=1.2)
    return [c] * s.count(1)


# ---------------------------------------------------------------- blood

BLOODS = {"": ("#a01418", "#5a080c"), "_black": ("#2a1c24", "#120c10"), "_green": ("#6aa020", "#30500c")}


def _blood_kind(name):
    for k in ("_black", "_green"):
        if k in name:
            return BLOODS[k]
    return BLOODS[""]


@painter(r"spr_bloodshot2?(_black|_green)?")
def bloodshot(s):
    """Blood sprayed out of a wound, from the origin on the left along +x:
    a wedge of drops that spreads and thins over the frames."""
    wet, dark = (rgb(c) for c in _blood_kind(s.name))
    out = []
    n = s.count(5)
    for k in range(n):
        c = Canvas(s.w, s.h)
        t = (k + 1) / n
        for j in range(40):
            u = hash01(j, 1, 71)
            d = s.w * (0.08 + 0.85 * u) * (0.35 + 0.65 * t)
            spread = (hash01(j, 2, 71) - 0.5) * (0.2 + 0.5 * u) * s.h * 1.2
            x, y = s.ox + d, s.oy + spread * t + (d / s.w) ** 2 * s.h * 0.3 * t
            r = max(0.8, (3.2 - 2.2 * u) * (1.1 - 0.5 * t))
            if x >= s.w - 1 or not 0 <= y < s.h:
                continue
            m = c.disc(x, y, r)
            c.paint(m, wet)
            c.paint(m.bottom_edge(1), dark)
        out.append(c)
    return out


@painter(r"spr_(blood|bloodsplat2)(_black|_green)?")
def blood(s):
    """A drop or a splat of blood."""
    wet, dark = (rgb(c) for c in _blood_kind(s.name))
    c = Canvas(s.w, s.h)
    cx, cy = s.w / 2, s.h / 2
    r = min(s.w, s.h) * (0.22 if s.name.startswith("spr_blood_") or s.name == "spr_blood" else 0.3)
    m = c.disc(cx, cy, r)
    for k in range(6 if "splat" in s.name else 3):
        a = 2 * math.pi * hash01(k, 1, 81)
        # The drops thrown out land inside the frame.
        d = min(r * (1 + 0.8 * hash01(k, 2, 81)), min(s.w, s.h) / 2.0 - max(0.8, r * 0.35) - 1.0)
        m = m | c.disc(cx + math.cos(a) * d, cy + math.sin(a) * d, max(0.8, r * 0.35))
    c.paint(m, wet)
    c.paint(m.bottom_edge(1), dark)
    c.paint(c.disc(cx - r * 0.3, cy - r * 0.3, max(0.6, r * 0.2)) & m, (230, 120, 120, 255))
    return [c] * s.count(1)


@painter(r"spr_brain_matter")
def brain(s):
    c = Canvas(s.w, s.h)
    m = c.ellipse(s.w / 2, s.h / 2, s.w * 0.4, s.h * 0.32)
    c.part(m, Tone("#d890a0"), shade=1)
    for k in range(4):
        y = s.h * (0.35 + 0.1 * k)
        c.paint(c.limb(s.w * 0.25, y, s.w * 0.75, y + (k % 2) * 2, 0.5) & m, rgb("#a05a6a"))
    c.paint(c.disc(s.w * 0.7, s.h * 0.7, 3) | c.disc(s.w * 0.3, s.h * 0.75, 2), rgb("#a01418"))
    c.outline(OUTLINE)
    return [c] * s.count(1)


# ---------------------------------------------------------------- casings

def casing(c, cx, cy, length, width, angle, colour="#d8b048", rim="#8a6a28", shell=False):
    half_l, half_w = length / 2, width / 2
    pts = rotate([(cx - half_l, cy - half_w), (cx + half_l, cy - half_w), (cx + half_l, cy + half_w),
                  (cx - half_l, cy + half_w)], cx, cy, angle)
    m = c.polygon(pts)
    c.part(m, Tone("#c02a20" if shell else colour), shade=1)
    end = rotate([(cx - half_l, cy - half_w), (cx - half_l + max(1.5, length * 0.25), cy - half_w),
                  (cx - half_l + max(1.5, length * 0.25), cy + half_w), (cx - half_l, cy + half_w)], cx, cy, angle)
    c.paint(c.polygon(end), rgb(colour if shell else rim))
    c.outline(OUTLINE)


@painter(r"spr_sniper_casing")
def casing_in_air(s):
    """The sniper's spent casing thrown out of the gun, spinning over the
    frames."""
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        length = min(s.w * 0.5, 14)
        casing(c, s.w / 2, s.h / 2, length, max(2.5, length * 0.22), -20 + 90 * k)
        out.append(c)
    return out


# The rounds of the HUD's clip row: (case, tip) tones of each gun's round;
# drawn pale, since a low clip is drawn in red over them.
ROUNDS = {"pistol": ("#e8d8a8", "#d8a070"), "rifle": ("#e8d8a8", "#c89070"), "tracker": ("#c8f0c8", "#80e090"),
          "long": ("#e8dcb8", "#c8c8d0"), "sawedoff": ("#f0b0a0", "#e8d8a8"), "launcher": ("#d0d8a8", "#e8d090"),
          "rail": ("#c8e8ff", "#f0f8ff"), "sniper": ("#f0e4c0", "#d8d8e0")}


@painter(r"spr_item_(pistol|rifle|tracker)_round|spr_(long|sawedoff|launcher|rail|sniper)_round")
def clip_round(s):
    """A round of the clip row: frame 0 a loaded round (upright in a tall
    frame, lying nose right in a wide one), frame 1 the empty place it
    leaves, a dim slot of its shape."""
    word = s.name.replace("spr_item_", "spr_")[4:-len("_round")]
    case, tip = (Tone(v) for v in ROUNDS[word])
    upright = s.h >= s.w
    loaded = Canvas(s.w, s.h)
    if upright:
        width = max(2.0, min(s.w - 2, s.h * 0.3))
        x0, x1 = (s.w - width) / 2, (s.w + width) / 2
        top, bottom = 1, s.h - 1
        neck = top + (bottom - top) * 0.35
        body = loaded.rect(int(round(x0)), int(neck), max(1, int(round(width))), int(bottom - neck))
        length = neck - top
        nose = loaded.polygon([(x0, neck + 0.5), (x0 + width * 0.12, neck - length * 0.55), (s.w / 2, top),
                               (x1 - width * 0.12, neck - length * 0.55), (x1, neck + 0.5)])
        rim = loaded.rect(int(round(x0)) - (1 if s.w > width + 2 else 0), int(bottom) - 2,
                          max(1, int(round(width))) + (2 if s.w > width + 2 else 0), 2)
    else:
        height = max(3.0, min(s.h - 4, s.w * 0.28))
        y0, y1 = (s.h - height) / 2, (s.h + height) / 2
        left, right = 3, s.w - 3
        neck = right - (right - left) * (0.3 if word not in ("sawedoff", "launcher") else 0.15)
        body = loaded.rect(left, int(round(y0)), int(neck - left), max(1, int(round(height))))
        length = right - neck
        if word == "sawedoff":
            # A shell's crimped end, no bullet.
            nose = loaded.rect(int(neck), int(round(y0)) + 1, int(length), max(1, int(round(height)) - 2))
        else:
            nose = loaded.polygon([(neck - 0.5, y0), (neck + length * 0.55, y0 + height * 0.12), (right, s.h / 2),
                                   (neck + length * 0.55, y1 - height * 0.12), (neck - 0.5, y1)])
        rim = loaded.rect(left, int(round(y0)) - 1, 3, max(1, int(round(height))) + 2)
    loaded.part(body, case, shade=1)
    loaded.part(nose, tip, shade=1)
    loaded.paint(rim, case.dark)
    loaded.outline(OUTLINE)
    empty = Canvas(s.w, s.h)
    shape = loaded.opaque
    empty.paint(shape, (20, 18, 28, 110))
    empty.paint(shape - shape.eroded(), (120, 116, 130, 150))
    return [loaded, empty][:s.count(2)]


