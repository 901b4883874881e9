"""The pictures of the menus and the HUD: the title's logo and buttons, the
save slots, the menu's banner, bar and confidence box, the message box
and its buttons and toggles, the HUD's backings, bars and cells, the stat
cards' panel, the upgrade page's titles and buttons, the splash pictures,
medals and banners. Words that a picture carries are set on it in the
game's fonts (`panels.letter`); words that the game's code draws over a
picture (a button's name, a slot's progress, a card's title) are not.
"""
from . import painter
from . import typeset
from .canvas import mix, rgb
from .panels import (GOLD, GOLD_DEEP, HOVER, HOVER_RIM, INK, SLATE, SLATE_DEEP, SLATE_RIM, TEXT,
                     TEXT_DIM, TITLE, bands, bar, canvas, chamfered, fill, frame_line, hline, letter, noise, plate)

BOLD, REGULAR = typeset.BOLD, typeset.REGULAR


def frames_of(sprite, default, draw):
    return [draw(k) for k in range(sprite.count(default))]


def whole_plate(sprite, face, deep, rim, cut=3, steps=6):
    """A picture of the sprite's size that is one plate."""
    c = canvas(sprite.w, sprite.h)
    plate(c, 0, 0, c.w, c.h, face, deep, rim, cut=cut, steps=steps)
    return c


def word_plate(sprite, words, face, deep, rim, cut, inset, size, smallest, colour=TITLE):
    """A plate with words set in its middle, `inset` (x, y) from its edges."""
    c = whole_plate(sprite, face, deep, rim, cut)
    letter(c, words, (inset[0], inset[1], c.w - 2 * inset[0], c.h - 2 * inset[1]), size, colour, BOLD, smallest,
           "centre", "middle", what=sprite.name)
    return c


# ---------------------------------------------------------------- buttons

# Frame 0 a button at rest, 1 under the pointer, any further frame pressed.
# `inset` leaves bands of that many rows clear above and below the plate.
def button(sprite, label, face, size=18, smallest=11, cut=6, default=3, lines=1, inset=0):
    def one(k):
        c = canvas(sprite.w, sprite.h)
        hovered, pressed = k == 1, k >= 2
        top = mix(face, rgb("#ffffff"), 0.18) if hovered else mix(face, INK, 0.25) if pressed else face
        rim = HOVER_RIM if hovered else mix(face, rgb("#fff4d6"), 0.45)
        body = plate(c, 0, inset, c.w, c.h - 2 * inset, top, mix(top, INK, 0.55), rim, cut=cut)
        if hovered:
            frame_line(c, 3, 3 + inset, c.w - 6, c.h - 6 - 2 * inset, mix(GOLD, face, 0.3))
        box = body.box()
        letter(c, label, (box[0] + 4, box[1] + 2, box[2] - box[0] - 7, box[3] - box[1] - 3), size,
               TITLE if hovered else TEXT, BOLD, smallest, "centre", "middle", what=sprite.name, lines=lines)
        return c
    return frames_of(sprite, default, one)


TITLE_BUTTONS = {
    "spr_loadprof": ("Load Game", rgb("#2c4a7a")),
    "spr_newprof": ("New Game", rgb("#2f6a42")),
    "spr_exit": ("Exit", rgb("#7a2c2a")),
    "spr_back_button": ("Back", rgb("#4a4a5c")),
    "spr_controls": ("Controls", rgb("#2c4a7a")),
}


# The Back button stands beside the slot panel, whose second slot writes its
# last line of details 2 to 9 rows below the button's top edge: its plate
# keeps 12 rows clear above (and below, so it stays centred on its origin).
BACK_INSET = 12


@painter(r"spr_(loadprof|newprof|exit|back_button|controls)")
def title_button(sprite):
    label, face = TITLE_BUTTONS[sprite.name]
    return button(sprite, label, face, 22, inset=BACK_INSET if sprite.name == "spr_back_button" else 0)


