"""The creatures of air and water and the hatchlings: the raarrr bird, a
red fish with wings and a toothy mouth; the sucker, a blood-drinking flier
of the same kind; the tiger fish beating its tail; the Hatchling bots,
small flying machines of plates over black-blooded flesh, and the living
maw in the wall that spits them out. Each bursts into pieces of its own
body, one piece a frame."""
import math

from . import painter
from .canvas import Canvas, Tone, centred, rgb, rotate
from .palette import OUTLINE
from .rig import cwave, ease, frames_of, lerp, wave

COUNTS = {"fly": 6, "attack": 4, "swim": 6}

BIRD = dict(body=Tone("#b8403c"), belly=Tone("#e0a080"), wing=Tone("#8a2a2a"), fin=Tone("#d8703a"),
            scale=Tone("#8a2a2a"))
SUCKER = dict(body=Tone("#7a2a4a"), belly=Tone("#d0607a"), wing=rgb("#e0d0f0", 130), nose=Tone("#3a1a28"))
FISH = dict(body=Tone("#3ca0a0"), belly=Tone("#d8f0e0"), stripe=Tone("#e07830"), fin=Tone("#2a7070"))
BOT = dict(plate=Tone("#8c96a4"), dark=Tone("#464c56"), flesh=Tone("#5a3a4e"), lamp=rgb("#ff3030"))
MAW = dict(flesh=Tone("#6e4456"), gum=Tone("#c07488"), throat=rgb("#1a0a12"), vein=Tone("#4a2a3a"))
RED = Tone("#a01818")       # red blood
INK = Tone("#3a2c52")       # black blood
TEETH = rgb("#f4eedc")


def centre(s):
    l, t, r, b = s.box
    return (l + r + 1) / 2.0, (t + b + 1) / 2.0, r - l + 1, b - t + 1


def pts(cx, cy, k, shape, angle=0.0):
    """Points of a shape given in body units about (cx, cy), turned."""
    return rotate([(cx + x * k, cy + y * k) for x, y in shape], cx, cy, angle)


# ---------------------------------------------------------------- the raarrr bird

def bird_wing(c, root, k, beat, tone, tilt):
    a = -55 * beat + tilt
    tip = rotate([(root[0] - 3 * k, root[1] - 14 * k)], root[0], root[1], a - 15)[0]
    mid = rotate([(root[0] + 5 * k, root[1] - 10 * k)], root[0], root[1], a)[0]
    # Raised high, the wing folds short of the frame's top.
    top = min(tip[1], mid[1])
    if top < 2.5 and root[1] > 2.5:
        f = (root[1] - 2.5) / (root[1] - top)
        tip, mid = [(root[0] + (x - root[0]) * f, root[1] + (y - root[1]) * f) for x, y in (tip, mid)]
    wing = c.polygon([root, mid, tip, (root[0] - 8 * k, root[1] + 1 * k)])
    c.part(wing, tone)
    # The ribs of a fin that grew into a wing.
    for u in (0.35, 0.7):
        c.paint(c.limb(root[0], root[1], lerp(mid[0], tip[0], u), lerp(mid[1], tip[1], u), 0.5) & wing.eroded(), tone.dark)


