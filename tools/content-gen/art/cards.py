"""The full-view pictures (1024 x 768, shown over the darkened view): the
help cards, the Controls and Credits cards and the slides of the intro, the
story scenes and the ending. The words come from `cardtext`; they are laid
out here in the game's fonts and set as the builder's `text` steps, every
one checked to fit its place.

A help card is a panel with a kicker, a title, rows of key caps with what
they do and a few paragraphs, and, where the card names one, a picture of
the thing it is about (drawn by that sprite's own painter, when it has
one). A slide is a painted scene with its caption in a band along the
bottom, clear of the "press SPACE" prompt that the game writes under it;
its figures are the game's own (see the slides' part below).
"""
import functools
import math
import os

from . import cardtext, draw, painter, typeset
from .canvas import Canvas, Mask, mix, rgb, runs
from .panels import (GOLD, GOLD_DEEP, INK, SLATE, SLATE_DEEP, SLATE_RIM, TEXT, TEXT_DIM, TITLE, bands, canvas,
                     chamfered, fill, hline, keycap, letter, plate)

BOLD, REGULAR = typeset.BOLD, typeset.REGULAR
W, H = 1024, 768
# The prompt "press SPACE" is written 40 pixels above the bottom edge;
# nothing of a card's words goes below this line.
WORDS_BOTTOM = 700


def catalogue_sprite(name):
    from .preview import catalogue_sprites
    content = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content")
    found = catalogue_sprites(content, "^%s$" % name)
    if not found:
        raise ValueError("no sprite %s in the catalogue" % name)
    return found[0]


def portrait(name):
    """Frame 0 of a sprite as its painter draws it, or None."""
    frames = draw(catalogue_sprite(name))
    return frames[0] if frames else None


def paste_scaled(c, picture, x, y, scale, box=None, mirror=False):
    """The part `box` (left, top, right, bottom, inclusive) of a picture
    drawn at a whole-number scale with its top left at (x, y), turned to
    face left when `mirror`; pixels of one colour go in one pass."""
    l, t, r, b = box or (0, 0, picture.w - 1, picture.h - 1)
    by_colour = {}
    for py in range(t, b + 1):
        row = picture.opaque.rows[py]
        for px in range(l, r + 1):
            if not row >> px & 1:
                continue
            col = picture.get(px, py)
            if col[3] < 128:
                continue
            m = by_colour.get(col[:3])
            if m is None:
                m = by_colour[col[:3]] = Mask(c.w, c.h)
            left = x + ((r - px) if mirror else (px - l)) * scale
            for dy in range(scale):
                m.span(y + (py - t) * scale + dy, left, left + scale)
    for col, m in sorted(by_colour.items()):
        c.paint(m, col + (255,))


