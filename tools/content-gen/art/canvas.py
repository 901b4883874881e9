"""A small raster canvas for the generated pictures: masks of pixel rows,
filled polygons, discs, ellipses and limbs, lit from above, with a dark
outline, written as PNG. No packages beyond the standard library.

A mask is a list of ints, one per row; bit x of a row is pixel x. Shapes are
sampled at pixel centres, so the same numbers always cover the same pixels.
"""
import math
import struct
import zlib


# ---------------------------------------------------------------- colours

def rgb(text, alpha=255):
    """'#rrggbb' or '#rrggbbaa' as an (r, g, b, a) tuple."""
    text = text.lstrip("#")
    r, g, b = int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)
    a = int(text[6:8], 16) if len(text) == 8 else alpha
    return (r, g, b, a)


def mix(c, d, t):
    """c moved a share t towards d (alpha of c kept)."""
    return tuple(int(round(c[i] + (d[i] - c[i]) * t)) for i in range(3)) + (c[3],)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


WARM_LIGHT = (255, 244, 214, 255)
COOL_DARK = (12, 10, 24, 255)


class Tone:
    """A colour with its lit, shaded and line forms: light comes from above."""

    def __init__(self, base, light=0.28, dark=0.38):
        self.base = rgb(base) if isinstance(base, str) else base
        self.light = mix(self.base, WARM_LIGHT, light)
        self.dark = mix(self.base, COOL_DARK, dark)
        self.line = mix(self.base, COOL_DARK, 0.7)

    def darker(self, t=0.25):
        return Tone(mix(self.base, COOL_DARK, t))

    def lighter(self, t=0.25):
        return Tone(mix(self.base, WARM_LIGHT, t))


# ---------------------------------------------------------------- masks

def runs(row):
    """The runs of set bits of a row as (start, end) pairs, end exclusive."""
    out = []
    while row:
        low = row & -row
        start = low.bit_length() - 1
        filled = row + low  # carries through the run
        end = (filled & -filled).bit_length() - 1
        out.append((start, end))
        row &= ~((1 << end) - 1)
    return out


class Mask:
    def __init__(self, w, h, rows=None):
        self.w, self.h = w, h
        self.full = (1 << w) - 1
        self.rows = rows if rows is not None else [0] * h

    def copy(self):
        return Mask(self.w, self.h, list(self.rows))

    def span(self, y, x0, x1):
        """Sets pixels x0 .. x1-1 of row y (clipped)."""
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, x0), min(self.w, x1)
        if x1 > x0:
            self.rows[y] |= ((1 << (x1 - x0)) - 1) << x0

    def __or__(self, o):
        return Mask(self.w, self.h, [a | b for a, b in zip(self.rows, o.rows)])

    def __and__(self, o):
        return Mask(self.w, self.h, [a & b for a, b in zip(self.rows, o.rows)])

    def __sub__(self, o):
        return Mask(self.w, self.h, [a & ~b for a, b in zip(self.rows, o.rows)])

    def shifted(self, dx, dy):
        rows = [0] * self.h
        for y, r in enumerate(self.rows):
            t = y + dy
            if 0 <= t < self.h and r:
                rows[t] = ((r << dx) if dx >= 0 else (r >> -dx)) & self.full
        return Mask(self.w, self.h, rows)

    def dilated(self):
        """Grown by one pixel to the four sides."""
        r, f, h = self.rows, self.full, self.h
        return Mask(self.w, self.h, [(r[y] | (r[y] << 1) | (r[y] >> 1) | (r[y - 1] if y else 0) |
                                      (r[y + 1] if y + 1 < h else 0)) & f for y in range(h)])

    def eroded(self):
        r, h = self.rows, self.h
        return Mask(self.w, self.h, [r[y] & (r[y] << 1) & (r[y] >> 1) & (r[y - 1] if y else 0) &
                                     (r[y + 1] if y + 1 < h else 0) for y in range(h)])

    def empty(self):
        return not any(self.rows)

    def count(self):
        return sum(bin(r).count("1") for r in self.rows)

    def box(self):
        """(left, top, right, bottom), inclusive, or None."""
        ys = [y for y, r in enumerate(self.rows) if r]
        if not ys:
            return None
        acc = 0
        for r in self.rows:
            acc |= r
        return ((acc & -acc).bit_length() - 1, ys[0], acc.bit_length() - 1, ys[-1])

    def top_edge(self):
        """The pixels with no pixel of the mask above them."""
        r = self.rows
        return Mask(self.w, self.h, [r[y] & ~(r[y - 1] if y else 0) for y in range(self.h)])

    def bottom_edge(self, depth=1):
        r, h = self.rows, self.h
        return Mask(self.w, self.h, [r[y] & ~(r[y + depth] if y + depth < h else 0) for y in range(h)])