def bird(c, s, t, attack=False):
    """A red fish with wings: scaled body, forked tail fin and dorsal fin,
    a jaw of teeth under a scowling eye."""
    cx, cy, bw, bh = centre(s)
    k = min(bw / 44.0, s.h / 30.0)
    beat = wave(t)
    tilt = 25 if attack else 0
    # It bobs as it beats; diving, its raised tail bobs less, under the top.
    cy += (0.5 if attack else 1.5) * cwave(t) * k
    bird_wing(c, (cx, cy - 2 * k), k, beat, BIRD["wing"].darker(0.3), 15 + tilt * 0.5)
    # Tail fin, body, belly, scales.
    c.part(c.polygon(pts(cx, cy, k, [(-12, 0), (-22, -6), (-19, 0), (-22, 6)], tilt)), BIRD["fin"])
    body = c.polygon(pts(cx, cy, k, [(-13, 0), (-6, -5), (6, -6), (14, -3), (16, 1), (10, 5), (-2, 6), (-10, 3)], tilt))
    c.part(body, BIRD["body"])
    c.part(c.polygon(pts(cx, cy, k, [(-8, 3), (8, 4.5), (12, 3), (2, 6), (-6, 5)], tilt)) & body, BIRD["belly"], edge=False)
    for x, y in ((-6, -1), (-2, 1), (2, -2), (-2, -3), (6, 0)):
        sx, sy = pts(cx, cy, k, [(x, y)], tilt)[0]
        c.paint(c.limb(sx - 1.2 * k, sy - 1.0 * k, sx, sy + 0.6 * k, 0.45) & body.eroded(), BIRD["scale"].base)
    c.part(c.polygon(pts(cx, cy, k, [(-4, -5), (4, -6), (-6, -10)], tilt)), BIRD["fin"].darker(0.1))
    # The mouth: open wide in the attack, teeth top and bottom.
    gape = 4.5 if attack else 1.6
    jaw = c.polygon(pts(cx, cy, k, [(16.5, 1 - gape * 0.6), (9, 1.5), (16.5, 1 + gape)], tilt))
    c.erase(jaw)
    c.paint(jaw & c.polygon(pts(cx, cy, k, [(15, 1 - gape * 0.5), (10, 1.5), (15, 1 + gape * 0.8)], tilt)), rgb("#3a0a10"))
    for i in range(3):
        tx, ty = pts(cx, cy, k, [(11.5 + i * 1.7, 1 - gape * 0.35 * (i + 1) / 3.0)], tilt)[0]
        c.pixel(int(tx), int(ty), TEETH)
        bx, by = pts(cx, cy, k, [(11.5 + i * 1.7, 1.5 + gape * 0.6 * (i + 1) / 3.0)], tilt)[0]
        c.pixel(int(bx), int(by), TEETH)
    ex, ey = pts(cx, cy, k, [(10, -2.5)], tilt)[0]
    c.paint(c.disc(ex, ey, 1.5 * k), rgb("#fff070"))
    c.pixel(int(ex + 0.5), int(ey), OUTLINE)
    # The scowl over the eye.
    c.paint(c.limb(ex - 2 * k, ey - 2.4 * k, ex + 1.8 * k, ey - 1.2 * k, 0.6), BIRD["wing"].dark)
    if attack:
        for dx in (-3, 2):
            fx, fy = pts(cx, cy, k, [(dx, 5.5)], tilt)[0]
            c.part(c.limb(fx, fy, fx + 3 * k, fy + 5 * k, 0.9 * k), BIRD["fin"], shade=0)
    bird_wing(c, (cx + 2 * k, cy - 2 * k), k, beat, BIRD["wing"], tilt)


