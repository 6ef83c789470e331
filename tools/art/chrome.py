"""The window furniture: the drawn caption row, the main caption bar, the status pane backdrop,
the legend and About panels, the drop button and the check box pictures."""

import attrs
import fonts
from raster import (Canvas, CLEAR, BLACK, DARK_RED, DARK_GREEN, DARK_BLUE, PURPLE,
                    LIGHT_GREY, DARK_GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE)

PROGRAM = "Ruvex"
VERSION = "v1.0a"

# Caption boxes, inclusive corners. The program hit-tests presses against these.
CLOSE_BOX = (4, 4, 20, 20)
MOVE_GRIP = (23, 4, 39, 20)
MINIMISE_BOX = (363, 4, 379, 20)
CAPTION_ROWS = 26          # rows 0-25: the bar, then a dark grey and a white line
TITLE_X = 46               # where a panel's title starts, clear of the two boxes
TITLE_BASELINE = 16

NAME_COLORS = [RED, YELLOW, GREEN, CYAN, MAGENTA]


def close_box(c):
    x0, y0, x1, y1 = CLOSE_BOX
    c.raised_box(x0, y0, x1, y1)
    # A red cross with a dark red shadow.
    for dx, color in ((1, DARK_RED), (0, RED)):
        c.thick_line(8 + dx, 8 + dx, 15 + dx, 15 + dx, 2.1, color)
        c.thick_line(15 + dx, 8 + dx, 8 + dx, 15 + dx, 2.1, color)


FOUR_WAY_ARROW = """
......#......
.....###.....
....#####....
......#......
..#...#...#..
.##...#...##.
#############
.##...#...##.
..#...#...#..
......#......
....#####....
.....###.....
......#......
"""


def move_grip(c):
    x0, y0, x1, y1 = MOVE_GRIP
    c.raised_box(x0, y0, x1, y1)
    c.art(x0 + 2, y0 + 2, FOUR_WAY_ARROW, {"#": PURPLE})


def minimise_box(c):
    x0, y0, x1, y1 = MINIMISE_BOX
    c.raised_box(x0, y0, x1, y1)
    c.art(x0 + 3, y0 + 5, """
        ###########
        .#########.
        ..#######..
        ...#####...
        ....###....
        .....#.....
        """, {"#": BLUE})
    c.hline(x0 + 3, x0 + 13, y0 + 12, BLUE)
    c.hline(x0 + 3, x0 + 13, y0 + 13, BLUE)


def caption(c, title=None):
    """The caption row shared by the main window, the legend and the About panel: a raised bar
    with the close box and the move grip, ending in a dark grey and a white line."""
    w = c.width
    c.fill(0, 0, w - 1, CAPTION_ROWS - 1, LIGHT_GREY)
    c.hline(0, w - 1, 0, WHITE)
    c.vline(0, 0, 23, WHITE)
    c.vline(w - 1, 0, 24, DARK_GREY)
    c.hline(0, w - 1, 24, DARK_GREY)
    c.hline(0, w - 1, 25, WHITE)
    close_box(c)
    move_grip(c)
    if title:
        fonts.SMALL.draw(c, TITLE_X, TITLE_BASELINE, title, BLACK, bold=True)


def panel_body(c):
    """The raised body below a caption row: white left side, dark grey right side and bottom."""
    w, h = c.width, c.height
    c.vline(0, CAPTION_ROWS, h - 1, WHITE)
    c.vline(w - 1, CAPTION_ROWS, h - 1, DARK_GREY)
    c.hline(0, w - 1, h - 1, DARK_GREY)


def draw_name(c, x, baseline, text=PROGRAM + " " + VERSION):
    """The program's name in the display face: each letter of the name in its own colour, the
    version in blue, all outlined in black so that pale colours read on grey."""
    layer = Canvas(c.width, c.height, CLEAR)
    pen = x
    letter = 0
    for word_index, word in enumerate(text.split(" ")):
        for ch in word:
            color = NAME_COLORS[letter % len(NAME_COLORS)] if word_index == 0 else BLUE
            pen = fonts.NAME.draw(layer, pen, baseline, ch, color)
            letter += 1
        pen += fonts.NAME.space_width + fonts.NAME.spacing
    layer.outline(BLACK)
    c.paste(layer, 0, 0)


def name_width(text=PROGRAM + " " + VERSION):
    return fonts.NAME.width(text)


def topbar():
    c = Canvas(384, 26)
    caption(c)
    minimise_box(c)
    width = name_width()
    left = (384 - width) // 2
    draw_name(c, left, 18)
    # Etched grooves either side of the name, in the style of the frames.
    for y in (8, 12, 16):
        for a, b in ((44, left - 7), (left + width + 7, 358)):
            c.hline(a, b, y, DARK_GREY)
            c.hline(a + 1, b + 1, y + 1, WHITE)
    return c


