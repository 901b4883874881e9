"""Small maps drawn in text for the room tools' tests: a row a line, a
character a cell ('.' open, '#' a block, '=' a board, '<' and '>' the
one-way ramps, '(' and ')' the ramps turned about).

The tools' folder (tools/rooms) goes on the import path before this is
imported.
"""
import grid as gridmod

KINDS = {".": None, "#": "block", "=": "block2", "(": "wedge_left2_mirrored", ")": "wedge_right2_mirrored",
         "<": "wedge_left2", ">": "wedge_right2"}


def room(text):
    """The grid the text draws."""
    rows = text.split()
    g = gridmod.Grid(len(rows[0]), len(rows))
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            g.cell[r][c] = KINDS[ch]
    return g