def bird_piece(c, role, x, y, k):
    """The raarrr bird's pieces, one a frame."""
    if role == "head":
        head = c.polygon(pts(x, y, k, [(-5, -5), (3, -5), (7, -1), (8, 2), (2, 5), (-5, 4)]))
        c.part(head, BIRD["body"])
        jaw = c.polygon(pts(x, y, k, [(8.5, -0.5), (2, 1.5), (8.5, 4)]))
        c.erase(jaw)
        c.paint(jaw & c.polygon(pts(x, y, k, [(7, 0), (3, 1.5), (7, 3)])), rgb("#3a0a10"))
        c.pixel(int(x + 4 * k), int(y + 0.5 * k), TEETH)
        c.pixel(int(x + 5.5 * k), int(y + 2.5 * k), TEETH)
        c.paint(c.disc(x + 2 * k, y - 2 * k, 1.4 * k), rgb("#fff070"))
        c.pixel(int(x + 2.5 * k), int(y - 2 * k), OUTLINE)
        c.part(c.ellipse(x - 5 * k, y, 1.2 * k, 3.5 * k), RED, edge=False, shade=1)
    elif role in ("wing", "wing2"):
        tone = BIRD["wing"] if role == "wing" else BIRD["wing"].darker(0.2)
        s = 1 if role == "wing" else -1
        bird_wing(c, (x + s * 4 * k, y + 7 * k), k, 0.2 * s, tone, -30 * s)
        c.part(c.disc(x + s * 4 * k, y + 7 * k, 1.4 * k), RED, edge=False, shade=1)
    elif role == "body":
        body = c.polygon(pts(x, y, k, [(-7, -4), (5, -5), (8, -1), (6, 4), (-6, 5), (-8, 1)]))
        c.part(body, BIRD["body"])
        c.part(c.ellipse(x, y + 3.5 * k, 6 * k, 1.8 * k) & body, BIRD["belly"], edge=False)
        for dx in (-3, 1, 4):
            c.paint(c.limb(x + dx * k - 1, y - 2 * k, x + dx * k, y, 0.45) & body.eroded(), BIRD["scale"].base)
        c.part(c.ellipse(x + 7 * k, y, 1.2 * k, 3.5 * k), RED, edge=False, shade=1)
        c.part(c.ellipse(x - 7 * k, y + 0.5 * k, 1.2 * k, 3.5 * k), RED, edge=False, shade=1)
    elif role == "tail":
        c.part(c.polygon(pts(x, y, k, [(4, 0), (-6, -6), (-3, 0), (-6, 6)])), BIRD["fin"])
        c.part(c.polygon(pts(x, y, k, [(2, -2.5), (7, -2), (7, 2), (2, 2.5)])), BIRD["body"])
        c.part(c.ellipse(x + 7 * k, y, 1.0 * k, 2.2 * k), RED, edge=False, shade=1)
    else:
        # A clawed foot.
        c.part(c.limb(x - 3 * k, y - 4 * k, x + 1 * k, y + 2 * k, 0.9 * k), BIRD["fin"], shade=0)
        for dx in (-1.5, 1, 3):
            c.part(c.limb(x + 1 * k, y + 2 * k, x + (1 + dx) * k, y + 5 * k, 0.6 * k), BIRD["fin"].darker(0.2), shade=0)
        c.part(c.disc(x - 3 * k, y - 4 * k, 1.3 * k), RED, edge=False, shade=1)


BIRD_PIECES = ("head", "wing", "body", "wing2", "tail", "foot")


# ---------------------------------------------------------------- the sucker

def sucker(c, s, t, attack=False):
    cx, cy, bw, bh = centre(s)
    k = min(bw / 56.0, bh / 26.0)
    beat = wave(t)
    cy += 1.5 * cwave(t) * k
    for side in (0, 1):
        a = -40 * beat - 20 + side * 30
        root = (cx + 2 * k, cy - 3 * k)
        wpts = [root] + [rotate([(root[0] - 14 * k * math.sin(u * math.pi), root[1] - 16 * k * u)], root[0], root[1], a)[0]
                         for u in (0.2, 0.5, 0.8, 1.0)]
        c.paint(c.polygon(wpts + [(root[0] - 3 * k, root[1])]), SUCKER["wing"])
    c.part(c.ellipse(cx - 6 * k, cy + 2 * k, 10 * k, 6.5 * k, -15), SUCKER["body"])
    c.part(c.ellipse(cx - 6 * k, cy + 4 * k, 7 * k, 3 * k, -15), SUCKER["belly"])
    c.part(c.disc(cx + 6 * k, cy - 1 * k, 4.5 * k), SUCKER["body"].darker(0.1))
    reach = 16 if attack else 10
    c.part(c.limb(cx + 9 * k, cy, cx + (9 + reach) * k, cy + (4 if attack else 2) * k, 1.0 * k, 0.5 * k), SUCKER["nose"], shade=0)
    c.paint(c.disc(cx + 7 * k, cy - 2.5 * k, 1.3 * k), rgb("#ffe050"))
    for i in range(3):
        x = cx - 4 * k + i * 4 * k
        c.part(c.limb(x, cy + 6 * k, x - 2 * k + beat, cy + 12 * k, 0.6 * k), SUCKER["nose"], shade=0)


