"""The enemies on two legs: gols heavy and broad, wraiths thin and pale in
ragged robes, hunchbacks bent under their humps with long dragging arms,
the straw scarecrow on its pole. Each walks, rolls, howls, dies and falls
to pieces as its own body; helmeted variants wear their helmet (gear.py)."""
import math

from . import painter
from .canvas import Canvas, Tone, at, centred, rgb
from .palette import OUTLINE
from .rig import Figure, Pose, Tuck, ease, fall_pose, frames_of, hull, lerp, lie_within, resting, settled, walk_pose, wave

COUNTS = {"walk": 10, "roll": 12, "howl": 8, "die": 8, "headshot": 8}
# The roll: the figure balled up and turned once a pass through the frames,
# forward (the armoured wraith's helmet angle falls so, and its head turns
# with it), about the middle of the ball it makes, which rests on the box's
# bottom row, the floor it rolls on (it rolls by its own roll sprite's box).
# Each family's tuck, the ball's radius, and the height of the box the
# common figure walks by, for which they are made (a larger figure, the
# chieftain, balls up the same way larger).
ROLLS = {
    "gol": (Tuck(neck=11.5, lean=-8, hunch=40, bulge=5, leg=(150, 127), foot=-22, arm_b=(22, 10), arm_f=(108, -120),
                 hollow=12), 21, 79),
    "wraith": (Tuck(neck=6, lean=-36, hunch=81, bulge=5, leg=(115, 170), foot=-30, arm_b=(115, -107), arm_f=(51, -77),
                    hollow=9), 16, 67),
}


def roll_of(family, H):
    """The family's tuck, ball radius and the crown's distance from the
    ball's middle for a figure whose box is H tall (a larger figure's head,
    and its helmet, drawn a little further in)."""
    tuck, radius, made_for = ROLLS[family]
    k = H / made_for
    return tuck.scaled(k), radius * k, radius * k + 1 - 4 * (k - 1)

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


# The blood of each family: red for gols and hunchbacks, black for wraiths
# (the roaches' green is in roaches.py). Stumps, wounds and sprays take it.
BLOOD = {"red": Tone("#a01818"), "green": Tone("#8ca030"), "black": Tone("#3a2c52")}
FAMILY_BLOOD = {"gol": "red", "hunch": "red", "wraith": "black"}


def blood_of(fig):
    return getattr(fig, "blood", None) or BLOOD["red"]


def eyes(colour, glow=True):
    def face(c, hc, up, fig):
        a = math.radians(up)
        fx, fy = math.cos(a), math.sin(a)
        ux, uy = math.sin(a), -math.cos(a)
        ex, ey = hc[0] + fx * fig.head_rx * 0.5 + ux * 0.5, hc[1] + fy * fig.head_rx * 0.5 + uy * 0.5
        c.paint(c.disc(ex, ey, max(0.9, fig.head_rx * 0.28)), OUTLINE)
        c.pixel(int(ex + 0.5), int(ey), rgb(colour) if glow else OUTLINE)
    return face


def face_frame(hc, up):
    """The head's forward and up unit vectors for a head turned to `up`."""
    a = math.radians(up)
    return (math.cos(a), math.sin(a)), (math.sin(a), -math.cos(a))


def sniper_face(c, hc, up, fig):
    """The gol sniper's ceremonial markings: pale stripes down the cheek
    and across the brow, under the eye."""
    (fx, fy), (ux, uy) = face_frame(hc, up)
    r = fig.head_rx
    for along, (d0, d1) in ((0.15, (0.1, -0.7)), (0.45, (0.0, -0.6))):
        x0, y0 = hc[0] + fx * r * along - ux * r * d0, hc[1] + fy * r * along - uy * r * d0
        x1, y1 = hc[0] + fx * r * along - ux * r * -d1, hc[1] + fy * r * along - uy * r * -d1
        c.paint(c.limb(x0, y0, x1, y1, 0.5) & c.ellipse(hc[0], hc[1], r - 0.6, fig.head_ry - 0.6, up), TATTOO)
    eyes("#ffd040", glow=False)(c, hc, up, fig)


