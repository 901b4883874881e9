"""Bodies built from parts and posed by their joints: a figure on two legs
(head, neck, torso, two arms, two legs, the family's features) and helpers
for cycles. A pose names the joints' angles; the body works out where every
part lies, and each family decides what its parts look like.

Angles are in degrees. A limb's angle is measured from straight down,
positive turning forward (towards the way the figure faces, +x); the torso's
lean is measured from straight up, positive leaning forward. Figures face
right; the game mirrors them by the sign of image_xscale.
"""
import math

from .canvas import Canvas, Tone, at, rotate

TAU = 2 * math.pi


def wave(t, phase=0.0):
    """sin over a cycle of length 1."""
    return math.sin(TAU * (t + phase))


def cwave(t, phase=0.0):
    return math.cos(TAU * (t + phase))


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Pose:
    """Where the figure stands and how its joints bend. `hip` is the hip
    joint; `turn` turns the whole figure about `pivot` (clockwise on screen)."""

    def __init__(self, **kw):
        self.hip = (0.0, 0.0)
        self.lean = 0.0           # torso from upright, forward positive
        self.neck = 0.0           # head tilt on top of the lean
        self.arm_b = (0.0, 10.0)  # back arm: shoulder angle, elbow bend
        self.arm_f = (0.0, 10.0)  # front arm
        self.leg_b = (0.0, 0.0)   # back leg: hip angle, knee bend
        self.leg_f = (0.0, 0.0)
        self.foot_b = 0.0         # foot angle change (toes down positive)
        self.foot_f = 0.0
        self.turn = 0.0
        self.pivot = None
        self.front_arm = True     # False: the arm object draws the front arm
        self.upper_only = False   # front arm down to the elbow only
        self.extra = {}
        for k, v in kw.items():
            setattr(self, k, v)


