#include "rc/image_check.h"

namespace rc {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kDirectoryEntrySize = 16;

uint32_t Read16(const std::vector<uint8_t>& d, size_t at) { return d[at] | (d[at + 1] << 8); }
uint32_t Read32(const std::vector<uint8_t>& d, size_t at) { return Read16(d, at) | (Read16(d, at + 2) << 16); }

bool Problem(std::string* out, std::string text) {
    *out = std::move(text);
    return false;
}

// The DIB at [at, end) of data: its info header, colour table and pixel rows. pixelsAt is where
// the rows start, or 0 when they follow the colour table. With a mask (icons and cursors) the
// stored height covers the colour rows and then as many 1-bit AND mask rows.
bool CheckDib(const std::vector<uint8_t>& data, size_t at, size_t end, size_t pixelsAt, bool withMask,
              std::string* problem) {
    if (end > data.size() || at > end || end - at < kInfoHeaderSize)
        return Problem(problem, "the bitmap header runs past the end of the file");
    uint32_t headerSize = Read32(data, at);
    int32_t width = static_cast<int32_t>(Read32(data, at + 4));
    int32_t height = static_cast<int32_t>(Read32(data, at + 8));
    uint32_t planes = Read16(data, at + 12);
    uint32_t bits = Read16(data, at + 14);
    uint32_t compression = Read32(data, at + 16);
    uint32_t colorsUsed = Read32(data, at + 32);
    if (headerSize < kInfoHeaderSize || headerSize > end - at)
        return Problem(problem, "the bitmap header size " + std::to_string(headerSize) + " is not that of a Windows 3 DIB (40)");
    if (width <= 0 || height == 0 || width > 32767 || height > 32767 || height < -32767)
        return Problem(problem, "the bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " is invalid");
    if (planes != 1) return Problem(problem, "the bitmap has " + std::to_string(planes) + " planes instead of 1");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return Problem(problem, std::to_string(bits) + "-bit pixels are not supported (1, 4, 8 or 24)");
    if (compression != 0) return Problem(problem, "the bitmap is compressed; only uncompressed bitmaps are supported");
    uint64_t maxColors = bits == 24 ? 0 : (1u << bits);
    uint64_t colors = colorsUsed != 0 ? colorsUsed : maxColors;
    if (colors > maxColors && bits != 24)
        return Problem(problem, "the colour table has " + std::to_string(colorsUsed) + " entries, more than " + std::to_string(bits) + "-bit pixels use");
    uint64_t tableEnd = at + headerSize + colors * 4;
    if (tableEnd > end) return Problem(problem, "the colour table runs past the end of the file");
    uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
    uint64_t rows = static_cast<uint64_t>(height < 0 ? -int64_t(height) : height);
    uint64_t pixelBytes = stride * rows;
    if (withMask) pixelBytes = (stride + ((uint64_t(width) + 31) / 32) * 4) * (rows / 2);
    uint64_t start = pixelsAt != 0 ? pixelsAt : tableEnd;
    if (start < tableEnd || start + pixelBytes > end)
        return Problem(problem, "the pixel data runs past the end of the file");
    return true;
}

bool CheckBitmap(const std::vector<uint8_t>& data, std::string* problem) {
    if (data.size() < kFileHeaderSize || data[0] != 'B' || data[1] != 'M')
        return Problem(problem, "not a bitmap file (it does not start with \"BM\")");
    uint32_t offset = Read32(data, 10);
    if (offset < kFileHeaderSize + kInfoHeaderSize || offset > data.size())
        return Problem(problem, "the pixel data offset " + std::to_string(offset) + " lies outside the file");
    return CheckDib(data, kFileHeaderSize, data.size(), offset, false, problem);
}

// An icon or cursor directory: type 1 icons, 2 cursors.
bool CheckGroup(const std::vector<uint8_t>& data, uint32_t type, std::string* problem) {
    const char* what = type == 1 ? "icon" : "cursor";
    if (data.size() < kDirectoryHeaderSize || Read16(data, 0) != 0 || Read16(data, 2) != type)
        return Problem(problem, std::string(type == 1 ? "not an icon" : "not a cursor") + " file (bad directory header)");
    uint32_t count = Read16(data, 4);
    if (count == 0) return Problem(problem, std::string("the ") + what + " file holds no images");
    if (kDirectoryHeaderSize + uint64_t(count) * kDirectoryEntrySize > data.size())
        return Problem(problem, std::string("the ") + what + " directory runs past the end of the file");
    for (uint32_t i = 0; i < count; ++i) {
        size_t entry = kDirectoryHeaderSize + i * kDirectoryEntrySize;
        uint64_t size = Read32(data, entry + 8);
        uint64_t offset = Read32(data, entry + 12);
        if (offset + size > data.size())
            return Problem(problem, "image " + std::to_string(i + 1) + " runs past the end of the file");
        if (!CheckDib(data, offset, offset + size, 0, true, problem)) return false;
        uint32_t listedHeight = data[entry + 1] == 0 ? 256 : data[entry + 1];
        int32_t storedHeight = static_cast<int32_t>(Read32(data, offset + 8));
        if (storedHeight != int32_t(listedHeight) * 2)
            return Problem(problem, "image " + std::to_string(i + 1) + " is " + std::to_string(storedHeight) +
                                        " rows high instead of twice the listed " + std::to_string(listedHeight));
    }
    return true;
}

}  // namespace

bool CheckImageFile(FileKind kind, const std::vector<uint8_t>& data, std::string* problem) {
    switch (kind) {
    case FileKind::Bitmap: return CheckBitmap(data, problem);
    case FileKind::Icon: return CheckGroup(data, 1, problem);
    case FileKind::Cursor: return CheckGroup(data, 2, problem);
    }
    return false;
}

}  // namespace rc
