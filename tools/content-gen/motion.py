"""The frames of sprites whose frames are steps of something: a throw, a
swing or a thrust of the arm, a fountain's flow, the pieces of a broken
thing, and the states of pickups and buttons (plain, highlighted, locked).

generate.py asks `frame_lines` for each frame; None means the sprite is
drawn by its family as before.
"""
import math
import re

# The arm's throws: frame 0 drawn back, the last frame the hand at rest.
# What the hand holds, and whether it still holds it on the last frame.
THROWS = {
    "spr_arm_torch_throw": (("#6e4620", "#ffb43c"), False),
    "spr_arm_glowstick": (("#3cff6e", "#b4ffc8"), True),
    "spr_arm_glowstick_blue": (("#3c8cff", "#b4d2ff"), True),
    "spr_arm_glowstick_purple": (("#b43cff", "#e6b4ff"), True),
    "spr_arm_glowstick_orange": (("#ff8c1e", "#ffd2a0"), True),
    "spr_arm_nade": (("#3c6e28", "#a0c878"), True),
}
# Blows of the arm: swings sweep the blade from high to low, thrusts push
# it out and draw it back.
SWINGS = ("spr_arm_axe_swing", "spr_arm_cleaver_swing", "spr_arm_katana_swing", "spr_arm_pick_swing",
          "spr_arm_knife_slash", "spr_arm_trowel_slash", "spr_arm_exgol_swing", "spr_dwraith_arm_cleaver")
THRUSTS = ("spr_arm_knife_stab", "spr_arm_trowel_stab")
FOUNTAINS = ("spr_save_fountain", "spr_save_fountain_highlight", "spr_health_fountain")
# Frame 0 the whole thing, the later frames its pieces.
BREAKS = ("spr_mushroom1", "spr_mushroom2", "spr_mushroom3", "spr_barrel", "spr_rock_pile")
# Every frame a piece.
PIECES = ("spr_vase_pieces", "spr_vase_small_pieces", "spr_armor_roach_pieces")
# Buttons whose second frame is the hovered look.
BUTTONS = ("spr_yes", "spr_no", "spr_okay", "spr_on", "spr_off")
TITLE_BUTTONS = ("spr_back_button", "spr_exit", "spr_loadprof", "spr_newprof", "spr_controls")


def frame_plan(name, frames, items):
    """For each frame, the frame whose drawing it shows and how: "plain",
    "lit" (highlighted), "dim" (locked, pressed or empty) or "dim lit"."""
    plan = [(f, "plain") for f in range(frames)]
    if name in ("spr_box", "spr_chest") and frames >= 3:
        plan[2] = (0, "lit")
    elif name == "spr_save_fountain_highlight":
        plan = [(f, "lit") for f in range(frames)]
    elif (name in items or name in BUTTONS) and frames == 2:
        plan[1] = (0, "lit")
    elif name in TITLE_BUTTONS and frames == 3:
        plan[1], plan[2] = (0, "lit"), (0, "dim")
    elif name.startswith("swag_") and frames >= 4:
        plan[1], plan[2], plan[3] = (0, "lit"), (0, "dim"), (0, "dim lit")
        if frames >= 5:
            plan[4] = (4, "lit")
    elif name.endswith("_round") and frames == 2:
        plan[1] = (0, "dim")
    elif name == "spr_nade_tossable" and frames == 2:
        plan[1] = (0, "lit")
    return plan


def _mix(colour, toward, k):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    t = int(toward[1:3], 16)
    mix = lambda c: max(0, min(255, int(round(c + (t - c) * k))))
    return "#%02x%02x%02x" % (mix(r), mix(g), mix(b)) + colour[7:]


def restyle(lines, how, w, h_):
    """Lighter colours and a white rim for "lit", darker ones for "dim"."""
    out = lines
    if "dim" in how:
        out = [re.sub(r"#[0-9a-f]{6}(?:[0-9a-f]{2})?", lambda m: _mix(m.group(0), "#000000", 0.55), x) for x in out]
    if "lit" in how:
        out = [re.sub(r"#[0-9a-f]{6}(?:[0-9a-f]{2})?", lambda m: _mix(m.group(0), "#ffffff", 0.4), x) for x in out]
        out = out + ["outline 0 0 %d %d #ffffff" % (w, h_)]
    return out


def _clamp(v, lo, hi):
    return max(lo, min(hi, v))


def _point(ox, oy, length, angle, w, h_):
    a = math.radians(angle)
    return (_clamp(int(round(ox + length * math.cos(a))), 0, w - 1),
            _clamp(int(round(oy - length * math.sin(a))), 0, h_ - 1))


