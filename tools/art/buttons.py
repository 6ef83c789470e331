"""The two large picture buttons, each in three states: raised without focus (red lamp), raised
with focus (green lamp) and pressed (green lamp, sunken, content one pixel right and down)."""

import fonts
from raster import (Canvas, BLACK, DARK_RED, DARK_GREEN, LIGHT_GREY, DARK_GREY, RED, GREEN,
                    YELLOW, WHITE)

WIDTH, HEIGHT = 63, 69
LAMP = (7, 7)  # centre of the focus lamp in a raised picture


def _face(pressed):
    """The sunken ring round the face and the face's own edge."""
    c = Canvas(WIDTH, HEIGHT)
    c.edge(0, 0, WIDTH - 1, HEIGHT - 1, DARK_GREY, WHITE)
    if pressed:
        c.hline(1, WIDTH - 2, 1, DARK_GREY)
        c.vline(1, 1, HEIGHT - 2, DARK_GREY)
    else:
        c.edge(1, 1, WIDTH - 2, HEIGHT - 2, WHITE, DARK_GREY)
        c.hline(2, WIDTH - 3, HEIGHT - 3, DARK_GREY)
        c.vline(WIDTH - 3, 2, HEIGHT - 3, DARK_GREY)
    return c


def _lamp(c, lit_green, shift):
    x, y = LAMP[0] + shift, LAMP[1] + shift
    c.disc(x, y, 3.5, BLACK)
    c.disc(x, y, 2.6, GREEN if lit_green else RED)
    c.put(x + 1, y + 1, DARK_GREEN if lit_green else DARK_RED)
    c.put(x + 1, y + 2, DARK_GREEN if lit_green else DARK_RED)
    c.put(x + 2, y + 1, DARK_GREEN if lit_green else DARK_RED)
    c.put(x - 1, y - 1, WHITE)


# The word "about" as one joined pen stroke plus the bar of the t, upright, in pixels: x to the
# right, y up from the baseline as negative numbers. A point given twice makes a sharp turn.
SCRIPT_STROKES = [
    [(0, -2), (4, -7), (8, -10.5),
     # a: round the bowl anticlockwise from its top right, then up and down the stem
     (6, -11.5), (3, -9.5), (1.5, -5), (2.8, -1), (5.8, 0), (8.4, -3), (9.8, -8), (10.5, -11),
     (10.5, -11), (9.9, -6), (10.1, -2), (11.8, 0),
     # b: a tall open loop, down into the bowl, and out from its top
     (14.5, -4), (17, -12), (19, -19), (18.6, -23), (16.6, -23.6), (15, -20), (14.5, -12),
     (14.5, -5), (15.4, -0.6), (18, 0), (20.8, -3), (21.4, -7), (20.2, -10.4), (18.8, -9.6),
     (21.5, -9.4), (24.5, -10.8),
     # o
     (28.4, -11.3), (28.4, -11.3), (25.4, -9.6), (24.5, -5), (26.4, -0.5), (29.5, -0.8),
     (31.4, -5), (31, -9.6), (28.6, -11.2), (31.4, -10.2), (34.4, -11),
     # u
     (35, -11.4), (35, -11.4), (34.5, -5), (35.2, -1), (37.5, 0), (40, -2), (41.4, -6.5),
     (42, -11.4), (42, -11.4), (41.5, -5), (42, -1), (44, 0),
     # t
     (46, -4), (47.5, -11), (49, -20), (49, -20), (48.2, -12), (47.8, -5), (48.4, -1),
     (50.5, 0), (53, -3)],
    [(44.5, -12.6), (49, -13), (53.5, -13.6)],
]
SLANT = 0.2
SCRIPT_WIDTH = 0.96   # horizontal and vertical scale of the outline above
SCRIPT_HEIGHT = 1.12
SCRIPT_PEN = 0.85      # radius of the round pen nib


def _script_points(shift):
    strokes = [[(x * SCRIPT_WIDTH + SLANT * -y * SCRIPT_HEIGHT, y * SCRIPT_HEIGHT) for x, y in s]
               for s in SCRIPT_STROKES]
    xs = [p[0] for s in strokes for p in s]
    # Centre the word on the face, its baseline a little below the middle.
    ox = (WIDTH - 1 - (max(xs) - min(xs))) / 2 - min(xs) + shift
    oy = 47 + shift
    return [[(ox + x, oy + y) for x, y in s] for s in strokes]


def map_button(pressed, focus):
    shift = 1 if pressed else 0
    c = _face(pressed)
    strokes = _script_points(shift)
    for s in strokes:
        c.stroke(s, SCRIPT_PEN, DARK_GREY, shift=(1, 1))
    for s in strokes:
        c.stroke(s, SCRIPT_PEN, DARK_GREEN)
    _lamp(c, focus or pressed, shift)
    return c


def _detonator(c, shift, plunger_down):
    s = shift
    # Shadow on the ground.
    c.ellipse(31 + s, 59 + s, 23, 2.6, DARK_GREY)
    # The box: front, top and right side, edged in black.
    front = [(11, 38), (45, 38), (45, 58), (11, 58)]
    top = [(11, 38), (17, 32), (51, 32), (45, 38)]
    side = [(45, 38), (51, 32), (51, 52), (45, 58)]
    # Corners are pixel positions; the fills run through pixel centres so the black edge lines
    # drawn over them cover their borders exactly.
    for poly, color in ((front, RED), (top, RED), (side, DARK_RED)):
        c.polygon([(x + s + 0.5, y + s + 0.5) for x, y in poly], color)
    for poly in (front, top, side):
        for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
            c.line(ax + s, ay + s, bx + s, by + s, BLACK)
    c.hline(12 + s, 44 + s, 39 + s, WHITE)
    label = "T.N.T"
    width = fonts.SMALL.width(label, bold=True)
    fonts.SMALL.draw(c, 12 + (33 - width) // 2 + s, 53 + s, label, YELLOW, bold=True)
    # The plunger: a rod out of a collar in the lid and a T-handle on top.
    c.ellipse(32 + s, 35 + s, 3.4, 1.3, BLACK)
    bar_top = 27 if plunger_down else 11
    c.fill(30 + s, bar_top + 4 + s, 33 + s, 35 + s, BLACK)
    c.vline(31 + s, bar_top + 4 + s, 34 + s, WHITE)
    c.vline(32 + s, bar_top + 4 + s, 34 + s, LIGHT_GREY)
    c.fill(18 + s, bar_top + s, 46 + s, bar_top + 4 + s, BLACK)
    c.hline(19 + s, 45 + s, bar_top + 1 + s, LIGHT_GREY)
    c.hline(19 + s, 45 + s, bar_top + 2 + s, DARK_GREY)
    c.hline(19 + s, 45 + s, bar_top + 3 + s, DARK_GREY)
    for kx in (17, 47):
        c.disc(kx + s, bar_top + 2 + s, 3.3, BLACK)
        c.disc(kx + s, bar_top + 2 + s, 2.4, DARK_GREY)
        c.put(kx - 1 + s, bar_top + 1 + s, LIGHT_GREY)
    # The firing wire leaving the side of the box.
    c.stroke([(52 + s, 46 + s), (56 + s, 49 + s), (57 + s, 56 + s), (55 + s, 63 + s)], 0.5, BLACK)


def quit_button(pressed, focus):
    shift = 1 if pressed else 0
    c = _face(pressed)
    _detonator(c, shift, plunger_down=pressed)
    _lamp(c, focus or pressed, shift)
    return c
