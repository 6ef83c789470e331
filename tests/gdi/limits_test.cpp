// Sizes and coordinates far outside anything a screen shows fail or are taken at the edge of the
// 16-bit coordinate space; none of them may exhaust memory, hang or overflow.
#include <climits>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;
using gdi_test::MemoryDC;

class LimitsTest : public GdiTest {};

TEST_F(LimitsTest, BitmapsTooLargeForMemoryFail) {
    EXPECT_EQ(CreateCompatibleBitmap(0, 100000, 100000), 0);
    EXPECT_EQ(CreateCompatibleBitmap(0, 16385, 1), 0);
    EXPECT_EQ(CreateBitmap(INT_MAX, 2, 1, 1, nullptr), 0);
    HBITMAP fits = CreateCompatibleBitmap(0, 4096, 4096);
    EXPECT_NE(fits, 0);
    DeleteObject(fits);
}

TEST_F(LimitsTest, HugeLinesAndPensDrawOnlyWhatShows) {
    MemoryDC dc(16, 16);
    HPEN wide = CreatePen(PS_SOLID, 200000, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, wide);
    MoveTo(dc, 8, 8);
    EXPECT_TRUE(LineTo(dc, 9, 8));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(wide);
    MoveTo(dc, INT_MIN + 5, 4);
    EXPECT_TRUE(LineTo(dc, INT_MAX - 5, 4));
    EXPECT_EQ(GetPixel(dc, 10, 4), RGB(0, 0, 0));
    EXPECT_TRUE(Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
}

TEST_F(LimitsTest, HugeFontSizesAreBounded) {
    for (int height : {INT_MIN, -30000, 30000, INT_MAX}) {
        SCOPED_TRACE(height);
        HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "arial");
        ASSERT_NE(font, 0);
        MemoryDC dc(8, 8);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_LE(tm.tmHeight, 4096);
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

}  // namespace
