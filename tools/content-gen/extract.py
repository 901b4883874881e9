#!/usr/bin/env python3
"""Gathers the game's resource facts from the design documents into the
catalogue under content/catalogue/.

    extract.py DESIGN_DIR CATALOGUE_DIR [REPORT]

DESIGN_DIR holds the design documents (Markdown, in numbered sections).
Where documents disagree, a section that defines the object wins over one
that only names it, then the majority. decisions.tsv beside this script
holds the rulings made by hand; they override what was read. REPORT, when
given, receives every disagreement with the file and line of each value, so
that a person can check the catalogue against the documents.
"""
import collections
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

KINDS = ("Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard", "Mouse",
         "Other", "Draw", "KeyPress", "KeyRelease")
FUNC_RE = re.compile(r"hnl_Object_([A-Za-z0-9_]+?)_(%s)_(\d+)" % "|".join(KINDS))
CONT_RE = re.compile(r"`_(\d+)`")
SCRIPT_FUNC_RE = re.compile(r"hnl_Script_([A-Za-z0-9_]+)")
TICK_RE = re.compile(r"`([A-Za-z_][A-Za-z0-9_]*)`")
NUM = r"[−-]?\d+"

# Prefixes of names that are resources other than objects.
RESOURCE_PREFIXES = ("spr_", "snd_", "mus_", "scr_", "rm_", "bg_", "fnt_", "hnl_")

WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7,
         "eight": 8, "nine": 9, "ten": 10, "eleven": 11, "twelve": 12, "single": 1}


def num(text):
    return int(text.replace("−", "-"))


class Line:
    def __init__(self, file, no, text, part):
        self.file, self.no, self.text, self.part = file, no, text, part

    @property
    def where(self):
        return "%s:%d" % (self.file, self.no)

    @property
    def subsystem(self):
        return int(self.part.split(".")[0]) if self.part else -1

    @property
    def needs(self):
        """The section only says what a document needs of another subsystem."""
        return self.part.startswith("0.")


def game_part(part):
    """Game subsystems 7-29 and 33, and the sections that list what a
    document needs of another subsystem (they name the resources it uses)."""
    if not part:
        return False
    major, minor = part.split(".")
    n = int(major)
    return major == "0" or 7 <= n <= 29 or n == 33


def read_design(design):
    lines = []
    for name in sorted(os.listdir(design)):
        if not name.endswith(".md"):
            continue
        part = ""
        with open(os.path.join(design, name), encoding="utf-8") as f:
            for no, text in enumerate(f, 1):
                text = text.rstrip("\n")
                h = re.match(r"# Part (\d+\.\d+)", text)
                if h:
                    part = h.group(1)
                if game_part(part):
                    lines.append(Line(name, no, text, part))
    return lines


def cells(text):
    if not text.startswith("|"):
        return None
    parts = [c.strip() for c in text.strip().strip("|").split("|")]
    return parts


def first_name(cell):
    m = TICK_RE.search(cell)
    return m.group(1) if m else None


def is_object_name(name):
    return bool(name) and re.match(r"^[a-z][a-z0-9_]*$", name) and not name.startswith(RESOURCE_PREFIXES)


class Facts:
    """Candidate values of one field, each with its source and weight."""

    def __init__(self):
        self.values = collections.defaultdict(list)

    def add(self, key, field, value, line, weight):
        self.values[(key, field)].append((value, line.where, weight))

    def get(self, key, field):
        cands = self.values.get((key, field))
        if not cands:
            return None, [], []
        score = collections.Counter()
        for value, _, weight in cands:
            score[value] += weight
        best = max(score.items(), key=lambda kv: (kv[1], str(kv[0])))[0]
        sources = sorted({w for v, w, _ in cands if v == best})
        others = sorted({(v, w) for v, w, _ in cands if v != best})
        return best, sources, others


def yes_no(cell):
    c = cell.lower().strip("` ")
    if c in ("0", "1"):
        return int(c)
    if c.startswith(("yes", "visible", "solid", "persistent", "true")):
        return 1
    if c.startswith(("no", "not", "invisible", "false")):
        return 0
    return None


def flags_from_words(text):
    """visible / not solid / none persistent ... in a run of prose."""
    out = {}
    t = text.lower()
    for flag in ("visible", "solid", "persistent"):
        neg = r"\b(?:not|none(?: is)?|neither|nor|no object is)\s+(?:\w+\s+(?:or|nor)\s+)?" + flag + r"\b"
        if re.search(neg, t) or (flag == "visible" and re.search(r"\binvisible\b", t)):
            out[flag] = 0
        elif re.search(r"\b" + flag + r"\b", t):
            out[flag] = 1
    return out


