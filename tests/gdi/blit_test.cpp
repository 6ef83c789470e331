// PatBlt and BitBlt: raster operations, clipping, the source edge, overlap and the
// monochrome / colour rules.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

using BlitTest = GdiTest;

// A 2 x 1 source of black and red, and a destination of white and blue, combined by each ROP.
TEST_F(BlitTest, RasterOperations) {
    struct Row {
        const char* name;
        DWORD rop;
        COLORREF first, second;  // black over white, red over blue
    };
    // The operations work on the bits of the colours. Red over blue with SRCPAINT is FF0000 |
    // 0000FF = FF00FF, and NOTSRCCOPY turns red into 00FFFF. SRCERASE gives red & ~blue = FF0000 &
    // FFFF00 = FF0000.
    const Row rows[] = {
        {"SRCCOPY", SRCCOPY, kBlack, kRed},
        {"SRCPAINT", SRCPAINT, kWhite, RGB(255, 0, 255)},
        {"SRCAND", SRCAND, kBlack, kBlack},
        {"SRCINVERT", SRCINVERT, kWhite, RGB(255, 0, 255)},
        {"NOTSRCCOPY", NOTSRCCOPY, kWhite, RGB(0, 255, 255)},
        {"DSTINVERT", DSTINVERT, kBlack, RGB(255, 255, 0)},
        {"BLACKNESS", BLACKNESS, kBlack, kBlack},
        {"WHITENESS", WHITENESS, kWhite, kWhite},
        {"PATCOPY (red brush)", PATCOPY, kRed, kRed},
        {"MERGECOPY (src and red brush)", MERGECOPY, kBlack, kRed},
        {"SRCERASE (src and not dst)", SRCERASE, kBlack, kRed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New bitmaps for each row keep one operation's result out of the next. Both start white,
        // so the destination needs only its second pixel set.
        MemoryDC src(2, 1), dst(2, 1);
        SetPixel(src, 0, 0, kBlack);
        SetPixel(src, 1, 0, kRed);
        SetPixel(dst, 1, 0, kBlue);
        HBRUSH red = CreateSolidBrush(kRed);
        // PATCOPY and MERGECOPY read this brush; the other rows give the same result with any
        // brush.
        SelectObject(dst, red);
        EXPECT_TRUE(BitBlt(dst, 0, 0, 2, 1, src, 0, 0, row.rop));
        EXPECT_EQ(GetPixel(dst, 0, 0), row.first);
        EXPECT_EQ(GetPixel(dst, 1, 0), row.second);
        // The brush has to leave the DC first, since a selected object is not deleted.
        SelectObject(dst, GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
    }
}

TEST_F(BlitTest, PatBltUsesTheBrushAndRefusesSourceOperations) {
    // The bitmap starts red. The first call covers x 1 and 2, from 3 - 2 up to but not including
    // 3. PATINVERT with black is an XOR with 0 and leaves the red alone. DSTINVERT turns red into
    // cyan, which Picture can only show as '?', so the exact colour is checked separately.
    MemoryDC dc(4, 2, kRed);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 3, 0, -2, 1, PATCOPY));  // a negative width extends leftwards
    EXPECT_TRUE(PatBlt(dc, 0, 1, 2, 1, PATINVERT));
    EXPECT_TRUE(PatBlt(dc, 2, 1, 2, 1, DSTINVERT));
    EXPECT_EQ(Picture(dc), Rows({"r##r", "rr??"}));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 255, 255));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 4, 2, PATCOPY));
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed) << "the null brush paints nothing";
}

TEST_F(BlitTest, OnlyTheSourceThatExistsIsCopiedAndTheDestinationClips) {
    MemoryDC src(2, 2, kBlack), dst(5, 4);
    IntersectClipRect(dst, 0, 0, 5, 3);
    // Destination (1, 1) takes source (0, 0). Column 0 and row 0 would read source coordinate -1,
    // where there is no pixel, and keep their white.
    EXPECT_TRUE(BitBlt(dst, 0, 0, 5, 4, src, -1, -1, SRCCOPY));
    // Row 3 is outside the clip, so GetPixel reports it as invalid and Picture prints '?'. The
    // escape \? is a plain question mark, which makes five of them.
    EXPECT_EQ(Picture(dst), Rows({".....", ".##..", ".##..", "????\?"}));
    EXPECT_FALSE(BitBlt(dst, 0, 0, 1, 1, 0, 0, 0, SRCCOPY)) << "a source operation needs a DC";
    EXPECT_TRUE(BitBlt(dst, 0, 0, 1, 1, 0, 0, 0, BLACKNESS)) << "others do not";
    EXPECT_EQ(GetPixel(dst, 0, 0), kBlack);
}

