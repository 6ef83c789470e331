// Builds small bitmap, icon and cursor files in memory for the decoder and compiler tests.
#pragma once

#include <cstdint>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

// A picture: palette indices (or 0xRRGGBB for 24 bits), top row first.
struct Picture {
    int width = 0;
    int height = 0;
    int bits = 4;
    bool topDown = false;
    std::vector<uint32_t> palette;  // 0xRRGGBB
    std::vector<uint32_t> pixels;
};

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline size_t Stride(int width, int bits) { return ((size_t(width) * bits + 31) / 32) * 4; }

inline void InfoHeader(Bytes& b, int width, int height, int bits, uint32_t colors) {
    Put32(b, 40);
    Put32(b, uint32_t(width));
    Put32(b, uint32_t(height));
    Put16(b, 1);
    Put16(b, uint32_t(bits));
    Put32(b, 0);  // uncompressed
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, colors);
    Put32(b, 0);
}

inline void Table(Bytes& b, const std::vector<uint32_t>& palette) {
    // Stored blue, green, red, reserved: the little-endian bytes of 0x00RRGGBB.
    for (uint32_t c : palette) Put32(b, c & 0xFFFFFF);
}

// One stored row of values at bits per pixel, padded to four bytes.
inline Bytes Row(const std::vector<uint32_t>& values, int width, int y, int bits) {
    Bytes row(Stride(width, bits), 0);
    for (int x = 0; x < width; ++x) {
        uint32_t v = values[size_t(y) * width + x];
        if (bits == 24) {
            row[x * 3] = uint8_t(v);
            row[x * 3 + 1] = uint8_t(v >> 8);
            row[x * 3 + 2] = uint8_t(v >> 16);
        } else if (bits == 8) {
            row[x] = uint8_t(v);
        } else if (bits == 4) {
            row[x / 2] |= uint8_t((v & 15) << (x % 2 == 0 ? 4 : 0));
        } else {
            row[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
        }
    }
    return row;
}

inline void Rows(Bytes& b, const std::vector<uint32_t>& values, int width, int height, int bits, bool topDown) {
    for (int i = 0; i < height; ++i) {
        Bytes row = Row(values, width, topDown ? i : height - 1 - i, bits);
        b.insert(b.end(), row.begin(), row.end());
    }
}

// The DIB (info header, colour table, rows) of p.
inline Bytes Dib(const Picture& p) {
    Bytes b;
    InfoHeader(b, p.width, p.topDown ? -p.height : p.height, p.bits, uint32_t(p.palette.size()));
    Table(b, p.palette);
    Rows(b, p.pixels, p.width, p.height, p.bits, p.topDown);
    return b;
}

// A .bmp file: file header then the DIB.
inline Bytes Bmp(const Picture& p) {
    Bytes dib = Dib(p);
    Bytes b = {'B', 'M'};
    Put32(b, uint32_t(14 + dib.size()));
    Put32(b, 0);
    Put32(b, uint32_t(14 + 40 + 4 * p.palette.size()));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// One image of an icon or cursor file: its colour picture and AND mask (1 = screen shows).
struct MaskedPicture {
    Picture color;
    std::vector<uint32_t> mask;
    int hotX = 0;  // cursors only
    int hotY = 0;
};

inline Bytes MaskedDib(const MaskedPicture& m) {
    const Picture& p = m.color;
    Bytes b;
    InfoHeader(b, p.width, p.height * 2, p.bits, 0);
    Table(b, p.palette);
    Rows(b, p.pixels, p.width, p.height, p.bits, false);
    Rows(b, m.mask, p.width, p.height, 1, false);
    return b;
}

// An icon (type 1) or cursor (type 2) file holding images in order.
inline Bytes IconFile(int type, const std::vector<MaskedPicture>& images) {
    Bytes b;
    Put16(b, 0);
    Put16(b, uint32_t(type));
    Put16(b, uint32_t(images.size()));
    std::vector<Bytes> dibs;
    for (const MaskedPicture& m : images) dibs.push_back(MaskedDib(m));
    size_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        const Picture& p = images[i].color;
        b.push_back(uint8_t(p.width));
        b.push_back(uint8_t(p.height));
        b.push_back(p.bits == 4 ? 16 : 0);
        b.push_back(0);
        Put16(b, type == 2 ? uint32_t(images[i].hotX) : 1);
        Put16(b, type == 2 ? uint32_t(images[i].hotY) : uint32_t(p.bits));
        Put32(b, uint32_t(dibs[i].size()));
        Put32(b, uint32_t(offset));
        offset += dibs[i].size();
    }
    for (const Bytes& d : dibs) b.insert(b.end(), d.begin(), d.end());
    return b;
}

// The sixteen standard colours.
inline std::vector<uint32_t> StandardPalette() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

// A square image of one colour (blue at 4 bits, white at 1 bit) with an opaque mask.
inline MaskedPicture IconPicture(int size, int bits) {
    MaskedPicture m;
    m.color = {size, size, bits, false, StandardPalette(), std::vector<uint32_t>(size_t(size) * size, 12)};
    if (bits == 1) m.color.palette = {0x000000, 0xFFFFFF};
    if (bits == 1) m.color.pixels.assign(m.color.pixels.size(), 1);
    m.mask.assign(size_t(size) * size, 0);
    return m;
}

}  // namespace fixture