def note_index_mentions(ln, row, facts, names, w_men):
    """Objects' indexes as the text mentions them: in parentheses, after
    the name, in collision handlers' names and in tables of collisions."""
    t = ln.text
    for m in re.finditer(r"`([a-z][a-z0-9_]*)`,? \((?:object|object index|index) (\d+)[),;]", t):
        if is_object_name(m.group(1)):
            facts.add(m.group(1), "index", int(m.group(2)), ln, w_men)
            if "object" in m.group(0):
                names[m.group(1)].add(ln.where)
    for m in re.finditer(r"`([a-z][a-z0-9_]*)`,? (?:object index|object|index) (\d+)\b", t):
        if is_object_name(m.group(1)):
            facts.add(m.group(1), "index", int(m.group(2)), ln, w_men)
    listed = re.search(r"` \((?:object|object index) \d+\)", t)
    for m in re.finditer(r"`([a-z][a-z0-9_]*)` \((\d+)\)", t):
        if is_object_name(m.group(1)) and int(m.group(2)) < 460:
            facts.add(m.group(1), "index", int(m.group(2)), ln, 1 if not listed else w_men)
            # In a list that numbers objects, the others are objects too.
            if listed:
                names[m.group(1)].add(ln.where)
    # Collision handlers name the other object's index.
    for m in re.finditer(r"`([a-z][a-z0-9_]*)` \(`hnl_Object_[A-Za-z0-9_]+_Collision_(\d+)`\)", t):
        if is_object_name(m.group(1)):
            facts.add(m.group(1), "index", int(m.group(2)), ln, w_men)
    if row:
        colls = [c for c in row if "_Collision_" in c]
        others = [c for c in row if re.search(r"[Cc]ollision with", c)]
        if colls and others:
            nums = []
            for c in colls:
                first = re.findall(r"_Collision_(\d+)", c)
                nums += [int(x) for x in first] + [int(x) for x in CONT_RE.findall(c)]
            objs = [n for n in TICK_RE.findall(" ".join(others)) if is_object_name(n)]
            if len(nums) == len(objs) and objs:
                for n, o in zip(nums, objs):
                    facts.add(o, "index", n, ln, w_men)


def note_event_functions(ln, events, names):
    """Event functions, with `_N` continuations of the same kind."""
    t = ln.text
    for m in FUNC_RE.finditer(t):
        events[m.group(1)].add((m.group(2), int(m.group(3))))
        names[m.group(1)].add(ln.where)
    # A `_N` after a handler's name is the same kind of event of the same
    # object with another number.
    last = None
    for m in re.finditer(r"hnl_Object_[A-Za-z0-9_]+|`_(\d+)`", t):
        if m.group(1) is None:
            last = FUNC_RE.match(m.group(0))
        elif last:
            events[last.group(1)].add((last.group(2), int(m.group(1))))


def note_listed_parents(ln, facts):
    """Lists that give the parent of the objects they open with:
    "- `a`, `b`: world items built on `droppable_generic`"."""
    t = ln.text
    m = re.match(r"- ((?:`[a-z][a-z0-9_]*`(?:,? and |, | or )?)+)(?:\s*\([^)]*\))?[:,]?(.*)", t)
    if m:
        pm = re.search(r"\b(?:children of|child of|built on|descends? from|whose parent is|with (?:the )?parent) "
                       r"`([a-z][a-z0-9_]*)`", m.group(2)[:120]) or \
            re.search(r"\((?:children|child|a child) of `([a-z][a-z0-9_]*)`", t[:300])
        if pm:
            for n in TICK_RE.findall(m.group(1)):
                if is_object_name(n) and n != pm.group(1):
                    facts.add(n, "parent", pm.group(1), ln, 1)


def note_property_table(lines, i, row, prev_text, facts, names, word_events, w_def):
    """Property tables: | name, object index | `guy`, 75 |, or | property |
    value | after "object definition of `x`". True when line i opens one
    (the rows below it are read with it)."""
    ln = lines[i]
    prop_obj = None
    if row and len(row) >= 2 and row[0].startswith("name, object index"):
        m = re.match(r"`([a-z0-9_]+)`, (\d+)", row[1])
        if m:
            prop_obj = m.group(1)
            facts.add(prop_obj, "index", int(m.group(2)), ln, w_def)
    elif row and len(row) == 2 and row[0].lower() == "property":
        m = re.search(r"definition of `([a-z0-9_]+)`", prev_text)
        if m:
            prop_obj = m.group(1)
    if prop_obj:
        obj = prop_obj
        names[obj].add(ln.where)
        for ln2 in lines[i + 1:i + 14]:
            r2 = cells(ln2.text)
            if not r2 or len(r2) < 2:
                break
            key, val = r2[0].lower(), r2[1]
            if key == "sprite":
                facts.add(obj, "sprite", first_name(val) if "`" in val else "none", ln2, w_def)
            elif key == "parent":
                facts.add(obj, "parent", first_name(val) if "`" in val else "none", ln2, w_def)
            elif key == "depth":
                m2 = re.search(NUM, val)
                if m2:
                    facts.add(obj, "depth", num(m2.group(0)), ln2, w_def)
            elif key in ("visible", "solid", "persistent"):
                yn = yes_no(val)
                if yn is not None:
                    facts.add(obj, key, yn, ln2, w_def)
            elif key.startswith("events"):
                for ev in event_words(val):
                    word_events[obj].add(ev)
        return True
    return False


