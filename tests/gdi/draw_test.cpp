// Lines, rectangles, pixels and the rectangle helpers, pixel by pixel.
#include "core/screen.h"
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

using DrawTest = GdiTest;

TEST_F(DrawTest, LineLeavesOutItsEndPointAndMovesThePosition) {
    MemoryDC dc(6, 4);
    // MoveTo returns the previous position, x in the low word and y in the high word; a new DC
    // starts at (0, 0).
    EXPECT_EQ(MoveTo(dc, 1, 1), DWORD(MAKELONG(0, 0)));
    EXPECT_TRUE(LineTo(dc, 4, 1));
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(MAKELONG(4, 1)));
    // The first line drew x 1 to 3. This one starts with the missing (4, 1), adds (4, 2) and
    // leaves out (4, 3).
    EXPECT_TRUE(LineTo(dc, 4, 3));  // joins at (4, 1), which is drawn once
    EXPECT_EQ(MoveTo(dc, 0, 0), DWORD(MAKELONG(4, 3)));
    EXPECT_EQ(Picture(dc), Rows({"......",
                                 ".####.",
                                 "....#.",
                                 "......"}));
}

TEST_F(DrawTest, LinesInEveryDirection) {
    struct Row {
        int x0, y0, x1, y1;
        const char* name;
        std::string expected;
    };
    // The end point is left out in each direction: from x 3 to 0 the pixels 3, 2 and 1 are drawn.
    // A line that ends where it starts therefore draws nothing.
    const Row rows[] = {
        {3, 0, 0, 0, "leftwards", Rows({".###", "....", "....", "...."})},
        {0, 3, 0, 0, "upwards", Rows({"....", "#...", "#...", "#..."})},
        {0, 0, 3, 3, "diagonal", Rows({"#...", ".#..", "..#.", "...."})},
        {2, 2, 2, 2, "empty", Rows({"....", "....", "....", "...."})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryDC dc(4, 4);
        MoveTo(dc, row.x0, row.y0);
        LineTo(dc, row.x1, row.y1);
        EXPECT_EQ(Picture(dc), row.expected);
    }
}

TEST_F(DrawTest, NullPenDrawsNoLineButMoves) {
    MemoryDC dc(4, 2);
    SelectObject(dc, GetStockObject(NULL_PEN));
    MoveTo(dc, 0, 0);
    // Code that draws a chain of lines relies on the position advancing even when the pen leaves
    // no mark.
    LineTo(dc, 4, 0);
    EXPECT_EQ(GetCurrentPosition(dc), DWORD(MAKELONG(4, 0)));
    EXPECT_EQ(Picture(dc), Rows({"....", "...."}));
}

TEST_F(DrawTest, WidePenIsASquareCentredOnTheLine) {
    MemoryDC dc(6, 5);
    HPEN pen = CreatePen(PS_SOLID, 3, kBlack);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, 1, 2);
    // The line's own pixels are x 1 to 3 at y 2. A 3 x 3 square around each reaches one pixel
    // further on every side, which covers x 0 to 4 and y 1 to 3.
    LineTo(dc, 4, 2);
    // The pen must be out of the DC before DeleteObject, which refuses a selected pen.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(Picture(dc), Rows({"......",
                                 "#####.",
                                 "#####.",
                                 "#####.",
                                 "......"}));
}

TEST_F(DrawTest, XorPenTwiceRestores) {
    MemoryDC dc(4, 1, kRed);
    SetROP2(dc, R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, kWhite);
    SelectObject(dc, pen);
    MoveTo(dc, 0, 0);
    LineTo(dc, 2, 0);
    // Red XOR white is FF0000 ^ FFFFFF = 00FFFF. The same line drawn again applies the same XOR
    // and brings the red back.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 255));
    EXPECT_EQ(GetPixel(dc, 2, 0), kRed);
    MoveTo(dc, 0, 0);
    LineTo(dc, 2, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    // SetROP2 returns the mode it replaces. R2_NOT inverts the pixel whatever the pen's colour,
    // and the line from 3 to 4 covers pixel 3 alone.
    EXPECT_EQ(SetROP2(dc, R2_NOT), R2_XORPEN);
    MoveTo(dc, 3, 0);
    LineTo(dc, 4, 0);
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 255, 255));
}

