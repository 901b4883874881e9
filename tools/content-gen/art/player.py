"""The player: every movement sprite in plain clothes and in each body
armour, the deaths and the mimic's meal. The helmet anchor of each movement
state (where the player's drawing puts the worn helmet) is the crown of the
head in that sprite, so a worn helmet sits on the head."""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb
from .humanoids import BLOOD, blood_pool
from .palette import ARMOUR, OUTLINE, PAULDRONS, PLAYER
from .rig import Figure, Pose, Tuck, cwave, ease, fall_pose, frames_of, lerp, lie_within, resting, settled, walk_pose, wave

# The helmet anchor of each movement sprite, from the origin, for a figure
# facing right: (distance, sideways shift, direction in degrees, 90 = up).
ANCHORS = {"walk": (30, 0, 90), "crawl": (20, 15, 90), "swim": (25, 3, 63), "jump": (30, 2, 83),
           "wall": (20, 6, 63)}
# The roll's helmet anchor circles the origin at this distance, once a pass
# through the frames, the angle falling (forward, clockwise, facing right).
ROLL_RADIUS = 24
# The rolled figure is a ball about the origin whose bottom is the roll
# box's bottom row, the floor it rolls on, 21 px under the origin: the
# body drawn larger than the walk's to fill it (the legs longer still, to
# reach its front), the head a little larger, under the helmets; the crown
# on the anchor's circle.
ROLL_BODY, ROLL_LEGS, ROLL_HEAD = 1.45, 1.2, 1.2
ROLL_TUCK = Tuck(neck=11, lean=-29, hunch=70, bulge=5, leg=(140, 165), foot=-40, arm_b=(58, 108), hollow=13)
# The figure drawn smaller while swimming, whose reach a full-sized body
# would carry past the frame.
TUCKED = {"swim": 0.7}
# How far back the run's thigh and shin swing (degrees from straight down).
WALK_BACK = (16, 40)
# The crawl's floor, in rows under the origin: the bottom row of its box,
# on which the outline of the knees and the hand rests.
CRAWL_FLOOR = 5

# Frames of the cycles whose count the catalogue leaves open.
COUNTS = {"walk": 12, "crawl": 10, "swim": 12, "jump": 8, "wall": 4, "roll": 16, "die": 8, "headshot": 8,
          "chest_eaten": 36}


def anchor(sprite, state):
    d, dx, a = ANCHORS[state]
    return (sprite.ox + dx + d * math.cos(math.radians(a)), sprite.oy - d * math.sin(math.radians(a)))


def face(c, hc, up, fig):
    """Hair over the crown and the back of the head, an eye and a brow
    facing forward."""
    a = math.radians(up)
    ux, uy = math.sin(a), -math.cos(a)      # up
    fx, fy = math.cos(a), math.sin(a)       # forward
    head = c.ellipse(hc[0], hc[1], fig.head_rx, fig.head_ry, up)
    cut = c.ellipse(hc[0] + fx * 2.2 - ux * 1.6, hc[1] + fy * 2.2 - uy * 1.6, fig.head_rx, fig.head_ry * 0.9, up)
    c.part(head - cut, fig.hair, edge=False, shade=1)
    ex, ey = hc[0] + fx * 2.6 - ux * 0.2, hc[1] + fy * 2.6 - uy * 0.2
    c.pixel(int(ex), int(ey), OUTLINE)
    c.pixel(int(hc[0] + fx * 4.4 - ux * 1.8), int(hc[1] + fy * 4.4 - uy * 1.8), fig.skin.dark)