def throw_frame(name, w, h_, origin, f, n, pal):
    """The forearm swings from behind the shoulder over to the front; the
    item rides in the hand."""
    (stick, glow), keeps = THROWS[name]
    ox, oy = origin
    t = f / max(1, n - 1)
    angle = 160 - 180 * t
    hx, hy = _point(ox, oy, max(4, min(w - ox, h_) - 2), angle, w, h_)
    s = ["line %d %d %d %d %s width=3" % (ox, oy, hx, hy, pal[0]),
         "circle %d %d %d %s" % (ox, oy, 2, pal[1]),
         "circle %d %d %d %s" % (hx, hy, 2, pal[2])]
    if f < n - 1 or keeps:
        ex, ey = _point(hx, hy, 6, angle + 90, w, h_)
        s.append("line %d %d %d %d %s width=2" % (hx, hy, ex, ey, stick))
        s.append("circle %d %d %d %s" % (ex, ey, 2, glow))
    return s


def blow_frame(name, w, h_, origin, f, n, pal):
    """A swing sweeps the blade down through the front; a thrust pushes it
    out and back."""
    ox, oy = origin
    t = f / max(1, n - 1)
    reach = max(6, w - ox - 2)
    if name in THRUSTS:
        # Out quickly, back a little slower.
        angle, length = 0, int(reach * (0.45 + 0.55 * math.sin(math.pi * 0.9 * t)))
    else:
        angle, length = 70 - 140 * t, reach
    hx, hy = _point(ox, oy, length, angle, w, h_)
    mx, my = _point(ox, oy, length * 2 // 5, angle, w, h_)
    return ["line %d %d %d %d %s width=3" % (ox, oy, mx, my, pal[1]),
            "line %d %d %d %d %s width=2" % (mx, my, hx, hy, pal[2]),
            "circle %d %d %d %s" % (ox, oy, 2, pal[0])]


def fountain_frame(w, h_, f, n, pal):
    """A basin and a jet whose drops run round the cycle of frames."""
    body, shade, accent = pal
    cx = w // 2
    s = ["rect %d %d %d %d %s" % (w // 6, h_ * 3 // 4, w * 2 // 3, h_ // 4, shade),
         "rect %d %d %d %d %s" % (cx - max(1, w // 16), h_ // 3, max(2, w // 8), h_ * 5 // 12, shade),
         "ellipse %d %d %d %d %s" % (w // 5, h_ * 3 // 4 - 2, w * 3 // 5, max(2, h_ // 10), "#3c8cdc")]
    drops = 6
    for k in range(drops):
        p = (k / drops + f / max(1, n)) % 1.0
        # Up from the spout and down either side, along a parabola.
        side = -1 if k % 2 else 1
        x = cx + side * int(p * w * 0.3)
        y = int(h_ / 3 - 4 * (h_ / 4) * p * (1 - p) + p * h_ * 0.4)
        s.append("circle %d %d %d %s" % (_clamp(x, 1, w - 2), _clamp(y, 1, h_ - 2), max(1, w // 24), "#a0d2ff"))
    s.append("circle %d %d %d %s" % (cx, h_ // 3, max(1, w // 16), accent))
    return s


def piece_frame(w, h_, f, pal, seed):
    """A shard of the thing, its corners set by the piece's number."""
    body, shade, accent = pal
    k = (seed * 2654435761 + f * 40503) & 0xffffffff
    pts = []
    for i in range(3):
        pts.append((w // 6 + (k >> (i * 6)) % max(1, w * 2 // 3), h_ // 6 + (k >> (i * 6 + 3)) % max(1, h_ * 2 // 3)))
    cx, cy = w // 2, h_ // 2
    return ["triangle %d %d %d %d %d %d %s" % (pts[0][0], pts[0][1], pts[1][0], pts[1][1], cx, cy, body),
            "triangle %d %d %d %d %d %d %s" % (pts[1][0], pts[1][1], pts[2][0], pts[2][1], cx, cy, shade),
            "line %d %d %d %d %s" % (pts[0][0], pts[0][1], cx, cy, accent)]


def dance_lines(w, h_, f, n, pal):
    """Arms raised and swung round once over the dance, one bent each way."""
    phase = 2 * math.pi * f / max(1, n)
    cx, sy = w // 2, h_ // 3
    s = []
    for side in (-1, 1):
        angle = 90 + side * (35 + 30 * math.sin(phase + (0 if side < 0 else math.pi / 2)))
        ex, ey = _point(cx, sy, max(4, w // 3), angle, w, h_)
        s.append("line %d %d %d %d %s width=3" % (cx, sy, ex, ey, pal[2]))
    return s


def extra_lines(name, w, h_, f, n, pal):
    """What is drawn over the family's figure in this frame."""
    if name.endswith("_dance"):
        return dance_lines(w, h_, f, n, pal)
    return []


def frame_lines(name, w, h_, origin, f, n, pal, seed):
    """The drawing of frame f of n, or None to leave it to the family."""
    if name in THROWS:
        return throw_frame(name, w, h_, origin, f, n, pal)
    if name in SWINGS or name in THRUSTS:
        return blow_frame(name, w, h_, origin, f, n, pal)
    if name in FOUNTAINS:
        return fountain_frame(w, h_, f, n, pal)
    if (name in BREAKS and f > 0) or name in PIECES:
        return piece_frame(w, h_, f, pal, seed)
    return None