@painter(r"spr_title")
def logo(sprite):
    """The game's name over a dark plate; the light map draws this picture
    too, as the title's glow."""
    def one(k):
        c = canvas(sprite.w, sprite.h)
        plate(c, 0, 6, c.w, c.h - 12, rgb("#1a1d2b"), rgb("#0c0d14"), rgb("#5d4a22"), cut=10)
        hline(c, 18, c.h - 16, c.w - 36, GOLD_DEEP)
        hline(c, 18, c.h - 15, c.w - 36, GOLD)
        letter(c, "TARNWICK", (10, 8, c.w - 20, c.h - 26), 54, TITLE, BOLD, 14, "centre", "middle",
               what=sprite.name)
        return c
    return frames_of(sprite, 1, one)


# ---------------------------------------------------------------- save slots

# The slot's own sprites only give its size and mask; the panel draws the
# frame (spr_slot_clear) and the progress fill (spr_slot_fill), and the
# code writes "empty", the percentage or "complete" over them.
@painter(r"spr_slot[123]")
def slot_box(sprite):
    n = sprite.name[-1]

    return frames_of(sprite, 2, lambda k: word_plate(sprite, "Slot " + n, HOVER if k else SLATE, SLATE_DEEP,
                                                     HOVER_RIM if k else SLATE_RIM, 3, (4, 4), 16, 9, TEXT))


@painter(r"spr_slot_clear")
def slot_frame(sprite):
    def one(k):
        c = canvas(sprite.w, sprite.h)
        c.paint(chamfered(c, 0, 0, c.w, c.h, 5), INK)
        c.paint(chamfered(c, 1, 1, c.w - 2, c.h - 2, 4), SLATE_RIM)
        c.paint(chamfered(c, 3, 3, c.w - 6, c.h - 6, 3), INK)
        c.paint(chamfered(c, 4, 4, c.w - 8, c.h - 8, 2), rgb("#0d1019"))
        return c
    return frames_of(sprite, 1, one)


@painter(r"spr_slot_fill")
def slot_fill(sprite):
    # Frame 0 in load mode (blue), 1 in new-game mode (green); drawn from
    # inside the slot's frame, stretched to the slot's progress.
    def one(k):
        c = canvas(sprite.w, sprite.h)
        face = rgb("#3f6fb4") if k == 0 else rgb("#3f9a56")
        top = max(0, sprite.oy - 22)
        h = min(c.h - top, 44)
        bands(c, c.rect(0, top, c.w, h), mix(face, rgb("#ffffff"), 0.2), mix(face, INK, 0.45), 4)
        return c
    return frames_of(sprite, 2, one)


# ---------------------------------------------------------------- pause menu

# The menu's banner: the game goes on under the menu (only the player stands
# still), so it says so under its name.
@painter(r"spr_menu_title")
def menu_title(sprite):
    def one(k):
        c = whole_plate(sprite, rgb("#3a2a4a"), rgb("#1a1222"), rgb("#a07ac0"), cut=4)
        letter(c, "MENU", (3, 1, c.w - 6, 15), 13, TITLE, BOLD, 9, "centre", "middle", what=sprite.name)
        letter(c, "not paused", (3, 16, c.w - 6, 14), 9, TEXT, BOLD, 7, "centre", "middle", what=sprite.name)
        return c
    return frames_of(sprite, 1, one)


@painter(r"spr_bigconf_scaler")
def confidence_bar(sprite):
    # Frame 0 the empty bar, 1 its fill (stretched to the confidence); the
    # code writes "SELF CONFIDENCE" over the middle, so the fill stays dark
    # enough for white words.
    def one(k):
        if k == 0:
            return whole_plate(sprite, rgb("#191c28"), rgb("#0c0e15"), SLATE_RIM, cut=3)
        c = canvas(sprite.w, sprite.h)
        bar(c, 2, 2, c.w - 4, c.h - 4, rgb("#a8741c"), rgb("#5a3a0a"))
        return c
    return frames_of(sprite, 2, one)


