"""The mimic's meal: the chest that swallows the player (in plain clothes
and in each body armour), chews and, spent, sits with its tongue out.

Every picture is the chest of art/props.py in the chest's own place (its
box and origin), so that the sprite can change without the chest moving:
its lid rises as an upper jaw, teeth line the lid and the rim of the body,
eyes open on the lid and a tongue comes out of the dark maw. The swallow's
frame reaches 36 pixels further left than the chest's, for the player
standing 64 pixels left of the chest's origin, who is drawn in.

The swallow shows 36 frames over the 28 steps before the bite: the jaws
spring open (0-4), the tongue shoots out and wraps the player's waist
(4-9) and holds him while he struggles, his head where he stood (the game
draws his helmet there until the animation passes frame 21), then reels
him in head first (22-31) and the lid comes down on his boots (32-35).
The chewing is a loop: the lid works up and down, the body squashes and
blood runs from the teeth.
"""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb, rotate
from .palette import OUTLINE
from .player import figure
from .props import WOOD, chest_body, chest_lid, clasp, lid_points, seam
from .rig import Pose, ease, lerp, wave
from .worldkit import hash01, highlighted

MAW = rgb("#3a0c12")
MAW_DEEP = rgb("#1c0408")
TOOTH = Tone("#efe6d0")
TONGUE = Tone("#c8505e")
EYE = rgb("#ffcc40")
EYE_HOT = rgb("#ff4a20")
BLOOD = rgb("#a01018")


def chest_box_of(s):
    """The chest's box in the sprite's frame: the sprite's collision box,
    right and bottom exclusive."""
    l, t, r, b = s.box
    return (l, t, r + 1, b + 1)


class Jaws:
    """The mimic's mouth in a chest box: `gape` 0 (shut) to 1 (wide open)
    raises the lid by up to 40 % of the chest's height, tilted up towards
    the front (the player's side)."""

    def __init__(self, box, gape, squash=0.0):
        x0, y0, x1, y1 = box
        # Squashing lowers the lid and the seam a little (chewing).
        self.box = (x0, y0 + squash, x1, y1)
        self.gape = gape
        h = y1 - y0
        self.lift = h * 0.40 * gape
        self.tilt = -14.0 * gape
        self.mid = seam(self.box)

    def lid_edge(self):
        """The lid's lower edge where it is now, from its front end to its
        back end."""
        pts = lid_points(self.box, self.lift, self.tilt)
        return pts[0], pts[-1]

    def mouth_at(self, t):
        """A point in the mouth's opening, t from the front (0) to the back
        (1), half way between the jaws."""
        (fx, fy), (bx, by) = self.lid_edge()
        x0, x1 = self.box[0], self.box[2]
        x = lerp(x0 + 4, x1 - 4, t)
        top = lerp(fy, by, (x - fx) / max(1e-6, bx - fx))
        return x, (top + self.mid) / 2

    def back(self, c):
        """The maw behind the jaws: dark, deeper at the back."""
        if self.gape <= 0:
            return
        x0, y0, x1, y1 = self.box
        (fx, fy), (bx, by) = self.lid_edge()
        hole = c.polygon([(fx + 2, fy), (bx - 2, by), (x1 - 3, self.mid + 3), (x0 + 3, self.mid + 3)])
        c.paint(hole, MAW)
        c.paint(hole & c.rect(int((x0 + x1) / 2), 0, c.w, c.h), MAW_DEEP)

    def front(self, c, tone=WOOD, eyes=1.0, bloody=0.0, seed=0):
        """The body, the lid, the teeth along both jaws and the eyes."""
        box = self.box
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        chest_body(c, box, tone)
        if self.gape > 0.02:
            n = 8
            (fx, fy), (bx, by) = self.lid_edge()
            size = h * (0.05 + 0.06 * min(1.0, self.gape * 2))
            for k in range(n):
                a = x0 + 3 + (w - 6) * k / n
                b = x0 + 3 + (w - 6) * (k + 1) / n
                tooth = c.polygon([(a, self.mid + 1), (b, self.mid + 1), ((a + b) / 2, self.mid - size)])
                c.part(tooth, TOOTH, shade=0)
                ta = lerp(fy, by, (a - fx) / max(1e-6, bx - fx))
                tb = lerp(fy, by, (b - fx) / max(1e-6, bx - fx))
                fang = size * (1.5 if k in (1, n - 2) else 1.0)
                upper = c.polygon([(a, ta - 1), (b, tb - 1), ((a + b) / 2, (ta + tb) / 2 + fang)])
                c.part(upper, TOOTH, shade=0)
                if bloody > 0 and hash01(k, seed, 3) < bloody:
                    c.paint(c.rect(int((a + b) / 2) - 1, int(self.mid - size * 0.6), 2, int(size * 0.7) + 1),
                            BLOOD)
        lid = chest_lid(c, box, tone, self.lift, self.tilt)
        if self.gape <= 0.02:
            clasp(c, box)
        if eyes > 0:
            cx = (x0 + x1) / 2
            ey = self.mid - h * 0.22
            for side in (-1, 1):
                ex, ey2 = rotate([(cx + side * w * 0.2, ey - self.lift)], x1, self.mid - self.lift, self.tilt)[0]
                rx, ry = w * 0.07, h * 0.05 * eyes
                eye = c.ellipse(ex, ey2, rx, max(0.8, ry), self.tilt + side * 12) & lid
                c.paint(eye, rgb("#1a0806"))
                c.paint(c.ellipse(ex, ey2, rx * 0.75, max(0.6, ry * 0.7), self.tilt + side * 12) & lid, EYE)
                c.paint(c.disc(ex + w * 0.01, ey2, max(0.8, rx * 0.3)) & lid, EYE_HOT)
        return lid