def skull_face(c, hc, up, fig):
    """The executioner's skeletal warpaint: a bone-white skull over the
    face, dark sockets round a glowing eye, teeth over the jaw."""
    (fx, fy), (ux, uy) = face_frame(hc, up)
    r, ry = fig.head_rx, fig.head_ry
    head = c.ellipse(hc[0], hc[1], r - 0.5, ry - 0.5, up)
    sx, sy = hc[0] + fx * r * 0.35, hc[1] + fy * r * 0.35
    c.paint(c.ellipse(sx, sy, r * 0.72, ry * 0.82, up) & head, BONE.base)
    ex, ey = hc[0] + fx * r * 0.5 - ux * -0.2 * ry, hc[1] + fy * r * 0.5 - uy * -0.2 * ry
    c.paint(c.disc(ex, ey, r * 0.3) & head, OUTLINE)
    c.pixel(int(ex + 0.5), int(ey), rgb("#ff5030"))
    nx, ny = hc[0] + fx * r * 0.8 - ux * 0.15 * ry, hc[1] + fy * r * 0.8 - uy * 0.15 * ry
    c.paint(c.disc(nx, ny, r * 0.12 + 0.4) & head, OUTLINE)
    mx, my = hc[0] + fx * r * 0.45 - ux * 0.55 * ry, hc[1] + fy * r * 0.45 - uy * 0.55 * ry
    c.paint(c.limb(mx - fx * r * 0.3, my - fy * r * 0.3, mx + fx * r * 0.45, my + fy * r * 0.45, 0.5) & head, OUTLINE)
    for i in range(3):
        tx, ty = mx + fx * r * (i * 0.22 - 0.15), my + fy * r * (i * 0.22 - 0.15)
        c.paint(c.limb(tx + ux * 1.2, ty + uy * 1.2, tx - ux * 1.2, ty - uy * 1.2, 0.4) & head, OUTLINE)


TATTOO = rgb("#e2ecc8")
BONE = Tone("#e0d8c4")


def gol_figure(kind, H):
    skin, top, legs, trim = GOLS[kind]
    k = H / 78.0
    face = {"sgol": sniper_face, "exgol": skull_face}.get(kind, eyes("#ffd040", glow=False))
    # The sniper goes bare-chested to show his markings.
    chest = skin if kind == "sgol" else top
    f = Figure(head_rx=5.5 * k, head_ry=5.8 * k, neck_len=0.5 * k, torso_len=25 * k, chest=11 * k, waist=8 * k,
               upper_arm=13 * k, fore_arm=12 * k, arm_r=4.2 * k, hand_r=4.0 * k, thigh=17 * k, shin=16 * k,
               leg_r=4.6 * k, foot_len=7 * k, shoulder_drop=3 * k, hunch=12,
               skin=Tone(skin), top=Tone(chest), legs=Tone(legs), feet=Tone("#2a2420"), arm_tone=Tone(skin),
               face=face)
    f.blood = BLOOD["red"]
    if kind == "sgol":
        f.arm_bands = TATTOO
    trim_t = Tone(trim)

    def torso_look(c, pts, fig, pose, j):
        body = c.polygon(pts)
        inside = body.eroded()
        top_, hip = j["neck"], j["hip"]
        (ax, ay) = (hip[0] - top_[0], hip[1] - top_[1])
        n = math.hypot(ax, ay) or 1.0
        ax, ay = ax / n, ay / n          # down the torso
        bx, by = -ay, ax                 # across it, towards the back

        def along(t, across=0.0):
            return (lerp(top_[0], hip[0], t) - bx * across, lerp(top_[1], hip[1], t) - by * across)
        if kind == "sgol":
            # Chevrons down the chest and a ring round the belly.
            for i in range(3):
                cx, cy = along(0.22 + i * 0.17, 4.0 * k)
                w = 4.5 * k
                c.paint(c.limb(cx - bx * w, cy - by * w, cx + ax * 2.2 * k, cy + ay * 2.2 * k, 0.55 * k) & inside, TATTOO)
                c.paint(c.limb(cx + bx * w * 0.6, cy + by * w * 0.6, cx + ax * 2.2 * k, cy + ay * 2.2 * k, 0.55 * k) & inside,
                        TATTOO)
        if kind == "exgol":
            # Ribs either side of a breastbone, painted in bone.
            sx, sy = along(0.12, -2.5 * k)
            ex, ey = along(0.62, -2.5 * k)
            c.paint(c.limb(sx, sy, ex, ey, 0.9 * k) & inside, BONE.base)
            for i in range(4):
                cx, cy = along(0.18 + i * 0.12, -2.5 * k)
                for side in (-1, 1):
                    tx, ty = cx + bx * side * 7 * k + ax * 2.0 * k, cy + by * side * 7 * k + ay * 2.0 * k
                    c.paint(c.limb(cx, cy, tx, ty, 0.7 * k) & inside, BONE.base)
            px_, py_ = along(0.9)
            c.paint(c.ellipse(px_, py_, 6 * k, 2.2 * k, j["lean"]) & inside, BONE.dark)
        c.paint(c.limb(top_[0] - 6 * k, top_[1] + 3 * k, hip[0] + 6 * k, hip[1] - 3 * k, 1.4 * k) & body, trim_t.dark)
        c.paint(c.limb(hip[0] - 8 * k, hip[1] - 1.5 * k, hip[0] + 8 * k, hip[1] - 1.5 * k, 1.6 * k) & body, trim_t.base)
        if kind == "nadegol":
            for i in range(3):
                t = 0.25 + i * 0.2
                x, y = lerp(top_[0] - 5 * k, hip[0] + 5 * k, t), lerp(top_[1] + 3 * k, hip[1] - 3 * k, t)
                c.part(c.disc(x, y, 2.0 * k), Tone("#5a6a2a"))
    f.torso_look = torso_look
    return f


