"""The room plan and the tables beside it.

  plan.txt         the rooms in index order: size, area and what each holds
  connections.tsv  the room-connection table (room, exit word, next room)
  edges.tsv        the edges whose exit word depends on the position along them

and what the generator reads of the content: each object's sprite and each
sprite's origin and box.
"""
import os
import re

CELL = 64
PLAN_DIR = os.path.dirname(os.path.abspath(__file__))

EDGE_OF_WORD = {"left": "left", "alt_left": "left", "right": "right", "alt_right": "right",
                "down": "bottom", "alt_down": "bottom", "alt_down2": "bottom",
                "up": "top", "alt_up": "top", "alt_up2": "top"}
PLAIN = {"left": "left", "right": "right", "bottom": "down", "top": "up"}
# The arrival marker of each exit word, and the edge (and edge word) of the
# new room it stands at: leaving by the right edge arrives at the left one.
ARRIVAL = {"right": ("spawn_left", "left", "left"), "left": ("spawn_right", "right", "right"),
           "down": ("spawn_top", "top", "up"), "up": ("spawn_bottom", "bottom", "down"),
           "alt_right": ("spawn_alt_left", "left", "alt_left"), "alt_left": ("spawn_alt_right", "right", "alt_right"),
           "alt_down": ("spawn_alt_top", "top", "alt_up"), "alt_up": ("spawn_alt_bottom", "bottom", "alt_down"),
           "alt_down2": ("spawn_alt_top2", "top", "alt_up2"), "alt_up2": ("spawn_alt_bottom2", "bottom", "alt_down2")}


class PlanError(Exception):
    pass


def read_rows(name):
    rows = []
    with open(os.path.join(PLAN_DIR, name), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            rows.append((n, line.rstrip("\n").split("\t")))
    return rows


# ---------------------------------------------------------------- the plan

class Room:
    def __init__(self, name, width, height, area, flags, line):
        self.name, self.width, self.height, self.area, self.line = name, width, height, area, line
        self.flags = set(flags)
        self.fixed = []    # (object, x, y, options)
        self.counted = []  # (object, count, where, options)


def parse_options(words, line):
    opts = {}
    for w in words:
        if "=" not in w:
            raise PlanError("plan.txt:%d: '%s' is no option (name=value)" % (line, w))
        k, v = w.split("=", 1)
        opts[k] = v
    return opts


def read_plan():
    rooms, areas = [], {}
    with open(os.path.join(PLAN_DIR, "plan.txt"), encoding="utf-8") as f:
        lines = f.readlines()
    room = None
    for n, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].rstrip()
        if not text.strip():
            continue
        words = text.split()
        if words[0] == "area":
            # area NAME tiles=BACKGROUND light=MARKER|none enemies=OBJ,OBJ weather=MARKER
            areas[words[1]] = parse_options(words[2:], n)
            continue
        if words[0] == "room":
            m = re.fullmatch(r"(\d+)x(\d+)", words[2]) if len(words) > 3 else None
            if not m:
                raise PlanError("plan.txt:%d: a room line is 'room NAME WxH AREA [flags]'" % n)
            w, h = int(m.group(1)), int(m.group(2))
            if w % CELL or h % CELL or w < 1024 or h < 768:
                raise PlanError("plan.txt:%d: %s: the size must be whole cells of 64, at least 1024x768" % (n, words[1]))
            room = Room(words[1], w, h, words[3], words[4:], n)
            rooms.append(room)
            continue
        if room is None:
            raise PlanError("plan.txt:%d: a placement before the first room" % n)
        if words[0] == "at" and len(words) >= 4:
            room.fixed.append((words[1], int(words[2]), int(words[3]), parse_options(words[4:], n)))
        elif words[0] == "put" and len(words) >= 3:
            opts = parse_options(words[3:], n)
            room.counted.append((words[1], int(words[2]), opts.pop("on", "floor"), opts))
        else:
            raise PlanError("plan.txt:%d: expected 'area', 'room', 'at OBJECT X Y' or 'put OBJECT COUNT'" % n)
    for r in rooms:
        if r.area not in areas and r.area != "-":
            raise PlanError("plan.txt:%d: %s: unknown area %s" % (r.line, r.name, r.area))
    return rooms, areas


