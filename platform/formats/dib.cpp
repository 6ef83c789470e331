/*
 * Decides whether a bitmap's bytes can be decoded and where its colour table, rows and mask lie.
 * CheckBitmapFile tests the file header and hands the rest to CheckDib, which icon images go
 * through as well. CheckDib copies the header fields, applies its rules in order and fills the
 * rest of the layout once they have passed. The order matters, since later arithmetic relies on
 * limits set by earlier tests.
 */
#include "formats/dib.h"

#include "formats/little_endian.h"

namespace plat::formats {

namespace {

DibHeader ReadDibHeader(const uint8_t* p) {
    DibHeader h;
    h.headerSize = Read32(p);
    h.width = static_cast<int32_t>(Read32(p + 4));
    h.height = static_cast<int32_t>(Read32(p + 8));
    h.planes = Read16(p + 12);
    h.bits = Read16(p + 14);
    h.compression = Read32(p + 16);
    h.colorsUsed = Read32(p + 32);
    return h;
}

// The lower limit also keeps out INT32_MIN, so CheckDib can negate the height of a top-down DIB
// without overflow.
bool Dimensions(const DibHeader& h) {
    return h.width > 0 && h.width <= kMaxDimension && h.height != 0 && h.height <= kMaxDimension &&
           h.height >= -kMaxDimension;
}

bool Depth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

}  // namespace

// Rounds the bits up to whole 32-bit units: 10 pixels of 24 bits make (240 + 31) / 32 = 8 units,
// so 32 bytes for 30 bytes of pixels.
size_t RowStride(int width, int bits) { return ((size_t(width) * bits + 31) / 32) * 4; }

ImageProblem CheckDib(const uint8_t* dib, size_t size, std::optional<size_t> rowsOffset, DibRows rows,
                      DibLayout* out) {
    *out = DibLayout{};
    if (dib == nullptr || size < kInfoHeaderSize) return ImageProblem::HeaderCut;
    const DibHeader h = out->header = ReadDibHeader(dib);
    if (h.headerSize < kInfoHeaderSize || h.headerSize > size) return ImageProblem::HeaderSize;
    if (!Dimensions(h)) return ImageProblem::Dimensions;
    if (h.planes != 1) return ImageProblem::Planes;
    if (!Depth(h.bits)) return ImageProblem::Depth;
    if (h.compression != 0) return ImageProblem::Compressed;
    // Sums below are 64-bit: every field is at most 32 bits, so none of them can wrap.
    uint64_t maxColors = h.bits == 24 ? 0 : uint64_t(1) << h.bits;
    uint64_t colors = h.colorsUsed != 0 ? h.colorsUsed : maxColors;
    if (h.bits != 24 && colors > maxColors) return ImageProblem::TooManyColors;
    uint64_t tableEnd = h.headerSize + colors * 4;
    if (tableEnd > size) return ImageProblem::TableCut;

    int storedRows = h.height < 0 ? -h.height : h.height;
    int pictureRows = rows == DibRows::PictureAndMask ? storedRows / 2 : storedRows;
    uint64_t stride = RowStride(h.width, static_cast<int>(h.bits));
    uint64_t maskStride = rows == DibRows::PictureAndMask ? RowStride(h.width, 1) : 0;
    uint64_t start = rowsOffset.value_or(tableEnd);
    // A 1-bit icon 32 wide and stored 64 high has 2 colours, so its table ends at 48; 32 rows of 4
    // + 4 bytes then end at 304, and the mask starts at 48 + 128 = 176.
    if (start < tableEnd || start + (stride + maskStride) * pictureRows > size) return ImageProblem::RowsCut;

    out->width = h.width;
    out->pictureRows = pictureRows;
    out->topDown = h.height < 0;
    out->bits = static_cast<int>(h.bits);
    out->colors = colors;
    out->tableOffset = h.headerSize;
    out->rowsOffset = start;
    out->stride = stride;
    out->maskOffset = maskStride != 0 ? start + stride * pictureRows : 0;
    out->maskStride = maskStride;
    return ImageProblem::None;
}

ImageCheck CheckBitmapFile(const uint8_t* data, size_t size, DibLayout* layout) {
    ImageCheck check;
    *layout = DibLayout{};
    if (data == nullptr || size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') {
        check.problem = ImageProblem::NotBitmapFile;
        return check;
    }
    check.rowsOffset = Read32(data + 10);
    if (check.rowsOffset < kFileHeaderSize + kInfoHeaderSize || check.rowsOffset > size) {
        check.problem = ImageProblem::RowsOffsetOutside;
        return check;
    }
    // Both values are rebased to the info header, so an offset of 54 in the file becomes 40. The
    // test above keeps either subtraction from going below zero.
    check.problem = CheckDib(data + kFileHeaderSize, size - kFileHeaderSize, check.rowsOffset - kFileHeaderSize,
                             DibRows::Picture, layout);
    check.header = layout->header;
    return check;
}

}  // namespace plat::formats