def cyclops(colour):
    """One great eye in the middle of the face, glowing in its socket."""
    def face(c, hc, up, fig):
        (fx, fy), (ux, uy) = face_frame(hc, up)
        ex, ey = hc[0] + fx * fig.head_rx * 0.45 + ux * 0.6, hc[1] + fy * fig.head_rx * 0.45 + uy * 0.6
        r = max(1.4, fig.head_rx * 0.42)
        c.paint(c.disc(ex, ey, r), OUTLINE)
        c.paint(c.disc(ex + fx * 0.4, ey + fy * 0.4, r * 0.55), rgb(colour))
        c.pixel(int(ex + fx * r * 0.4 + 0.5), int(ey - 0.5), rgb("#ffffff"))
    return face


def hungry_face(colour, horns=None):
    """Small glowing eyes over a wide mouth of teeth; the bull's horns."""
    seeing = eyes(colour, glow=True)

    def face(c, hc, up, fig):
        (fx, fy), (ux, uy) = face_frame(hc, up)
        r, ry = fig.head_rx, fig.head_ry
        if horns:
            for side, lean in ((-0.2, -1.0), (0.35, 0.4)):
                bx, by = hc[0] + fx * r * side + ux * ry * 0.7, hc[1] + fy * r * side + uy * ry * 0.7
                tx, ty = bx + ux * ry * 0.9 + fx * r * (0.6 + lean * 0.4), by + uy * ry * 0.9 + fy * r * (0.6 + lean * 0.4)
                c.part(c.limb(bx, by, tx, ty, 1.3 * r / 4.6, 0.5), horns)
        seeing(c, hc, up, fig)
        mx, my = hc[0] + fx * r * 0.55 - ux * ry * 0.45, hc[1] + fy * r * 0.55 - uy * ry * 0.45
        mouth = c.limb(mx - fx * r * 0.35, my - fy * r * 0.35, mx + fx * r * 0.5, my + fy * r * 0.5, max(0.8, ry * 0.2))
        c.paint(mouth, OUTLINE)
        for i in range(2):
            tx, ty = mx + fx * r * (0.05 + i * 0.3), my + fy * r * (0.05 + i * 0.3)
            c.pixel(int(tx + 0.5), int(ty - uy * 0.5), rgb("#f0e8d0"))
    return face


MINER = Tone("#3e5a52")      # the cyclops' coveralls
BRACES = Tone("#2a2a26")
FUR = Tone("#6a5a48")


