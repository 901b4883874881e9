"""The bosses, each with a silhouette of its own at its frame's size: the
executioner gol, huge and hooded in iron, who stomps and swings; the roach
that stands upright in its armour and helmet; the shaman roach with its
feathers and dance; the great flying roach; the bleeder, a hanging mass of
flesh and eyes; and the masked story figure."""
import math

from . import painter
from .canvas import Canvas, Tone, rgb, rotate
from .humanoids import box_metrics, draw_figure, gol_figure, helmet_hook, pinned, spray, stump
from .palette import OUTLINE
from .rig import Figure, Pose, cwave, ease, frames_of, lerp, walk_pose, wave
from .roaches import Roach, piece

COUNTS = {"walk": 10, "dance": 12, "die": 10, "fly": 6}


def finish(c):
    c.outline(OUTLINE)
    return c


# ---------------------------------------------------------------- executioner

def exgol(s, action, helmet):
    n = s.count(COUNTS.get(action, 10))
    cx, floor, H = box_metrics(s)
    H = min(H, s.h - 2)

    def frame(t, k):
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
            u = k / max(1.0, n - 1.0)
            wind = math.sin(math.pi * min(1.0, u * 1.6))
            p = Pose(lean=lerp(-10, 30, ease(u)), neck=lerp(-6, 10, u))
            p.leg_f, p.leg_b = (20, 10), (-18, 8)
            p.arm_b = (lerp(-150, 60, ease(u)), 20)
            p.front_arm = False
        elif action in ("die", "headshot"):
            u = ease(min(1.0, k / max(1.0, n - 2.0)))
            p = Pose(lean=lerp(-6, 70, u), neck=lerp(0, 14, u))
            p.leg_f = (lerp(4, 90, u), lerp(6, 140, u))
            p.leg_b = (lerp(-6, 76, u), lerp(4, 140, u))
            p.arm_b, p.arm_f = (lerp(-30, 70, u), 30), (lerp(-40, 90, u), 20)
            p.turn = lerp(0, 18, u)
            if action == "headshot" and k > 0:
                fig.head_look = stump
        fig.ground(p, floor)
        j = fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0], p.hip[1])
        c = Canvas(s.w, s.h)
        j = draw_figure(c, fig, p)
        if not p.front_arm:
            pinned(c, fig, j, s)
        if action == "headshot" and k < 3:
            spray(c, j["head"], k, H / 40.0)
        return finish(c)
    return frames_of(n, frame)


@painter(r"spr_exgol_(walk|stomp|swing)(_helm)?")
def exgol_moves(s):
    parts = s.name[len("spr_exgol_"):].split("_")
    return exgol(s, parts[0], len(parts) > 1)


@painter(r"spr_exgol_(die|headshot)")
def exgol_death(s):
    return exgol(s, s.name[len("spr_exgol_"):], True)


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


def roach_figure(H, shell, belly, eye, armour=True, helmet=True, head=True):
    k = H / 80.0
    f = Figure(head_rx=5.6 * k, head_ry=5.0 * k, neck_len=1.0 * k, torso_len=26 * k, chest=9 * k, waist=7 * k,
               upper_arm=12 * k, fore_arm=12 * k, arm_r=2.6 * k, hand_r=2.4 * k, thigh=15 * k, shin=17 * k,
               leg_r=3.0 * k, foot_len=6 * k, shoulder_drop=3 * k, hunch=14,
               skin=Tone(shell), top=Tone(belly), legs=Tone(shell).darker(0.15), feet=Tone(shell).darker(0.4),
               arm_tone=Tone(shell).darker(0.1), hand=Tone(shell).darker(0.3))
    f.head_look = insect_head(Tone(shell), rgb(eye)) if head else stump
    plate = Tone("#6c6a70")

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
    f.torso_look = torso_look
    if helmet and head:
        helmet_hook(f, "aroach", H / 60.0)
    return f


