"""The game's sounds: the effects (effects.py, voices.py) and the music
(music.py), written as the recipes the builder synthesises when it builds
the container. `lines` gives a sound's file; every sound of the catalogue
has a recipe of its own, and the same catalogue always gives the same files.
"""
import importlib

from . import effects, music
from .dsl import num, rng

# The voices' recipes register themselves with the effects' as their module
# loads: it is loaded for that alone.
importlib.import_module(".voices", __name__)

EFFECT_RATE = 22050


def names():
    return set(effects.RECIPES) | set(music.PIECES)


def lines(name, kind):
    """The lines of the sound file of `name` (the catalogue's kind, "music"
    or "effect")."""
    if music.is_music(name):
        return music.lines(name)
    if kind == "music" or name not in effects.RECIPES:
        raise KeyError("no recipe for the sound %s" % name)
    fn, level, file_kind = effects.RECIPES[name]
    r = rng("sound", name)
    body = fn(r)
    out = []
    if file_kind:
        out.append("kind %s" % file_kind)
    out += ["rate %d" % EFFECT_RATE, "seed %d" % r.randrange(1, 1 << 30)]
    out += body
    out.append("normalize %s" % num(effects.LEVELS[level]))
    return out