def wraith_figure(kind, H):
    skin, robe, eye = WRAITHS[kind]
    k = H / 70.0
    f = Figure(head_rx=4.2 * k, head_ry=6.2 * k, neck_len=2.5 * k, torso_len=22 * k, chest=5.0 * k, waist=3.2 * k,
               upper_arm=13 * k, fore_arm=12 * k, arm_r=1.5 * k, hand_r=1.8 * k, thigh=13 * k, shin=14 * k,
               leg_r=1.7 * k, foot_len=3 * k, shoulder_drop=2 * k, hunch=8,
               skin=Tone(skin), top=Tone(robe), legs=Tone(robe).darker(0.2), feet=Tone(skin).darker(0.3),
               arm_tone=Tone(skin), face=eyes(eye))
    f.blood = BLOOD["black"]
    robe_t = Tone(robe)
    if kind == "cwraith":
        # The cyclops in a miner's coveralls, braces and belt, with a plate
        # of armour over the chest; boots instead of bare feet.
        f.face = cyclops(eye)
        f.top, f.legs, f.feet = MINER, MINER.darker(0.1), Tone("#2a2420")
        f.chest, f.waist, f.leg_r, f.arm_r, f.foot_len = 5.6 * k, 4.2 * k, 2.3 * k, 1.8 * k, 4.2 * k

        def miner(c, pts, fig, pose, j):
            body = c.polygon(pts)
            top_, hip = j["neck"], j["hip"]
            for side in (-1.8, 1.8):
                c.paint(c.limb(top_[0] + side * k, top_[1] + 1 * k, hip[0] + side * k, hip[1] - 2 * k, 0.6 * k) & body,
                        BRACES.base)
            c.paint(c.limb(hip[0] - 6 * k, hip[1] - 1.5 * k, hip[0] + 6 * k, hip[1] - 1.5 * k, 1.0 * k) & body, BRACES.dark)
            plate = c.ellipse(lerp(top_[0], hip[0], 0.3) + 1 * k, lerp(top_[1], hip[1], 0.3), 4.6 * k, 4.0 * k, j["up"]) & body
            c.part(plate, Tone("#6a7478"), shade=1)
        f.torso_look = miner
        return f

    def over(c, j, fig, pose):
        top_ = j["neck"]
        if pose.extra.get("tucked"):
            tucked_robe(c, j, fig, robe_t, k)
        else:
            hanging_robe(c, j, pose, robe_t, k)
        if kind == "dwraith":
            # The chieftain's fur mantle over the shoulders, a string of teeth.
            a = math.radians(j["up"])
            mx, my = top_[0] - math.sin(a) * -2.5 * k, top_[1] + math.cos(a) * 2.5 * k
            c.part(c.ellipse(mx - 0.5 * k, my, 6.5 * k, 3.6 * k, j["up"]), FUR)
            for i in range(4):
                t = (i - 1.5) / 1.5
                c.pixel(int(mx + t * 3.5 * k + 1.5 * k), int(my + 3.2 * k - abs(t) * 1.2 * k), rgb("#f0e8d0"))
    f.over_robe = over
    return f


def hanging_robe(c, j, pose, robe_t, k):
    """The robe from the chest to below the knees, its hem torn."""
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


def tucked_robe(c, j, fig, robe_t, k):
    """The robe of a figure balled up, wrapped round it: over the rounded
    back and the thighs drawn up to the chest, its torn hem over the knees."""
    kn = j["knee_f"]
    wrap = hull(fig.torso_points(j) + [(kn[0] + 3.5 * k * math.cos(a), kn[1] + 3.5 * k * math.sin(a))
                                       for a in (math.pi * i / 4.0 for i in range(8))])
    c.part(c.polygon(wrap), robe_t)
    # The hem's rags hang past the knee, away from the hips.
    hip = j["hip"]
    dx, dy = kn[0] - hip[0], kn[1] - hip[1]
    n = math.hypot(dx, dy) or 1.0
    ux, uy = dx / n, dy / n
    for side in (-1, 1):
        bx, by = kn[0] + ux * 3.5 * k - uy * side * 2.5 * k, kn[1] + uy * 3.5 * k + ux * side * 2.5 * k
        c.part(c.limb(bx - ux * 3 * k, by - uy * 3 * k, bx, by, 1.4 * k, 0.6 * k), robe_t, edge=False)