def figure(armour=None):
    f = Figure(head_rx=4.6, head_ry=5.0, neck_len=1.5, torso_len=19.5, chest=5.6, waist=4.3, upper_arm=10.0,
               fore_arm=8.5, arm_r=2.0, thigh=14.0, shin=14.0, leg_r=2.5, foot_len=4.5, shoulder_drop=2.5,
               face=face, **PLAYER)
    if armour:
        plate, trim, sleeves, legs, glows = ARMOUR[armour]
        plate_t, trim_t = Tone(plate), Tone(trim)
        if sleeves:
            f.arm_tone = Tone(sleeves)
        if legs:
            f.legs = Tone(legs)

        def torso_look(c, pts, fig, pose, j):
            body = c.polygon(pts)
            if armour == "leather":
                c.part(body, plate_t)
                # A belt and a strap across the chest.
                hip, top = j["hip"], j["neck"]
                c.part(c.limb(hip[0] - 4, hip[1] - 1, hip[0] + 4, hip[1] - 1, 1.2) & body, trim_t, edge=False)
                c.part(c.limb(top[0] - 4, top[1] + 2, hip[0] + 3, hip[1] - 4, 0.9) & body, trim_t, edge=False)
                return
            inner = body.eroded()
            if armour == "light":
                c.part(inner, plate_t)
            else:
                c.part(body if armour in ("hev", "roach", "gold") else inner, plate_t)
            hip, mid, top = j["hip"], j["mid"], j["neck"]
            if armour == "roach":
                for t in (0.3, 0.55, 0.8):
                    x, y = lerp(top[0], hip[0], t), lerp(top[1], hip[1], t)
                    c.paint(c.limb(x - 6, y, x + 6, y, 0.5) & body, trim_t.base)
            elif armour == "glow":
                c.paint(c.limb(top[0], top[1] + 3, hip[0], hip[1] - 2, 0.6) & body, trim_t.light)
                x, y = lerp(top[0], hip[0], 0.45), lerp(top[1], hip[1], 0.45)
                c.paint(c.limb(x - 4, y, x + 4, y, 0.6) & body, trim_t.base)
            elif armour == "hev":
                x, y = lerp(top[0], hip[0], 0.5), lerp(top[1], hip[1], 0.5)
                c.paint(c.limb(x - 6, y, x + 6, y, 0.7) & body, trim_t.base)
            elif armour == "gold":
                c.paint(c.limb(top[0] - 1, top[1] + 4, mid[0] - 2, mid[1], 0.6) & body, mix(plate_t.light, (255, 255, 255, 255), 0.5))
            elif armour == "med":
                x, y = lerp(top[0], hip[0], 0.62), lerp(top[1], hip[1], 0.62)
                c.paint(c.limb(x - 6, y, x + 6, y, 0.5) & body, trim_t.base)
            elif armour == "light":
                c.paint(c.limb(top[0] - 2, top[1] + 2, top[0] - 2, mid[1], 0.5) & body, trim_t.base)

        def over(c, j, fig, pose):
            sh = j["shoulder"]
            if armour in PAULDRONS:
                r, trimmed = PAULDRONS[armour]
                c.part(c.ellipse(sh[0], sh[1] - 0.5, r + 0.6, r * 0.8, j["up"]), trim_t if trimmed else plate_t)
            if armour == "hev":
                kn = j["knee_f"]
                c.part(c.disc(kn[0], kn[1], 2.6), plate_t)
            if armour == "glow":
                c.paint(c.disc(sh[0], sh[1], 1.2), trim_t.light)
        f.torso_look, f.over = torso_look, over
    return f


def pinned_arm(c, fig, j, sprite):
    """The front upper arm from the shoulder to the arm's pivot (the
    origin), where the arm sprite carries on with the forearm."""
    sh = j["shoulder"]
    tone = fig.arm_tone or fig.top
    ex, ey = sprite.ox + 0.5, sprite.oy + 0.5
    c.part(c.limb(sh[0], sh[1], ex, ey, fig.arm_r + 0.3, fig.arm_r), tone)


def finish(c):
    c.outline(OUTLINE)
    return c


def plant(fig, pose, side, floor):
    """Bends the knee of one leg so that its foot reaches the floor."""
    a, _ = getattr(pose, "leg_" + side)
    lo, hi = 0.0, 170.0
    for _ in range(20):
        bend = (lo + hi) / 2
        setattr(pose, "leg_" + side, (a, bend))
        j = fig.transformed(pose)
        y = max(j["ankle_" + side][1], j["toe_" + side][1])
        if y > floor:
            lo = bend
        else:
            hi = bend
    return pose


# ---------------------------------------------------------------- states

