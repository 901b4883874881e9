"""The game's sound effects, each made for where the game plays it.

Every recipe is a function of its own random generator (seeded by the
sound's name) that returns the lines of its sound file; `RECIPES` names them
with the level class that sets their peak (`LEVELS`)."""
from .dsl import (burst, bubble, chitter, click, hit, num, ring, splat, tone, voice, vowel, whoosh)

# The peak of each class of effect: what must cut through (shots, blasts,
# the bosses) near full scale, the player's own small noises and the
# interface well below it. Music sits under all of them (music.py).
LEVELS = {
    "gun": 0.89, "blast": 0.89, "boss": 0.89, "voice": 0.8, "gore": 0.8, "hit": 0.75, "melee": 0.75,
    "door": 0.7, "heart": 0.7, "story": 0.8, "metal": 0.6, "move": 0.55, "water": 0.5, "drip": 0.42,
    "pickup": 0.6, "ui": 0.5, "sting": 0.6, "loop": 0.45, "ambience": 0.4,
}

RECIPES = {}


def recipe(name, level, kind=None):
    def register(fn):
        RECIPES[name] = (fn, level, kind)
        return fn
    return register


def reverb(mix, size=1.0, decay=1.5, damp=6000):
    return ["reverb %s size=%s decay=%s damp=%s" % (num(mix), num(size), num(decay), num(damp))]


# ---------------------------------------------------------------- guns
#
# A shot is a crack (the muzzle blast: bright noise that dies in tens of
# milliseconds), a body (a low tone whose pitch falls: the calibre), the gas
# and the room (a rumble, a tail) and, for some, the action's metal. A
# pistol cracks high and short, a rifle cracks harder with more body, a
# shotgun booms wide and low, the energy guns whine and zap.

def shot(r, crack_hp, crack_dur, body, body_dur, body_bend=16, rumble=0.3, room=(0.2, 0.7), snap=0.6,
         drive=None):
    out = burst(0, crack_dur, 1.0, hp=crack_hp, lp=9500, lpto=2500)
    out += burst(0, 0.025, snap, hp=crack_hp * 2.5)
    out += hit(0, body, body_dur, 0.9, bend=body_bend, bendtime=0.012, drive=drive)
    out += burst(0.003, rumble, 0.35, wave="brown", lp=900, lpto=150)
    out += reverb(room[0], size=0.7, decay=room[1])
    return out


@recipe("snd_pistol", "gun")
def pistol(r):
    return shot(r, 1300, 0.08, 175, 0.12, body_bend=14, rumble=0.22, room=(0.22, 0.6)) + click(0, 2600, 0.25)


@recipe("snd_roach_pistol", "gun")
def roach_pistol(r):
    # A crude gun of the roaches': a duller crack and a loose, rattling ring.
    out = burst(0, 0.09, 1.0, bp=1700, q=1.3)
    out += hit(0, 135, 0.14, 0.9, bend=12, bendtime=0.015, drive=1.5)
    out += ring(0.004, 610, 0.3, 0.35, ratio=2.76, index=2.5, tremolo=38, tremdepth=0.6)
    out += chitter(0.05, 4, 0.022, 2600, 0.25, r)
    return out + reverb(0.2, size=0.6, decay=0.6)


@recipe("snd_sub", "gun")
def sub(r):
    # Fires in bursts: light and short, so that the shots stay apart.
    return shot(r, 1900, 0.05, 230, 0.07, body_bend=10, rumble=0.12, room=(0.12, 0.35), snap=0.5) + \
        click(0.012, 3400, 0.3)


@recipe("snd_carbine", "gun")
def carbine(r):
    return shot(r, 1100, 0.1, 155, 0.16, body_bend=16, rumble=0.32, room=(0.22, 0.75))


@recipe("snd_rifle", "gun")
def rifle(r):
    return shot(r, 950, 0.13, 140, 0.2, body_bend=18, rumble=0.45, room=(0.26, 0.95), snap=0.8)


@recipe("snd_assault", "gun")
def assault(r):
    # A rifle round at a rifle's rate of fire: punchy and cut short.
    return shot(r, 1050, 0.07, 150, 0.1, body_bend=16, rumble=0.16, room=(0.15, 0.4), snap=0.8) + \
        click(0.03, 1800, 0.3) + click(0.045, 2400, 0.2)


@recipe("snd_sniper", "gun")
def sniper(r):
    # The supersonic crack first, then the heavy report and its echo.
    out = burst(0, 0.018, 1.0, hp=4500)
    out += burst(0.006, 0.16, 0.9, hp=800, lp=8000, lpto=1500)
    out += hit(0.006, 105, 0.32, 1.0, bend=22, bendtime=0.015, drive=2)
    out += burst(0.01, 0.9, 0.45, wave="brown", lp=600, lpto=90)
    return out + ["echo 0.28 0.35 0.3"] + reverb(0.28, size=1.2, decay=1.4)


@recipe("snd_hsniper", "gun")
def hsniper(r):
    # The heavier rifle: a double crack, a deeper report and the bolt worked.
    out = burst(0, 0.02, 1.0, hp=4000) + burst(0.009, 0.02, 0.8, hp=3000)
    out += burst(0.01, 0.2, 0.9, hp=600, lp=7000, lpto=1200)
    out += hit(0.01, 78, 0.42, 1.0, bend=24, bendtime=0.02, drive=2.5)
    out += burst(0.01, 1.1, 0.5, wave="brown", lp=500, lpto=70)
    out += click(0.55, 1900, 0.35) + ring(0.555, 1300, 0.08, 0.25, ratio=2.1, index=1.5)
    out += click(0.68, 1500, 0.35) + ring(0.685, 1000, 0.1, 0.25, ratio=1.9, index=1.5)
    return out + ["echo 0.31 0.3 0.28"] + reverb(0.3, size=1.3, decay=1.5)


