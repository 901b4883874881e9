"""The bosses, each with a silhouette of its own at its frame's size: the
executioner gol, huge and hooded in iron, who stomps and swings; the roach
that stands upright in its armour and helmet; the shaman roach with its
feathers and dance; the great flying roach; the bleeder, a hanging mass of
flesh and eyes; and the masked story figure."""
import math

from . import painter
from .canvas import Canvas, Tone, rgb, rotate
from .humanoids import blood_of, blood_pool, box_metrics, draw_figure, gol_figure, held, helmet_hook, pinned, spray, stump
from .palette import OUTLINE
from .rig import Figure, Pose, cwave, ease, fall_pose, frames_of, lerp, lie_within, resting, walk_pose, wave
from .roaches import GORE, KINDS, circles

COUNTS = {"walk": 10, "dance": 12, "die": 10, "fly": 6}


def finish(c):
    c.outline(OUTLINE)
    return c


# ---------------------------------------------------------------- executioner

def exgol_swing_pose(k, n):
    """The body's swing: the blow from the wind-up over all but the last two
    frames, and in those two the body coming back to the walk's stance. The
    game counts these frames off the axe arm's clock two steps behind it, so
    it shows the last two first as well, wrapped round, before the wind-up:
    at the start and at the end of a swing alike they stand between the
    walk and the blow."""
    strike = n - 3

    def blow(u):
        p = Pose(lean=lerp(-10, 30, ease(u)), neck=lerp(-6, 10, u))
        p.leg_f, p.leg_b = (20, 10), (-18, 8)
        p.arm_b = (lerp(-120, 40, ease(u)), 20)
        return p

    if k <= strike:
        p = blow(k / max(1.0, strike))
    else:
        r = (k - strike) / float(n - 1 - strike)
        end, stance = blow(1.0), walk_pose(0.0, stride=20, knee=30, arm=12, lean=8)
        p = Pose(lean=lerp(end.lean, stance.lean, r), neck=lerp(end.neck, stance.neck, r))
        p.leg_f = tuple(lerp(a, b, r) for a, b in zip(end.leg_f, stance.leg_f))
        p.leg_b = tuple(lerp(a, b, r) for a, b in zip(end.leg_b, stance.leg_b))
        p.foot_f, p.foot_b = stance.foot_f * r, stance.foot_b * r
        # The arm swings back past the stance's, on its way to the wind-up.
        p.arm_b = (lerp(end.arm_b[0], -15, r), 20)
    p.front_arm = False
    return p


def exgol(s, action, helmet):
    n = s.count(COUNTS.get(action, 10))
    dying = action in ("die", "headshot")

    def paint(sp, t, k, back=0.0, scale=1.0):
        cx, floor, H = box_metrics(sp)
        H = min(H, sp.h - 2) * scale
        fig = gol_figure("exgol", H)
        helmet_hook(fig, "exgol" if helmet else None, H / 64.0)
        if action == "walk":
            p = walk_pose(t, stride=20, knee=30, arm=12, lean=8)
            p.front_arm = False
        elif action == "stomp":
            # The foot rises, then lands ten frames before the end.
            land = max(1, n - 9)
            if k < land:
                u = k / float(land)
                up = math.sin(math.pi * u)
                p = Pose(lean=6 - 8 * up + 6 * u, neck=6)
                p.leg_f = (lerp(6, 70, up), lerp(6, 80, up))
                p.leg_b = (-8, 6 + 10 * u)
                p.arm_b = (-20 - 30 * up - 10 * u, 30)
            else:
                # The landing: crouched on the blow, rising again.
                r = (k - land) / float(max(1, n - land))
                p = Pose(lean=12 - 8 * r, neck=6)
                p.leg_f = (14 - 8 * r, 30 * (1 - r))
                p.leg_b = (-10, 16 + 8 * (1 - r))
                p.arm_b = (-30 + 20 * r, 30)
            p.front_arm = False
        elif action == "swing":
            p = exgol_swing_pose(k, n)
        elif action in ("die", "headshot"):
            p = fall_pose(ease(min(1.0, k / max(1.0, n - 2.0))))
            if action == "headshot":
                fig.head_look = stump
        fig.ground(p, floor)
        # Falling, it topples from where it stood; else it stands over the box.
        j = fig.joints(p) if dying else fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0] - back, p.hip[1])
        c = Canvas(sp.w, sp.h)
        j = draw_figure(c, fig, p)
        if not p.front_arm:
            pinned(c, fig, j, sp)
        if action == "headshot" and k < 3:
            spray(c, j["head"], k, H / 40.0, blood_of(fig))
        if dying:
            c = resting(c, int(floor) - 1)
        return c, fig

    if not dying:
        return frames_of(n, lambda t, k: finish(paint(s, t, k)[0]))
    # He falls back into the frame as he falls, and lies whole inside it.
    kept = [held(k, n) for k in range(n)]
    fit = lie_within(s, lambda sp, k, b, sc: finish(paint(sp, kept[k] / float(n), kept[k], b, sc)[0]),
                     [ease(min(1.0, k / max(1.0, n - 2.0))) for k in kept])
    out = []
    for k in range(n):
        c, fig = paint(s, kept[k] / float(n), kept[k], *fit[k])
        if k == n - 1:
            blood_pool(c, blood_of(fig))
        out.append(finish(c))
    return out


