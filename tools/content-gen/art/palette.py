"""The palettes of the living: a few tones per family, one outline colour.
Light comes from above (Tone's lit rim and shaded underside). Bodies keep
mid-to-light values so that they read against the dark rooms and in the
light map's pools; the outline is darker than any room."""
from .canvas import Tone, rgb

OUTLINE = rgb("#0e0a14")

PLAYER = dict(skin=Tone("#e8bf98"), hair=Tone("#4a2e1e"), top=Tone("#3a86c0"), legs=Tone("#3b4262"),
              feet=Tone("#5a3a26"))

# Worn body armour: (plate, trim, sleeves or None, legs or None, glowing)
ARMOUR = {
    "light": ("#9aa6b4", "#5e6a78", None, None, False),
    "leather": ("#8a5a32", "#4e3018", "#7a4e2a", None, False),
    "med": ("#6f7f58", "#3f4a30", None, None, False),
    "hev": ("#5c646e", "#e08a24", "#4c545c", "#4c545c", False),
    "gold": ("#e0b43c", "#8a6416", None, None, False),
    "roach": ("#7a4420", "#3a1e0c", "#6a3a1a", None, False),
    "glow": ("#28403a", "#7cff9a", None, None, True),
}

# The pauldrons over the shoulders of the armours that have them: their
# radius in pixels as worn, and whether they take the trim's tone (else the
# plate's).
PAULDRONS = {"hev": (3.6, True), "gold": (3.0, False), "med": (2.8, False), "roach": (3.0, False)}

ROACH = dict(shell=Tone("#7a4a26"), belly=Tone("#c89a5a"), legs=Tone("#4a2c16"), eye=rgb("#ffe070"))
