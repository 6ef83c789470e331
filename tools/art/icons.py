"""The 32 x 32 icons (program icon and the four message kinds) and the question-mark cursor.
Icons are drawn on a transparent canvas; what stays CLEAR shows the screen through."""

import fonts
from raster import (Canvas, CLEAR, BLACK, DARK_GREEN, OLIVE, DARK_BLUE, TEAL, LIGHT_GREY,
                    DARK_GREY, RED, GREEN, CYAN, WHITE)

SIZE = 32


def program_icon():
    """A small window holding two lists, like the program's own main screen."""
    c = Canvas(SIZE, SIZE, CLEAR)
    # Drop shadow, then the window frame and face.
    c.fill(3, 4, 31, 30, DARK_GREY)
    c.fill(1, 2, 29, 28, LIGHT_GREY)
    c.frame(0, 1, 29, 28, BLACK)
    # Caption bar with a close box and a minimise box.
    c.fill(1, 2, 28, 7, DARK_BLUE)
    c.hline(1, 28, 8, BLACK)
    c.fill(2, 3, 5, 6, LIGHT_GREY)
    c.hline(3, 4, 4, RED)
    c.hline(3, 4, 5, RED)
    c.fill(24, 3, 27, 6, LIGHT_GREY)
    c.hline(25, 26, 5, DARK_BLUE)
    c.hline(8, 21, 4, WHITE)
    c.hline(8, 17, 5, CYAN)
    # The two lists in sunken frames: files on the left, directories on the right.
    for x0, x1 in ((2, 14), (16, 27)):
        c.fill(x0, 10, x1, 26, WHITE)
        c.edge(x0 - 0, 10, x1, 26, DARK_GREY, WHITE)
        c.edge(x0 + 1, 11, x1 - 1, 25, BLACK, LIGHT_GREY)
    for i, y in enumerate(range(14, 25, 2)):
        c.hline(4, 4 + (8, 6, 9, 5, 7, 8)[i], y, BLACK)
    c.fill(3, 15, 13, 17, DARK_BLUE)   # the selected file
    c.hline(4, 10, 16, WHITE)
    # Directories: a small olive folder before each name.
    for i, y in enumerate(range(13, 25, 3)):
        c.put(18, y, OLIVE)
        c.hline(18, 21, y + 1, OLIVE)
        c.hline(23, 23 + (2, 3, 1, 3)[i], y + 1, BLACK)
    return c


def _badge(ring, ring_dark):
    """A white disc in a coloured ring with a soft shadow: the ground of the message icons."""
    c = Canvas(SIZE, SIZE, CLEAR)
    c.disc(16.5, 16.5, 14.6, DARK_GREY)
    c.disc(15, 15, 14.6, ring_dark)
    c.disc(15, 15, 13.6, ring)
    c.disc(15, 15, 11.2, WHITE)
    return c


def _glyph(c, x, y, art, color, edge):
    """Paints pixel art in color with a one-pixel edge of another colour around it."""
    layer = Canvas(SIZE, SIZE, CLEAR)
    layer.art(x, y, art, {"#": color})
    layer.outline(edge, diagonal=False)
    c.paste(layer, 0, 0)


QUESTION = """
...#######...
..#########..
.####...####.
.###.....###.
.###.....###.
.........###.
........####.
.......####..
......####...
.....####....
.....###.....
.....###.....
.............
.....###.....
.....###.....
.....###.....
"""

EXCLAMATION = """
.###.
#####
#####
#####
#####
.###.
.###.
.###.
.###.
..#..
..#..
.....
.###.
#####
#####
.###.
"""

LETTER_I = """
...##...
..####..
..####..
...##...
........
.#####..
.#####..
...###..
...###..
...###..
...###..
...###..
...###..
.#######
.#######
"""


def qmark():
    c = _badge(GREEN, DARK_GREEN)
    _glyph(c, 9, 7, QUESTION, GREEN, DARK_GREEN)
    return c


def exclam():
    c = _badge(GREEN, DARK_GREEN)
    _glyph(c, 13, 7, EXCLAMATION, GREEN, DARK_GREEN)
    return c


def info():
    c = _badge(TEAL, BLACK)
    _glyph(c, 11, 8, LETTER_I, TEAL, BLACK)
    return c


def _octagon(inset):
    """An octagon filling the icon, shrunk by inset pixels on every side."""
    lo, hi, cut = inset, SIZE - inset, 9.37 - inset * 0.586
    return [(lo + cut, lo), (hi - cut, lo), (hi, lo + cut), (hi, hi - cut),
            (hi - cut, hi), (lo + cut, hi), (lo, hi - cut), (lo, lo + cut)]


def stop():
    """A red octagonal stop sign with a white border and the word STOP."""
    c = Canvas(SIZE, SIZE, CLEAR)
    c.polygon(_octagon(0), BLACK)
    c.polygon(_octagon(1), WHITE)
    c.polygon(_octagon(3), RED)
    word = "STOP"
    width = fonts.SMALL.width(word)
    # The word at double height so that it reads at icon size.
    layer = Canvas(SIZE, 8, CLEAR)
    fonts.SMALL.draw(layer, 0, 7, word, WHITE)
    x0 = (SIZE - width) // 2
    for y in range(7):
        for x in range(width):
            if layer.get(x, y) is not CLEAR:
                c.put(x0 + x, 9 + 2 * y, WHITE)
                c.put(x0 + x, 10 + 2 * y, WHITE)
    return c


ICONS = {
    "ICON_1": program_icon,
    "QMARK": qmark,
    "STOP": stop,
    "EXCLAM": exclam,
    "INFO": info,
}

# The status pane's cursor: a bold question mark whose outline starts in the top-left pixel,
# which is the hot spot.
CURSOR_ART = """
#########..
###########
###.....###
##......###
........###
.......###.
.....####..
....###....
....###....
....###....
...........
....###....
....###....
....###....
"""


def quest_cursor():
    c = Canvas(SIZE, SIZE, CLEAR)
    c.art(1, 1, CURSOR_ART, {"#": BLACK})
    c.outline(WHITE)
    return c, 0, 0