@painter(r"spr_exgol_(walk|stomp|swing)(_helm)?")
def exgol_moves(s):
    parts = s.name[len("spr_exgol_"):].split("_")
    return exgol(s, parts[0], len(parts) > 1)


@painter(r"spr_exgol_(die|headshot)")
def exgol_death(s):
    # His helmet falls off as he dies (it lies in the room as a pickup) or
    # goes with his head.
    return exgol(s, s.name[len("spr_exgol_"):], False)


@painter(r"spr_exgol_pieces")
def exgol_pieces(s):
    from .humanoids import pieces
    return pieces(s, "gol", "exgol")


# ---------------------------------------------------------------- upright roaches

def insect_head(tone, eye):
    def look(c, hc, up, fig, pose):
        a = math.radians(up)
        fx, fy = math.cos(a), math.sin(a)
        ux, uy = math.sin(a), -math.cos(a)
        c.part(c.ellipse(hc[0], hc[1], fig.head_rx, fig.head_ry, up + 20), tone)
        c.paint(c.disc(hc[0] + fx * fig.head_rx * 0.45 + ux * 1, hc[1] + fy * fig.head_rx * 0.45 + uy * 1,
                       max(1.0, fig.head_rx * 0.28)), eye)
        # Mandibles and two long antennae sweeping back.
        mx, my = hc[0] + fx * fig.head_rx * 0.9 - ux * fig.head_ry * 0.5, hc[1] + fy * fig.head_rx * 0.9 - uy * fig.head_ry * 0.5
        c.part(c.limb(mx, my, mx + fx * fig.head_rx * 0.6 - ux * 2, my + fy * fig.head_rx * 0.6 - uy * 2, 1.0), tone.darker(0.3), shade=0)
        sway = pose.extra.get("sway", 0.0) if pose else 0.0
        for i in range(2):
            x0, y0 = hc[0] + ux * fig.head_ry * 0.8 + fx * 1, hc[1] + uy * fig.head_ry * 0.8 + fy * 1
            x1 = x0 - fx * fig.head_ry * (2.2 + i * 0.6) + ux * fig.head_ry * 1.6 + sway
            y1 = y0 - fy * fig.head_ry * (2.2 + i * 0.6) + uy * fig.head_ry * 1.6
            c.part(c.limb(x0, y0, x1, y1, 0.7), tone.darker(0.2 + 0.2 * i), edge=False, shade=0)
    return look


FEATHERS = (Tone("#c04a2a"), Tone("#e0c050"), Tone("#4a8ac0"))
PLATE = Tone("#6c6a70")


def roach_figure(H, shell, belly, eye, armour=True, helmet=True, head=True, shaman=False):
    k = H / 80.0
    f = Figure(head_rx=5.6 * k, head_ry=5.0 * k, neck_len=1.0 * k, torso_len=26 * k, chest=9 * k, waist=7 * k,
               upper_arm=12 * k, fore_arm=12 * k, arm_r=2.6 * k, hand_r=2.4 * k, thigh=15 * k, shin=17 * k,
               leg_r=3.0 * k, foot_len=6 * k, shoulder_drop=3 * k, hunch=14,
               skin=Tone(shell), top=Tone(belly), legs=Tone(shell).darker(0.15), feet=Tone(shell).darker(0.4),
               arm_tone=Tone(shell).darker(0.1), hand=Tone(shell).darker(0.3))
    f.blood = GORE
    f.head_look = insect_head(Tone(shell), rgb(eye)) if head else stump
    if shaman and head:
        # A crown of feathers behind the head.
        look = f.head_look

        def crowned(c, hc, up, fig, pose):
            a = math.radians(up)
            for i, tone in enumerate(FEATHERS * 2):
                spread = math.radians(up - 50 + i * 16)
                bx, by = hc[0] - math.cos(a) * fig.head_rx * 0.5, hc[1] - math.sin(a) * fig.head_rx * 0.5
                tx, ty = bx + math.sin(spread) * fig.head_ry * 2.4 - math.cos(a) * 2 * k, by - math.cos(spread) * fig.head_ry * 2.4
                c.part(c.limb(bx, by, tx, ty, 1.3 * k, 0.6 * k), tone, shade=1)
            look(c, hc, up, fig, pose)
        f.head_look = crowned
    plate = PLATE

    def torso_look(c, pts, fig, pose, j):
        body = c.polygon(pts)
        top_, hip = j["neck"], j["hip"]
        for i in range(4):
            t = 0.25 + i * 0.18
            x, y = lerp(top_[0], hip[0], t), lerp(top_[1], hip[1], t)
            c.paint(c.limb(x - fig.chest, y, x + fig.chest, y, 0.45 * k) & body.eroded(), fig.top.dark)
        # A second, smaller pair of arms folded on the belly.
        mx, my = lerp(top_[0], hip[0], 0.55), lerp(top_[1], hip[1], 0.55)
        c.part(c.limb(mx - 2 * k, my, mx + 6 * k, my + 3 * k, 1.4 * k), fig.arm_tone, shade=1)
        if armour:
            c.part(c.polygon([(x, y) for x, y in pts[:4]] + [pts[-2], pts[-1]]) & body, plate)
            c.paint(c.limb(top_[0] - 5 * k, top_[1] + 6 * k, top_[0] + 6 * k, top_[1] + 5 * k, 0.6 * k) & body, plate.dark)
        if shaman:
            # A string of beads and bones across the chest.
            for i in range(6):
                t = 0.1 + i * 0.11
                x, y = lerp(top_[0] + 5 * k, hip[0] - 4 * k, t * 0.8), lerp(top_[1] + 2 * k, hip[1], t * 0.8)
                c.part(c.disc(x, y, 1.4 * k), FEATHERS[i % 3] if i % 2 else Tone("#e8e0c8"), shade=1)
    f.torso_look = torso_look
    if helmet and head:
        helmet_hook(f, "aroach", H / 60.0)
    return f