@recipe("snd_turret", "gun")
def turret(r):
    # A mounted gun: a heavy report and the clank of its mechanism.
    out = shot(r, 700, 0.08, 95, 0.15, body_bend=18, rumble=0.25, room=(0.18, 0.5), drive=1.5)
    return out + ring(0.03, 300, 0.14, 0.35, ratio=1.6, index=2.2) + click(0.06, 1200, 0.3)


def boom(r, body, dur, noise_dur, room, ring_at=None):
    out = burst(0, noise_dur, 1.0, hp=80, lp=6000, lpto=450)
    out += burst(0, 0.04, 0.7, hp=2500)
    out += hit(0, body, dur, 1.0, bend=26, bendtime=0.018, drive=2.2)
    out += burst(0.005, dur * 2.2, 0.5, wave="brown", lp=420, lpto=60)
    if ring_at:
        out += ring(0, ring_at, 0.45, 0.2, ratio=1.5, index=1.2)
    return out + ["drive 1.2"] + reverb(room[0], size=1.0, decay=room[1])


@recipe("snd_sawedoff", "gun")
def sawedoff(r):
    return boom(r, 72, 0.34, 0.26, (0.3, 1.0))


@recipe("snd_long", "gun")
def long_gun(r):
    # The long shotgun: deeper and longer, and the pump worked after it.
    out = boom(r, 56, 0.48, 0.34, (0.32, 1.2))
    out += click(0.5, 1100, 0.3) + burst(0.5, 0.06, 0.35, bp=1400, q=2)
    out += click(0.62, 1500, 0.35) + burst(0.62, 0.05, 0.35, bp=2000, q=2)
    return out


@recipe("snd_hunter", "gun")
def hunter(r):
    return boom(r, 64, 0.4, 0.3, (0.34, 1.3), ring_at=215) + ["echo 0.22 0.3 0.22"]


@recipe("snd_charge", "gun")
def charge(r):
    # The charged burst: an electric zap on top of a shotgun's boom.
    out = [tone("saw", 1500, 0.16, amp=0.6, to=180, sweep="exp", attack=0.001, decay=0.14, sustain=0, env="exp",
                bp=1800, bpto=500, q=1.5)]
    out += [tone("crackle", 500, 0.22, amp=0.6, attack=0.001, decay=0.2, sustain=0, env="exp", bp=3200, q=1)]
    out += hit(0, 82, 0.3, 1.0, bend=24, bendtime=0.015, drive=2)
    out += burst(0, 0.22, 0.8, hp=120, lp=5000, lpto=500)
    return out + reverb(0.28, size=0.9, decay=0.9)


@recipe("snd_railgun", "gun")
def railgun(r):
    # A rail's whine rising, its crack, and a long ringing fall.
    out = [tone("sine", 700, 0.12, amp=0.45, to=3400, sweep="exp", attack=0.1, decay=0, sustain=1, release=0.01,
                fm=2, index=0.8)]
    out += burst(0.12, 0.05, 1.0, hp=2000)
    out += hit(0.12, 210, 0.3, 0.9, bend=30, bendtime=0.01)
    out += [tone("sine", 1900, 1.1, start=0.12, amp=0.4, to=380, sweep="exp", attack=0.001, decay=1.0, sustain=0,
                 env="exp", fm=1.5, index=2.2, indexto=0.2)]
    out += burst(0.12, 0.9, 0.18, hp=5000)
    return out + reverb(0.3, size=1.1, decay=1.4)


@recipe("snd_laser", "gun")
def laser(r):
    out = [tone("sine", 2300, 0.22, amp=0.8, to=320, sweep="exp", attack=0.001, decay=0.2, sustain=0.1, env="exp",
                fm=0.5, index=1.6, indexto=0)]
    out += [tone("square", 1150, 0.18, amp=0.25, to=160, sweep="exp", attack=0.001, decay=0.16, sustain=0, env="exp",
                 lp=3000)]
    return out + reverb(0.15, size=0.6, decay=0.5)


@recipe("snd_blaster", "gun")
def blaster(r):
    out = [tone("pulse", 900, 0.26, amp=0.7, width=0.3, to=170, sweep="exp", attack=0.001, decay=0.24, sustain=0,
                env="exp", lp=4200)]
    out += burst(0, 0.08, 0.6, bp=1500, q=1.2)
    out += hit(0, 125, 0.12, 0.7, bend=12)
    return out + reverb(0.2, size=0.7, decay=0.6)


@recipe("snd_tracker", "gun")
def tracker(r):
    # A homing shot: a chirp up and the seeker's two beeps.
    out = [tone("sine", 600, 0.1, amp=0.7, to=2400, sweep="exp", attack=0.001, decay=0, sustain=1, release=0.01)]
    out += burst(0, 0.05, 0.5, bp=2500, q=1.5)
    out += [tone("square", 2400, 0.05, start=0.1, amp=0.3, attack=0.001, decay=0.04, sustain=0.3, lp=4000)]
    out += [tone("square", 1200, 0.05, start=0.17, amp=0.3, attack=0.001, decay=0.04, sustain=0.3, lp=4000)]
    return out + reverb(0.15, size=0.6, decay=0.5)


@recipe("snd_gas", "gun")
def gas(r):
    # A pneumatic pop and the hiss of gas let go.
    out = burst(0, 0.3, 0.9, bp=2600, bpto=900, q=1.5, attack=0.003)
    out += hit(0, 120, 0.1, 0.8, bend=9)
    out += [tone("pink", 0, 0.5, start=0.02, amp=0.45, attack=0.01, decay=0.45, sustain=0, env="exp", hp=3000)]
    return out + reverb(0.15, size=0.6, decay=0.5)


@recipe("snd_launcher", "gun")
def launcher(r):
    # The grenade leaves the tube: a hollow thump.
    out = hit(0, 88, 0.32, 1.0, bend=14, bendtime=0.02)
    out += burst(0, 0.22, 0.7, lp=700, lpto=150)
    out += burst(0, 0.03, 0.4, bp=1200, q=2)
    return out + reverb(0.2, size=0.8, decay=0.6)


