"""The enemies on two legs: gols heavy and broad, wraiths thin and pale in
ragged robes, hunchbacks bent under their humps with long dragging arms,
the straw scarecrow on its pole. Each walks, rolls, howls, dies and falls
to pieces as its own body; helmeted variants wear their helmet (gear.py)."""
import math

from . import painter
from .canvas import Canvas, Tone, mix, rgb
from .palette import OUTLINE
from .rig import Figure, Pose, cwave, ease, frames_of, lerp, walk_pose, wave

COUNTS = {"walk": 10, "roll": 12, "howl": 8, "die": 8, "headshot": 8}

# ---------------------------------------------------------------- looks

GOLS = {
    # skin, top, legs, trim
    "gol": ("#6e8c56", "#5a4630", "#3e3424", "#c8b070"),
    "sgol": ("#74866a", "#4a5a48", "#343e30", "#a0b098"),
    "nadegol": ("#7a8a4a", "#5c5a2c", "#3e3c20", "#e08a30"),
    "exgol": ("#5c7a4c", "#2a2226", "#201a1c", "#a02020"),
}

WRAITHS = {
    # skin, robe, eye
    "wraith": ("#c4d2da", "#4a5866", "#80e8ff"),
    "cwraith": ("#b4c8c4", "#24463e", "#70ff90"),
    "mwraith": ("#ccc4c8", "#5a2430", "#ffa040"),
    "rwraith": ("#d8ccb4", "#5a4a34", "#ff4040"),
    "dwraith": ("#a8a4b8", "#1e1a2a", "#c070ff"),
}

HUNCHES = {
    # skin, rags, scale, plates
    "hunch": ("#8a6aa8", "#5a4232", 1.0, None),
    "ahunch": ("#7a5e98", "#4a3a2c", 1.0, "#8a8e98"),
    "bhunch": ("#9a5a8a", "#4a2a22", 1.0, None),
}


def eyes(colour, glow=True):
    def face(c, hc, up, fig):
        a = math.radians(up)
        fx, fy = math.cos(a), math.sin(a)
        ux, uy = math.sin(a), -math.cos(a)
        ex, ey = hc[0] + fx * fig.head_rx * 0.5 + ux * 0.5, hc[1] + fy * fig.head_rx * 0.5 + uy * 0.5
        c.paint(c.disc(ex, ey, max(0.9, fig.head_rx * 0.28)), OUTLINE)
        c.pixel(int(ex + 0.5), int(ey), rgb(colour) if glow else OUTLINE)
    return face


def gol_figure(kind, H):
    skin, top, legs, trim = GOLS[kind]
    k = H / 78.0
    f = Figure(head_rx=5.5 * k, head_ry=5.8 * k, neck_len=0.5 * k, torso_len=25 * k, chest=11 * k, waist=8 * k,
               upper_arm=13 * k, fore_arm=12 * k, arm_r=4.2 * k, hand_r=4.0 * k, thigh=17 * k, shin=16 * k,
               leg_r=4.6 * k, foot_len=7 * k, shoulder_drop=3 * k, hunch=12,
               skin=Tone(skin), top=Tone(top), legs=Tone(legs), feet=Tone("#2a2420"), arm_tone=Tone(skin),
               face=eyes("#ffd040", glow=(kind == "exgol")))
    trim_t = Tone(trim)

    def torso_look(c, pts, fig, pose, j):
        body = c.polygon(pts)
        top_, hip = j["neck"], j["hip"]
        c.paint(c.limb(top_[0] - 6 * k, top_[1] + 3 * k, hip[0] + 6 * k, hip[1] - 3 * k, 1.4 * k) & body, trim_t.dark)
        c.paint(c.limb(hip[0] - 8 * k, hip[1] - 1.5 * k, hip[0] + 8 * k, hip[1] - 1.5 * k, 1.6 * k) & body, trim_t.base)
        if kind == "nadegol":
            for i in range(3):
                t = 0.25 + i * 0.2
                x, y = lerp(top_[0] - 5 * k, hip[0] + 5 * k, t), lerp(top_[1] + 3 * k, hip[1] - 3 * k, t)
                c.part(c.disc(x, y, 2.0 * k), Tone("#5a6a2a"))
        if kind == "exgol":
            c.paint(c.limb(top_[0], top_[1] + 2 * k, hip[0], hip[1] - 2 * k, 0.8 * k) & body, trim_t.base)
    f.torso_look = torso_look
    return f