def upright_roach(s, action, shell, belly, eye, armour=True, helmet=True, head=True):
    n = s.count(COUNTS.get(action, 10))
    cx, floor, H = box_metrics(s)
    H = min(H, s.h - 2)

    def frame(t, k):
        fig = roach_figure(H, shell, belly, eye, armour, helmet, head)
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
            u = ease(min(1.0, k / max(1.0, n - 2.0)))
            p = Pose(lean=lerp(-6, 72, u), neck=lerp(0, 20, u))
            p.leg_f = (lerp(4, 90, u), lerp(6, 140, u))
            p.leg_b = (lerp(-6, 76, u), lerp(4, 140, u))
            p.arm_b, p.arm_f = (lerp(-30, 70, u), 30), (lerp(-40, 90, u), 20)
            p.turn = lerp(0, 18, u)
        fig.ground(p, floor)
        j = fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0], p.hip[1])
        c = Canvas(s.w, s.h)
        j = fig.draw(c, p)
        if not p.front_arm:
            pinned(c, fig, j, s)
        if action == "dance":
            for i in range(3):
                a = 2 * math.pi * (t + i / 3.0)
                c.paint(c.disc(j["head"][0] + math.cos(a) * H * 0.22, j["head"][1] + math.sin(a) * H * 0.12,
                               1.5 * H / 80.0), rgb("#a0ff80", 170))
        return finish(c)
    return frames_of(n, frame)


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
    frames = upright_roach(s, words[0], *SHAW, armour=False, helmet=False, head="headless" not in words)
    return frames


# ---------------------------------------------------------------- flying roach

@painter(r"spr_bffroach_(fly|fly_headless|die|die_headless)")
def bff(s):
    words = s.name[len("spr_bffroach_"):].split("_")
    from . import roaches
    roaches.KINDS.setdefault("bffroach", ("#4a2a40", "#a06a80", "#2a1424", "#ff5050", 1.0))
    r = Roach("bffroach", s.box, s.w, s.h)
    n = s.count(COUNTS["fly"] if words[0] == "fly" else COUNTS["die"])

    def frame(t, k):
        c = Canvas(s.w, s.h)
        if words[0] == "fly":
            lift = 2 * cwave(t)
            r.draw(c, t, head="headless" not in words, legs_down=False, flying=True, lift=lift)
            c.outline(OUTLINE)
            r.wings(c, t, lift)
        else:
            u = ease(k / max(1.0, n - 2.0))
            r.draw(c, t * 2, head="headless" not in words, legs_down=False, dead=True, lift=-s.h * 0.05 * u)
            c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


@painter(r"spr_bffroach_pieces")
def bff_pieces(s):
    from . import roaches
    roaches.KINDS.setdefault("bffroach", ("#4a2a40", "#a06a80", "#2a1424", "#ff5050", 1.0))
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        piece(c, "bffroach", k, s.ox, s.oy, min(s.w, s.h) * 0.5)
        out.append(finish(c))
    return out


# ---------------------------------------------------------------- bleeder

FLESH = Tone("#a04050")


@painter(r"spr_bleeder")
def bleeder(s):
    n = s.count(1)
    cx, cy = s.w / 2.0, s.h / 2.0
    R = min(s.w, s.h) * 0.36
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        t = k / float(max(1, n))
        pulse = 1.0 + 0.05 * math.sin(2 * math.pi * t)
        # Tendrils hanging from above, the body, its eyes and wounds.
        for i in range(5):
            x = cx - R * 0.8 + i * R * 0.4
            c.part(c.limb(x, 0, x + 4 * math.sin(2 * math.pi * t + i), cy - R * 0.6, 3.0, 5.0), FLESH.darker(0.3))
        c.part(c.ellipse(cx, cy, R * pulse, R * 1.05 * pulse), FLESH)
        c.part(c.ellipse(cx - R * 0.3, cy - R * 0.3, R * 0.45, R * 0.35), FLESH.lighter(0.15), edge=False)
        for i, (ex, ey, er) in enumerate(((-0.35, -0.05, 0.16), (0.25, -0.2, 0.2), (0.05, 0.3, 0.12), (0.45, 0.25, 0.1))):
            x, y, r = cx + ex * R, cy + ey * R, er * R
            open_ = 0.3 + 0.7 * abs(math.sin(math.pi * (t + i * 0.3)))
            c.part(c.ellipse(x, y, r, r * open_), Tone("#f0e8d0"), edge=False)
            c.paint(c.disc(x + r * 0.2, y, r * 0.45 * open_ + 0.5), rgb("#200810"))
        for i in range(6):
            x = cx - R * 0.7 + i * R * 0.28
            drip = (t * 40 + i * 13) % 30
            c.paint(c.disc(x, cy + R * 0.9 + drip, 2.0), rgb("#b01020"))
        out.append(finish(c))
    return out


