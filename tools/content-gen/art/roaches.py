"""The roaches: low, long and six-legged, walking on a tripod gait, with
antennae that sway; the flying kinds beat translucent wings. Corpses lie on
their backs with their legs curled; pieces are the parts of the same body.
The boss roaches are in bosses.py."""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb, with_alpha
from .palette import OUTLINE
from .rig import cwave, ease, frames_of, lerp, wave

KINDS = {
    # shell, belly, legs, eye, scale of the body within the box
    "roach": ("#845028", "#c8965a", "#4e2e16", "#ffd060", 1.0),
    "roach2": ("#6a2a1c", "#b0704a", "#40180e", "#ff8040", 1.0),
    "sroach": ("#8a7a50", "#c8b884", "#4a3e22", "#fff0a0", 0.85),
    "nroach": ("#2c2c3c", "#6a6a80", "#1c1c28", "#ff3030", 1.0),
    "froach": ("#5a6a2c", "#a8b870", "#343e16", "#ffe040", 0.9),
    "froach2": ("#7a3a5a", "#c07898", "#44203a", "#ffe0ff", 0.9),
}

COUNTS = {"walk": 8, "fly": 6, "die": 8, "prone": 6}


class Roach:
    def __init__(self, kind, box, w, h):
        shell, belly, legs, eye, scale = KINDS[kind]
        self.shell, self.belly, self.legs = Tone(shell), Tone(belly), Tone(legs)
        self.eye = rgb(eye)
        self.kind = kind
        l, t, r, b = box
        self.floor = b + 0.5
        span = (r - l + 1) * scale
        self.cx = (l + r + 1) / 2.0
        self.len = span * 0.86
        self.h = min(b - t + 1, span * 0.55)
        self.w, self.hh = w, h

    def draw(self, c, t, head=True, legs_down=True, flying=False, dead=False, lift=0.0):
        L = self.len
        body_y = self.floor - self.h * (0.52 if not flying else 0.62) - lift
        ax, ay = self.cx - L * 0.16, body_y           # abdomen
        px, py = self.cx + L * 0.2, body_y - L * 0.02  # pronotum
        hx, hy = self.cx + L * 0.4, body_y + L * 0.06  # head
        rx, ry = L * 0.34, self.h * 0.28
        bob = 0.6 * cwave(t * 2) if legs_down and not dead else 0
        ay += bob
        py += bob
        hy += bob
        # Legs: three pairs, the far side behind the body.
        attach = [self.cx + L * f for f in (0.16, 0.02, -0.14)]
        reach = [L * 0.16, L * 0.02, -L * 0.22]
        lr = max(1.0, L * 0.028)
        for side, tone in (("far", self.legs.darker(0.35)), ("near", self.legs)):
            if side == "near":
                self.body(c, ax, ay, px, py, hx, hy, rx, ry, head, t)
            for i in range(3):
                phase = (i % 2) * 0.5 + (0.5 if side == "far" else 0.0)
                s = wave(t, phase)
                lift_foot = max(0.0, cwave(t, phase)) * L * 0.05 if legs_down else 0
                x0 = attach[i] + (-1 if side == "far" else 1)
                y0 = ay + ry * 0.45 + (0 if i else -ry * 0.1)
                if flying:
                    fx = x0 + reach[i] * 0.4 - L * 0.06
                    fy = y0 + self.h * 0.34 + 1.0 * s
                    kx, ky = (x0 + fx) / 2 + L * 0.05, (y0 + fy) / 2 + 1
                elif dead:
                    curl = 0.6 + 0.25 * wave(t * 2, i * 0.3)
                    fx = x0 + reach[i] * 0.3
                    fy = y0 - self.h * 0.55 * curl
                    kx, ky = x0 + reach[i] * 0.5 + L * 0.04, y0 - self.h * 0.35
                else:
                    stride = L * 0.09 * s
                    fx = x0 + reach[i] + stride
                    fy = self.floor - 1.0 - lift_foot
                    kx = (x0 + fx) / 2 + (L * 0.05 if i < 2 else -L * 0.05)
                    ky = y0 - self.h * 0.18 - lift_foot * 0.5
                c.part(c.limb(x0, y0, kx, ky, lr * 1.2, lr), tone, shade=1)
                c.part(c.limb(kx, ky, fx, fy, lr, lr * 0.7), tone, shade=1)
        return hx, hy

    def body(self, c, ax, ay, px, py, hx, hy, rx, ry, head, t):
        # Belly under, shell on top, a seam between the wing covers.
        c.part(c.ellipse(ax, ay + ry * 0.25, rx * 0.95, ry * 0.8), self.belly)
        shell = c.ellipse(ax, ay - ry * 0.1, rx, ry * 0.95)
        c.part(shell, self.shell)
        seam = c.limb(ax - rx * 0.8, ay - ry * 0.55, ax + rx * 0.7, ay - ry * 0.7, 0.5) & shell.eroded()
        c.paint(seam, self.shell.dark)
        for k in (-0.4, 0.0, 0.4):
            c.paint(c.limb(ax + rx * k, ay + ry * 0.3, ax + rx * k + 1, ay + ry * 0.75, 0.4) &
                    c.ellipse(ax, ay + ry * 0.25, rx * 0.95, ry * 0.8), self.belly.dark)
        c.part(c.ellipse(px, py, rx * 0.42, ry * 0.95, -12), self.shell.lighter(0.12))
        if head:
            hr = ry * 0.62
            c.part(c.ellipse(hx, hy, hr * 1.1, hr, 20), self.shell.darker(0.15))
            c.pixel(int(hx + hr * 0.3), int(hy - hr * 0.3), self.eye)
            sway = 1.5 * wave(t * 2)
            for k, (dx, dy) in enumerate(((-0.7, -1.4), (-1.1, -1.0))):
                x0, y0 = hx + hr * 0.6, hy - hr * 0.6
                x1, y1 = x0 + dx * rx * 0.5 + sway, y0 + dy * ry * 1.2 - sway * k
                x2, y2 = x1 + dx * rx * 0.5 + sway * 1.5, y1 + dy * ry * 0.4
                tone = self.legs if k == 0 else self.legs.darker(0.3)
                c.part(c.limb(x0, y0, x1, y1, 0.6), tone, edge=False, shade=0)
                c.part(c.limb(x1, y1, x2, y2, 0.5), tone, edge=False, shade=0)
        else:
            c.part(c.disc(hx - ry * 0.2, hy - ry * 0.1, ry * 0.4), Tone("#8ca030"))

    def wings(self, c, t, lift):
        body_y = self.floor - self.h * 0.62 - lift
        beat = wave(t)
        for k, tone in enumerate((rgb("#d8e8f0", 120), rgb("#e8f4ff", 150))):
            a = -70 + 55 * beat + k * 25
            x0, y0 = self.cx - self.len * 0.05, body_y - self.h * 0.2
            pts = []
            for i in range(12):
                u = i / 11.0 * math.pi
                r = self.len * 0.42 * math.sin(u)
                ang = math.radians(a - 60 + u / math.pi * 120)
                pts.append((x0 - math.cos(ang) * r * 0.9, y0 + math.sin(ang) * r * 0.5 - r * 0.3))
            c.paint(c.polygon([(x0, y0)] + pts), tone)


