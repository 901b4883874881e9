"""Words on the generated pictures: the game's fonts measured with FreeType
(through its C library, as the builder renders them), lines laid out and
wrapped to fit a box, and the builder's `text` steps that draw them.

The builder renders a `text` step with FreeType at build time (hinted, each
glyph's advance rounded to whole pixels, no kerning), putting the line's top
at the step's y and the glyphs on a base line one ascent below it. The
measures here are FreeType's own, taken the same way, so a text laid out to
fit its box fits it on the picture; the content tests render every step
again and check it.

A text that cannot be made to fit its box, even at its smallest allowed
size, raises `DoesNotFit`: the generator stops rather than cut a line.
"""
import ctypes
import ctypes.util
import os

from .canvas import blend_over

FONT_DIRS = ("/usr/share/fonts/truetype/dejavu",)

# The game's fonts: the faces its font resources use.
REGULAR = "DejaVuSans.ttf"
BOLD = "DejaVuSans-Bold.ttf"


class DoesNotFit(ValueError):
    pass


# FreeType through its C library, the one the builder renders with.
_C = ctypes.c_long


class _Generic(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("finalizer", ctypes.c_void_p)]


class _Bitmap(ctypes.Structure):
    _fields_ = [("rows", ctypes.c_uint), ("width", ctypes.c_uint), ("pitch", ctypes.c_int),
                ("buffer", ctypes.c_void_p), ("num_grays", ctypes.c_ushort), ("pixel_mode", ctypes.c_ubyte),
                ("palette_mode", ctypes.c_ubyte), ("palette", ctypes.c_void_p)]


class _Slot(ctypes.Structure):
    _fields_ = [("library", ctypes.c_void_p), ("face", ctypes.c_void_p), ("next", ctypes.c_void_p),
                ("glyph_index", ctypes.c_uint), ("generic", _Generic), ("metrics", _C * 8),
                ("linearHoriAdvance", _C), ("linearVertAdvance", _C), ("advance", _C * 2),
                ("format", ctypes.c_uint), ("bitmap", _Bitmap), ("bitmap_left", ctypes.c_int),
                ("bitmap_top", ctypes.c_int)]


class _SizeMetrics(ctypes.Structure):
    _fields_ = [("x_ppem", ctypes.c_ushort), ("y_ppem", ctypes.c_ushort), ("x_scale", _C), ("y_scale", _C),
                ("ascender", _C), ("descender", _C), ("height", _C), ("max_advance", _C)]


class _Size(ctypes.Structure):
    _fields_ = [("face", ctypes.c_void_p), ("generic", _Generic), ("metrics", _SizeMetrics)]


class _Face(ctypes.Structure):
    _fields_ = [("num_faces", _C), ("face_index", _C), ("face_flags", _C), ("style_flags", _C),
                ("num_glyphs", _C), ("family_name", ctypes.c_char_p), ("style_name", ctypes.c_char_p),
                ("num_fixed_sizes", ctypes.c_int), ("available_sizes", ctypes.c_void_p),
                ("num_charmaps", ctypes.c_int), ("charmaps", ctypes.c_void_p), ("generic", _Generic),
                ("bbox", _C * 4), ("units_per_EM", ctypes.c_ushort), ("ascender", ctypes.c_short),
                ("descender", ctypes.c_short), ("height", ctypes.c_short), ("max_advance_width", ctypes.c_short),
                ("max_advance_height", ctypes.c_short), ("underline_position", ctypes.c_short),
                ("underline_thickness", ctypes.c_short), ("glyph", ctypes.POINTER(_Slot)),
                ("size", ctypes.POINTER(_Size))]


_lib = None
_library = None


def _freetype():
    global _lib, _library
    if _lib is None:
        name = ctypes.util.find_library("freetype")
        if not name:
            raise OSError("FreeType's library is not found (Debian's libfreetype6)")
        _lib = ctypes.CDLL(name)
        _lib.FT_New_Face.argtypes = [ctypes.c_void_p, ctypes.c_char_p, _C, ctypes.POINTER(ctypes.POINTER(_Face))]
        _lib.FT_Set_Pixel_Sizes.argtypes = [ctypes.POINTER(_Face), ctypes.c_uint, ctypes.c_uint]
        _lib.FT_Get_Char_Index.argtypes = [ctypes.POINTER(_Face), ctypes.c_ulong]
        _lib.FT_Get_Char_Index.restype = ctypes.c_uint
        _lib.FT_Load_Glyph.argtypes = [ctypes.POINTER(_Face), ctypes.c_uint, ctypes.c_int32]
        _lib.FT_Render_Glyph.argtypes = [ctypes.POINTER(_Slot), ctypes.c_int]
        library = ctypes.c_void_p()
        if _lib.FT_Init_FreeType(ctypes.byref(library)) != 0:
            raise OSError("FreeType cannot start")
        _library = library
    return _lib