@recipe("snd_launcher_initial", "metal")
def launcher_initial(r):
    # Right behind the thump: the tube rings and the breech snaps to.
    out = ring(0.02, 430, 0.35, 0.6, ratio=1.19, index=1.4)
    out += click(0.09, 1400, 0.5) + burst(0.09, 0.05, 0.4, bp=2200, q=2)
    return out


@recipe("snd_rocket_launch", "gun")
def rocket_launch(r):
    out = burst(0, 0.7, 1.0, bp=700, bpto=2500, q=0.8, attack=0.01)
    out += hit(0, 70, 0.35, 0.9, bend=20, bendtime=0.02, drive=2)
    out += burst(0, 0.5, 0.5, wave="brown", lp=500)
    return out + reverb(0.28, size=1.0, decay=1.0)


@recipe("snd_rocket_fly", "gun")
def rocket_fly(r):
    # The rocket's burn, heard for as long as a rocket flies (about two
    # seconds), fluttering as it wobbles.
    out = [tone("noise", 0, 2.3, amp=0.7, attack=0.05, decay=0, sustain=1, release=0.6, bp=1500, bpto=900, q=0.7,
                tremolo=17, tremdepth=0.35)]
    out += [tone("brown", 0, 2.3, amp=0.8, attack=0.05, decay=0, sustain=1, release=0.6, lp=600, tremolo=9,
                 tremdepth=0.3)]
    return out


@recipe("snd_throw", "move")
def throw(r):
    return whoosh(0, 0.26, 1.0, 450, 1900, q=1.3) + whoosh(0.02, 0.2, 0.4, 900, 3000, q=2)


@recipe("snd_chargeup", "gun")
def chargeup(r):
    # Rises for as long as the charge climbs its stages.
    out = [tone("saw", 170, 1.7, amp=0.5, to=1400, sweep="exp", attack=0.08, decay=0, sustain=1, release=0.03,
                lp=900, lpto=6000, tremolo=9, tremdepth=0.35)]
    out += [tone("sine", 340, 1.7, amp=0.35, to=2800, sweep="exp", attack=0.08, decay=0, sustain=1, release=0.03,
                 vibrato=7, vibdepth=0.2)]
    return out


def loop_layer(wave, freq, length, amp, overlap=0.25, **kw):
    """A layer of a loop: longer than the loop by `overlap`, faded in and
    out over it, so that its wrapped end crossfades with its start."""
    return [tone(wave, freq, length + overlap, amp=amp, attack=overlap, decay=0, sustain=1, release=overlap, **kw)]


@recipe("snd_chargeup_hold", "loop")
def chargeup_hold(r):
    # The held charge: the top of the rise, humming until the shot.
    out = loop_layer("saw", 1400, 1.0, 0.5, lp=5000, tremolo=12, tremdepth=0.35)
    out += loop_layer("sine", 2800, 1.0, 0.35, vibrato=6, vibdepth=0.15)
    out += loop_layer("noise", 0, 1.0, 0.08, hp=6000)
    return out + ["loop", "length 1"]


# ---------------------------------------------------------------- reloads
#
# Metal worked by hand: clicks (the catch), clacks (a part seated), slides
# (a part drawn along another) and the thunk of a shell going in.

def clack(t, f, amp):
    return click(t, f * 1.6, amp * 0.6) + ring(t, f, 0.09, amp, ratio=2.3, index=1.6) + \
        burst(t, 0.03, amp * 0.5, bp=f * 2, q=2)


def slide(t, dur, amp, f=2500):
    return [tone("noise", 0, dur, start=t, amp=amp, attack=dur * 0.3, decay=0, sustain=1, release=dur * 0.5, bp=f,
                 bpto=f * 1.3, q=3)]


def thunk(t, f, amp):
    return hit(t, f, 0.09, amp, bend=6) + burst(t, 0.04, amp * 0.4, lp=1500)


@recipe("snd_clip_reload", "metal")
def clip_reload(r):
    # The magazine out, a fresh one in, the slide racked.
    return clack(0, 1300, 0.8) + slide(0.08, 0.12, 0.3) + clack(0.32, 1100, 1.0) + slide(0.45, 0.08, 0.35, 3200) + \
        clack(0.53, 1600, 0.9)


@recipe("snd_fast_reload", "metal")
def fast_reload(r):
    # Practised hands: one quick seat and a snap.
    return slide(0, 0.06, 0.3, 3000) + clack(0.05, 1250, 1.0) + clack(0.13, 1700, 0.8)


@recipe("snd_reload_launcher", "metal")
def reload_launcher(r):
    # The launcher broken open, a grenade pushed in, shut again.
    return clack(0, 700, 1.0) + slide(0.12, 0.25, 0.35, 1400) + thunk(0.42, 170, 0.8) + clack(0.7, 600, 1.0)


@recipe("snd_reload_long", "metal")
def reload_long(r):
    # Rounds pressed in one by one, then the bolt worked.
    out = []
    for k in range(3):
        out += clack(0.16 * k, 1900 + 150 * k, 0.6) + thunk(0.16 * k + 0.01, 320, 0.3)
    return out + slide(0.52, 0.1, 0.3, 2800) + clack(0.63, 1400, 1.0) + clack(0.78, 1200, 0.9)


@recipe("snd_reload_rocket", "metal")
def reload_rocket(r):
    # A rocket slid down the tube and latched.
    return slide(0, 0.5, 0.5, 900) + thunk(0.5, 120, 1.0) + ring(0.5, 380, 0.4, 0.4, ratio=1.3, index=1.8) + \
        clack(0.78, 1500, 0.8)


