"""The creatures of air and water and the machines: raw birds flapping,
the blood-sucking fliers, the tiger fish beating their tails, the bots on
piston legs and the generator that makes them."""
import math

from . import painter
from .canvas import Canvas, Tone, rgb, rotate, with_alpha
from .palette import OUTLINE
from .rig import cwave, ease, frames_of, lerp, wave

COUNTS = {"fly": 6, "attack": 4, "swim": 6}

BIRD = dict(body=Tone("#b8403c"), belly=Tone("#e0a080"), wing=Tone("#8a2a2a"), beak=Tone("#e8c050"))
SUCKER = dict(body=Tone("#7a2a4a"), belly=Tone("#d0607a"), wing=rgb("#e0d0f0", 130), nose=Tone("#3a1a28"))
FISH = dict(body=Tone("#3ca0a0"), belly=Tone("#d8f0e0"), stripe=Tone("#e07830"), fin=Tone("#2a7070"))
BOT = dict(body=Tone("#8c96a4"), dark=Tone("#464c56"), lamp=rgb("#ff3030"), leg=Tone("#5c6470"))


def centre(s):
    l, t, r, b = s.box
    return (l + r + 1) / 2.0, (t + b + 1) / 2.0, r - l + 1, b - t + 1


def bird(c, s, t, attack=False):
    cx, cy, bw, bh = centre(s)
    k = min(bw / 44.0, s.h / 30.0)
    beat = wave(t)
    cy += 1.5 * cwave(t) * k
    tilt = 25 if attack else 0
    # The far wing, the body, the near wing over it.
    for side, tone in ((0, BIRD["wing"].darker(0.3)), (1, BIRD["wing"])):
        if side == 1:
            body = rotate([(cx - 12 * k, cy), (cx + 10 * k, cy - 4 * k), (cx + 14 * k, cy + 1 * k), (cx - 2 * k, cy + 6 * k),
                           (cx - 14 * k, cy + 3 * k)], cx, cy, tilt)
            c.part(c.polygon(body), BIRD["body"])
            c.part(c.ellipse(cx + 1 * k, cy + 3 * k, 7 * k, 2.5 * k, tilt), BIRD["belly"])
            hx, hy = rotate([(cx + 14 * k, cy - 3 * k)], cx, cy, tilt)[0]
            c.part(c.disc(hx, hy, 4.2 * k), BIRD["body"])
            c.part(c.polygon(rotate([(hx + 3 * k, hy - 1.5 * k), (hx + 10 * k, hy + 1 * k), (hx + 3 * k, hy + 2 * k)], hx, hy, tilt)),
                   BIRD["beak"])
            c.pixel(int(hx + 1.5 * k), int(hy - 1.5 * k), rgb("#fff070"))
            # Tail feathers.
            c.part(c.polygon(rotate([(cx - 13 * k, cy), (cx - 22 * k, cy - 3 * k), (cx - 21 * k, cy + 4 * k)], cx, cy, tilt)),
                   BIRD["wing"].darker(0.1))
            if attack:
                for dx in (-2, 3):
                    fx, fy = rotate([(cx + dx * k, cy + 6 * k)], cx, cy, tilt)[0]
                    c.part(c.limb(fx, fy, fx + 4 * k, fy + 6 * k, 1.0 * k), BIRD["beak"], shade=0)
        a = -55 * beat + (15 if side == 0 else 0)
        root = (cx - 2 * k + side * 2 * k, cy - 2 * k)
        tip = rotate([(root[0] - 4 * k, root[1] - 20 * k)], root[0], root[1], a - 15)[0]
        mid = rotate([(root[0] + 6 * k, root[1] - 14 * k)], root[0], root[1], a)[0]
        c.part(c.polygon([root, mid, tip, (root[0] - 8 * k, root[1] + 1 * k)]), tone)


