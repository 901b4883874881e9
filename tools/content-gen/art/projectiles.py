"""What guns and hands send flying: the bullets' tracer bars from their rear
end forward, the rounds' heads, the crossbow's bolt, the homing shots, the
launcher's grenade (which the missiles, sticky grenades and the smg's
bullets share), the frag grenade in flight, and the box of shotgun shells."""

from . import painter
from .canvas import Canvas, Tone, rgb
from .palette import OUTLINE
from .worldkit import glow, lit_frames

# A tracer's colours: its hot head, its body, the tail it fades into.
TRACERS = {
    "spr_bullet": ((255, 250, 220), (255, 214, 120), (255, 160, 60)),
    "spr_bullet_roach_pistol": ((240, 255, 200), (190, 230, 90), (110, 160, 40)),
    "spr_bullet_carbine": ((255, 250, 220), (255, 220, 130), (255, 170, 70)),
    "spr_bullet_hsniper": ((255, 255, 255), (220, 235, 255), (150, 180, 230)),
    "spr_bullet_sawedoff": ((255, 240, 200), (255, 190, 90), (230, 120, 40)),
    "spr_bullet_thin": ((255, 250, 220), (255, 220, 140), (255, 180, 90)),
    "spr_bullet_assault": ((255, 250, 220), (255, 210, 110), (255, 150, 50)),
    "spr_bullet_sniper": ((255, 255, 255), (235, 240, 255), (170, 190, 230)),
    "spr_bullet_rail": ((255, 255, 255), (150, 220, 255), (60, 130, 255)),
    "spr_bullet_laser": ((255, 230, 230), (255, 80, 60), (200, 20, 20)),
}


@painter(r"spr_bullet(_roach_pistol|_carbine|_hsniper|_sawedoff|_thin|_assault|_sniper|_rail|_laser)?")
def tracer(s):
    """A bullet's streak: a thin bar from its rear end at the origin forward
    over the sprite's length, faint at the rear and white-hot at its head;
    its middle rows are the brightest."""
    head, body, tail = TRACERS[s.name]
    c = Canvas(s.w, s.h)
    mid = (s.h - 1) / 2
    for x in range(s.w):
        t = (x + 0.5) / s.w
        col = [tail[i] + (body[i] - tail[i]) * min(1, t * 1.6) for i in range(3)]
        if t > 0.85:
            col = [col[i] + (head[i] - col[i]) * (t - 0.85) / 0.15 for i in range(3)]
        for y in range(s.h):
            edge = abs(y - mid) / max(mid, 0.5) if s.h > 2 else 0
            a = int(255 * (0.25 + 0.75 * t ** 1.5) * (1 - 0.45 * edge))
            c.put(x, y, tuple(int(v) for v in col) + (max(1, min(255, a)),))
    return [c] * s.count(1)


def _round_head(c, cx, cy, length, r, case, tip):
    """A round seen from the side, nose to +x: the case, and an ogive tip."""
    body = c.rect(int(cx - length / 2), int(cy - r), int(length * 0.55), int(2 * r) + 1)
    nose = c.polygon([(cx - length / 2 + length * 0.5, cy - r), (cx + length * 0.25, cy - r * 0.8),
                      (cx + length / 2, cy), (cx + length * 0.25, cy + r * 0.8 + 1),
                      (cx - length / 2 + length * 0.5, cy + r + 1)])
    c.part(body, case, shade=1)
    c.part(nose, tip, shade=1)


@painter(r"spr_bullet_(header|normal_header|shotgun_header)")
def bullet_head(s):
    """The round at the bullet's place: a brass case with a copper tip
    (the shotgun's a lead slug), nose forward."""
    c = Canvas(s.w, s.h)
    shot = "shotgun" in s.name
    _round_head(c, s.w / 2, (s.h - 1) / 2, s.w - 2, max(1, s.h / 2 - 1),
                Tone("#8a8e96" if shot else "#c8a040"), Tone("#7a7e86" if shot else "#c0703a"))
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_bullet_roach_header")
def roach_head(s):
    """The roach pistol's shot: a glob of glowing bile, its tail trailing
    behind."""
    c = Canvas(s.w, s.h)
    # A round's size, whatever the frame: the other heads are 16 x 6.
    cx, cy = s.w / 2, s.h / 2
    r = 3.5
    glow(c, cx - r * 0.6, cy, r * 2.6, r * 1.6, (170, 220, 60), peak=110)
    blob = c.ellipse(cx, cy, r * 1.2, r) | c.polygon([(cx - r * 2.4, cy), (cx - r * 0.3, cy - r * 0.8),
                                                     (cx - r * 0.3, cy + r * 0.8)])
    c.paint(blob, rgb("#8cc030"))
    c.paint(c.ellipse(cx + r * 0.2, cy - r * 0.15, r * 0.6, r * 0.45), rgb("#e8ff9a"))
    return [c] * s.count(1)