@recipe("snd_reload_sawedoff", "metal")
def reload_sawedoff(r):
    # Broken open, two shells in, snapped shut.
    return clack(0, 900, 1.0) + thunk(0.22, 260, 0.7) + thunk(0.38, 240, 0.7) + clack(0.6, 1000, 1.0) + \
        hit(0.6, 150, 0.08, 0.5)


# ---------------------------------------------------------------- melee

@recipe("snd_melee_swing", "melee")
def melee_swing(r):
    # A knife's quick stab through the air.
    return whoosh(0, 0.17, 1.0, 1200, 3200, q=1.5) + whoosh(0.01, 0.2, 0.4, 600, 900, q=1)


@recipe("snd_katana", "melee")
def katana(r):
    # A long blade's sweep and the ring of its steel.
    out = whoosh(0, 0.22, 1.0, 900, 3600, q=1.4)
    out += ring(0.03, 2450, 0.6, 0.3, ratio=2.02, index=1.5) + ring(0.03, 3650, 0.45, 0.15, ratio=1.5, index=1)
    return out


@recipe("snd_axe", "melee")
def axe(r):
    # A heavy head swung hard: low and slow.
    return whoosh(0, 0.34, 1.0, 280, 950, q=1.0) + whoosh(0, 0.3, 0.5, 180, 450, q=0.8)


@recipe("snd_melee_slice", "melee")
def melee_slice(r):
    # A blade cuts flesh: the slash and the wet of it.
    out = burst(0, 0.06, 1.0, bp=3600, q=1.2)
    out += splat(0.015, 0.8, 0.8, r)
    return out + reverb(0.12, size=0.5, decay=0.4)


# ---------------------------------------------------------------- hits and gore

@recipe("snd_blood_hit1", "hit")
def blood_hit1(r):
    # The player is hit: a punch into flesh.
    out = hit(0, 95, 0.13, 1.0, bend=12, bendtime=0.012)
    out += burst(0, 0.08, 0.7, lp=1800, lpto=300)
    return out + splat(0.01, 0.5, 0.7, r)


@recipe("snd_blood_hit2", "hit")
def blood_hit2(r):
    out = hit(0, 128, 0.11, 1.0, bend=9, bendtime=0.01)
    out += burst(0, 0.05, 0.6, bp=900, q=1.5)
    return out + splat(0.025, 0.6, 0.9, r) + splat(0.07, 0.35, 0.5, r)


@recipe("snd_headshot", "gore")
def headshot(r):
    # Bone gives way: a crunch and a spray.
    out = burst(0, 0.03, 1.0, hp=2000) + burst(0.004, 0.05, 0.7, bp=900, q=3)
    out += chitter(0.008, 5, 0.009, 1800, 0.5, r, dur=0.01)
    out += hit(0, 70, 0.22, 0.8, bend=20)
    return out + splat(0.012, 0.9, 1.3, r) + reverb(0.12, size=0.5, decay=0.5)


@recipe("snd_gnashed", "gore")
def gnashed(r):
    # A body bursts apart: a wet blast, crunches and falling pieces.
    out = hit(0, 60, 0.35, 1.0, bend=18, drive=2)
    out += burst(0, 0.3, 0.9, lp=3000, lpto=250, hp=80)
    for k in range(6):
        out += splat(0.03 + 0.09 * k + r.random() * 0.04, 0.8 - 0.08 * k, 1.2 - 0.1 * k, r)
    out += chitter(0.02, 8, 0.018, 1500, 0.5, r, dur=0.015)
    return out + reverb(0.15, size=0.6, decay=0.6)


@recipe("snd_blood_land", "gore")
def blood_land(r):
    # A piece of gore lands.
    return splat(0, 1.0, 0.6, r) + burst(0, 0.06, 0.3, lp=500)


@recipe("snd_tink", "metal")
def tink(r):
    # A round glances off armour.
    return ring(0, 3200, 0.2, 1.0, ratio=2.7, index=1.2) + click(0, 5000, 0.3, wave="sine")


def casing(r, f, bounces):
    out = []
    for k, (at, level) in enumerate(bounces):
        g = f * (1 + 0.04 * (r.random() - 0.5))
        out += ring(at, g, 0.12 * level + 0.04, level, ratio=2.41, index=1.1)
        out += click(at, g * 1.5, 0.2 * level, wave="sine")
    return out


@recipe("snd_casing", "metal")
def casing1(r):
    # A spent case rings on the floor and bounces.
    return casing(r, 4300, [(0, 1.0), (0.07, 0.5), (0.11, 0.25)])


@recipe("snd_casing2", "metal")
def casing2(r):
    return casing(r, 5200, [(0, 1.0), (0.05, 0.6)])


@recipe("snd_casing3", "metal")
def casing3(r):
    return casing(r, 3700, [(0, 0.9), (0.045, 0.6), (0.095, 0.35), (0.125, 0.2)])


@recipe("snd_land_nade", "hit")
def land_nade(r):
    # A thrown thing lands hard.
    out = hit(0, 140, 0.13, 1.0, bend=10) + burst(0, 0.06, 0.6, lp=1500)
    return out + ring(0, 900, 0.13, 0.25, ratio=1.3, index=0.8)


@recipe("snd_land_nade2", "metal")
def land_nade2(r):
    # The frag grenade's steel bouncing.
    return ring(0, 620, 0.22, 1.0, ratio=2.4, index=2.5) + hit(0, 160, 0.08, 0.6) + click(0, 2600, 0.3)


@recipe("snd_lose_helmet", "hit")
def lose_helmet(r):
    # A helmet knocked off: its clang and a scrape.
    out = ring(0, 520, 0.75, 1.0, ratio=1.53, index=3) + ring(0, 1370, 0.5, 0.5, ratio=2.1, index=1.5)
    out += hit(0, 200, 0.1, 0.6)
    out += [tone("noise", 0, 0.3, start=0.12, amp=0.25, attack=0.02, decay=0, sustain=1, release=0.15, bp=3000, q=2)]
    return out + reverb(0.15, size=0.6, decay=0.6)


