"""The six 24 x 16 file attribute icons of the status pane, on its light grey."""

from raster import (Canvas, BLACK, DARK_RED, DARK_GREEN, OLIVE, DARK_BLUE, PURPLE, TEAL,
                    LIGHT_GREY, DARK_GREY, RED, GREEN, YELLOW, MAGENTA, CYAN, WHITE)

WIDTH, HEIGHT = 24, 16


def readonly():
    """A grey safe with a green combination dial."""
    c = Canvas(WIDTH, HEIGHT)
    c.fill(4, 1, 19, 13, DARK_GREY)
    c.frame(3, 0, 20, 14, BLACK)
    c.hline(4, 19, 1, LIGHT_GREY)
    c.vline(4, 1, 13, LIGHT_GREY)
    # The door, set into the body.
    c.edge(6, 3, 17, 11, BLACK, LIGHT_GREY)
    # The dial: a green knob with a darker rim and an index mark.
    c.disc(10, 7, 2.6, DARK_GREEN)
    c.disc(10, 7, 1.6, GREEN)
    c.put(10, 5, BLACK)
    c.put(9, 6, WHITE)
    # The lever handle.
    c.vline(15, 5, 9, BLACK)
    c.put(14, 5, BLACK)
    c.put(14, 9, BLACK)
    # Feet.
    c.hline(4, 6, 15, BLACK)
    c.hline(17, 19, 15, BLACK)
    return c


def _page(c, x0, y0, x1, y1, paper, flap, fold=3, ink=BLACK):
    """A sheet with its top-right corner turned down into a small flap."""
    for y in range(y0, y1 + 1):
        right = x1 if y >= y0 + fold else x1 - fold + (y - y0)
        c.hline(x0, right, y, paper)
        c.put(x0, y, ink)
        c.put(right, y, ink)
    c.hline(x0, x1 - fold, y0, ink)
    c.hline(x0, x1, y1, ink)
    # The flap: a triangle bounded by the fold's vertical, its base and the diagonal.
    for i in range(1, fold):
        c.hline(x1 - fold + 1, x1 - fold + i - 1, y0 + i, flap)
        c.put(x1 - fold, y0 + i, ink)
    c.hline(x1 - fold, x1, y0 + fold, ink)


def hidden():
    """A document under a magnifying glass."""
    c = Canvas(WIDTH, HEIGHT)
    _page(c, 2, 0, 13, 15, WHITE, LIGHT_GREY)
    for y in (5, 7, 9, 11, 13):
        c.hline(4, 11 if y != 13 else 8, y, DARK_GREY)
    # The glass: a black rim round a cyan lens with a glint, and a handle down to the right.
    c.disc(14, 7, 4.6, BLACK)
    c.disc(14, 7, 3.5, CYAN)
    c.put(12, 5, WHITE)
    c.put(13, 5, WHITE)
    c.put(12, 6, WHITE)
    c.thick_line(17, 10, 21, 14, 2.2, BLACK)
    c.thick_line(18, 11, 21, 14, 1.0, DARK_RED)
    return c


def system():
    """A computer: a monitor on a stand beside a tower case."""
    c = Canvas(WIDTH, HEIGHT)
    # Monitor.
    c.fill(1, 1, 13, 10, LIGHT_GREY)
    c.frame(0, 0, 14, 11, BLACK)
    c.hline(1, 13, 1, WHITE)
    c.vline(1, 1, 10, WHITE)
    c.fill(3, 3, 11, 8, DARK_BLUE)
    c.hline(4, 6, 4, CYAN)
    c.hline(4, 9, 6, TEAL)
    c.put(4, 5, CYAN)
    c.fill(6, 12, 8, 12, BLACK)
    c.fill(3, 13, 11, 14, BLACK)
    c.hline(4, 10, 13, DARK_GREY)
    # Tower.
    c.fill(17, 1, 22, 14, LIGHT_GREY)
    c.frame(16, 0, 23, 15, BLACK)
    c.vline(17, 1, 14, WHITE)
    c.hline(18, 21, 3, DARK_GREY)
    c.hline(18, 21, 5, DARK_GREY)
    c.hline(18, 21, 7, DARK_GREY)
    c.put(19, 12, GREEN)
    c.put(21, 12, RED)
    return c


def volume():
    """A magenta drum (the disk) with a label tag tied to it."""
    c = Canvas(WIDTH, HEIGHT)
    c.art(1, 0, """
        ...kkkkkkkk...
        .kkMMwwwwMMkk.
        kMwwMMMMMMMMMk
        kpMMMMMMMMMMpk
        kwppMMMMMMpppk
        kwMMppppppMppk
        kwMMMMMMMMMppk
        kwMMMMMMMMMppk
        kwpMMMMMMMkkpk
        kwMpppppppMpkk
        kwMMMMMMMMMppk
        kwpMMMMMMMkkpk
        kwMpppppppMpkk
        .kwMMMMMMMMpk.
        ..kkMMMMMMkk..
        ....kkkkkk....
        """, {"k": BLACK, "M": MAGENTA, "p": PURPLE, "w": WHITE})
    # The tag on its string.
    c.line(14, 4, 16, 7, BLACK)
    c.art(16, 6, """
        ..kkkkkk
        .kwwwwwk
        kwkwwwwk
        .kwwwwwk
        ..kkkkkk
        """, {"k": BLACK, "w": WHITE})
    return c


def directory():
    """An olive folder, the tab at its back."""
    c = Canvas(WIDTH, HEIGHT)
    # Back panel with its tab.
    c.fill(2, 2, 9, 3, OLIVE)
    c.frame(2, 1, 9, 4, BLACK)
    c.fill(3, 2, 8, 3, OLIVE)
    c.fill(2, 3, 20, 14, OLIVE)
    c.frame(1, 3, 20, 14, BLACK)
    c.hline(2, 8, 2, YELLOW)
    # The front flap, tilted open towards the viewer.
    c.polygon([(2, 6), (23, 6), (21, 15), (1, 15)], BLACK)
    c.polygon([(3, 7), (22, 7), (20.3, 14), (2, 14)], OLIVE)
    c.hline(3, 21, 7, YELLOW)
    return c


def archive():
    """An olive document covered in lines of text."""
    c = Canvas(WIDTH, HEIGHT)
    _page(c, 5, 0, 18, 15, OLIVE, YELLOW, fold=4)
    for y, end in ((3, 12), (5, 16), (7, 16), (9, 14), (11, 16), (13, 11)):
        c.hline(7, end, y, YELLOW)
    return c


# Status pane order: read-only, hidden, system, volume, directory, archive.
ICONS = {
    "READONLY": readonly,
    "HIDDEN": hidden,
    "SYSTEM": system,
    "VOLUME": volume,
    "DIRECTORY": directory,
    "ARCHIVE": archive,
}
