// Decoded cursor and icon pictures: the form in which resources hand them to USER and USER hands
// a cursor to the host.
#pragma once

#include <cstdint>
#include <vector>

#include "core/surface.h"

namespace plat {

// An icon or cursor as Windows draws it: where the AND mask is 1 the screen shows through (XOR'd
// with the colour, which is black for plain transparency); where it is 0 the colour replaces the
// screen.
struct MaskedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> andMask;  // one byte per pixel, 0 or 1
    std::vector<Pixel> color;      // one per pixel
};

struct IconImage : MaskedImage {};

struct CursorImage : MaskedImage {
    int hotX = 0;
    int hotY = 0;
};

// Draws image at (x, y) of target, clipped to clip, by the AND/XOR rule.
void DrawMasked(Surface& target, const MaskedImage& image, int x, int y, const Rect& clip);

}  // namespace plat
