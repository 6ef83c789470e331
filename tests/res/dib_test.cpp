// Decoding bitmaps, icons and cursors, and the refusal of malformed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "image_builder.h"
#include "res/dib.h"
#include "res/icon_file.h"

namespace {

using fixture::Bytes;
using fixture::Picture;

// 3 x 2 at 4 bits: odd width, so each row has a half-used byte and padding.
Picture FourBit(bool topDown) {
    Picture p{3, 2, 4, topDown, fixture::StandardPalette(), {9, 10, 12, 0, 15, 7}};
    return p;
}

std::vector<plat::Pixel> Decoded(const Bytes& file) {
    plat::Surface s;
    EXPECT_TRUE(plat::res::DecodeBitmap(file.data(), file.size(), &s));
    return s.pixels;
}

const std::vector<plat::Pixel> kFourBitPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0xC0C0C0};

TEST(DecodeBitmap, FourBitBottomUpAndTopDownGiveTheSamePicture) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        plat::Surface s;
        Bytes file = fixture::Bmp(FourBit(topDown));
        ASSERT_TRUE(plat::res::DecodeBitmap(file.data(), file.size(), &s));
        EXPECT_EQ(s.width, 3);
        EXPECT_EQ(s.height, 2);
        EXPECT_EQ(s.pixels, kFourBitPixels);
    }
}

TEST(DecodeBitmap, BareDibWithoutFileHeader) {
    Bytes dib = fixture::Dib(FourBit(false));
    EXPECT_EQ(Decoded(dib), kFourBitPixels);
}

TEST(DecodeBitmap, OneEightAndTwentyFourBitPixels) {
    // 9 pixels wide: the 1-bit row spills into a second byte.
    std::vector<uint32_t> bits1 = {1, 0, 1, 1, 0, 0, 0, 0, 1};
    Picture one{9, 1, 1, false, {0x102030, 0xA0B0C0}, bits1};
    std::vector<plat::Pixel> oneExpected;
    for (uint32_t b : bits1) oneExpected.push_back(b ? 0xA0B0C0 : 0x102030);
    EXPECT_EQ(Decoded(fixture::Bmp(one)), oneExpected);

    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101;
    Picture eight{2, 2, 8, false, palette, {0, 255, 128, 7}};
    EXPECT_EQ(Decoded(fixture::Bmp(eight)), (std::vector<plat::Pixel>{0, 0xFFFFFF, 0x808080, 0x070707}));

    Picture rgb{1, 2, 24, false, {}, {0x123456, 0xABCDEF}};
    EXPECT_EQ(Decoded(fixture::Bmp(rgb)), (std::vector<plat::Pixel>{0x123456, 0xABCDEF}));
}

TEST(DecodeBitmap, IndexPastAShortColourTableIsBlack) {
    Picture p{2, 1, 4, false, {0xFFFFFF, 0x00FF00}, {1, 5}};
    EXPECT_EQ(Decoded(fixture::Bmp(p)), (std::vector<plat::Pixel>{0x00FF00, 0x000000}));
}

// Overwrites a little-endian field of the file.
Bytes With(Bytes file, size_t at, uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) file[at + i] = uint8_t(value >> (8 * i));
    return file;
}

TEST(DecodeBitmap, RefusesMalformedHeaders) {
    const Bytes good = fixture::Bmp(FourBit(false));
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"file header only", Bytes(good.begin(), good.begin() + 14)},
        {"pixel offset past the end", With(good, 10, 100000)},
        {"pixel offset inside the headers", With(good, 10, 20)},
        {"header size too small", With(good, 14, 12)},
        {"header size past the end", With(good, 14, 5000)},
        {"zero width", With(good, 18, 0)},
        {"negative width", With(good, 18, uint32_t(-3))},
        {"zero height", With(good, 22, 0)},
        {"huge height", With(good, 22, 0x7FFFFFFF)},
        {"two planes", With(good, 26, 2, 2)},
        {"16 bits", With(good, 28, 16, 2)},
        {"compressed", With(good, 30, 2)},
        {"too many colours", With(good, 46, 17)},
        {"colour table past the end", With(With(good, 28, 8, 2), 46, 0)},
        {"rows cut short", Bytes(good.begin(), good.end() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Surface s;
        EXPECT_FALSE(plat::res::DecodeBitmap(c.file.data(), c.file.size(), &s));
    }
    plat::Surface s;
    EXPECT_FALSE(plat::res::DecodeBitmap(nullptr, 10, &s));
}

// Every prefix of a valid file and many random corruptions must be refused or decoded without
// reading outside the input (ASan checks the latter).
template <class Decode>
void Hammer(const Bytes& good, Decode decode) {
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + n);
        EXPECT_FALSE(decode(cut)) << "prefix of " << n << " bytes";
    }
    std::mt19937 random(1234);
    for (int i = 0; i < 2000; ++i) {
        Bytes bad = good;
        for (int flips = 1 + i % 4; flips > 0; --flips) bad[random() % bad.size()] = uint8_t(random());
        decode(bad);
    }
}