def picture_in(c, picture, box):
    """A picture's opaque part centred in a box at the largest whole scale
    (up to 4) that fits it."""
    bx, by, bw, bh = box
    trimmed = picture.opaque.box()
    if not trimmed:
        return
    l, t, r, b = trimmed
    pw, ph = r - l + 1, b - t + 1
    scale = max(1, min(4, bw // pw, bh // ph))
    paste_scaled(c, picture, bx + (bw - pw * scale) // 2, by + (bh - ph * scale) // 2, scale, trimmed)


# ---------------------------------------------------------------- help cards

CAP_H = 46
CAP_PAD = 26


def cap_width(label, size=20):
    return max(CAP_H + 6, typeset.Sized(BOLD, size).width(label) + CAP_PAD)


def caps_of(names):
    """The caps of a row: one per key, a range of digits as first and last
    with "to" between."""
    if len(names) == 2 and all(n.isdigit() for n in names):
        return [names[0], None, names[1]]
    return list(names)


def caps_width(names):
    return sum(cap_width(n) if n else 34 for n in caps_of(names)) + 10 * (len(caps_of(names)) - 1)


def draw_caps(c, names, x, y):
    for n in caps_of(names):
        if n is None:
            letter(c, "to", (x, y, 34, CAP_H), 20, TEXT_DIM, REGULAR, 14, "centre", "middle", what="caps")
            x += 34 + 10
            continue
        w = cap_width(n)
        keycap(c, x, y, w, CAP_H, n, 20)
        x += w + 10


def help_card(sprite, card):
    tone = rgb(card.tone)
    pw = 848
    art = portrait(card.portrait) if card.portrait else None
    art_box = (pw - 40 - 262, 150, 262, 262)

    def layout(size):
        """The card's blocks at a body size, placed from the panel's top,
        and the panel's height; None when they do not fit above the
        prompt."""
        column = pw - 80 - (art_box[2] + 28 if art else 0)
        capcol = max([caps_width(k) for k, _ in card.rows] + [0])
        if capcol:
            capcol += 28
        y = 150
        placed = []
        for names, text in card.rows:
            b = typeset.Block(text, (0, 0, column - capcol, 400), size, TEXT, REGULAR)
            hh = max(CAP_H, b.height)
            placed.append(("row", names, text, y, hh, capcol, column))
            y += hh + 14
        if card.rows and card.text:
            y += 10
        for para in card.text:
            b = typeset.Block(para, (0, 0, column, 600), size, TEXT, REGULAR, spacing=1.15)
            placed.append(("para", None, para, y, b.height, 0, column))
            y += b.height + 16
        bottom = max(y - 16, art_box[1] + art_box[3] if art else 0, 300) + 36
        return (placed, bottom) if bottom <= WORDS_BOTTOM - 40 else None

    for size in range(27, 17, -1):
        done = layout(size)
        if done:
            placed, ph = done
            break
    else:
        raise typeset.DoesNotFit("%s: the card's words do not fit" % sprite.name)

    px = (W - pw) // 2
    py = 40 + (WORDS_BOTTOM - 40 - ph) // 2
    c = canvas(sprite.w, sprite.h)
    plate(c, px, py, pw, ph, mix(SLATE, tone, 0.25), SLATE_DEEP, mix(SLATE_RIM, tone, 0.4), cut=14, steps=8)
    # The header: a band of the card's colour with its kicker and title.
    head = chamfered(c, px + 16, py + 16, pw - 32, 108, 7)
    c.paint(chamfered(c, px + 14, py + 14, pw - 28, 112, 8), mix(tone, INK, 0.35))
    bands(c, head, mix(tone, rgb("#ffffff"), 0.12), mix(tone, INK, 0.3), 5)
    hline(c, px + 16, py + 124, pw - 32, GOLD)
    letter(c, (card.kicker or kicker_of(sprite.name)).upper(), (px + 40, py + 24, pw - 80, 24), 16, GOLD, BOLD, 12,
           what=sprite.name)
    letter(c, card.title, (px + 40, py + 50, pw - 80, 66), 46, TITLE, BOLD, 28, valign="middle", what=sprite.name)
    x0 = px + 40
    for kind, names, text, y, hh, capcol, column in placed:
        y += py
        if kind == "row":
            draw_caps(c, names, x0, y + (hh - CAP_H) // 2)
            letter(c, text, (x0 + capcol, y, column - capcol, hh), size, TEXT, REGULAR, size, valign="middle",
                   what=sprite.name)
        else:
            letter(c, text, (x0, y, column, hh), size, TEXT, REGULAR, size, spacing=1.15, what=sprite.name)
    if art:
        bx, by, bw, bh = art_box[0] + px, art_box[1] + py, art_box[2], art_box[3]
        c.paint(chamfered(c, bx - 2, by - 2, bw + 4, bh + 4, 8), INK)
        bands(c, chamfered(c, bx, by, bw, bh, 7), rgb("#2a3042"), rgb("#141824"), 6)
        picture_in(c, art, (bx + 12, by + 12, bw - 24, bh - 24))
    return c


def kicker_of(name):
    words = {"FIGHT": "Weapons", "GEAR": "Gear", "BEAST": "Know your enemy", "WORLD": "The world",
             "MOVE": "How to play"}
    card = cardtext.HELP[name]
    for key, word in words.items():
        if card.tone == getattr(cardtext, key):
            return word
    return "How to play"


@painter(r"cue_(%s)" % "|".join(n[4:] for n in cardtext.HELP))
def help_cards(sprite):
    return [help_card(sprite, cardtext.HELP[sprite.name])]


# ---------------------------------------------------------------- controls

@painter(r"cue_controls")
def controls_card(sprite):
    c = canvas(sprite.w, sprite.h)
    px, py, pw, ph = 40, 24, 944, 720
    plate(c, px, py, pw, ph, mix(SLATE, rgb("#2c4a7a"), 0.25), SLATE_DEEP, SLATE_RIM, cut=14, steps=8)
    letter(c, "Controls", (px + 32, py + 16, pw - 64, 54), 42, TITLE, BOLD, 28, "centre", "middle",
           what=sprite.name)
    hline(c, px + 32, py + 76, pw - 64, GOLD)
    colw = (pw - 96) // 2
    for k, column in enumerate(cardtext.CONTROLS):
        x = px + 32 + k * (colw + 32)
        y = py + 92
        capcol = max(caps_width(names) for names, text in column if text) + 16
        for names, text in column:
            if text is None:
                letter(c, names.upper(), (x, y + 4, colw, 26), 18, GOLD, BOLD, 14, what=sprite.name)
                y += 34
                continue
            draw_caps(c, names, x, y)
            letter(c, text, (x + capcol, y, colw - capcol, CAP_H), 20, TEXT, REGULAR, 14, valign="middle",
                   what=sprite.name)
            y += CAP_H + 8
        if y > py + ph - 56:
            raise typeset.DoesNotFit("%s: the column of controls runs past the card" % sprite.name)
    letter(c, "Aim with the mouse.  Press SPACE or ESC to close this card.", (px + 32, py + ph - 48, pw - 64, 30),
           20, TEXT_DIM, REGULAR, 14, "centre", "middle", what=sprite.name)
    return [c]


# ---------------------------------------------------------------- credits

@painter(r"cue_credits1")
def credits_card(sprite):
    # Also the ending's last slide: the credits music plays under it.
    c = canvas(sprite.w, sprite.h)
    bands(c, c.rect(0, 0, W, H), rgb("#0c0e16"), rgb("#03040a"), 8)
    # Its gold border runs the whole way round: on the dark card a rim that
    # stopped half-way down the left side read as a broken frame.
    plate(c, 152, 36, 720, 648, rgb("#1a1d2b"), rgb("#0b0c13"), rgb("#5d4a22"), cut=16, steps=8, lit=1)
    y = 60
    for kind, *texts in cardtext.CREDITS:
        if kind == "title":
            letter(c, texts[0], (192, y, 640, 80), 64, TITLE, BOLD, 40, "centre", "middle", what=sprite.name)
            y += 84
            hline(c, 312, y, 400, GOLD)
            y += 14
            for line in texts[1:]:
                b = letter(c, line, (192, y, 640, 60), 22, TEXT, REGULAR, 16, "centre", "top", what=sprite.name)
                y += b.height + 4
        elif kind == "end":
            letter(c, texts[0], (192, 620, 640, 40), 26, TITLE, BOLD, 18, "centre", "middle", what=sprite.name)
        else:
            y += 16
            letter(c, texts[0].upper(), (192, y, 640, 26), 17, GOLD, BOLD, 13, "centre", "middle", what=sprite.name)
            y += 28
            for line in texts[1:]:
                b = letter(c, line, (192, y, 640, 60), 21, TEXT, REGULAR, 15, "centre", "top", what=sprite.name)
                y += b.height + 4
        if y > 610:
            raise typeset.DoesNotFit("%s: the credits run past the card" % sprite.name)
    return [c]


# ---------------------------------------------------------------- slides
#
# A slide's figures are the game's own: each is drawn by its sprites'
# painters, the body with what the game draws over it (an arm and its gun,
# a helmet on the head) where the game draws it, and laid at a whole scale.
# A figure stands with its lowest pixel on the row over its floor, and a
# thing lies on the floor or on another thing; only what flies is drawn in
# the air, and what hangs hangs on a wall.

NIGHT = (rgb("#0a1024"), rgb("#1c2448"))
CAVE = (rgb("#0c0a10"), rgb("#1e1a22"))
ROCK = rgb("#2a2430")
GROUND = rgb("#2a2418")


@functools.lru_cache(maxsize=None)
def frames_of(name):
    sprite = catalogue_sprite(name)
    frames = draw(sprite)
    if not frames:
        raise ValueError("%s: no painter draws it for a slide" % name)
    return sprite, frames


def lay(c, picture, x, y):
    """A picture's pixels over a canvas with its top left at (x, y), each as
    it is: the later piece of a figure covers the earlier."""
    for py in range(picture.h):
        ty = y + py
        row = picture.opaque.rows[py]
        if not row or not 0 <= ty < c.h:
            continue
        for s, e in runs(row):
            for px in range(s, e):
                tx = x + px
                col = picture.get(px, py)
                if 0 <= tx < c.w and col[3] >= 128:
                    c.put(tx, ty, col[:3] + (255,))


class Figure:
    """A figure as the game draws it: its pieces (sprite, frame, dx, dy),
    each frame with its origin at (dx, dy) from the figure's origin, in the
    order the game draws them."""

    def __init__(self, *pieces):
        placed = []
        for name, k, dx, dy in pieces:
            sprite, frames = frames_of(name)
            placed.append((frames[k % len(frames)], dx - sprite.ox, dy - sprite.oy))
        left = min(x for _, x, _ in placed)
        top = min(y for _, _, y in placed)
        right = max(x + f.w for f, x, _ in placed)
        bottom = max(y + f.h for f, _, y in placed)
        self.canvas = Canvas(right - left, bottom - top)
        for f, x, y in placed:
            lay(self.canvas, f, x - left, y - top)
        self.ox, self.oy = -left, -top
        self.box = self.canvas.opaque.box()

    def size(self, scale):
        l, t, r, b = self.box
        return (r - l + 1) * scale, (b - t + 1) * scale


def put_figure(c, fig, x, y, scale, mirror=False):
    """A figure at a whole scale, its origin's column over x and its top at
    y; the rectangle it covers."""
    l, t, r, b = fig.box
    left = x + ((fig.ox - r) if mirror else (l - fig.ox)) * scale
    paste_scaled(c, fig.canvas, left, y, scale, fig.box, mirror)
    w, h = fig.size(scale)
    return left, y, left + w, y + h


def stand(c, fig, x, floor, scale, mirror=False):
    """A figure with its lowest pixel on the row over `floor`."""
    return put_figure(c, fig, x, floor - fig.size(scale)[1], scale, mirror)


def hang(c, fig, x, y, scale, mirror=False):
    """A figure with its origin at (x, y): a thing on a wall, or in flight."""
    return put_figure(c, fig, x, y + (fig.box[1] - fig.oy) * scale, scale, mirror)


def thing(name, frame=0):
    return Figure((name, frame, 0, 0))


def player():
    return thing("spr_guy_walkr")


def miner():
    """The player's own figure in the mining helmet, a lantern in his hand:
    the helmet on the walk's head anchor, the arm at his origin."""
    return Figure(("spr_guy_walkr", 0, 0, 0), ("spr_mine_helm", 0, 0, -30), ("spr_arm_lantern", 0, 0, 0))


def armed(body, arm, dx=0, dy=0):
    """An enemy with its weapon arm, which the game draws over the body at
    the body's origin (a boss's at its offset)."""
    return Figure((body, 0, 0, 0), (arm, 0, dx, dy))


def pile(c, cx, floor, scale, rows):
    """Loot heaped on the floor: stacks of coins side by side, the middle
    one `rows` high and each to its side one lower, every coin standing on
    the one under it, and a gem lying at each foot; the columns it covers."""
    coin, gem = thing("spr_loot_small"), thing("spr_loot_large")
    cw, ch = coin.size(scale)
    step = cw + scale
    stacks = [rows - abs(k) for k in range(1 - rows, rows)]
    left = cx - (len(stacks) * step - scale) // 2
    for k, height in enumerate(stacks):
        for n in range(height):
            put_figure(c, coin, left + k * step + (coin.ox - coin.box[0]) * scale, floor - (n + 1) * ch, scale)
    right = left + len(stacks) * step - scale
    gw = gem.size(scale)[0]
    stand(c, gem, left - gw // 2 - 2 * scale, floor, scale)
    stand(c, gem, right + gw // 2 + 2 * scale, floor, scale, True)
    return left - gw - 3 * scale, right + gw + 3 * scale


def sky(c, top, bottom, h=H):
    bands(c, c.rect(0, 0, W, h), top, bottom, 10)


def stars(c, seed, count=70, h=380):
    k = seed
    for _ in range(count):
        k = (k * 1103515245 + 12345) & 0x7fffffff
        x = (k >> 8) % W
        k = (k * 1103515245 + 12345) & 0x7fffffff
        y = (k >> 8) % h
        c.pixel(x, y, rgb("#c8d0e8") if k % 3 else rgb("#ffffff"))


def hill(c, colour, top=300, seed=3):
    pts = [(0, H)]
    for k in range(0, 17):
        x = k * 64
        y = top + 60 * (1 - math.cos(k / 16 * math.pi)) * 0.5 - 80 * math.sin(k / 16 * math.pi)
        y += ((seed * 7 + k * 13) % 9) * 3
        pts.append((x, y))
    pts.append((W, H))
    c.paint(c.polygon(pts), colour)
    return pts


def houses(c, lit=True, tilt=0.0, seed=5):
    k = seed
    for n in range(9):
        k = (k * 1103515245 + 12345) & 0x7fffffff
        x = 250 + n * 60 + (k >> 10) % 20
        w = 40 + (k >> 14) % 16
        h = 34 + (k >> 18) % 20
        base = 250 + abs(n - 4) * 9
        shift = int(tilt * (n - 4) * 6)
        body = [(x, base - h + shift), (x + w, base - h - shift), (x + w, base + 4 - shift), (x, base + 4 + shift)]
        c.paint(c.polygon(body), rgb("#1a1622"))
        c.paint(c.polygon([(x - 4, base - h + shift), (x + w // 2, base - h - 22), (x + w + 4, base - h - shift)]),
                rgb("#120f18"))
        if lit and (k >> 5) % 4:
            c.paint(c.rect(x + w // 2 - 5, base - h + 10, 10, 10), rgb("#f0c060"))


def street_lamp(c, x, y, on=True):
    """A lamp post of the town up on the hill, which the game never shows."""
    fill(c, x - 1, y, 3, 40, rgb("#100c14"))
    if on:
        c.paint(c.disc(x, y, 14), rgb("#f0c060", 70))
        c.paint(c.disc(x, y, 5), rgb("#ffe6a0"))
    else:
        c.paint(c.disc(x, y, 4), rgb("#3a3440"))


def cave(c, seed, floor=500, light=None):
    """A cave: its dark air, a shaft of light from above at x = `light`,
    rock walls at both sides and a level floor of rock from `floor` down."""
    sky(c, *CAVE)
    if light:
        c.paint(c.polygon([(light - 60, 0), (light + 60, 0), (light + 220, H), (light - 220, H)]),
                rgb("#3a3448"))
        c.paint(c.polygon([(light - 30, 0), (light + 30, 0), (light + 120, H), (light - 120, H)]), rgb("#4a4258"))
    k = seed
    for side in (0, 1):
        pts = [(0 if side == 0 else W, 0)]
        for y in range(0, H + 64, 64):
            k = (k * 1103515245 + 12345) & 0x7fffffff
            d = 60 + (k >> 12) % 90
            pts.append((d if side == 0 else W - d, y))
        pts.append((0 if side == 0 else W, H))
        c.paint(c.polygon(pts), rgb("#07060a"))
    fill(c, 0, floor, W, H - floor, ROCK)


def shelf(c, x, top, w, depth=40):
    """A ledge of rock with a level top."""
    c.paint(c.polygon([(x, top), (x + w, top), (x + w - 12, top + depth), (x + 14, top + depth)]), ROCK)


def scene(c, name):
    if name in ("town", "lamps_out", "rumble", "collapse"):
        sky(c, *NIGHT)
        stars(c, len(name) * 97)
        if name != "collapse":
            c.paint(c.disc(820, 120, 46), rgb("#e8e4d0") if name == "town" else rgb("#9a98a8"))
        hill(c, rgb("#161420"))
        houses(c, lit=name == "town", tilt={"rumble": 0.6, "collapse": 1.6}.get(name, 0.0))
        for x, on in ((200, True), (470, name == "town"), (740, name == "town")):
            street_lamp(c, x, 220 + abs(x - 470) // 12, on)
        if name in ("rumble", "collapse"):
            crack = [(430, 330), (470, 420), (450, 500), (500, 600), (480, 768), (560, 768), (540, 600), (560, 480),
                     (520, 400), (500, 330)]
            if name == "rumble":
                c.paint(c.polygon(crack), rgb("#05040a"))
            else:
                c.paint(c.polygon([(300, 300), (700, 300), (640, 768), (360, 768)]), rgb("#020104"))
                for k in range(7):
                    x, y = 380 + k * 40, 360 + (k * 53) % 300
                    c.paint(c.polygon([(x, y), (x + 26, y + 6), (x + 20, y + 30), (x - 4, y + 22)]), rgb("#1a1622"))
    elif name == "mines":
        sky(c, rgb("#241c18"), rgb("#0c0806"))
        for k, y in enumerate((140, 300, 460)):
            c.paint(c.rect(60 + k * 80, y, 760 - k * 60, 56), rgb("#050404"))
            for x in range(80 + k * 80, 800 - k * 20, 90):
                fill(c, x, y, 8, 56, rgb("#3a2a1a"))
            street_lamp(c, 140 + k * 160, y + 8, k < 2)
        for y in range(80, 540, 24):
            fill(c, 880, y, 40, 4, rgb("#4a3622"))
        fill(c, 878, 80, 4, 460, rgb("#4a3622"))
        fill(c, 918, 80, 4, 460, rgb("#4a3622"))
    elif name == "creatures":
        # Roaches with guns, a gol warrior, a wraith in its miner's helmet:
        # each at one scale with the gun the game gives it.
        cave(c, 7, floor=500)
        for x, fig in ((230, armed("spr_roach_walk", "spr_arm_roach_rifle")),
                       (500, armed("spr_gol_walk", "spr_arm_gol_carbine")),
                       (770, armed("spr_wraith_walk_helm", "spr_arm_wraith_gas"))):
            stand(c, fig, x, 500, 4)
    elif name == "wake":
        cave(c, 11, floor=500, light=512)
        stand(c, player(), 512, 500, 3)
    elif name == "way_down":
        # What Pellam lost, lying on the ledges that step down the cave: a
        # lantern, the tools, and the gold on the floor at the bottom.
        cave(c, 11, floor=500)
        for (x, top), what in zip([(120, 210), (330, 290), (540, 370)],
                                  ("spr_lantern", "spr_pick_ground", "spr_trowel_ground")):
            shelf(c, x, top, 230)
            stand(c, thing(what), x + 115, top, 4)
        pile(c, 850, 500, 3, 3)
    elif name == "miners":
        # The miners on their way down the ledges, lanterns in hand, a rope
        # hanging from the hole above them.
        cave(c, 11, floor=500)
        fill(c, 250, 0, 3, 300, rgb("#8a6a3a"))
        for x, top in ((150, 300), (560, 390)):
            shelf(c, x, top, 260)
        stand(c, miner(), 300, 300, 3)
        stand(c, miner(), 700, 390, 3)
        stand(c, miner(), 900, 500, 3)
    elif name == "loot":
        # The player in the light beside an open chest, its loot about him.
        cave(c, 13, floor=500, light=512)
        stand(c, player(), 440, 500, 3)
        stand(c, thing("spr_chest", 1), 640, 500, 2)
        coin, gem = thing("spr_loot_small"), thing("spr_loot_large")
        for x, fig in ((280, coin), (335, gem), (520, coin), (556, coin), (760, gem), (800, coin)):
            stand(c, fig, x, 500, 3)
    elif name == "gold":
        cave(c, 13, floor=500, light=512)
        pile(c, 512, 500, 3, 5)
    elif name in ("vask", "vask_far", "vask_leaves"):
        cave(c, 17, floor=500, light=512)
        stand(c, thing("spr_vask"), 512, 500, 2 if name == "vask_far" else 3)
        if name == "vask_leaves":
            for k in range(12):
                c.paint(c.disc(380 + k * 23, 200 + (k * 71) % 260, 3), rgb("#b070ff"))
    elif name == "gold_door":
        # The last door, shut, and beside it the circuit panel that opens it.
        cave(c, 19, floor=500)
        stand(c, thing("spr_door_haven"), 416, 500, 3)
        stand(c, thing("spr_memslot"), 700, 500, 2)
    elif name == "birds":
        cave(c, 23, floor=500, light=512)
        pile(c, 512, 500, 3, 4)
        k = 23
        for n in range(9):
            k = (k * 1103515245 + 12345) & 0x7fffffff
            x, y = 170 + (n * 137) % 690, 90 + (n * 89) % 220
            hang(c, thing("spr_raw_bird_attack", n), x, y, 2 + (k >> 10) % 2, x > 512)
    elif name == "bosses":
        # The Twins, the Executioner with his axe, Roach Daddy with his two
        # guns and the Wraith Chieftain with his cleaver, side by side.
        cave(c, 29, floor=510)
        figures = [thing("spr_ahunch"), thing("spr_ahunch"), armed("spr_exgol_walk_helm", "spr_arm_exgol_axe"),
                   Figure(("spr_aroach_walk", 0, 0, 0), ("spr_arm_aroach_big_long", 0, -10, -10),
                          ("spr_arm_aroach_small_rifle", 0, 5, 15)),
                   armed("spr_dwraith_walk_helm", "spr_dwraith_arm_cleaver")]
        widths = [f.size(2)[0] for f in figures]
        gap = (W - 260 - sum(widths)) // (len(figures) - 1)
        x = 130
        for f, w in zip(figures, widths):
            l = f.box[0]
            stand(c, f, x + (f.ox - l) * 2, 510, 2)
            x += w + gap
    elif name == "brought_up":
        # Up at the mine's door, what the miners brought up lies on the
        # ground: the lanterns, the tools and the gold.
        sky(c, rgb("#3a4a6a"), rgb("#8a7a6a"), 500)
        fill(c, 0, 500, W, H - 500, GROUND)
        plate(c, 90, 260, 240, 240, rgb("#3a2c1c"), rgb("#1a120a"), rgb("#8a6a3a"), cut=4)
        fill(c, 120, 320, 180, 180, rgb("#050404"))
        stand(c, miner(), 390, 500, 3)
        for x in (470, 505):
            stand(c, thing("spr_lantern"), x, 500, 3)
        stand(c, thing("spr_pick_ground"), 560, 500, 3)
        stand(c, thing("spr_trowel_ground"), 640, 500, 3)
        pile(c, 880, 500, 3, 2)
    elif name == "helmet":
        cave(c, 31, floor=500, light=512)
        pile(c, 430, 500, 3, 3)
        stand(c, thing("spr_mine_helm"), 640, 500, 4)
    elif name == "memorial":
        # The helmet hung on the wall over the door of the new mine.
        sky(c, rgb("#3a4a6a"), rgb("#8a7a6a"), 500)
        fill(c, 0, 500, W, H - 500, GROUND)
        plate(c, 362, 260, 300, 240, rgb("#3a2c1c"), rgb("#1a120a"), rgb("#8a6a3a"), cut=4)
        fill(c, 400, 330, 224, 170, rgb("#050404"))
        fill(c, 510, 208, 4, 52, rgb("#1a120a"))
        hang(c, thing("spr_mine_helm"), 512, 176, 4)
    elif name == "end":
        sky(c, rgb("#05060c"), rgb("#000000"))
        fill(c, 0, 600, W, H - 600, rgb("#0c0a10"))
        pile(c, 512, 600, 2, 3)
    else:
        raise ValueError("no scene " + name)


def slide_picture(sprite, slide):
    c = canvas(sprite.w, sprite.h)
    scene(c, slide.scene)
    if slide.scene == "end":
        letter(c, slide.caption, (112, 260, 800, 140), 96, TITLE, BOLD, 40, "centre", "middle", what=sprite.name)
        return c
    # The caption's band.
    c.paint(c.rect(0, 548, W, H - 548), rgb("#06060a"))
    hline(c, 0, 548, W, GOLD_DEEP)
    hline(c, 0, 549, W, mix(GOLD_DEEP, INK, 0.5))
    top = 566
    if slide.speaker:
        letter(c, slide.speaker, (112, top, 800, 30), 22, GOLD, BOLD, 16, "centre", "middle", what=sprite.name)
        top += 36
    letter(c, slide.caption, (112, top, 800, WORDS_BOTTOM - top), 30, rgb("#ece6d6"), REGULAR, 20, "centre",
           "middle", spacing=1.1, what=sprite.name)
    return c


SLIDES = dict(cardtext.INTRO, **cardtext.SCENES, **cardtext.ENDING)


@painter(r"cue_(%s)" % "|".join(n[4:] for n in SLIDES))
def slides(sprite):
    return [slide_picture(sprite, SLIDES[sprite.name])]