def sucker_piece(c, role, x, y, k):
    if role == "head":
        c.part(c.disc(x, y, 4.5 * k), SUCKER["body"].darker(0.1))
        c.part(c.limb(x + 3 * k, y + 1 * k, x + 13 * k, y + 3 * k, 1.0 * k, 0.5 * k), SUCKER["nose"], shade=0)
        c.paint(c.disc(x + 1 * k, y - 1.5 * k, 1.3 * k), rgb("#ffe050"))
        c.part(c.ellipse(x - 4 * k, y + 0.5 * k, 1.0 * k, 2.4 * k), RED, edge=False, shade=1)
    elif role in ("wing", "wing2"):
        s = 1 if role == "wing" else -1
        wpts = [(x - 6 * k * s, y + 4 * k), (x - 2 * k * s, y - 4 * k), (x + 6 * k * s, y - 6 * k), (x + 8 * k * s, y - 1 * k),
                (x + 2 * k * s, y + 4 * k)]
        c.paint(c.polygon(wpts), SUCKER["wing"])
        c.paint(c.limb(wpts[0][0], wpts[0][1], wpts[2][0], wpts[2][1], 0.4), rgb("#8a7898", 200))
        return
    elif role == "body":
        c.part(c.ellipse(x, y, 10 * k, 6.5 * k, -15), SUCKER["body"])
        c.part(c.ellipse(x, y + 2 * k, 7 * k, 3 * k, -15), SUCKER["belly"])
        c.part(c.ellipse(x + 9 * k, y - 2.5 * k, 1.2 * k, 3 * k, -15), RED, edge=False, shade=1)
    else:
        # A leg: the limb its death throws first.
        bend = 1 if role == "limb" else -1
        c.part(c.limb(x - 5 * k, y - 3 * k * bend, x + 1 * k, y + 1 * k, 0.8 * k), SUCKER["nose"], shade=0)
        c.part(c.limb(x + 1 * k, y + 1 * k, x + 6 * k, y - 2 * k * bend, 0.6 * k), SUCKER["nose"], shade=0)
        c.part(c.disc(x - 5 * k, y - 3 * k * bend, 1.0 * k), RED, edge=False, shade=1)


# Frame 3 is a leg, the frame a piece shows when it is made.
SUCKER_PIECES = ("head", "wing", "body", "limb", "wing2", "leg")


# ---------------------------------------------------------------- the tiger fish

def fish(c, s, t, attack=False):
    cx, cy, bw, bh = centre(s)
    k = min(bw / 56.0, bh / 30.0)
    beat = wave(t)
    tail = 7 * beat * k
    cy += 1.0 * cwave(t) * k
    c.part(c.polygon([(cx - 16 * k, cy), (cx - 27 * k, cy - 9 * k + tail), (cx - 24 * k, cy + tail * 0.3),
                      (cx - 27 * k, cy + 9 * k + tail)]), FISH["fin"])
    body = c.ellipse(cx - 1 * k, cy, 18 * k, 8.5 * k)
    c.part(body, FISH["body"])
    c.part(c.ellipse(cx, cy + 4 * k, 14 * k, 3.5 * k) & body, FISH["belly"])
    for i in range(3):
        x = cx - 9 * k + i * 7 * k
        c.paint(c.limb(x, cy - 8 * k, x - 2 * k, cy + 2 * k, 1.2 * k) & body.eroded(), FISH["stripe"].base)
    c.part(c.polygon([(cx - 4 * k, cy - 7 * k), (cx + 5 * k, cy - 7.5 * k), (cx - 8 * k, cy - 14 * k)]), FISH["fin"])
    gape = 5 * k if attack else 1.5 * k
    mouth = c.polygon([(cx + 18 * k, cy - gape * 0.3), (cx + 11 * k, cy + 1 * k), (cx + 18 * k, cy + gape)])
    c.erase(mouth)
    for i in range(3):
        c.pixel(int(cx + (13 + i * 2) * k), int(cy + 0.5 * k), rgb("#ffffff"))
    c.paint(c.disc(cx + 11 * k, cy - 3 * k, 1.6 * k), rgb("#ffe050"))
    c.pixel(int(cx + 11.5 * k), int(cy - 3 * k), OUTLINE)