TEST_F(DrawTest, RectangleOutlineAndFill) {
    MemoryDC dc(7, 6);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(dc, red);
    // Right and bottom are exclusive: the outline runs along x 1 and 5 and y 1 and 4, and the
    // brush fills x 2 to 4 and y 2 to 3.
    EXPECT_TRUE(Rectangle(dc, 1, 1, 6, 5));
    EXPECT_EQ(Picture(dc), Rows({".......",
                                 ".#####.",
                                 ".#rrr#.",
                                 ".#rrr#.",
                                 ".#####.",
                                 "......."}));
}

TEST_F(DrawTest, RectangleEdgeCases) {
    struct Row {
        const char* name;
        // An index for GetStockObject, not a pen handle.
        int pen;
        int l, t, r, b;
        std::string expected;
    };
    // The null pen row with right 4 and bottom 3 fills x 0 to 2 and y 0 to 1. A rectangle from x 1
    // to 2 has no inside, so only the pen's column shows. Reversed corners are put in order first,
    // so (4, 4, 1, 1) draws x and y 1 to 3.
    const Row rows[] = {
        // Without a pen the fill stops one pixel short on the right and bottom.
        {"null pen", NULL_PEN, 0, 0, 4, 3, Rows({"rrr..", "rrr..", ".....", "....."})},
        {"one pixel wide shows as a line", BLACK_PEN, 1, 0, 2, 3,
         Rows({".#...", ".#...", ".#...", "....."})},
        {"corners given in reverse", BLACK_PEN, 4, 4, 1, 1,
         Rows({".....", ".###.", ".#r#.", ".###."})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryDC dc(5, 4);
        SelectObject(dc, GetStockObject(row.pen));
        HBRUSH red = CreateSolidBrush(kRed);
        SelectObject(dc, red);
        Rectangle(dc, row.l, row.t, row.r, row.b);
        EXPECT_EQ(Picture(dc), row.expected);
    }
}

// A NULL_PEN Rectangle(0, 0, 11, 11) fills x 0..9 and y 0..9.
TEST_F(DrawTest, NullPenRectangleFillsOneShortOfRightAndBottom) {
    // The bitmap reaches to 11, so the check also covers row and column 10, where a pen would have
    // drawn the outline, and those beyond the rectangle.
    MemoryDC dc(12, 12);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 0, 0, 11, 11);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(GetPixel(dc, x, y), x <= 9 && y <= 9 ? kBlack : kWhite);
        }
}

TEST_F(DrawTest, NullBrushRectangleKeepsTheInside) {
    MemoryDC dc(4, 4, kRed);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The outline is black because a new DC has the black pen selected; only the brush was
    // replaced.
    Rectangle(dc, 0, 0, 4, 4);
    EXPECT_EQ(Picture(dc), Rows({"####", "#rr#", "#rr#", "####"}));
}

TEST_F(DrawTest, PaletteIndexColours) {
    struct Row {
        int index;
        COLORREF rgb;
    };
    const Row rows[] = {{7, RGB(192, 192, 192)}, {10, RGB(255, 251, 240)}, {12, RGB(128, 128, 128)}};
    MemoryDC dc(1, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        // SetPixel returns the colour that was stored, so the palette index comes back as plain
        // RGB.
        EXPECT_EQ(SetPixel(dc, 0, 0, PALETTEINDEX(row.index)), row.rgb);
        EXPECT_EQ(GetPixel(dc, 0, 0), row.rgb);
        HBRUSH brush = CreateSolidBrush(PALETTEINDEX(row.index));
        // Blackening the pixel makes sure that the colour read below comes from FillRect and not
        // from the SetPixel before.
        SetPixel(dc, 0, 0, kBlack);
        RECT r{0, 0, 1, 1};
        FillRect(dc, &r, brush);
        EXPECT_EQ(GetPixel(dc, 0, 0), row.rgb);
        EXPECT_TRUE(DeleteObject(brush));
    }
    // GetNearestColor also resolves the two special COLORREF forms and returns them without their
    // flag in the high byte.
    EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(12)), RGB(128, 128, 128));
    EXPECT_EQ(GetNearestColor(dc, PALETTERGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST_F(DrawTest, PixelsOutsideTheTargetOrClipAreInvalid) {
    MemoryDC dc(3, 3);
    EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 0, 3, kBlack), CLR_INVALID);
    // From here the clip matters as well as the size: (0, 0) is inside the bitmap but now reads as
    // invalid.
    IntersectClipRect(dc, 1, 1, 3, 3);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 1, 1, kRed), kRed);
    EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
}