def section_context(t, row, context):
    """What a section says of all the objects in its tables: the context
    the line gives, or the one before."""
    if not row and re.match(r"(?:Object definitions|All |Every |Each )", t) and \
            re.search(r"\b(parent|depth|visible|solid|persistent)\b", t):
        context = {}
        sentences = re.split(r"(?<=[a-z)])\. ", t)
        first = next((x for x in sentences if re.search(r"\b(parent|depth|visible|solid|persistent)\b", x)), "")
        if re.search(r"\b(all|none|both|each|every|neither)\b", t.lower()):
            context.update(flags_from_words(first))
        m = re.search(r"(?:the )?parent `([a-z0-9_]+)`", first)
        if m:
            context["parent"] = m.group(1)
        m = re.search(r"depth ([−-]?\d+)", first)
        if m:
            context["depth"] = num(m.group(1))
        evs = re.findall(r"`(%s)_(\d+)`" % "|".join(KINDS), t.split(";")[0])
        if evs and re.search(r"[Ee]ach defines", t):
            context["events"] = [(k, int(n)) for k, n in evs]
    return context


def object_table_head(row, context, prev_text):
    """A table whose first column is an object: its head, the defaults its
    section and the text before it give, and whether the first column holds
    the index; None for any other line."""
    if row and re.match(r"objects?( \(index\))?$", row[0].lower()) and len(row) > 1:
        table_head = ["index" if c.lower() == "object (index)" else c.lower() for c in row]
        table_head[0] = "object"
        table_defaults = dict(context)
        for f, v in (flags_from_words(prev_text) if re.search(
                r"\b(all|none|both|each|not|neither)\b", prev_text.lower()) else {}).items():
            table_defaults[f] = v
        m = re.search(r"parent `([a-z0-9_]+)`", prev_text)
        if m and "object definition" in prev_text.lower():
            table_defaults["parent"] = m.group(1)
        m = re.search(r"depth ([−-]?\d+)", prev_text)
        if m and "object definition" in prev_text.lower():
            table_defaults["depth"] = num(m.group(1))
        table_index_in_first = "(index)" in row[0].lower()
        return table_head, table_defaults, table_index_in_first
    return None


def note_object_table_row(ln, row, head, facts, names, events, word_events, w_def):
    """One row of a table whose first column is an object (`head` as
    object_table_head gives it)."""
    table_head, table_defaults, table_index_in_first = head
    obj = first_name(row[0])
    if not is_object_name(obj) or len(row) != len(table_head):
        return
    names[obj].add(ln.where)
    # Only a table of definitions says what an object's sprite is;
    # others name the sprites that something draws.
    if not any(h in table_head or h in " ".join(table_head) for h in ("parent", "depth", "index", "visible", "solid", "persistent", "events",
                                         "own events", "events of its own")):
        return
    weight = w_def
    for field, value in table_defaults.items():
        if field == "events":
            for ev in value:
                events[obj].add(ev)
            continue
        facts.add(obj, field, value, ln, weight - 1 if weight > 1 else 1)
    if table_index_in_first:
        m = re.search(r"\((\d+)\)", row[0])
        if m:
            facts.add(obj, "index", int(m.group(1)), ln, weight)
    for h, c in zip(table_head, row):
        if h == "index":
            m = re.match(r"\d+", c)
            if m:
                facts.add(obj, "index", int(m.group(0)), ln, weight)
        elif (h.startswith("sprite") or h == "object sprite") and "size" not in h and "made" not in h:
            n = first_name(c)
            if n and n.startswith("spr_"):
                facts.add(obj, "sprite", n, ln, weight)
            elif c.lower().startswith(("none", "no ", "—", "-", "–")):
                facts.add(obj, "sprite", "none", ln, weight)
        elif h == "parent":
            n = first_name(c)
            if n:
                facts.add(obj, "parent", n, ln, weight)
            elif c.lower().startswith(("none", "no", "—", "–")):
                facts.add(obj, "parent", "none", ln, weight)
        elif h == "mask":
            n = first_name(c)
            facts.add(obj, "mask", n if n else "none", ln, weight)
        elif h.startswith("depth"):
            m = re.match(r"\(?([−-]?\d+)", c)
            if m:
                facts.add(obj, "depth", num(m.group(1)), ln, weight)
        elif h in ("visible", "solid", "persistent") or h.startswith("visible"):
            yn = yes_no(c)
            if yn is not None:
                facts.add(obj, "visible" if h.startswith("visible") else h, yn, ln, weight)
        elif h in ("events", "events of its own", "own events", "events of each"):
            for ev in event_words(c):
                word_events[obj].add(ev)
        elif h == "other flags":
            for f, v in flags_from_words(c).items():
                facts.add(obj, f, v, ln, weight)