def fish_piece(c, role, x, y, k):
    """The tiger fish's pieces, one a frame, bleeding red."""
    if role == "head":
        head = c.polygon([(x - 5 * k, y - 7 * k), (x + 3 * k, y - 6 * k), (x + 8 * k, y - 1 * k), (x + 7 * k, y + 4 * k),
                          (x - 5 * k, y + 7 * k)])
        c.part(head, FISH["body"])
        c.part(c.ellipse(x, y + 4.5 * k, 6 * k, 2.5 * k) & head, FISH["belly"], edge=False)
        c.erase(c.polygon([(x + 9 * k, y - 1 * k), (x + 3 * k, y + 1.5 * k), (x + 9 * k, y + 3.5 * k)]))
        for i in range(2):
            c.pixel(int(x + (4.5 + i * 2) * k), int(y + 1.5 * k), rgb("#ffffff"))
        c.paint(c.disc(x + 3 * k, y - 3 * k, 1.6 * k), rgb("#ffe050"))
        c.pixel(int(x + 3.5 * k), int(y - 3 * k), OUTLINE)
        c.part(c.ellipse(x - 5 * k, y, 1.4 * k, 6 * k), RED, edge=False, shade=1)
    elif role in ("front", "back"):
        body = c.ellipse(x, y, 8 * k, 7 * k if role == "front" else 6 * k)
        c.part(body, FISH["body"])
        c.part(c.ellipse(x, y + 4 * k, 7 * k, 2.5 * k) & body, FISH["belly"], edge=False)
        c.paint(c.limb(x - 1 * k, y - 7 * k, x - 3 * k, y + 2 * k, 1.2 * k) & body.eroded(), FISH["stripe"].base)
        if role == "back":
            c.paint(c.limb(x + 5 * k, y - 6 * k, x + 3 * k, y + 2 * k, 1.2 * k) & body.eroded(), FISH["stripe"].base)
        for side in (-1, 1):
            c.part(c.ellipse(x + side * 7.5 * k, y, 1.3 * k, 5 * k), RED, edge=False, shade=1)
    elif role == "fin":
        c.part(c.polygon([(x - 6 * k, y + 3 * k), (x + 5 * k, y + 2.5 * k), (x - 4 * k, y - 5 * k)]), FISH["fin"])
        c.part(c.ellipse(x - 0.5 * k, y + 3 * k, 5 * k, 1.0 * k), RED, edge=False, shade=1)
    elif role == "tail":
        c.part(c.polygon([(x + 5 * k, y), (x - 6 * k, y - 9 * k), (x - 3 * k, y), (x - 6 * k, y + 9 * k)]), FISH["fin"])
        c.part(c.ellipse(x + 5 * k, y, 2.5 * k, 3 * k), FISH["body"])
        c.part(c.ellipse(x + 7 * k, y, 1.0 * k, 2.6 * k), RED, edge=False, shade=1)
    else:
        # Its insides.
        for i, (dx, dy, r) in enumerate(((-3, 0, 3.2), (1, -1.5, 2.6), (3.5, 1.5, 2.2), (-0.5, 2.5, 2.0))):
            c.part(c.disc(x + dx * k, y + dy * k, r * k), RED if i % 2 == 0 else Tone("#c05060"))


FISH_PIECES = ("head", "front", "fin", "back", "tail", "guts")


def frames(s, draw, action, n):
    def frame(t, kk):
        c = Canvas(s.w, s.h)
        draw(c, s, t, attack=(action == "attack"))
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


@painter(r"spr_raw_bird(_attack)?")
def raw_bird(s):
    action = "attack" if s.name.endswith("attack") else "fly"
    return frames(s, bird, action, s.count(COUNTS[action]))


@painter(r"spr_sucker(_attack)?")
def sucker_sprite(s):
    action = "attack" if s.name.endswith("attack") else "fly"
    return frames(s, sucker, action, s.count(COUNTS[action]))


@painter(r"spr_tfish(_attack)?")
def tfish(s):
    action = "attack" if s.name.endswith("attack") else "swim"
    return frames(s, fish, action, s.count(COUNTS[action]))


