"""The pointer's probe, the sight dots and the scope: small marks laid over
the world where the player aims."""
from . import painter
from .canvas import Canvas, rgb
from .palette import OUTLINE


@painter(r"spr_dot")
def probe(s):
    """The cursor's hover probe. It is never drawn (the cursor draws its
    crosshair itself); its mask is the whole square, so every pixel is
    opaque: a pale dot on a dark square."""
    c = Canvas(s.w, s.h)
    c.paint(c.rect(0, 0, s.w, s.h), OUTLINE)
    c.paint(c.disc(s.w / 2, s.h / 2, min(s.w, s.h) / 3), rgb("#f0f0f0"))
    return [c] * s.count(1)


# The sight dots in the colours their names give; the player's own throw
# arc's dot is white, so that the colour it is drawn in shows.
DOTS = {"spr_motion_tracker": ((255, 255, 255), (200, 200, 200)),
        "spr_motion_tracker_red": ((255, 60, 50), (170, 20, 20)),
        "spr_motion_tracker_yellow": ((255, 230, 60), (190, 150, 20)),
        "spr_motion_tracker_blue": ((90, 160, 255), (30, 80, 200))}


@painter(r"spr_motion_tracker(_red|_yellow|_blue)?")
def tracker_dot(s):
    """A dot of a sight's beam or a throw's arc: its colour, with a darker
    corner where the frame is larger than a pair of pixels."""
    bright, dark = DOTS[s.name]
    c = Canvas(s.w, s.h)
    c.paint(c.rect(0, 0, s.w, s.h), bright + (255,))
    if s.w > 2:
        c.paint(c.disc(s.w / 2, s.h / 2, s.w / 2) - c.rect(1, 1, s.w - 2, s.h - 2) - c.disc(s.w / 2, s.h / 2, 1.2),
                dark + (255,))
    return [c] * s.count(1)


@painter(r"spr_rail_dot")
def rail_dot(s):
    """The rail gun's steady aiming dot: red, hot at its heart, with a thin
    dark ring so that it shows on light ground too."""
    c = Canvas(s.w, s.h)
    cx, cy = s.ox + 0.5, s.oy + 0.5
    r = min(s.w, s.h) / 2 - 1
    c.paint(c.disc(cx, cy, r + 1) - c.disc(cx, cy, r), (40, 8, 8, 160))
    c.paint(c.disc(cx, cy, r), (230, 30, 30, 200))
    c.paint(c.disc(cx, cy, r * 0.55), (255, 110, 90, 235))
    c.paint(c.disc(cx, cy, r * 0.25), (255, 230, 220, 255))
    return [c] * s.count(1)


@painter(r"spr_sniper_zoom")
def scope(s):
    """A scope's view at the pointer: a dark ring, the crosshair with its
    thick outer posts and fine centre, (frame 1) a red dot on the target."""
    out = []
    cx, cy = s.ox + 0.5, s.oy + 0.5
    r = min(s.w, s.h) / 2 - 2
    for k in range(s.count(2)):
        c = Canvas(s.w, s.h)
        ring = c.disc(cx, cy, r) - c.disc(cx, cy, r - 10)
        c.paint(ring, (14, 10, 20, 220))
        c.paint(c.disc(cx, cy, r - 10) - c.disc(cx, cy, r - 13), (60, 70, 80, 200))
        for horizontal in (True, False):
            for side in (-1, 1):
                if horizontal:
                    post = c.rect(int(cx + side * r * 0.55) - (int(r * 0.4) if side < 0 else 0), int(cy) - 2,
                                  int(r * 0.4), 4)
                    fine = c.rect(int(cx + side * 6) - (int(r * 0.5) if side < 0 else 0), int(cy), int(r * 0.5), 1)
                else:
                    post = c.rect(int(cx) - 2, int(cy + side * r * 0.55) - (int(r * 0.4) if side < 0 else 0), 4,
                                  int(r * 0.4))
                    fine = c.rect(int(cx), int(cy + side * 6) - (int(r * 0.5) if side < 0 else 0), 1, int(r * 0.5))
                c.paint(post & c.disc(cx, cy, r - 10), (14, 10, 20, 230))
                c.paint(fine, (14, 10, 20, 200))
        if k == 1:
            c.paint(c.disc(cx, cy, 3), (255, 40, 40, 230))
        out.append(c)
    return out