def hunch_figure(kind, H):
    skin, rags, scale, plates = HUNCHES[kind]
    k = H / 62.0
    f = Figure(head_rx=4.6 * k, head_ry=4.4 * k, neck_len=0.5 * k, torso_len=20 * k, chest=8.5 * k, waist=6 * k,
               upper_arm=13 * k, fore_arm=13 * k, arm_r=2.8 * k, hand_r=3.4 * k, thigh=11 * k, shin=11 * k,
               leg_r=3.4 * k, foot_len=6 * k, shoulder_drop=3 * k, hunch=55,
               skin=Tone(skin), top=Tone(skin), legs=Tone(skin).darker(0.1), feet=Tone(skin).darker(0.35),
               arm_tone=Tone(skin),
               face=hungry_face("#ffe060", horns=Tone("#e0d6c0") if kind == "bhunch" else None))
    f.blood = BLOOD["red"]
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
            plate = c.ellipse(bx - 1 * k, by - 1.5 * k, 8 * k, 5.5 * k, j["up"] - 10)
            c.part(plate, plate_t)
            c.paint(c.limb(bx - 6 * k, by, bx + 5 * k, by - 4 * k, 0.6 * k) & plate, plate_t.dark)
            for i in range(3):
                c.pixel(int(bx - 4 * k + i * 3.5 * k), int(by - 3.5 * k + i * 0.6 * k), plate_t.light)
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
    """The upper arm from the shoulder to the origin, where the arm object
    that holds the weapon is drawn."""
    sh = j["shoulder"]
    tone = fig.arm_tone or fig.top
    arm = c.limb(sh[0], sh[1], s.ox + 0.5, s.oy + 0.5, fig.arm_r + 0.3, fig.arm_r)
    c.part(arm, tone)
    bands = getattr(fig, "arm_bands", None)
    if bands:
        dx, dy = s.ox + 0.5 - sh[0], s.oy + 0.5 - sh[1]
        n = math.hypot(dx, dy) or 1.0
        for t in (0.3, 0.45):
            x, y = sh[0] + dx * t, sh[1] + dy * t
            r = fig.arm_r + 1
            c.paint(c.limb(x - dy / n * r, y + dx / n * r, x + dy / n * r, y - dx / n * r, 0.5) & arm.eroded(), bands)


def pose_for(kind_family, action, t, k, n, fig, s):
    cx, floor, H = box_metrics(s)
    if action == "walk":
        if kind_family == "hunch":
            p = walk_pose(t, stride=24, knee=40, arm=18, lean=28)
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
        tuck, radius, crown = roll_of(kind_family, H)
        p = tuck.pose(fig, (cx, floor - radius), 360.0 * t, crown)
    elif action == "howl":
        u = 0.5 - 0.5 * math.cos(2 * math.pi * t)
        p = Pose(lean=lerp(-4, -12, u) + 2.0 * wave(t), neck=lerp(-10, -34, u))
        p.arm_b, p.arm_f = (lerp(-30, -90, u), lerp(40, 70, u)), (lerp(30, 100, u), lerp(40, 20, u))
        p.leg_f, p.leg_b = (12, 8), (-10, 6)
        p.extra["sway"] = 1.5 * wave(t)
        p.extra["mouth"] = u
        fig.ground(p, floor)
    else:  # die, headshot
        u = ease(min(1.0, k / max(1.0, n - 2.0)))
        p = fall_pose(u)
        p.hip = (cx, floor - H * 0.45)
        fig.ground(p, floor)
    if action not in ("roll", "die", "headshot"):
        j = fig.transformed(p)
        p.hip = (p.hip[0] + cx - j["hip"][0], p.hip[1])
    return p


def stump(c, hc, up, fig, pose):
    """The neck where the head was, bleeding in the family's blood."""
    a = math.radians(up)
    x, y = hc[0] - math.sin(a) * fig.head_ry * 0.7, hc[1] + math.cos(a) * fig.head_ry * 0.7
    c.part(c.ellipse(x, y, fig.head_rx * 0.6, fig.head_ry * 0.35, up), blood_of(fig))


def spray(c, hc, k, scale, blood=None):
    """Blood thrown up from the neck over the first frames of a beheading."""
    tone = blood or BLOOD["red"]
    for i in range(6 + 2 * k):
        a = math.radians(i * 57 + k * 23)
        r, d = (2 + k * 2 + (i % 3)) * scale, (1.6 - 0.3 * (i % 2)) * scale
        # The drops stay under the frame's top.
        y = max(hc[1] + math.sin(a) * r - 1, d + 1.5)
        c.paint(c.disc(hc[0] + math.cos(a) * r, y, d), tone.light if i % 3 == 0 else tone.base)