# The status pane's cells, inclusive corners: directory, then name, size and attributes.
BACKDROP_CELLS = [(2, 2, 381, 22), (2, 24, 108, 44), (110, 24, 233, 44), (235, 24, 381, 44)]


def backdrop():
    c = Canvas(384, 47)
    c.raised(0, 0, 383, 46)
    for cell in BACKDROP_CELLS:
        c.sunken(*cell)
    return c


LEGEND_ROWS = [("HIDDEN", "Hidden file"), ("ARCHIVE", "Archived file"),
               ("READONLY", "Readonly file"), ("DIRECTORY", "Directory"),
               ("SYSTEM", "System file"), ("VOLUME", "Volume label")]
LEGEND_TOP = 35
LEGEND_PITCH = 24


def irback():
    c = Canvas(140, 180)
    caption(c, "Icon reference")
    panel_body(c)
    # A groove under the caption, then one row per icon: the icon in a sunken well, its label.
    c.hline(4, 135, 29, DARK_GREY)
    c.hline(4, 135, 30, WHITE)
    for i, (name, label) in enumerate(LEGEND_ROWS):
        top = LEGEND_TOP + i * LEGEND_PITCH
        c.sunken(7, top, 32, top + 17)
        c.paste(attrs.ICONS[name](), 8, top + 1)
        fonts.SMALL.draw(c, 40, top + 12, label, BLACK)
    return c


ABOUT_TEXT = ("Ruvex lists the files and directories of a drive side by side and starts a "
              "program with a double click. Pick a drive, show programs only with one tick, "
              "and see each file's size and attributes at a glance.")
ABOUT_CONTACT = ["Ruvex project", "www.ruvex.example", "team@ruvex.example"]
ABOUT_FOOTER = "Thank you for using Ruvex!"


def wrap(text, width, font=fonts.SMALL):
    lines, line = [], ""
    for word in text.split():
        trial = (line + " " + word).strip()
        if font.width(trial) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    return lines + ([line] if line else [])


def centred(c, baseline, text, color=BLACK, bold=False, x0=0, x1=None):
    x1 = c.width if x1 is None else x1
    width = fonts.SMALL.width(text, bold)
    fonts.SMALL.draw(c, x0 + (x1 - x0 - width) // 2, baseline, text, color, bold=bold)


def aboutback():
    c = Canvas(220, 214)
    caption(c, "About")
    panel_body(c)
    draw_name(c, (220 - name_width()) // 2, 46)
    centred(c, 60, "by the Ruvex team", DARK_BLUE)
    c.hline(20, 199, 66, DARK_GREY)
    c.hline(20, 199, 67, WHITE)
    baseline = 80
    for line in wrap(ABOUT_TEXT, 196):
        centred(c, baseline, line)
        baseline += 11
    # The contact block in a sunken frame.
    top = baseline - 3
    bottom = top + 6 + 12 * len(ABOUT_CONTACT)
    c.sunken(14, top, 205, bottom)
    c.fill(15, top + 1, 204, bottom - 1, WHITE)
    line_y = top + 12
    for line in ABOUT_CONTACT:
        centred(c, line_y, line, DARK_BLUE if line_y == top + 12 else BLACK)
        line_y += 12
    c.hline(20, 199, 191, DARK_GREY)
    c.hline(20, 199, 192, WHITE)
    centred(c, 205, ABOUT_FOOTER, DARK_GREEN)
    return c


def check_box(cross):
    c = Canvas(14, 14)
    c.raised_box(0, 0, 13, 13)
    if cross:
        for dx, color in ((1, DARK_RED), (0, RED)):
            c.thick_line(3 + dx, 3 + dx, 9 + dx, 9 + dx, 1.8, color)
            c.thick_line(9 + dx, 3 + dx, 3 + dx, 9 + dx, 1.8, color)
    else:
        for d, color in ((1, DARK_GREEN), (0, GREEN)):
            c.thick_line(2 + d, 6 + d, 4 + d, 9 + d, 2.0, color)
            c.thick_line(5 + d, 9 + d, 9 + d, 3 + d, 2.0, color)
    return c


def drop_button(pressed):
    c = Canvas(21, 21)
    shift = 1 if pressed else 0
    if pressed:
        c.edge(0, 0, 20, 20, DARK_GREY, WHITE)
        c.hline(1, 19, 1, DARK_GREY)
        c.vline(1, 1, 19, DARK_GREY)
    else:
        c.raised_box(0, 0, 20, 20)
    cx = 9 + shift
    for i in range(5):
        c.hline(cx - i, cx + i, 3 + i + shift, PURPLE)
        c.hline(cx - i, cx + i, 15 - i + shift, PURPLE)
    return c