def sucker(c, s, t, attack=False):
    cx, cy, bw, bh = centre(s)
    k = min(bw / 56.0, bh / 40.0)
    beat = wave(t)
    cy += 1.5 * cwave(t) * k
    for side in (0, 1):
        a = -40 * beat - 20 + side * 30
        root = (cx + 2 * k, cy - 3 * k)
        pts = [root] + [rotate([(root[0] - 14 * k * math.sin(u * math.pi), root[1] - 16 * k * u)], root[0], root[1], a)[0]
                        for u in (0.2, 0.5, 0.8, 1.0)]
        c.paint(c.polygon(pts + [(root[0] - 3 * k, root[1])]), SUCKER["wing"])
    c.part(c.ellipse(cx - 6 * k, cy + 2 * k, 10 * k, 6.5 * k, -15), SUCKER["body"])
    c.part(c.ellipse(cx - 6 * k, cy + 4 * k, 7 * k, 3 * k, -15), SUCKER["belly"])
    c.part(c.disc(cx + 6 * k, cy - 1 * k, 4.5 * k), SUCKER["body"].darker(0.1))
    reach = 16 if attack else 10
    c.part(c.limb(cx + 9 * k, cy, cx + (9 + reach) * k, cy + (4 if attack else 2) * k, 1.0 * k, 0.5 * k), SUCKER["nose"], shade=0)
    c.paint(c.disc(cx + 7 * k, cy - 2.5 * k, 1.3 * k), rgb("#ffe050"))
    for i in range(3):
        x = cx - 4 * k + i * 4 * k
        c.part(c.limb(x, cy + 6 * k, x - 2 * k + beat, cy + 12 * k, 0.6 * k), SUCKER["nose"], shade=0)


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


@painter(r"spr_(raw_bird_pieces|sucker_limb|tfish_pieces)")
def beast_pieces(s):
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        x, y = s.ox, s.oy
        if s.name.startswith("spr_raw"):
            c.part(c.polygon([(x - 8, y + 2), (x + 2, y - 10), (x + 8, y - 6), (x + 2, y + 3)]), BIRD["wing"])
            c.paint(c.disc(x - 6, y + 2, 1.8), rgb("#a01818"))
        elif s.name.startswith("spr_sucker"):
            c.part(c.limb(x - 8, y - 2, x + 6, y + 4, 1.0, 0.6), SUCKER["nose"])
            c.paint(c.disc(x - 8, y - 2, 1.5), rgb("#a01818"))
        else:
            c.part(c.ellipse(x, y, 8, 5), FISH["body"])
            c.paint(c.limb(x - 2, y - 4, x - 3, y + 3, 1.0) & c.opaque.eroded(), FISH["stripe"].base)
            c.paint(c.ellipse(x - 7, y, 2, 4), rgb("#a01818"))
        c.outline(OUTLINE)
        out.append(c)
    return out


# ---------------------------------------------------------------- machines

def bot(c, s, t, dead=False):
    l, top, r, b = s.box
    cx = (l + r + 1) / 2.0
    H = b - top + 1
    k = H / 50.0
    floor = b + 1
    s1, s2 = wave(t), wave(t, 0.5)
    body_y = floor - 22 * k + abs(s1) * 1.2 * k
    for side, ph, tone in ((-1, s2, BOT["leg"].darker(0.3)), (1, s1, BOT["leg"])):
        hip = (cx + side * 3 * k, body_y + 8 * k)
        foot = (cx + side * 3 * k + 6 * k * ph, floor - 1.5 - max(0.0, cwave(t, 0 if side > 0 else 0.5)) * 3 * k)
        knee = ((hip[0] + foot[0]) / 2 + 3 * k, (hip[1] + foot[1]) / 2)
        c.part(c.limb(hip[0], hip[1], knee[0], knee[1], 1.6 * k), tone)
        c.part(c.limb(knee[0], knee[1], foot[0], foot[1], 1.3 * k), tone)
        c.part(c.rect(foot[0] - 3 * k, foot[1] - 1 * k, 6 * k, 2 * k), BOT["dark"])
    c.part(c.polygon([(cx - 11 * k, body_y - 12 * k), (cx + 10 * k, body_y - 13 * k), (cx + 12 * k, body_y + 8 * k),
                      (cx - 10 * k, body_y + 9 * k)]), BOT["body"])
    c.part(c.rect(cx - 8 * k, body_y + 2 * k, 16 * k, 2 * k), BOT["dark"])
    c.part(c.rect(cx + 1 * k, body_y - 8 * k, 9 * k, 6 * k), BOT["dark"])
    lamp = rgb("#501010") if dead else BOT["lamp"]
    c.paint(c.disc(cx + 6 * k, body_y - 5 * k, 2.0 * k), lamp)
    c.part(c.limb(cx - 5 * k, body_y - 12 * k, cx - 7 * k, body_y - 20 * k, 0.6 * k), BOT["dark"], shade=0)
    c.paint(c.disc(cx - 7 * k, body_y - 20 * k, 1.2 * k), rgb("#ffd040") if int(t * 8) % 2 == 0 else rgb("#806020"))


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
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        pts = rotate([(s.ox - 7, s.oy - 6), (s.ox + 6, s.oy - 7), (s.ox + 7, s.oy + 6), (s.ox - 5, s.oy + 5)], s.ox, s.oy, 20 + 50 * k)
        c.part(c.polygon(pts), BOT["body"] if k % 2 == 0 else BOT["dark"])
        c.paint(c.disc(s.ox + 2, s.oy - 1, 1.5), rgb("#ff9030") if k % 2 == 0 else BOT["lamp"])
        c.outline(OUTLINE)
        out.append(c)
    return out