def figure_for(family, kind, H):
    return {"gol": gol_figure, "wraith": wraith_figure, "hunch": hunch_figure}[family](kind, H)


def held(k, n):
    """The pose a frame of a death animation shows: the corpse holds its
    second to last frame and shows the last one when its room is entered
    again, so the two are the same pose (the last with its blood pooled,
    `blood_pool`)."""
    return min(k, n - 2) if n > 2 else k


def blood_pool(c, tone):
    """A pool of blood on the floor under a corpse that has lain a while:
    a flat ellipse on the lowest row the body fills, under its middle."""
    box = c.opaque.box()
    if not box:
        return
    l, t, r, b = box
    cx, w = (l + r + 1) / 2.0, r - l + 1
    pool = c.ellipse(cx, b + 0.2, max(3.0, w * 0.32), 1.6)
    c.paint(pool, tone.base)
    c.paint(pool.top_edge() & pool, tone.dark)


def actor(s, family, kind, action, helmet=None, armed=True):
    n = s.count(COUNTS[action if action in COUNTS else "walk"])
    dying = action in ("die", "headshot")

    def paint(sp, t, k, back=0.0, scale=1.0, drop=0):
        cx, floor, H = box_metrics(sp)
        H *= scale
        fig = figure_for(family, kind, H)
        helmet_hook(fig, helmet, H / 64.0)
        p = pose_for(family, action, t, k, n, fig, sp)
        if dying:
            p.hip = (p.hip[0] - back, p.hip[1])
        if drop:
            p.hip, p.pivot = (p.hip[0], p.hip[1] + drop), (p.pivot[0], p.pivot[1] + drop)
        if armed and family != "hunch" and action == "walk":
            p.front_arm = False
        if action == "headshot":
            # The corpse of a beheading has no head from its first frame.
            fig.head_look = stump
        c = Canvas(sp.w, sp.h)
        if action == "roll":
            roll_of(family, H)[0].shade(c, fig, p.pivot)
        j = draw_figure(c, fig, p)
        if not p.front_arm:
            pinned(c, fig, j, sp)
        if action == "headshot" and k < 3:
            spray(c, j["head"], k, H / 64.0, blood_of(fig))
        if dying:
            # It falls on the floor its box comes to rest on.
            c = resting(c, int(floor) - 1)
        if action == "howl":
            hc = j["head"]
            a = math.radians(j["head_up"])
            mx, my = hc[0] + math.cos(a) * fig.head_rx * 0.6 - math.sin(a) * fig.head_ry * -0.45, \
                hc[1] + math.sin(a) * fig.head_rx * 0.6 + math.cos(a) * fig.head_ry * 0.45
            c.paint(c.ellipse(mx, my, 1.2 + p.extra["mouth"], 0.8 + 1.6 * p.extra["mouth"], j["head_up"]), OUTLINE)
        return c, fig

    if dying:
        # The body falls back into the frame as it falls, so that the corpse
        # lies whole inside it.
        kept = [held(k, n) for k in range(n)]
        fit = lie_within(s, lambda sp, k, b, sc: finish(paint(sp, kept[k] / float(n), kept[k], b, sc)[0]),
                         [ease(min(1.0, k / max(1.0, n - 2.0))) for k in kept])

    def frame(t, k):
        if action == "roll":
            return settled(lambda drop: finish(paint(s, t, k, drop=drop)[0]), s.box[3])
        if not dying:
            c, _ = paint(s, t, k)
            return finish(c)
        lain = k == n - 1 and n > 2
        c, fig = paint(s, held(k, n) / float(n), held(k, n), *fit[k])
        if lain:
            blood_pool(c, blood_of(fig))
        return finish(c)
    return frames_of(n, frame)


def finish(c):
    c.outline(OUTLINE)
    return c


# ---------------------------------------------------------------- pieces

# What each frame of a body's pieces shows. An explosion throws frame 0 from
# the top of the body and frame 4 from its feet; the arm that drops its
# weapon throws frame 3, the arm.
PIECES = ("head", "chest", "belly", "arm", "forearm", "leg")


def wound(c, x, y, rx, ry, angle, fig):
    c.part(c.ellipse(x, y, rx, ry, angle), blood_of(fig), edge=False, shade=1)


