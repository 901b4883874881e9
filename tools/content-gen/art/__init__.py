"""The generated pictures, by family. Each module of this package that is
not one of the shared ones below registers the painters of its families with
`painter`; generate.py asks `find` for a sprite's painter and draws the
sprite's own steps when there is none. A new family is a new module here:
nothing else needs to change.

A painter is called with a `Sprite` (name, size, origin, the catalogue's
frame count or None, the collision box) and returns its frames as canvases, or None to leave
the sprite to the stepped figures. Where the catalogue gives a frame count
the painter must return that many; where it gives none the painter picks the
count its animation needs.
"""
import importlib
import os
import pkgutil
import re

SHARED = {"canvas", "legacy", "rig", "palette", "preview", "weapons"}

_painters = []  # (order, pattern, function)
_loaded = False


class Sprite:
    def __init__(self, name, w, h, ox, oy, frames, family, box=None):
        self.name, self.w, self.h, self.ox, self.oy = name, w, h, ox, oy
        self.box = box or (0, 0, w - 1, h - 1)  # the collision box, inclusive
        self.frames = frames        # the catalogue's count, or None
        self.family = family        # the generator's family word

    def count(self, default):
        return self.frames if self.frames else default

    def padded(self, pad):
        """The same sprite on a frame `pad` pixels larger on every side, to
        see how far a drawing runs past the frame's edges."""
        l, t, r, b = self.box
        return Sprite(self.name, self.w + 2 * pad, self.h + 2 * pad, self.ox + pad, self.oy + pad, self.frames,
                      self.family, (l + pad, t + pad, r + pad, b + pad))

    def __repr__(self):
        return "Sprite(%s %dx%d @%d,%d x%s)" % (self.name, self.w, self.h, self.ox, self.oy, self.frames)


def painter(pattern, order=50):
    """Registers a painter for the sprite names the regular expression
    matches whole; lower orders are asked first."""
    rx = re.compile(pattern + r"\Z")

    def register(fn):
        _painters.append((order, len(_painters), rx, fn))
        _painters.sort(key=lambda p: (p[0], p[1]))
        return fn
    return register


def load():
    global _loaded
    if _loaded:
        return
    _loaded = True
    here = os.path.dirname(os.path.abspath(__file__))
    for info in sorted(pkgutil.iter_modules([here]), key=lambda i: i.name):
        if info.name not in SHARED:
            importlib.import_module(__name__ + "." + info.name)


def find(name):
    load()
    for _, _, rx, fn in _painters:
        if rx.match(name):
            return fn
    return None


def draw(sprite):
    """The sprite's frames, or None when no painter takes it."""
    fn = find(sprite.name)
    if not fn:
        return None
    frames = fn(sprite)
    if frames is None:
        return None
    if sprite.frames and len(frames) != sprite.frames:
        raise ValueError("%s: the catalogue gives %d frames, the painter drew %d" % (sprite.name, sprite.frames,
                                                                                  len(frames)))
    for f in frames:
        if (f.w, f.h) != (sprite.w, sprite.h):
            raise ValueError("%s: a frame of %dx%d, not %dx%d" % (sprite.name, f.w, f.h, sprite.w, sprite.h))
    return frames