@recipe("snd_plasma_wall", "hit")
def plasma_wall(r):
    # An energy round bounces off a wall with a zap.
    out = [tone("saw", 2400, 0.13, amp=0.7, to=600, sweep="exp", attack=0.001, decay=0.12, sustain=0, env="exp",
                bp=2000, q=1.5)]
    out += [tone("crackle", 700, 0.16, amp=0.6, attack=0.001, decay=0.15, sustain=0, env="exp", hp=1500)]
    out += [tone("sine", 3000, 0.16, amp=0.4, to=1200, sweep="exp", attack=0.001, decay=0.15, sustain=0, env="exp",
                 fm=1.5, index=1.5)]
    return out + reverb(0.15, size=0.6, decay=0.5)


def shards(r, count, low, high, span, level, dur=0.25):
    out = []
    for k in range(count):
        f = low + (high - low) * r.random()
        out += ring(span * r.random() ** 1.5, f, dur * (0.5 + r.random()), level * (0.4 + 0.6 * r.random()),
                    ratio=2.0 + r.random() * 1.7, index=0.8 + r.random())
    return out


@recipe("snd_shatter", "hit")
def shatter(r):
    # A lamp's glass bursts: a pop and a shower of high shards.
    out = hit(0, 300, 0.05, 0.6) + burst(0, 0.35, 0.7, hp=4000)
    return out + shards(r, 14, 3000, 8000, 0.4, 0.6, 0.2) + reverb(0.2, size=0.7, decay=0.8)


@recipe("snd_shatter2", "hit")
def shatter2(r):
    # Pottery or a broken blade: a duller crash and falling pieces.
    out = hit(0, 150, 0.1, 0.8) + burst(0, 0.35, 0.8, bp=1800, q=0.9)
    return out + shards(r, 9, 1500, 4200, 0.45, 0.6, 0.18) + reverb(0.15, size=0.6, decay=0.6)


# ---------------------------------------------------------------- blasts

def explosion(r, body, crack, echo, debris):
    out = []
    if crack:
        out += burst(0, 0.08, 1.0, hp=1500)
    out += hit(0, body, 1.1, 1.0, bend=30, bendtime=0.05, drive=2)
    out += burst(0, 1.4, 1.0, wave="brown", lp=900, lpto=110)
    out += burst(0, 0.4, 0.8, lp=5000, lpto=600)
    out += [tone("crackle", debris, 1.4, start=0.05, amp=0.5, attack=0.1, decay=1.2, sustain=0, env="exp",
                 bp=2000, q=0.8)]
    out += ["drive 1.5"]
    if echo:
        out += ["echo %s 0.35 0.3" % num(echo)]
    return out + reverb(0.35, size=1.5, decay=2.2)


@recipe("snd_frag", "blast")
def frag(r):
    # The frag grenade and the barrel: a deep blast whose debris rains on.
    return explosion(r, 46, False, None, 18)


@recipe("snd_detonate", "blast")
def detonate(r):
    # The launcher's grenade and the rocket: a sharper blast that echoes.
    return explosion(r, 62, True, 0.31, 30)


@recipe("snd_mushroom", "hit")
def mushroom(r):
    # A mushroom bursts: a soft, fleshy puff.
    out = [tone("pink", 0, 0.25, amp=0.8, attack=0.008, decay=0.22, sustain=0, env="exp", lp=900)]
    out += hit(0, 180, 0.12, 0.7, bend=8) + bubble(0.02, 400, 0.1, 0.3, rise=1.8)
    return out


# ---------------------------------------------------------------- moving

@recipe("snd_jump", "move")
def jump(r):
    return whoosh(0, 0.12, 0.6, 300, 900) + hit(0, 110, 0.06, 0.6, bend=6) + burst(0, 0.05, 0.25, hp=3000)


@recipe("snd_roll", "move")
def roll(r):
    # A tumble across the floor.
    out = [tone("brown", 0, 0.45, amp=0.9, attack=0.03, decay=0, sustain=1, release=0.2, lp=500, tremolo=11,
                tremdepth=0.6)]
    out += [tone("pink", 0, 0.4, amp=0.35, attack=0.02, decay=0, sustain=1, release=0.2, bp=1500, q=1.2, tremolo=8,
                 tremdepth=0.5)]
    return out + hit(0.02, 90, 0.1, 0.6, bend=8) + hit(0.3, 80, 0.12, 0.5, bend=8)


@recipe("snd_land_ground", "move")
def land_ground(r):
    return hit(0, 80, 0.15, 1.0, bend=14) + burst(0, 0.1, 0.6, lp=900) + burst(0, 0.06, 0.2, hp=3000)


@recipe("snd_wallslide", "move")
def wallslide(r):
    # Sliding down a wall: grit against the boots.
    out = [tone("noise", 0, 0.5, amp=0.6, attack=0.03, decay=0, sustain=1, release=0.25, bp=2200, q=1.5)]
    out += [tone("pink", 0, 0.5, amp=0.6, attack=0.03, decay=0, sustain=1, release=0.25, lp=800, tremolo=23,
                 tremdepth=0.4)]
    return out


# ---------------------------------------------------------------- water

def splash(r, size, bubbles):
    out = [tone("noise", 0, 0.35 * size, amp=1.0, attack=0.012, decay=0.3 * size, sustain=0, env="exp", bp=1400,
                bpto=700, q=0.7)]
    out += burst(0, 0.3 * size, 0.6, lp=600)
    for k in range(bubbles):
        out += bubble(0.04 + r.random() * 0.3 * size, 500 + r.random() * 800, 0.05 + r.random() * 0.05,
                      0.25 + 0.2 * r.random())
    return out


@recipe("snd_swim1", "water")
def swim1(r):
    # Strokes and splashes in the water.
    return splash(r, 1.2, 5)


@recipe("snd_swim2", "water")
def swim2(r):
    return splash(r, 0.9, 3) + splash(r, 0.6, 2)[:1]


