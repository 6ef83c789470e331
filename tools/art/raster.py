"""A tiny paletted raster with the drawing helpers the art is made of.

Coordinates are pixels, (0, 0) at the top left, and every rectangle is given by its inclusive
corners, the way the pictures are described: a box "at x 4-20" covers columns 4 to 20.
Drawing outside the canvas is silently clipped, so helpers never need to check bounds.
"""

import math

# Colour indices of the standard sixteen colours (formats.PALETTE).
BLACK, DARK_RED, DARK_GREEN, OLIVE, DARK_BLUE, PURPLE, TEAL, LIGHT_GREY = range(8)
DARK_GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)
CLEAR = None  # transparent, for icons and cursors


class Canvas:
    def __init__(self, width, height, fill=LIGHT_GREY):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.pixels[y][x]

    def put(self, x, y, color):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def rows(self):
        return [list(r) for r in self.pixels]

    # --- lines and boxes ---------------------------------------------------------------------

    def hline(self, x0, x1, y, color):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.put(x, y, color)

    def vline(self, x, y0, y1, color):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.put(x, y, color)

    def fill(self, x0, y0, x1, y1, color):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, color)

    def frame(self, x0, y0, x1, y1, color):
        self.hline(x0, x1, y0, color)
        self.hline(x0, x1, y1, color)
        self.vline(x0, y0, y1, color)
        self.vline(x1, y0, y1, color)

    def edge(self, x0, y0, x1, y1, top_left, bottom_right):
        """A one-pixel bevel: top row and left column in one colour, bottom and right in another.
        The bottom-left and top-right corners go to the bottom/right colour."""
        self.hline(x0, x1, y0, top_left)
        self.vline(x0, y0, y1, top_left)
        self.hline(x0, x1, y1, bottom_right)
        self.vline(x1, y0, y1, bottom_right)

    def raised(self, x0, y0, x1, y1):
        self.edge(x0, y0, x1, y1, WHITE, DARK_GREY)

    def sunken(self, x0, y0, x1, y1):
        self.edge(x0, y0, x1, y1, DARK_GREY, WHITE)

    def raised_box(self, x0, y0, x1, y1, face=LIGHT_GREY):
        """A small raised button: face, white top/left, two-pixel dark grey bottom/right shadow."""
        self.fill(x0, y0, x1, y1, face)
        self.raised(x0, y0, x1, y1)
        self.hline(x0 + 1, x1 - 1, y1 - 1, DARK_GREY)
        self.vline(x1 - 1, y0 + 1, y1 - 1, DARK_GREY)

    def line(self, x0, y0, x1, y1, color):
        """Bresenham line between two integer points, both ends included."""
        x0, y0, x1, y1 = int(x0), int(y0), int(x1), int(y1)
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, color)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    # --- filled shapes ----------------------------------------------------------------------

    def polygon(self, points, color):
        """Fills a polygon by pixel centres (even-odd rule); points are (x, y) of any precision."""
        ys = [p[1] for p in points]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for left, right in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(left - 0.5)), int(math.floor(right - 0.5)) + 1):
                    self.put(x, y, color)

    def thick_line(self, x0, y0, x1, y1, width, color):
        """A straight stroke of the given width between the centres of pixels (x0, y0) and
        (x1, y1), with square ends."""
        ax, ay, bx, by = x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5
        length = math.hypot(bx - ax, by - ay) or 1.0
        # Unit vectors along and across the stroke, half a width each way.
        ux, uy = (bx - ax) / length * width / 2, (by - ay) / length * width / 2
        nx, ny = -uy, ux
        self.polygon([(ax - ux + nx, ay - uy + ny), (bx + ux + nx, by + uy + ny),
                      (bx + ux - nx, by + uy - ny), (ax - ux - nx, ay - uy - ny)], color)

    def disc(self, cx, cy, r, color):
        """Every pixel whose centre lies within r of (cx, cy); use half-integer centres for
        even-sized discs."""
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, color)

    def ellipse(self, cx, cy, rx, ry, color):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, color)

    def ring(self, cx, cy, r_outer, r_inner, color):
        for y in range(int(cy - r_outer) - 1, int(cy + r_outer) + 2):
            for x in range(int(cx - r_outer) - 1, int(cx + r_outer) + 2):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if r_inner * r_inner < d <= r_outer * r_outer:
                    self.put(x, y, color)

    def stamp(self, x, y, radius, color):
        """A round brush dab centred on (x, y), for strokes of any width."""
        self.disc(x, y, radius, color)

    def stroke(self, points, radius, color, shift=(0, 0)):
        """Paints a smooth curve through points (Catmull-Rom), dabbing the brush along it."""
        for x, y in smooth(points):
            self.stamp(x + shift[0], y + shift[1], radius, color)

    def outline(self, color, inside=None, diagonal=True):
        """Colours every CLEAR pixel that touches a pixel not CLEAR (or, with inside, a pixel of
        that colour): a one-pixel outline around what has been drawn."""
        src = self.rows()
        near = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            near += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        for y in range(self.height):
            for x in range(self.width):
                if src[y][x] is not CLEAR:
                    continue
                for dx, dy in near:
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height:
                        v = src[ny][nx]
                        if v is not CLEAR and (inside is None or v == inside):
                            self.pixels[y][x] = color
                            break

    def paste(self, other, x0, y0, transparent=CLEAR):
        """Copies other onto this canvas at (x0, y0), skipping its transparent pixels."""
        for y in range(other.height):
            for x in range(other.width):
                c = other.pixels[y][x]
                if c is not transparent:
                    self.put(x0 + x, y0 + y, c)

    def art(self, x0, y0, text, colors):
        """Draws a block of pixel art: one text line per row, one character per pixel, each
        character looked up in colors ('.' or a missing key leaves the pixel alone)."""
        lines = [l.strip() for l in text.strip("\n").splitlines()]
        for dy, line in enumerate(lines):
            for dx, ch in enumerate(line):
                if ch in colors:
                    self.put(x0 + dx, y0 + dy, colors[ch])


def smooth(points, step=0.25):
    """Points along a Catmull-Rom curve through points, roughly step pixels apart."""
    if len(points) < 2:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        length = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        n = max(1, int(length / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                for j in (0, 1)))
    out.append(points[-1])
    return out
