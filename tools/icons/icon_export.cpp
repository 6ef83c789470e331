/*
 * Turns the bytes of an icon file into RGBA pictures, makes a square picture of a requested size
 * from them, and writes it as PNG. DecodeIcon has the whole file checked before any pixel is read,
 * so the row and colour helpers rely on the checked layout and do no bounds checks on the data
 * themselves. IconAtSize then picks one decoded image and copies, enlarges or samples it. Nothing
 * is shared between calls except the pictures the caller passes along.
 */
#include "icons/icon_export.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "formats/icon_directory.h"

namespace icons {

namespace {

using plat::formats::DibLayout;

struct Color {
    uint8_t red = 0, green = 0, blue = 0;
    bool Black() const { return red == 0 && green == 0 && blue == 0; }
};

// The colour of pixel x of a stored row; an index past the colour table is black.
Color RowColor(const uint8_t* dib, const DibLayout& layout, const uint8_t* row, int x) {
    // Pixels are stored blue first, so the three bytes are read in reverse.
    if (layout.bits == 24) return {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
    unsigned index = 0;
    if (layout.bits == 8) index = row[x];
    // The left pixel of a pair sits in the high four bits: for a byte 0x3A, pixel 0 has index 3
    // and pixel 1 has index 10.
    if (layout.bits == 4) index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    if (layout.bits == 1) index = (row[x / 8] >> (7 - x % 8)) & 1;
    // Must come before the table lookup, since a stored index can exceed a short colour table and
    // would read past it.
    if (index >= layout.colors) return {};
    const uint8_t* entry = dib + layout.tableOffset + index * 4;  // blue, green, red, reserved
    return {entry[2], entry[1], entry[0]};
}

// One checked image: its colour rows (in the order the layout gives) and then its mask rows,
// stored bottom row first.
Rgba DecodeImage(const uint8_t* dib, const DibLayout& layout) {
    Rgba out(layout.width, layout.pictureRows);
    for (int y = 0; y < layout.pictureRows; ++y) {
        const int bottomUp = layout.pictureRows - 1 - y;
        const uint8_t* row = dib + layout.rowsOffset + size_t(layout.topDown ? y : bottomUp) * layout.stride;
        // The mask is read bottom row first even when layout.topDown is set; only the colour rows
        // follow that flag.
        const uint8_t* mask = dib + layout.maskOffset + size_t(bottomUp) * layout.maskStride;
        for (int x = 0; x < layout.width; ++x) {
            const Color c = RowColor(dib, layout, row, x);
            const bool screen = (mask[x / 8] >> (7 - x % 8)) & 1;
            uint8_t* p = out.At(x, y);
            if (screen) {
                // The colour bytes keep the zeros that Rgba starts with, so only alpha needs
                // setting here.
                p[3] = c.Black() ? 0 : 0xFF;  // transparent, or an inverted pixel shown black
                continue;
            }
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
            p[3] = 0xFF;
        }
    }
    return out;
}

// image scaled by scale (whole, 1 or more) and placed at (left, top) of a size x size square.
Rgba ScaledInto(const Rgba& image, int scale, int size) {
    Rgba out(size, size);
    // An odd margin rounds down: a 32-pixel image in a 35-pixel square gets one column on the left
    // and two on the right. The scaled image must not exceed size, or the copies would land
    // outside the square.
    const int left = (size - image.width * scale) / 2;
    const int top = (size - image.height * scale) / 2;
    for (int y = 0; y < image.height * scale; ++y)
        for (int x = 0; x < image.width * scale; ++x)
            std::memcpy(out.At(left + x, top + y), image.At(x / scale, y / scale), 4);
    return out;
}

// Nearest-neighbour sampling down to size x size: the source pixel under each pixel's centre.
Rgba SampledDown(const Rgba& image, int size) {
    // Doubling both sides keeps the pixel centres in whole numbers. From 32 to 24 pixels, column 1
    // takes source column 3 * 32 / 48 = 2, and the last column takes 47 * 32 / 48 = 31, still
    // inside the image.
    Rgba out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            std::memcpy(out.At(x, y),
                        image.At((2 * x + 1) * image.width / (2 * size), (2 * y + 1) * image.height / (2 * size)), 4);
    return out;
}

// Taking the longer side means a scale of size / Side fits both dimensions, even when the image is
// not square.
int Side(const Rgba& image) { return std::max(image.width, image.height); }

}  // namespace

bool DecodeIcon(const uint8_t* data, size_t size, std::vector<Rgba>* images, std::string* error) {
    std::vector<plat::formats::IconEntry> entries;
    if (!plat::formats::CheckIconFile(data, size, plat::formats::IconFileType::Icon, &entries).ok()) {
        *error = "not an icon file this project accepts (see formats/icon_directory.h)";
        return false;
    }
    images->clear();
    for (const plat::formats::IconEntry& entry : entries) images->push_back(DecodeImage(entry.image, entry.layout));
    return true;
}

Rgba IconAtSize(const std::vector<Rgba>& images, int size) {
    const Rgba* exact = nullptr;
    const Rgba* divides = nullptr;
    const Rgba* fits = nullptr;
    const Rgba* smallest = nullptr;
    for (const Rgba& image : images) {
        const int side = Side(image);
        // An empty picture has no pixels to sample, and a zero side would divide by zero in the
        // test below.
        if (side <= 0) continue;
        if (image.width == size && image.height == size) exact = &image;
        if (side <= size && size % side == 0 && (!divides || side > Side(*divides))) divides = &image;
        if (side < size && (!fits || side > Side(*fits))) fits = &image;
        if (!smallest || side < Side(*smallest)) smallest = &image;
    }
    // The order of these tests sets the preference. With 32 and 48 pixel images, size 64 uses the
    // 32 doubled, although 48 is the larger that fits, because 48 does not divide 64.
    if (exact) return *exact;
    if (divides) return ScaledInto(*divides, size / Side(*divides), size);
    if (fits) return ScaledInto(*fits, size / Side(*fits), size);
    if (smallest) return SampledDown(*smallest, size);
    return Rgba(size, size);
}

bool WritePng(const Rgba& image, const std::string& path, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The size tests come first so that libpng is not called for an empty picture. The zero row
    // stride tells it the rows are packed without padding, as Rgba stores them.
    const bool ok = image.width > 0 && image.height > 0 &&
                    png_image_write_to_file(&png, path.c_str(), 0, image.bytes.data(), 0, nullptr) != 0;
    if (!ok) *error = "cannot write " + path + (png.message[0] ? std::string(": ") + png.message : "");
    png_image_free(&png);
    return ok;
}

}  // namespace icons
