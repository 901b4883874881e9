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