def body_piece(c, fig, role, x, y, k):
    """Draws one piece of the body with its middle near (x, y): the part as
    the living body wears it, cut where it tore off, the cut bleeding."""
    p = Pose(lean=0, neck=0, front_arm=True)
    p.hip = (x, y)
    if role == "head":
        p.hip = (x, y + fig.torso_len + fig.neck_len + fig.head_ry * 0.8)
        p.neck = 15
        j = fig.joints(p)
        fig.draw_head(c, j, p)
        hc, up = j["head"], j["head_up"]
        a = math.radians(up)
        wound(c, hc[0] - math.sin(a) * fig.head_ry * 0.85, hc[1] + math.cos(a) * fig.head_ry * 0.85,
              fig.head_rx * 0.55, fig.head_ry * 0.25, up, fig)
        return
    if role in ("chest", "belly"):
        p.hip = (x, y + fig.torso_len * (0.75 if role == "chest" else 0.25))
        p.lean = 8 if role == "chest" else -6
        j = fig.joints(p)
        part = Canvas(c.w, c.h)
        part.part(part.polygon(fig.torso_points(j)), fig.top)
        if fig.torso_look:
            fig.torso_look(part, fig.torso_points(j), fig, p, j)
        robe = getattr(fig, "over_robe", None)
        if robe and role == "belly":
            # The robe's skirt, torn off above the knees.
            robe(part, j, fig, p)
            part.erase(part.rect(0, j["hip"][1] + fig.thigh * 0.55, c.w, c.h))
        mid = j["mid"]
        cut = mid[1] + (1.0 * k if role == "chest" else -1.0 * k)
        if role == "chest":
            part.erase(part.rect(0, cut, c.w, c.h))
            top_ = j["neck"]
            wound(part, top_[0], top_[1] + 0.5 * k, fig.head_rx * 0.55, fig.head_ry * 0.25, j["up"], fig)
        else:
            part.erase(part.rect(0, 0, c.w, cut))
        half = (fig.chest + fig.waist) / 2
        wound(part, mid[0] + (0.5 * k if role == "chest" else 0), cut, half * 0.9, 1.3 * k, j["lean"], fig)
        c.paste(part, 0, 0)
        return
    if role in ("arm", "forearm"):
        # The arm lies across the frame; the other arm is straighter and
        # lies the other way.
        bend = (55, 40) if role == "arm" else (-60, 15)
        sx = x - (fig.upper_arm + fig.fore_arm) * (0.3 if role == "arm" else -0.3)
        sy = y - fig.upper_arm * 0.3
        j = {"shoulder": (sx, sy)}
        el = at(sx, sy, fig.upper_arm, bend[0] + (0 if role == "arm" else 0))
        wr = at(el[0], el[1], fig.fore_arm, bend[0] + bend[1])
        j["elbow_f"], j["wrist_f"] = el, wr
        fig.draw_arm(c, j, "f", fig.arm_tone or fig.top, p)
        wound(c, sx, sy, fig.arm_r * 0.9, fig.arm_r * 0.6, bend[0] + 90, fig)
        return
    # The leg, from the hip to the foot, bent at the knee.
    p.hip = (x - 2 * k, y - (fig.thigh + fig.shin) * 0.45)
    p.leg_f = (25, 35)
    j = fig.joints(p)
    fig.draw_leg(c, j, "f", fig.legs, fig.feet)
    hp = j["hip"]
    wound(c, hp[0] + 1.2, hp[1], fig.leg_r * 0.95, fig.leg_r * 0.55, 25, fig)


def pieces(s, family, kind):
    n = s.count(len(PIECES))
    H = box_metrics(s)[2]

    def frame(t, k):
        fig = figure_for(family, kind, H)
        role = PIECES[k % len(PIECES)]
        c = centred(s, lambda cv, x, y: body_piece(cv, fig, role, x, y, H / 78.0))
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
            # The straw's tufts end inside the frame.
            c.part(c.limb(cx + s * 19 * k, top + 26 * k, cx + s * (20.5 + 0.6 * i) * k, top + (23 + 3 * i) * k, 0.8 * k),
                   STRAW, shade=0)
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