# ---------------------------------------------------------------- shapes

def polygon(w, h, pts):
    """The pixels whose centres lie inside the polygon (even-odd)."""
    m = Mask(w, h)
    if len(pts) < 3:
        return m
    ys = [p[1] for p in pts]
    y0 = max(0, int(math.floor(min(ys) - 0.5)))
    y1 = min(h - 1, int(math.ceil(max(ys) + 0.5)))
    n = len(pts)
    for y in range(y0, y1 + 1):
        yc = y + 0.5
        xs = []
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            if (ay <= yc < by) or (by <= yc < ay):
                xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for k in range(0, len(xs) - 1, 2):
            m.span(y, int(math.ceil(xs[k] - 0.5)), int(math.ceil(xs[k + 1] - 0.5)))
    return m


def disc(w, h, cx, cy, r):
    m = Mask(w, h)
    if r <= 0:
        return m
    for y in range(max(0, int(cy - r - 1)), min(h, int(cy + r + 2))):
        d = (y + 0.5) - cy
        if abs(d) > r:
            continue
        half = math.sqrt(r * r - d * d)
        m.span(y, int(math.ceil(cx - half - 0.5)), int(math.ceil(cx + half - 0.5)))
    return m


def ellipse_points(cx, cy, rx, ry, angle=0.0, n=24):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    pts = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def ellipse(w, h, cx, cy, rx, ry, angle=0.0):
    if abs(angle) < 1e-9:
        m = Mask(w, h)
        for y in range(max(0, int(cy - ry - 1)), min(h, int(cy + ry + 2))):
            d = ((y + 0.5) - cy) / ry if ry > 0 else 2
            if abs(d) > 1:
                continue
            half = rx * math.sqrt(1 - d * d)
            m.span(y, int(math.ceil(cx - half - 0.5)), int(math.ceil(cx + half - 0.5)))
        return m
    return polygon(w, h, ellipse_points(cx, cy, rx, ry, angle, 28))


def limb(w, h, x1, y1, x2, y2, r1, r2=None):
    """A limb from (x1, y1) to (x2, y2), r1 thick at the start and r2 at the
    end (half widths), with round ends."""
    r2 = r1 if r2 is None else r2
    m = disc(w, h, x1, y1, r1) | disc(w, h, x2, y2, r2)
    dx, dy = x2 - x1, y2 - y1
    d = math.hypot(dx, dy)
    if d > 1e-6:
        nx, ny = -dy / d, dx / d
        m = m | polygon(w, h, [(x1 + nx * r1, y1 + ny * r1), (x2 + nx * r2, y2 + ny * r2),
                               (x2 - nx * r2, y2 - ny * r2), (x1 - nx * r1, y1 - ny * r1)])
    return m


def rect(w, h, x, y, rw, rh):
    m = Mask(w, h)
    for yy in range(int(y), int(y + rh)):
        m.span(yy, int(x), int(x + rw))
    return m


# ---------------------------------------------------------------- geometry

def at(x, y, length, angle):
    """The point `length` away from (x, y) at `angle` degrees, 0 pointing
    down and positive angles turning forward (towards +x)."""
    a = math.radians(angle)
    return x + length * math.sin(a), y + length * math.cos(a)


def rotate(pts, cx, cy, angle):
    """Points turned about (cx, cy) by `angle` degrees, clockwise on screen."""
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