def generator(c, s, t, state):
    l, top, r, b = s.box
    cx = (l + r + 1) / 2.0
    w, h = r - l + 1, b - top + 1
    k = min(w, h) / 48.0
    floor = b + 1
    c.part(c.rect(cx - 20 * k, floor - 10 * k, 40 * k, 10 * k), BOT["dark"])
    c.part(c.polygon([(cx - 16 * k, floor - 10 * k), (cx - 13 * k, floor - 40 * k), (cx + 13 * k, floor - 40 * k),
                      (cx + 16 * k, floor - 10 * k)]), BOT["body"])
    c.part(c.rect(cx - 9 * k, floor - 36 * k, 18 * k, 4 * k), BOT["dark"])
    # The hatch: closed while idle, opening over the frames that make a bot.
    opening = 0.0
    if state == "make":
        opening = math.sin(math.pi * min(1.0, t * 1.25))
    hatch = c.rect(cx - 8 * k, floor - 28 * k, 16 * k, 16 * k)
    c.part(hatch, BOT["dark"].darker(0.3))
    if opening > 0.05:
        c.paint(c.rect(cx - 8 * k, floor - 28 * k + 16 * k * (1 - opening), 16 * k, 16 * k * opening) & hatch,
                rgb("#ff7030"))
    for i in range(3):
        on = state != "dead" and (int(t * 10) + i) % 3 != 0
        c.paint(c.disc(cx - 8 * k + i * 8 * k, floor - 34 * k, 1.4 * k), rgb("#40ff60") if on else rgb("#203020"))
    if state == "dead":
        c.erase(c.polygon([(cx + 6 * k, floor - 41 * k), (cx + 14 * k, floor - 41 * k), (cx + 16 * k, floor - 26 * k)]))
        c.paint(c.limb(cx - 10 * k, floor - 38 * k, cx + 2 * k, floor - 14 * k, 0.6), OUTLINE)


@painter(r"spr_bot_gen(_idle|_dead)?")
def bot_gen(s):
    state = "idle" if s.name.endswith("idle") else "dead" if s.name.endswith("dead") else "make"

    def frame(t, kk):
        c = Canvas(s.w, s.h)
        generator(c, s, t, state)
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(1), frame)


# ---------------------------------------------------------------- markers

@painter(r"spr_aggro")
def aggro(s):
    """"Seen you": a small translucent mark that pops up and settles."""
    n = s.count(1)
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        u = k / max(1.0, n - 1.0)
        grow = 1.0 + 0.35 * math.sin(math.pi * min(1.0, u * 2.0))
        r = 6.0 * grow
        x, y = s.ox + 0.5, s.oy + 0.5
        c.paint(c.disc(x, y, r + 1), rgb("#1a0a0a", 140))
        c.paint(c.disc(x, y, r), rgb("#e03a2a", 170))
        c.paint(c.rect(x - 1, y - r * 0.62, 2, r * 0.85), rgb("#fff4d0", 220))
        c.paint(c.rect(x - 1, y + r * 0.35, 2, 2), rgb("#fff4d0", 220))
        out.append(c)
    return out


@painter(r"spr_targeted")
def targeted(s):
    n = s.count(1)
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        u = k / float(max(1, n))
        x, y = s.ox + 0.5, s.oy + 0.5
        d = 9 + 3 * math.cos(2 * math.pi * u)
        col = rgb("#ff5040", 170)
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
