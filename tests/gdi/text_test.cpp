// Text: font sizing and metrics, what TextOut draws against what GetTextExtent measures, the
// background modes, ExtTextOut's rectangle, and UTF-8 with bad bytes.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi/fonts.h"
#include "gdi/utf8.h"
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

using TextTest = GdiTest;

// Follows the GDI sign rule for height: positive asks for the whole cell, negative for the em
// alone, 0 for a default. A width of 0 keeps the natural proportions. The caller owns the handle
// and has to select another font before deleting it.
HFONT Arial(int height, int width, int weight = FW_NORMAL) {
    return CreateFont(height, width, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY,
                      0, "arial");
}

// A failed call is recorded but does not stop the test; the zeroed struct then makes the caller's
// comparisons fail on zeros rather than on garbage.
TEXTMETRIC Metrics(HDC dc) {
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    return tm;
}

// The smallest rectangle holding every pixel that is not the background.
RECT InkBox(HDC dc, int w, int h, COLORREF background) {
    // Starts inside out, so the first ink pixel sets all four sides. A blank bitmap keeps left = w
    // and right = 0, which is how a caller can tell that nothing was drawn.
    RECT box{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(dc, x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive, as in any RECT: a single ink pixel at (5, 7)
                // gives {5, 7, 6, 8}.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

TEST_F(TextTest, ArialMapsToItsStandInAndIsSizedByCellAndAverageWidth) {
    MemoryDC dc(4, 4);
    HFONT font = Arial(16, 8);
    SelectObject(dc, font);
    TEXTMETRIC tm = Metrics(dc);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmInternalLeading, 2);  // a 14 pixel em in a 16 pixel cell
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    char face[LF_FACESIZE] = {};
    int copied = GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, "Liberation Sans");
    // With a buffer, the count leaves out the terminator: 15 for this name. The null-buffer query
    // in the system font test does count it.
    EXPECT_EQ(copied, int(std::strlen(face)));
    // A font must not be deleted while a DC still has it selected, so the stock font goes in
    // first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(TextTest, HeightsAndWidths) {
    struct Row {
        const char* name;
        int height, width;
        int cell, internalLeading, aveCharWidth;
    };
    // Natural width scales with the em: 904 * 14 / 2048 = 6.2 gives 6, and 904 * 20 / 2048 = 8.8
    // gives 9. A negative height adds the internal leading to reach the cell: 20 + 2 = 22.
    const Row rows[] = {
        {"cell 16, natural width", 16, 0, 16, 2, 6},  // 904 / 2048 of a 14 pixel em
        {"em 20", -20, 0, 22, 2, 9},
        {"default height", 0, 0, 16, 2, 6},
        {"cell 13, width 5", 13, 5, 13, 2, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryDC dc(1, 1);
        HFONT font = Arial(row.height, row.width);
        SelectObject(dc, font);
        TEXTMETRIC tm = Metrics(dc);
        EXPECT_EQ(tm.tmHeight, row.cell);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, row.cell);
        EXPECT_EQ(tm.tmInternalLeading, row.internalLeading);
        EXPECT_EQ(tm.tmAveCharWidth, row.aveCharWidth);
        // The extent packs the height in the high word and the width in the low word. The height
        // is the cell's, even for a letter as low as x.
        EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), row.cell);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

// A width stretches the face: lower-case text grows with the average width asked for.
TEST_F(TextTest, WidthStretchesTheFace) {
    MemoryDC dc(1, 1);
    const char* sample = "the quick brown fox jumps over the lazy dog";
    HFONT natural = Arial(16, 0), wide = Arial(16, 8);
    SelectObject(dc, natural);
    double a = LOWORD(GetTextExtent(dc, sample, -1));
    SelectObject(dc, wide);
    double b = LOWORD(GetTextExtent(dc, sample, -1));
    // 904 * 14 / 2048 is the unrounded natural average, about 6.18, so the expected stretch is 8 /
    // 6.18 = 1.29. The tolerance leaves room for advances rounded to whole pixels.
    EXPECT_NEAR(b / a, 8.0 / (904.0 * 14 / 2048), 0.1);
    // The sample has 43 characters, so the stretched line may measure from 301 to 387 pixels.
    EXPECT_NEAR(b / std::strlen(sample), 8.0, 1.0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(natural);
    DeleteObject(wide);
}

TEST_F(TextTest, SystemFontHasASixteenPixelCell) {
    MemoryDC dc(1, 1);
    // Nothing has been selected, so this reads the font a new DC starts with.
    TEXTMETRIC tm = Metrics(dc);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_GT(tm.tmAveCharWidth, 5);
    EXPECT_LT(tm.tmAveCharWidth, 10);
    char face[LF_FACESIZE] = {};
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, "System");
    // A buffer of size 0 receives nothing, so the count is 0. A null buffer asks how much room is
    // needed instead: six letters of "System" and the terminator make 7.
    EXPECT_EQ(GetTextFace(dc, 0, face), 0);
    EXPECT_EQ(GetTextFace(dc, 0, nullptr), 7);
}

// The system font's face of bitmaps draws text it covers without a look-up of its outline stand-in;
// the first character it lacks looks the stand-in up, once. Run in a process of its own (a
// death test's, started afresh), whose fonts no earlier test has resolved.
TEST_F(TextTest, TheSystemFontLooksUpItsStandInOnlyForACharacterItLacks) {
    if (access("/usr/share/fonts/X11/75dpi/helvB14-ISO8859-1.pcf.gz", R_OK) != 0)
        GTEST_SKIP() << "the system font's bitmap face is not installed";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MemoryDC dc(200, 30);
            const int before = plat::gdi::FaceLookups();
            TextOut(dc, 2, 2, "exe only [..]", 13);
            const int covered = plat::gdi::FaceLookups() - before;
            TextOut(dc, 2, 2, "\xe2\x82\xac", 3);  // the euro sign, beyond Latin-1
            const int lacked = plat::gdi::FaceLookups() - before;
            TextOut(dc, 2, 2, "\xe2\x80\x94 \xe2\x82\xac", 7);
            const int again = plat::gdi::FaceLookups() - before;
            std::fprintf(stderr, "look-ups: %d covered, %d lacked, %d again\n", covered, lacked, again);
            std::exit(covered == 0 && lacked == 1 && again == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "look-ups: 0 covered, 1 lacked, 1 again");
}

// The fonts' configuration read on a thread of its own at start (PrepareFonts): a look-up waits
// for it and finds what it finds without it, and a process that ends before any text is drawn,
// the thread still at work, ends as it would have. Each in a process of its own.
TEST_F(TextTest, FontsPreparedAtStartServeTheFirstLookUpAndLetTheProcessEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool lookUp : {false, true}) {
        SCOPED_TRACE(lookUp ? "a look-up at once" : "the end at once");
        EXPECT_EXIT(
            {
                plat::gdi::PrepareFonts();
                plat::gdi::PrepareFonts();  // again, as each RunProgram of a process does
                if (lookUp) {
                    MemoryDC dc(4, 4);
                    HFONT font = Arial(16, 8);
                    SelectObject(dc, font);
                    char face[LF_FACESIZE] = {};
                    GetTextFace(dc, sizeof face, face);
                    std::fprintf(stderr, "face: %s\n", face);
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), lookUp ? "face: Liberation Sans" : "");
    }
}

// Drawn ink lies inside the measured extent times the cell, for several fonts and strings.
TEST_F(TextTest, InkLiesWithinTheExtent) {
    struct Row {
        const char* name;
        HFONT font;
        const char* text;
    };
    // The created fonts all exist before the loop starts, and each is deleted at the end of its
    // own row.
    const Row rows[] = {
        {"arial", Arial(16, 8), "Wgjpqy [..] fifl"},
        {"system", HFONT(GetStockObject(SYSTEM_FONT)), "Wgjpqy [..] Q_"},
        {"system, beyond Latin-1", HFONT(GetStockObject(SYSTEM_FONT)), "\xe2\x82\xac\xe2\x80\x94"},
        {"bold", Arial(16, 0, FW_BOLD), "MWjg"},
        {"fixed", HFONT(GetStockObject(ANSI_FIXED_FONT)), "iiWW"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryDC dc(200, 30);
        SelectObject(dc, row.font);
        // Leaves the white surface untouched around the glyphs, so that InkBox finds glyph pixels
        // only.
        SetBkMode(dc, TRANSPARENT);
        DWORD extent = GetTextExtent(dc, row.text, -1);
        EXPECT_TRUE(TextOut(dc, 5, 7, row.text, -1));
        RECT ink = InkBox(dc, 200, 30, kWhite);
        // Has to come first: the box of a blank bitmap, {200, 30, 0, 0}, would satisfy all four
        // bounds below.
        ASSERT_LT(ink.left, ink.right) << "something was drawn";
        EXPECT_GE(ink.left, 5);
        EXPECT_LE(ink.right, 5 + LOWORD(extent));
        EXPECT_GE(ink.top, 7);
        EXPECT_LE(ink.bottom, 7 + HIWORD(extent));
        // For an extent of 100 the ink has to reach more than 75 pixels from the origin; without
        // this, a hugely overstated extent would pass.
        EXPECT_GT(ink.right - 5, LOWORD(extent) * 3 / 4) << "and the extent is not far too wide";
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(row.font);
    }
}

TEST_F(TextTest, OpaqueModeFillsExactlyTheExtentTimesTheCell) {
    MemoryDC dc(80, 24);
    HFONT font = Arial(16, 8);
    SelectObject(dc, font);
    // Red, blue and the white surface are three distinct colours, so each pixel can be put down to
    // background fill, glyph or untouched bitmap. The background mode is left as the DC starts
    // out.
    SetBkColor(dc, kRed);
    SetTextColor(dc, kBlue);
    DWORD extent = GetTextExtent(dc, "Ab", 2);
    TextOut(dc, 3, 4, "Ab", 2);
    RECT run{3, 4, 3 + LOWORD(extent), 4 + HIWORD(extent)};
    int ink = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            bool inside = x >= run.left && x < run.right && y >= run.top && y < run.bottom;
            if (!inside) {
                ASSERT_EQ(c, kWhite) << x << ", " << y;
            } else {
                // Just the two exact colours are allowed, so a blended edge pixel would fail too.
                ASSERT_TRUE(c == kRed || c == kBlue) << x << ", " << y;
                ink += c == kBlue;
            }
        }
    // A plain red box without any text would pass the loop; this demands glyph pixels as well.
    EXPECT_GT(ink, 20);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, ExtTextOutOpaqueRectangleAndClipping) {
    MemoryDC dc(60, 20);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, kRed);
    RECT rect{2, 2, 12, 18};
    // The text starts at x = 0, left of the rectangle, and four W's run past its right side, so
    // both edges have to clip.
    EXPECT_TRUE(ExtTextOut(dc, 0, 2, ETO_OPAQUE | ETO_CLIPPED, &rect, "WWWW", 4, nullptr));
    // Row 17 is the last one of the rectangle and lies below the baseline of the W's, so the fill
    // shows there without ink over it.
    EXPECT_EQ(GetPixel(dc, 2, 17), kRed) << "the rectangle is filled whatever the mode";
    RECT ink = InkBox(dc, 60, 20, kWhite);
    // The fill alone spans 2 to 12. A glyph pixel leaking out on either side would widen the box.
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.right, 12) << "nothing drawn outside the rectangle";
    // An empty string is no failure: the call then serves purely to fill the rectangle.
    EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, "", 0, nullptr));
    EXPECT_FALSE(ExtTextOut(0, 0, 0, 0, nullptr, "x", 1, nullptr));
}