# ---------------------------------------------------------------- canvas

def blend_over(px, o, colour, a, nearest=True):
    """Lays `colour` at coverage `a` (0 to 255) over the RGBA pixel at byte
    `o` of `px`: the colour and alpha of one layer over the other, in whole
    numbers rounded to the nearest. With `nearest` false the colour is cut
    down to the whole number instead (a fire's colours are fractions along
    its ramp, and its pictures were made so)."""
    da = px[o + 3]
    out = a * 255 + da * (255 - a)
    for i in range(3):
        if nearest:
            px[o + i] = (colour[i] * a * 255 + px[o + i] * da * (255 - a) + out // 2) // out
        else:
            px[o + i] = int((colour[i] * a * 255 + px[o + i] * da * (255 - a)) / out)
    px[o + 3] = (out + 127) // 255


def centred(s, draw):
    """A frame of sprite `s` with what `draw(canvas, x, y)` paints moved so
    that the middle of its picture lies on the sprite's origin, about which
    the game spins a flying piece."""
    trial = Canvas(s.w, s.h)
    draw(trial, s.ox + 0.5, s.oy + 0.5)
    box = trial.opaque.box()
    c = Canvas(s.w, s.h)
    if not box:
        return c
    l, t, r, b = box
    dx, dy = s.ox + 0.5 - (l + r + 1) / 2.0, s.oy + 0.5 - (t + b + 1) / 2.0
    draw(c, s.ox + 0.5 + round(dx), s.oy + 0.5 + round(dy))
    return c


def over_ground(px, o, ground):
    """The colour of the RGBA pixel at byte `o` of `px` laid over an opaque
    `ground` (review sheets)."""
    a = px[o + 3]
    return bytes((px[o + i] * a + ground[i] * (255 - a)) // 255 for i in range(3))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)
        self.opaque = Mask(w, h)

    # Shapes on this canvas's grid.
    def polygon(self, pts):
        return polygon(self.w, self.h, pts)

    def disc(self, cx, cy, r):
        return disc(self.w, self.h, cx, cy, r)

    def ellipse(self, cx, cy, rx, ry, angle=0.0):
        return ellipse(self.w, self.h, cx, cy, rx, ry, angle)

    def limb(self, x1, y1, x2, y2, r1, r2=None):
        return limb(self.w, self.h, x1, y1, x2, y2, r1, r2)

    def rect(self, x, y, rw, rh):
        return rect(self.w, self.h, x, y, rw, rh)

    def mask(self):
        return Mask(self.w, self.h)

    # Painting.
    def put(self, x, y, colour):
        """Sets one pixel as it is, unblended; any but a clear one counts as
        drawn."""
        o = (y * self.w + x) * 4
        self.px[o:o + 4] = bytes(colour)
        if colour[3]:
            self.opaque.rows[y] |= 1 << x

    def paint(self, mask, colour):
        """Covers the mask with a colour; a translucent colour blends over
        what is there."""
        a = colour[3]
        if a == 0:
            return
        px, w = self.px, self.w
        if a == 255:
            c = bytes(colour)
            for y, row in enumerate(mask.rows):
                if not row:
                    continue
                base = y * w
                for s, e in runs(row):
                    px[(base + s) * 4:(base + e) * 4] = c * (e - s)
                self.opaque.rows[y] |= row
            return
        for y, row in enumerate(mask.rows):
            if not row:
                continue
            for s, e in runs(row):
                for x in range(s, e):
                    blend_over(px, (y * w + x) * 4, colour, a)
            self.opaque.rows[y] |= row

    def part(self, mask, tone, edge=True, shade=2):
        """A body part lit from above: its tone, a lit top rim, a shaded
        underside; where it lies over parts already drawn, its rim is drawn
        in the tone's line colour so that it stands apart from them."""
        if mask.empty():
            return
        behind = mask & self.opaque
        self.paint(mask, tone.base)
        if shade:
            self.paint(mask.bottom_edge(shade) - mask.top_edge(), tone.dark)
        self.paint(mask.top_edge(), tone.light)
        if edge and not behind.empty():
            rim = (mask - mask.eroded()) & behind
            # The upper rim stays lit; the sides and underside get the line.
            self.paint(rim - mask.top_edge(), tone.line)

    def outline(self, colour=(14, 10, 20, 255)):
        """A one-pixel outline around everything drawn."""
        ring = self.opaque.dilated() - self.opaque
        self.paint(ring, colour)

    def erase(self, mask):
        px, w = self.px, self.w
        for y, row in enumerate(mask.rows):
            if not row:
                continue
            for s, e in runs(row):
                px[(y * w + s) * 4:(y * w + e) * 4] = bytes(4 * (e - s))
            self.opaque.rows[y] &= ~row

    def pixel(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            m = Mask(self.w, self.h)
            m.span(int(y), int(x), int(x) + 1)
            self.paint(m, colour)

    def get(self, x, y):
        o = (y * self.w + x) * 4
        return tuple(self.px[o:o + 4])

    def paste(self, other, dx, dy):
        """Another canvas drawn over this one with its top left at (dx, dy)."""
        for y in range(other.h):
            ty = y + dy
            if not 0 <= ty < self.h:
                continue
            for s, e in runs(other.opaque.rows[y]):
                for x in range(s, e):
                    tx = x + dx
                    if 0 <= tx < self.w:
                        c = other.get(x, y)
                        m = Mask(self.w, self.h)
                        m.span(ty, tx, tx + 1)
                        self.paint(m, c)

    def flipped(self):
        out = Canvas(self.w, self.h)
        w = self.w
        for y in range(self.h):
            row = self.px[y * w * 4:(y + 1) * w * 4]
            for x in range(w):
                out.px[(y * w + x) * 4:(y * w + x) * 4 + 4] = row[(w - 1 - x) * 4:(w - x) * 4]
        out.opaque = Mask(w, self.h, [int(format(r, "0%db" % w)[::-1], 2) if r else 0 for r in self.opaque.rows])
        return out

    def rows_bytes(self):
        return bytes(self.px)


# ---------------------------------------------------------------- PNG

def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)


MARK = b"Generated by tools/content-gen"


def png(w, h, rgba):
    """PNG bytes of an RGBA picture: indexed with transparency when it has
    no more than 256 colours, else truecolour with alpha. The same pixels
    always give the same bytes; the file carries the generator's mark."""
    colours = {}
    for o in range(0, len(rgba), 4):
        c = rgba[o:o + 4]
        if c[3] == 0:
            c = b"\0\0\0\0"
        if c not in colours:
            colours[c] = len(colours)
            if len(colours) > 256:
                break
    head = b"\x89PNG\r\n\x1a\n"
    text = _chunk(b"tEXt", b"Software\0" + MARK)
    if len(colours) <= 256:
        # Order the palette so that the file does not depend on dict order.
        order = sorted(colours)
        index = {c: i for i, c in enumerate(order)}
        plte = b"".join(c[:3] for c in order)
        trns = bytes(c[3] for c in order)
        raw = bytearray()
        for y in range(h):
            raw.append(0)
            row = rgba[y * w * 4:(y + 1) * w * 4]
            for o in range(0, len(row), 4):
                c = row[o:o + 4]
                raw.append(index[c if c[3] else b"\0\0\0\0"])
        ihdr = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        return (head + _chunk(b"IHDR", ihdr) + text + _chunk(b"PLTE", plte) + _chunk(b"tRNS", trns) +
                _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw += rgba[y * w * 4:(y + 1) * w * 4]
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return head + _chunk(b"IHDR", ihdr) + text + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b"")


def strip(frames):
    """The frames side by side, as one PNG."""
    w, h = frames[0].w, frames[0].h
    n = len(frames)
    out = bytearray(w * n * h * 4)
    for k, f in enumerate(frames):
        for y in range(h):
            out[(y * w * n + k * w) * 4:(y * w * n + k * w + w) * 4] = f.px[y * w * 4:(y + 1) * w * 4]
    return png(w * n, h, bytes(out))


def is_generated_png(path):
    with open(path, "rb") as f:
        return MARK in f.read(200)