# Each kind's pieces, their order and the scale its body is drawn at in the
# same box.
PIECES = {"spr_raw_bird_pieces": (bird_piece, BIRD_PIECES, lambda s, bw, bh: min(bw / 44.0, s.h / 30.0)),
          "spr_sucker_limb": (sucker_piece, SUCKER_PIECES, lambda s, bw, bh: min(bw / 56.0, bh / 26.0)),
          "spr_tfish_pieces": (fish_piece, FISH_PIECES, lambda s, bw, bh: min(bw / 56.0, bh / 30.0))}


@painter(r"spr_(raw_bird_pieces|sucker_limb|tfish_pieces)")
def beast_pieces(s):
    draw, roles, scale = PIECES[s.name]
    cx, cy, bw, bh = centre(s)
    k = scale(s, bw, bh)
    out = []
    for n in range(s.count(len(roles))):
        role = roles[n % len(roles)]
        c = centred(s, lambda cv, x, y: draw(cv, role, x, y, k))
        if not role.startswith("wing") or draw is not sucker_piece:
            c.outline(OUTLINE)
        out.append(c)
    return out


# ---------------------------------------------------------------- the hatchlings

def bot(c, s, t):
    """A Hatchling flying head first to the right (the game turns it to its
    course and mirrors it upside down when it flies left): a pod of steel
    plates over dark flesh, a red lamp of an eye at its nose, fins above and
    below beating fast, feelers trailing behind."""
    x, y = s.ox + 0.5, s.oy + 0.5
    k = min(s.w / 47.0, s.h / 56.0) * 1.15
    beat = wave(t * 2)
    # Trailing feelers, then the fins behind the pod.
    for i, side in enumerate((-1, 0, 1)):
        sway = 2.5 * wave(t, i * 0.3) * k
        c.part(c.limb(x - 8 * k, y + side * 3 * k, x - 17 * k, y + side * 6 * k + sway, 1.3 * k, 0.6 * k), BOT["flesh"],
               shade=0)
    for side in (-1, 1):
        spread = (0.55 + 0.45 * beat) * side
        fin = c.polygon([(x - 3 * k, y + side * 5 * k), (x - 10 * k, y + spread * 16 * k), (x - 6 * k, y + spread * 16 * k),
                         (x + 5 * k, y + side * 6 * k)])
        c.part(fin, BOT["flesh"].lighter(0.25) if side < 0 else BOT["flesh"].lighter(0.35))
    pod = c.polygon([(x - 10 * k, y - 3 * k), (x - 4 * k, y - 8 * k), (x + 6 * k, y - 8 * k), (x + 13 * k, y - 3 * k),
                     (x + 14 * k, y + 2 * k), (x + 7 * k, y + 8 * k), (x - 4 * k, y + 8 * k), (x - 10 * k, y + 3 * k)])
    c.part(pod, BOT["flesh"])
    # Plates riveted over the flesh, a seam of flesh between them.
    top = c.polygon([(x - 8 * k, y - 3 * k), (x - 3 * k, y - 7.5 * k), (x + 7 * k, y - 7.5 * k), (x + 12 * k, y - 2.5 * k),
                     (x + 5 * k, y - 0.5 * k), (x - 6 * k, y - 1 * k)]) & pod
    c.part(top, BOT["plate"], shade=1)
    low = c.polygon([(x - 7 * k, y + 2 * k), (x + 6 * k, y + 2 * k), (x + 11 * k, y + 3 * k), (x + 6 * k, y + 7.5 * k),
                     (x - 4 * k, y + 7.5 * k)]) & pod
    c.part(low, BOT["plate"].darker(0.2), shade=1)
    for rx in (-3, 3):
        c.pixel(int(x + rx * k), int(y - 5 * k), BOT["dark"].base)
    lamp = 1.8 + 0.5 * (0.5 + 0.5 * wave(t * 3))
    c.paint(c.disc(x + 10 * k, y + 0.5 * k, (lamp + 0.8) * k), BOT["dark"].base)
    c.paint(c.disc(x + 10 * k, y + 0.5 * k, lamp * k), BOT["lamp"])
    c.pixel(int(x + 10.5 * k), int(y - 0.5 * k), rgb("#ffd0c0"))


