"""The look of the game's screens: plates with a dark edge and a lit rim,
bands of colour, key caps, bars and frames, and the words set on them.

Everything here paints opaque colours band by band (a screen picture keeps
few colours and stays a small indexed PNG); the words are not painted but
kept on the frame as the builder's `text` steps (`letter`), which the
generator writes after the frame's picture.
"""
from .canvas import Canvas, Mask, mix, rgb
from . import typeset

INK = rgb("#0e0a14")

# The screens' palette: a cold slate for panels, a warm gold for what
# matters, pale text.
SLATE = rgb("#1b2131")
SLATE_DEEP = rgb("#10131d")
SLATE_RIM = rgb("#47577a")
HOVER = rgb("#2b3a5c")
HOVER_RIM = rgb("#9db4dc")
GOLD = rgb("#e3b448")
GOLD_DEEP = rgb("#8a6418")
PAPER = rgb("#d9cfb4")
TEXT = rgb("#e8e4da")
TEXT_DIM = rgb("#a9adbb")
TITLE = rgb("#f3dfa6")
RED = rgb("#c8402e")
GREEN = rgb("#4fa45a")


def canvas(w, h):
    c = Canvas(w, h)
    c.words = []
    return c


def chamfered(c, x, y, w, h, cut):
    """A rectangle with its corners cut by `cut` pixels."""
    m = Mask(c.w, c.h)
    for yy in range(max(0, y), min(c.h, y + h)):
        d = min(yy - y, y + h - 1 - yy)
        inset = max(0, cut - d)
        m.span(yy, x + inset, x + w - inset)
    return m


def rows_of(mask, y0, y1):
    out = Mask(mask.w, mask.h)
    for y in range(max(0, y0), min(mask.h, y1)):
        out.rows[y] = mask.rows[y]
    return out


def bands(c, mask, top, bottom, steps=6):
    """Fills a mask from one colour at its top to another at its bottom in
    a few even bands."""
    box = mask.box()
    if not box:
        return
    y0, y1 = box[1], box[3] + 1
    n = max(1, min(steps, y1 - y0))
    for k in range(n):
        a = y0 + (y1 - y0) * k // n
        b = y0 + (y1 - y0) * (k + 1) // n
        c.paint(rows_of(mask, a, b), mix(top, bottom, k / max(1, n - 1)))


def plate(c, x, y, w, h, face=SLATE, deep=SLATE_DEEP, rim=SLATE_RIM, edge=INK, cut=3, steps=6, lit=0.5):
    """A panel: a dark edge, a lit rim along its top and down the upper
    `lit` share of its left side (the whole side at 1), its face in bands
    from `face` to `deep`, a shaded lower rim."""
    outer = chamfered(c, x, y, w, h, cut)
    c.paint(outer, edge)
    inner = chamfered(c, x + 1, y + 1, w - 2, h - 2, max(0, cut - 1))
    body = chamfered(c, x + 2, y + 2, w - 4, h - 4, max(0, cut - 1))
    ring = inner - body
    c.paint(ring, mix(deep, INK, 0.35))
    c.paint(rows_of(ring, y + 1, y + 2) | (ring & c.rect(x + 1, y, 1, int(h * lit))), rim)
    bands(c, body, face, deep, steps)
    return body


def frame_line(c, x, y, w, h, colour, width=1):
    """A rectangle's border, `width` pixels wide, inside it."""
    m = Mask(c.w, c.h)
    for k in range(width):
        for yy in (y + k, y + h - 1 - k):
            m.span(yy, x + k, x + w - k)
        for yy in range(y + k, y + h - k):
            m.span(yy, x + k, x + k + 1)
            m.span(yy, x + w - 1 - k, x + w - k)
    c.paint(m, colour)


def fill(c, x, y, w, h, colour):
    c.paint(c.rect(x, y, w, h), colour)


def hline(c, x, y, w, colour, width=1):
    fill(c, x, y, w, width, colour)


def letter(c, text, box, size, colour=TEXT, font=typeset.REGULAR, smallest=None, align="left", valign="top",
           spacing=1.0, what="", lines=None):
    """Sets a text into a box of the frame as `text` steps; the box must lie
    inside the frame and the text must fit it. Returns the laid-out block."""
    x, y, w, h = box
    if x < 0 or y < 0 or x + w > c.w or y + h > c.h or w <= 0 or h <= 0:
        raise typeset.DoesNotFit("%s: the box %s lies outside the %dx%d picture" % (what, box, c.w, c.h))
    block = typeset.Block(text, box, size, colour, font, smallest, align, valign, spacing, what, lines)
    if not typeset.fits(block, c.w, c.h):
        raise typeset.DoesNotFit("%s: %r runs off the picture" % (what, text))
    c.words += block.steps()
    return block


def keycap(c, x, y, w, h, label, size=None, wide=False):
    """A key cap with its name on it, the way the cards show a control."""
    c.paint(chamfered(c, x, y, w, h, 4), INK)
    c.paint(chamfered(c, x + 1, y + 1, w - 2, h - 2, 3), rgb("#8d8a84"))
    top = chamfered(c, x + 3, y + 2, w - 6, h - 8, 3)
    bands(c, top, rgb("#eeebe2"), rgb("#c9c5bb"), 3)
    letter(c, label, (x + 3, y + 2, w - 6, h - 8), size or max(9, (h - 8) * 5 // 8), rgb("#1a1620"),
           typeset.BOLD, smallest=8, align="centre", valign="middle", what="key " + label)


def bar(c, x, y, w, h, colour, deep, rim=None):
    """A filled bar with a lit top and a shaded bottom."""
    fill(c, x, y, w, h, colour)
    hline(c, x, y, w, rim or mix(colour, rgb("#fff4d6"), 0.45))
    hline(c, x, y + h - 1, w, deep)


def noise(c, mask, colour, seed, every=7):
    """A sparse, fixed speckle over a mask."""
    m = Mask(c.w, c.h)
    k = seed & 0xffffffff
    for y, row in enumerate(mask.rows):
        if not row:
            continue
        for x in range(c.w):
            k = (k * 1103515245 + 12345) & 0x7fffffff
            if (k >> 16) % every == 0 and row >> x & 1:
                m.span(y, x, x + 1)
    c.paint(m, colour)
