// GDI objects: stock objects, selection, deletion rules, descriptions and SaveDC / RestoreDC.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

using ObjectTest = GdiTest;

TEST_F(ObjectTest, StockBrushColours) {
    struct Row {
        int index;
        UINT style;
        COLORREF color;
    };
    const Row rows[] = {
        {WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
        {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
        {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, BS_NULL, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        HGDIOBJ brush = GetStockObject(row.index);
        ASSERT_NE(brush, 0);
        // A stock object keeps its handle between calls, so handles can be compared to recognise
        // it.
        EXPECT_EQ(GetStockObject(row.index), brush) << "made once";
        LOGBRUSH lb{};
        EXPECT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
        EXPECT_EQ(lb.lbStyle, row.style);
        // A null brush paints no colour, so only its style is checked.
        if (row.style == BS_SOLID) {
            EXPECT_EQ(lb.lbColor, row.color);
        }
    }
    LOGPEN lp{};
    EXPECT_EQ(GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnColor, kWhite);
    GetObject(GetStockObject(NULL_PEN), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, UINT(PS_NULL));
    // An index that names no stock object gives 0.
    EXPECT_EQ(GetStockObject(99), 0);
}

TEST_F(ObjectTest, DeletionResults) {
    MemoryDC dc(2, 2);
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    EXPECT_TRUE(DeleteObject(stock)) << "a stock object deletes without effect";
    SelectObject(dc, stock);
    RECT r{0, 0, 2, 2};
    EXPECT_NE(FillRect(dc, &r, stock), 0) << "and stays usable";
    EXPECT_EQ(GetPixel(dc, 1, 1), kBlack);

    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Deletion is refused while the DC uses the pen, and the line drawn next shows that the pen
    // still works. Once the old pen is selected again the same call succeeds.
    EXPECT_FALSE(DeleteObject(pen)) << "still selected";
    MoveTo(dc, 0, 0);
    LineTo(dc, 1, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed) << "left intact";
    EXPECT_EQ(SelectObject(dc, old), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "a freed handle is stale";
    LOGPEN lp{};
    // A stale handle is recognised by the other functions as well: GetObject copies nothing and
    // SelectObject returns 0.
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
    EXPECT_EQ(SelectObject(dc, pen), 0);

    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(0xFFF0));
    EXPECT_FALSE(DeleteObject(dc)) << "a DC is not an object";
}

TEST_F(ObjectTest, BitmapBelongsToOneMemoryDCAtATime) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(a);
    HBITMAP bitmap = CreateCompatibleBitmap(0, 4, 4);
    // The handle returned is the bitmap that a memory DC holds from the start. It is kept to be
    // compared with what the second DC returns.
    HGDIOBJ defaultBitmap = SelectObject(a, bitmap);
    ASSERT_NE(defaultBitmap, 0);
    BITMAP bm{};
    GetObject(defaultBitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory DC holds a 1 x 1 monochrome bitmap";
    // The first DC still holds the bitmap, so selecting it into another DC fails.
    EXPECT_EQ(SelectObject(b, bitmap), 0);
    EXPECT_EQ(SelectObject(a, bitmap), bitmap) << "selecting it again where it is is fine";
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_FALSE(DeleteDC(a));
    // Deleting the first DC released the bitmap. The second DC gives back the same default handle
    // as the first did, so that bitmap is shared and exempt from the rule of one DC at a time.
    EXPECT_EQ(SelectObject(b, bitmap), defaultBitmap) << "free again once its DC is gone";
    SelectObject(b, defaultBitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(b));
    EXPECT_EQ(CreateCompatibleDC(0x7777), 0);
}

TEST_F(ObjectTest, BitmapDescriptions) {
    MemoryDC colour(3, 2);
    HDC mono = CreateCompatibleDC(0);
    struct Row {
        const char* name;
        HBITMAP bitmap;
        int width, height, widthBytes, bitsPixel;
    };
    // A row of pixels is rounded up to 16 bits: 17 monochrome pixels need 3 bytes and take 4, 9
    // need 2 and take 2. At 32 bits 5 pixels take 20. A zero size gives a 1 x 1 monochrome bitmap
    // instead of failing. The bitmaps are made while this table is initialised, so both DCs must
    // exist before it.
    const Row rows[] = {
        {"colour", CreateCompatibleBitmap(colour, 5, 3), 5, 3, 20, 32},
        {"compatible with a monochrome DC", CreateCompatibleBitmap(mono, 17, 2), 17, 2, 4, 1},
        {"monochrome from bits", CreateBitmap(9, 2, 1, 1, nullptr), 9, 2, 2, 1},
        {"32-bit from bits", CreateBitmap(2, 2, 1, 32, nullptr), 2, 2, 8, 32},
        {"zero size", CreateCompatibleBitmap(colour, 0, 5), 1, 1, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BITMAP bm{};
        ASSERT_EQ(GetObject(row.bitmap, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, row.width);
        EXPECT_EQ(bm.bmHeight, row.height);
        EXPECT_EQ(bm.bmWidthBytes, row.widthBytes);
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBitsPixel, row.bitsPixel);
        EXPECT_TRUE(DeleteObject(row.bitmap));
    }
    // Neither 8 bits per pixel nor a second plane is supported, and 0 is returned.
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), 0);
    EXPECT_EQ(CreateBitmap(2, 2, 2, 1, nullptr), 0);
    DeleteDC(mono);
}

TEST_F(ObjectTest, MonochromeBitsAreWordAlignedRowsWithOneAsWhite) {
    // The leftmost pixel is the highest bit: 0xA0 is 1010 0000. Three pixels fit one byte, but the
    // second row starts at byte 2 because of the word alignment.
    const uint8_t bits[] = {0xA0, 0x00, 0x40, 0x00};  // row 0: 1 0 1, row 1: 0 1 0
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, bits);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(Picture(dc, 3, 2), Rows({".#.", "#.#"}));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(ObjectTest, DrawingOnMonochromeKeepsBlackAndWhite) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 1);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // SetPixel returns the colour as stored: a light colour becomes white and a dark one black.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(200, 180, 220)), kWhite);
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(100, 0, 40)), kBlack);
    EXPECT_EQ(GetNearestColor(dc, kRed), kBlack);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(ObjectTest, GetObjectSizes) {
    HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Some Face");
    LOGFONT lf{};
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "Some Face");
    LOGPEN lp{};
    // The size limits what is copied, and the result is the number of bytes written.
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), 4, &lp), 4) << "copies what fits";
    EXPECT_EQ(GetObject(font, 0, &lf), 0);
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(ObjectTest, SaveAndRestoreDC) {
    MemoryDC dc(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    int level = SaveDC(dc);
    // SaveDC returns the depth of the stack, counted from 1, which can be passed to RestoreDC
    // later.
    EXPECT_EQ(level, 1);
    SelectObject(dc, pen);
    SetTextColor(dc, kBlue);
    SetBkMode(dc, TRANSPARENT);
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetBkColor(dc, kRed);
    // -1 takes back the newest state only. The red background, set after the second save, goes
    // away, while the blue text, set before it, stays.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(GetTextColor(dc), kBlue);
    // Returning to level 1 also undoes the pen, the mode and the clip that were set after the
    // first save.
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // While the clip was narrowed to one pixel, reading (1, 1) would have given CLR_INVALID.
    EXPECT_EQ(GetPixel(dc, 1, 1), kWhite) << "clip restored";
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    // The second saved state held the pen. Deletion succeeds because that state was dropped and
    // the DC has its black pen back.
    EXPECT_TRUE(DeleteObject(pen)) << "no longer held by a saved state";
    EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing saved any more";
    EXPECT_FALSE(RestoreDC(0, -1));
}

TEST_F(ObjectTest, AttributeDefaultsAndBadHandles) {
    MemoryDC dc(1, 1);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // The setter returns the previous value, which shows the default mode without a separate
    // getter.
    EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
    EXPECT_EQ(SetTextColor(0, kRed), CLR_INVALID);
    EXPECT_EQ(GetBkColor(0x4321), CLR_INVALID);
    // A background mode that is neither OPAQUE nor TRANSPARENT is refused with 0.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    // A memory DC reports the size of the screen, 64 x 48 from the fixture's SetUp, and not that
    // of its 1 x 1 bitmap.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 48);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
    HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(font, GetStockObject(SYSTEM_FONT)) << "every DC starts with the system font";
}

TEST_F(ObjectTest, ResetFreesEverything) {
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ stock = GetStockObject(WHITE_BRUSH);
    HDC dc = CreateCompatibleDC(0);
    // Objects, DCs and stock objects all end here, so a handle kept from before must not be used
    // again.
    plat::gdi::Reset();
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_NE(GetStockObject(WHITE_BRUSH), 0);
    // The new stock brush has another handle than the old one, so stock handles must be fetched
    // again after a reset.
    EXPECT_NE(GetStockObject(WHITE_BRUSH), stock) << "stock objects are made again";
}

}  // namespace