@painter(r"spr_bot")
def bot_sprite(s):
    def frame(t, kk):
        c = Canvas(s.w, s.h)
        bot(c, s, t)
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(8), frame)


@painter(r"spr_bot_pieces")
def bot_pieces(s):
    """A torn plate with its rivets, and the lamp of an eye in a lump of
    flesh, both bleeding black."""
    out = []
    for k in range(s.count(2)):
        c = Canvas(s.w, s.h)
        x, y = s.ox + 0.5, s.oy + 0.5
        if k % 2 == 0:
            plate = c.polygon(rotate([(x - 8, y - 5), (x + 6, y - 7), (x + 8, y + 4), (x - 2, y + 6), (x - 7, y + 3)], x, y, 20))
            c.part(plate, BOT["plate"])
            c.pixel(int(x - 3), int(y - 2), BOT["dark"].base)
            c.pixel(int(x + 3), int(y - 3), BOT["dark"].base)
            c.part(c.ellipse(x - 6, y + 4, 2.5, 1.5, 20), INK, edge=False, shade=1)
        else:
            c.part(c.ellipse(x, y, 7, 5.5, -20), BOT["flesh"])
            c.paint(c.disc(x + 2, y - 1, 2.8), BOT["dark"].base)
            c.paint(c.disc(x + 2, y - 1, 2.0), BOT["lamp"])
            c.part(c.ellipse(x - 5, y + 2, 2.5, 2.0), INK, edge=False, shade=1)
        c.outline(OUTLINE)
        out.append(c)
    return out


def maw(c, s, opening, swell=0.0, inside=None, dead=False):
    """The generator: a mound of flesh grown out of the wall, its toothless
    maw on the side it faces (right), opening by `opening` (0 shut, 1 at its
    widest). `inside` (0 to 1) is how far a hatchling has come up the
    throat."""
    l, top, r, b = s.box
    cx = (l + r + 1) / 2.0
    floor = b + 1
    k = min(r - l + 1, b - top + 1) / 48.0
    my = floor - 24 * k                      # the mouth's height
    sag = 4 * k if dead else 0.0
    mound = c.polygon([(cx - 20 * k, floor), (cx - 22 * k, floor - 18 * k), (cx - 16 * k, floor - 36 * k - swell * 2 * k + sag),
                       (cx - 4 * k, floor - 44 * k - swell * 3 * k + sag), (cx + 10 * k, floor - 40 * k - swell * 2 * k + sag),
                       (cx + 18 * k, my - 8 * k + sag), (cx + 20 * k, my + 9 * k), (cx + 16 * k, floor), ])
    c.part(mound, MAW["flesh"].darker(0.2) if dead else MAW["flesh"])
    for i in range(4):
        a = math.radians(200 + i * 35)
        c.paint(c.limb(cx + 10 * k, my, cx + 10 * k + math.cos(a) * 26 * k, my + math.sin(a) * 22 * k, 0.8) & mound.eroded(),
                MAW["vein"].base)
    # The lips round the mouth and the dark throat between them.
    gap = (1.5 + 9.5 * opening) * k
    throat = c.ellipse(cx + 13 * k, my, 7 * k + 2 * opening * k, gap)
    c.erase(throat)
    c.paint(throat, MAW["throat"])
    if inside:
        # A glint of the hatchling's lamp coming up the throat.
        c.paint(c.disc(cx + 6 * k + 8 * inside * k, my, (1.2 + inside) * k) & throat, BOT["lamp"])
    # The lips: a swollen ring of gum about the throat, no teeth in it.
    rx = 7 * k + 2 * opening * k
    ring = c.ellipse(cx + 13 * k, my, rx + 3 * k, gap + 3 * k) - throat
    ring = ring - c.rect(0, 0, cx + 13 * k - rx * 0.6, s.h)
    c.part(ring, MAW["gum"].darker(0.35) if dead else MAW["gum"], shade=1)
    for sgn in (-1, 1):
        c.paint(c.limb(cx + 13 * k - rx * 0.3, my + sgn * (gap + 1.6 * k), cx + 13 * k + rx * 0.8, my + sgn * (gap + 0.8 * k), 0.5)
                & ring, MAW["gum"].light)
    if dead:
        # Torn and slack, stained with its black blood.
        c.erase(c.polygon([(cx - 2 * k, floor - 45 * k), (cx + 8 * k, floor - 45 * k), (cx + 2 * k, floor - 30 * k)]))
        for dx, dy in ((-8, -20), (4, -12), (14, -6), (-12, -8)):
            c.part(c.ellipse(cx + dx * k, floor + dy * k, 3 * k, 2 * k), INK, edge=False, shade=1)


