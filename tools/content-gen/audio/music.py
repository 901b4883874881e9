"""The game's music, composed here from a few facts per piece (key, mode,
tempo, chord progression, instruments, drum kit) by a small deterministic
composer, and written as note sequences for the builder's synthesiser.

An area's dungeon music and its boss music loop: each lasts at least a
minute, in whole bars, and what rings past its end wraps round to its start,
so that the seam joins. The menu, story, ending and victory themes play
once and end on a chord that rings out."""
from .dsl import num, rng

# The peak of the music's mix, and the volume its record plays it at: the
# music stays under the effects (whose peaks are set in effects.py).
PEAK = 0.7
VOLUME = 0.45
RATE = 22050
SHORTEST_LOOP = 62.0  # seconds: at least a minute, with room to spare

SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10), "dorian": (0, 2, 3, 5, 7, 9, 10),
    "phrygian": (0, 1, 3, 5, 7, 8, 10), "harmonic": (0, 2, 3, 5, 7, 8, 11), "lydian": (0, 2, 4, 6, 7, 9, 11),
    "locrian": (0, 1, 3, 5, 6, 8, 10), "mixolydian": (0, 2, 4, 5, 7, 9, 10),
}
NAMES = ("C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B")

# The instruments, as the builder's instrument statements take them.
TIMBRES = {
    # drums
    "kick": "sine freq=50 len=0.4 attack=0.001 decay=0.35 sustain=0 env=exp release=0.02 bend=28 bendtime=0.025 "
            "drive=1.5 amp=0.9",
    "snare": "noise freq=0 len=0.22 attack=0.001 decay=0.2 sustain=0 env=exp release=0.01 hp=1000 lp=8000 amp=0.45",
    "snarebody": "triangle freq=190 len=0.12 attack=0.001 decay=0.1 sustain=0 env=exp release=0.01 bend=5 amp=0.35",
    "hat": "noise freq=0 len=0.05 attack=0.001 decay=0.045 sustain=0 env=exp release=0.005 hp=7000 amp=0.22",
    "ohat": "noise freq=0 len=0.3 attack=0.001 decay=0.28 sustain=0 env=exp release=0.02 hp=6000 amp=0.15",
    "shaker": "noise freq=0 len=0.09 attack=0.02 decay=0.06 sustain=0 env=exp release=0.01 bp=6000 q=1 amp=0.16",
    "tom": "sine len=0.45 attack=0.001 decay=0.4 sustain=0 env=exp release=0.02 bend=8 bendtime=0.05 amp=0.55",
    "rim": "sine freq=880 len=0.06 attack=0.001 decay=0.05 sustain=0 env=exp release=0.005 fm=2.3 index=1.5 amp=0.3",
    "clap": "noise freq=0 len=0.15 attack=0.002 decay=0.12 sustain=0 env=exp release=0.01 bp=1400 q=1.2 amp=0.4",
    "timpani": "sine len=1.4 attack=0.002 decay=1.3 sustain=0 env=exp release=0.05 bend=2 fm=1.5 index=0.5 amp=0.55",
    "crash": "noise freq=0 len=1.6 attack=0.002 decay=1.5 sustain=0 env=exp release=0.05 hp=4000 amp=0.16",
    "anvil": "sine freq=330 len=0.5 attack=0.001 decay=0.45 sustain=0 env=exp release=0.02 fm=2.76 index=3 indexto=0 "
             "amp=0.3",
    # bass
    "bass_round": "triangle attack=0.005 decay=0.25 sustain=0.7 release=0.08 lp=900 amp=0.45",
    "bass_saw": "saw attack=0.004 decay=0.2 sustain=0.6 release=0.06 lp=700 drive=1 amp=0.32",
    "bass_sub": "sine attack=0.005 decay=0.2 sustain=0.8 release=0.1 amp=0.5",
    "bass_pluck": "saw attack=0.002 decay=0.4 sustain=0.2 env=exp release=0.08 lp=1200 lpto=250 amp=0.4",
    "bass_growl": "saw attack=0.004 decay=0.15 sustain=0.7 release=0.06 lp=500 q=3 drive=2.5 amp=0.28",
    # chords
    "pad_warm": "saw voices=2 detune=12 attack=0.6 decay=0 sustain=1 release=1.2 lp=1000 amp=0.12",
    "pad_glass": "sine voices=2 detune=8 attack=0.5 decay=0 sustain=1 release=1.5 fm=2 index=0.8 tremolo=4 "
                 "tremdepth=0.2 amp=0.16",
    "pad_dark": "saw voices=2 detune=20 attack=1.0 decay=0 sustain=1 release=2.0 lp=500 amp=0.14",
    "pad_murk": "square voices=2 detune=16 attack=0.8 decay=0 sustain=1 release=1.6 lp=420 tremolo=0.5 tremdepth=0.3 "
                "amp=0.12",
    "choir_ah": "saw voices=2 detune=14 attack=0.4 decay=0 sustain=1 release=0.9 vowel=750,1150,2450 vibrato=5 "
                "vibdepth=0.12 amp=0.22",
    "choir_oo": "saw voices=2 detune=14 attack=0.5 decay=0 sustain=1 release=1.0 vowel=330,800,2300 vibrato=4.5 "
                "vibdepth=0.1 amp=0.26",
    "strings": "saw voices=2 detune=10 attack=0.25 decay=0 sustain=1 release=0.5 lp=2500 vibrato=5.5 vibdepth=0.1 "
               "amp=0.13",
    "organ": "square attack=0.01 decay=0 sustain=1 release=0.08 lp=1800 amp=0.12",
    "stab": "saw voices=2 detune=10 attack=0.003 decay=0.25 sustain=0.2 env=exp release=0.1 lp=2800 lpto=600 amp=0.16",
    # lines
    "pluck": "saw attack=0.002 decay=0.35 sustain=0 env=exp release=0.1 lp=3500 lpto=500 amp=0.22",
    "bell": "sine attack=0.001 decay=1.5 sustain=0 env=exp release=0.5 fm=3.5 index=2.5 indexto=0 amp=0.22",
    "epiano": "sine attack=0.002 decay=1.6 sustain=0.15 env=exp release=0.4 fm=1 index=1.8 indexto=0.3 amp=0.26",
    "marimba": "sine attack=0.001 decay=0.4 sustain=0 env=exp release=0.1 fm=4 index=1.3 indexto=0 amp=0.34",
    "celesta": "sine attack=0.001 decay=1.0 sustain=0 env=exp release=0.3 fm=7 index=0.9 indexto=0 amp=0.22",
    "flute": "triangle attack=0.06 decay=0 sustain=1 release=0.15 vibrato=5 vibdepth=0.15 lp=3000 amp=0.26",
    "lead": "pulse width=0.3 attack=0.01 decay=0.2 sustain=0.7 release=0.1 lp=2400 vibrato=5.5 vibdepth=0.1 "
            "amp=0.17",
    "brass": "saw voices=2 detune=6 attack=0.04 decay=0 sustain=1 release=0.12 lp=700 lpto=2600 amp=0.2",
    "acid": "saw attack=0.002 decay=0.18 sustain=0.3 env=exp release=0.05 lp=1800 lpto=400 q=5 amp=0.22",
    "glass": "sine attack=0.001 decay=2.0 sustain=0 env=exp release=0.6 fm=5.4 index=1.6 indexto=0 amp=0.2",
    # beds
    "drone": "saw voices=2 detune=10 attack=2.0 decay=0 sustain=1 release=3.0 lp=350 amp=0.2",
    "wind": "pink freq=0 attack=2.0 decay=0 sustain=1 release=3.0 bp=600 q=0.8 tremolo=0.25 tremdepth=0.5 amp=0.35",
}

