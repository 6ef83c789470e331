"""Two hand-made pixel fonts, defined as text.

SMALL is a proportional font for labels: capitals seven pixels high, lower case five, two rows of
descender. Each glyph line reads  CHAR: ROW ROW ...  with '#' for ink; the first seven rows stand on
the baseline, any further rows hang below it.

NAME is a heavy display face, twelve pixels to the cap line and eight to the x-height, with
two-pixel strokes; it only needs the letters of the program's name and version.
"""

SMALL_GLYPHS = r"""
A: .###. #...# #...# ##### #...# #...# #...#
B: ####. #...# #...# ####. #...# #...# ####.
C: .###. #...# #.... #.... #.... #...# .###.
D: ####. #...# #...# #...# #...# #...# ####.
E: ##### #.... #.... ####. #.... #.... #####
F: ##### #.... #.... ####. #.... #.... #....
G: .###. #...# #.... #.### #...# #...# .####
H: #...# #...# #...# ##### #...# #...# #...#
I: ### .#. .#. .#. .#. .#. ###
J: ..### ...#. ...#. ...#. ...#. #..#. .##..
K: #...# #..#. #.#.. ##... #.#.. #..#. #...#
L: #.... #.... #.... #.... #.... #.... #####
M: #...# ##.## #.#.# #.#.# #...# #...# #...#
N: #...# ##..# ##..# #.#.# #..## #..## #...#
O: .###. #...# #...# #...# #...# #...# .###.
P: ####. #...# #...# ####. #.... #.... #....
Q: .###. #...# #...# #...# #.#.# #..#. .##.#
R: ####. #...# #...# ####. #.#.. #..#. #...#
S: .###. #...# #.... .###. ....# #...# .###.
T: ##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..
U: #...# #...# #...# #...# #...# #...# .###.
V: #...# #...# #...# #...# .#.#. .#.#. ..#..
W: #...# #...# #...# #.#.# #.#.# ##.## #...#
X: #...# #...# .#.#. ..#.. .#.#. #...# #...#
Y: #...# #...# .#.#. ..#.. ..#.. ..#.. ..#..
Z: ##### ....# ...#. ..#.. .#... #.... #####
a: ..... ..... .###. ....# .#### #...# .####
b: #.... #.... ####. #...# #...# #...# ####.
c: .... .... .### #... #... #... .###
d: ....# ....# .#### #...# #...# #...# .####
e: ..... ..... .###. #...# ##### #.... .###.
f: ..## .#.. ###. .#.. .#.. .#.. .#..
g: ..... ..... .#### #...# #...# #...# .#### ....# .###.
h: #.... #.... ####. #...# #...# #...# #...#
i: # . # # # # #
j: ..# ... .## ..# ..# ..# ..# ..# ##.
k: #... #... #..# #.#. ##.. #.#. #..#
l: #. #. #. #. #. #. .#
m: ..... ..... ####. #.#.# #.#.# #.#.# #.#.#
n: ..... ..... ####. #...# #...# #...# #...#
o: ..... ..... .###. #...# #...# #...# .###.
p: ..... ..... ####. #...# #...# #...# ####. #.... #....
q: ..... ..... .#### #...# #...# #...# .#### ....# ....#
r: .... .... #.## ##.. #... #... #...
s: .... .... .### #... .##. ...# ###.
t: .... .#.. ###. .#.. .#.. .#.. ..##
u: ..... ..... #...# #...# #...# #...# .####
v: ..... ..... #...# #...# .#.#. .#.#. ..#..
w: ..... ..... #...# #...# #.#.# #.#.# .#.#.
x: ..... ..... #...# .#.#. ..#.. .#.#. #...#
y: ..... ..... #...# #...# #...# #...# .#### ....# .###.
z: ..... ..... ##### ...#. ..#.. .#... #####
0: .###. #...# #..## #.#.# ##..# #...# .###.
1: ..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.
2: .###. #...# ....# ...#. ..#.. .#... #####
3: ####. ....# ....# .###. ....# ....# ####.
4: ...#. ..##. .#.#. #..#. ##### ...#. ...#.
5: ##### #.... ####. ....# ....# #...# .###.
6: .###. #.... #.... ####. #...# #...# .###.
7: ##### ....# ...#. ..#.. .#... .#... .#...
8: .###. #...# #...# .###. #...# #...# .###.
9: .###. #...# #...# .#### ....# ....# .###.
.: . . . . . . #
,: .. .. .. .. .. .# .# #.
:: . . # . . . #
-: ... ... ... ### ... ... ...
!: # # # # # . #
?: .###. #...# ....# ...#. ..#.. ..... ..#..
/: ....# ...#. ...#. ..#.. .#... .#... #....
@: .###. #...# #.### #.#.# #.### #.... .####
(: .# #. #. #. #. #. .#
): #. .# .# .# .# .# #.
': # # . . . . .
"""

