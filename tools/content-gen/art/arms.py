"""The arm sprites: the forearm from the pivot (the elbow, which the body
sprites put at the actor's origin) to the hand, and what the hand holds.
The game turns the sprite to the aim. The player's guns show frame 0 at
rest, 1 firing and 2 reloading, an enemy's gun 0 at rest and 1 firing;
the charge-up shotgun's pictures, which the game plays while they are
held, animate its charge with the gun held still; melee strokes sweep or
thrust over their frames; throws wind up and release."""
import math

from . import painter
from .canvas import Canvas, Tone, rgb, rotate
from .palette import OUTLINE
from .rig import ease, lerp
from .lights import draw_torch
from .projectiles import draw_frag
from .items import HELD_BOX, KEY_IN_HAND, VIALS, access_unit, key_at, lantern, magnifier_at, vial
from .weapons import draw_blade, draw_weapon

HOLDERS = {
    # sleeve, hand, thickness, forearm length
    "player": (Tone("#3a86c0"), Tone("#e8bf98"), 2.0, 8.0),
    "roach": (Tone("#845028"), Tone("#4e2e16"), 1.6, 8.0),
    "gol": (Tone("#6e8c56"), Tone("#6e8c56"), 3.6, 10.0),
    "wraith": (Tone("#c4d2da"), Tone("#c4d2da"), 1.4, 11.0),
    "exgol": (Tone("#5c7a4c"), Tone("#5c7a4c"), 4.6, 12.0),
    "shaw": (Tone("#6a5a2a"), Tone("#4a3a16"), 2.2, 10.0),
    # Roach Daddy's arms, as thick as the arms on its body, and the big
    # flier's.
    "aroach": (Tone("#6a3a1a"), Tone("#4a2810"), 4.4, 18.0),
    "bffroach": (Tone("#4a2a40"), Tone("#2a1424"), 3.2, 14.0),
}

# The bosses' weapons at the scale of their bodies against the common kind's
# that holds the same weapon: the Executioner twice the player, Roach Daddy's
# big gun at the shoulder of a body two and a half times the player's height
# and its small one on the smaller arms over its belly, the big flier's at
# nearly three times the flying roach's, the chieftain's cleaver at its own
# size.
BOSS_SCALES = {"exgol": 2.0, "aroach_big": 2.5, "aroach_small": 1.6, "bffroach": 2.8, "dwraith": 1.25}

HOLDER_WORDS = {"roach": "roach", "roach2": "roach", "sroach": "roach", "nroach": "roach", "froach": "roach",
                "froach2": "roach", "aroach": "aroach", "bffroach": "bffroach", "gol": "gol", "sgol": "gol",
                "nadegol": "gol", "exgol": "exgol", "wraith": "wraith", "cwraith": "wraith", "mwraith": "wraith",
                "rwraith": "wraith", "dwraith": "wraith", "shawroach": "shaw"}

WEAPON_WORDS = {"roach_pistol": "roach_pistol", "rifle": "rifle", "long": "long", "carbine": "carbine",
                "sub": "sub", "rail": "rail", "laser": "laser", "gas": "gas", "blaster": "blaster",
                "hunter": "hunter", "tracker": "tracker", "launcher": "launcher", "charge": "charge", "axe": "axe",
                "swing": "axe", "cleaver": "cleaver", "pistol": "roach_pistol"}


def forearm(c, s, holder, angle=0.0, length_scale=1.0, grip=0.0):
    """The forearm from the pivot to the hand, turned by `angle`; `grip`
    lightens the hand's tone by that much."""
    sleeve, hand, r, length = HOLDERS[holder]
    if grip:
        hand = hand.lighter(grip)
    x0, y0 = s.ox + 0.5, s.oy + 0.5
    hx, hy = rotate([(x0 + length * length_scale, y0)], x0, y0, angle)[0]
    c.part(c.limb(x0, y0, hx, hy, r + 0.3, r), sleeve)
    if holder in ("roach", "aroach", "bffroach"):
        # A roach's two-pronged claw, as large as its forearm is thick.
        k = r / HOLDERS["roach"][2]
        for side in (-1, 1):
            tip = rotate([(hx + 3 * k, hy + side * 1.8 * k)], hx, hy, angle)[0]
            c.part(c.limb(hx, hy, tip[0], tip[1], 0.9 * k, 0.5 * k), hand, shade=0)
    else:
        c.part(c.disc(hx, hy, r + 0.4), hand)
    return hx, hy


