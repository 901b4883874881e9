"""The building blocks of the sound recipes: each returns the lines of a
sound file (see content/README.md) that the builder synthesises.

Times are in seconds from the sound's start, frequencies in Hz, amplitudes
relative (every effect is normalised to its level afterwards)."""
import hashlib
import random as _random


def num(v):
    """A number as short as it stays exact enough."""
    if isinstance(v, int):
        return str(v)
    text = "%.4f" % v
    text = text.rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def opts(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        if isinstance(v, (list, tuple)):
            v = ",".join(num(x) for x in v)
        elif not isinstance(v, str):
            v = num(v)
        out.append("%s=%s" % (k, v))
    return out


def tone(wave, freq, dur, **kw):
    return " ".join(["tone", wave, num(freq), num(max(dur, 0.001))] + opts(**kw))


def rng(*key):
    """A random generator of its own for each recipe, seeded by its name."""
    seed = int(hashlib.sha1("/".join(str(k) for k in key).encode()).hexdigest()[:12], 16)
    return _random.Random(seed)


# ---------------------------------------------------------------- pieces

def hit(t, freq, dur, amp, bend=0.0, bendtime=0.02, wave="sine", drive=None, **kw):
    """A struck body: a tone that starts at once and dies away."""
    return [tone(wave, freq, dur, start=t, amp=amp, attack=0.0005, decay=dur * 0.9, sustain=0, env="exp",
                 release=min(0.01, dur / 4), bend=bend or None, bendtime=bendtime if bend else None,
                 drive=drive, **kw)]


def burst(t, dur, amp, hp=None, lp=None, lpto=None, hpto=None, bp=None, bpto=None, q=None, wave="noise",
          attack=0.0005, rate=0, **kw):
    """Noise that starts at once and dies away: a crack, a splash, a thud."""
    return [tone(wave, rate, dur, start=t, amp=amp, attack=attack, decay=dur * 0.9, sustain=0, env="exp",
                 release=min(0.01, dur / 4), hp=hp, hpto=hpto, lp=lp, lpto=lpto, bp=bp, bpto=bpto, q=q, **kw)]


def swell(t, dur, amp, wave="noise", freq=0, attack=None, release=None, **kw):
    """A sound that grows and fades: a whoosh, a hum, a breath."""
    a = attack if attack is not None else dur * 0.35
    r = release if release is not None else dur * 0.5
    return [tone(wave, freq, dur, start=t, amp=amp, attack=a, decay=0, sustain=1, release=r, **kw)]


def ring(t, freq, dur, amp, ratio=1.41, index=3.0, indexto=0.0, **kw):
    """Metal struck: a sine whose phase another sine shakes, fading."""
    return [tone("sine", freq, dur, start=t, amp=amp, attack=0.0005, decay=dur * 0.9, sustain=0, env="exp",
                 release=min(0.02, dur / 4), fm=ratio, index=index, indexto=indexto, **kw)]


def click(t, freq, amp, dur=0.006, wave="square"):
    return [tone(wave, freq, dur, start=t, amp=amp, attack=0.0002, decay=dur, sustain=0, env="exp", release=0.001)]


def whoosh(t, dur, amp, f0, f1, q=1.2, **kw):
    """Air pushed aside: band-passed noise sweeping from f0 to f1."""
    return [tone("noise", 0, dur, start=t, amp=amp, attack=dur * 0.45, decay=0, sustain=1, release=dur * 0.5,
                 bp=f0, bpto=f1, q=q, **kw)]


def bubble(t, freq, dur, amp, rise=2.2):
    """A bubble's ring, its pitch rising as it closes."""
    return [tone("sine", freq, dur, start=t, amp=amp, attack=0.002, decay=dur * 0.8, sustain=0, env="exp",
                 release=min(0.01, dur / 3), to=freq * rise, sweep="exp")]


def splat(t, amp, size=1.0, r=None):
    """Something wet hitting: a dull low thud in a spray of noise."""
    r = r or _random.Random(int(t * 1000 + amp * 77))
    out = burst(t, 0.09 * size + 0.05, amp, lp=2400 * size ** -0.5, lpto=300, hp=120)
    out += hit(t, 90 + r.random() * 40, 0.08 * size + 0.04, amp * 0.8, bend=10, bendtime=0.015)
    for k in range(3):
        out += burst(t + 0.01 + r.random() * 0.06 * size, 0.03 + r.random() * 0.03, amp * 0.45, bp=700 + r.random() * 900,
                     q=2.5)
    return out


def chitter(t, count, gap, freq, amp, r, dur=0.012, spread=0.25):
    """A quick train of clicks: mandibles, a rattle."""
    out = []
    for k in range(count):
        f = freq * (1 + spread * (r.random() - 0.5))
        out += burst(t + k * gap * (0.85 + 0.3 * r.random()), dur, amp * (0.6 + 0.4 * r.random()), bp=f, q=4)
    return out


def voice(t, dur, f0, f1, amp, vowel, vowelto=None, wave="saw", wobble=0.5, vibrato=0, vibdepth=0, drive=None,
          attack=0.03, release=None, **kw):
    """A throat: a buzzing source through the peaks of a vowel."""
    return [tone(wave, f0, dur, start=t, amp=amp, to=f1, sweep="exp", attack=attack, decay=0, sustain=1,
                 release=release if release is not None else dur * 0.4, vowel=vowel, vowelto=vowelto,
                 wobble=wobble or None, wobblerate=9 if wobble else None, vibrato=vibrato or None,
                 vibdepth=vibdepth or None, drive=drive, **kw)]


# Vowels: the first three peaks of a throat, low to high.
VOWELS = {
    "a": (750, 1150, 2450), "o": (500, 850, 2400), "u": (330, 800, 2300), "e": (500, 1750, 2500),
    "i": (300, 2100, 2900), "ae": (650, 1600, 2400), "er": (480, 1350, 1700),
}


def vowel(name, scale=1.0):
    return tuple(f * scale for f in VOWELS[name])