@painter(r"spr_fmj_bullet_header")
def fmj_head(s):
    """The full metal jacket's mark over a bullet: a large round from its
    base at the origin to its nose at the right end, drawn pale so that the
    red it is drawn in shades it."""
    c = Canvas(s.w, s.h)
    oy = s.oy
    r = s.h / 2 - 2
    case = c.rect(1, int(oy - r), int(s.w * 0.55), int(2 * r))
    nose = c.polygon([(s.w * 0.55, oy - r), (s.w * 0.8, oy - r * 0.75), (s.w - 1, oy), (s.w * 0.8, oy + r * 0.75),
                      (s.w * 0.55, oy + r)])
    c.part(case, Tone("#d8d8d8"), shade=3)
    c.part(nose, Tone("#f0f0f0"), shade=3)
    c.paint(c.rect(int(s.w * 0.08), int(oy - r), 3, int(2 * r)), rgb("#a0a0a0"))
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_bolt")
def bolt(s):
    """A crossbow bolt, point forward: a steel head, a wooden shaft, three
    vanes at the back."""
    c = Canvas(s.w, s.h)
    cy = s.oy + 0.5
    c.part(c.limb(4, cy, s.w - 9, cy, 1.3), Tone("#8a6a40"), shade=1)
    c.part(c.polygon([(s.w - 10, cy - 3.5), (s.w - 1, cy), (s.w - 10, cy + 3.5), (s.w - 8, cy)]), Tone("#9aa2ae"),
           shade=1)
    for dy in (-1, 1):
        c.part(c.polygon([(2, cy + dy * 6), (11, cy + dy * 1), (4, cy + dy * 1)]), Tone("#c03a30"), shade=0)
    c.outline(OUTLINE)
    return [c] * s.count(1)


@painter(r"spr_bullet_blue")
def homing(s):
    """A homing shot: a blue spark, white at its heart, its glow trailing
    behind."""
    c = Canvas(s.w, s.h)
    cx, cy = s.ox + 0.5, s.oy + 0.5
    glow(c, cx - 3, cy, s.w / 2, s.h / 2, (80, 150, 255), peak=170, power=1.3)
    c.paint(c.ellipse(cx + 1, cy, s.w * 0.22, s.h * 0.3), rgb("#60a8ff"))
    c.paint(c.ellipse(cx + 2, cy, s.w * 0.11, s.h * 0.16), rgb("#f0f8ff"))
    return [c] * s.count(1)


@painter(r"spr_sticky_nade")
def launcher_grenade(s):
    """The launcher's round in flight, nose forward: an olive body with a
    yellow band, a brass base and a rounded steel nose."""
    c = Canvas(s.w, s.h)
    x0, x1 = 5, s.w - 5
    cy = s.oy + 0.5
    r = 6
    c.part(c.rect(x0, int(cy - r), 7, 2 * r), Tone("#c8a040"), shade=1)
    c.part(c.rect(x0 + 7, int(cy - r), x1 - x0 - 15, 2 * r), Tone("#5a6438"), shade=1)
    c.paint(c.rect(x0 + 12, int(cy - r), 2, 2 * r), rgb("#d8c040"))
    c.part(c.ellipse(x1 - 8, cy, 8, r) & c.rect(x1 - 8, 0, 9, s.h), Tone("#7a8088"), shade=1)
    c.outline(OUTLINE)
    return [c] * s.count(1)


def draw_frag(c, cx, cy):
    """The frag grenade: a ribbed olive body about (cx, cy) with its fuse,
    lever and ring on top; not outlined. The grenade in the hand is this
    one, the one that flies from it."""
    body = c.ellipse(cx, cy, 8.6, 7.6)
    c.part(body, Tone("#5a6438"), shade=2)
    for dx in (-4, 0, 4):
        c.paint(c.rect(int(cx + dx), int(cy - 7), 1, 15) & body.eroded(), rgb("#434a28"))
    c.paint(c.rect(int(cx - 8), int(cy), 17, 1) & body.eroded(), rgb("#434a28"))
    c.part(c.rect(int(cx - 3), int(cy - 11), 6, 4), Tone("#7a8088"), shade=1)
    c.part(c.limb(cx + 2, cy - 10, cx + 7, cy - 3, 0.9), Tone("#7a8088"), shade=0)
    c.paint(c.disc(cx - 4, cy - 10, 1.6) - c.disc(cx - 4, cy - 10, 0.7), rgb("#b0b4bc"))


@painter(r"spr_nade_tossable")
def frag_in_flight(s):
    """The frag grenade flying: a ribbed olive body about the origin with
    its fuse and lever on top, and the same grenade lit (frame 1)."""
    c = Canvas(s.w, s.h)
    # It collides by its picture inside the box x 10 to 28, y 10 to 30: the
    # body fills the box's lower part, the fuse and lever its top.
    draw_frag(c, s.ox + 0.5, s.oy + 0.5)
    c.outline(OUTLINE)
    return lit_frames(c, s, 2)