# The display face. Rows are listed top to bottom; lower-case glyphs have eight rows and sit on the
# baseline like the capitals, which have twelve.
NAME_GLYPHS = r"""
R
#######..
########.
##....##.
##.....##
##.....##
##....##.
########.
#######..
##...##..
##....##.
##.....##
##.....##

u
##....##
##....##
##....##
##....##
##....##
##...###
########
.####.##

v
##.....##
##.....##
.##...##.
.##...##.
..##.##..
..##.##..
...###...
....#....

e
..####..
.######.
##....##
########
########
##......
.#######
..######

x
##....##
.##..##.
..####..
...##...
...##...
..####..
.##..##.
##....##

a
.######.
.#######
......##
.#######
########
##....##
########
.####.##

0
..####..
.######.
###..###
##....##
##....##
##....##
##....##
##....##
##....##
###..###
.######.
..####..

1
...##.
..###.
.####.
##.##.
...##.
...##.
...##.
...##.
...##.
...##.
...##.
...##.

.
##
##
"""


class Font:
    def __init__(self, glyphs, ascent, spacing, space_width):
        self.glyphs = glyphs          # char -> list of row strings
        self.ascent = ascent          # rows from the top of a glyph cell to the baseline
        self.spacing = spacing        # blank columns between letters
        self.space_width = space_width

    def width(self, text, bold=False):
        """Pixels from the first column of text to its last inked column."""
        w = 0
        for ch in text:
            if ch == " ":
                w += self.space_width
            else:
                w += len(self.glyphs[ch][0]) + (1 if bold else 0)
            w += self.spacing
        return w - self.spacing if text else 0

    def draw(self, canvas, x, baseline, text, color, bold=False):
        """Draws text standing on the baseline: the lowest row of a capital is baseline - 1 and
        descenders hang from baseline down. Returns the x just past the text. Bold doubles every
        stroke one pixel to the right."""
        for ch in text:
            if ch == " ":
                x += self.space_width + self.spacing
                continue
            rows = self.glyphs[ch]
            top = baseline - self.glyph_height(ch)
            for dy, row in enumerate(rows):
                for dx, bit in enumerate(row):
                    if bit == "#":
                        canvas.put(x + dx, top + dy, color)
                        if bold:
                            canvas.put(x + dx + 1, top + dy, color)
            x += len(rows[0]) + self.spacing + (1 if bold else 0)
        return x

    def glyph_height(self, ch):
        """Rows of the glyph that stand above the baseline."""
        return min(len(self.glyphs[ch]), self.ascent)


def _parse_small(text):
    glyphs = {}
    for line in text.strip("\n").splitlines():
        ch, rows = line[0], line[3:].split()
        glyphs[ch] = rows
    return glyphs


def _parse_blocks(text):
    glyphs = {}
    for block in text.strip("\n").split("\n\n"):
        lines = block.splitlines()
        glyphs[lines[0]] = lines[1:]
    return glyphs


SMALL = Font(_parse_small(SMALL_GLYPHS), ascent=7, spacing=1, space_width=3)
NAME = Font(_parse_blocks(NAME_GLYPHS), ascent=12, spacing=2, space_width=5)


def _check():
    for font in (SMALL, NAME):
        for ch, rows in font.glyphs.items():
            if len({len(r) for r in rows}) != 1:
                raise ValueError("glyph %r has rows of different widths" % ch)


_check()