def kind_of(name):
    word = name[4:].split("_")[0]
    return word if word in KINDS else None


@painter(r"spr_(roach|roach2|sroach|nroach)_walk(_headless)?")
def walk(s):
    r = Roach(kind_of(s.name), s.box, s.w, s.h)

    def frame(t, k):
        c = Canvas(s.w, s.h)
        r.draw(c, t, head="headless" not in s.name)
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(COUNTS["walk"]), frame)


@painter(r"spr_(froach|froach2)_fly(_headless)?")
def fly(s):
    r = Roach(kind_of(s.name), s.box, s.w, s.h)

    def frame(t, k):
        c = Canvas(s.w, s.h)
        lift = 1.5 * cwave(t)
        r.draw(c, t, head="headless" not in s.name, legs_down=False, flying=True, lift=lift)
        c.outline(OUTLINE)
        r.wings(c, t, lift)
        return c
    return frames_of(s.count(COUNTS["fly"]), frame)


@painter(r"spr_(roach|roach2|sroach|nroach|froach|froach2)_die(_headless)?")
def die(s):
    r = Roach(kind_of(s.name), s.box, s.w, s.h)
    n = s.count(COUNTS["die"])

    def frame(t, k):
        c = Canvas(s.w, s.h)
        u = ease(k / max(1.0, n - 2.0))
        sub = Canvas(s.w, s.h)
        r.draw(sub, t * 3, head="headless" not in s.name, legs_down=False, dead=True)
        # Rolled over: the body drawn upside down, settling on the floor.
        flip = Canvas(s.w, s.h)
        top = min(y for y in range(s.h) if sub.opaque.rows[y])
        bottom = max(y for y in range(s.h) if sub.opaque.rows[y])
        shift = int(round(lerp(0, (s.h - 1) - (top + bottom) + (r.floor - 0.5 - bottom) * 0 , u)))
        for y in range(s.h):
            ty = (top + bottom - y) if u > 0.5 else y
            ty += shift if u > 0.5 else 0
            if 0 <= ty < s.h:
                flip.px[ty * s.w * 4:(ty + 1) * s.w * 4] = sub.px[y * s.w * 4:(y + 1) * s.w * 4]
                flip.opaque.rows[ty] = sub.opaque.rows[y]
        c = flip
        # Let it rest on the floor.
        low = max(y for y in range(s.h) if c.opaque.rows[y])
        drop = int(r.floor - 0.5) - low
        if drop:
            moved = Canvas(s.w, s.h)
            for y in range(s.h):
                ty = y + drop
                if 0 <= ty < s.h:
                    moved.px[ty * s.w * 4:(ty + 1) * s.w * 4] = c.px[y * s.w * 4:(y + 1) * s.w * 4]
                    moved.opaque.rows[ty] = c.opaque.rows[y]
            c = moved
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