class Figure:
    """A figure on two legs. Sizes are pixels; subclasses or the `look`
    callbacks give the parts their shapes and tones."""

    def __init__(self, **kw):
        self.head_rx, self.head_ry = 5.0, 5.5
        self.neck_len = 2.0
        self.torso_len = 20.0
        self.chest = 6.0          # half width at the shoulders
        self.waist = 4.5          # half width at the hips
        self.upper_arm, self.fore_arm, self.arm_r = 9.0, 8.0, 2.2
        self.hand_r = 2.0
        self.thigh, self.shin, self.leg_r = 14.0, 13.0, 2.6
        self.foot_len = 5.0
        self.shoulder_drop = 2.5  # shoulders below the torso's top
        self.hunch = 0.0          # the upper back bends forward by this
        self.skin = Tone("#e8bf98")
        self.top = Tone("#3d7db8")     # shirt or body
        self.arm_tone = None           # sleeves; the top's tone by default
        self.legs = Tone("#3a4260")
        self.feet = Tone("#4a3426")
        self.hand = None               # the skin by default
        self.hair = Tone("#3b2a20")
        self.face = None               # callback(canvas, head centre, up angle, figure)
        self.torso_look = None         # callback(canvas, points, figure, pose) after the torso
        self.head_look = None          # callback(canvas, centre, up, figure, pose) replaces the head
        self.over = None               # callback(canvas, joints, figure, pose) drawn last
        for k, v in kw.items():
            setattr(self, k, v)

    # -------------------------------------------------------------- joints
    def height(self):
        return self.head_ry * 2 + self.neck_len + self.torso_len + self.thigh + self.shin + 1

    def joints(self, pose):
        j = {}
        hx, hy = pose.hip
        j["hip"] = (hx, hy)
        lean = pose.lean
        # The torso bends at mid height by the hunch.
        mid = (hx + math.sin(math.radians(lean)) * self.torso_len / 2,
               hy - math.cos(math.radians(lean)) * self.torso_len / 2)
        up = lean + self.hunch
        top = (mid[0] + math.sin(math.radians(up)) * self.torso_len / 2,
               mid[1] - math.cos(math.radians(up)) * self.torso_len / 2)
        j["mid"], j["neck"] = mid, top
        j["lean"], j["up"] = lean, up
        sh = (top[0] - math.sin(math.radians(up)) * self.shoulder_drop,
              top[1] + math.cos(math.radians(up)) * self.shoulder_drop)
        j["shoulder"] = sh
        head_up = up + pose.neck
        nk = (top[0] + math.sin(math.radians(head_up)) * self.neck_len,
              top[1] - math.cos(math.radians(head_up)) * self.neck_len)
        hc = (nk[0] + math.sin(math.radians(head_up)) * self.head_ry,
              nk[1] - math.cos(math.radians(head_up)) * self.head_ry)
        j["head"], j["head_up"] = hc, head_up
        j["crown"] = (hc[0] + math.sin(math.radians(head_up)) * self.head_ry,
                      hc[1] - math.cos(math.radians(head_up)) * self.head_ry)
        for side, (a, bend) in (("b", pose.arm_b), ("f", pose.arm_f)):
            el = at(sh[0], sh[1], self.upper_arm, a + lean * 0.3)
            wr = at(el[0], el[1], self.fore_arm, a + lean * 0.3 + bend)
            j["elbow_" + side], j["wrist_" + side] = el, wr
        for side, (a, bend), fa in (("b", pose.leg_b, pose.foot_b), ("f", pose.leg_f, pose.foot_f)):
            kn = at(hx, hy, self.thigh, a)
            an = at(kn[0], kn[1], self.shin, a - bend)
            toe = at(an[0], an[1], self.foot_len, a - bend + 90 - fa)
            j["knee_" + side], j["ankle_" + side], j["toe_" + side] = kn, an, toe
        return j

    def ground(self, pose, floor):
        """The pose moved up or down so that its lowest foot stands on the
        floor row."""
        j = self.joints(pose)
        low = max(j["ankle_b"][1], j["ankle_f"][1], j["toe_b"][1], j["toe_f"][1])
        # The feet's own thickness stands on the floor row too: a large
        # figure's thick feet would sink a pixel or more past it.
        sole = max(max(j["ankle_" + s][1] + self.leg_r * 0.85, j["toe_" + s][1] + self.leg_r * 0.6) for s in "bf")
        drop = floor - 1.5 - low
        if floor + 0.5 - sole < drop - 1:
            drop = floor + 0.5 - sole
        hx, hy = pose.hip
        pose.hip = (hx, hy + drop)
        return pose

    def place_crown(self, pose, x, y):
        """The pose moved so that the crown of the head lies on (x, y)."""
        j = self.transformed(pose)
        cx, cy = j["crown"]
        hx, hy = pose.hip
        pose.hip = (hx + x - cx, hy + y - cy)
        if pose.pivot and not isinstance(pose.pivot, str):
            pose.pivot = (pose.pivot[0] + x - cx, pose.pivot[1] + y - cy)
        return pose

    def transformed(self, pose):
        j = self.joints(pose)
        if not pose.turn:
            return j
        # The pivot is a point, or the name of the joint the figure turns on.
        px, py = j[pose.pivot] if isinstance(pose.pivot, str) else pose.pivot or j["mid"]
        out = {}
        for k, v in j.items():
            if isinstance(v, tuple):
                out[k] = rotate([v], px, py, pose.turn)[0]
            else:
                out[k] = v
        for k in ("lean", "up", "head_up"):
            out[k] = j[k] + pose.turn
        return out

    # -------------------------------------------------------------- drawing
    def torso_points(self, j):
        """The torso as a polygon: shoulders to hips, bending at the middle."""
        up, lean = math.radians(j["up"]), math.radians(j["lean"])
        mid_w = (self.chest + self.waist) / 2 + 0.4
        nx_u, ny_u = math.cos(up), math.sin(up)
        nx_l, ny_l = math.cos(lean), math.sin(lean)
        top, mid, hip = j["neck"], j["mid"], j["hip"]
        return [(top[0] - nx_u * self.chest * 0.8, top[1] - ny_u * self.chest * 0.8),
                (top[0] + nx_u * self.chest * 0.8, top[1] + ny_u * self.chest * 0.8),
                (top[0] + nx_u * self.chest + math.sin(up) * -1.5, top[1] + ny_u * self.chest + math.cos(up) * 1.5),
                (mid[0] + nx_l * mid_w, mid[1] + ny_l * mid_w),
                (hip[0] + nx_l * self.waist, hip[1] + ny_l * self.waist),
                (hip[0] + nx_l * self.waist * 0.9 + math.sin(lean) * -1, hip[1] + ny_l * self.waist + 2),
                (hip[0] - nx_l * self.waist * 0.9 + math.sin(lean) * -1, hip[1] - ny_l * self.waist + 2),
                (hip[0] - nx_l * self.waist, hip[1] - ny_l * self.waist),
                (mid[0] - nx_l * mid_w, mid[1] - ny_l * mid_w),
                (top[0] - nx_u * self.chest + math.sin(up) * -1.5, top[1] - ny_u * self.chest + math.cos(up) * 1.5)]

    def draw_arm(self, c, j, side, tone, pose, upper_only=False):
        sh, el, wr = j["shoulder"], j["elbow_" + side], j["wrist_" + side]
        c.part(c.limb(sh[0], sh[1], el[0], el[1], self.arm_r + 0.3, self.arm_r), tone)
        if upper_only:
            return
        c.part(c.limb(el[0], el[1], wr[0], wr[1], self.arm_r, self.arm_r * 0.85), tone)
        hand = self.hand or self.skin
        if side == "b":
            hand = hand.darker(0.2)
        c.part(c.disc(wr[0], wr[1], self.hand_r), hand)

    def draw_leg(self, c, j, side, legs, feet):
        hp, kn, an, toe = j["hip"], j["knee_" + side], j["ankle_" + side], j["toe_" + side]
        off = 1.2 if side == "f" else -1.2
        c.part(c.limb(hp[0] + off, hp[1], kn[0], kn[1], self.leg_r + 0.4, self.leg_r), legs)
        c.part(c.limb(kn[0], kn[1], an[0], an[1], self.leg_r, self.leg_r * 0.85), legs)
        c.part(c.limb(an[0], an[1], toe[0], toe[1], self.leg_r * 0.75, self.leg_r * 0.6), feet)

    def draw_head(self, c, j, pose):
        hc, up = j["head"], j["head_up"]
        if self.head_look:
            self.head_look(c, hc, up, self, pose)
            return
        c.part(c.ellipse(hc[0], hc[1], self.head_rx, self.head_ry, up), self.skin)
        if self.face:
            self.face(c, hc, up, self)

    def draw(self, c, pose):
        j = self.transformed(pose)
        arm = self.arm_tone or self.top
        self.draw_arm(c, j, "b", arm.darker(0.3), pose)
        self.draw_leg(c, j, "b", self.legs.darker(0.3), self.feet.darker(0.3))
        c.part(c.polygon(self.torso_points(j)), self.top)
        if self.torso_look:
            self.torso_look(c, self.torso_points(j), self, pose, j)
        self.draw_leg(c, j, "f", self.legs, self.feet)
        self.draw_head(c, j, pose)
        if pose.front_arm:
            self.draw_arm(c, j, "f", arm, pose)
        elif pose.upper_only:
            self.draw_arm(c, j, "f", arm, pose, upper_only=True)
        if self.over:
            self.over(c, j, self, pose)
        return j