def upright_roach(s, action, shell, belly, eye, armour=True, helmet=True, head=True, shaman=False):
    n = s.count(COUNTS.get(action, 10))

    def paint(sp, t, k, back=0.0, scale=1.0):
        cx, floor, H = box_metrics(sp)
        # The shaman's feathers rise over his head: he stands a little
        # shorter, so that they stay in the frame.
        H = min(H, sp.h - 2) * (0.96 if shaman else 1.0) * scale
        fig = roach_figure(H, shell, belly, eye, armour, helmet, head, shaman)
        if action == "walk":
            p = walk_pose(t, stride=22, knee=36, arm=14, lean=10)
            p.extra["sway"] = 1.5 * wave(t)
            p.front_arm = False
        elif action == "dance":
            sw = wave(t)
            p = Pose(lean=8 * sw + 3 * cwave(t), neck=-10 * sw)
            p.arm_b = (-120 + 40 * sw, 30 + 20 * sw)
            p.arm_f = (120 - 40 * sw, 30 - 20 * sw)
            p.leg_f = (30 * max(0, sw), 50 * max(0, sw))
            p.leg_b = (-30 * max(0, -sw), 50 * max(0, -sw))
            p.extra["sway"] = 3 * sw
        else:
            p = fall_pose(ease(min(1.0, k / max(1.0, n - 2.0))))
        fig.ground(p, floor)
        # Falling, it topples from where it stood; else it stands over the box.
        j = fig.joints(p) if action == "die" else fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0] - back, p.hip[1])
        c = Canvas(sp.w, sp.h)
        j = fig.draw(c, p)
        if not p.front_arm:
            pinned(c, fig, j, sp)
        if armour:
            # The shoulder plate over the arm, with the three circles of the
            # roaches' order on it.
            sh, u = j["shoulder"], H / 80.0
            pad = c.ellipse(sh[0] + 0.5 * u, sh[1] + 1.5 * u, 6.5 * u, 5 * u, j["up"] - 10)
            c.part(pad, PLATE, shade=1)
            circles(c, sh[0] + 0.5 * u, sh[1] + 1.5 * u, 6.5 * u, 5 * u, PLATE)
        if action == "dance":
            for i in range(3):
                a = 2 * math.pi * (t + i / 3.0)
                c.paint(c.disc(j["head"][0] + math.cos(a) * H * 0.22, j["head"][1] + math.sin(a) * H * 0.12,
                               1.5 * H / 80.0), rgb("#a0ff80", 170))
        if action == "die":
            c = resting(c, int(floor) - 1)
        return c

    if action != "die":
        return frames_of(n, lambda t, k: finish(paint(s, t, k)))
    # It falls back into the frame as it falls, and lies whole inside it.
    kept = [held(k, n) for k in range(n)]
    fit = lie_within(s, lambda sp, k, b, sc: finish(paint(sp, kept[k] / float(n), kept[k], b, sc)),
                     [ease(min(1.0, k / max(1.0, n - 2.0))) for k in kept])
    out = []
    for k in range(n):
        c = paint(s, kept[k] / float(n), kept[k], *fit[k])
        if k == n - 1:
            blood_pool(c, GORE)
        out.append(finish(c))
    return out


AROACH = ("#6a3a1a", "#b07848", "#ff4020")
SHAW = ("#5a5a2a", "#b0a060", "#a0ff60")