def wraith_figure(kind, H):
    skin, robe, eye = WRAITHS[kind]
    k = H / 70.0
    f = Figure(head_rx=4.2 * k, head_ry=6.2 * k, neck_len=2.5 * k, torso_len=22 * k, chest=5.0 * k, waist=3.2 * k,
               upper_arm=13 * k, fore_arm=12 * k, arm_r=1.5 * k, hand_r=1.8 * k, thigh=13 * k, shin=14 * k,
               leg_r=1.7 * k, foot_len=3 * k, shoulder_drop=2 * k, hunch=8,
               skin=Tone(skin), top=Tone(robe), legs=Tone(robe).darker(0.2), feet=Tone(skin).darker(0.3),
               arm_tone=Tone(skin), face=eyes(eye))
    robe_t = Tone(robe)

    def over(c, j, fig, pose):
        # The robe from the chest to below the knees, its hem torn.
        hip, top_ = j["hip"], j["neck"]
        kb, kf = j["knee_b"], j["knee_f"]
        sw = pose.extra.get("sway", 0.0)
        hem_y = max(kb[1], kf[1]) + 5 * k
        xs = [min(kb[0], kf[0], hip[0] - 4 * k) - 3 * k, max(kb[0], kf[0], hip[0] + 4 * k) + 3 * k]
        pts = [(top_[0] - 4 * k, top_[1] + 3 * k), (top_[0] + 4.5 * k, top_[1] + 3 * k), (hip[0] + 4 * k, hip[1])]
        n = 6
        for i in range(n + 1):
            x = lerp(xs[1], xs[0], i / float(n)) - sw * (1 - i / float(n))
            pts.append((x, hem_y + (3 * k if i % 2 else -1 * k) + sw * 0.3))
        pts.append((hip[0] - 4.5 * k, hip[1]))
        c.part(c.polygon(pts), robe_t)
    f.over_robe = over
    return f


def hunch_figure(kind, H):
    skin, rags, scale, plates = HUNCHES[kind]
    k = H / 62.0
    f = Figure(head_rx=4.6 * k, head_ry=4.4 * k, neck_len=0.5 * k, torso_len=20 * k, chest=8.5 * k, waist=6 * k,
               upper_arm=13 * k, fore_arm=13 * k, arm_r=2.8 * k, hand_r=3.4 * k, thigh=11 * k, shin=11 * k,
               leg_r=3.4 * k, foot_len=6 * k, shoulder_drop=3 * k, hunch=55,
               skin=Tone(skin), top=Tone(skin), legs=Tone(skin).darker(0.1), feet=Tone(skin).darker(0.35),
               arm_tone=Tone(skin), face=eyes("#ffe060", glow=True))
    rag_t = Tone(rags)
    plate_t = Tone(plates) if plates else None

    def torso_look(c, pts, fig, pose, j):
        hip, mid, top_ = j["hip"], j["mid"], j["neck"]
        # The hump over the upper back.
        a = math.radians(j["up"])
        bx = lerp(mid[0], top_[0], 0.45) - math.cos(a) * 6 * k
        by = lerp(mid[1], top_[1], 0.45) - math.sin(a) * 6 * k - 2 * k
        c.part(c.ellipse(bx, by, 9.5 * k, 8 * k, j["up"]), fig.top.lighter(0.05))
        if plate_t:
            c.part(c.ellipse(bx - 1 * k, by - 1.5 * k, 8 * k, 5.5 * k, j["up"] - 10), plate_t)
            c.paint(c.limb(bx - 6 * k, by, bx + 5 * k, by - 4 * k, 0.6 * k) & c.ellipse(bx - 1 * k, by - 1.5 * k, 8 * k, 5.5 * k, j["up"] - 10), plate_t.dark)
        if kind == "bhunch":
            for s in (-1, 1):
                c.part(c.limb(bx + s * 3 * k, by - 6 * k, bx + s * 5 * k, by - 11 * k, 1.6 * k, 0.6 * k), Tone("#e0d6c0"))
        # A rag about the hips.
        c.part(c.polygon([(hip[0] - 7 * k, hip[1] - 3 * k), (hip[0] + 7 * k, hip[1] - 4 * k), (hip[0] + 6 * k, hip[1] + 5 * k),
                          (hip[0] + 1 * k, hip[1] + 3 * k), (hip[0] - 3 * k, hip[1] + 6 * k), (hip[0] - 7 * k, hip[1] + 3 * k)]), rag_t)
    f.torso_look = torso_look
    return f


# ---------------------------------------------------------------- drawing