# ---------------------------------------------------------------- cycles

def walk_pose(t, stride=28.0, knee=42.0, arm=22.0, lean=4.0, run=False):
    """A step cycle: t from 0 to 1 is two steps, the front leg first."""
    s = wave(t)
    p = Pose(lean=lean + (6 if run else 0) + 1.5 * abs(cwave(t)))
    p.leg_f = (stride * s, 8 + knee * max(0.0, cwave(t)) + (10 if run else 0) * max(0.0, -s))
    p.leg_b = (-stride * s, 8 + knee * max(0.0, -cwave(t)) + (10 if run else 0) * max(0.0, s))
    p.foot_f = 12 * max(0.0, -s)
    p.foot_b = 12 * max(0.0, s)
    p.arm_b = (arm * s, 20 + 15 * max(0.0, s))
    p.arm_f = (-arm * s, 20 + 15 * max(0.0, -s))
    return p


def fall_pose(u):
    """The fall of a death, from standing (u 0) to lying (u 1): the knees
    give, the body topples forward on its toes, turning a quarter round, and
    lies straight on its face, as long as it stood tall, the front arm
    thrown out before it and the back one under it. The caller places the
    hip and rests the picture on the floor (`resting`)."""
    p = Pose(front_arm=True)
    give = math.sin(math.pi * min(1.0, u * 1.2))    # the knees give, then the legs lie straight
    p.lean = lerp(-6, 0, u) + 16 * give
    p.neck = lerp(-10, 6, u)
    p.leg_f = (lerp(4, -2, u) + 12 * give, lerp(6, 8, u) + 44 * give * (1 - u))
    p.leg_b = (lerp(-6, -8, u) + 8 * give, lerp(4, 14, u) + 36 * give * (1 - u))
    p.arm_b = (lerp(-40, 70, u), lerp(20, 40, u))
    p.arm_f = (lerp(-70, 105, u), lerp(30, 30, u))
    p.turn, p.pivot = lerp(0, 88, u), "toe_f"
    return p


