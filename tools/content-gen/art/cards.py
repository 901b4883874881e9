"""The full-view pictures (1024 x 768, shown over the darkened view): the
help cards, the Controls and Credits cards and the slides of the intro, the
story scenes and the ending. The words come from `cardtext`; they are laid
out here in the game's fonts and set as the builder's `text` steps, every
one checked to fit its place.

A help card is a panel with a kicker, a title, rows of key caps with what
they do and a few paragraphs, and, where the card names one, a picture of
the thing it is about (drawn by that sprite's own painter, when it has
one). A slide is a painted scene with its caption in a band along the
bottom, clear of the "press SPACE" prompt that the game writes under it.
"""
import math
import os

from . import cardtext, draw, painter, typeset
from .canvas import Mask, mix, rgb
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


def paste_scaled(c, picture, x, y, scale, box=None):
    """The part `box` (left, top, right, bottom, inclusive) of a picture
    drawn at a whole-number scale with its top left at (x, y); pixels of one
    colour go in one pass."""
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
            for dy in range(scale):
                m.span(y + (py - t) * scale + dy, x + (px - l) * scale, x + (px - l + 1) * scale)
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

NIGHT = (rgb("#0a1024"), rgb("#1c2448"))
CAVE = (rgb("#0c0a10"), rgb("#1e1a22"))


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
        y = top + 60 * (1 - math.cos(k / 16 * math.pi)) * 0.5 * (1.0 if k < 8 else 1.0) - 80 * math.sin(k / 16 * math.pi)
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


def lamp(c, x, y, on=True):
    fill(c, x - 1, y, 3, 40, rgb("#100c14"))
    if on:
        c.paint(c.disc(x, y, 14), rgb("#f0c060", 70))
        c.paint(c.disc(x, y, 5), rgb("#ffe6a0"))
    else:
        c.paint(c.disc(x, y, 4), rgb("#3a3440"))


def cave_walls(c, seed=1, light=None):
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
    floor = [(0, H), (0, 500)]
    for x in range(0, W + 64, 64):
        k = (k * 1103515245 + 12345) & 0x7fffffff
        floor.append((x, 490 + (k >> 12) % 30))
    floor.append((W, H))
    c.paint(c.polygon(floor), rgb("#141018"))


def figure(c, x, y, height, colour, eyes=None):
    """A standing hooded figure, from its feet at (x, y)."""
    w = height * 0.32
    c.paint(c.polygon([(x - w, y), (x - w * 0.55, y - height * 0.75), (x, y - height), (x + w * 0.55,
                                                                                        y - height * 0.75),
                       (x + w, y)]), colour)
    c.paint(c.disc(x, y - height * 0.86, height * 0.11), mix(colour, INK, 0.3))
    if eyes:
        for dx in (-0.035, 0.035):
            c.paint(c.disc(x + dx * height, y - height * 0.87, max(2, height * 0.012)), eyes)


def coins(c, cx, cy, spread, count, seed):
    k = seed
    for n in range(count):
        k = (k * 1103515245 + 12345) & 0x7fffffff
        a = (k >> 8) % 1000 / 1000 * math.pi
        r = ((k >> 18) % 1000 / 1000) ** 0.5 * spread
        x, y = cx + math.cos(a) * r * 1.6, cy - math.sin(a) * r * 0.6
        c.paint(c.ellipse(x, y, 12, 6), rgb("#7a5a14"))
        c.paint(c.ellipse(x, y - 2, 11, 5), rgb("#e6b840") if n % 3 else rgb("#ffd870"))


def bird(c, x, y, s, colour):
    c.paint(c.polygon([(x - 3 * s, y - 2 * s), (x, y), (x + 3 * s, y - 2 * s), (x, y + s)]), colour)