def walk(fig, s, t):
    p = walk_pose(t, stride=30, knee=50, arm=26, lean=6, run=True)
    p.front_arm = False
    # The leg behind reaches back no further than the frame: its thigh and
    # shin swing back at most so far, the shin kicking up behind instead.
    for side in ("b", "f"):
        a, bend = getattr(p, "leg_" + side)
        a = max(a, -WALK_BACK[0])
        setattr(p, "leg_" + side, (a, min(bend, a + WALK_BACK[1])))
    fig.ground(p, s.h)
    ax, ay = anchor(s, "walk")
    j = fig.transformed(p)
    # Stand the figure under the helmet anchor; the stride bobs it by a pixel.
    dx = ax - j["crown"][0]
    p.hip = (p.hip[0] + dx, p.hip[1])
    return p


def plant_thigh(fig, pose, side, floor):
    """Swings one thigh (its knee bend kept) until the foot reaches the floor."""
    _, bend = getattr(pose, "leg_" + side)
    lo, hi = -10.0, 110.0
    for _ in range(20):
        a = (lo + hi) / 2
        setattr(pose, "leg_" + side, (a, bend))
        j = fig.transformed(pose)
        y = max(j["ankle_" + side][1], j["toe_" + side][1])
        if y > floor:
            lo = a
        else:
            hi = a
    return pose


def crawl(fig, s, t):
    """On hands and knees under a low roof: the back flat, the head up
    and forward, the knees shuffling in turn along the floor, which lies
    CRAWL_FLOOR rows under the origin (the crawl's collision box ends
    there)."""
    sw, cw = wave(t), cwave(t)
    p = Pose(lean=78 + 2 * cw, neck=-56 - 3 * cw, front_arm=False)
    p.arm_b = (10 + 12 * sw, -12 + 6 * cw)
    ax, ay = anchor(s, "crawl")
    p.hip = (28, 44)
    fig.place_crown(p, ax, ay + 0.5)
    # Each knee in turn rests on the floor, the shin flat behind it, while
    # the other lifts off it and steps forward.
    floor = s.oy + CRAWL_FLOOR
    drop = floor - fig.leg_r - p.hip[1]
    kneel = math.degrees(math.acos(max(-1.0, min(1.0, drop / fig.thigh))))
    for side, k in (("f", sw), ("b", -sw)):
        a = kneel + 14 * max(0.0, k)
        setattr(p, "leg_" + side, (a, a + 90))
        setattr(p, "foot_" + side, 90)
    # The reaching hand rests on the floor the knees rest on, a little
    # ahead of the shoulder, the elbow bent back over it; it swings forward
    # and back with the knee behind it.
    j = fig.transformed(p)
    return plant_hand(fig, p, "b", j["shoulder"][0] + 8 + 4 * sw, floor - fig.hand_r)


def plant_hand(fig, pose, side, x, y):
    """Bends one arm so that its wrist lies on (x, y), as near as the arm
    reaches, the elbow bent backwards (towards -x)."""
    j = fig.transformed(pose)
    sx, sy = j["shoulder"]
    l1, l2 = fig.upper_arm, fig.fore_arm
    dx, dy = x - sx, y - sy
    d = min(math.hypot(dx, dy), l1 + l2 - 0.01)
    toward = math.degrees(math.atan2(dx, dy))
    upper = toward - math.degrees(math.acos(max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))))
    fore = toward + math.degrees(math.acos(max(-1.0, min(1.0, (l2 * l2 + d * d - l1 * l1) / (2 * l2 * d)))))
    lean = j["lean"] * 0.3
    setattr(pose, "arm_" + side, (upper - lean, fore - upper))
    return pose


def swim(fig, s, t):
    sw = wave(t)
    p = Pose(lean=68, neck=-41, front_arm=False)
    p.leg_f = (-40 + 22 * sw, 18 + 10 * max(0, sw))
    p.leg_b = (-40 - 22 * sw, 18 + 10 * max(0, -sw))
    p.foot_f = p.foot_b = 40
    a = 360 * t
    p.arm_b = (100 + 75 * math.sin(math.radians(a)), 25 + 25 * max(0.0, math.cos(math.radians(a))))
    ax, ay = anchor(s, "swim")
    p.hip = (14, 36)
    fig.place_crown(p, ax, ay + 0.5)
    return p