def resting(c, floor, body=None):
    """The picture moved up or down so that its lowest pixel (or the
    lowest of `body`, a picture of what bears its weight) lies on the floor
    row."""
    rows = [y for y in range(c.h) if c.opaque.rows[y]]
    if not rows:
        return c
    low = [y for y in range(c.h) if (body or c).opaque.rows[y]]
    drop = floor - (low or rows)[-1]
    if not drop:
        return c
    out = Canvas(c.w, c.h)
    row = c.w * 4
    for y in rows:
        ty = y + drop
        if 0 <= ty < c.h:
            out.px[ty * row:(ty + 1) * row] = c.px[y * row:(y + 1) * row]
            out.opaque.rows[ty] = c.opaque.rows[y]
    return out


def lie_within(s, paint, us, margin=1, pad=48):
    """How a death's fall keeps the body inside its frame: for each frame
    (its fall from 0 standing to 1 lying, in `us`) the distance the body
    has moved back (against the way it faces) and the scale it is drawn at.
    `paint(sprite, k, back, scale)` draws frame k on a sprite's frame. The
    body lies whole within `margin` pixels of the frame's sides: moved back
    as it falls, and drawn smaller, growing so as it falls, only where the
    lying body is longer than the frame is wide."""
    room = s.w - 2 * margin
    wide = s.padded(pad)

    def extent(k, back, scale):
        l, _, r, _ = paint(wide, k, back, scale).opaque.box()
        return l - pad, r - pad

    def fitting(k, scale):
        for _ in range(6):
            l, r = extent(k, 0.0, scale)
            if r - l + 1 <= room:
                break
            scale *= (room - 0.5) / float(r - l + 1)
        return scale, l, r

    small = fitting(len(us) - 1, 1.0)[0]
    out = []
    for k, u in enumerate(us):
        scale, l, r = fitting(k, lerp(1.0, small, u))
        need = max(0.0, r - (s.w - 1 - margin))
        back = min(max(need, out[-1][0] if out else 0.0), max(0.0, l - margin))
        out.append((back, scale))
    return out


def curled(fig, bulge):
    """The torso of a figure balled up: one curve from the neck through the
    middle of the back to the hips, the back bowed out `bulge` pixels more
    than the torso's bend gives, and the seat rounded under the hips. Set
    as a figure's `torso_points`."""
    def points(j):
        top, mid, hip = j["neck"], j["mid"], j["hip"]
        dx, dy = hip[0] - top[0], hip[1] - top[1]
        n = math.hypot(dx, dy) or 1.0
        bx, by = -dy / n, dx / n           # towards the back
        # The curve's control point, so that it passes through the middle.
        cx = 2 * mid[0] - (top[0] + hip[0]) / 2 + bx * bulge * 2
        cy = 2 * mid[1] - (top[1] + hip[1]) / 2 + by * bulge * 2
        back, front = [], []
        steps = 10
        for i in range(steps + 1):
            t = i / float(steps)
            x = (1 - t) ** 2 * top[0] + 2 * t * (1 - t) * cx + t * t * hip[0]
            y = (1 - t) ** 2 * top[1] + 2 * t * (1 - t) * cy + t * t * hip[1]
            tx = 2 * (1 - t) * (cx - top[0]) + 2 * t * (hip[0] - cx)
            ty = 2 * (1 - t) * (cy - top[1]) + 2 * t * (hip[1] - cy)
            m = math.hypot(tx, ty) or 1.0
            nx, ny = -ty / m, tx / m
            w = lerp(fig.chest, fig.waist, t)
            back.append((x + nx * w, y + ny * w))
            front.append((x - nx * w, y - ny * w))
        # The seat: a half round under the hips.
        tx, ty = hip[0] - cx, hip[1] - cy
        m = math.hypot(tx, ty) or 1.0
        tx, ty = tx / m, ty / m
        nx, ny = -ty, tx
        seat = [(hip[0] + nx * math.cos(a) * fig.waist + tx * math.sin(a) * fig.waist,
                 hip[1] + ny * math.cos(a) * fig.waist + ty * math.sin(a) * fig.waist)
                for a in (math.pi * i / 6.0 for i in range(1, 6))]
        return back + seat + front[::-1]
    return points