# The drum patterns of a bar, sixteen steps of 1/4 beat: "x" a hit, "!" an
# accent, "?" a ghost.
KITS = {
    "light": {"kick": "x-------x-------", "rim": "--------x-------", "shaker": "x?x?x?x?x?x?x?x?"},
    "rock": {"kick": "x-----x-x-------", "snare": "----x-------x---", "hat": "x-x-x-x-x-x-x-x-"},
    "tribal": {"tom": "x--x--x---x-x---", "kick": "x-------x-------", "shaker": "x-x?x-x?x-x?x-x?"},
    "swamp": {"kick": "x-------x--x----", "rim": "---x-----x----x-", "shaker": "--x---x---x---x-"},
    "march": {"kick": "x-------x-------", "snare": "----x--x----x?x?", "hat": "x-x-x-x-x-x-x-x-"},
    "driving": {"kick": "x---x---x---x---", "snare": "----!-------!---", "hat": "xxxxxxxxxxxxxxxx",
                "ohat": "--x---x---x---x-"},
    "pound": {"kick": "x--x--x-x--x--x-", "snare": "----x-------x---", "tom": "------------x-x-",
              "hat": "x-x-x-x-x-x-x-x-"},
    "industrial": {"kick": "x-----x---x-----", "clap": "----x-------x---", "anvil": "--x-------x---x-",
                   "hat": "x?x?x?x?x?x?x?x?"},
    "sparse": {"kick": "x---------------", "tom": "----------x-----"},
    "icy": {"kick": "x-------x-------", "hat": "--x---x---x---x-", "rim": "------x-------x-"},
    "four": {"kick": "x---x---x---x---", "ohat": "--x---x---x---x-", "clap": "----x-------x---",
             "hat": "x?x?x?x?x?x?x?x?"},
}
PITCHED_DRUMS = {"tom": (-12, -5), "timpani": (-24, -17)}  # semitones under the key's root, by turn