def gun_frames(s, holder, kind, n, scale=1.0):
    """Frames 0 at rest, 1 firing, 2 reloading (tilted down, as far as keeps
    the gun inside the frame); a gun with more frames (the rifle's bayonet)
    thrusts over the rest, out and back."""
    def frame(k, tilted):
        c = Canvas(s.w, s.h)
        role = min(k, 2) if n > 3 else k % 3
        tilt = tilted if role == 2 and k < 3 else 0.0
        recoil = -1.5 if role == 1 and k < 3 else 0.0
        if k >= 3:
            # The thrust: out to full reach at its middle frame, then back.
            u = math.sin(math.pi * (k - 2.5) / (n - 2))
            recoil, role = 6.0 * u, 0
        x0 = s.ox + 0.5
        hx, hy = rotate([(x0 + HOLDERS[holder][3] + recoil, s.oy + 0.5)], x0, s.oy + 0.5, tilt)[0]
        draw_weapon(c, kind, hx, hy, tilt, scale, flash=role == 1, loaded=role == 0)
        forearm(c, s, holder, tilt, 1.0 + recoil / 10.0)
        c.outline(OUTLINE)
        return c

    return [tipped(frame, k, 22.0) for k in range(n)]


def tipped(frame, k, tilt):
    """Frame k drawn with the gun tipped down by `tilt` degrees, or as far
    as keeps the gun above the frame's bottom row."""
    c = frame(k, tilt)
    while tilt > 0 and c.opaque.rows[-1]:
        tilt -= 2.0
        c = frame(k, tilt)
    return c


CHARGE_GLOW = rgb("#ffb040", 90)
CHARGE_CORE = rgb("#fff0c0")
CHARGE_SPARK = rgb("#ffe890")


def charge_frames(s, holder, n):
    """The charge-up shotgun, whose pictures the game plays at one frame a
    step while it is held: the gun stays put and only its charge moves. At
    rest (no stage in the name) its cell glows faintly and breathes; charged
    (stage 1 to 4) the orb at the cell grows with the stage and crackles,
    sparks running round it; firing, the kick eases over the frames and the
    flame at the muzzle flickers smaller, but burns in every frame, since
    the game plays the shot's frames from wherever the charge left off for
    as long as the shot lasts; reloading, the gun is held tipped down while
    a shell slides into it."""
    stage = int(s.name[-1]) if s.name[-2:] in ("_1", "_2", "_3", "_4") else 0
    firing, reloading = s.name.endswith("_shoot"), s.name.endswith("_reload")

    def frame(k, tilt):
        c = Canvas(s.w, s.h)
        u = k / float(max(1, n))
        kick = -1.5 * (1.0 - u) if firing else 0.0
        x0 = s.ox + 0.5
        hx, hy = rotate([(x0 + HOLDERS[holder][3] + kick, s.oy + 0.5)], x0, s.oy + 0.5, tilt)[0]
        draw_weapon(c, "charge", hx, hy, tilt, 1.0, flash=(1.0 - 0.3 * u) if firing else False)
        cx, cy = rotate([(hx + 10, hy - 1)], hx, hy, tilt)[0]
        if reloading:
            # The shell pushed into the loading port under the barrel.
            px, py = rotate([(hx + 6 - 4 * u, hy + 2.5)], hx, hy, tilt)[0]
            c.part(c.limb(px - 2.0, py, px + 1.5, py, 1.3), Tone("#c83a2a"), shade=1)
        elif stage:
            # The orb grows with the stage, flickering; sparks run round it.
            r = 1.0 + stage * 0.9 + 0.35 * math.sin(2 * math.pi * u)
            c.paint(c.disc(cx, cy, r + 1.5), CHARGE_GLOW)
            c.paint(c.disc(cx, cy, r), CHARGE_CORE)
            for i in range(stage):
                a = 2 * math.pi * (u + i / float(stage))
                c.pixel(int(cx + math.cos(a) * (r + 1.2)), int(cy + math.sin(a) * (r + 1.2)), CHARGE_SPARK)
        elif not firing:
            # At rest the cell breathes, faint.
            c.paint(c.disc(cx, cy, 1.2 + 0.4 * math.sin(2 * math.pi * u)), rgb("#ffb040", 60 + 40 * (k % 2)))
        forearm(c, s, holder, tilt)
        c.outline(OUTLINE)
        return c

    return [tipped(frame, k, 22.0 if reloading else 0.0) for k in range(n)]


def held_access_unit(c, hx, hy, push=0):
    """The access unit as it lies in the world (one drawing for both), its
    foot in the hand at (hx, hy), `push` px further along the aim."""
    w, h = HELD_BOX["memory"]
    x0, y0 = math.floor(hx) - 2 + push, math.floor(hy) - h + 4
    access_unit(c, (x0, y0, x0 + w, y0 + h))