@painter(r"spr_nroach_prone")
def prone(s):
    r = Roach("nroach", s.box, s.w, s.h)
    n = s.count(COUNTS["prone"])

    def frame(t, k):
        c = Canvas(s.w, s.h)
        u = ease(k / max(1.0, n - 1.0))
        r.h_saved = r.h
        r.h = r.h * lerp(1.0, 0.55, u)
        r.draw(c, 0.25, head=True)
        r.h = r.h_saved
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


def piece(c, kind, k, cx, cy, size, t=0.0):
    """One body piece of a roach: 0 head, then shell halves, legs, belly."""
    shell, belly, legs, eye, _ = KINDS[kind]
    shell, belly, legs = Tone(shell), Tone(belly), Tone(legs)
    what = k % 6
    if what == 0:
        c.part(c.ellipse(cx, cy, size * 0.3, size * 0.26, 20), shell.darker(0.15))
        c.pixel(int(cx + size * 0.1), int(cy - size * 0.08), rgb(eye))
        c.part(c.limb(cx + size * 0.15, cy - size * 0.2, cx - size * 0.2, cy - size * 0.5, 0.6), legs, edge=False, shade=0)
        c.paint(c.disc(cx - size * 0.25, cy + size * 0.05, size * 0.1), rgb("#8ca030"))
    elif what in (1, 3):
        c.part(c.ellipse(cx, cy, size * 0.42, size * 0.2, -10 + what * 8), shell)
        c.paint(c.disc(cx - size * 0.3, cy + size * 0.1, size * 0.08), rgb("#8ca030"))
    elif what in (2, 4):
        c.part(c.limb(cx - size * 0.3, cy + size * 0.1, cx, cy - size * 0.2, 1.3, 1.0), legs)
        c.part(c.limb(cx, cy - size * 0.2, cx + size * 0.32, cy + size * 0.2, 1.0, 0.7), legs)
    else:
        c.part(c.ellipse(cx, cy, size * 0.35, size * 0.24), belly)
        c.paint(c.disc(cx + size * 0.2, cy, size * 0.09), rgb("#8ca030"))


@painter(r"spr_(roach|roach2|sroach|nroach|froach|froach2)_pieces")
def pieces(s):
    kind = kind_of(s.name)
    size = min(s.w, s.h) * 0.8

    def frame(t, k):
        c = Canvas(s.w, s.h)
        piece(c, kind, k, s.ox, s.oy, size)
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(1), frame)
