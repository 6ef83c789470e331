#include "res/dib.h"

#include <vector>

#include "res/little_endian.h"

namespace plat::res {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr int kMaxDimension = 32767;

// A checked view of a DIB: its geometry and colour table, and where its rows are.
struct DibView {
    int width = 0;
    int height = 0;  // of the rows as stored (for icons: picture and mask together)
    bool topDown = false;
    int bits = 0;
    std::vector<Pixel> palette;
    const uint8_t* rows = nullptr;
    size_t rowBytes = 0;  // bytes available from rows to the end of the input
};

size_t Stride(int width, int bits) { return ((size_t(width) * bits + 31) / 32) * 4; }

// Reads the info header and colour table at data. pixelOffset is where the rows begin counted
// from data, or 0 when they follow the colour table.
bool ParseDib(const uint8_t* data, size_t size, size_t pixelOffset, DibView* view) {
    if (size < kInfoHeaderSize) return false;
    uint32_t headerSize = Read32(data);
    int32_t width = static_cast<int32_t>(Read32(data + 4));
    int32_t height = static_cast<int32_t>(Read32(data + 8));
    uint32_t planes = Read16(data + 12);
    uint32_t bits = Read16(data + 14);
    uint32_t compression = Read32(data + 16);
    uint32_t colorsUsed = Read32(data + 32);
    if (headerSize < kInfoHeaderSize || headerSize > size || planes != 1 || compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (width <= 0 || width > kMaxDimension || height == 0 || height > kMaxDimension || height < -kMaxDimension)
        return false;
    size_t maxColors = bits == 24 ? 0 : size_t(1) << bits;
    size_t colors = colorsUsed != 0 ? colorsUsed : maxColors;
    if (bits != 24 && colors > maxColors) return false;
    // A 24-bit DIB may carry a colour table for palette devices; it is skipped.
    if (colors > (size - headerSize) / 4) return false;
    size_t tableEnd = headerSize + colors * 4;
    if (bits != 24) {
        view->palette.resize(colors);
        for (size_t i = 0; i < colors; ++i) {
            const uint8_t* q = data + headerSize + i * 4;  // blue, green, red, reserved
            view->palette[i] = MakePixel(q[2], q[1], q[0]);
        }
    }
    size_t start = pixelOffset != 0 ? pixelOffset : tableEnd;
    if (start < tableEnd || start > size) return false;
    view->width = width;
    view->height = height < 0 ? -height : height;
    view->topDown = height < 0;
    view->bits = static_cast<int>(bits);
    view->rows = data + start;
    view->rowBytes = size - start;
    return true;
}

// The colour of pixel x of a stored row; an index past the colour table is black.
Pixel RowPixel(const DibView& view, const uint8_t* row, int x) {
    if (view.bits == 24) return MakePixel(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    unsigned index = 0;
    if (view.bits == 8) index = row[x];
    if (view.bits == 4) index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    if (view.bits == 1) index = (row[x / 8] >> (7 - x % 8)) & 1;
    return index < view.palette.size() ? view.palette[index] : 0;
}

// Decodes `count` picture rows starting at stored row `first` (counted in storage order) into
// out, top row first. The caller has checked that the rows lie within the input.
void DecodeRows(const DibView& view, int first, int count, Surface* out) {
    *out = Surface(view.width, count);
    size_t stride = Stride(view.width, view.bits);
    for (int y = 0; y < count; ++y) {
        int stored = view.topDown ? first + y : first + count - 1 - y;
        const uint8_t* row = view.rows + size_t(stored) * stride;
        for (int x = 0; x < view.width; ++x) out->At(x, y) = RowPixel(view, row, x);
    }
}

}  // namespace

bool DecodeBitmap(const uint8_t* data, size_t size, Surface* out) {
    if (data == nullptr) return false;
    DibView view;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (size < kFileHeaderSize) return false;
        size_t offset = Read32(data + 10);
        if (offset < kFileHeaderSize + kInfoHeaderSize || offset > size) return false;
        if (!ParseDib(data + kFileHeaderSize, size - kFileHeaderSize, offset - kFileHeaderSize, &view)) return false;
    } else if (!ParseDib(data, size, 0, &view)) {
        return false;
    }
    if (Stride(view.width, view.bits) * view.height > view.rowBytes) return false;
    DecodeRows(view, 0, view.height, out);
    return true;
}

bool DecodeMaskedDib(const uint8_t* data, size_t size, MaskedImage* out) {
    if (data == nullptr) return false;
    DibView view;
    if (!ParseDib(data, size, 0, &view) || view.topDown || view.height % 2 != 0) return false;
    int height = view.height / 2;
    size_t colorBytes = Stride(view.width, view.bits) * height;
    size_t maskStride = Stride(view.width, 1);
    if (colorBytes + maskStride * height > view.rowBytes) return false;

    Surface color;
    DecodeRows(view, 0, height, &color);
    out->width = view.width;
    out->height = height;
    out->color = std::move(color.pixels);
    out->andMask.assign(size_t(view.width) * height, 0);
    const uint8_t* mask = view.rows + colorBytes;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = mask + size_t(height - 1 - y) * maskStride;
        for (int x = 0; x < view.width; ++x)
            out->andMask[size_t(y) * view.width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    return true;
}

}  // namespace plat::res