@painter(r"spr_conf_box")
def confidence_box(sprite):
    # Frame 0 the box, frame 1 its fill (the HUD raises it from the bottom
    # with the confidence; the pause menu shows it whole while an upgrade
    # can be bought). The count is written over it in white on the HUD and
    # in black on the pause menu, so both faces are mid tones.
    def one(k):
        if k == 0:
            return whole_plate(sprite, rgb("#8a7a52"), rgb("#5e5034"), rgb("#c8b07a"), cut=4)
        c = canvas(sprite.w, sprite.h)
        bands(c, c.rect(3, 3, c.w - 6, c.h - 6), rgb("#e6b83a"), rgb("#b07c14"), 4)
        return c
    return frames_of(sprite, 2, one)


@painter(r"spr_swagger_box")
def labelled_button(sprite):
    # The upgrade page's button box (the icons of the upgrades themselves
    # are art/upgrades.py's): the code writes the name over the middle and
    # tints the picture, so it is a light plate.
    # Frames: 0 rest, 1 under the pointer, 2 and 3 locked, 4 bought.
    def one(k):
        c = canvas(sprite.w, sprite.h)
        locked = k in (2, 3)
        face = rgb("#5a5a66") if locked else rgb("#c8ccd8")
        if k in (1, 3):
            face = mix(face, rgb("#ffffff"), 0.35)
        plate(c, 2, 2, c.w - 4, c.h - 4, face, mix(face, INK, 0.45), rgb("#ffffff"), cut=6)
        if k in (1, 3):
            frame_line(c, 5, 5, c.w - 10, c.h - 10, rgb("#fff4d6"))
        return c
    return frames_of(sprite, 5 if sprite.name == "spr_swagger_box" else 4, one)


# ---------------------------------------------------------------- message box

def card_panel(sprite, face, deep, rim, well=True):
    c = whole_plate(sprite, face, deep, rim, cut=8)
    if well and c.w >= 96 and c.h >= 96:
        # The picture's well at (11, 11) and the heading's rule.
        c.paint(chamfered(c, 9, 9, 68, 68, 3), INK)
        c.paint(chamfered(c, 10, 10, 66, 66, 3), mix(deep, INK, 0.5))
        hline(c, 84, 62, c.w - 96, mix(rim, face, 0.4))
    return c


@painter(r"spr_message_box|spr_weapon_profile")
def message_panel(sprite):
    return frames_of(sprite, 1, lambda k: card_panel(sprite, rgb("#222a3d"), rgb("#11151f"), SLATE_RIM))


@painter(r"spr_message_page")
def message_page(sprite):
    def one(k):
        c = card_panel(sprite, rgb("#3a3324"), rgb("#1e1a12"), rgb("#8a7a52"))
        noise(c, chamfered(c, 3, 3, c.w - 6, c.h - 6, 6), rgb("#2a2419"), 7, 11)
        return c
    return frames_of(sprite, 1, one)


ANSWERS = {"spr_yes": ("Yes", rgb("#2f6a42")), "spr_no": ("No", rgb("#7a2c2a")),
           "spr_okay": ("OK", rgb("#2c4a7a"))}


@painter(r"spr_(yes|no|okay)")
def answer_button(sprite):
    label, face = ANSWERS[sprite.name]
    return button(sprite, label, face, 13, 8, cut=3, default=2)


