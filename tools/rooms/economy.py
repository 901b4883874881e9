#!/usr/bin/env python3
"""The game's economy along the route: what a player finds against what the
fights ask, area by area.

    economy.py [--table tools/rooms/economy.txt] [--rooms content/rooms]
               [--connections tools/rooms/connections.tsv] [--quiet]
               [--trace] [--no-benches]

Reads the table (the guns, the enemies, what each source gives, and the
route: its areas, their rooms in the order a player goes, the fights, the
rounds spent on what is no enemy and the benches) and the generated room
files (their placed instances), and walks
the route: in each room the player takes what lies there (gun pickups,
ammunition crates, chests), fights the table's fights with the carried guns
and then takes the guns the killed enemies dropped. A gun's rounds are kept
within what it can carry (the clip and its reserve of clips), as the hud
keeps them. It prints each area's rounds found, damage needed and
confidence points, and fails, naming the area, the room and the fight,
where the rounds carried fall short of a fight's need; also where the table
does not fit the rooms (a fight with an enemy the room does not hold, two
rooms in a row that no connection joins, an access unit or a key used
before one was found, rounds spent that are not carried, an upgrade bought
without the points, a boss arena the route leaves out)."""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class TableError(Exception):
    pass


SOURCE = "economy.txt"  # the table's file name, for the messages


def fields(words):
    """'key=value' words into a dict; bare words into a list."""
    named, bare = {}, []
    for w in words:
        if "=" in w:
            k, v = w.split("=", 1)
            named[k] = v
        else:
            bare.append(w)
    return named, bare


def number(text, line_no):
    try:
        return float(text)
    except ValueError:
        raise TableError("%s:%d: %r is no number" % (SOURCE, line_no, text))