@painter(r"spr_aroach_(walk|walk_nohelm|walk_noarmor|walk_headless|walk_headless_noarmor|die|die_headless|"
         r"die_headless_noarmor)")
def aroach(s):
    words = s.name[len("spr_aroach_"):].split("_")
    action = words[0]
    rest = set(words[1:])
    head = "headless" not in rest
    armour = "noarmor" not in rest
    helmet = head and "nohelm" not in rest and "noarmor" not in rest and action == "walk"
    return upright_roach(s, action, *AROACH, armour=armour, helmet=helmet, head=head)


@painter(r"spr_shawroach_(walk|walk_headless|dance|die|die_headless)")
def shaw(s):
    words = s.name[len("spr_shawroach_"):].split("_")
    frames = upright_roach(s, words[0], *SHAW, armour=False, helmet=False, head="headless" not in words, shaman=True)
    return frames


# ---------------------------------------------------------------- flying roach

@painter(r"spr_bffroach_(fly|fly_headless|die|die_headless)")
def bff(s):
    words = s.name[len("spr_bffroach_"):].split("_")
    head = "headless" not in words
    if words[0] == "die":
        return boss_death(s, head, s.count(COUNTS["die"]))
    return frames_of(s.count(COUNTS["fly"]), lambda t, k: flying_boss(s, t, head))


BFF_SHELL, BFF_BELLY, BFF_LEGS = (Tone(c) for c in KINDS["bffroach"][:3])
BFF_EYE = rgb(KINDS["bffroach"][3])
MEMBRANE = rgb("#d8e4f0", 130)
MEMBRANE_FAR = rgb("#b0bccc", 120)
VEIN = rgb("#6a5a78", 210)


def wing(c, x0, y0, x1, y1, width, fan):
    """A wing from its hinge (x0, y0) to its tip (x1, y1): a leaf `width`
    wide at most, its widest point nearer the tip the more it is a fan.
    The outline of its outer edge is returned with the mask."""
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy)
    nx, ny = -dy / d, dx / d
    back, front = [], []
    for i in range(13):
        u = i / 12.0
        w = width * math.sin(math.pi * u ** (1.0 - 0.45 * fan)) ** 0.8
        px, py = x0 + dx * u, y0 + dy * u
        back.append((px + nx * w * 0.65, py + ny * w * 0.65))
        front.append((px - nx * w * 0.35, py - ny * w * 0.35))
    return c.polygon(back + front[::-1]), back


def flying_boss(s, t, head, fall=0.0, kick=None):
    """The great flying roach side on, facing right: a swollen, segmented
    abdomen, the shield of its thorax, its small head with long feelers,
    the leathery wing covers and the see-through hind wings raised high
    over its back and beating there, and six legs hanging under it. The
    figure fills its collision box: the wings' tips reach its top, the
    abdomen's tail its left side, the forelegs its right and the hanging
    feet its bottom. `fall` (0 to 1) brings it down dead: on its belly on
    the box's bottom row, its legs splayed on the floor, its wings fallen
    back over its tail to the floor behind it; `kick` (leg, pixels) lifts
    one near foot off the floor."""
    l, top, r, b = s.box
    W, H = r - l + 1.0, b - top + 1.0
    c = Canvas(s.w, s.h)
    beat = wave(t) * (1 - fall)   # -1 wings together over the back, 1 spread
    bob = 1.2 * cwave(t) * (1 - fall)
    # Dead, it lies on its belly: the body comes down to the floor.
    belly_low = top + 0.60 * H + 0.19 * H * (0.2 + 0.82)
    drop = fall * (b - 0.5 - belly_low)
    # Wings: the hinge on the back behind the thorax, each tip on the box's
    # top row whatever its angle, so the wing's length follows its slant.
    hinge_x, hinge_y = l + 0.56 * W, top + 0.42 * H + bob + drop
    tip_y = top + 1.5
    reach = hinge_y - drop - tip_y

    def tip(angle, lying):
        a = math.radians(angle)
        if not fall:
            return hinge_x + (hinge_y - tip_y) / math.sin(a) * math.cos(a), tip_y
        # Falling, the wings keep their length and sink back to the floor.
        a = math.radians(lerp(angle, lying, fall))
        x, y = hinge_x + reach * math.cos(a), hinge_y - reach * math.sin(a)
        return x, min(y, b - 1.5)

    # Angles from the body's axis, upwards: over 90 leans back, under forward.
    cover_far, cover_near = 104 + 14 * beat, 112 + 18 * beat
    hind_far, hind_near = 84 - 12 * beat, 92 - 20 * beat

    # Behind the body: the far wings, then the far legs.
    far_wings(c, W, (hinge_x, hinge_y), tip(hind_far, 198), tip(cover_far, 204))
    legs(c, s, t, bob + drop, far=True, splay=fall)
    boss_body(c, s, t, bob + drop, head, limp=fall > 0.5)
    legs(c, s, t, bob + drop, far=False, splay=fall, kick=kick)
    # In front: the near wings.
    near_wings(c, W, (hinge_x, hinge_y), tip(hind_near, 186), tip(cover_near, 176))
    if fall:
        c.erase(c.rect(0, b + 1, s.w, s.h))
    c.outline(OUTLINE)
    return c