@painter(r"spr_(on|off)")
def toggle(sprite):
    # A switch: lit and to the right when on; the code writes the setting's
    # name to its left.
    on = sprite.name == "spr_on"

    def one(k):
        c = canvas(sprite.w, sprite.h)
        face = rgb("#2f6a42") if on else rgb("#4a3234")
        if k == 1:
            face = mix(face, rgb("#ffffff"), 0.2)
        plate(c, 0, 0, c.w, c.h, face, mix(face, INK, 0.5), HOVER_RIM if k == 1 else SLATE_RIM, cut=8)
        knob = c.w // 2 - 6
        kx = c.w - knob - 5 if on else 5
        plate(c, kx, 5, knob, c.h - 10, rgb("#d8d4c8"), rgb("#8d8a84"), rgb("#ffffff"), cut=4, steps=3)
        tx = 6 if on else c.w // 2 + 1
        letter(c, "ON" if on else "OFF", (tx, 4, c.w // 2 - 7, c.h - 8), 14, TEXT, BOLD, 8, "centre", "middle",
               what=sprite.name)
        return c
    return frames_of(sprite, 2, one)


# ---------------------------------------------------------------- HUD

def backing(sprite, lower_rim):
    def one(k):
        c = canvas(sprite.w, sprite.h)
        fill(c, 0, 0, c.w, c.h, rgb("#121622"))
        noise(c, c.rect(0, 0, c.w, c.h), rgb("#171c2a"), len(sprite.name), 9)
        hline(c, 0, 0, c.w, rgb("#232a3c"))
        if lower_rim:
            hline(c, 0, c.h - 2, c.w, SLATE_RIM)
            hline(c, 0, c.h - 1, c.w, INK)
        return c
    return frames_of(sprite, 1, one)


@painter(r"spr_weak_backing")
def hud_backing(sprite):
    return backing(sprite, True)


@painter(r"spr_weak_backing_small")
def hud_backing_small(sprite):
    return backing(sprite, True)


@painter(r"spr_health")
def health_bar(sprite):
    # Frame 2 the bar's trough; frame 0 the fill, which the game tints with
    # the health colour, so it is pale; frame 1 a gloss laid over the fill.
    def one(k):
        if k == 2:
            return whole_plate(sprite, rgb("#1c1c26"), rgb("#0e0e14"), SLATE_RIM, cut=2)
        c = canvas(sprite.w, sprite.h)
        if k == 0:
            bands(c, c.rect(2, 2, c.w - 4, c.h - 4), rgb("#ffffff"), rgb("#9a9a9a"), 5)
        else:
            fill(c, 2, 3, c.w - 4, (c.h - 4) // 3, rgb("#ffffff", 90))
        return c
    return frames_of(sprite, 3, one)


@painter(r"spr_health_backing")
def health_backing(sprite):
    # Drawn squeezed to a quarter of its width behind the percentage.
    return frames_of(sprite, 1, lambda k: whole_plate(sprite, rgb("#202638"), rgb("#121622"), SLATE_RIM, cut=0))


SCALER_FILLS = [rgb("#6aa8e0"), None, rgb("#e0b040"), rgb("#d86a3a"), rgb("#8ad070")]


@painter(r"spr_hp_scaler|spr_weapon_scaler")
def stat_bar(sprite):
    # Frame 1 the empty bar; the others the fills, stretched to the value:
    # a helmet's durability (0), its adhesion (2), a melee weapon's
    # durability (3); the weapon card's bars fill with frame 0.
    # Every frame covers its whole picture: the cards place a bar by its
    # frame, and a trimmed frame would draw short of it.
    def one(k):
        if k == 1:
            return whole_plate(sprite, rgb("#161a26"), rgb("#0b0d13"), SLATE_RIM, cut=0, steps=2)
        c = canvas(sprite.w, sprite.h)
        colour = SCALER_FILLS[k % len(SCALER_FILLS)] if sprite.name == "spr_hp_scaler" else rgb("#e0b040")
        bar(c, 0, 0, c.w, c.h, mix(colour, INK, 0.35), INK)
        bar(c, 0, 3, c.w, c.h - 6, colour, mix(colour, INK, 0.5))
        return c
    return frames_of(sprite, 2, one)


# ---------------------------------------------------------------- upgrades

UPGRADE_COLUMNS = {"spr_ninja_swagger": ("NINJA", rgb("#7a3a8a")), "spr_gun_swagger": ("GUNS", rgb("#9a2e2a")),
                   "spr_gear_swagger": ("GEAR", rgb("#2e4a9a")),
                   "spr_classified_swagger": ("CLASSIFIED", rgb("#6a6e78"))}


@painter(r"spr_(ninja|gun|gear|classified)_swagger")
def upgrade_column(sprite):
    label, face = UPGRADE_COLUMNS[sprite.name]

    return frames_of(sprite, 1, lambda k: word_plate(sprite, label, face, mix(face, INK, 0.6),
                                                     mix(face, rgb("#ffffff"), 0.5), 4, (2, 1), 20, 6, TEXT))


@painter(r"spr_price_box")
def price_box(sprite):
    return frames_of(sprite, 1, lambda k: whole_plate(sprite, rgb("#d8d4c8"), rgb("#9a968c"), rgb("#ffffff"), cut=3,
                                                      steps=3))


# Banners that spring up over the middle of the view and the small medals
# over a dying enemy: words in a plate.
BANNERS = {
    "spr_swagger_up": ("SWAGGER UP!", rgb("#2f6a42")),
    "spr_swagger_unlocked": ("SWAGGER UNLOCKED", rgb("#2c4a7a")),
    "spr_confidence_up": ("CONFIDENCE UP!", rgb("#8a6418")),
    "spr_boss_battle": ("BOSS BATTLE", rgb("#7a2c2a")),
    "spr_headshot": ("HEADSHOT", rgb("#7a2c2a")),
    "spr_boom": ("BOOM", rgb("#9a5a1a")),
    "spr_backstab": ("BACKSTAB", rgb("#4a2c6a")),
}


@painter(r"spr_(swagger_up|swagger_unlocked|confidence_up|boss_battle|headshot|boom|backstab)")
def banner(sprite):
    label, face = BANNERS[sprite.name]

    cut, pad = max(2, min(sprite.w, sprite.h) // 6), max(2, sprite.h // 8)
    return frames_of(sprite, 1, lambda k: word_plate(sprite, label, face, mix(face, INK, 0.55),
                                                     mix(face, rgb("#fff4d6"), 0.5), cut, (pad, 1), 72, 7))


# ---------------------------------------------------------------- splash

def splash_band(sprite, words, size):
    # A small band of words above the middle of a black frame.
    c = canvas(sprite.w, sprite.h)
    letter(c, words, (c.w // 2 - 160, c.h // 2 - 120, 320, 40), size, rgb("#c8c4bc"), REGULAR, 10, "centre",
           "middle", what=sprite.name)
    return c


@painter(r"spr_game_by")
def splash_game_by(sprite):
    return frames_of(sprite, 1, lambda k: splash_band(sprite, "a game made by", 22))


@painter(r"spr_made_with")
def splash_made_with(sprite):
    return frames_of(sprite, 1, lambda k: splash_band(sprite, "running on", 22))


@painter(r"spr_marsh")
def splash_makers(sprite):
    # The makers' mark, below the band of the first picture.
    def one(k):
        c = canvas(sprite.w, sprite.h)
        x0, y0, x1, y1 = 165, 346, 845, 610
        plate(c, x0, y0, x1 - x0, y1 - y0, rgb("#1e2233"), rgb("#0c0e16"), rgb("#5d4a22"), cut=14)
        letter(c, "TARNWICK", (x0 + 20, y0 + 40, x1 - x0 - 40, 110), 96, TITLE, BOLD, 30, "centre", "middle",
               what=sprite.name)
        hline(c, x0 + 120, y0 + 160, x1 - x0 - 240, GOLD)
        letter(c, "the makers of this game", (x0 + 20, y0 + 176, x1 - x0 - 40, 48), 28, TEXT_DIM, REGULAR, 12,
               "centre", "middle", what=sprite.name)
        return c
    return frames_of(sprite, 1, one)


@painter(r"spr_zibbo")
def splash_runtime(sprite):
    # The runtime's mark, below the band of the third picture, which it
    # joins on the screen. This picture covers the whole frame (the third,
    # made before it, is drawn over it): black, as the splash room's ground.
    def one(k):
        c = canvas(sprite.w, sprite.h)
        fill(c, 0, 0, c.w, c.h, rgb("#000000"))
        plate(c, 212, 330, 600, 250, rgb("#16304a"), rgb("#0a1624"), rgb("#5a9ad0"), cut=18)
        letter(c, "HOLLIN", (232, 350, 560, 130), 110, rgb("#d8ecff"), BOLD, 30, "centre", "middle",
               what=sprite.name)
        letter(c, "a 2-D game runtime", (232, 490, 560, 60), 30, rgb("#8ab4d8"), REGULAR, 12, "centre", "middle",
               what=sprite.name)
        return c
    return frames_of(sprite, 1, one)