def tongue(c, points, r=3.2):
    """A tongue along the points, thinning to its tip."""
    n = len(points)
    m = c.mask()
    for i in range(n - 1):
        (ax, ay), (bx, by) = points[i], points[i + 1]
        ra = r * (1 - 0.45 * i / max(1, n - 1))
        rb = r * (1 - 0.45 * (i + 1) / max(1, n - 1))
        m = m | c.limb(ax, ay, bx, by, ra, rb)
    c.part(m, TONGUE, shade=1)
    # A groove along its middle.
    for i in range(n - 1):
        (ax, ay), (bx, by) = points[i], points[i + 1]
        c.paint(c.limb(ax, ay, bx, by, 0.5) & m.eroded(), TONGUE.dark)
    return m


def curve(a, b, sag, n=8):
    """Points from a to b bending by `sag` pixels (down when positive)."""
    out = []
    for i in range(n + 1):
        t = i / n
        x, y = lerp(a[0], b[0], t), lerp(a[1], b[1], t)
        out.append((x, y + sag * 4 * t * (1 - t)))
    return out


# ---------------------------------------------------------------- the swallow

# The player's crown in the swallow's frame: 63 pixels left of the
# chest's origin (where the game draws his helmet), his feet on the
# chest's floor.
def standing(fig, s, floor):
    p = Pose(lean=4, neck=0)
    p.leg_f = (8, 10)
    p.leg_b = (-8, 10)
    p.arm_f = (-10, 30)
    p.arm_b = (12, 24)
    p.hip = (0, 0)
    fig.ground(p, floor)
    j = fig.transformed(p)
    p.hip = (p.hip[0] + (s.ox - 63 + 0.5) - j["crown"][0], p.hip[1])
    return p


def swallow_frame(s, armour, k, n):
    box = chest_box_of(s)
    x0, y0, x1, y1 = box
    floor = y1
    fig = figure(armour)
    p = standing(fig, s, floor)
    rest_hip = p.hip
    u_open = ease(min(1.0, k / 4.0))
    pull = ease(max(0.0, min(1.0, (k - 21) / 10.0)))
    close = max(0.0, min(1.0, (k - 31) / 4.0))
    gape = lerp(0.85 * u_open, 0.2, close)
    jaws = Jaws(box, gape)
    c = Canvas(s.w, s.h)
    jaws.back(c)
    mouth = jaws.mouth_at(0.08)
    waist = fig.transformed(p)["mid"]
    if k <= 21:
        # Startled, then held and struggling: the head stays where he
        # stood, the arms and legs flail.
        jolt = wave((k - 9) / 5.0) if k >= 9 else 0.0
        p.lean = lerp(4, -12, min(1.0, k / 6.0)) + 3 * jolt
        p.arm_f = (lerp(-10, 120, u_open) + 25 * jolt, 30 + 20 * jolt)
        p.arm_b = (lerp(12, 145, u_open) - 25 * jolt, 20 - 15 * jolt)
        p.leg_f = (8 + 14 * max(0.0, jolt), 10 + 30 * max(0.0, jolt))
        p.leg_b = (-8 + 10 * max(0.0, -jolt), 10 + 25 * max(0.0, -jolt))
        fig.ground(p, floor)
        j = fig.transformed(p)
        p.hip = (p.hip[0] + (s.ox - 63 + 0.5) - j["crown"][0], p.hip[1])
    else:
        # Reeled in by the waist: lifted, tipped head first into the maw.
        p.lean = lerp(-12, 20, pull)
        p.turn = lerp(0, 75, pull)
        p.arm_f = (120 + 30 * pull, 30)
        p.arm_b = (145 + 20 * pull, 20)
        p.leg_f = (10 + 30 * pull, 20 + 40 * pull)
        p.leg_b = (-10 + 20 * pull, 30 + 50 * pull)
        into = jaws.mouth_at(0.35)
        p.hip = (lerp(rest_hip[0], into[0] - 8, pull), lerp(rest_hip[1], into[1] + 4, pull))
        p.pivot = p.hip
    j = fig.draw(c, p)
    waist = j["mid"]
    if 4 <= k <= 31:
        # The tongue: out to the waist, then wound round it.
        reach = ease(min(1.0, (k - 4) / 5.0))
        tip = (lerp(mouth[0], waist[0] + 2, reach), lerp(mouth[1], waist[1], reach))
        tongue(c, curve(mouth, tip, 6 * (1 - pull) * reach), 3.6)
        if reach >= 1.0:
            loop = c.ellipse(waist[0], waist[1], 5.2, 2.6, j["lean"] + 90) - c.ellipse(waist[0], waist[1], 3.4, 1.2,
                                                                                         j["lean"] + 90)
            c.part(loop, TONGUE, shade=1)
    jaws.front(c, eyes=min(1.0, k / 3.0), bloody=0.5 * close, seed=k)
    c.outline(OUTLINE)
    return c


