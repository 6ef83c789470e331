// The box that stands for a character no face has, or a byte that is not UTF-8: a frame holding
// the code in hex, in digits of our own drawn three pixels by five (larger in larger fonts), so
// that two names that differ never look the same.
#include <algorithm>

#include "gdi/fonts.h"

namespace plat::gdi {

namespace {

// Rows of each digit 0-F, three bits a row, the high bit on the left.
constexpr unsigned char kDigits[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {7, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4},
};

void Fill(Glyph* g, int x, int y, int w, int h) {
    for (int row = std::max(0, y); row < std::min(g->rows, y + h); ++row)
        for (int col = std::max(0, x); col < std::min(g->width, x + w); ++col)
            g->bits[size_t(row) * g->width + col] = 1;
}

}  // namespace

Glyph HexBox(const FontMetrics& metrics, unsigned long value, bool badByte) {
    const int height = std::max(metrics.height, 4);
    const int s = std::max(1, height / 16);  // the digits' pixel
    const int digits = badByte ? 2 : (value > 0xFFFF ? 6 : 4);
    // A code point's digits stand in two rows, a bad byte's in one, so the two never look alike;
    // a font too small for two rows gets one.
    const int tall = 15 * s;  // frame, padding, two rows of digits and the gap between them
    const bool fits = tall <= height;
    int rows = (badByte || !fits) ? 1 : 2;
    const int columns = digits / rows;
    const int inner = columns * 3 * s + (columns - 1) * s;

    Glyph g;
    g.width = inner + 4 * s;
    g.rows = fits ? tall : std::min(height, 9 * s);
    g.left = s;
    g.advance = g.width + 2 * s;
    g.top = metrics.ascent - (height - g.rows) / 2;
    g.bits.assign(size_t(g.width) * g.rows, 0);
    Fill(&g, 0, 0, g.width, s);
    Fill(&g, 0, g.rows - s, g.width, s);
    Fill(&g, 0, 0, s, g.rows);
    Fill(&g, g.width - s, 0, s, g.rows);
    if (g.rows < 9 * s) return g;  // too small for digits: the frame alone

    const int block = rows * 5 * s + (rows - 1) * s;
    const int top = (g.rows - block) / 2;
    for (int i = 0; i < digits; ++i) {
        const int digit = int((value >> (4 * (digits - 1 - i))) & 0xF);
        const int x0 = 2 * s + (i % columns) * 4 * s;
        const int y0 = top + (i / columns) * 6 * s;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (kDigits[digit][y] & (4 >> x)) Fill(&g, x0 + x * s, y0 + y * s, s, s);
    }
    return g;
}

}  // namespace plat::gdi
