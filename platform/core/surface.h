// A true-colour pixel buffer: the screen and every bitmap. Pixels are 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace plat {

using Pixel = uint32_t;

constexpr Pixel MakePixel(int r, int g, int b) {
    return (Pixel(r & 0xFF) << 16) | (Pixel(g & 0xFF) << 8) | Pixel(b & 0xFF);
}

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // row-major, width * height

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    Rect Bounds() const { return {0, 0, width, height}; }
    Pixel At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    // Fills the part of r that lies on the surface.
    void Fill(const Rect& r, Pixel p);
};

}  // namespace plat