def note_prose_definition(ln, facts, names, word_events, w_def):
    """Prose definitions of an object: its sprite, parent, depth, index,
    flags and events."""
    t = ln.text
    m = re.search(r"[Oo]bject definition(?: of `([a-z0-9_]+)`)?[^:]{0,40}: (?:object )?(`([a-z0-9_]+)`)?(.*)", t)
    if not m:
        m = re.match(r"\*(?:The )?[Oo]bject ()(`([a-z0-9_]+)`)\.?\*\.?(.*)", t) or \
            re.match(r"(?:The [a-z -]+ )?[Oo]bject ()(`([a-z0-9_]+)`): (.*)", t)
    if m:
        obj = m.group(1) or m.group(3)
        rest = m.group(4) if m.group(3) else t[m.end(1) if m.group(1) else m.start():]
        if is_object_name(obj):
            names[obj].add(ln.where)
            sentence = rest.split(". ")[0]
            sm = re.search(r"sprite `(spr_[a-z0-9_]+)`", sentence)
            if sm:
                facts.add(obj, "sprite", sm.group(1), ln, w_def)
            elif re.search(r"no sprite", sentence):
                facts.add(obj, "sprite", "none", ln, w_def)
            pm = re.search(r"parent (?:object )?`([a-z0-9_]+)`", sentence)
            if pm:
                facts.add(obj, "parent", pm.group(1), ln, w_def)
            elif re.search(r"no parent", sentence):
                facts.add(obj, "parent", "none", ln, w_def)
            dm = re.search(r"depth ([−-]?\d+)", sentence)
            if dm:
                facts.add(obj, "depth", num(dm.group(1)), ln, w_def)
            im = re.search(r"(?:object )?index (\d+)", sentence)
            if im:
                facts.add(obj, "index", int(im.group(1)), ln, w_def)
            for f, v in flags_from_words(sentence).items():
                facts.add(obj, f, v, ln, w_def)
            em = re.search(r"(?:Its e|E|[;,] e)vents(?: of its own| of each)?:? ([^.]*(?:\.\d[^.]*)*)", rest)
            if em:
                for ev in event_words(em.group(1)):
                    word_events[obj].add(ev)


def extract_objects(lines, facts, names, events, word_events):
    table_head = None
    prev_text = ""
    context_part, context = None, {}
    generic_head = None
    for i, ln in enumerate(lines):
        t = ln.text
        w_def = 1 if ln.needs else 4
        w_men = 1 if ln.needs else 2
        row = cells(t)
        note_index_mentions(ln, row, facts, names, w_men)
        note_event_functions(ln, events, names)
        note_listed_parents(ln, facts)

        # Tables whose first column names objects of some kind.
        if row and (i == 0 or not lines[i - 1].text.startswith("|")):
            generic_head = row[0].lower()
        elif row and re.match(r"(?:(?:marker|arm|bullet) )?object(?: \(index\))?$|child$|marker$", generic_head or ""):
            n = first_name(row[0])
            if is_object_name(n):
                names[n].add(ln.where)
        if not row:
            generic_head = None

        if note_property_table(lines, i, row, prev_text, facts, names, word_events, w_def):
            continue
        if ln.part != context_part:
            context_part, context = ln.part, {}
        context = section_context(t, row, context)
        head = object_table_head(row, context, prev_text)
        if head:
            table_head = head
            continue
        if row and table_head and re.match(r"^-+$", row[0].replace(":", "")):
            continue
        if row and table_head:
            note_object_table_row(ln, row, table_head, facts, names, events, word_events, w_def)
            continue
        if not row:
            table_head = None
            if t.strip():
                prev_text = t
            note_prose_definition(ln, facts, names, word_events, w_def)