@recipe("snd_swim3", "water")
def swim3(r):
    return splash(r, 1.5, 7)


@recipe("snd_swim4", "water")
def swim4(r):
    # Two quick strokes.
    out = splash(r, 0.7, 2)
    return out + [tone("noise", 0, 0.25, start=0.2, amp=0.6, attack=0.01, decay=0.22, sustain=0, env="exp",
                       bp=1000, q=0.8)] + bubble(0.25, 700, 0.08, 0.3)


def drip(r, f):
    return bubble(0, f, 0.12, 1.0, rise=1.6) + click(0, f * 3, 0.1, wave="sine") + reverb(0.3, size=1.0, decay=1.0)


@recipe("snd_droplet1", "drip")
def droplet1(r):
    return drip(r, 900)


@recipe("snd_droplet2", "drip")
def droplet2(r):
    return drip(r, 1150)


@recipe("snd_droplet3", "drip")
def droplet3(r):
    return drip(r, 760)


@recipe("snd_droplet4", "drip")
def droplet4(r):
    return drip(r, 1380)


def bell(t, f, dur, amp, ratio=3.5, index=2.0):
    return ring(t, f, dur, amp, ratio=ratio, index=index)


def note(name):
    base = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = base[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = (int(rest) + 1) * 12 + n
    return 440.0 * 2 ** ((midi - 69) / 12.0)


@recipe("snd_heal", "water")
def heal(r):
    # A fountain or the generator mends: a shimmering chord over bubbling
    # water (played again whenever it ends).
    out = []
    for k, n in enumerate(("A5", "C#6", "E6")):
        out += [tone("sine", note(n), 1.5, start=0.08 * k, amp=0.3, attack=0.1, decay=1.3, sustain=0, env="exp",
                     fm=2, index=0.6, tremolo=6, tremdepth=0.4)]
    for k in range(8):
        out += bubble(0.1 + r.random() * 1.2, 500 + r.random() * 700, 0.07, 0.2)
    out += [tone("noise", 0, 1.5, amp=0.1, attack=0.3, decay=0, sustain=1, release=0.6, hp=4000)]
    return out + reverb(0.4, size=1.2, decay=1.5)


@recipe("snd_save", "sting")
def save(r):
    # The save fountain: bells rising over a swell of water.
    out = []
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        out += bell(0.09 * k, note(n), 1.2, 0.5, ratio=2, index=1.2)
    out += [tone("saw", note("C4"), 1.6, amp=0.15, attack=0.3, decay=0, sustain=1, release=0.8, lp=1200,
                 vibrato=5, vibdepth=0.1)]
    out += whoosh(0, 1.0, 0.3, 400, 1500, q=0.7)
    return out + reverb(0.45, size=1.4, decay=2.0)


# ---------------------------------------------------------------- doors and locks

@recipe("snd_gate_open", "door")
def gate_open(r):
    # A key turns, the lock gives, the gate grinds open and stops.
    out = click(0, 2200, 0.5) + ring(0.0, 1800, 0.06, 0.3, ratio=2, index=1)
    out += hit(0.08, 120, 0.15, 0.8, bend=6) + ring(0.08, 300, 0.3, 0.5, ratio=1.4, index=2)
    out += [tone("brown", 0, 0.9, start=0.2, amp=0.9, attack=0.08, decay=0, sustain=1, release=0.2, lp=300,
                 tremolo=7, tremdepth=0.5)]
    out += [tone("noise", 0, 0.8, start=0.25, amp=0.4, attack=0.1, decay=0, sustain=1, release=0.3, bp=900, q=4,
                 wobble=3, wobblerate=3)]
    out += hit(1.12, 70, 0.3, 1.0, bend=12, drive=1.5)
    return out + reverb(0.3, size=1.0, decay=1.2)


@recipe("snd_chest_open", "door")
def chest_open(r):
    # A latch, a creaking lid, its thump, a glint of what lies inside.
    out = click(0, 2000, 0.5) + ring(0, 1800, 0.05, 0.3, ratio=2.3, index=1)
    out += [tone("saw", 220, 0.45, start=0.05, amp=0.4, to=330, sweep="exp", attack=0.05, decay=0, sustain=1,
                 release=0.1, bp=900, q=3, wobble=1, wobblerate=13)]
    out += hit(0.55, 130, 0.12, 0.8) + burst(0.55, 0.08, 0.4, lp=800)
    out += bell(0.62, 2093, 0.5, 0.25, ratio=3, index=1)
    return out + reverb(0.2, size=0.8, decay=0.8)


@recipe("snd_chest_eaten", "boss")
def chest_eaten(r):
    # The mimic bites: a snap, a crunch, a growl and chewing.
    out = burst(0, 0.05, 1.0, hp=500) + hit(0, 150, 0.1, 0.9, bend=12)
    out += voice(0.05, 0.75, 72, 52, 0.8, vowel("o", 0.7), vowel("u", 0.7), drive=3, wobble=1.2)
    out += chitter(0.15, 8, 0.02, 1200, 0.6, r, dur=0.02)
    out += splat(0.35, 0.6, 0.9, r) + splat(0.55, 0.5, 0.8, r) + splat(0.72, 0.4, 0.7, r)
    return out + reverb(0.2, size=0.8, decay=0.8)


@recipe("snd_memslot_place", "door")
def memslot_place(r):
    # An access unit clicks home and the panel powers up.
    out = click(0, 1500, 0.6) + hit(0, 300, 0.05, 0.6) + ring(0, 2500, 0.1, 0.3, ratio=2, index=1)
    out += [tone("saw", 120, 0.45, start=0.05, amp=0.5, to=900, sweep="exp", attack=0.05, decay=0, sustain=1,
                 release=0.05, lp=2000, tremolo=30, tremdepth=0.3)]
    out += [tone("sine", 1760, 0.1, start=0.52, amp=0.4, attack=0.002, decay=0.05, sustain=0.5, release=0.03)]
    return out + reverb(0.15, size=0.6, decay=0.5)


@recipe("snd_memslot_idle", "loop")
def memslot_idle(r):
    # The access unit's hum, looping while one is near.
    out = loop_layer("square", 60, 2.0, 0.35, lp=400)
    out += loop_layer("sine", 120, 2.0, 0.4, tremolo=2, tremdepth=0.3)
    out += loop_layer("sine", 180, 2.0, 0.25, fm=2, index=0.3)
    out += loop_layer("noise", 0, 2.0, 0.05, hp=4000, tremolo=1.5, tremdepth=0.7)
    return out + ["loop", "length 2"]


@recipe("snd_lights_on", "door")
def lights_on(r):
    # A heavy lever thrown, relays clicking in, the current humming up.
    out = hit(0, 110, 0.2, 1.0, bend=10) + ring(0, 400, 0.3, 0.5, ratio=1.5, index=2)
    out += click(0.15, 1800, 0.4) + click(0.21, 1500, 0.4)
    out += [tone("square", 50, 0.8, start=0.22, amp=0.4, to=60, attack=0.3, decay=0, sustain=1, release=0.3, lp=800)]
    out += [tone("sine", 100, 0.8, start=0.22, amp=0.3, to=120, attack=0.3, decay=0, sustain=1, release=0.3)]
    out += [tone("noise", 0, 0.7, start=0.25, amp=0.12, attack=0.2, decay=0, sustain=1, release=0.3, hp=5000,
                 tremolo=50, tremdepth=0.8)]
    return out + reverb(0.25, size=1.0, decay=1.0)


@recipe("snd_torch", "loop")
def torch(r):
    # A torch's fire: a low roar and its crackle, looping.
    out = loop_layer("crackle", 25, 3.0, 0.9, overlap=0.4, bp=2500, q=0.8)
    out += loop_layer("crackle", 9, 3.0, 0.8, overlap=0.4, lp=1200)
    out += loop_layer("brown", 0, 3.0, 0.7, overlap=0.4, lp=300, tremolo=3, tremdepth=0.3)
    return out + ["loop", "length 3"]


# ---------------------------------------------------------------- pickups and the interface

@recipe("snd_pick_up_item", "pickup")
def pick_up_item(r):
    out = burst(0, 0.06, 0.4, bp=3000, q=1.5)
    out += [tone("sine", 880, 0.07, start=0.03, amp=0.6, attack=0.002, decay=0.05, sustain=0.4, release=0.02,
                 fm=2, index=0.5)]
    out += [tone("sine", 1320, 0.1, start=0.09, amp=0.6, attack=0.002, decay=0.07, sustain=0.3, release=0.03,
                 fm=2, index=0.5)]
    return out


@recipe("snd_pick_up_armor", "pickup")
def pick_up_armor(r):
    # Armour taken up or let down: leather and plate.
    out = [tone("noise", 0, 0.16, amp=0.6, attack=0.01, decay=0.14, sustain=0, env="exp", bp=1200, q=1.2)]
    return out + ring(0.04, 700, 0.26, 0.6, ratio=1.4, index=1.5) + hit(0.04, 150, 0.08, 0.5)


def coins(r, notes):
    out = []
    for k, n in enumerate(notes):
        out += bell(0.04 * k + r.random() * 0.01, note(n), 0.3, 0.6, ratio=2.76, index=1.4)
    return out + burst(0, 0.05, 0.2, hp=6000)


@recipe("snd_loot1", "pickup")
def loot1(r):
    return coins(r, ("E6", "B6"))


@recipe("snd_loot2", "pickup")
def loot2(r):
    return coins(r, ("G6", "D7"))


@recipe("snd_loot3", "pickup")
def loot3(r):
    return coins(r, ("A6", "E7", "A7"))


@recipe("snd_loot4", "pickup")
def loot4(r):
    return coins(r, ("C7", "G7"))


@recipe("snd_denied", "ui")
def denied(r):
    # No: two low buzzes, the second lower.
    out = []
    for at, f in ((0, 140), (0.16, 118)):
        out += [tone("square", f, 0.12, start=at, amp=0.5, attack=0.003, decay=0, sustain=1, release=0.02, lp=1800)]
        out += [tone("square", f * 0.95, 0.12, start=at, amp=0.4, attack=0.003, decay=0, sustain=1, release=0.02,
                     lp=1800)]
    return out


@recipe("snd_inspect", "ui")
def inspect(r):
    # A panel opens: a paper flick and a soft tone.
    out = [tone("noise", 0, 0.07, amp=0.5, attack=0.01, decay=0.06, sustain=0, env="exp", bp=4000, q=1.2)]
    out += [tone("sine", 660, 0.16, start=0.01, amp=0.5, attack=0.005, decay=0.14, sustain=0, env="exp")]
    out += [tone("sine", 990, 0.14, start=0.05, amp=0.35, attack=0.005, decay=0.12, sustain=0, env="exp")]
    return out + reverb(0.15, size=0.5, decay=0.4)


@recipe("snd_popup", "ui")
def popup(r):
    out = [tone("sine", 700, 0.08, amp=0.6, to=1400, sweep="exp", attack=0.003, decay=0, sustain=1, release=0.02)]
    out += [tone("sine", 1400, 0.11, start=0.07, amp=0.5, attack=0.002, decay=0.1, sustain=0, env="exp")]
    return out + reverb(0.15, size=0.5, decay=0.4)


def tick(f, to=None):
    """A wheel's detent: a click and a short bright note, gliding to `to`."""
    return click(0, 3000, 0.4) + [tone("sine", f, 0.12, amp=0.7, to=to, sweep="exp" if to else None, attack=0.001,
                                       decay=0.11, sustain=0, env="exp")] + burst(0, 0.02, 0.2, hp=5000)


@recipe("snd_select_item", "ui")
def select_item(r):
    return tick(1800) + [tone("sine", 2700, 0.05, start=0.03, amp=0.3, attack=0.001, decay=0.04, sustain=0,
                              env="exp")]


# Forward a step up, back a step down.
@recipe("snd_select_high", "ui")
def select_high(r):
    return tick(1500, 1900)


@recipe("snd_select_low", "ui")
def select_low(r):
    return tick(1100, 850)


@recipe("snd_objective_complete", "sting")
def objective_complete(r):
    # A new objective: two calls rising.
    return bell(0, note("G5"), 0.5, 0.7, ratio=1, index=1.5) + bell(0.14, note("D6"), 0.6, 0.7, ratio=1, index=1.5) + \
        reverb(0.3, size=1.0, decay=1.0)


@recipe("snd_confidence_up", "sting")
def confidence_up(r):
    out = []
    for k, n in enumerate(("C5", "E5", "G5", "C6", "E6")):
        out += bell(0.07 * k, note(n), 0.7, 0.5, ratio=2, index=1.2)
    return out + reverb(0.3, size=1.0, decay=1.2)


@recipe("snd_unlock_swagger", "sting")
def unlock_swagger(r):
    out = []
    for k, n in enumerate(("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7")):
        out += bell(0.045 * k, note(n), 0.5, 0.4, ratio=3, index=1.0)
    out += [tone("noise", 0, 0.9, amp=0.12, attack=0.2, decay=0, sustain=1, release=0.5, hp=8000)]
    return out + reverb(0.35, size=1.2, decay=1.4)


@recipe("snd_buy_swagger", "sting")
def buy_swagger(r):
    # Bought: a ka-ching and a chord.
    out = burst(0, 0.08, 0.6, hp=3000) + bell(0.02, 2600, 0.4, 0.5, ratio=2.76, index=1.5)
    for n in ("C5", "E5", "G5"):
        out += [tone("saw", note(n), 0.5, start=0.1, amp=0.2, attack=0.01, decay=0.3, sustain=0.3, release=0.2,
                     lp=2500)]
    return out + reverb(0.3, size=1.0, decay=1.0)


@recipe("snd_SWAGGER", "sting")
def swagger_page(r):
    # The upgrade page opens: a rush and a swelling chord.
    out = whoosh(0, 0.3, 0.5, 500, 2500, q=1)
    for n in ("A4", "C#5", "E5"):
        out += [tone("saw", note(n), 0.7, start=0.1, amp=0.2, attack=0.2, decay=0, sustain=1, release=0.4, lp=1500,
                     vibrato=5, vibdepth=0.1)]
    return out + reverb(0.3, size=1.0, decay=1.0)


@recipe("snd_health", "pickup")
def health(r):
    # A vial drunk: two gulps and a healing chime.
    out = [tone("sine", 200, 0.08, amp=0.7, to=500, sweep="exp", attack=0.005, decay=0, sustain=1, release=0.03,
                lp=1500)]
    out += [tone("sine", 180, 0.08, start=0.14, amp=0.7, to=450, sweep="exp", attack=0.005, decay=0, sustain=1,
                 release=0.03, lp=1500)]
    out += bell(0.25, note("A5"), 0.5, 0.5, ratio=2, index=1) + bell(0.3, note("E6"), 0.5, 0.4, ratio=2, index=1)
    return out + reverb(0.25, size=0.8, decay=0.8)


@recipe("snd_beat", "heart")
def beat(r):
    # The heartbeat of low health: lub-dub.
    return hit(0, 55, 0.16, 1.0, bend=8, lp=400) + hit(0.22, 48, 0.18, 0.8, bend=6, lp=350)


@recipe("snd_backstab", "sting")
def backstab(r):
    # A medal, a finished objective: a low stroke and a bright call.
    out = hit(0, 100, 0.25, 0.9, bend=10)
    out += bell(0.04, note("E6"), 0.5, 0.6, ratio=1, index=2) + bell(0.16, note("B6"), 0.6, 0.6, ratio=1, index=2)
    out += [tone("noise", 0, 0.5, start=0.1, amp=0.1, attack=0.1, decay=0, sustain=1, release=0.3, hp=7000)]
    return out + reverb(0.3, size=1.0, decay=1.0)


@recipe("snd_pellam_hit", "story")
def pellam_hit(r):
    # A blow in the story's slides, ringing on until the next slide.
    out = hit(0, 40, 1.6, 1.0, bend=24, bendtime=0.04, drive=2)
    out += burst(0, 1.0, 0.8, wave="brown", lp=700, lpto=80)
    out += ring(0, 300, 3.5, 0.35, ratio=1.41, index=2.5, indexto=0.5)
    out += [tone("saw", 55, 4.5, amp=0.3, attack=0.5, decay=0, sustain=1, release=2.0, lp=300, vibrato=4,
                 vibdepth=0.1)]
    return out + reverb(0.45, size=1.6, decay=3.0)


@recipe("snd_outside", "ambience", kind="compressed")
def outside(r):
    # The open air: wind in gusts, far birds, insects.
    out = [tone("pink", 0, 20, amp=0.7, attack=2, decay=0, sustain=1, release=3, bp=500, bpto=380, q=0.8,
                tremolo=0.15, tremdepth=0.6)]
    out += [tone("noise", 0, 20, amp=0.12, attack=3, decay=0, sustain=1, release=3, bp=5200, q=3, tremolo=31,
                 tremdepth=0.7)]
    t = 1.0
    while t < 18.5:
        f = 2400 + r.random() * 1400
        for k in range(2 + int(r.random() * 3)):
            out += [tone("sine", f, 0.06, start=t + k * 0.09, amp=0.12, to=f * 1.3, sweep="exp", attack=0.01,
                         decay=0, sustain=1, release=0.03)]
        t += 1.2 + r.random() * 2.5
    return out + reverb(0.25, size=1.5, decay=1.5)