# The bounds along an edge given as a fraction of its length.
EDGE_FRACTIONS = {"half": (1, 2), "third": (1, 3), "2third": (2, 3)}


def parse_bound(text, n):
    """An edge bound as (pixels, numerator, denominator, on_bound_before):
    whole pixels (denominator 0) or a fraction of the edge, "+" when a
    position on the bound takes the word before it."""
    before = text.endswith("+")
    name = text[:-1] if before else text
    if name in EDGE_FRACTIONS:
        return (0,) + EDGE_FRACTIONS[name] + (before,)
    if name.isdigit():
        return (int(name), 0, 0, before)
    raise PlanError("edges.tsv:%d: a bound is whole pixels, half, third or 2third, not %s" % (n, text))


def read_edge_rows():
    """edges.tsv's rows: (line, room, edge, words, bounds between them as parse_bound gives them)."""
    rows = []
    for n, cells in read_rows("edges.tsv"):
        room, edge, words_and_bounds = cells[0], cells[1], cells[2].split()
        if edge not in PLAIN or len(words_and_bounds) % 2 == 0:
            raise PlanError("edges.tsv:%d: expected 'room<TAB>edge<TAB>word [bound word]...'" % n)
        bounds = [parse_bound(b, n) for b in words_and_bounds[1::2]]
        rows.append((n, room, edge, words_and_bounds[0::2], bounds))
    return rows


def read_edges(rooms_by_name):
    """Per room and edge: a list of (word, lo, hi) in pixels along the edge."""
    split = {}
    for n, room, edge, words, bounds in read_edge_rows():
        if room not in rooms_by_name:
            raise PlanError("edges.tsv:%d: no room %s" % (n, room))
        r = rooms_by_name[room]
        length = r.height if edge in ("left", "right") else r.width
        ranges, lo = [], 0.0
        cuts = [num * length / den if den else float(pixels) for pixels, num, den, _ in bounds] + [float(length)]
        for w, hi in zip(words, cuts):
            ranges.append((w, lo, hi))
            lo = hi
        split[(room, edge)] = ranges
    return split


def edge_ranges(split, room, edge):
    length = room.height if edge in ("left", "right") else room.width
    return split.get((room.name, edge), [(PLAIN[edge], 0.0, float(length))])


# ---------------------------------------------------------------- sprites

def read_sprite_boxes(content):
    """Sprite name -> (origin x, origin y, bottom row, width) from the sprite files."""
    boxes = {}
    folder = os.path.join(content, "sprites")
    for fn in os.listdir(folder):
        if not fn.endswith(".txt"):
            continue
        size, origin, bbox, kept = None, (0, 0), None, False
        with open(os.path.join(folder, fn), encoding="utf-8") as f:
            for line in f:
                w = line.split()
                if not w:
                    continue
                # A box the content generator kept from a stepped figure is
                # not a stated one: the frame's bottom row stands for it.
                if line.strip() == "# bbox kept from the stepped figure":
                    kept = True
                    continue
                if kept and w[0] == "bbox":
                    kept = False
                    continue
                if w[0] == "size":
                    size = (int(w[1]), int(w[2]))
                elif w[0] == "origin":
                    origin = (int(w[1]), int(w[2]))
                elif w[0] == "bbox" and len(w) == 6 and w[1] == "manual":
                    bbox = tuple(int(v) for v in w[2:])
                elif w[0] == "frame":
                    break
        if size:
            bottom = bbox[3] if bbox else size[1] - 1
            boxes[fn[:-4]] = (origin[0], origin[1], bottom, size[0])
    return boxes


def read_object_sprites(content):
    sprites = {}
    folder = os.path.join(content, "objects")
    for fn in os.listdir(folder):
        if fn.endswith(".txt"):
            with open(os.path.join(folder, fn), encoding="utf-8") as f:
                for line in f:
                    w = line.split()
                    if w and w[0] == "sprite":
                        sprites[fn[:-4]] = w[1]
                        break
                else:
                    sprites[fn[:-4]] = "none"
    return sprites


# ---------------------------------------------------------------- geometry

