"""The enemies' voices, one family at a time, each with a throat of its own:

- roaches, giant insects: clicking mandibles and high, buzzing screeches;
- gols, hulks of mud and stone: deep driven roars with rubble in them;
- wraiths: airy wails that waver and ring on in the dark;
- hunchbacks: rough human grunts and cries, the small ones cackling.

Within a family the calls share the throat and differ in contour, length and
vowel, so that a player learns the family by ear and the mood by shape (a
rising call when it turns on the player, a short one when it is hurt, a
long falling one when it dies)."""
from .dsl import burst, chitter, hit, splat, tone, voice, vowel
from .effects import recipe, reverb


# ---------------------------------------------------------------- roaches

def screech(t, dur, f0, f1, amp, v0="i", v1=None, buzz=38):
    return voice(t, dur, f0, f1, amp, vowel(v0, 1.6), vowel(v1, 1.6) if v1 else None, wave="saw", wobble=1.5,
                 attack=0.015, tremolo=buzz, tremdepth=0.55)


@recipe("snd_roach_aggro1", "voice")
def roach_aggro1(r):
    # It has seen the player: mandibles, then a rising screech.
    return chitter(0, 8, 0.025, 3000, 0.7, r) + screech(0.18, 0.45, 1100, 1500, 0.9, "e", "i")


@recipe("snd_roach_aggro2", "voice")
def roach_aggro2(r):
    out = [tone("noise", 0, 0.5, amp=0.6, attack=0.05, decay=0, sustain=1, release=0.2, bp=4000, q=2, tremolo=30,
                tremdepth=0.6)]
    return out + chitter(0.05, 10, 0.035, 2600, 0.6, r) + screech(0.3, 0.3, 1250, 1600, 0.7, "i")


@recipe("snd_roach_aggro3", "voice")
def roach_aggro3(r):
    return screech(0, 0.22, 1350, 900, 0.9, "i", "e") + screech(0.26, 0.3, 950, 1300, 0.9, "e", "i") + \
        chitter(0.55, 4, 0.02, 3200, 0.5, r)


@recipe("snd_roach_hurt1", "voice")
def roach_hurt1(r):
    return screech(0, 0.18, 1650, 1000, 1.0, "i", "e", buzz=45) + chitter(0, 3, 0.02, 3500, 0.5, r)


@recipe("snd_roach_hurt2", "voice")
def roach_hurt2(r):
    return screech(0, 0.24, 1200, 1750, 1.0, "e", "i", buzz=34) + burst(0, 0.12, 0.4, bp=4500, q=2)


@recipe("snd_roach_die1", "voice")
def roach_die1(r):
    # Dying: a long falling screech that gurgles out in clicks.
    out = screech(0, 0.9, 1400, 420, 1.0, "i", "u", buzz=30)
    return out + chitter(0.85, 6, 0.05, 2200, 0.5, r)


@recipe("snd_roach_die2", "voice")
def roach_die2(r):
    return screech(0, 0.8, 1100, 320, 1.0, "e", "o", buzz=42) + splat(0.55, 0.6, 0.9, r)


@recipe("snd_roach_die3", "voice")
def roach_die3(r):
    out = []
    gap = 0.02
    t = 0.0
    for k in range(18):
        out += chitter(t, 1, 0, 2400 + 600 * r.random(), 0.7, r)
        t += gap
        gap *= 1.12
    return out + screech(0.05, 0.75, 820, 350, 0.8, "a", "u", buzz=26)


# ---------------------------------------------------------------- gols

def roar(t, dur, f0, f1, amp, v0, v1, drive=3):
    out = voice(t, dur, f0, f1, amp, vowel(v0, 0.7), vowel(v1, 0.7), wave="saw", wobble=0.6, drive=drive,
                attack=0.05)
    out += voice(t, dur, f0 * 0.5, f1 * 0.5, amp * 0.5, vowel(v0, 0.6), vowel(v1, 0.6), wave="square", wobble=0.4,
                 attack=0.06)
    return out


def rubble(t, dur, amp, r):
    return [tone("crackle", 14, dur, start=t, amp=amp, attack=0.02, decay=dur, sustain=0, env="exp", lp=1500)] + \
        [tone("brown", 0, dur, start=t, amp=amp * 0.6, attack=0.03, decay=dur, sustain=0, env="exp", lp=250)]


@recipe("snd_gol_hurt1", "voice")
def gol_hurt1(r):
    return roar(0, 0.35, 110, 80, 1.0, "u", "o") + hit(0, 70, 0.12, 0.5, bend=8)


@recipe("snd_gol_hurt2", "voice")
def gol_hurt2(r):
    return roar(0, 0.3, 96, 70, 1.0, "a", "o", drive=4) + rubble(0.05, 0.25, 0.4, r)


@recipe("snd_gol_die1", "voice")
def gol_die1(r):
    # A gol falls apart: a roar sinking into the rubble of it.
    return roar(0, 0.95, 100, 45, 1.0, "a", "u") + rubble(0.3, 0.9, 0.6, r) + reverb(0.2, size=1.0, decay=1.0)


@recipe("snd_gol_die2", "voice")
def gol_die2(r):
    # Also the gol's challenge when it turns on the player: a rising roar.
    return roar(0, 0.9, 74, 104, 1.0, "o", "a", drive=3.5) + reverb(0.2, size=1.0, decay=1.0)


@recipe("snd_gol_die3", "voice")
def gol_die3(r):
    return roar(0, 1.2, 90, 40, 1.0, "o", "u", drive=2.5) + rubble(0.5, 1.0, 0.7, r) + \
        hit(1.1, 55, 0.3, 0.8, bend=14) + reverb(0.2, size=1.0, decay=1.0)