# The magnifying glass in the hand: at this scale of its drawing, tipped up.
GLASS_IN_HAND, GLASS_TILT = 0.9, -30.0


def held_thing(c, kind, hx, hy, k):
    """What the hand holds at (hx, hy) in frame k (1: in use), drawn as it
    is drawn everywhere else (the icon, the thing lying in the world), and
    outlined with the forearm under it."""
    if kind == "memory":
        # Held by its foot; the use frame pushes it in.
        held_access_unit(c, hx, hy, push=3 if k == 1 else 0)
        return
    if kind == "glass":
        magnifier_at(c, hx - 1, hy, GLASS_TILT, GLASS_IN_HAND)
    elif kind in ("key", "key_low", "key_haven"):
        # Held by its bow; the use frame turns it in its lock.
        key_at(c, kind, hx + 1, hy, KEY_IN_HAND, -20 if k == 1 else 0)
    elif kind == "lantern":
        # Hung from the hand by its handle; held up to look in use.
        w, h = HELD_BOX["lantern"]
        x0, y0 = math.floor(hx - w / 2), math.floor(hy) - 1 - (3 if k == 1 else 0)
        lantern(c, (x0, y0, x0 + w, y0 + h))
        return
    elif kind in ("health_green", "health_red"):
        # Upright in the fist.
        w, h = HELD_BOX["vial"]
        x0, y0 = math.floor(hx - w / 2), math.floor(hy) - h + 4
        vial(c, VIALS[kind], (x0, y0, x0 + w, y0 + h))
        return
    c.outline(OUTLINE)


def held_frames(s, holder, kind, n):
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        hx, hy = forearm(c, s, holder)
        held_thing(c, kind, hx, hy, k)
        out.append(c)
    return out


def throw_frames(s, holder, kind, n):
    """The last frame is the hand at rest; the frames before it wind the
    throw up from behind, as far back as keeps the thing inside the frame,
    and let go. The grenade is the one that flies from the hand."""
    def frame(angle):
        c = Canvas(s.w, s.h)
        hx, hy = forearm(c, s, holder, angle)
        if kind == "nade":
            draw_frag(c, *rotate([(hx + 4.0, hy - 1.0)], hx, hy, angle)[0])
        else:
            draw_weapon(c, kind, hx, hy, angle)
        c.outline(OUTLINE)
        return c

    start = -120.0
    while start < 0 and not inside(frame(start)):
        start += 5.0
    return [frame(0.0 if k == n - 1 else lerp(start, 20, ease(k / max(1.0, n - 1.0)))) for k in range(n)]


# The torch is held this far up its haft from the haft's end.
TORCH_GRIP = 5.0


def torch_frames(s, holder, n, back=False, thrown=False):
    """The torch in the hand, the torch that stands in the world at its
    length (`lights.draw_torch`), the hand closed round its haft: held up
    at rest, drawn back while a throw is readied, swung forward in the
    throw; a pose tilts it only as far as keeps it inside the frame. Its
    flame flickers over the frames as the standing torch's does."""
    def frame(k, angle):
        c = Canvas(s.w, s.h)
        # At rest the forearm lies level and the torch is tilted up in the
        # hand; drawn back or thrown, the torch goes with the forearm.
        turn = angle if back or thrown else 0.0
        sleeve, hand, r, length = HOLDERS[holder]
        x0, y0 = s.ox + 0.5, s.oy + 0.5
        hx, hy = rotate([(x0 + length * (0.75 if back else 1.0), y0)], x0, y0, turn)[0]
        ex, ey = rotate([(hx - TORCH_GRIP, hy)], hx, hy, angle)[0]
        draw_torch(c, ex, ey, angle, k)
        forearm(c, s, holder, turn, 0.75 if back else 1.0)
        c.outline(OUTLINE)
        return c

    out = []
    for k in range(n):
        angle = -28.0 if back else (lerp(-80, 30, k / max(1.0, n - 1.0)) if thrown else -25.0)
        c = frame(k, angle)
        while not inside(c) and abs(angle) > 1.0:
            angle += 2.0 if angle < 0 else -2.0
            c = frame(k, angle)
        out.append(c)
    return out


def inside(c):
    """Whether nothing is drawn on the frame's edges."""
    rows = c.opaque.rows
    edges = (1 << (c.w - 1)) | 1
    return not rows[0] and not rows[-1] and not any(r & edges for r in rows)