# Sections of a loop, in units of an eighth of its bars, and the parts that
# play in each.
DUNGEON_FORM = [(1, ("pad", "bass")), (2, ("pad", "bass", "arp", "drums")),
                (2, ("pad", "bass", "arp", "lead", "drums")), (1, ("pad", "counter", "drums_light")),
                (2, ("pad", "bass", "arp", "lead", "counter", "drums"))]
BOSS_FORM = [(1, ("bass", "drums")), (2, ("bass", "stab", "arp", "drums")),
             (2, ("bass", "stab", "lead", "drums")), (1, ("pad", "bass", "drums_light")),
             (2, ("pad", "bass", "stab", "arp", "lead", "drums"))]


def midi_of(name):
    base = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name[0]]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return (int(rest) + 1) * 12 + base


def note_name(midi):
    return "%s%d" % (NAMES[midi % 12], midi // 12 - 1)


class Piece:
    def __init__(self, name, key, scale, tempo, prog, parts, kit, form=DUNGEON_FORM, loop=True, bars=None,
                 reverb=(0.3, 2.0), bass="pulse", arp="up8", lead="song", density=0.6, swing=False):
        self.name, self.root, self.scale, self.tempo = name, midi_of(key), SCALES[scale], tempo
        self.prog, self.parts, self.kit, self.form, self.loop = prog, parts, kit, form, loop
        self.reverb, self.bass_style, self.arp_style, self.lead_style = reverb, bass, arp, lead
        self.density = density
        self.r = rng("music", name)
        bar = 240.0 / tempo
        if bars is None:
            units = sum(u for u, _ in form)
            bars = units
            while bars * bar < SHORTEST_LOOP:
                bars += units
        self.bars = bars
        self.length = bars * bar

    # -- harmony

    def degree(self, d, octave=0):
        """The MIDI note of a scale degree (0 the root), any degree."""
        n = len(self.scale)
        return self.root + 12 * (octave + d // n) + self.scale[d % n]

    def chord(self, bar):
        return self.prog[bar % len(self.prog)]

    def triad(self, bar, low, seventh=False):
        """The chord of a bar voiced from `low` upwards."""
        d = self.chord(bar)
        notes = [self.degree(d + k) for k in ((0, 2, 4, 6) if seventh else (0, 2, 4))]
        while notes[0] < low:
            notes = [m + 12 for m in notes]
        while notes[0] >= low + 12:
            notes = [m - 12 for m in notes]
        return sorted(notes)

    def nearest_chord_tone(self, bar, target):
        tones = [m + 12 * o for m in self.triad(bar, 48) for o in range(-1, 4)]
        return min(tones, key=lambda m: (abs(m - target), m))

    def scale_step(self, midi, steps):
        """The note `steps` scale steps from a note of the scale (or the
        nearest one)."""
        pcs = [(self.root + s) % 12 for s in self.scale]
        m = midi
        while m % 12 not in pcs:
            m -= 1
        direction = 1 if steps > 0 else -1
        for _ in range(abs(steps)):
            m += direction
            while m % 12 not in pcs:
                m += direction
        return m


# ---------------------------------------------------------------- the parts

def words_of(notes, steps):
    """A list of `steps` cells ("-" rests, "_" ties) from (cell, length, word)."""
    cells = ["-"] * steps
    for at, length, word in notes:
        if at >= steps:
            continue
        cells[at] = word
        for k in range(at + 1, min(steps, at + length)):
            cells[k] = "_"
    return cells


def part_pad(p, bars, first):
    notes = []
    for b in range(bars):
        bar = first + b
        if b % 2 == 0 or p.chord(bar) != p.chord(bar - 1):
            span = 2 if b + 1 < bars and p.chord(bar + 1) == p.chord(bar) else 1
            notes.append((b, span, "+".join(note_name(m) for m in p.triad(bar, 55))))
    return words_of(notes, bars), 4


def part_bass(p, bars, first):
    notes = []
    for b in range(bars):
        bar = first + b
        root = p.degree(p.chord(bar), -2)
        while root > 47:
            root -= 12
        while root < 33:
            root += 12
        fifth = root + 7
        at = b * 8
        style = p.bass_style
        if style == "whole":
            notes.append((at, 8, note_name(root)))
        elif style == "half":
            notes += [(at, 4, note_name(root)), (at + 4, 4, note_name(fifth if b % 2 else root))]
        elif style == "pulse":
            notes += [(at + k, 1, note_name(root) + ("" if k % 4 == 0 else "?")) for k in range(0, 8, 2)]
            notes += [(at + 7, 1, note_name(fifth) + "?")]
        elif style == "rock":
            for k, m in zip((0, 3, 4, 6), (root, root, fifth, root + 12)):
                notes.append((at + k, 1, note_name(m)))
        elif style == "walk":
            nxt = p.degree(p.chord(bar + 1), -2)
            while nxt > root + 7:
                nxt -= 12
            while nxt < root - 7:
                nxt += 12
            approach = nxt - 1 if nxt > root else nxt + 1
            for k, m in zip((0, 2, 4, 6), (root, root + 7, root + 12, approach)):
                notes.append((at + k, 2, note_name(m)))
        elif style == "ostinato":
            pattern = (0, 0, 12, 0, 0, 7, 0, 10)
            for k in range(8):
                notes.append((at + k, 1, note_name(root + pattern[k]) + ("!" if k == 0 else "")))
    return words_of(notes, bars * 8), 0.5


def part_arp(p, bars, first):
    notes = []
    per_bar = 16 if p.arp_style.endswith("16") else 8
    for b in range(bars):
        bar = first + b
        tones = p.triad(bar, 60, seventh=p.arp_style.startswith("wide"))
        if p.arp_style.startswith("wide"):
            tones = tones + [tones[0] + 12]
        if p.arp_style.startswith("down"):
            tones = tones[::-1]
        order = tones + tones[1:-1][::-1] if p.arp_style.startswith("bounce") else tones
        for k in range(per_bar):
            m = order[k % len(order)]
            notes.append((b * per_bar + k, 1, note_name(m) + ("" if k % 4 == 0 else "?" if k % 2 else "")))
    return words_of(notes, bars * per_bar), 4.0 / per_bar


RHYTHMS = [  # one bar in eighths: lengths that fill 8
    (2, 2, 1, 1, 2), (3, 1, 2, 2), (1, 1, 2, 4), (2, 1, 1, 2, 2), (4, 2, 2), (2, 2, 4), (1, 1, 1, 1, 2, 2),
    (3, 3, 2), (2, 6), (8,),
]


def melody(p, bars, first, low, high, r, busy):
    """A tune in four-bar phrases: a motif, its answer, the motif again a
    step away, and a cadence that holds. Chord tones fall on the beats."""
    notes = []
    motif = None
    pitch = p.nearest_chord_tone(first, (low + high) // 2)
    for b in range(bars):
        bar = first + b
        phrase = b % 4
        if phrase == 0 or motif is None:
            choices = RHYTHMS[:7] if busy > 0.5 else RHYTHMS[3:]
            motif = (r.choice(choices), [r.choice((-2, -1, -1, 1, 1, 2, 3, -3)) for _ in range(8)])
        rhythm, moves = motif
        if phrase == 1:
            moves = [-m for m in moves]
        if phrase == 3:
            rhythm = (2, 2, 4) if r.random() < 0.5 else (4, 4)
        at = 0
        for k, length in enumerate(rhythm):
            if k == 0 or length >= 2:
                target = p.scale_step(pitch, moves[k % len(moves)])
                pitch = p.nearest_chord_tone(bar, target) if at % 4 == 0 else target
            else:
                pitch = p.scale_step(pitch, moves[k % len(moves)])
            while pitch > high:
                pitch -= 12
            while pitch < low:
                pitch += 12
            if phrase == 3 and k == len(rhythm) - 1:
                # The cadence rests on the chord's root, within reach.
                pitch = p.nearest_chord_tone(bar, pitch)
            notes.append((b * 8 + at, length, note_name(pitch)))
            at += length
    return words_of(notes, bars * 8), 0.5


def part_lead(p, bars, first):
    return melody(p, bars, first, 64, 81, rng("lead", p.name, first), p.density)


def part_counter(p, bars, first):
    # Long notes under the tune, a third or a sixth away from it.
    notes = []
    r = rng("counter", p.name, first)
    for b in range(0, bars, 2):
        tones = p.triad(first + b, 52)
        notes.append((b * 2, 4, note_name(r.choice(tones))))
    return words_of(notes, bars * 2), 2


def part_stab(p, bars, first):
    notes = []
    for b in range(bars):
        chord = "+".join(note_name(m) for m in p.triad(first + b, 57))
        for k in (0, 3, 6) if b % 2 == 0 else (0, 3, 6, 7):
            notes.append((b * 8 + k, 1, chord + ("!" if k == 0 else "")))
    return words_of(notes, bars * 8), 0.5


def drum_lines(p, bars, first, start_beat, light):
    out = []
    kit = KITS[p.kit]
    for name, pattern in kit.items():
        if light and name not in ("hat", "shaker", "rim", "ohat"):
            continue
        words = []
        for b in range(bars):
            fill = not light and b == bars - 1 and name in ("snare", "tom")
            for k, c in enumerate(pattern):
                if fill and k >= 8:
                    c = "x" if k % 2 == 0 else "?"
                if c == "-":
                    words.append("-")
                else:
                    if name in PITCHED_DRUMS:
                        lo, hi = PITCHED_DRUMS[name]
                        m = p.root + (lo if (k // 4) % 2 == 0 else hi)
                        w = note_name(m)
                    else:
                        w = "x"
                    words.append(w + ("!" if c == "!" else "?" if c == "?" else ""))
        out.append((name, start_beat, 0.25, words))
        if name == "snare":
            out.append(("snarebody", start_beat, 0.25, words))
    if not light and first > 0:
        out.append(("crash", start_beat, 4, ["x"]))
    return out


PART_MAKERS = {"pad": part_pad, "bass": part_bass, "arp": part_arp, "lead": part_lead, "counter": part_counter,
               "stab": part_stab}


def compose(p):
    """The piece as (instrument, start beat, step beats, words) lines."""
    lines = []
    unit = p.bars // sum(u for u, _ in p.form)
    bar = 0
    for units, roles in p.form:
        bars = units * unit
        for role in roles:
            if role in ("drums", "drums_light"):
                if p.kit:
                    lines += drum_lines(p, bars, bar, bar * 4, role == "drums_light")
                continue
            timbre = p.parts.get(role)
            if not timbre:
                continue
            words, step = PART_MAKERS[role](p, bars, bar)
            lines.append((role, bar * 4, step, words))
        bar += bars
    if not p.loop:
        # A last chord to end on, held and let ring.
        chord = "+".join(note_name(m) for m in p.triad(0, 55))
        lines.append(("pad" if "pad" in p.parts else "lead", bar * 4, 8, [chord]))
        root = p.degree(0, -2)
        while root > 47:
            root -= 12
        if "bass" in p.parts:
            lines.append(("bass", bar * 4, 8, [note_name(root)]))
    return lines


def render(p):
    out = ["kind compressed", "rate %d" % RATE, "tempo %s" % num(p.tempo)]
    used = set()
    lines = compose(p)
    for role, _, _, _ in lines:
        used.add(role)
    for role in sorted(used):
        timbre = p.parts.get(role, role)
        out.append("instrument %s %s" % (role, TIMBRES[timbre]))
    for role, start, step, words in lines:
        # Long lines are cut into pieces of at most 64 cells.
        for k in range(0, len(words), 64):
            chunk = words[k:k + 64]
            if all(w in ("-", "_") for w in chunk):
                continue
            while chunk and chunk[0] == "_":
                chunk[0] = "-"  # a tie across the cut is lost; a piece begins on a note or a rest
            out.append("seq %s %s %s %s" % (role, num(start + k * step), num(step), " ".join(chunk)))
    if p.loop:
        out += ["loop", "length %s" % num(p.length)]
    out.append("reverb %s size=1.4 decay=%s damp=5000" % (num(p.reverb[0]), num(p.reverb[1])))
    out += ["normalize %s" % num(PEAK), "volume %s" % num(VOLUME)]
    return out


def kit_parts(**kw):
    return kw


# ---------------------------------------------------------------- the pieces
#
# Each area keeps its own key, tempo and instruments; its boss music is
# faster, harder and in a key of its own.

PIECES = {
    # Training Wheels: light, curious.
    "mus_tutorial_dungeon": dict(key="D3", scale="dorian", tempo=96, prog=[0, 3, 0, 4, 0, 3, 5, 4],
                                 parts=kit_parts(pad="pad_warm", bass="bass_round", arp="pluck", lead="flute",
                                                 counter="bell"), kit="light", bass="pulse", arp="up8"),
    "mus_tutorial_boss": dict(key="A2", scale="minor", tempo=132, prog=[0, 5, 3, 4], form=BOSS_FORM,
                              parts=kit_parts(pad="strings", bass="bass_saw", arp="pluck", lead="lead",
                                              stab="stab"), kit="rock", bass="rock", arp="up16"),
    # Bogged Down: slow and murky.
    "mus_swamp_dungeon": dict(key="E2", scale="phrygian", tempo=76, prog=[0, 1, 0, 6, 0, 1, 3, 1],
                              parts=kit_parts(pad="pad_murk", bass="bass_pluck", arp="marimba", lead="epiano",
                                              counter="choir_oo"), kit="swamp", bass="half", arp="bounce8",
                              reverb=(0.38, 2.6), density=0.3),
    "mus_swamp_boss": dict(key="Ab2", scale="phrygian", tempo=140, prog=[0, 1, 0, 5, 0, 1, 6, 1], form=BOSS_FORM,
                           parts=kit_parts(pad="choir_oo", bass="bass_growl", arp="marimba", lead="lead",
                                           stab="stab"), kit="pound", bass="ostinato", arp="down16"),
    # Overgrown: tribal drums, marimba and a flute.
    "mus_jungle_dungeon": dict(key="Bb2", scale="dorian", tempo=112, prog=[0, 6, 5, 6, 0, 3, 4, 4],
                               parts=kit_parts(pad="pad_warm", bass="bass_round", arp="marimba", lead="flute",
                                               counter="pluck"), kit="tribal", bass="rock", arp="bounce8"),
    "mus_jungle_boss": dict(key="D3", scale="minor", tempo=150, prog=[0, 5, 6, 4], form=BOSS_FORM,
                            parts=kit_parts(pad="choir_ah", bass="bass_saw", arp="marimba", lead="brass",
                                            stab="stab"), kit="tribal", bass="ostinato", arp="up16"),
    # Hatchlings: a music box over something breathing.
    "mus_hatchling_dungeon": dict(key="C#3", scale="harmonic", tempo=88, prog=[0, 5, 3, 4, 0, 5, 1, 4],
                                  parts=kit_parts(pad="choir_oo", bass="bass_sub", arp="celesta", lead="celesta",
                                                  counter="pad_glass"), kit="sparse", bass="half", arp="wide8",
                                  reverb=(0.35, 2.4), density=0.4),
    "mus_hatchling_boss": dict(key="C3", scale="harmonic", tempo=144, prog=[0, 5, 0, 4, 0, 5, 3, 4],
                               form=BOSS_FORM, parts=kit_parts(pad="choir_ah", bass="bass_growl", arp="celesta",
                                                               lead="lead", stab="stab"),
                               kit="driving", bass="ostinato", arp="wide16"),
    # Wet Work: flowing keys and an echoing ripple.
    "mus_water_dungeon": dict(key="F2", scale="lydian", tempo=90, prog=[0, 1, 5, 4, 0, 1, 2, 4],
                              parts=kit_parts(pad="pad_glass", bass="bass_round", arp="epiano", lead="bell",
                                              counter="strings"), kit="light", bass="walk", arp="bounce8",
                              reverb=(0.36, 2.4), density=0.45),
    "mus_water_boss": dict(key="G2", scale="minor", tempo=136, prog=[0, 3, 5, 4], form=BOSS_FORM,
                           parts=kit_parts(pad="strings", bass="bass_saw", arp="epiano", lead="lead",
                                           stab="stab"), kit="march", bass="ostinato", arp="bounce16"),
    # Lights Out: a drone and far bells in the dark.
    "mus_dark_dungeon": dict(key="B1", scale="locrian", tempo=68, prog=[0, 1, 0, 4, 0, 1, 3, 1],
                             parts=kit_parts(pad="drone", bass="bass_sub", arp="glass", lead="bell",
                                             counter="wind"), kit="sparse", bass="whole", arp="wide8",
                             reverb=(0.45, 3.0), density=0.2),
    # The dark area's boss music (also the birds' attack in the golden room).
    "snd_boss": dict(key="F#2", scale="locrian", tempo=120, prog=[0, 1, 4, 1], form=BOSS_FORM,
                     parts=kit_parts(pad="pad_dark", bass="bass_growl", arp="glass", lead="organ", stab="stab"),
                     kit="industrial", bass="ostinato", arp="down16"),
    # Nor'easter: glassy and cold.
    "mus_ice_dungeon": dict(key="F#3", scale="minor", tempo=84, prog=[0, 5, 2, 6, 0, 5, 3, 4],
                            parts=kit_parts(pad="pad_glass", bass="bass_sub", arp="glass", lead="bell",
                                            counter="wind"), kit="icy", bass="whole", arp="wide8",
                            reverb=(0.42, 2.8), density=0.35),
    "mus_ice_boss": dict(key="B2", scale="minor", tempo=138, prog=[0, 6, 5, 4, 0, 6, 3, 4], form=BOSS_FORM,
                         parts=kit_parts(pad="choir_oo", bass="bass_saw", arp="glass", lead="lead", stab="stab"),
                         kit="driving", bass="ostinato", arp="wide16"),
    # Seahorse Seahell: the last area, driving and dark.
    "mus_final_dungeon": dict(key="D2", scale="harmonic", tempo=116, prog=[0, 5, 3, 4, 0, 5, 1, 4],
                              parts=kit_parts(pad="strings", bass="bass_saw", arp="pluck", lead="brass",
                                              counter="choir_ah"), kit="march", bass="rock", arp="up8"),
    "mus_final_boss": dict(key="Eb3", scale="harmonic", tempo=160, prog=[0, 5, 1, 4, 0, 5, 3, 4], form=BOSS_FORM,
                           parts=kit_parts(pad="choir_ah", bass="bass_growl", arp="pluck", lead="brass",
                                           stab="stab"), kit="pound", bass="ostinato", arp="up16"),
    # The themes that play once.
    "mus_menu": dict(key="B2", scale="minor", tempo=80, prog=[0, 5, 2, 6, 0, 5, 3, 4], loop=False,
                     parts=kit_parts(pad="pad_warm", bass="bass_round", arp="epiano", lead="strings",
                                     counter="choir_oo"), kit="sparse", bass="half", arp="bounce8", density=0.4),
    "mus_pellam": dict(key="F2", scale="minor", tempo=72, prog=[0, 3, 5, 4, 0, 3, 6, 4], loop=False,
                       parts=kit_parts(pad="strings", bass="bass_sub", arp="celesta", lead="flute",
                                       counter="choir_oo"), kit=None, bass="whole", arp="up8", density=0.35),
    "mus_vask2": dict(key="G2", scale="locrian", tempo=66, prog=[0, 1, 4, 1], loop=False, bars=12,
                      form=[(1, ("pad",)), (1, ("pad", "arp")), (1, ("pad", "arp", "lead"))],
                      parts=kit_parts(pad="choir_oo", arp="glass", lead="bell"), kit=None, arp="wide8",
                      reverb=(0.45, 3.0), density=0.3),
    "mus_credits": dict(key="D3", scale="major", tempo=96, prog=[0, 4, 5, 3, 0, 4, 3, 4], loop=False, bars=40,
                        parts=kit_parts(pad="pad_warm", bass="bass_round", arp="epiano", lead="strings",
                                        counter="bell"), kit="light", bass="walk", arp="bounce8"),
    "mus_boss_death": dict(key="C3", scale="major", tempo=100, prog=[0, 3, 4, 0], loop=False, bars=4,
                           form=[(1, ("pad", "bass", "lead"))], parts=kit_parts(pad="brass", bass="bass_round",
                                                                                lead="brass"),
                           kit=None, bass="half", density=0.8, reverb=(0.35, 2.0)),
    # The orange glowstick's music: a techno loop.
    "snd_techno": dict(key="A1", scale="minor", tempo=128, prog=[0, 0, 5, 6], bars=8,
                       form=[(1, ("bass", "drums")), (1, ("bass", "arp", "drums"))],
                       parts=kit_parts(bass="acid", arp="pluck"), kit="four", bass="ostinato", arp="up16",
                       reverb=(0.2, 1.2)),
}


def is_music(name):
    return name in PIECES


def lines(name):
    spec = dict(PIECES[name])
    key, scale, tempo, prog, parts, kit = (spec.pop(k) for k in ("key", "scale", "tempo", "prog", "parts", "kit"))
    return render(Piece(name, key, scale, tempo, prog, parts, kit, **spec))
