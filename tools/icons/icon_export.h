// Exports a program's icon (.ico) as the PNG pictures of a desktop icon theme. The file is
// checked by the rules of formats/icon_directory.h, as the resource compiler checks it, and its
// images are decoded as the platform decodes them; pictures are scaled only by whole numbers,
// with nearest-neighbour sampling, so that every pixel of the art stays a sharp square.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// A picture of four bytes per pixel (red, green, blue, alpha), top row first.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;

    Rgba() = default;
    Rgba(int w, int h) : width(w), height(h), bytes(size_t(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &bytes[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &bytes[(size_t(y) * width + x) * 4]; }
};

// Decodes every image of an icon file, in the directory's order. Where the AND mask is 0 a
// pixel is its colour; where it is 1 the screen shows through: transparent, or black when the
// colour is not black (an inverted pixel, which a picture cannot show). Returns false with
// *error set when the file breaks a rule.
bool DecodeIcon(const uint8_t* data, size_t size, std::vector<Rgba>* images, std::string* error);

// The size x size picture made from images (square ones), by the first rule that applies:
//   1. an image of that size, as it is;
//   2. the largest image whose side divides size, scaled up to fill it (the 32 x 32 art at 64,
//      128 and 256 pixels);
//   3. the largest image smaller than size, at the largest whole scale that fits, centred on a
//      transparent square (the 32 x 32 art at 48 pixels: itself, with a margin of 8);
//   4. the smallest image, sampled down: each pixel takes the one under its centre, so pixels
//      stay whole (the 32 x 32 art at 16 pixels: the lower-right pixel of each 2 x 2 block).
Rgba IconAtSize(const std::vector<Rgba>& images, int size);

// Writes image as an 8-bit RGBA PNG file. Returns false with *error set when it cannot.
bool WritePng(const Rgba& image, const std::string& path, std::string* error);

}  // namespace icons