def straw_tuft(c, x, y, angle, n=4, length=6.0):
    """Straws sticking out of a torn end, fanned about `angle` (degrees,
    0 pointing right, clockwise on screen)."""
    for i in range(n):
        a = math.radians(angle + (i - (n - 1) / 2.0) * 22)
        c.part(c.limb(x, y, x + math.cos(a) * length * (0.8 + 0.1 * (i % 3)), y + math.sin(a) * length, 0.8), STRAW,
               shade=0)


def scarecrow_piece(c, role, x, y, k):
    """The straw man's pieces, in the order its limbs take their frames:
    the head, the coat's top and its bottom, the two sleeves, the pole."""
    if role == "head":
        c.part(c.ellipse(x, y + 1 * k, 6.5 * k, 7 * k), SACK)
        c.pixel(int(x + 2 * k), int(y), OUTLINE)
        c.pixel(int(x - 2 * k), int(y), OUTLINE)
        c.paint(c.limb(x - 3 * k, y + 4 * k, x + 3 * k, y + 4 * k, 0.5), SACK.line)
        c.part(c.ellipse(x, y - 5 * k, 9 * k, 2 * k), HAT)
        c.part(c.ellipse(x, y - 8 * k, 5 * k, 4 * k), HAT)
        straw_tuft(c, x, y + 7.5 * k, 90, 3, 4 * k)
    elif role in ("torso1", "torso2"):
        top = role == "torso1"
        c.part(c.rect(x - 1.5 * k, y - 10 * k, 3 * k, 20 * k), POLE)
        if top:
            c.part(c.polygon([(x - 9 * k, y - 6 * k), (x + 9 * k, y - 6 * k), (x + 8 * k, y + 6 * k), (x - 8.5 * k, y + 6 * k)]),
                   CLOTH)
            c.part(c.rect(x - 12 * k, y - 4 * k, 24 * k, 3 * k), POLE)
            straw_tuft(c, x - 4 * k, y + 6 * k, 100)
            straw_tuft(c, x + 4 * k, y + 6 * k, 80)
        else:
            c.part(c.polygon([(x - 8.5 * k, y - 6 * k), (x + 8 * k, y - 6 * k), (x + 7 * k, y + 6 * k), (x + 2 * k, y + 3 * k),
                              (x - 3 * k, y + 7 * k), (x - 8 * k, y + 4 * k)]), CLOTH)
            straw_tuft(c, x - 3 * k, y - 6 * k, 270)
            straw_tuft(c, x + 3 * k, y - 6 * k, 260)
    elif role in ("arm1", "arm2"):
        s = 1 if role == "arm1" else -1
        c.part(c.limb(x - s * 8 * k, y + s * 1 * k, x + s * 6 * k, y - s * 1 * k, 3 * k, 2.5 * k), CLOTH)
        straw_tuft(c, x + s * 8 * k, y - s * 1 * k, 0 if s > 0 else 180, 3, 5 * k)
        straw_tuft(c, x - s * 10 * k, y + s * 1 * k, 180 if s > 0 else 0, 3, 3 * k)
    else:
        c.part(c.rect(x - 1.5 * k, y - 14 * k, 3 * k, 28 * k), POLE)
        straw_tuft(c, x, y - 14 * k, 270, 4, 5 * k)


SCARECROW_PIECES = ("head", "torso1", "torso2", "arm1", "arm2", "leg")


@painter(r"spr_scarecrow_pieces")
def scarecrow_pieces(s):
    H = min(box_metrics(s)[2], s.h - 1)
    k = H / 70.0

    def frame(t, n):
        role = SCARECROW_PIECES[n % len(SCARECROW_PIECES)]
        c = centred(s, lambda cv, x, y: scarecrow_piece(cv, role, x, y, k))
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(len(SCARECROW_PIECES)), frame)


@painter(r"spr_strawbits")
def strawbits(s):
    """A few loose straws, shed by a flying limb."""
    def frame(t, n):
        c = Canvas(s.w, s.h)
        for i in range(3):
            a = math.radians(i * 64 + n * 40 + 10)
            x, y = s.ox + 0.5 + math.cos(a) * 1.5, s.oy + 0.5 + math.sin(a) * 1.0
            c.part(c.limb(x, y, x + math.cos(a + 1.2) * 5, y + math.sin(a + 1.2) * 3, 0.7), STRAW, shade=0)
        c.outline(OUTLINE)
        return c
    return frames_of(s.count(1), frame)
