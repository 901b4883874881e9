"""The roaches: low, long and six-legged, walking on a tripod gait, with
antennae that sway; the flying kinds beat translucent wings. Corpses lie on
their backs with their legs curled; pieces are the parts of the same body.
The boss roaches are in bosses.py."""
import math

from . import painter
from .canvas import Canvas, Tone, rgb
from .humanoids import blood_pool, held
from .palette import OUTLINE
from .rig import cwave, ease, frames_of, lerp, resting, wave

KINDS = {
    # shell, belly, legs, eye, scale of the body within the box
    "roach": ("#845028", "#c8965a", "#4e2e16", "#ffd060", 1.0),
    "roach2": ("#6a2a1c", "#b0704a", "#40180e", "#ff8040", 1.0),
    "sroach": ("#8a7a50", "#c8b884", "#4a3e22", "#fff0a0", 0.85),
    "nroach": ("#2c2c3c", "#6a6a80", "#1c1c28", "#ff3030", 1.0),
    "froach": ("#5a6a2c", "#a8b870", "#343e16", "#ffe040", 0.9),
    "froach2": ("#7a3a5a", "#c07898", "#44203a", "#ffe0ff", 0.9),
    "bffroach": ("#4a2a40", "#a06a80", "#2a1424", "#ff5050", 1.0),   # the flying boss (bosses.py)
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

    def draw(self, c, t, head=True, legs_down=True, flying=False, dead=False, lift=0.0, curl=False, kick=0.0):
        """The roach side on. `dead` draws its legs drawn up over its body,
        `curl` tucked in under it (the corpse is this picture upside down)."""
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
                elif curl:
                    bend = 0.6 + 0.25 * wave(t * 2, i * 0.3)
                    fx = x0 + reach[i] * 0.25 - L * 0.04 * (i - 1)
                    fy = y0 + self.h * 0.5 * bend + (kick if i == 0 and side == "near" else 0.0)
                    kx, ky = x0 + reach[i] * 0.6 + L * 0.05, y0 + self.h * 0.42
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
        if self.kind in ("roach2", "froach2"):
            circles(c, px, py, rx * 0.42, ry * 0.95, self.shell.lighter(0.12))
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


def upside_down(c):
    """The picture turned over top to bottom."""
    out = Canvas(c.w, c.h)
    row = c.w * 4
    for y in range(c.h):
        out.px[(c.h - 1 - y) * row:(c.h - y) * row] = c.px[y * row:(y + 1) * row]
        out.opaque.rows[c.h - 1 - y] = c.opaque.rows[y]
    return out


def death(s, r, head, n, lift=0.0):
    """A roach's death: struck, it rears with its legs kicking (a flier is
    struck in the air as it flew, its wings still beating), then lies on its
    back, legs curled up and twitching ever less. The corpse holds its second
    to last frame and shows the last on a room's return: the same pose, its
    green blood pooled under it."""
    floor = int(r.floor - 0.5)
    flier = r.kind in FLIERS

    def frame(t, k):
        lain = k == n - 1 and n > 2
        k = held(k, n)
        u = k / max(1.0, n - 2.0)
        c = Canvas(s.w, s.h)
        if u < 0.3 and flier:
            rise = lift + 1.5 * cwave(u * 2.5)
            r.draw(c, u * 2.5, head=head, legs_down=False, flying=True, lift=rise)
            c.outline(OUTLINE)
            r.wings(c, u * 2.5, rise)
            return c
        if u < 0.3:
            r.draw(c, 0.13 + u * 2.5, head=head, lift=lift + r.h * 0.25 * math.sin(math.pi * u / 0.3))
            c.outline(OUTLINE)
            return c
        # On its back: the body drawn with its legs tucked under it, turned
        # over and laid on the floor; the kicking dies away.
        settle = ease((u - 0.3) / 0.7)
        twitch = 0.25 + (1 - settle) * 0.18 * math.sin(9 * u)
        # A last kick of a foreleg in the frame before it lies still.
        kick = 2.0 if k == n - 3 else 0.0
        r.draw(c, twitch, head=head, legs_down=False, curl=True, lift=lift, kick=kick)
        # It lies on its shell, its feelers flat on the floor.
        shell = Canvas(s.w, s.h)
        r.draw(shell, twitch, head=False, legs_down=False, curl=True, lift=lift, kick=kick)
        c = resting(upside_down(c), floor, upside_down(shell))
        c.erase(c.rect(0, floor + 1, s.w, s.h))
        if lain:
            blood_pool(c, GORE)
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


@painter(r"spr_(roach|roach2|sroach|nroach|froach|froach2)_die(_headless)?")
def die(s):
    r = Roach(kind_of(s.name), s.box, s.w, s.h)
    return death(s, r, "headless" not in s.name, s.count(COUNTS["die"]))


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


GORE = Tone("#8ca030")   # the roaches' green blood
FLIERS = {"froach", "froach2", "bffroach"}
# What each frame of a roach's pieces shows: frame 0 is the head, thrown up
# when the head comes off; frame 3 is the arm, thrown when the arm that held
# the gun falls.
PIECES = ("head", "thorax", "abdomen", "arm", "leg", "wing")


def circles(c, px, py, rx, ry, tone):
    """The armoured roaches' badge, three circles on the shoulder plate."""
    r = max(1.0, min(rx, ry) * 0.22)
    for dx, dy in ((-0.5, 0.1), (0.0, -0.35), (0.5, 0.1)):
        x, y = px + dx * rx * 0.9, py + dy * ry * 0.9
        c.paint(c.disc(x, y, r + 0.8), tone.line)
        c.paint(c.disc(x, y, r), tone.light)


def piece(c, kind, k, cx, cy, size, t=0.0):
    """One body piece of a roach (PIECES gives which), its torn end green."""
    shell, belly, legs, eye, _ = KINDS[kind]
    shell, belly, legs = Tone(shell), Tone(belly), Tone(legs)
    role = PIECES[k % len(PIECES)]
    rx, ry = size * 0.34, size * 0.17    # the abdomen's half sizes, as on the body
    lr = max(1.0, size * 0.028)
    if role == "head":
        hr = ry * 0.9
        c.part(c.ellipse(cx, cy, hr * 1.1, hr, 20), shell.darker(0.15))
        c.pixel(int(cx + hr * 0.3), int(cy - hr * 0.3), rgb(eye))
        for i, (dx, dy) in enumerate(((-0.7, -1.4), (-1.1, -1.0))):
            x0, y0 = cx + hr * 0.6, cy - hr * 0.6
            x1, y1 = x0 + dx * rx * 0.5, y0 + dy * ry * 1.2
            c.part(c.limb(x0, y0, x1, y1, 0.6), legs if i == 0 else legs.darker(0.3), edge=False, shade=0)
            c.part(c.limb(x1, y1, x1 + dx * rx * 0.5, y1 + dy * ry * 0.4, 0.5), legs if i == 0 else legs.darker(0.3),
                   edge=False, shade=0)
        c.part(c.ellipse(cx - hr * 0.8, cy + hr * 0.2, hr * 0.35, hr * 0.6, 20), GORE, edge=False, shade=1)
    elif role == "thorax":
        c.part(c.ellipse(cx, cy, rx * 0.45, ry * 1.05, -12), shell.lighter(0.12))
        if kind in ("roach2", "froach2"):
            circles(c, cx, cy, rx * 0.45, ry * 1.05, shell.lighter(0.12))
        c.part(c.ellipse(cx - rx * 0.38, cy + ry * 0.2, rx * 0.1, ry * 0.6, -12), GORE, edge=False, shade=1)
    elif role == "abdomen":
        belly_m = c.ellipse(cx, cy + ry * 0.25, rx * 0.95, ry * 0.8)
        c.part(belly_m, belly)
        shell_m = c.ellipse(cx, cy - ry * 0.1, rx, ry * 0.95)
        c.part(shell_m, shell)
        c.paint(c.limb(cx - rx * 0.8, cy - ry * 0.55, cx + rx * 0.7, cy - ry * 0.7, 0.5) & shell_m.eroded(), shell.dark)
        c.part(c.ellipse(cx + rx * 0.92, cy, rx * 0.1, ry * 0.6), GORE, edge=False, shade=1)
    elif role == "arm":
        # The foreleg that held the gun: thicker, with its two-pronged claw.
        x0, y0 = cx - size * 0.2, cy + size * 0.05
        kx, ky = cx + size * 0.02, cy - size * 0.1
        hx, hy = cx + size * 0.22, cy + size * 0.02
        c.part(c.limb(x0, y0, kx, ky, lr * 1.9, lr * 1.6), shell.darker(0.1))
        c.part(c.limb(kx, ky, hx, hy, lr * 1.6, lr * 1.3), shell.darker(0.1))
        for side in (-1, 1):
            c.part(c.limb(hx, hy, hx + size * 0.07, hy + side * size * 0.045, lr * 0.8, lr * 0.4), legs, shade=0)
        c.part(c.disc(x0, y0, lr * 1.5), GORE, edge=False, shade=1)
    elif role == "leg":
        # A walking leg: thigh, shin and the spined foot.
        x0, y0 = cx - size * 0.2, cy - size * 0.12
        kx, ky = cx + size * 0.02, cy - size * 0.2
        fx, fy = cx + size * 0.2, cy + size * 0.14
        c.part(c.limb(x0, y0, kx, ky, lr * 1.2, lr), legs)
        c.part(c.limb(kx, ky, fx, fy, lr, lr * 0.7), legs)
        for i in range(2):
            u = 0.35 + i * 0.3
            sx, sy = kx + (fx - kx) * u, ky + (fy - ky) * u
            c.part(c.limb(sx, sy, sx + size * 0.04, sy - size * 0.02, 0.5), legs.darker(0.2), edge=False, shade=0)
        c.part(c.disc(x0, y0, lr * 1.1), GORE, edge=False, shade=1)
    elif kind in FLIERS:
        # A torn wing: a veined, see-through membrane.
        pts = [(cx - size * 0.3, cy + size * 0.06), (cx - size * 0.05, cy - size * 0.12), (cx + size * 0.28, cy - size * 0.1),
               (cx + size * 0.32, cy + size * 0.02), (cx + size * 0.05, cy + size * 0.1)]
        c.paint(c.polygon(pts), rgb("#e0eef8", 150))
        for tx, ty in ((0.26, -0.07), (0.25, 0.03), (0.1, -0.1)):
            c.paint(c.limb(cx - size * 0.28, cy + size * 0.05, cx + size * tx, cy + size * ty, 0.4), rgb("#8a98a8", 200))
    else:
        # A wing cover, the hard half-shell over the back.
        cover = c.ellipse(cx, cy, rx * 0.85, ry * 0.55, -8)
        c.part(cover, shell)
        c.paint(c.limb(cx - rx * 0.7, cy + ry * 0.05, cx + rx * 0.7, cy - ry * 0.2, 0.5) & cover.eroded(), shell.light)


@painter(r"spr_(roach|roach2|sroach|nroach|froach|froach2)_pieces")
def pieces(s):
    kind = kind_of(s.name)
    size = piece_size(s, kind)

    def frame(t, k):
        c = Canvas(s.w, s.h)
        piece(c, kind, k, s.ox + 0.5, s.oy + 0.5, size)
        if PIECES[k % len(PIECES)] == "wing" and kind in FLIERS:
            return c   # the wing is a thin membrane: no outline
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(len(PIECES)), frame)


def piece_size(s, kind):
    """The length of the body whose pieces these are, as the walking and
    flying pictures draw it in the same box."""
    l, t, r, b = s.box
    return (r - l + 1) * KINDS[kind][4] * 0.86
