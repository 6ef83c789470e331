// The icon exporter: the pictures of an icon file decoded with their masks, and each size of the
// theme made by whole-number scaling, never by blending pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../res/image_builder.h"
#include "icons/icon_export.h"

namespace {

using fixture::MaskedPicture;
using icons::Rgba;

// The pixel as 0xRRGGBBAA.
uint32_t Value(const Rgba& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

std::vector<Rgba> Decode(const std::vector<MaskedPicture>& pictures) {
    const fixture::Bytes file = fixture::IconFile(1, pictures);
    std::vector<Rgba> images;
    std::string error;
    EXPECT_TRUE(icons::DecodeIcon(file.data(), file.size(), &images, &error)) << error;
    return images;
}

// A square picture of side pixels at 4 bits whose pixel (x, y) has colour index (x + y * side)
// % 16, all opaque.
MaskedPicture Numbered(int side) {
    MaskedPicture m = fixture::IconPicture(side, 4);
    for (size_t i = 0; i < m.color.pixels.size(); ++i) m.color.pixels[i] = uint32_t(i % 16);
    return m;
}

// The standard colour of index i, opaque, as 0xRRGGBBAA.
uint32_t Standard(uint32_t i) { return fixture::StandardPalette()[i] << 8 | 0xFF; }

// A whole 8-bit colour table (an icon's DIB lists none as used, so all 256 are there).
std::vector<uint32_t> Palette256(uint32_t first, uint32_t second) {
    std::vector<uint32_t> palette(256, 0);
    palette[0] = first;
    palette[1] = second;
    return palette;
}

TEST(IconExport, DecodesEachDepthWithItsMask) {
    const struct {
        int bits;
        std::vector<uint32_t> palette;
        std::vector<uint32_t> pixels;  // 2 x 2
        std::vector<uint32_t> mask;
        std::vector<uint32_t> expected;  // 0xRRGGBBAA
    } rows[] = {
        // Mask 1 over black shows the screen (transparent); over another colour it inverts the
        // screen, which a picture shows as black.
        {4, fixture::StandardPalette(), {9, 0, 0, 15}, {0, 1, 0, 1},
         {0xFF0000FF, 0x00000000, 0x000000FF, 0x000000FF}},
        {1, {0x000000, 0xFFFFFF}, {1, 0, 0, 1}, {0, 0, 1, 0},
         {0xFFFFFFFF, 0x000000FF, 0x00000000, 0xFFFFFFFF}},
        {8, Palette256(0x102030, 0x405060), {1, 0, 1, 0}, {0, 0, 0, 0},
         {0x405060FF, 0x102030FF, 0x405060FF, 0x102030FF}},
        {24, {}, {0x123456, 0xABCDEF, 0x000000, 0x010203}, {0, 0, 0, 0},
         {0x123456FF, 0xABCDEFFF, 0x000000FF, 0x010203FF}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("bits " + std::to_string(row.bits));
        MaskedPicture m;
        m.color = {2, 2, row.bits, false, row.palette, row.pixels};
        m.mask = row.mask;
        const std::vector<Rgba> images = Decode({m});
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(images[0].width, 2);
        ASSERT_EQ(images[0].height, 2);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Value(images[0], i % 2, i / 2), row.expected[i]) << "pixel " << i;
    }
}

TEST(IconExport, RefusesAFileThatBreaksTheRules) {
    fixture::Bytes file = fixture::IconFile(1, {Numbered(4)});
    file.resize(file.size() - 1);  // the image runs past the end
    std::vector<Rgba> images;
    std::string error;
    EXPECT_FALSE(icons::DecodeIcon(file.data(), file.size(), &images, &error));
    EXPECT_FALSE(error.empty());
    const fixture::Bytes cursor = fixture::IconFile(2, {Numbered(4)});
    EXPECT_FALSE(icons::DecodeIcon(cursor.data(), cursor.size(), &images, &error));
}

// Every output pixel is one source pixel, or transparent around a picture that does not fill
// the square. source(x, y) gives the source pixel that output pixel (x, y) must be, as the
// index of the numbered 4 x 4 (or 2 x 2) picture's colour, or -1 for transparent.
TEST(IconExport, EachSizeIsTheArtScaledByWholeNumbers) {
    const struct {
        const char* rule;
        std::vector<int> sides;  // the file's images
        int size;
        int (*source)(int x, int y);
        int sourceSide;
    } rows[] = {
        {"exact size", {4}, 4, [](int x, int y) { return x + 4 * y; }, 4},
        {"twice", {4}, 8, [](int x, int y) { return x / 2 + 4 * (y / 2); }, 4},
        {"centred with a margin", {4}, 6,
         [](int x, int y) { return x < 1 || y < 1 || x > 4 || y > 4 ? -1 : (x - 1) + 4 * (y - 1); }, 4},
        {"halved: the pixel under each centre", {4}, 2, [](int x, int y) { return (2 * x + 1) + 4 * (2 * y + 1); }, 4},
        {"the exact image among others", {4, 2}, 2, [](int x, int y) { return x + 2 * y; }, 2},
        {"a smaller image that divides before one that fits", {4, 2}, 6,
         [](int x, int y) { return x / 3 + 2 * (y / 3); }, 2},
        {"the largest image that divides", {2, 4}, 8, [](int x, int y) { return x / 2 + 4 * (y / 2); }, 4},
        {"the smallest image sampled down", {4, 2}, 1, [](int, int) { return 1 + 2 * 1; }, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rule);
        std::vector<MaskedPicture> pictures;
        for (int side : row.sides) pictures.push_back(Numbered(side));
        const Rgba out = icons::IconAtSize(Decode(pictures), row.size);
        ASSERT_EQ(out.width, row.size);
        ASSERT_EQ(out.height, row.size);
        for (int y = 0; y < row.size; ++y)
            for (int x = 0; x < row.size; ++x) {
                const int index = row.source(x, y);
                const uint32_t expected = index < 0 ? 0 : Standard(uint32_t(index) % 16);
                ASSERT_EQ(Value(out, x, y), expected) << "pixel (" << x << ", " << y << ") of " << row.sourceSide;
            }
    }
}

}  // namespace