def far_wings(c, W, hinge, hind, cover):
    """The far hind wing and its cover, from the hinge to their tips."""
    hinge_x, hinge_y = hinge
    m, _ = wing(c, hinge_x - 1, hinge_y, hind[0], hind[1], 0.30 * W, 1.0)
    c.paint(m, MEMBRANE_FAR)
    m, _ = wing(c, hinge_x - 2, hinge_y + 1, cover[0], cover[1], 0.14 * W, 0.0)
    c.part(m, BFF_SHELL.darker(0.3), shade=1)


def near_wings(c, W, hinge, hind, cover):
    """The near hind wing, veined, and its leathery cover over it."""
    hinge_x, hinge_y = hinge
    m, edge = wing(c, hinge_x, hinge_y, hind[0], hind[1], 0.34 * W, 1.0)
    c.paint(m, MEMBRANE)
    for u in (0.2, 0.45, 0.7, 0.9):
        # Veins fanning out from the hinge.
        ex, ey = edge[int(u * 12)]
        c.paint(c.limb(hinge_x, hinge_y, ex, ey, 0.45) & m, VEIN)
    c.paint(m - m.eroded(), VEIN)
    m, _ = wing(c, hinge_x - 1, hinge_y + 2, cover[0], cover[1], 0.15 * W, 0.0)
    c.part(m, BFF_SHELL.lighter(0.05), shade=1)
    cx1, cy1 = cover
    c.paint(c.limb(hinge_x, hinge_y + 1, cx1 + (hinge_x - cx1) * 0.1, cy1 + 3, 0.5) & m.eroded(), BFF_SHELL.dark)


def boss_body(c, s, t, bob, head, limp=False):
    """The flying boss's abdomen, thorax and head (or the stump where the
    head was), in the places the box gives them; `limp` lets the feelers
    hang."""
    l, top, r, b = s.box
    W, H = r - l + 1.0, b - top + 1.0
    ax, ay = l + 0.37 * W, top + 0.60 * H + bob
    arx, ary = 0.345 * W, 0.19 * H
    tx, ty = l + 0.68 * W, top + 0.53 * H + bob
    trx, try_ = 0.15 * W, 0.125 * H
    hx, hy = l + 0.85 * W, top + 0.62 * H + bob
    hr = 0.085 * W
    belly = c.ellipse(ax, ay + ary * 0.2, arx * 0.97, ary * 0.82, -6)
    c.part(belly, BFF_BELLY)
    shell = c.ellipse(ax, ay - ary * 0.12, arx, ary * 0.9, -6)
    c.part(shell, BFF_SHELL)
    for k in range(1, 6):
        # The abdomen's rings, curving round it.
        x = ax - arx * 0.85 + k * arx * 0.3
        ring = c.limb(x, ay - ary * 1.0, x - arx * 0.08, ay + ary * 1.1, 0.55) & (shell | belly).eroded()
        c.paint(ring, BFF_SHELL.dark if k % 2 else BFF_BELLY.dark)
    c.paint(c.limb(ax - arx * 0.8, ay - ary * 0.45, ax + arx * 0.6, ay - ary * 0.7, 0.6) & shell.eroded(),
            BFF_SHELL.light)
    c.part(c.ellipse(ax - arx * 0.9, ay + ary * 0.15, arx * 0.08, ary * 0.22, -20), BFF_SHELL.darker(0.2), shade=1)
    thorax = c.ellipse(tx, ty, trx, try_, -18)
    c.part(thorax, BFF_SHELL.lighter(0.12))
    c.paint(c.ellipse(tx + trx * 0.1, ty - try_ * 0.35, trx * 0.55, try_ * 0.35, -18) & thorax.eroded(),
            BFF_SHELL.lighter(0.3).base)
    if head:
        c.part(c.ellipse(hx, hy, hr * 1.05, hr * 1.2, 25), BFF_SHELL.darker(0.15))
        # Dead, its eye has gone dull.
        eye = Tone(BFF_EYE).darker(0.55) if limp else Tone(BFF_EYE)
        c.part(c.disc(hx + hr * 0.3, hy - hr * 0.3, hr * 0.38), eye, edge=False, shade=1)
        if not limp:
            c.pixel(int(hx + hr * 0.4), int(hy - hr * 0.5), rgb("#ffd0c0"))
        for side in (0, 1):
            # The mouthparts under the head.
            x0, y0 = hx + hr * (0.2 + 0.3 * side), hy + hr * 0.9
            c.part(c.limb(x0, y0, x0 + hr * 0.3, y0 + hr * 0.7, 1.1, 0.7), BFF_LEGS.darker(0.3 * (1 - side)), shade=0)
        sway = 1.5 * wave(t * 2)
        for k in range(2):
            # Long feelers, forward and up, arching back over the thorax;
            # limp, they hang forward off the head.
            if limp:
                pts = [(hx + hr * 0.55, hy - hr * 0.85), (hx + hr * 1.6, hy - hr * (0.6 - 0.5 * k)),
                       (r - 2.5 - 4 * k, hy + hr * (0.4 + 0.6 * k))]
            else:
                pts = [(hx + hr * 0.55, hy - hr * 0.85), (r - 2.5 - 3 * k, hy - 0.14 * H + sway),
                       (r - 4 - 6 * k + sway, top + 0.3 * H), (r - 14 - 8 * k + sway * 1.5, top + 0.17 * H + 5 * k)]
            tone = BFF_LEGS if k == 0 else BFF_LEGS.darker(0.3)
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                c.part(c.limb(x0, y0, x1, y1, 0.7, 0.5), tone, edge=False, shade=0)
    else:
        c.part(c.ellipse(hx - hr * 0.5, hy - hr * 0.2, hr * 0.55, hr * 0.8, 20), GORE, shade=1)
    return shell