_faces = {}


def face_path(name):
    for d in FONT_DIRS:
        path = os.path.join(d, name)
        if os.path.exists(path):
            return path
    raise FileNotFoundError("the font %s is not found in %s" % (name, ", ".join(FONT_DIRS)))


def _face(name):
    if name not in _faces:
        lib = _freetype()
        f = ctypes.POINTER(_Face)()
        if lib.FT_New_Face(_library, face_path(name).encode(), 0, ctypes.byref(f)) != 0:
            raise OSError("FreeType cannot open the font " + name)
        _faces[name] = f
    return _faces[name]


class Sized:
    """A face at a pixel size, measured as the builder renders it: hinted,
    each advance rounded to whole pixels, no kerning."""

    _glyphs = {}

    def __init__(self, font, size):
        self.font, self.size = font, size
        f = _face(font)
        _freetype().FT_Set_Pixel_Sizes(f, 0, size)
        m = f.contents.size.contents.metrics
        self.ascent = (m.ascender + 63) >> 6
        self.descent = (-m.descender + 63) >> 6
        self.line = self.ascent + self.descent

    def glyph(self, ch):
        """(advance, ink left, ink right) of a character, from the pen."""
        key = (self.font, self.size, ch)
        if key not in self._glyphs:
            lib, f = _freetype(), _face(self.font)
            lib.FT_Set_Pixel_Sizes(f, 0, self.size)
            index = lib.FT_Get_Char_Index(f, ord(ch))
            if index == 0 and ch != "\0":
                raise DoesNotFit("the font %s has no glyph for %r" % (self.font, ch))
            if lib.FT_Load_Glyph(f, index, 0) != 0 or lib.FT_Render_Glyph(f.contents.glyph, 0) != 0:
                raise OSError("FreeType cannot render %r of %s" % (ch, self.font))
            slot = f.contents.glyph.contents
            width = slot.bitmap.width
            self._glyphs[key] = ((slot.advance[0] + 32) >> 6, slot.bitmap_left if width else None,
                                 slot.bitmap_left + width if width else None)
        return self._glyphs[key]

    def advance(self, ch):
        return self.glyph(ch)[0]

    def width(self, text):
        return sum(self.advance(c) for c in text)

    def ink(self, text):
        """(left, right) of the inked pixels from the pen's start, right
        exclusive; (0, 0) for a text with no ink."""
        pen, lo, hi = 0, None, None
        for c in text:
            adv, left, right = self.glyph(c)
            if left is not None:
                lo = pen + left if lo is None else min(lo, pen + left)
                hi = pen + right if hi is None else max(hi, pen + right)
            pen += adv
        return (lo or 0, hi or 0)


def measure(text, size, font=REGULAR):
    return Sized(font, size).width(text)


def wrap(text, width, sized):
    """The text broken into lines no wider than `width` at word spaces; a
    line break in the text starts a new line. A word wider than the width
    makes the text not fit."""
    lines = []
    for para in text.split("\n"):
        words = para.split(" ")
        line = ""
        for w in words:
            trial = w if not line else line + " " + w
            if sized.width(trial) <= width:
                line = trial
                continue
            if not line:
                raise DoesNotFit("the word %r is wider than %d pixels at %d" % (w, width, sized.size))
            lines.append(line)
            line = w
            if sized.width(line) > width:
                raise DoesNotFit("the word %r is wider than %d pixels at %d" % (w, width, sized.size))
        lines.append(line)
    return lines