TEST_F(TextTest, ExplicitAdvancesPlaceEachCharacter) {
    MemoryDC dc(60, 20);
    // The second i starts at x = 20. With its natural advance, the ink of two such narrow letters
    // would end well before that.
    const int dx[] = {20, 20};
    SetBkMode(dc, TRANSPARENT);
    ExtTextOut(dc, 0, 0, 0, nullptr, "ii", 2, dx);
    RECT ink = InkBox(dc, 60, 20, kWhite);
    EXPECT_GE(ink.right, 20);
    EXPECT_LE(ink.right, 28);
}

// Each bad byte draws and measures as one box of its own, which holds its code: bad bytes that
// differ draw differently, and none looks like a well-formed U+FFFD.
TEST_F(TextTest, InvalidUtf8IsDrawnAndMeasuredAsOneBoxPerByte) {
    MemoryDC dc(1, 1);
    HFONT font = Arial(16, 8);
    SelectObject(dc, font);
    int box = LOWORD(GetTextExtent(dc, "\xff", -1));
    int a = LOWORD(GetTextExtent(dc, "a", 1));
    ASSERT_GT(box, 0);
    struct Row {
        const char* text;
        int expected;
    };
    const Row rows[] = {
        {"\x80", box}, {"\x80\x80", 2 * box}, {"a\xe2\x82", a + 2 * box}, {"\xc0\xaf", 2 * box},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
        EXPECT_EQ(LOWORD(GetTextExtent(dc, row.text, -1)), row.expected);
    }
    auto draw = [font](const std::string& text) {
        MemoryDC out(40, 20);
        SelectObject(out, font);
        TextOut(out, 2, 2, text.data(), int(text.size()));
        std::string picture = Picture(out);
        SelectObject(out, GetStockObject(SYSTEM_FONT));
        return picture;
    };
    const std::string ff = draw("a\xff");
    EXPECT_NE(ff.find('#'), std::string::npos);
    EXPECT_NE(ff, draw("a\xfe"));
    EXPECT_NE(ff, draw("a\xef\xbf\xbd"));
    EXPECT_NE(draw("a\xc3"), draw("a\xc3\x83")) << "a cut sequence is not the character";
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, Utf8Decoding) {
    struct Row {
        const char* bytes;
        std::u32string expected;
    };
    // A rejected sequence gives up a single byte, and decoding resumes at the next one. In e2 82 z
    // both bytes become U+FFFD, and the z survives because it is looked at afresh.
    const Row rows[] = {
        {"Az", U"Az"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", U"\u00e9\u20ac\U0001F600"},
        {"\xc3", U"\uFFFD"},                          // cut short by the end
        {"\xe2\x82z", U"\uFFFD\uFFFDz"},              // cut short by a letter
        {"\xe0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},      // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},      // surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xfe\xff", U"\uFFFD\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.bytes)));
        std::u32string decoded;
        size_t length = std::strlen(row.bytes);
        // The loop has no step of its own: DecodeUtf8 moves pos, and it has to move by at least
        // one byte even on bad input or the loop would never end.
        for (size_t pos = 0; pos < length;) decoded += plat::gdi::DecodeUtf8(row.bytes, length, &pos);
        EXPECT_EQ(decoded, row.expected);
    }
}

TEST_F(TextTest, UnknownFaceFallsBackAndStillDraws) {
    MemoryDC dc(40, 20);
    HFONT font = CreateFont(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "No Such Face 123");
    SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    // Which face stands in is left open; it only has to have a name. The requested cell height
    // must hold all the same.
    EXPECT_GT(GetTextFace(dc, sizeof face, face), 0);
    EXPECT_EQ(Metrics(dc).tmHeight, 16);
    TextOut(dc, 0, 0, "Hi", 2);
    EXPECT_NE(Picture(dc).find('#'), std::string::npos);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

}  // namespace