def boss_death(s, head, n):
    """Shot down, the flying boss falls as it flew, its wings faltering, and
    lies dead on the floor its box comes to rest on, as large as it flew:
    the same swollen abdomen and thorax, down on its belly, its legs
    splayed out on the floor and twitching ever less, its wings fallen back
    over its tail to the floor. The corpse holds the second to last frame;
    the last adds its green blood pooled under it."""
    out = []
    for k in range(n):
        kh = held(k, n)
        u = kh / max(1.0, n - 2.0)
        # Down, its legs kick ever less: a middle leg, then a foreleg, then
        # it lies still.
        kick = {n - 4: (1, 2.5), n - 3: (0, 3.0)}.get(kh)
        c = flying_boss(s, 0.15, head, fall=ease(min(1.0, u * 1.6)), kick=kick)
        if k == n - 1 and n > 2:
            blood_pool(c, GORE)
        out.append(c)
    return out


def legs(c, s, t, bob, far, splay=0.0, kick=None):
    """The six legs hanging from the boss's underside, the far ones a step
    darker: the forelegs reach forward to the box's right side, the middle
    and hind legs hang to its bottom, swaying a little with the beat; dead
    (`splay` 1), they lie splayed out on the floor on either side of it."""
    l, top, r, b = s.box
    W, H = r - l + 1.0, b - top + 1.0
    tone = BFF_LEGS.darker(0.35) if far else BFF_LEGS
    shift = -4 if far else 0
    lr = 0.03 * W
    for i in range(3):
        sway = 1.5 * wave(t, i * 0.3 + (0.5 if far else 0.0))
        x0 = l + (0.66, 0.54, 0.40)[i] * W + shift
        y0 = top + (0.66, 0.70, 0.72)[i] * H + bob
        if i == 0:
            # The foreleg, reaching forward under the head.
            kx, ky = x0 + 0.05 * W, y0 + 0.17 * H
            fx, fy = r - 1.5 + shift * 0.5, top + 0.86 * H + sway
        else:
            kx, ky = x0 + (0.10 if i == 1 else -0.10) * W + sway, y0 + 0.12 * H
            fx, fy = x0 + (0.02 if i == 1 else -0.14) * W + sway, b - 1.6 - (1.5 if far else 0)
        if splay:
            # Splayed: the knee bent up and out, the foot flat on the floor
            # well away from the body.
            out = (0.5 - i) * 0.22 * W + (0.03 * W if i == 0 else 0.0)
            kx, ky = lerp(kx, x0 + out * 0.6, splay), lerp(ky, y0 - 0.02 * H, splay)
            fx, fy = lerp(fx, x0 + out, splay), lerp(fy, b - 1.6 - (1.0 if far else 0.0), splay)
            if kick and kick[0] == i:
                kx, ky, fy = kx + kick[1] * 0.5, ky - kick[1], fy - kick[1] * 1.5
        c.part(c.limb(x0, y0, kx, ky, lr * 1.3, lr), tone, shade=1)
        c.part(c.limb(kx, ky, fx, fy, lr, lr * 0.6), tone, shade=1)
        for u in (0.35, 0.65):
            # Spines along the shin.
            sx, sy = kx + (fx - kx) * u, ky + (fy - ky) * u
            c.paint(c.limb(sx, sy, sx + 2.0, sy - 1.5, 0.5), tone.dark)


@painter(r"spr_bffroach_pieces")
def bff_pieces(s):
    from . import roaches
    return roaches.pieces(s)


# ---------------------------------------------------------------- bleeder

FLESH = Tone("#a04050")
INK = Tone("#3a2c52")        # the bleeder's black blood
EYE = Tone("#f0e8d0")


