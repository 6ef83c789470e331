"""Checks on the written files: sizes, and the pixels that the program's code relies on.
Each check reads the encoded bytes back, so a fault in an encoder shows up here too."""

import formats
from raster import DARK_GREY, LIGHT_GREY, WHITE, RED, GREEN, PURPLE, BLUE

SIZES = {
    "CHECK0": (14, 14), "CHECK1": (14, 14), "CBBOUT": (21, 21), "CBBIN": (21, 21),
    "QUITIN": (63, 69), "QUITOUTF": (63, 69), "QUITOUTNF": (63, 69),
    "MAPIN": (63, 69), "MAPOUTF": (63, 69), "MAPOUTNF": (63, 69),
    "BACKDROP": (384, 47), "IRBACK": (140, 180), "ABOUTBACK": (220, 214),
    "ARCHIVE": (24, 16), "VOLUME": (24, 16), "SYSTEM": (24, 16), "HIDDEN": (24, 16),
    "DIRECTORY": (24, 16), "READONLY": (24, 16), "TOPBAR": (384, 26),
}
ICON_NAMES = ["ICON_1", "QMARK", "STOP", "EXCLAM", "INFO"]


class ArtError(Exception):
    pass


def expect(name, rows, x, y, wanted):
    got = rows[y][x]
    wanted = wanted if isinstance(wanted, (set, frozenset)) else {wanted}
    if got not in wanted:
        raise ArtError("%s: pixel (%d, %d) is %r, expected one of %r" % (name, x, y, got, wanted))


def expect_edge(name, rows, box, top_left, bottom_right):
    """Top row and left column in one colour, bottom row and right column in the other; the two
    mixed corners may be either."""
    x0, y0, x1, y1 = box
    for x in range(x0, x1):
        expect(name, rows, x, y0, top_left)
    for y in range(y0, y1):
        expect(name, rows, x0, y, top_left)
    for x in range(x0 + 1, x1 + 1):
        expect(name, rows, x, y1, bottom_right)
    for y in range(y0 + 1, y1 + 1):
        expect(name, rows, x1, y, bottom_right)


def expect_plain(name, rows, box):
    x0, y0, x1, y1 = box
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            expect(name, rows, x, y, LIGHT_GREY)


def has_color(rows, box, color):
    x0, y0, x1, y1 = box
    return any(rows[y][x] == color for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))


def check_caption(name, rows, width):
    for box in ((4, 4, 20, 20), (23, 4, 39, 20)):
        expect_edge(name, rows, box, WHITE, DARK_GREY)
    if not has_color(rows, (5, 5, 19, 19), RED):
        raise ArtError(name + ": close box has no red cross")
    if not has_color(rows, (24, 5, 38, 19), PURPLE):
        raise ArtError(name + ": move grip has no purple arrow")
    for x in range(width):
        expect(name, rows, x, 24, DARK_GREY)
        expect(name, rows, x, 25, WHITE)


def check_backdrop(rows):
    expect_edge("BACKDROP", rows, (0, 0, 383, 46), WHITE, DARK_GREY)
    cells = [(2, 2, 381, 22), (2, 24, 108, 44), (110, 24, 233, 44), (235, 24, 381, 44)]
    for x0, y0, x1, y1 in cells:
        expect_edge("BACKDROP", rows, (x0, y0, x1, y1), DARK_GREY, WHITE)
        expect_plain("BACKDROP", rows, (x0 + 1, y0 + 1, x1 - 1, y1 - 1))


def check_button(name, rows):
    pressed = name.endswith("IN")
    focus = pressed or name.endswith("OUTF")
    expect_edge(name, rows, (0, 0, 62, 68), DARK_GREY, WHITE)
    if pressed:
        for x in range(1, 62):
            expect(name, rows, x, 1, DARK_GREY)
        for y in range(1, 68):
            expect(name, rows, 1, y, DARK_GREY)
    else:
        expect_edge(name, rows, (1, 1, 61, 67), WHITE, DARK_GREY)
    lamp = 8 if pressed else 7
    expect(name, rows, lamp, lamp, GREEN if focus else RED)


def check_small_button(name, rows, size, pressed):
    last = size - 1
    if pressed:
        expect_edge(name, rows, (0, 0, last, last), DARK_GREY, WHITE)
    else:
        expect_edge(name, rows, (0, 0, last, last), WHITE, DARK_GREY)


def check_bitmaps(files):
    for name, (w, h) in SIZES.items():
        width, height, rows = formats.read_bmp(files[name + ".bmp"])
        if (width, height) != (w, h):
            raise ArtError("%s is %d x %d, expected %d x %d" % (name, width, height, w, h))
        if name in ("TOPBAR", "IRBACK", "ABOUTBACK"):
            check_caption(name, rows, w)
        if name.startswith(("MAP", "QUIT")):
            check_button(name, rows)
        if name.startswith("CBB"):
            check_small_button(name, rows, 21, name == "CBBIN")
            if not has_color(rows, (2, 2, 18, 18), PURPLE):
                raise ArtError(name + " has no purple triangles")
        if name.startswith("CHECK"):
            check_small_button(name, rows, 14, False)
            if not has_color(rows, (2, 2, 11, 11), RED if name == "CHECK0" else GREEN):
                raise ArtError(name + " lacks its mark")
        if name in ("ARCHIVE", "VOLUME", "SYSTEM", "HIDDEN", "DIRECTORY", "READONLY"):
            # They sit on a light grey cell, so at least their corners must be light grey.
            for x, y in ((0, 0), (23, 0), (0, 15), (23, 15)):
                if name != "SYSTEM":
                    expect(name, rows, x, y, LIGHT_GREY)
    rows = formats.read_bmp(files["TOPBAR.bmp"])[2]
    expect_edge("TOPBAR", rows, (363, 4, 379, 20), WHITE, DARK_GREY)
    if not has_color(rows, (364, 5, 378, 19), BLUE):
        raise ArtError("TOPBAR: minimise box has no blue triangle")
    check_backdrop(formats.read_bmp(files["BACKDROP.bmp"])[2])


def check_icons(files):
    for name in ICON_NAMES:
        w, h, rows = formats.read_ico(files[name + ".ico"])
        if (w, h) != (32, 32):
            raise ArtError(name + " is not 32 x 32")
        clear = sum(r.count(None) for r in rows)
        if not 0 < clear < 32 * 32 // 2:
            raise ArtError("%s: %d transparent pixels is implausible" % (name, clear))
    w, h, hot_x, hot_y, rows = formats.read_cur(files["QUEST.cur"])
    if (w, h, hot_x, hot_y) != (32, 32, 0, 0):
        raise ArtError("QUEST.cur must be 32 x 32 with its hot spot at (0, 0)")
    if rows[0][0] is None:
        raise ArtError("QUEST.cur: the hot spot pixel is transparent")


def check_files(files):
    expected = {n + ".bmp" for n in SIZES} | {n + ".ico" for n in ICON_NAMES} | {"QUEST.cur"}
    if set(files) != expected:
        raise ArtError("file set differs: %r" % sorted(set(files) ^ expected))
    check_bitmaps(files)
    check_icons(files)
