/*
 * Fills a rectangle row by row, clipped first so that the writes stay inside the pixel buffer.
 */
#include "core/surface.h"

#include <algorithm>

namespace plat {

void Surface::Fill(const Rect& r, Pixel p) {
    Rect c = r.Intersect(Bounds());
    for (int y = c.top; y < c.bottom; ++y) {
        Pixel* row = &pixels[size_t(y) * width];
        std::fill(row + c.left, row + c.right, p);
    }
}

}  // namespace plat