# ---------------------------------------------------------------- wraiths

def wail(t, dur, f0, f1, amp, v0, v1, vib=0.5, breath=0.5):
    out = voice(t, dur, f0, f1, amp, vowel(v0, 1.2), vowel(v1, 1.2), wave="triangle", wobble=0.3, vibrato=6,
                vibdepth=vib, attack=dur * 0.2)
    out += [tone("pink", 0, dur, start=t, amp=amp * breath, attack=dur * 0.2, decay=0, sustain=1, release=dur * 0.4,
                 vowel=vowel(v0, 1.2), vowelto=vowel(v1, 1.2))]
    return out


@recipe("snd_wraith_aggro", "voice")
def wraith_aggro(r):
    return wail(0, 0.8, 700, 1300, 1.0, "a", "i", vib=0.7) + reverb(0.45, size=1.4, decay=1.8)


@recipe("snd_wraith_hurt1", "voice")
def wraith_hurt1(r):
    return wail(0, 0.35, 900, 650, 1.0, "e", "u", vib=0.3, breath=0.9) + reverb(0.4, size=1.2, decay=1.2)


@recipe("snd_wraith_hurt2", "voice")
def wraith_hurt2(r):
    # A bleeder bursts: a wet, choking shriek.
    out = wail(0, 0.6, 1000, 500, 1.0, "i", "o", vib=0.9, breath=0.6)
    return out + splat(0.05, 0.5, 1.0, r) + reverb(0.4, size=1.2, decay=1.4)


@recipe("snd_wraith_die1", "voice")
def wraith_die1(r):
    return wail(0, 1.4, 900, 300, 1.0, "o", "u", vib=0.6) + reverb(0.5, size=1.6, decay=2.2)


@recipe("snd_wraith_die2", "voice")
def wraith_die2(r):
    return wail(0, 0.5, 600, 820, 0.9, "u", "a", vib=0.4) + wail(0.45, 0.8, 820, 250, 1.0, "a", "u", vib=0.8) + \
        reverb(0.5, size=1.6, decay=2.2)


# ---------------------------------------------------------------- hunchbacks

def grunt(t, dur, f0, f1, amp, v0, v1, drive=1.2):
    return voice(t, dur, f0, f1, amp, vowel(v0), vowel(v1), wave="saw", wobble=0.8, drive=drive, attack=0.02)


@recipe("snd_hunchback_hurt1", "voice")
def hunchback_hurt1(r):
    return grunt(0, 0.25, 220, 160, 1.0, "er", "u")


@recipe("snd_hunchback_hurt2", "voice")
def hunchback_hurt2(r):
    # A pained shout, also one of its calls when it turns on the player.
    return grunt(0, 0.38, 262, 195, 1.0, "a", "ae")


@recipe("snd_hunchback_die1", "voice")
def hunchback_die1(r):
    # A scream that chokes into a gurgle.
    return grunt(0, 0.9, 300, 120, 1.0, "a", "o", drive=1.8) + burst(0.6, 0.3, 0.3, lp=600, tremolo=18, tremdepth=0.8)


@recipe("snd_hunchback_die2", "voice")
def hunchback_die2(r):
    return grunt(0, 0.8, 205, 90, 1.0, "o", "u") + hit(0.75, 70, 0.25, 0.8, bend=12)


@recipe("snd_minihunch_aggro", "voice")
def minihunch_aggro(r):
    # The small one's cackle: heh-heh-heh.
    out = []
    for k in range(5):
        out += voice(0.11 * k, 0.085, 400 + 20 * (k % 2), 360, 0.9, vowel("e" if k % 2 else "a", 1.1), None,
                     wave="saw", wobble=0.6, attack=0.005, release=0.03)
        out += burst(0.11 * k, 0.05, 0.25, bp=3000, q=1.5)
    return out


# ---------------------------------------------------------------- bosses

@recipe("snd_hunchback_aggro", "boss")
def hunchback_aggro(r):
    # The great hunchback's roar as the fight begins.
    out = grunt(0, 1.6, 95, 70, 1.0, "a", "o", drive=3)
    out += voice(0, 1.6, 190, 140, 0.6, vowel("a"), vowel("o"), wave="saw", wobble=1, attack=0.1)
    out += [tone("noise", 0, 1.4, amp=0.3, attack=0.1, decay=0, sustain=1, release=0.7, vowel=vowel("a"))]
    return out + reverb(0.4, size=1.6, decay=2.0)


@recipe("snd_exgol_aggro", "boss")
def exgol_aggro(r):
    # The bosses of the gols and the roaches: a roar with a screech in it.
    out = roar(0, 1.8, 55, 48, 1.0, "a", "o", drive=3.5)
    out += screech(0.15, 1.2, 900, 650, 0.5, "e", "a", buzz=24)
    out += rubble(0.1, 1.4, 0.5, r)
    return out + reverb(0.45, size=1.8, decay=2.4)


@recipe("snd_tfish", "voice")
def tfish(r):
    # The fish's hiss under the water.
    out = [tone("noise", 0, 0.45, amp=0.7, attack=0.03, decay=0, sustain=1, release=0.2, bp=3000, q=1.5)]
    out += voice(0, 0.45, 300, 240, 0.6, vowel("u"), None, wave="saw", wobble=2, tremolo=25, tremdepth=0.6)
    for k in range(4):
        out += [tone("sine", 600 + 500 * r.random(), 0.06, start=0.05 + 0.1 * k, amp=0.3, to=1400, sweep="exp",
                     attack=0.002, decay=0.05, sustain=0, env="exp")]
    return out