class Tuck:
    """How a figure balls up for a roll, upright and facing right: its
    neck's top `neck` pixels over the ball's middle with the head upright
    on it; the torso leant by `lean`, bent by `hunch` and bowed out by
    `bulge` (`curled`), so the back is rounded behind; the front leg's hip
    angle and knee bend `leg` draw the knee up before the chest, the back
    leg `spread` less; the feet turned by `foot`; the arms' shoulder angles
    and elbow bends (the front arm None where the arm object draws it)."""

    def __init__(self, neck, lean, hunch, bulge, leg, foot, arm_b, arm_f=None, spread=(8, 6), hollow=0.0):
        self.neck, self.lean, self.hunch, self.bulge = neck, lean, hunch, bulge
        self.leg, self.foot, self.arm_b, self.arm_f, self.spread = leg, foot, arm_b, arm_f, spread
        self.hollow = hollow

    def scaled(self, k):
        """The same tuck for a figure k times as large: its lengths in
        pixels by k, its angles as they are."""
        if k == 1.0:
            return self
        return Tuck(self.neck * k, self.lean, self.hunch, self.bulge * k, self.leg, self.foot, self.arm_b, self.arm_f,
                    self.spread, self.hollow * k)

    def shade(self, c, fig, middle):
        """The hollow between the curled body and the legs, in the body's
        shadow: drawn before the figure."""
        if self.hollow:
            c.part(c.disc(middle[0], middle[1], self.hollow), fig.top.darker(0.45), edge=False)

    def pose(self, fig, middle, turn, crown=None):
        """The figure balled up about `middle` and turned there by `turn`
        degrees (clockwise on screen: a roll forward); the head drawn out or
        in along the neck to put its crown `crown` pixels from the middle."""
        fig.torso_points = curled(fig, self.bulge)
        if crown is not None:
            fig.neck_len = crown - self.neck - 2 * fig.head_ry
        fig.hunch = self.hunch
        p = Pose(lean=self.lean, neck=-(self.lean + self.hunch), front_arm=self.arm_f is not None)
        p.leg_f = self.leg
        p.leg_b = (self.leg[0] - self.spread[0], self.leg[1] - self.spread[1])
        p.foot_f = p.foot_b = self.foot
        p.arm_b = self.arm_b
        if self.arm_f:
            p.arm_f = self.arm_f
        top = fig.joints(p)["neck"]
        p.hip = (middle[0] - top[0], middle[1] - self.neck - top[1])
        p.turn, p.pivot = turn, middle
        p.extra["tucked"] = True
        return p


def hull(points):
    """The convex hull of points, in order round it."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def settled(draw, floor, tries=3):
    """The picture `draw(drop)` draws with its figure moved `drop` pixels
    down, for the drop that puts its lowest row on the floor row: a ball
    not quite round rises and sinks a pixel or two as it turns."""
    drop = 0
    for _ in range(tries):
        c = draw(drop)
        rows = [y for y in range(c.h) if c.opaque.rows[y]]
        if not rows or rows[-1] == floor:
            break
        drop += floor - rows[-1]
    return c


def frames_of(n, fn):
    """fn(t, k) for each of n frames, t running from 0 up to 1."""
    return [fn(k / float(n), k) for k in range(n)]