def box_metrics(s):
    l, t, r, b = s.box
    return (l + r + 1) / 2.0, b + 1.0, b - t + 1


def helmet_hook(fig, helmet, scale):
    if not helmet:
        return
    from . import gear
    prev = fig.over

    def over(c, j, f, pose):
        if prev:
            prev(c, j, f, pose)
        x, y = j["crown"]
        gear.draw_helmet(c, helmet, x, y, j["head_up"], scale)
    fig.over = over


def draw_figure(c, fig, p):
    robe = getattr(fig, "over_robe", None)
    if robe:
        prev = fig.over

        def over(cc, j, f, pose):
            robe(cc, j, f, pose)
            if prev:
                prev(cc, j, f, pose)
        fig.over = over
        # The robe goes over the legs but under the head and the front arm:
        # draw the body, then the robe, then head and arm again.
        j = fig.transformed(p)
        arm = fig.arm_tone or fig.top
        fig.draw_arm(c, j, "b", arm.darker(0.3), p)
        fig.draw_leg(c, j, "b", fig.legs.darker(0.3), fig.feet.darker(0.3))
        fig.draw_leg(c, j, "f", fig.legs, fig.feet)
        c.part(c.polygon(fig.torso_points(j)), fig.top)
        robe(c, j, fig, p)
        fig.draw_head(c, j, p)
        if p.front_arm:
            fig.draw_arm(c, j, "f", arm, p)
        if prev:
            prev(c, j, fig, p)
        fig.over = prev
        return j
    return fig.draw(c, p)


def pinned(c, fig, j, s):
    sh = j["shoulder"]
    tone = fig.arm_tone or fig.top
    c.part(c.limb(sh[0], sh[1], s.ox + 0.5, s.oy + 0.5, fig.arm_r + 0.3, fig.arm_r), tone)


def pose_for(kind_family, action, t, k, n, fig, s):
    cx, floor, H = box_metrics(s)
    if action == "walk":
        if kind_family == "hunch":
            p = walk_pose(t, stride=24, knee=40, arm=30, lean=28)
            p.arm_b = (p.arm_b[0] + 20, 10)
            p.arm_f = (p.arm_f[0] + 20, 10)
            p.neck = -40
        elif kind_family == "wraith":
            p = walk_pose(t, stride=18, knee=24, arm=14, lean=10)
            p.extra["sway"] = 2.0 * wave(t)
            p.neck = 4
        else:
            p = walk_pose(t, stride=22, knee=34, arm=16, lean=6)
            p.neck = 4
        fig.ground(p, floor)
    elif action == "roll":
        p = Pose(lean=40, neck=-30, front_arm=True)
        fig.hunch = 50
        p.leg_f, p.leg_b = (115, 150), (100, 140)
        p.arm_b, p.arm_f = (70, 80), (80, 70)
        p.hip = (cx, floor - H * 0.3)
        p.turn, p.pivot = 360.0 * t, (cx, floor - H * 0.36)
    elif action == "howl":
        u = 0.5 - 0.5 * math.cos(2 * math.pi * t)
        p = Pose(lean=lerp(-4, -12, u), neck=lerp(-10, -34, u))
        p.arm_b, p.arm_f = (lerp(-30, -95, u), lerp(40, 20, u)), (lerp(30, 100, u), lerp(40, 20, u))
        p.leg_f, p.leg_b = (12, 8), (-10, 6)
        p.extra["sway"] = 1.5 * wave(t)
        p.extra["mouth"] = u
        fig.ground(p, floor)
    else:  # die, headshot
        u = ease(min(1.0, k / max(1.0, n - 2.0)))
        p = Pose(front_arm=True)
        p.lean = lerp(-8, 74, u)
        p.neck = lerp(-10, 16, u)
        p.leg_f = (lerp(4, 96, u), lerp(6, 150, u))
        p.leg_b = (lerp(-6, 80, u), lerp(4, 146, u))
        p.arm_b = (lerp(-40, 60, u), lerp(20, 40, u))
        p.arm_f = (lerp(-70, 100, u), lerp(30, 20, u))
        p.hip = (cx - 2, floor - H * 0.45)
        p.turn = lerp(0, 20, u) + (4 if k == n - 1 else 0)
        fig.ground(p, floor)
    if action != "roll":
        j = fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0], p.hip[1])
    return p


def stump(c, hc, up, fig, pose):
    a = math.radians(up)
    x, y = hc[0] - math.sin(a) * fig.head_ry * 0.7, hc[1] + math.cos(a) * fig.head_ry * 0.7
    c.part(c.ellipse(x, y, fig.head_rx * 0.6, fig.head_ry * 0.35, up), Tone("#a01818"))