TEST_F(DrawTest, FillFrameAndInvert) {
    MemoryDC dc(6, 5);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 6, 5}, inner{1, 1, 5, 4};
    // The frame is one pixel thick and lies inside the rectangle, on x 1 and 4 and y 1 and 3.
    EXPECT_NE(FrameRect(dc, &inner, red), 0);
    EXPECT_EQ(Picture(dc), Rows({"......", ".rrrr.", ".r..r.", ".rrrr.", "......"}));
    // White becomes black and red becomes cyan, which Picture prints as '?'; the exact colour is
    // checked next.
    InvertRect(dc, &all);
    EXPECT_EQ(Picture(dc), Rows({"######", "#????#", "#?##?#", "#????#", "######"}));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 255));
    EXPECT_NE(FillRect(dc, &inner, red), 0);
    EXPECT_EQ(Picture(dc), Rows({"######", "#rrrr#", "#rrrr#", "#rrrr#", "######"}));
    EXPECT_EQ(FillRect(dc, &inner, 0), 0);
    EXPECT_EQ(FillRect(dc, &inner, dc), 0);  // a DC is not a brush
}

TEST_F(DrawTest, FocusRectInvertsEveryOtherPixelAndTwiceRestores) {
    MemoryDC dc(6, 4);
    RECT r{0, 0, 6, 4};
    // Of the border pixels those with an even x + y are inverted: x 0, 2, 4 in the top row, (5,
    // 1), (0, 2), and x 1, 3, 5 in the bottom row.
    DrawFocusRect(dc, &r);
    EXPECT_EQ(Picture(dc), Rows({"#.#.#.",
                                 ".....#",
                                 "#.....",
                                 ".#.#.#"}));
    DrawFocusRect(dc, &r);
    EXPECT_EQ(Picture(dc), Rows({"......", "......", "......", "......"}));
}

TEST_F(DrawTest, SystemColorBrushIsStock) {
    HBRUSH face = plat::gdi::SystemColorBrush(COLOR_BTNSHADOW);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(face, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(128, 128, 128));
    // Deletion reports success but changes nothing, so the next request returns the same handle.
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(plat::gdi::SystemColorBrush(COLOR_BTNSHADOW), face);
    EXPECT_EQ(plat::gdi::SystemColorBrush(99), 0);
}

TEST_F(DrawTest, ClipRectsNarrowDrawing) {
    MemoryDC dc(6, 3);
    EXPECT_EQ(IntersectClipRect(dc, 1, 0, 5, 3), SIMPLEREGION);
    // The hole at x 2 and 3 of row 1 makes the region complex. It touches no edge, so the bounding
    // box still runs from 1 to 5.
    EXPECT_EQ(ExcludeClipRect(dc, 2, 1, 4, 2), COMPLEXREGION);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    RECT all{0, 0, 6, 3};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Pixels outside the clip area read as invalid ('?').
    EXPECT_EQ(Picture(dc), Rows({"?####?", "?#??#?", "?####?"}));
    EXPECT_EQ(GetPixel(dc, 2, 1), CLR_INVALID);
    // The new rectangle does not meet the current clip area, so nothing is left to draw on.
    EXPECT_EQ(IntersectClipRect(dc, 10, 10, 12, 12), NULLREGION);
}

