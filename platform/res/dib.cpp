#include "res/dib.h"

#include <vector>

namespace plat::res {

namespace {

using formats::DibLayout;

// The colour table of a checked DIB; a 24-bit DIB's table is not used.
std::vector<Pixel> Palette(const uint8_t* dib, const DibLayout& layout) {
    std::vector<Pixel> palette;
    if (layout.bits == 24) return palette;
    for (size_t i = 0; i < layout.colors; ++i) {
        const uint8_t* q = dib + layout.tableOffset + i * 4;  // blue, green, red, reserved
        palette.push_back(MakePixel(q[2], q[1], q[0]));
    }
    return palette;
}

// The colour of pixel x of a stored row; an index past the colour table is black.
Pixel RowPixel(int bits, const std::vector<Pixel>& palette, const uint8_t* row, int x) {
    if (bits == 24) return MakePixel(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    unsigned index = 0;
    if (bits == 8) index = row[x];
    if (bits == 4) index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    if (bits == 1) index = (row[x / 8] >> (7 - x % 8)) & 1;
    return index < palette.size() ? palette[index] : 0;
}

// Decodes the picture rows of a checked DIB into out, top row first.
void DecodeRows(const uint8_t* dib, const DibLayout& layout, Surface* out) {
    std::vector<Pixel> palette = Palette(dib, layout);
    *out = Surface(layout.width, layout.pictureRows);
    for (int y = 0; y < layout.pictureRows; ++y) {
        int stored = layout.topDown ? y : layout.pictureRows - 1 - y;
        const uint8_t* row = dib + layout.rowsOffset + size_t(stored) * layout.stride;
        for (int x = 0; x < layout.width; ++x) out->At(x, y) = RowPixel(layout.bits, palette, row, x);
    }
}

}  // namespace

bool DecodeBitmap(const uint8_t* data, size_t size, Surface* out) {
    if (data == nullptr) return false;
    DibLayout layout;
    const uint8_t* dib = data;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (!formats::CheckBitmapFile(data, size, &layout).ok()) return false;
        dib = data + formats::kFileHeaderSize;
    } else if (formats::CheckDib(data, size, std::nullopt, formats::DibRows::Picture, &layout) !=
               formats::ImageProblem::None) {
        return false;
    }
    DecodeRows(dib, layout, out);
    return true;
}

void DecodeMaskedDib(const uint8_t* dib, const DibLayout& layout, MaskedImage* out) {
    Surface color;
    DecodeRows(dib, layout, &color);
    out->width = layout.width;
    out->height = layout.pictureRows;
    out->color = std::move(color.pixels);
    out->andMask.assign(size_t(layout.width) * layout.pictureRows, 0);
    for (int y = 0; y < layout.pictureRows; ++y) {
        const uint8_t* row = dib + layout.maskOffset + size_t(layout.pictureRows - 1 - y) * layout.maskStride;
        for (int x = 0; x < layout.width; ++x)
            out->andMask[size_t(y) * layout.width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
}

}  // namespace plat::res