def sac(cx, cy, R, squeeze):
    """The bleeder's body: a heavy sac hanging from its stalks, wider below
    than above, drawn in by `squeeze` when it flinches."""
    pts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        sx = math.cos(a) * R * (1.0 - 0.08 * squeeze)
        sy = math.sin(a) * R * (1.08 + 0.04 * squeeze)
        if sy > 0:
            sx *= 1.0 + 0.12 * sy / R          # it sags
        else:
            sx *= 1.0 + 0.25 * sy / R          # narrower towards the stalks
        pts.append((cx + sx, cy + sy + R * 0.05 * squeeze))
    return pts


@painter(r"spr_bleeder")
def bleeder(s):
    """Frame 0 is the bleeder at rest, the frame it shows until it is hit;
    a hit plays frames 1 and 2, the sac drawn in and its wounds spurting
    black, and puts it back on frame 0 (frame 3, easing back, is seen only
    at the start of its room)."""
    n = s.count(4)
    cx, cy = s.w / 2.0, s.h / 2.0 + 4
    R = min(s.w, s.h) * 0.36
    wounds = ((-0.45, 0.35), (0.35, 0.5), (0.1, -0.35), (-0.15, 0.75))
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        squeeze = (0.0, 1.0, 0.6, 0.2)[k % 4]
        # The stalks it hangs by, then the sac, its veins, eyes and wounds.
        for i in range(5):
            x = cx - R * 0.7 + i * R * 0.35
            sway = 2.5 * math.sin(i * 1.7 + squeeze * 2)
            c.part(c.limb(x + sway, 0, x * 0.9 + cx * 0.1, cy - R * 0.7, 2.5 + i % 2, 5.0), FLESH.darker(0.3))
        body = c.polygon(sac(cx, cy, R, squeeze))
        c.part(body, FLESH)
        c.part(c.ellipse(cx - R * 0.3, cy - R * 0.35, R * 0.42, R * 0.3, -20) & body, FLESH.lighter(0.15), edge=False)
        for i in range(6):
            a = math.radians(30 + i * 55)
            x0, y0 = cx + math.cos(a) * R * 0.2, cy + math.sin(a) * R * 0.25
            x1, y1 = cx + math.cos(a + 0.3) * R * 0.85, cy + math.sin(a + 0.3) * R * 0.9
            c.paint(c.limb(x0, y0, x1, y1, 0.8) & body.eroded().eroded(), FLESH.dark)
        for i, (ex, ey, er) in enumerate(((-0.35, -0.05, 0.16), (0.25, -0.2, 0.2), (0.05, 0.3, 0.12), (0.45, 0.25, 0.1))):
            x, y, r = cx + ex * R, cy + ey * R, er * R
            open_ = max(0.15, 1.0 - squeeze * (0.7 + 0.2 * (i % 2)))
            c.part(c.ellipse(x, y, r, r * open_), EYE, edge=False)
            c.paint(c.disc(x + r * 0.2, y, r * 0.45 * open_ + 0.5), rgb("#200810"))
        for i, (wx, wy) in enumerate(wounds):
            x, y = cx + wx * R, cy + wy * R
            c.part(c.ellipse(x, y, 3.2, 2.2, 30 * i), INK, edge=False, shade=1)
            if squeeze > 0.5:
                # A spurt of black blood thrown out of the wound.
                a = math.atan2(wy, wx)
                for d in range(5):
                    r = 6 + d * 7 * squeeze
                    c.paint(c.disc(x + math.cos(a) * r, y + math.sin(a) * r, 3.0 - d * 0.4), INK.light if d % 2 else INK.base)
        # Black drops running down from the bottom wounds.
        for i in range(3):
            x = cx - R * 0.3 + i * R * 0.3
            c.paint(c.limb(x, cy + R * 0.95, x, cy + R * 0.95 + 6 + 4 * squeeze + 3 * i, 1.2, 1.6), INK.base)
        out.append(finish(c))
    return out


@painter(r"spr_bleeder_pieces")
def bleeder_pieces(s):
    """Torn lumps of the sac: one with an eye, one with a stalk, one plain,
    each oozing black."""
    out = []
    for k in range(s.count(3)):
        c = Canvas(s.w, s.h)
        x, y, g = s.ox + 0.5, s.oy + 0.5, 1.5
        pts = rotate([(x - 14 * g, y - 6 * g), (x - 2 * g, y - 13 * g), (x + 11 * g, y - 9 * g), (x + 15 * g, y + 3 * g),
                      (x + 4 * g, y + 12 * g), (x - 10 * g, y + 9 * g)], x, y, 40 * k)
        lump = c.polygon(pts)
        c.part(lump, FLESH)
        c.paint(c.limb(x - 8 * g, y - 2 * g, x + 8 * g, y + 4 * g, 0.8) & lump.eroded(), FLESH.dark)
        role = k % 3
        if role == 0:
            c.part(c.disc(x + 2 * g, y - 2 * g, 4.5 * g), EYE, edge=False)
            c.paint(c.disc(x + 3 * g, y - 2 * g, 2 * g), rgb("#200810"))
        elif role == 1:
            c.part(c.limb(x - 4 * g, y - 10 * g, x - 10 * g, y - 24 * g, 3.5 * g, 2.0 * g), FLESH.darker(0.3))
        c.part(c.ellipse(x - 8 * g, y + 5 * g, 4 * g, 2.5 * g, 20), INK, edge=False, shade=1)
        c.paint(c.limb(x - 8 * g, y + 6 * g, x - 9 * g, y + 13 * g, 1.2 * g, 1.6 * g), INK.base)
        out.append(finish(c))
    return out