def spray(c, hc, k, scale):
    for i in range(6 + 2 * k):
        a = math.radians(i * 57 + k * 23)
        r = (2 + k * 2 + (i % 3)) * scale
        c.paint(c.disc(hc[0] + math.cos(a) * r, hc[1] + math.sin(a) * r - 1, (1.6 - 0.3 * (i % 2)) * scale), rgb("#b01818"))


def figure_for(family, kind, H):
    return {"gol": gol_figure, "wraith": wraith_figure, "hunch": hunch_figure}[family](kind, H)


def actor(s, family, kind, action, helmet=None, armed=True):
    n = s.count(COUNTS[action if action in COUNTS else "walk"])
    cx, floor, H = box_metrics(s)

    def frame(t, k):
        fig = figure_for(family, kind, H)
        helmet_hook(fig, helmet, H / 64.0)
        p = pose_for(family, action, t, k, n, fig, s)
        if armed and family != "hunch" and action == "walk":
            p.front_arm = False
        if action == "headshot" and k > 0:
            fig.head_look = stump
        c = Canvas(s.w, s.h)
        j = draw_figure(c, fig, p)
        if not p.front_arm:
            pinned(c, fig, j, s)
        if action == "headshot" and k < 3:
            spray(c, j["head"], k, H / 64.0)
        if action == "howl":
            hc = j["head"]
            a = math.radians(j["head_up"])
            mx, my = hc[0] + math.cos(a) * fig.head_rx * 0.6 - math.sin(a) * fig.head_ry * -0.45, \
                hc[1] + math.sin(a) * fig.head_rx * 0.6 + math.cos(a) * fig.head_ry * 0.45
            c.paint(c.ellipse(mx, my, 1.2 + p.extra["mouth"], 0.8 + 1.6 * p.extra["mouth"], j["head_up"]), OUTLINE)
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


def pieces(s, family, kind):
    n = s.count(1)
    H = s.h * 0.9

    def frame(t, k):
        fig = figure_for(family, kind, H)
        c = Canvas(s.w, s.h)
        what = k % 5
        cx, cy = s.ox, s.oy
        if what == 0:
            up = 20
            c.part(c.ellipse(cx, cy, fig.head_rx, fig.head_ry, up), fig.skin)
            if fig.face:
                fig.face(c, (cx, cy), up, fig)
            stump(c, (cx, cy + 1), up, fig, None)
        elif what == 1:
            pts = [(cx - fig.chest, cy - fig.torso_len * 0.35), (cx + fig.chest, cy - fig.torso_len * 0.4),
                   (cx + fig.waist, cy + fig.torso_len * 0.3), (cx - fig.waist, cy + fig.torso_len * 0.35)]
            c.part(c.polygon(pts), fig.top)
            c.paint(c.ellipse(cx, cy - fig.torso_len * 0.37, fig.chest * 0.7, 1.5), rgb("#a01818"))
        elif what in (2, 4):
            tone = fig.arm_tone or fig.top
            c.part(c.limb(cx - fig.upper_arm * 0.6, cy - 2, cx + fig.fore_arm * 0.5, cy + 2, fig.arm_r), tone)
            c.part(c.disc(cx + fig.fore_arm * 0.5 + 1, cy + 2, fig.hand_r), fig.hand or fig.skin)
            c.paint(c.disc(cx - fig.upper_arm * 0.6, cy - 2, fig.arm_r * 0.7), rgb("#a01818"))
        else:
            c.part(c.limb(cx - 2, cy - fig.thigh * 0.5, cx + 1, cy + fig.shin * 0.4, fig.leg_r), fig.legs)
            c.part(c.limb(cx + 1, cy + fig.shin * 0.4, cx + fig.foot_len + 1, cy + fig.shin * 0.45, fig.leg_r * 0.8), fig.feet)
            c.paint(c.disc(cx - 2, cy - fig.thigh * 0.5, fig.leg_r * 0.7), rgb("#a01818"))
        c.outline(OUTLINE)
        return c
    return frames_of(n, frame)


# ---------------------------------------------------------------- names

HELMETS = {"sgol": "sgol", "wraith": "wraith", "cwraith": "cwraith", "mwraith": "mwraith", "rwraith": "rwraith",
           "dwraith": "wraith", "exgol": "exgol"}


