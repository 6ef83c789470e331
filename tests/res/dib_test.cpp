// Decoding bitmaps, icons and cursors: the pictures, masks and hot spots that come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "image_builder.h"
#include "res/dib.h"
#include "res/icon_file.h"

namespace {

using fixture::Bytes;
using fixture::Picture;

// 3 x 2 at 4 bits: odd width, so each row has a half-used byte and padding.
Picture FourBit(bool topDown) {
    // Six different colours, so swapped rows, columns or half-bytes all show up in the result.
    Picture p{3, 2, 4, topDown, fixture::StandardPalette(), {9, 10, 12, 0, 15, 7}};
    return p;
}

std::vector<plat::Pixel> Decoded(const Bytes& file) {
    plat::Surface s;
    // A failed decode is recorded but does not stop the test, as this function has to return a
    // value.
    EXPECT_TRUE(plat::res::DecodeBitmap(file.data(), file.size(), &s));
    return s.pixels;
}

// Palette entries 9, 10, 12 and then 0, 15, 7 as 0xRRGGBB: top row first, with no padding between
// rows.
const std::vector<plat::Pixel> kFourBitPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0xC0C0C0};

// The builder stores a top-down picture with a negative height, here -2, and its rows in reverse
// order. Both forms must come out alike, with a positive height.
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
    // There is no file header to say where the pixels start. The place follows from the info
    // header and colour table: 40 + 16 * 4 = 104 bytes in.
    Bytes dib = fixture::Dib(FourBit(false));
    EXPECT_EQ(Decoded(dib), kFourBitPixels);
}

TEST(DecodeBitmap, OneEightAndTwentyFourBitPixels) {
    // 9 pixels wide: the 1-bit row spills into a second byte.
    std::vector<uint32_t> bits1 = {1, 0, 1, 1, 0, 0, 0, 0, 1};
    // The leftmost pixel is the highest bit, so the row is stored as 0xB0, 0x80 and two bytes of
    // padding.
    Picture one{9, 1, 1, false, {0x102030, 0xA0B0C0}, bits1};
    std::vector<plat::Pixel> oneExpected;
    for (uint32_t b : bits1) oneExpected.push_back(b ? 0xA0B0C0 : 0x102030);
    EXPECT_EQ(Decoded(fixture::Bmp(one)), oneExpected);

    std::vector<uint32_t> palette(256);
    // A grey ramp: index 128 gives 0x808080, so each expected pixel can be read off its index.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101;
    Picture eight{2, 2, 8, false, palette, {0, 255, 128, 7}};
    EXPECT_EQ(Decoded(fixture::Bmp(eight)), (std::vector<plat::Pixel>{0, 0xFFFFFF, 0x808080, 0x070707}));

    // No colour table here. Each pixel is stored blue first, 0x123456 as 56 34 12, and one byte
    // pads each row to four.
    Picture rgb{1, 2, 24, false, {}, {0x123456, 0xABCDEF}};
    EXPECT_EQ(Decoded(fixture::Bmp(rgb)), (std::vector<plat::Pixel>{0x123456, 0xABCDEF}));
}

TEST(DecodeBitmap, IndexPastAShortColourTableIsBlack) {
    // Index 5 fits in 4 bits but the table has only two colours. The decoder must not read past
    // the table into the pixels.
    Picture p{2, 1, 4, false, {0xFFFFFF, 0x00FF00}, {1, 5}};
    EXPECT_EQ(Decoded(fixture::Bmp(p)), (std::vector<plat::Pixel>{0x00FF00, 0x000000}));
}

TEST(DecodeBitmap, NoInputIsRefused) {
    // Malformed files are in the table of tests/formats, which the resource compiler shares.
    plat::Surface s;
    EXPECT_FALSE(plat::res::DecodeBitmap(nullptr, 10, &s));
}

using fixture::IconPicture;

// The info header gives twice the height, 64 for 32 rows, since the colour rows and the mask rows
// follow each other. Both are stored bottom row first, so the marked corners catch a half that was
// not flipped.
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
    // Only the two marked pixels may be transparent; more would mean that the mask was read from
    // the wrong place.
    EXPECT_EQ(std::count(icon.andMask.begin(), icon.andMask.end(), 1), 2);
}

TEST(DecodeIcon, PicksThe32By32SixteenColourImage) {
    fixture::MaskedPicture small = IconPicture(16, 4), mono = IconPicture(32, 1), wanted = IconPicture(32, 4);
    // Index 10 is green, which tells this image from the blue 4-bit one and the white 1-bit one.
    // It stands last, so taking the first image would fail.
    wanted.color.pixels[0] = 10;
    Bytes file = fixture::IconFile(1, {small, mono, wanted});
    plat::IconImage icon;
    ASSERT_TRUE(plat::res::DecodeIconFile(file.data(), file.size(), &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.color[0], 0x00FF00u);

    // Without it, the nearest size wins over the colour depth.
    Bytes fallback = fixture::IconFile(1, {small, mono});
    // The 16 x 16 image has the wanted depth and comes first, yet the white 32 x 32 one is chosen.
    ASSERT_TRUE(plat::res::DecodeIconFile(fallback.data(), fallback.size(), &icon));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.color[0], 0xFFFFFFu);
}

// A cursor's directory entry holds the hot spot in the two words where an icon has its planes and
// bit count.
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
}

}  // namespace