# ---------------------------------------------------------------- the masked figure

ROBE = Tone("#3a2850")
MASK = Tone("#e0c060")
FLAME = (rgb("#3050ff", 150), rgb("#70a0ff", 200), rgb("#e0f0ff"))


@painter(r"spr_vask")
def vask(s):
    """The masked figure of the story, hovering: a hooded robe that thins
    into wisps where its feet would be, a golden mask with one eye hole,
    pale hands cupping the blue flame it burns with."""
    cx, floor, H = box_metrics(s)
    H = min(H, s.h - 2)
    k = H / 84.0     # room above the hovering figure for its hood
    out = []
    for n in range(s.count(1)):
        fig = Figure(head_rx=4.8 * k, head_ry=6.0 * k, neck_len=2 * k, torso_len=24 * k, chest=6 * k, waist=4.5 * k,
                     upper_arm=13 * k, fore_arm=12 * k, arm_r=2.0 * k, hand_r=2.0 * k, thigh=14 * k, shin=14 * k,
                     leg_r=2.2 * k, foot_len=4 * k, skin=MASK, top=ROBE, legs=ROBE, feet=ROBE, arm_tone=ROBE,
                     hand=Tone("#c0b0d0"))

        def mask(c, hc, up, f, pose):
            # The hood, then the mask inside it.
            c.part(c.ellipse(hc[0] - f.head_rx * 0.25, hc[1] - f.head_ry * 0.1, f.head_rx * 1.35, f.head_ry * 1.25, up), ROBE)
            c.part(c.ellipse(hc[0] + f.head_rx * 0.2, hc[1] + f.head_ry * 0.05, f.head_rx * 0.85, f.head_ry * 0.95, up), f.skin)
            c.paint(c.disc(hc[0] + f.head_rx * 0.45, hc[1] - f.head_ry * 0.1, 1.2 * k), OUTLINE)
            c.paint(c.limb(hc[0] - f.head_rx * 0.05, hc[1] + f.head_ry * 0.5, hc[0] + f.head_rx * 0.8, hc[1] + f.head_ry * 0.45,
                           0.6 * k), f.skin.dark)
        fig.head_look = mask
        p = Pose(lean=2, neck=0)
        p.arm_b, p.arm_f = (30, 70), (40, 75)
        p.leg_f, p.leg_b = (6, 4), (-6, 4)
        # It hovers: the hem ends a third of the legs' length above the floor.
        fig.ground(p, floor - (fig.thigh + fig.shin) * 0.35)
        j = fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0], p.hip[1])
        j = fig.transformed(p)
        c = Canvas(s.w, s.h)
        fig.draw_arm(c, j, "b", ROBE.darker(0.3), p)
        # The robe from the shoulders, widening, torn into wisps below.
        hip, nk = j["hip"], j["neck"]
        hem = hip[1] + (fig.thigh + fig.shin) * 0.62
        pts = [(nk[0] - 6 * k, nk[1] + 4 * k), (nk[0] + 6 * k, nk[1] + 4 * k), (hip[0] + 10 * k, hem - 4 * k)]
        for i in range(7):
            x = hip[0] + 10 * k - i * 20 * k / 6.0
            pts.append((x, hem + (6 * k if i % 2 == 0 else 0) - abs(i - 3) * 1.2 * k))
        pts.append((hip[0] - 10 * k, hem - 4 * k))
        c.part(c.polygon(pts), ROBE)
        c.paint(c.limb(nk[0] + 1 * k, nk[1] + 6 * k, hip[0] + 2 * k, hem - 6 * k, 0.7 * k) & c.polygon(pts).eroded(), ROBE.dark)
        fig.draw_head(c, j, p)
        fig.draw_arm(c, j, "f", ROBE, p)
        hand = j["wrist_f"]
        finish(c)
        # The flame it cups, over the outline, as light.
        fx, fy = hand[0] + 1.5 * k, hand[1] - 4 * k
        for colour, r, h in zip(FLAME, (4.5, 3.0, 1.5), (9.0, 6.0, 3.0)):
            c.paint(c.polygon([(fx - r * k, fy), (fx, fy - h * k), (fx + r * k, fy), (fx, fy + r * 0.8 * k)]), colour)
        out.append(c)
    return out