def _hex(colour):
    if isinstance(colour, str):
        return colour if colour.startswith("#") else "#" + colour
    return "#%02x%02x%02x" % tuple(colour[:3]) + ("%02x" % colour[3] if len(colour) > 3 and colour[3] != 255 else "")


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Block:
    """A text set into a box (x, y, w, h of the picture): wrapped to the
    box's width at the largest size from `size` down to `smallest` whose
    lines all fit its height, aligned left, centre or right across and top,
    middle or bottom down. `spacing` is the line pitch as a share of the
    font's line height; `lines` caps the number of lines."""

    def __init__(self, text, box, size, colour, font=REGULAR, smallest=None, align="left", valign="top",
                 spacing=1.0, what="", lines=None):
        self.text, self.box, self.colour, self.font = text, box, colour, font
        self.align, self.valign, self.spacing = align, valign, spacing
        lines_allowed = lines
        x, y, w, h = box
        last = None
        for s in range(size, (smallest or size) - 1, -1):
            sized = Sized(font, s)
            try:
                lines = wrap(text, w, sized)
            except DoesNotFit as e:
                last = e
                continue
            pitch = max(sized.line, int(round(sized.line * spacing)))
            height = pitch * (len(lines) - 1) + sized.line
            if lines_allowed and len(lines) > lines_allowed:
                last = DoesNotFit("%d lines at %d, more than %d" % (len(lines), s, lines_allowed))
                continue
            if height <= h:
                self.sized, self.lines, self.pitch, self.height = sized, lines, pitch, height
                return
            last = DoesNotFit("%d lines of %d pixels at %d do not fit %d" % (len(lines), pitch, s, h))
        raise DoesNotFit("%s%r does not fit its box %s: %s" % (what + ": " if what else "", text, box, last))

    @property
    def size(self):
        return self.sized.size

    def placed(self):
        """(x, y, line) of each line's top-left corner."""
        x, y, w, h = self.box
        top = y if self.valign == "top" else y + (h - self.height) // 2 if self.valign == "middle" \
            else y + h - self.height
        out = []
        for k, line in enumerate(self.lines):
            lw = self.sized.width(line)
            lx = x if self.align == "left" else x + (w - lw) // 2 if self.align == "centre" else x + w - lw
            out.append((lx, top + k * self.pitch, line))
        return out

    def steps(self):
        return ['text %d %d %s %s size=%d font=%s' % (lx, ly, quote(line), _hex(self.colour), self.size, self.font)
                for lx, ly, line in self.placed() if line]


def fits(block, w, h):
    """Whether every line's inked pixels lie inside a picture of w x h."""
    for lx, ly, line in block.placed():
        lo, hi = block.sized.ink(line)
        if lx + lo < 0 or lx + hi > w or ly < 0 or ly + block.sized.line > h:
            return False
    return True


def sprite_lines(png, frames):
    """The lines of a sprite file that take its frames from the PNG strip
    `png`, each followed by the `text` steps kept on it (a frame's `words`).
    A strip of one frame takes its steps straight after it; the frames of a
    longer strip each paste their part of the strip and draw their own."""
    if not any(getattr(f, "words", None) for f in frames):
        return ["strip %s %d" % (png, len(frames))]
    if len(frames) == 1:
        return ["strip %s 1" % png] + ["  " + s for s in frames[0].words]
    out = []
    for k, f in enumerate(frames):
        out += ["frame", "  paste %d 0 %s" % (-k * f.w, png)]
        out += ["  " + s for s in getattr(f, "words", [])]
    return out


def parse_step(step):
    """(x, y, text, colour, size, font) of a `text` step written here."""
    head, rest = step.split(" ", 1)
    assert head == "text"
    x, y, rest = rest.split(" ", 2)
    assert rest.startswith('"')
    k, text = 1, []
    while rest[k] != '"':
        if rest[k] == "\\":
            k += 1
        text.append(rest[k])
        k += 1
    colour, *opts = rest[k + 1:].split()
    o = dict(p.split("=", 1) for p in opts)
    return int(x), int(y), "".join(text), colour, int(o.get("size", 12)), o.get("font", REGULAR)


def render(px, w, h, step):
    """Draws a `text` step into RGBA pixels as the builder does (for review
    sheets; the game's pictures are drawn by the builder itself)."""
    x, y, text, colour, size, font = parse_step(step)
    col = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    alpha = int(colour[7:9], 16) if len(colour) > 7 else 255
    sized = Sized(font, size)
    lib, f = _freetype(), _face(font)
    lib.FT_Set_Pixel_Sizes(f, 0, size)
    pen = x
    for ch in text:
        lib.FT_Load_Glyph(f, lib.FT_Get_Char_Index(f, ord(ch)), 0)
        lib.FT_Render_Glyph(f.contents.glyph, 0)
        slot = f.contents.glyph.contents
        bm = slot.bitmap
        buf = ctypes.cast(bm.buffer, ctypes.POINTER(ctypes.c_ubyte)) if bm.buffer else None
        for gy in range(bm.rows):
            for gx in range(bm.width):
                cov = buf[gy * bm.pitch + gx] * alpha // 255
                tx, ty = pen + slot.bitmap_left + gx, y + sized.ascent - slot.bitmap_top + gy
                if cov and 0 <= tx < w and 0 <= ty < h:
                    blend_over(px, (ty * w + tx) * 4, col, cov)
        pen += (slot.advance[0] + 32) >> 6