@painter(r"spr_bot_gen(_idle|_dead)?")
def bot_gen(s):
    """Idle, the maw breathes with its lips parted; hatching, it swells and
    opens while a hatchling comes up its throat, and gapes widest at frame
    11, the frame at which the bot is spat out beside it, then closes. The
    wreck hangs torn and slack."""
    state = "idle" if s.name.endswith("idle") else "dead" if s.name.endswith("dead") else "make"
    n = s.count(1)

    def frame(t, kk):
        c = Canvas(s.w, s.h)
        if state == "dead":
            maw(c, s, 0.35, dead=True)
        elif state == "idle":
            breath = 0.5 + 0.5 * wave(t)
            maw(c, s, 0.12 + 0.1 * breath, swell=breath * 0.5)
        else:
            spit = n - 5                         # the hatching frame
            if kk <= spit:
                u = kk / float(max(1, spit))
                maw(c, s, 0.15 + 0.85 * ease(u), swell=1.0 + u, inside=u if kk < spit else None)
            else:
                u = (kk - spit) / float(max(1, n - 1 - spit))
                maw(c, s, 1.0 - 0.85 * ease(u), swell=2.0 * (1 - u))
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


# ---------------------------------------------------------------- markers

@painter(r"spr_aggro")
def aggro(s):
    """"Seen you": a small translucent mark over the enemy. The hud plays
    its frames round and round, so it beats: it swells and shrinks once
    over the cycle."""
    n = s.count(1)
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        u = k / float(max(1, n))
        grow = 1.0 + 0.25 * math.sin(2 * math.pi * u)
        r = 6.0 * grow
        x, y = s.ox + 0.5, s.oy + 0.5
        c.paint(c.disc(x, y, r + 1), rgb("#1a0a0a", 140))
        c.paint(c.disc(x, y, r), rgb("#e03a2a", int(170 + 40 * math.sin(2 * math.pi * u))))
        c.paint(c.rect(x - 1, y - r * 0.62, 2, r * 0.85), rgb("#fff4d0", 220))
        c.paint(c.rect(x - 1, y + r * 0.35, 2, 2), rgb("#fff4d0", 220))
        out.append(c)
    return out


@painter(r"spr_targeted")
def targeted(s):
    """The sniper's mark over the player: corners closing in on a dot. It is
    drawn white, for the game tints it yellow or red by the threat."""
    n = s.count(1)
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        u = k / float(max(1, n))
        x, y = s.ox + 0.5, s.oy + 0.5
        d = 9 + 3 * math.cos(2 * math.pi * u)
        col = rgb("#ffffff", 170)
        for sx in (-1, 1):
            for sy in (-1, 1):
                cx_, cy_ = x + sx * d, y + sy * d
                c.paint(c.rect(min(cx_, cx_ - sx * 5), cy_ - (1 if sy > 0 else 0), 5, 1.2), col)
                c.paint(c.rect(cx_ - (1 if sx > 0 else 0), min(cy_, cy_ - sy * 5), 1.2, 5), col)
        c.paint(c.disc(x, y, 1.2), col)
        out.append(c)
    return out


@painter(r"spr_marker_(purple|yellow)")
def marker(s):
    colour = rgb("#b070ff", 170) if s.name.endswith("purple") else rgb("#ffd040", 170)
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        x, y = s.ox + 0.5, s.oy + 0.5
        c.paint(c.polygon([(x, y - 7), (x + 5, y), (x, y + 7), (x - 5, y)]), rgb("#100818", 120))
        c.paint(c.polygon([(x, y - 6), (x + 4, y), (x, y + 6), (x - 4, y)]), colour)
        out.append(c)
    return out