def melee_frames(s, holder, kind, n, stab, scale=1.0):
    out = []
    for k in range(n):
        c = Canvas(s.w, s.h)
        if n == 1:
            angle, reach = -25.0, 1.0
        elif stab:
            # Out fast, back slower, so that no two frames are alike.
            u = math.sin(math.pi * (k / max(1.0, n - 1.0)) ** 0.75)
            angle, reach = -10.0 + 10 * u, 0.7 + 0.6 * u
        else:
            u = ease(k / max(1.0, n - 1.0))
            angle, reach = lerp(-110, 70, u), 1.0
        hx, hy = forearm(c, s, holder, angle, reach)
        draw_blade(c, kind, hx, hy, angle - (0 if stab else 10), scale)
        c.outline(OUTLINE)
        out.append(c)
    return out


PLAYER_GUNS = ("pistol", "sniper", "rifle", "laser", "rail", "hsniper", "assault", "sawedoff", "launcher",
               "roach_pistol", "long", "sub", "carbine", "gas", "blaster", "tracker", "hunter", "rocket", "bow")
PLAYER_HELD = ("glass", "health_green", "health_red", "key", "key_low", "key_haven", "memory", "lantern")


@painter(r"spr_arm")
def bare(s):
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        forearm(c, s, "player")
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_arm_(%s)" % "|".join(PLAYER_GUNS))
def player_gun(s):
    return gun_frames(s, "player", s.name[len("spr_arm_"):], s.count(3))


@painter(r"spr_arm_charge(_1|_2|_3|_4|_shoot|_reload)?")
def player_charge(s):
    return charge_frames(s, "player", s.count(3))


@painter(r"spr_arm_(%s)" % "|".join(PLAYER_HELD))
def player_held(s):
    return held_frames(s, "player", s.name[len("spr_arm_"):], s.count(1))


@painter(r"spr_arm_(nade|glowstick|glowstick_blue|glowstick_purple|glowstick_orange)")
def player_throw(s):
    return throw_frames(s, "player", s.name[len("spr_arm_"):], s.count(1))


@painter(r"spr_arm_torch_(idle|idle_back|throw)")
def player_torch(s):
    return torch_frames(s, "player", s.count(1), back=s.name.endswith("back"), thrown=s.name.endswith("throw"))


@painter(r"spr_arm_(knife|trowel)_(stab|slash)")
def player_blade(s):
    kind, stroke = s.name[len("spr_arm_"):].split("_")
    return melee_frames(s, "player", kind, s.count(1), stroke == "stab")


@painter(r"spr_arm_(axe|pick|cleaver|katana)_swing")
def player_swing(s):
    return melee_frames(s, "player", s.name[len("spr_arm_"):].split("_")[0], s.count(1), False)


def enemy_arm(s, holder_word, rest):
    holder = HOLDER_WORDS[holder_word]
    which = rest.split("_")[0] if rest.split("_")[0] in ("big", "small") else ""
    scale = BOSS_SCALES.get(holder_word + ("_" + which if which else ""), BOSS_SCALES.get(holder_word, 1.0))
    if not rest or rest in ("big", "small"):
        return held_frames_empty(s, holder)
    rest = rest.replace("big_", "").replace("small_", "")
    if rest in ("swing", "axe"):
        return melee_frames(s, holder, "axe", s.count(1), False, scale)
    if rest == "cleaver":
        return melee_frames(s, holder, "cleaver", s.count(1), False, scale)
    if rest.startswith("charge"):
        return charge_frames(s, holder, s.count(3))
    # A gun whose frame the arm sets: 0 at rest, 1 firing.
    kind = WEAPON_WORDS.get(rest, "rifle")
    return gun_frames(s, holder, kind, s.count(2), scale)


def held_frames_empty(s, holder):
    """The empty arm. The game plays it at one frame a step and never sets
    its frame, so where it has more than one frame every one is the hand at
    rest, in the same place, only its knuckles catching a shade more light
    from one to the next: it holds still instead of jumping between poses."""
    out = []
    for k in range(s.count(1)):
        c = Canvas(s.w, s.h)
        forearm(c, s, holder, grip=0.06 * k)
        c.outline(OUTLINE)
        out.append(c)
    return out


@painter(r"spr_arm_(roach|roach2|sroach|nroach|froach|froach2|aroach|bffroach|gol|sgol|nadegol|exgol|wraith|cwraith|"
         r"mwraith|rwraith)(_.+)?")
def enemy(s):
    words = s.name[len("spr_arm_"):].split("_", 1)
    return enemy_arm(s, words[0], words[1] if len(words) > 1 else "")


@painter(r"spr_shawroach_arm(_long|_roach_pistol)?")
def shaw(s):
    rest = s.name[len("spr_shawroach_arm"):].strip("_")
    return enemy_arm(s, "shawroach", rest)


@painter(r"spr_dwraith_arm_cleaver")
def dwraith(s):
    return melee_frames(s, "wraith", "cleaver", s.count(1), False, BOSS_SCALES["dwraith"])