EVENT_WORDS = [
    (r"begin[- ]step", ("Step", 1)), (r"end[- ]step", ("Step", 2)), (r"draw gui", ("Draw", 64)),
    (r"room start", ("Other", 4)), (r"room end", ("Other", 5)), (r"game start", ("Other", 2)),
    (r"game end", ("Other", 3)), (r"outside(?: the)? room", ("Other", 0)), (r"animation end", ("Other", 7)),
    (r"intersect(?:s|ing)? (?:the )?boundary", ("Other", 1)), (r"end of (?:the )?path", ("Other", 8)),
    (r"global left (?:button )?press(?:ed)?", ("Mouse", 53)), (r"global left (?:button )?release(?:d)?", ("Mouse", 56)),
    (r"global right (?:button )?press(?:ed)?", ("Mouse", 54)), (r"global right (?:button )?release(?:d)?", ("Mouse", 57)),
    (r"global left button(?: held)?", ("Mouse", 50)), (r"global right button(?: held)?", ("Mouse", 51)),
    (r"left (?:button )?press(?:ed)?", ("Mouse", 4)), (r"right (?:button )?press(?:ed)?", ("Mouse", 5)),
    (r"left (?:button )?release(?:d)?", ("Mouse", 7)), (r"right (?:button )?release(?:d)?", ("Mouse", 8)),
    (r"mouse enter", ("Mouse", 10)), (r"mouse leave", ("Mouse", 11)),
    (r"create", ("Create", 0)), (r"destroy", ("Destroy", 0)), (r"step", ("Step", 0)), (r"draw", ("Draw", 0)),
]


def event_words(text):
    """Events named in words: Create, End Step, Alarm 0, Collision with `x`..."""
    out = []
    text = re.sub(r"[Kk]ey [Pp]ress(?:es)? of [^()]*\(key code (\d+)\)", r"keypress \1", text)
    for item in re.split(r",|;| and |\(|\)", text):
        it = item.strip().lower()
        if not it or it in ("none", "-", "—", "–"):
            continue
        m = re.match(r"(?:collision|collisions) with `([a-z0-9_]+)`", item.strip(), re.I)
        if m:
            out.append(("Collision", m.group(1)))
            continue
        m = re.match(r"(alarm|other|mouse|user)(?: event)? (\d+)", it)
        if m:
            kind = {"alarm": "Alarm", "other": "Other", "mouse": "Mouse", "user": "Other"}[m.group(1)]
            n = int(m.group(2)) + (10 if m.group(1) == "user" else 0)
            out.append((kind, n))
            continue
        m = re.match(r"key ?press.*?(?:key code |)(\d+)", it)
        if m:
            out.append(("KeyPress", int(m.group(1))))
            continue
        for pattern, ev in EVENT_WORDS:
            if re.match(pattern + r"\b", it):
                out.append(ev)
                break
    return out


