"""The moves the room generator builds rooms for.

These are the design's limits, kept inside what the player can do: the
game's own movement code is measured in moves.txt beside this file (checked
by test_rooms_moves), and test_rooms_moves checks every limit here against
that table too. A room never asks for a jump higher or longer than these,
nor for less room than a body needs. The jumps are those of a player in the
heaviest kit he wears (body armour and a helmet), from standing at the
take-off point (the way the route's bot jumps, and what a player does at a
ledge he measures up), and no rise is higher than two rows: a player with
the rail gun or the axe in hand (moves.txt's "rail" and "laden" kits) jumps
two rows and no more onto a one-way top.

Rows and columns are cells of 64 pixels. A rise is how many rows higher the
floor landed on lies than the floor jumped from (negative: lower); a reach
is how many columns on from the take-off cell the landing cell lies, so a
reach of 3 clears a gap of two cells.
"""

# The reaches a standing jump lands at, by rise: onto a solid ledge (whose
# face stops a jump that meets it below its top) and onto a one-way
# platform. The worn kit lands rises of three too; the heavy item in hand
# does not.
JUMP_SOLID = {2: (1, 3), 1: (1, 4), 0: (1, 4), -1: (1, 4), -2: (1, 4), -3: (1, 5)}
JUMP_ONEWAY = {2: (1, 3), 1: (1, 3), 0: (1, 4), -1: (1, 4), -2: (1, 4), -3: (1, 5)}
# The laden kit (the axe in hand, the heaviest load a player carries past
# the tutorial area): what it lands from standing, and with a cell's run-up
# (moves.txt's runup), by rise, onto rock and onto a one-way top. No rise
# of three.
LADEN_SOLID = {2: (1, 2), 1: (1, 3), 0: (1, 3), -1: (1, 3), -2: (1, 4), -3: (1, 4)}
LADEN_SOLID_RUN = {2: (2, 3), 1: (2, 3), 0: (1, 4), -1: (1, 4), -2: (1, 4), -3: (1, 4)}
LADEN_ONEWAY = {2: (1, 2), 1: (1, 3), 0: (1, 3), -1: (1, 3), -2: (1, 3), -3: (1, 4)}
LADEN_ONEWAY_RUN = {2: (1, 3), 1: (1, 3), 0: (1, 3), -1: (1, 4), -2: (1, 4), -3: (1, 4)}
# Rows straight up through a one-way platform onto its top (for every kit).
THROUGH_RISE = 2
# Rows of open cells (air or one-way platforms) a standing body needs.
STAND_ROWS = 1
# The cells of air a jump needs over its take-off floor: a rise of r needs
# r + 2 (one more than the game needs), a long one (reach 3 or more) four.
JUMP_HEADROOM = 4
# The air under a low roof (a slab a quarter cell high): crawled and rolled
# under, too low to walk.
LOW_ROOF_AIR = 48
# Rows over the water line a swimmer leaps up onto a floor, and columns out.
LEAP_RISE = 1
LEAP_REACH = 2
# The highest step (px) walked up onto rock without a jump: off a lift
# that stops that far under a floor beside it.
STEP_PX = 27
# How far over its floor a full jump of the worn kit lifts the feet (its
# 210): what a jump across rises through on its way.
FULL_RISE_PX = 200
# How far over its floor the laden kit's jump lifts the feet (its 156): out
# through a ceiling's opening the player must rise beyond the room's top edge.
EXIT_RISE_PX = 150
# How far the shortest jump (the key let go at once) lifts the feet, with
# the pull-up onto a one-way top the feet have come within 21 px of.
JUMP_LEAST_PX = 170


# The cells a moving platform carries its rider over either side of the
# cell it is put at, by its swing marker: its edge swings a little past
# them (moves.txt's platform_range and platform_lift).
SWING_REACH = {"swing2": 1, "swing3": 2, "swing4": 3, "swing8": 7}

# A moving platform's range (px) by its swing marker: it turns once it is
# more than this less a cell from where it is put at full speed.
SWING_PX = {"swing2": 128, "swing3": 192, "swing4": 256, "swing8": 512}


def lift_reach(marker, up_first=False):
    """How far (px) a lift's top rises over where it is put and sinks
    under it, as the game swings it: full speed 4 px a step, pushed 0.3 a
    step back once past the range less a cell at full speed, the speed
    held to 4; `up_first`: it starts going up (a turret_left_marker), which
    shifts its swing by the first turn it makes braking. The swing's ends
    once it has turned at both (moves.txt's platform_lift measures the
    default start, which check-moves holds this to)."""
    eps = 1e-5
    d, s, acc, turn = 0.0, -4.0 if up_first else 4.0, 0.3, SWING_PX[marker] - 64
    sign = lambda v: (v > eps) - (v < -eps)
    lo = hi = 0.0
    turns, last = 0, sign(s)
    for _ in range(4000):
        if abs(d) - turn > eps and abs(abs(s) - 4) <= eps:
            acc = -acc
            s += acc
        if 4 - abs(s) > eps or sign(s) != sign(acc):
            s += acc
        if abs(s) - 4 > eps:
            s = 4.0 * sign(s)
        d += s
        if sign(s) and sign(s) != last:
            turns, last = turns + 1, sign(s)
        if turns >= 2:
            lo, hi = min(lo, d), max(hi, d)
        if turns >= 4:
            break
    return -lo, hi

def lift_put_over(marker, up_first, floor_top):
    """The y (a whole pixel) to put a lift at so that its lowest stop seats
    a rider's feet a pixel over a floor whose top is at `floor_top`, as a
    one-way board holds a body standing on it."""
    _, down = lift_reach(marker, up_first)
    return floor_top - 1 - int(round(down))


# The jump tables of the kits the rooms are checked for: ((standing, with a
# run-up) onto rock, (standing, with a run-up) onto a one-way top). "heavy"
# is the worn kit the ways are planned for, from standing.
KITS = {
    "heavy": ((JUMP_SOLID, None), (JUMP_ONEWAY, None)),
    "laden": ((LADEN_SOLID, LADEN_SOLID_RUN), (LADEN_ONEWAY, LADEN_ONEWAY_RUN)),
}


def in_table(table, rise, reach):
    if table is None or rise > max(table):
        return False
    lo, hi = table[max(rise, min(table))]
    return lo <= reach <= hi


def jump_lands(rise, reach, oneway=False, kit="heavy", run=False):
    """Whether a jump of `kit` lands `rise` rows up on the cell `reach`
    columns on (a one-way platform's top, with `oneway`): from standing, or
    with `run` from a run-up too."""
    stand, running = KITS[kit][1 if oneway else 0]
    return in_table(stand, rise, reach) or (run and in_table(running, rise, reach))