def jump(fig, s, t):
    sw, cw = wave(t), cwave(t)
    p = Pose(lean=7, neck=0, front_arm=False)
    p.leg_f = (52 + 6 * sw, 78 + 8 * cw)
    p.leg_b = (-8 - 6 * cw, 46 - 8 * sw)
    p.foot_b = 25
    # The free arm flung up and back, its hand under the frame's top.
    p.arm_b = (-112 + 12 * sw, -30 + 10 * cw)
    ax, ay = anchor(s, "jump")
    p.hip = (24, 34)
    fig.place_crown(p, ax, ay + 0.5)
    return p


def wall(fig, s, t):
    sw, cw = wave(t), cwave(t)
    p = Pose(lean=30, neck=-3, front_arm=False)
    p.leg_f = (68 + 3 * sw, 96 + 4 * cw)
    p.leg_b = (12 - 4 * sw, 30 + 6 * cw)
    p.foot_f = -40
    p.arm_b = (132 + 4 * sw, 20 - 4 * cw)
    ax, ay = anchor(s, "wall")
    p.hip = (26, 40)
    fig.place_crown(p, ax, ay + 0.5)
    return p


def roll_figure(armour):
    """The figure balled up for the roll: the body larger than the walk's,
    to fill the ball the roll box gives, the legs longer still to reach its
    front; the head a little larger, under the helmets."""
    fig = scaled(figure(armour), ROLL_BODY, head=False)
    fig.thigh, fig.shin = fig.thigh * ROLL_LEGS, fig.shin * ROLL_LEGS
    fig.head_rx, fig.head_ry = fig.head_rx * ROLL_HEAD, fig.head_ry * ROLL_HEAD
    return fig


POSES = {"walk": walk, "crawl": crawl, "swim": swim, "jump": jump, "wall": wall}


def movement(s, state, armour):
    if state == "roll":
        return rolls(s, armour)

    def frame(t, k):
        fig = figure(armour)
        if state in TUCKED:
            fig = scaled(fig, TUCKED[state])
        p = POSES[state](fig, s, t)
        c = Canvas(s.w, s.h)
        j = fig.draw(c, p)
        pinned_arm(c, fig, j, s)
        return finish(c)
    return frames_of(s.count(COUNTS[state]), frame)


def crown_reach(s, turn):
    """How far from the origin the crown lies when the ball has turned by
    `turn` degrees: on the helmet anchor's circle, drawn in only where the
    frame's side or the floor row would cut the head (its outline stays
    inside the frame and on the floor row)."""
    a = math.radians(turn)
    dx, dy = math.sin(a), -math.cos(a)
    r = float(ROLL_RADIUS)
    if dx > 1e-6:
        r = min(r, (s.w - 1 - s.ox) / dx)
    if dx < -1e-6:
        r = min(r, (s.ox - 1) / -dx)
    if dy > 1e-6:
        r = min(r, (s.box[3] - s.oy) / dy)
    return r


def rolls(s, armour):
    """The ball turned about the origin once a pass, forward, and settled
    on the roll box's bottom row; the front upper arm pinned to the origin,
    where the arm object goes on with the forearm."""
    def ball(turn, drop):
        fig = roll_figure(armour)
        middle = (s.ox, s.oy + drop)
        p = ROLL_TUCK.pose(fig, middle, turn, crown_reach(s, turn))
        c = Canvas(s.w, s.h)
        ROLL_TUCK.shade(c, fig, middle)
        j = fig.draw(c, p)
        pinned_arm(c, fig, j, s)
        return finish(c)
    return frames_of(s.count(COUNTS["roll"]), lambda t, k: settled(lambda drop: ball(360.0 * t, drop), s.box[3]))