def sprite_facts_from(text, name, ln, facts, weight):
    """Size, origin, frames and box from the words after a sprite's name."""
    size = re.search(r"(\d+) ?(?:×|x|by) ?(\d+)(?: pixels| px)?", text)
    if size:
        facts.add(name, "size", (int(size.group(1)), int(size.group(2))), ln, weight)
    org = re.search(r"origin (?:at )?\(?(" + NUM + r"), ?(" + NUM + r")\)?", text)
    if org:
        facts.add(name, "origin", (num(org.group(1)), num(org.group(2))), ln, weight)
    else:
        semi = re.match(r"\s*\d+ ?[×x] ?\d+; ?(" + NUM + r"), ?(" + NUM + r")(?:; ?(\d+), ?(\d+), ?(\d+), ?(\d+))?", text)
        if semi:
            facts.add(name, "origin", (num(semi.group(1)), num(semi.group(2))), ln, weight)
            if semi.group(3):
                facts.add(name, "bbox", tuple(int(semi.group(k)) for k in range(3, 7)), ln, weight)
        elif re.match(r"\s*\d+ ?[×x] ?\d+, (" + NUM + r"), (" + NUM + r")\s*(?:$|,)", text):
            m = re.match(r"\s*\d+ ?[×x] ?\d+, (" + NUM + r"), (" + NUM + r")", text)
            facts.add(name, "origin", (num(m.group(1)), num(m.group(2))), ln, weight)
        elif re.search(r"origin (?:at )?the top[- ]left", text):
            facts.add(name, "origin", (0, 0), ln, weight)
        elif size and re.search(r"origin (?:at )?(?:the )?middle of (?:its |the )?left edge", text):
            facts.add(name, "origin", (0, int(size.group(2)) // 2), ln, weight)
        elif size and re.search(r"origin (?:at )?(?:the )?middle of (?:its |the )?top edge", text):
            facts.add(name, "origin", (int(size.group(1)) // 2, 0), ln, weight)
        elif size and re.search(r"origin (?:at )?(?:its |the )?(?:centre|center)\b", text):
            facts.add(name, "origin", (int(size.group(1)) // 2, int(size.group(2)) // 2), ln, weight)
    fr = re.search(r"(?<!all )\b(\d+|" + "|".join(WORDS) + r") frames?\b(?! per)", text)
    if fr:
        v = fr.group(1)
        facts.add(name, "frames", WORDS.get(v, None) or int(v), ln, weight)
    if re.search(r"precise|per-pixel mask", text):
        facts.add(name, "mask", "separate" if re.search(r"per frame|each frame|separate", text) else "shared",
                  ln, weight)
    box = re.search(r"left (" + NUM + r"), top (" + NUM + r"), right (" + NUM + r"),? (?:and )?bottom (" + NUM + r")", text)
    if box:
        facts.add(name, "bbox", tuple(num(box.group(k)) for k in range(1, 5)), ln, weight)
    box = re.search(r"left (" + NUM + r"), right (" + NUM + r"), top (" + NUM + r"),? (?:and )?bottom (" + NUM + r")", text)
    if box:
        l, r, t, b = (num(box.group(k)) for k in range(1, 5))
        facts.add(name, "bbox", (l, t, r, b), ln, weight)


def extract_sprites(lines, facts, names):
    table_head = None
    for ln in lines:
        t = ln.text
        w = 1 if ln.needs else 3
        for m in re.finditer(r"`(spr_[a-z0-9_]+)`", t):
            names[m.group(1)].add(ln.where)
        for m in re.finditer(r"`(spr_[a-z0-9_]+)` \(sprite (\d+)\)", t):
            facts.add(m.group(1), "index", int(m.group(2)), ln, w)
        row = cells(t)
        if row and row[0].lower().startswith("sprite") and len(row) > 1 and "`" not in t and \
                any(k in " ".join(row[1:]).lower() for k in ("size", "origin", "frames", "height")):
            table_head = [c.lower() for c in row]
            continue
        if row and table_head and re.match(r"^[-: ]+$", row[0]):
            continue
        if row and table_head and len(row) == len(table_head):
            for n in [x for x in TICK_RE.findall(row[0]) if x.startswith("spr_")]:
                sprite_facts_from(" ; ".join(("origin " + c if h.startswith("origin") and "origin" not in c else
                                              c + " frames" if h.startswith("frames") and re.match(r"^\d+$", c) else c)
                                             for h, c in zip(table_head[1:], row[1:])), n, ln, facts, w)
            continue
        if not row:
            table_head = None
        for group, text in sprite_mentions(t):
            for n in group:
                sprite_facts_from(text, n, ln, facts, w)


def balanced(text):
    """The text inside the parenthesis that opens text."""
    depth = 0
    for k, c in enumerate(text):
        depth += c == "("
        depth -= c == ")"
        if depth == 0:
            return text[1:k]
    return text[1:]


def sprite_mentions(t):
    """Sprite names with the words that describe them: `spr_a` (W x H, ...),
    `spr_a` and `spr_b` W x H, origin (X, Y), `spr_a` | W x H, ... |."""
    out = []
    ms = list(re.finditer(r"`(spr_[a-z0-9_]+)`", t))
    k = 0
    while k < len(ms):
        group = [ms[k].group(1)]
        end = ms[k].end()
        while k + 1 < len(ms) and re.fullmatch(r"(?:,| and| or|, and)? ?(?:\(and )?", t[end:ms[k + 1].start()]):
            k += 1
            group.append(ms[k].group(1))
            end = ms[k].end()
        rest = t[end:]
        if rest.startswith(")"):
            rest = rest[1:]
        if rest.startswith(" ("):
            text = balanced(rest[1:])
        else:
            rest = re.sub(r"^(?:'s|:| is| has| are| \|)", "", rest)
            text = re.split(r"`|;|\|(?! *\d)", rest)[0]
            if not re.match(r"[^0-9]{0,30}\d+ ?(?:×|x|by) ?\d+", text):
                text = ""
        if text and re.search(r"\d", text):
            out.append((group, text))
        k += 1
    return out


def collect_names(lines, prefix_re):
    out = collections.defaultdict(set)
    for ln in lines:
        for m in re.finditer(prefix_re, ln.text):
            out[m.group(1)].add(ln.where)
    return out


def write_tsv(path, header, rows):
    """Writes the table; where each value was read goes to the report only."""
    if "read_at" in header:
        k = header.index("read_at")
        header = header[:k] + header[k + 1:]
        rows = [r[:k] + r[k + 1:] for r in rows]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\t".join(header) + "\n")
        for r in rows:
            f.write("\t".join("" if v is None else str(v) for v in r) + "\n")


def read_decisions():
    out = []
    path = os.path.join(HERE, "decisions.tsv")
    with open(path, encoding="utf-8") as f:
        for no, text in enumerate(f, 1):
            text = text.rstrip("\n")
            if not text or text.startswith("#"):
                continue
            parts = text.split("\t")
            if len(parts) < 4:
                sys.exit("decisions.tsv:%d: kind, name, field, value and a reason are needed" % no)
            out.append(parts)
    return out


def note_named_objects(lines, facts, names):
    """Objects named in collisions, parents and creations, and the parents
    of the objects named."""
    for ln in lines:
        for m in re.finditer(r"[Cc]ollision with `([a-z][a-z0-9_]*)`", ln.text):
            names[m.group(1)].add(ln.where)
        for m in re.finditer(r"(?:objects?|children|child|parent|instances? of|markers?) (`[a-z][a-z0-9_]*`(?:(?:,| and| or) `[a-z][a-z0-9_]*`)*)", ln.text):
            for n in TICK_RE.findall(m.group(1)):
                if is_object_name(n):
                    names[n].add(ln.where)
        for m in re.finditer(r"instance_create\([^,]+, [^,]+, `?([a-z][a-z0-9_]*)`?\)", ln.text):
            names[m.group(1)].add(ln.where)
    for (key, field), cands in list(facts.values.items()):
        if field == "parent" and key in names:
            for v, w, _ in cands:
                if v != "none":
                    names[v].add(w)


def object_rulings(decisions, names):
    """The hand rulings on objects: the fields forced, the objects removed,
    the events added and the events dropped."""
    forced = collections.defaultdict(dict)
    removed = set()
    extra_events = collections.defaultdict(set)
    dropped_events = collections.defaultdict(set)
    for kind, name, field, value, *reason in decisions:
        if kind != "object":
            continue
        if field == "drop":
            removed.add(name)
        elif field == "event":
            k, n = value.rsplit("_", 1)
            extra_events[name].add((k, int(n)))
        elif field == "no_event":
            k, n = value.rsplit("_", 1)
            dropped_events[name].add((k, int(n)))
        else:
            forced[name][field] = value
            names[name].add("decisions.tsv")
    return forced, removed, extra_events, dropped_events


def object_indexes(objects, facts, forced, conflicts):
    """Every object's index, and the objects whose index was read."""
    # Indexes: the ones read are fixed; the others take the lowest free ones
    # in name order.
    index = {}
    for o in objects:
        v = forced[o].get("index")
        best = int(v) if v is not None else facts.get(o, "index")[0]
        if best is not None:
            if best in index.values():
                conflicts.append("%s\tindex\t%d taken by %s; a free index given" % (
                    o, best, [k for k, x in index.items() if x == best][0]))
            else:
                index[o] = best
    fixed = set(index)
    free = (i for i in range(100000) if i not in set(index.values()))
    for o in objects:
        if o not in index:
            index[o] = next(free)
    return index, fixed


def note_word_events(objects, word_events, index, events, conflicts):
    """The events named in words, a collision's other object by its index."""
    for o in objects:
        for ev in word_events.get(o, ()):
            if ev[0] == "Collision" and isinstance(ev[1], str):
                if ev[1] in index:
                    events[o].add(("Collision", index[ev[1]]))
                else:
                    conflicts.append("%s\tevent\tcollision with %s, which is no object" % (o, ev[1]))
            else:
                events[o].add(ev)


def object_rows(objects, facts, names, events, rulings, index, fixed, conflicts):
    """The objects' rows of objects.tsv, each field the value best read or
    ruled (`rulings` as object_rulings gives them)."""
    forced, _, extra_events, dropped_events = rulings
    rows = []
    for o in objects:
        rec = {}
        for field in ("index", "parent", "sprite", "mask", "depth", "visible", "solid", "persistent"):
            best, src, others = facts.get(o, field)
            if field in forced[o]:
                v = forced[o][field]
                if best is not None and str(best) != v:
                    conflicts.append("%s\t%s\tdecided %s\tread %s (%s)" % (o, field, v, best, ", ".join(src)))
                best, src = v, ["decisions.tsv"]
            elif others:
                conflicts.append("%s\t%s\tkept %s (%s)\tagainst %s" % (
                    o, field, best, ", ".join(src), "; ".join("%s (%s)" % (v, w) for v, w in others)))
            rec[field] = best
        rec["index"] = index[o]
        evs = (events.get(o, set()) | extra_events[o]) - dropped_events[o]
        ev_text = " ".join("%s_%d" % e for e in sorted(evs, key=lambda e: (KINDS.index(e[0]), e[1])))
        srcs = sorted(names[o])
        rows.append([o, rec["index"], 1 if o in fixed else 0, rec["parent"], rec["sprite"], rec["mask"], rec["depth"], rec["visible"],
                     rec["solid"], rec["persistent"], ev_text, " ".join(srcs[:3])])
    return rows


def write_sprites(lines, rows, decisions, conflicts, out):
    """sprites.tsv: the sprites the documents and the objects name."""
    sfacts, snames = Facts(), collections.defaultdict(set)
    extract_sprites(lines, sfacts, snames)
    for r in rows:
        for v in (r[4], r[5]):
            if v and v != "none":
                snames[v].add("objects.tsv")
    sforced = collections.defaultdict(dict)
    for kind, name, field, value, *reason in decisions:
        if kind == "sprite":
            sforced[name][field] = value
            snames[name].add("decisions.tsv")
    # A pickup's sprite holds two frames, the plain item and the item
    # highlighted, unless the documents or a ruling give it another count.
    parents = {r[0]: r[3] for r in rows}

    def is_item(o):
        seen = set()
        while o and o not in seen:
            seen.add(o)
            o = parents.get(o)
            if o == "droppable_generic":
                return True
        return False

    item_sprites = {r[4] for r in rows if r[4] and r[4] != "none" and is_item(r[0])}
    srows = []
    for s in sorted(snames):
        rec = {}
        for field in ("index", "size", "origin", "frames", "bbox", "mask"):
            best, src, others = sfacts.get(s, field)
            if field == "frames" and best is None and s in item_sprites:
                best = 2
            if field in sforced[s]:
                v = sforced[s][field]
                best = tuple(int(x) for x in v.split(",")) if "," in v else int(v) if v.lstrip("-").isdigit() else v
            elif others:
                conflicts.append("%s\t%s\tkept %s (%s)\tagainst %s" % (
                    s, field, best, ", ".join(src), "; ".join("%s (%s)" % (v, w) for v, w in others)))
            rec[field] = ",".join(map(str, best)) if isinstance(best, tuple) else best
        srows.append([s, rec["index"], rec["size"], rec["origin"], rec["frames"], rec["bbox"], rec["mask"],
                      " ".join(sorted(snames[s])[:2])])
    write_tsv(os.path.join(out, "sprites.tsv"), ["name", "index", "size", "origin", "frames", "bbox", "mask", "read_at"],
              srows)


def write_named(lines, decisions, out):
    """sounds.tsv, backgrounds.tsv and fonts.tsv."""
    for kind, pattern, header in (("sounds", r"`((?:snd|mus)_[a-z0-9_]+)`", ["name", "kind", "read_at"]),
                                  ("backgrounds", r"`(bg_[a-z0-9_]+)`", ["name", "read_at"]),
                                  ("fonts", r"`(fnt_[a-z0-9_]+)`", ["name", "index", "read_at"])):
        found = collect_names(lines, pattern)
        for k2, name, field, value, *reason in decisions:
            if k2 == kind[:-1] and field == "add":
                found[name].add("decisions.tsv")
        out_rows = []
        for n in sorted(found):
            src = " ".join(sorted(found[n])[:2])
            if kind == "sounds":
                out_rows.append([n, "music" if n.startswith("mus_") else "effect", src])
            elif kind == "fonts":
                idx = None
                for ln in lines:
                    m = re.search(r"`%s` \(font (\d+)\)" % n, ln.text)
                    if m:
                        idx = int(m.group(1))
                for k2, name, field, value, *reason in decisions:
                    if k2 == "font" and name == n and field == "index":
                        idx = int(value)
                out_rows.append([n, idx, src])
            else:
                out_rows.append([n, src])
        write_tsv(os.path.join(out, kind + ".tsv"), header, out_rows)


def write_scripts(lines, decisions, out):
    """scripts.tsv."""
    scripts = collect_names(lines, r"`(scr_[a-z0-9_]+)`")
    for name, where in collect_names(lines, SCRIPT_FUNC_RE).items():
        scripts[name] |= where
    for kind, name, field, value, *reason in decisions:
        if kind == "script":
            if field == "drop":
                scripts.pop(name, None)
            elif field == "add":
                scripts[name].add("decisions.tsv")
    write_tsv(os.path.join(out, "scripts.tsv"), ["name", "function", "read_at"],
              [[n, "hnl_Script_" + n, " ".join(sorted(scripts[n])[:2])] for n in sorted(scripts)])


def main():
    design, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    lines = read_design(design)

    ofacts, onames, oevents = Facts(), collections.defaultdict(set), collections.defaultdict(set)
    word_events = collections.defaultdict(set)
    extract_objects(lines, ofacts, onames, oevents, word_events)
    note_named_objects(lines, ofacts, onames)

    decisions = read_decisions()
    rulings = object_rulings(decisions, onames)
    forced, removed = rulings[0], rulings[1]
    objects = sorted(n for n in onames if is_object_name(n) and n not in removed)
    conflicts = []
    index, fixed = object_indexes(objects, ofacts, forced, conflicts)
    note_word_events(objects, word_events, index, oevents, conflicts)
    rows = object_rows(objects, ofacts, onames, oevents, rulings, index, fixed, conflicts)
    write_tsv(os.path.join(out, "objects.tsv"),
              ["name", "index", "fixed", "parent", "sprite", "mask", "depth", "visible", "solid", "persistent", "events",
               "read_at"], rows)

    write_sprites(lines, rows, decisions, conflicts, out)
    write_named(lines, decisions, out)
    write_scripts(lines, decisions, out)

    if len(sys.argv) > 3:
        with open(sys.argv[3], "w", encoding="utf-8") as f:
            f.write("# Fields on which the documents disagree, and the value kept.\n")
            for c in sorted(conflicts):
                f.write(c + "\n")


if __name__ == "__main__":
    main()