TEST_F(BlitTest, OverlappingCopyWithinOneSurface) {
    MemoryDC dc(5, 1);
    SetPixel(dc, 0, 0, kRed);
    SetPixel(dc, 1, 0, kBlue);
    SetPixel(dc, 2, 0, kBlack);
    // Source and destination share x 1 and 2. Copying in place from left to right would spread the
    // red and give "rrrr."; the source has to be read as it was before the call.
    EXPECT_TRUE(BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(dc), Rows({"rrb#."}));
    // The opposite shift fails for a right-to-left copy, which would spread the white of x 4.
    // Together the two calls rule out any fixed direction.
    EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 1, dc, 1, 0, SRCCOPY));
    EXPECT_EQ(Picture(dc), Rows({"rb#.."}));
}

TEST_F(BlitTest, MonochromeToColourUsesTextAndBackgroundColours) {
    const uint8_t bits[] = {0x40, 0x00};  // 0 1 0
    HBITMAP mono = CreateBitmap(3, 1, 1, 1, bits);
    HDC src = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(src, mono);
    MemoryDC dst(3, 1);
    // The colours come from the destination DC: 0 bits take its text colour and 1 bits its
    // background colour, so 0 1 0 becomes red, blue, red.
    SetTextColor(dst, kRed);
    SetBkColor(dst, kBlue);
    EXPECT_TRUE(BitBlt(dst, 0, 0, 3, 1, src, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(dst), Rows({"rbr"}));
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(mono);
}

TEST_F(BlitTest, ColourToMonochromeMakesTheBackgroundColourWhite) {
    MemoryDC src(3, 1, kRed);
    SetPixel(src, 1, 0, kBlue);
    SetPixel(src, 2, 0, kWhite);
    // Here the source DC's background colour decides. Pixels equal to it become white and the
    // others black, even the white one at x 2.
    SetBkColor(src, kBlue);
    HDC dst = CreateCompatibleDC(0);
    // A new memory DC holds a monochrome bitmap, so a bitmap compatible with it is monochrome as
    // well.
    HBITMAP mono = CreateCompatibleBitmap(dst, 3, 1);
    HGDIOBJ old = SelectObject(dst, mono);
    EXPECT_TRUE(BitBlt(dst, 0, 0, 3, 1, src, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(dst, 3, 1), Rows({"#.#"}));
    SelectObject(dst, old);
    DeleteDC(dst);
    DeleteObject(mono);
}

TEST_F(BlitTest, BitmapFromSurfaceDrawsItsPixels) {
    // Surfaces hold 0xRRGGBB while a COLORREF keeps red in its low byte, so 0xFF0000 is red here.
    plat::Surface pixels(2, 1, 0xFF0000);
    pixels.At(1, 0) = 0x0000FF;
    HBITMAP bitmap = plat::gdi::CreateBitmapFromSurface(pixels);
    ASSERT_NE(bitmap, 0);
    ASSERT_NE(plat::gdi::BitmapPixels(bitmap), nullptr);
    EXPECT_EQ(plat::gdi::BitmapPixels(bitmap)->At(1, 0), 0x0000FFu);
    // A valid handle of another kind yields null, so the result also tells whether a handle is a
    // bitmap.
    EXPECT_EQ(plat::gdi::BitmapPixels(GetStockObject(BLACK_PEN)), nullptr);
    HDC src = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(src, bitmap);
    MemoryDC dst(3, 1);
    BitBlt(dst, 1, 0, 2, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(dst), Rows({".rb"}));
    SelectObject(src, old);
    DeleteDC(src);
    EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