TEST_F(DrawTest, OriginsShiftLogicalCoordinates) {
    MemoryDC dc(4, 4);
    // A device coordinate is the logical one minus the window origin plus the viewport origin.
    // With the viewport at (2, 1), the red pixel at logical (0, 0) lands at (2, 1).
    EXPECT_EQ(SetViewportOrg(dc, 2, 1), DWORD(MAKELONG(0, 0)));
    SetPixel(dc, 0, 0, kRed);
    EXPECT_EQ(SetWindowOrg(dc, 1, 1), DWORD(MAKELONG(0, 0)));
    SetPixel(dc, 1, 2, kBlue);  // lands at 2 - 1 + 1, 1 - 1 + 2
    // Picture reads through logical coordinates too, so both origins return to zero before the
    // comparison.
    SetViewportOrg(dc, 0, 0);
    SetWindowOrg(dc, 0, 0);
    EXPECT_EQ(Picture(dc), Rows({"....", "..r.", "..b.", "...."}));
}

class ScreenDrawTest : public GdiTest {};

TEST_F(ScreenDrawTest, ScreenDCDrawsAtItsOriginWithinItsVisibleAreaAndMarksDirty) {
    plat::screen::Pixels().Fill({0, 0, 64, 48}, 0xFFFFFF);
    // Discards what was recorded so far, so that the later call returns only the area changed by
    // FillRect.
    plat::screen::TakeDirty();
    plat::Region visible(plat::Rect{10, 10, 20, 20});
    visible.Subtract(plat::Rect{15, 10, 20, 15});  // covered by another window
    // The visible region is in screen coordinates, while drawing is relative to the origin (10,
    // 10). The rectangle from -5 to 30 thus covers screen 5 to 40, and only the region limits it.
    HDC dc = plat::gdi::CreateScreenDC({10, 10}, visible, 77);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(plat::gdi::ScreenDCOwner(dc), 77);
    RECT r{-5, -5, 30, 30};
    FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    auto& screen = plat::screen::Pixels();
    EXPECT_EQ(screen.At(10, 10), 0u);
    EXPECT_EQ(screen.At(19, 19), 0u);
    EXPECT_NE(screen.At(9, 10), 0u);
    EXPECT_NE(screen.At(16, 12), 0u);  // covered
    EXPECT_NE(screen.At(20, 19), 0u);
    std::vector<plat::Rect> dirty = plat::screen::TakeDirty();
    ASSERT_FALSE(dirty.empty());
    plat::Rect all;
    // The area may arrive in several rectangles, so their union is compared. The covered corner
    // lies within the bounds and does not make them smaller.
    for (const plat::Rect& d : dirty) all = all.Union(d);
    EXPECT_EQ(all, (plat::Rect{10, 10, 20, 20}));

    EXPECT_EQ(SelectObject(dc, CreateCompatibleBitmap(dc, 2, 2)), 0) << "no bitmap on a screen DC";
    EXPECT_FALSE(DeleteDC(dc)) << "screen DCs are released, not deleted";
    // This call replaces the origin together with the visible area, so logical (1, 1) is now
    // screen (1, 1).
    plat::gdi::SetScreenDCClip(dc, {0, 0}, plat::Region(plat::Rect{0, 0, 2, 2}));
    SetPixel(dc, 1, 1, kRed);
    EXPECT_EQ(screen.At(1, 1), 0xFF0000u);
    EXPECT_TRUE(plat::gdi::ReleaseScreenDC(dc));
    // The first release ended the handle, so a second one fails and reading through it gives
    // CLR_INVALID.
    EXPECT_FALSE(plat::gdi::ReleaseScreenDC(dc));
    EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
}

TEST_F(ScreenDrawTest, MaskedImageDrawsByAndXorWithinTheClip) {
    MemoryDC dc(3, 1, kRed);
    plat::MaskedImage image;
    image.width = 3;
    image.height = 1;
    // Each pixel becomes (destination & mask) ^ colour. Mask 0 replaces it with the colour, mask 1
    // with black keeps it, and mask 1 with white inverts it. The clip set below leaves out the
    // third pixel.
    image.andMask = {0, 1, 1};
    image.color = {0x0000FF, 0x000000, 0xFFFFFF};
    IntersectClipRect(dc, 0, 0, 2, 1);
    EXPECT_TRUE(plat::gdi::DrawMaskedImage(dc, 0, 0, image));
    EXPECT_EQ(GetPixel(dc, 0, 0), kBlue);  // replaced
    EXPECT_EQ(GetPixel(dc, 1, 0), kRed);   // transparent
    EXPECT_FALSE(plat::gdi::DrawMaskedImage(0, 0, 0, image));
}

}  // namespace