@painter(r"spr_bleeder_pieces")
def bleeder_pieces(s):
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        pts = rotate([(s.ox - 14, s.oy - 6), (s.ox + 4, s.oy - 12), (s.ox + 15, s.oy + 2), (s.ox - 2, s.oy + 12)],
                     s.ox, s.oy, 40 * k)
        c.part(c.polygon(pts), FLESH)
        if k % 3 == 0:
            c.part(c.disc(s.ox + 2, s.oy - 2, 4), Tone("#f0e8d0"), edge=False)
            c.paint(c.disc(s.ox + 3, s.oy - 2, 2), rgb("#200810"))
        c.paint(c.disc(s.ox - 8, s.oy + 4, 3), rgb("#b01020"))
        out.append(finish(c))
    return out


# ---------------------------------------------------------------- the masked figure

@painter(r"spr_vask")
def vask(s):
    cx, floor, H = box_metrics(s)
    H = min(H, s.h - 2)
    k = H / 70.0
    out = []
    for n in range(s.count(1)):
        fig = Figure(head_rx=4.8 * k, head_ry=6.0 * k, neck_len=2 * k, torso_len=24 * k, chest=6 * k, waist=4.5 * k,
                     upper_arm=13 * k, fore_arm=12 * k, arm_r=2.0 * k, hand_r=2.0 * k, thigh=14 * k, shin=14 * k,
                     leg_r=2.2 * k, foot_len=4 * k, skin=Tone("#e0c060"), top=Tone("#3a2850"),
                     legs=Tone("#2a1e3a"), feet=Tone("#1a1424"), arm_tone=Tone("#3a2850"), hand=Tone("#c0b0d0"))

        def mask(c, hc, up, f, pose):
            c.part(c.ellipse(hc[0], hc[1], f.head_rx, f.head_ry, up), f.skin)
            c.paint(c.disc(hc[0] + f.head_rx * 0.35, hc[1] - f.head_ry * 0.1, 1.2 * k), OUTLINE)
            c.paint(c.limb(hc[0] - f.head_rx * 0.2, hc[1] + f.head_ry * 0.45, hc[0] + f.head_rx * 0.7, hc[1] + f.head_ry * 0.4,
                           0.6 * k), f.skin.dark)
            c.part(c.polygon([(hc[0] - f.head_rx * 1.4, hc[1] - f.head_ry * 0.9), (hc[0] + f.head_rx * 0.6, hc[1] - f.head_ry * 1.4),
                              (hc[0] - f.head_rx * 0.2, hc[1] - f.head_ry * 1.9)]), Tone("#3a2850"))
        fig.head_look = mask
        p = Pose(lean=2, neck=0)
        p.arm_b, p.arm_f = (-10, 30), (20, 60)
        p.leg_f, p.leg_b = (6, 4), (-6, 4)
        fig.ground(p, floor)
        j = fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0], p.hip[1])
        c = Canvas(s.w, s.h)
        j = fig.draw(c, p)
        # A long robe to the floor.
        hip = j["hip"]
        c.part(c.polygon([(hip[0] - 6 * k, j["neck"][1] + 6 * k), (hip[0] + 7 * k, j["neck"][1] + 6 * k),
                          (hip[0] + 10 * k, floor - 1), (hip[0] - 10 * k, floor - 1)]), Tone("#3a2850").darker(0.1))
        fig.draw_head(c, j, p)
        fig.draw_arm(c, j, "f", fig.arm_tone, p)
        out.append(finish(c))
    return out