def helmet(c, cx, cy, r):
    c.paint(c.ellipse(cx, cy, r, r * 0.8) - c.rect(cx - r - 1, cy, 2 * r + 3, r + 1), rgb("#6a6e78"))
    fill(c, int(cx - r * 1.15), int(cy), int(r * 2.3), max(3, r // 6), rgb("#4a4e58"))
    c.paint(c.disc(cx, cy - r * 0.35, r * 0.22), rgb("#ffe6a0"))


def scene(c, name):
    if name in ("town", "lamps_out", "rumble", "collapse"):
        sky(c, *NIGHT)
        stars(c, len(name) * 97)
        if name != "collapse":
            c.paint(c.disc(820, 120, 46), rgb("#e8e4d0") if name == "town" else rgb("#9a98a8"))
        hill(c, rgb("#161420"))
        houses(c, lit=name == "town", tilt={"rumble": 0.6, "collapse": 1.6}.get(name, 0.0))
        for x, on in ((200, True), (470, name == "town"), (740, name == "town")):
            lamp(c, x, 220 + abs(x - 470) // 12, on)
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
            lamp(c, 140 + k * 160, y + 8, k < 2)
        for y in range(80, 540, 24):
            fill(c, 880, y, 40, 4, rgb("#4a3622"))
        fill(c, 878, 80, 4, 460, rgb("#4a3622"))
        fill(c, 918, 80, 4, 460, rgb("#4a3622"))
    elif name == "creatures":
        cave_walls(c, 7)
        for k, sprite in enumerate(("spr_roach_walk", "spr_gol_walk", "spr_wraith_walk_helm")):
            art = portrait(sprite)
            box = (130 + k * 270, 170, 220, 320)
            if art:
                picture_in(c, art, box)
            else:
                figure(c, box[0] + 110, 490, 260 - k * 20, rgb("#2a2430"), rgb("#e04030"))
    elif name in ("wake", "way_down"):
        cave_walls(c, 11, light=512 if name == "wake" else None)
        if name == "wake":
            art = portrait("spr_guy_die")
            if art:
                picture_in(c, art, (380, 360, 260, 150))
            else:
                c.paint(c.ellipse(512, 486, 70, 14), rgb("#3a86c0"))
        else:
            for k in range(5):
                fill(c, 300 + k * 90, 380 + k * 40, 200, 16, rgb("#1e1822"))
            c.paint(c.disc(330, 350, 40), rgb("#f0a040", 60))
            c.paint(c.disc(330, 350, 10), rgb("#ffd070"))
            figure(c, 330, 380, 70, rgb("#2a3040"))
    elif name in ("loot", "gold"):
        cave_walls(c, 13, light=512)
        coins(c, 512, 470, 160 if name == "gold" else 100, 90 if name == "gold" else 40, 99)
        if name == "loot":
            plate(c, 452, 180, 120, 120, rgb("#8a7a52"), rgb("#5e5034"), rgb("#c8b07a"), cut=6)
            bands(c, c.rect(458, 236, 108, 58), rgb("#e6b83a"), rgb("#b07c14"), 4)
    elif name in ("vask", "vask_far", "vask_leaves"):
        cave_walls(c, 17, light=512)
        art = portrait("spr_vask")
        far = name == "vask_far"
        if art:
            picture_in(c, art, (412, 300, 200, 190) if far else (312, 120, 400, 380))
        else:
            figure(c, 512, 500, 160 if far else 380, rgb("#231a2c") if name != "vask_leaves" else rgb("#2e2836"),
                   rgb("#b070ff"))
        if name == "vask_leaves":
            for k in range(12):
                c.paint(c.disc(380 + k * 23, 200 + (k * 71) % 260, 3), rgb("#b070ff"))
    elif name == "gold_door":
        cave_walls(c, 19)
        plate(c, 352, 150, 320, 350, rgb("#4a3a1e"), rgb("#241a0c"), rgb("#c8a04a"), cut=12)
        fill(c, 510, 160, 4, 330, rgb("#140e06"))
        for x in (300, 700):
            plate(c, x, 300, 24, 60, rgb("#2a3042"), rgb("#141824"), rgb("#5a9ad0"), cut=3)
            c.paint(c.disc(x + 12, 318, 5), rgb("#60ff90"))
    elif name == "birds":
        cave_walls(c, 23, light=512)
        coins(c, 512, 480, 150, 60, 7)
        for k in range(16):
            x, y = 180 + (k * 137) % 680, 110 + (k * 89) % 280
            bird(c, x, y, 6 + k % 4, rgb("#b43c3c"))
    elif name == "bosses":
        cave_walls(c, 29)
        for k, (sprite, h) in enumerate((("spr_ahunch", 150), ("spr_exgol_walk_helm", 190),
                                         ("spr_aroach_walk", 170), ("spr_dwraith_walk_helm", 180))):
            art = portrait(sprite)
            box = (70 + k * 225, 200, 200, 290)
            if art:
                picture_in(c, art, box)
            else:
                figure(c, box[0] + 100, 490, h, rgb("#241e2a"), rgb("#e04030"))
        for k in range(4):
            x = 170 + k * 225
            c.paint(c.polygon([(x - 60, 520), (x + 60, 520), (x + 40, 530), (x - 40, 530)]), rgb("#5a1010"))
    elif name in ("helmet", "memorial"):
        if name == "helmet":
            cave_walls(c, 31, light=512)
            coins(c, 512, 490, 140, 50, 3)
            helmet(c, 512, 420, 60)
        else:
            sky(c, rgb("#3a4a6a"), rgb("#8a7a6a"), 500)
            fill(c, 0, 500, W, H - 500, rgb("#2a2418"))
            plate(c, 362, 260, 300, 260, rgb("#3a2c1c"), rgb("#1a120a"), rgb("#8a6a3a"), cut=4)
            fill(c, 400, 330, 224, 190, rgb("#050404"))
            helmet(c, 512, 240, 46)
    elif name == "end":
        sky(c, rgb("#05060c"), rgb("#000000"))
        coins(c, 512, 520, 120, 30, 5)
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