@painter(r"spr_(gol|sgol|nadegol)_(walk|walk_helm|roll|die|headshot)")
def gols(s):
    kind, action = s.name[4:].split("_", 1)
    helm = action.endswith("_helm")
    return actor(s, "gol", kind, action.replace("_helm", ""), HELMETS[kind] if helm else None)


@painter(r"spr_(gol|sgol|nadegol)_pieces")
def gol_pieces(s):
    return pieces(s, "gol", s.name[4:].split("_")[0])


@painter(r"spr_(wraith|cwraith|mwraith|rwraith|dwraith)_(walk|walk_helm|roll|roll_helm|howl|die|headshot)")
def wraiths(s):
    kind, action = s.name[4:].split("_", 1)
    helm = action.endswith("_helm")
    return actor(s, "wraith", kind, action.replace("_helm", ""), HELMETS[kind] if helm else None)


@painter(r"spr_(wraith|cwraith|mwraith|rwraith|dwraith)_pieces")
def wraith_pieces(s):
    return pieces(s, "wraith", s.name[4:].split("_")[0])


@painter(r"spr_(hunch|ahunch|bhunch)(_die|_headshot)?")
def hunches(s):
    parts = s.name[4:].split("_")
    action = parts[1] if len(parts) > 1 else "walk"
    return actor(s, "hunch", parts[0], action, armed=False)


@painter(r"spr_(hunch|ahunch|bhunch)_pieces")
def hunch_pieces(s):
    return pieces(s, "hunch", s.name[4:].split("_")[0])


# ---------------------------------------------------------------- scarecrow

STRAW = Tone("#d8b048")
SACK = Tone("#c8b088")
POLE = Tone("#6a4a2a")
CLOTH = Tone("#6a3a4a")
HAT = Tone("#4a3a28")


def scarecrow(c, cx, floor, H, t=0.0):
    k = H / 70.0
    top = floor - H
    c.part(c.rect(cx - 1.5 * k, top + 12 * k, 3 * k, H - 12 * k), POLE)
    c.part(c.rect(cx - 18 * k, top + 24 * k, 36 * k, 3 * k), POLE)
    # The coat, the straw hands, the sack head and the hat.
    c.part(c.polygon([(cx - 9 * k, top + 22 * k), (cx + 9 * k, top + 22 * k), (cx + 7 * k, top + 46 * k),
                      (cx + 2 * k, top + 43 * k), (cx - 3 * k, top + 47 * k), (cx - 8 * k, top + 44 * k)]), CLOTH)
    for s in (-1, 1):
        c.part(c.limb(cx + s * 8 * k, top + 25 * k, cx + s * 17 * k, top + 26 * k, 3 * k, 2.5 * k), CLOTH)
        for i in range(3):
            c.part(c.limb(cx + s * 19 * k, top + 26 * k, cx + s * (23 + i) * k, top + (23 + 3 * i) * k, 0.8 * k), STRAW, shade=0)
    hx, hy = cx + 1 * k, top + 15 * k
    c.part(c.ellipse(hx, hy, 6.5 * k, 7 * k), SACK)
    c.pixel(int(hx + 2 * k), int(hy - 1 * k), OUTLINE)
    c.pixel(int(hx - 2 * k), int(hy - 1 * k), OUTLINE)
    c.paint(c.limb(hx - 3 * k, hy + 3 * k, hx + 3 * k, hy + 3 * k, 0.5), SACK.line)
    c.part(c.ellipse(hx, hy - 6 * k, 9 * k, 2 * k), HAT)
    c.part(c.ellipse(hx, hy - 9 * k, 5 * k, 4 * k), HAT)


@painter(r"spr_scarecrow")
def scarecrow_sprite(s):
    cx, floor, H = box_metrics(s)

    def frame(t, k):
        c = Canvas(s.w, s.h)
        scarecrow(c, cx, floor, min(H, s.h - 1))
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(1), frame)


@painter(r"spr_(scarecrow_pieces|strawbits)")
def straw_pieces(s):
    def frame(t, k):
        c = Canvas(s.w, s.h)
        for i in range(5 + k % 3):
            a = math.radians(i * 71 + k * 40)
            x, y = s.ox + math.cos(a) * (3 + i), s.oy + math.sin(a) * (2 + i * 0.7)
            c.part(c.limb(x, y, x + math.cos(a + 1) * 6, y + math.sin(a + 1) * 3, 0.8), STRAW, shade=0)
        if "pieces" in s.name:
            c.part(c.ellipse(s.ox, s.oy, 5, 5.5), SACK)
            c.pixel(s.ox + 2, s.oy - 1, OUTLINE)
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(1), frame)