class Table:
    def __init__(self, path):
        global SOURCE
        SOURCE = os.path.basename(path)
        self.clips = 3
        self.guns = {}      # word -> dict(clip, scaler, body, head, crate)
        self.gun_order = []
        self.enemies = {}   # object -> dict(hp, armour, helmet, loot, margin)
        self.drops = {}     # marker or enemy -> (gun or None, rounds)
        self.readers = {}   # marker -> enemies that read it
        self.pickups = {}   # placed object -> (gun, rounds)
        self.crates = {}    # placed object -> clips
        self.chest_loot = 0
        self.chest_items = {}  # room -> [items]
        self.upgrades = {}  # (name, level) -> (cost, clips or None)
        self.areas = []     # [name, first room, [room steps]]
        self.keep = []
        area = None
        room = None
        for n, raw in enumerate(open(path), 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            word, rest = line[0], line[1:]
            named, bare = fields(rest)
            if word == "clips":
                self.clips = number(rest[0], n)
            elif word == "gun":
                g = bare[0]
                self.guns[g] = {k: number(named.get(k, d), n) for k, d in
                                (("clip", "0"), ("scaler", "1"), ("body", "0"), ("head", "0"), ("crate", "-1"))}
                self.gun_order.append(g)
            elif word == "enemy":
                self.enemies[bare[0]] = {k: number(named.get(k, d), n) for k, d in
                                         (("hp", "0"), ("armour", "1"), ("helmet", "0"), ("loot", "0"),
                                          ("margin", "1.5"))}
            elif word == "drop":
                holder, gun, rounds = bare[0], bare[1], number(bare[2], n)
                self.drops[holder] = (None if gun == "-" else gun, rounds)
                if "read" in named:
                    self.readers[holder] = named["read"].split(",")
            elif word == "pickup":
                self.pickups[bare[0]] = (bare[1], number(bare[2], n))
            elif word == "crate":
                self.crates[bare[0]] = number(bare[1], n)
            elif word == "chest":
                self.chest_loot = number(bare[0], n)
            elif word == "chest-item":
                self.chest_items[bare[0]] = bare[1:]
            elif word == "upgrade":
                name = named["name"].replace("_", " ")
                self.upgrades[(name, int(named["level"]))] = (
                    number(named["cost"], n), number(named["clips"], n) if "clips" in named else None)
            elif word == "keep":
                if len(bare) > 7:
                    raise TableError("%s:%d: %d guns kept; the inventory's nine slots hold seven "
                                     "beside the light and the access units" % (SOURCE, n, len(bare)))
                if area is None:
                    self.keep = bare
                else:
                    area[2].append(("keep", bare, n))
            elif word == "area":
                area = [bare[0], named.get("from"), []]
                self.areas.append(area)
            elif word in ("room", "side"):
                if area is None:
                    raise TableError("%s:%d: a room before any area" % (SOURCE, n))
                room = [bare[0], word == "side", [], "shut" in bare[1:]]
                area[2].append(("room", room, n))
            elif word in ("fight", "use", "bench", "take", "spend"):
                if room is None:
                    raise TableError("%s:%d: %s before any room" % (SOURCE, n, word))
                room[2].append((word, bare, named, n))
            else:
                raise TableError("%s:%d: unknown line %r" % (SOURCE, n, word))


def read_room(rooms_dir, name):
    path = os.path.join(rooms_dir, name + ".txt")
    if not os.path.exists(path):
        raise TableError("no room file %s" % path)
    placed = []
    for line in open(path):
        w = line.split()
        if len(w) >= 4 and w[0] == "instance":
            placed.append((w[1], float(w[2]), float(w[3])))
    return placed


def read_connections(path):
    pairs = set()
    for line in open(path):
        if line.startswith("#") or not line.strip():
            continue
        a, _, b = line.rstrip("\n").split("\t")[:3]
        pairs.add((a, b))
    return pairs


def weapons_of(table, placed):
    """Each placed enemy's index -> the marker it stands on (the nearest
    marker its kind reads, within two cells)."""
    armed = {}
    enemies = [(i, p) for i, p in enumerate(placed) if p[0] in table.enemies]
    for obj, mx, my in placed:
        if obj not in table.readers:
            continue
        best = None
        for i, (kind, ex, ey) in enemies:
            if kind not in table.readers[obj]:
                continue
            d = math.hypot(ex - (mx + 32), ey - (my + 32))
            if d <= 128 and (best is None or d < best[0]):
                best = (d, i)
        if best:
            armed.setdefault(best[1], []).append(obj)
    return armed


class Walk:
    """The player's carried rounds and finds along the route."""

    def __init__(self, table):
        self.t = table
        self.clips = table.clips
        self.keep = list(table.keep)
        self.pool = {}        # gun -> rounds carried (clip and reserve)
        self.confidence = 0.0
        self.spent_points = 0
        self.levels = {}
        self.items = {"memory": 0, "key": 0, "key_low": 0}
        self.failures = []
        self.notes = []
        self.where = ""

    def capacity(self, gun):
        g = self.t.guns[gun]
        return g["clip"] + g["clip"] * self.clips * g["scaler"]

    def add(self, gun, rounds, found):
        """A gun's pickup: the whole load while the reserve has room, kept
        within the carrying limit. Guns the route does not keep stay lying."""
        if gun is None or gun not in self.t.guns:
            return
        found[gun] = found.get(gun, 0) + rounds
        if gun not in self.keep:
            return
        if gun not in self.pool:
            g = self.t.guns[gun]
            self.pool[gun] = min(rounds, g["clip"] * self.clips * g["scaler"])
        else:
            self.pool[gun] = min(self.pool[gun] + rounds, max(self.pool[gun], self.capacity(gun)))

    def crate(self, clips, found):
        for gun in self.pool:
            g = self.t.guns[gun]
            gain = clips * (g["crate"] if g["crate"] >= 0 else g["clip"])
            before = self.pool[gun]
            self.pool[gun] = min(before + gain, max(before, self.capacity(gun)))
            if gain:
                found[gun] = found.get(gun, 0) + gain

    def take(self, source, found):
        kind, what, amount = source
        if kind == "gun":
            self.add(what, amount, found)
        elif kind == "crate":
            self.crate(amount, found)
        elif self.pool.get("rail", 0) >= 1:
            # A crate shut in breakable blocks: a rail-gun slug opens them.
            self.pool["rail"] -= 1
            self.crate(amount, found)
        else:
            self.notes.append("%s: the crate shut in breakable blocks stays shut: no rail-gun round" % self.where)

    def fight(self, area, room, enemy, count, head, margin, guns, lying, drops, found):
        """Kills `count` of `enemy` one by one with the carried guns; when
        they run dry, what lies in the room (the guns of the enemies killed
        so far, then the crates) is taken and the fight goes on."""
        e = self.t.enemies[enemy]
        head = head or e["armour"] > 100
        each = ((e["hp"] + e["helmet"]) if head else e["hp"] * e["armour"]) * margin
        short = 0.0
        for k in range(count):
            left = each
            while True:
                for g in [g for g in (guns or self.t.gun_order) if g in self.pool]:
                    per = self.t.guns[g]["head" if head else "body"]
                    if per <= 0 or left <= 0:
                        continue
                    rounds = min(self.pool[g], math.ceil(left / per))
                    self.pool[g] -= rounds
                    left -= rounds * per
                if left <= 0 or not lying:
                    break
                lying.sort(key=lambda s: s[0] != "gun")
                self.take(lying.pop(0), found)
            short += max(left, 0)
            lying.extend(drops(k))
        if short > 0:
            order = guns or self.t.gun_order
            first = next((g for g in order if g in self.pool and self.t.guns[g]["body"] > 0), order[0])
            per = self.t.guns[first]["head" if head else "body"] or 1
            self.failures.append(
                "area %s: %s: %s x%d needs %d damage (%s, margin %.2f), %d short: about %d rounds of %s"
                % (area, room, enemy, count, each * count, "head" if head else "body", margin, short,
                   math.ceil(short / per), first))
        self.confidence += count * 2 * e["loot"]
        return each * count


def run(table, rooms_dir, connections, quiet, trace=False):
    walk = Walk(table)
    errors = []
    seen = set()
    previous = None
    report = []
    for name, first, steps in table.areas:
        found, need, fights, bought, things = {}, 0.0, 0, [], {}
        conf_before = walk.confidence
        rooms = []
        for kind, step, line_no in steps:
            if kind == "keep":
                walk.keep = step
                for g in list(walk.pool):
                    if g not in walk.keep:
                        del walk.pool[g]
                continue
            room, _side, acts, shut = step
            if first and not rooms and room != first:
                errors.append("%s:%d: area %s begins in %s, not %s" % (SOURCE, line_no, name, room, first))
            rooms.append(room)
            if previous and (previous, room) not in connections:
                errors.append("%s:%d: no way from %s to %s" % (SOURCE, line_no, previous, room))
            previous = room
            walk.where = "area %s: %s" % (name, room)
            placed = read_room(rooms_dir, room)
            count = {}
            for obj, _, _ in placed:
                count[obj] = count.get(obj, 0) + 1
            armed = weapons_of(table, placed)
            lying = []
            if room not in seen:
                # What lies in the room, found on the first visit: the items
                # at once, the guns and crates when the fights want them or
                # on the way out.
                for obj, x, y in placed:
                    if obj in table.pickups:
                        lying.append(("gun",) + table.pickups[obj])
                    elif obj in table.crates:
                        vaulted = any(o == "block_destructable" and math.hypot(bx - x, by - y) <= 2 * 64
                                      for o, bx, by in placed)
                        lying.append(("vault" if vaulted else "crate", None, table.crates[obj]))
                    elif obj in walk.items:
                        walk.items[obj] += 1
                for obj, _, _ in placed:
                    kind = ("helmet" if obj.endswith("_helmet") else "armour" if obj.startswith("armor_")
                            else obj if obj in walk.items else None)
                    if kind:
                        things[kind] = things.get(kind, 0) + 1
                items = table.chest_items.get(room)
                for k in range(0 if shut else count.get("chest", 0)):
                    item = items[k % len(items)] if items else None
                    things["chest"] = things.get("chest", 0) + 1
                    if item is not None and item != "-":
                        things[item] = things.get(item, 0) + 1
                    if item is None:
                        walk.confidence += 2 * table.chest_loot
                    elif item in walk.items:
                        walk.items[item] += 1
                    elif item in table.pickups:
                        lying.append(("gun",) + table.pickups[item])
            killed = {}

            def drops(kind):
                order = [i for i, p in enumerate(placed) if p[0] == kind]

                def of(k):
                    index = order[killed[kind] + k] if killed[kind] + k < len(order) else None
                    return [("gun",) + table.drops[m] for m in armed.get(index, [])]
                return of

            for act, bare, named, n in acts:
                if act == "fight":
                    enemy, many = bare[0], int(bare[1]) if len(bare) > 1 else 1
                    if enemy not in table.enemies:
                        errors.append("%s:%d: %s is no enemy of the table" % (SOURCE, n, enemy))
                        continue
                    killed.setdefault(enemy, 0)
                    spawned = named.get("spawned") == "yes"
                    if not spawned and killed[enemy] + many > count.get(enemy, 0):
                        errors.append("%s:%d: %s holds %d %s, the table fights %d"
                                      % (SOURCE, n, room, count.get(enemy, 0), enemy, killed[enemy] + many))
                        continue
                    margin = float(named.get("margin", table.enemies[enemy]["margin"]))
                    guns = named["with"].split(",") if "with" in named else None
                    need += walk.fight(name, room, enemy, many, "head" in bare[2:], margin, guns, lying,
                                       drops(enemy), found)
                    fights += many
                    killed[enemy] += many
                elif act == "use":
                    item = bare[0]
                    if walk.items.get(item, 0) < 1:
                        errors.append("%s:%d: %s: no %s found before it is used" % (SOURCE, n, room, item))
                    else:
                        walk.items[item] -= 1
                elif act == "spend":
                    # Rounds fired at what is no enemy (a barricade a rocket
                    # blows), taken from the gun's carried rounds.
                    gun, rounds = bare[0], int(bare[1]) if len(bare) > 1 else 1
                    if walk.pool.get(gun, 0) < rounds:
                        errors.append("%s:%d: %s: %d rounds of %s to spend, %d carried"
                                      % (SOURCE, n, room, rounds, gun, walk.pool.get(gun, 0)))
                    else:
                        walk.pool[gun] -= rounds
                elif act == "take":
                    # What a lock hands over (a locked chest's content).
                    item = bare[0]
                    things[item] = things.get(item, 0) + 1
                    if item in walk.items:
                        walk.items[item] += 1
                    elif item in table.pickups:
                        lying.append(("gun",) + table.pickups[item])
                elif act == "bench" and not getattr(table, "no_benches", False):
                    upgrade = " ".join(bare).replace("_", " ")
                    level = walk.levels.get(upgrade, 0) + 1
                    if (upgrade, level) not in table.upgrades:
                        errors.append("%s:%d: no level %d of %s in the table" % (SOURCE, n, level, upgrade))
                        continue
                    if "swag_bench" not in count:
                        errors.append("%s:%d: %s has no bench" % (SOURCE, n, room))
                    cost, clips = table.upgrades[(upgrade, level)]
                    points = int(walk.confidence // 100) - walk.spent_points
                    if points < cost:
                        errors.append("area %s: %s: %s %d costs %d points, %d found by then"
                                      % (name, room, upgrade, level, cost, points))
                        continue
                    walk.spent_points += cost
                    walk.levels[upgrade] = level
                    bought.append("%s %d in %s, %d of %d points free" % (upgrade, level, room, points,
                                                                          int(walk.confidence // 100)))
                    if clips:
                        walk.clips = clips
            # On the way out: the guns first, the crates last.
            lying.sort(key=lambda src: src[0] != "gun")
            for source in lying:
                walk.take(source, found)
            seen.add(room)
            if trace:
                print("  %-22s %s" % (room, ", ".join("%s %d" % (g, walk.pool[g]) for g in table.gun_order
                                                      if g in walk.pool)))
        carried = ", ".join("%s %d" % (g, walk.pool[g]) for g in table.gun_order if g in walk.pool)
        taken = ", ".join("%s %d" % (g, found[g]) for g in table.gun_order if g in found)
        found_damage = sum(found[g] * table.guns[g]["body"] for g in found)
        report.append("area %s (%s .. %s)\n  found: %s (%d damage)\n  items: %s\n  need: %d fights, %d damage\n"
                      "  carried out: %s\n  confidence: +%d (%d points in all, %d spent%s)"
                      % (name, rooms[0] if rooms else "-", rooms[-1] if rooms else "-", taken or "nothing",
                         found_damage, ", ".join("%s %d" % kv for kv in sorted(things.items())) or "none",
                         fights, need, carried or "nothing", walk.confidence - conf_before,
                         int(walk.confidence // 100), walk.spent_points,
                         "; bought " + ", ".join(bought) if bought else ""))
    # The route fights every boss: it enters every room with boss music.
    for f in sorted(os.listdir(rooms_dir)):
        arena = f[:-4]
        if f.endswith(".txt") and arena not in seen and any(
                o == "boss_music" for o, _, _ in read_room(rooms_dir, arena)):
            errors.append("the route does not enter the boss arena %s" % arena)
    if not quiet:
        print("\n".join(report + walk.notes))
    for e in errors + walk.failures:
        print("economy: " + e, file=sys.stderr)
    return 1 if errors or walk.failures else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--table", default=os.path.join(HERE, "economy.txt"))
    ap.add_argument("--rooms", default=os.path.join(ROOT, "content", "rooms"))
    ap.add_argument("--connections", default=os.path.join(HERE, "connections.tsv"))
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("--trace", action="store_true", help="print the guns carried after every room")
    ap.add_argument("--no-benches", action="store_true",
                    help="buy nothing at the benches (to see what the upgrades carry)")
    args = ap.parse_args()
    try:
        table = Table(args.table)
        if args.no_benches:
            table.no_benches = True
        return run(table, args.rooms, read_connections(args.connections), args.quiet, args.trace)
    except (TableError, OSError, KeyError, IndexError, ValueError) as e:
        print("economy: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