TEST(DecodeBitmap, TruncatedAndCorruptedFilesStayInside) {
    Hammer(fixture::Bmp(FourBit(true)), [](const Bytes& b) {
        plat::Surface s;
        return plat::res::DecodeBitmap(b.data(), b.size(), &s);
    });
}

fixture::MaskedPicture IconPicture(int size, int bits) {
    fixture::MaskedPicture m;
    m.color = {size, size, bits, false, fixture::StandardPalette(), std::vector<uint32_t>(size_t(size) * size, 12)};
    if (bits == 1) m.color.palette = {0x000000, 0xFFFFFF};
    if (bits == 1) m.color.pixels.assign(m.color.pixels.size(), 1);
    m.mask.assign(size_t(size) * size, 0);
    return m;
}

TEST(DecodeIcon, ColourAndAndMaskComeApartTopRowFirst) {
    fixture::MaskedPicture m = IconPicture(32, 4);
    m.color.pixels[0] = 9;          // top left red
    m.mask[31] = 1;                 // top right transparent
    m.mask[32 * 31] = 1;            // bottom left transparent
    Bytes file = fixture::IconFile(1, {m});
    plat::IconImage icon;
    ASSERT_TRUE(plat::res::DecodeIconFile(file.data(), file.size(), &icon));
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    EXPECT_EQ(icon.color[0], 0xFF0000u);
    EXPECT_EQ(icon.color[1], 0x0000FFu);
    EXPECT_EQ(icon.andMask[31], 1);
    EXPECT_EQ(icon.andMask[32 * 31], 1);
    EXPECT_EQ(icon.andMask[0], 0);
    EXPECT_EQ(std::count(icon.andMask.begin(), icon.andMask.end(), 1), 2);
}

TEST(DecodeIcon, PicksThe32By32SixteenColourImage) {
    fixture::MaskedPicture small = IconPicture(16, 4), mono = IconPicture(32, 1), wanted = IconPicture(32, 4);
    wanted.color.pixels[0] = 10;
    Bytes file = fixture::IconFile(1, {small, mono, wanted});
    plat::IconImage icon;
    ASSERT_TRUE(plat::res::DecodeIconFile(file.data(), file.size(), &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.color[0], 0x00FF00u);

    // Without it, the nearest size wins over the colour depth.
    Bytes fallback = fixture::IconFile(1, {small, mono});
    ASSERT_TRUE(plat::res::DecodeIconFile(fallback.data(), fallback.size(), &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.color[0], 0xFFFFFFu);
}

TEST(DecodeCursor, HotSpotComesFromTheDirectory) {
    fixture::MaskedPicture m = IconPicture(32, 1);
    m.hotX = 5;
    m.hotY = 9;
    m.mask[0] = 1;
    Bytes file = fixture::IconFile(2, {m});
    plat::CursorImage cursor;
    ASSERT_TRUE(plat::res::DecodeCursorFile(file.data(), file.size(), &cursor));
    EXPECT_EQ(cursor.hotX, 5);
    EXPECT_EQ(cursor.hotY, 9);
    EXPECT_EQ(cursor.andMask[0], 1);
    EXPECT_EQ(cursor.color[1], 0xFFFFFFu);

    // An icon file is not a cursor file, nor the other way round.
    plat::IconImage icon;
    EXPECT_FALSE(plat::res::DecodeIconFile(file.data(), file.size(), &icon));
    Bytes iconFile = fixture::IconFile(1, {m});
    EXPECT_FALSE(plat::res::DecodeCursorFile(iconFile.data(), iconFile.size(), &cursor));
}

TEST(DecodeIcon, RefusesDirectoriesThatPointOutside) {
    const Bytes good = fixture::IconFile(1, {IconPicture(32, 4)});
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"no images", With(good, 4, 0, 2)},
        {"more entries than the file holds", With(good, 4, 500, 2)},
        {"image offset past the end", With(good, 6 + 12, 100000)},
        {"image size past the end", With(good, 6 + 8, 100000)},
        {"image height odd", With(good, 22 + 8, 33)},
        {"image cut short", Bytes(good.begin(), good.end() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::IconImage icon;
        EXPECT_FALSE(plat::res::DecodeIconFile(c.file.data(), c.file.size(), &icon));
    }
}

TEST(DecodeIcon, TruncatedAndCorruptedFilesStayInside) {
    Hammer(fixture::IconFile(1, {IconPicture(16, 4), IconPicture(32, 4)}), [](const Bytes& b) {
        plat::IconImage icon;
        return plat::res::DecodeIconFile(b.data(), b.size(), &icon);
    });
    Hammer(fixture::IconFile(2, {IconPicture(32, 1)}), [](const Bytes& b) {
        plat::CursorImage cursor;
        return plat::res::DecodeCursorFile(b.data(), b.size(), &cursor);
    });
}

}  // namespace