@painter(r"spr_guy_chest_eaten(_(light|leather|med|hev|gold|roach|glow))?", order=40)
def swallow(s):
    armour = s.name[len("spr_guy_chest_eaten"):].strip("_") or None
    n = s.count(36)
    return [swallow_frame(s, armour, k, n) for k in range(n)]


# ---------------------------------------------------------------- chewing

@painter(r"spr_chest_chew", order=40)
def chew(s):
    box = chest_box_of(s)
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    n = s.count(22)
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        bite = 0.5 + 0.5 * math.sin(2 * a)       # two bites a loop
        jaws = Jaws(box, 0.08 + 0.3 * bite, squash=2.0 * (1 - bite))
        c = Canvas(s.w, s.h)
        jaws.back(c)
        jaws.front(c, eyes=0.55 + 0.45 * bite, bloody=0.7, seed=k % 11)
        # Blood runs from the teeth down the front, each run at its own
        # pace, and drips off it.
        for i in range(3):
            x = x0 + w * (0.2 + 0.27 * i) + 4 * hash01(i, 5, 2)
            run = (k / n * (1 + i % 2) + hash01(i, 2, 9)) % 1.0
            top = jaws.mid + 2
            length = 2 + run * h * (0.18 + 0.1 * hash01(i, 3, 4))
            c.paint(c.rect(int(x), int(top), 1 + i % 2, int(length)), mix(BLOOD, MAW_DEEP, 0.25))
            c.paint(c.disc(x + 0.5 + (i % 2) * 0.5, top + length, 1.2), BLOOD)
        c.outline(OUTLINE)
        out.append(c)
    return out


# ---------------------------------------------------------------- spent

@painter(r"spr_fake_boobs", order=40)
def spent(s):
    """Frame 0 the mimic awake with its jaws shut, frame 1 spent after
    spitting the player out (its lid slumped open, its tongue lolling over
    its front, blood on its teeth: the frame the game shows), frame 2 the
    spent mimic highlighted."""
    box = chest_box_of(s)
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    awake = Canvas(s.w, s.h)
    Jaws(box, 0.0).front(awake, eyes=0.8)
    awake.outline(OUTLINE)
    c = Canvas(s.w, s.h)
    jaws = Jaws(box, 0.8)
    jaws.back(c)
    jaws.front(c, eyes=0.35, bloody=0.9, seed=4)
    # The tongue hangs out of the slack jaws and down the front, its tip
    # curled on the ground.
    mouth = jaws.mouth_at(0.3)
    tongue(c, [mouth, (mouth[0] - 4, mouth[1] + 7), (mouth[0] - 5, mouth[1] + h * 0.45),
               (mouth[0] + 1, y1 - 3), (mouth[0] + 9, y1 - 2)], 4.2)
    for fx, ln in ((0.62, 0.24), (0.8, 0.14)):
        c.paint(c.rect(int(x0 + w * fx), int(jaws.mid + 2), 2, int(h * ln)), BLOOD)
    c.outline(OUTLINE)
    frames = [awake, c, highlighted(c)]
    return frames[:s.count(3)]