def death(s, armour, headshot):
    n = s.count(COUNTS["headshot" if headshot else "die"])
    # 0 .. n-3 fall, the last two lie still (the corpse holds them).
    us = [ease(min(1.0, k / max(1.0, n - 2.0))) for k in range(n)]

    def paint(sp, k, back=0.0, scale=1.0):
        fig = figure(armour)
        if scale != 1.0:
            fig = scaled(fig, scale)
        u = us[k]
        p = fall_pose(u)
        p.hip = (sp.ox - back, sp.oy + 2)
        fig.ground(p, sp.box[3] + 1)
        if headshot and k > 0:
            fig.head_look = stump
        c = Canvas(sp.w, sp.h)
        j = fig.draw(c, p)
        if headshot and k < 3:
            hc = j["head"]
            for i in range(6 + 2 * k):
                a = math.radians(i * 57 + k * 23)
                r, d = 2 + k * 2 + (i % 3), 1.6 - 0.3 * (i % 2)
                # The drops stay under the frame's top.
                y = max(hc[1] + math.sin(a) * r - 1, d + 1.5)
                c.paint(c.disc(hc[0] + math.cos(a) * r, y, d), rgb("#b01818"))
        # It falls on the floor its box comes to rest on.
        return resting(c, sp.box[3])

    # The body falls back into the frame as it falls, so that the corpse
    # lies whole inside it. The corpse holds the second to last frame; the
    # last, seen when its room is entered again, has its blood pooled.
    fit = lie_within(s, lambda sp, k, back, scale: finish(paint(sp, k, back, scale)), us)
    out = [paint(s, k, *fit[k]) for k in range(n)]
    blood_pool(out[-1], BLOOD["red"])
    return [finish(c) for c in out]


def scaled(fig, scale, head=True):
    """The figure drawn at another size: every length and thickness by
    `scale` (the head's too, unless `head` is false)."""
    for name in ("head_rx", "head_ry", "neck_len", "torso_len", "chest", "waist", "upper_arm", "fore_arm", "arm_r",
                 "hand_r", "thigh", "shin", "leg_r", "foot_len", "shoulder_drop"):
        if head or name not in ("head_rx", "head_ry", "neck_len"):
            setattr(fig, name, getattr(fig, name) * scale)
    return fig


def stump(c, hc, up, fig, pose):
    """The neck where the head was."""
    a = math.radians(up)
    x, y = hc[0] - math.sin(a) * 3.5, hc[1] + math.cos(a) * 3.5
    c.part(c.ellipse(x, y, 2.6, 1.8, up), Tone("#a01818"))


def eaten(s, armour):
    """Legs and hips kicking out of the mimic's maw, upside down, sinking."""
    n = s.count(COUNTS["chest_eaten"])

    def frame(t, k):
        fig = figure(armour)
        sw = wave(t * 6)
        p = Pose(front_arm=False)
        p.leg_f = (20 + 22 * sw, 30 + 20 * max(0, sw))
        p.leg_b = (-20 - 22 * sw, 30 + 20 * max(0, -sw))
        p.turn = 180
        p.hip = (s.w / 2.0, s.h * 0.62 + s.h * 0.25 * ease(t))
        p.pivot = p.hip
        c = Canvas(s.w, s.h)
        fig.draw(c, p)
        # The maw: everything below the rim is inside the chest.
        rim = int(s.h * 0.72)
        c.erase(c.rect(0, rim, s.w, s.h - rim))
        for i in range(3):
            if (k + i * 5) % 9 < 4:
                c.paint(c.disc(14 + i * 10, rim - 2 - ((k * 3 + i * 7) % 8), 1.4), rgb("#b01818"))
        return finish(c)
    return frames_of(n, frame)


# ---------------------------------------------------------------- names

STATES = {"walk": "walk", "crawl": "crawl", "swim": "swim", "jump": "jump", "wall": "wall", "roll": "roll"}


@painter(r"spr_guy_(walk|crawl|swim|jump|wall|roll)r?(_(light|leather|med|hev|gold|roach|glow))?")
def guy_movement(s):
    rest = s.name[len("spr_guy_"):]
    parts = rest.split("_")
    state = parts[0].rstrip("r") if parts[0] not in STATES else parts[0]
    if state not in STATES:
        state = parts[0][:-1]
    armour = parts[1] if len(parts) > 1 else None
    return movement(s, state, armour)


@painter(r"spr_guy_(die|headshot)(_(light|leather|med|hev|gold|roach|glow))?")
def guy_death(s):
    parts = s.name[len("spr_guy_"):].split("_")
    return death(s, parts[1] if len(parts) > 1 else None, parts[0] == "headshot")


@painter(r"spr_guy_chest_eaten(_(light|leather|med|hev|gold|roach|glow))?")
def guy_eaten(s):
    parts = s.name[len("spr_guy_chest_eaten"):].strip("_")
    return eaten(s, parts or None)
