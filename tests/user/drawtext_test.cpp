// DrawText: each format drawn beside the same text placed by hand with TextOut, compared pixel
// for pixel; and the rectangles that DT_CALCRECT measures.
#include <functional>
#include <cstring>
#include <string>

#include "gdi/gdi.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;

// Draws text twice, once with DrawText and once with TextOut at positions worked out by hand, on
// two equal canvases whose pixels must then match. Positions come from the widths and heights that
// the same DC reports, so the checks hold whatever size the system font has. The measuring test
// reverses the idea: DT_CALCRECT must change the rectangle and leave the canvas as it was.
constexpr int kW = 200, kH = 80;

// A memory DC with a white kW x kH bitmap, black text on a transparent background in the system
// font.
class Canvas {
public:
    Canvas() {
        dc_ = CreateCompatibleDC(0);
        // The DC starts with a bitmap of its own; old_ keeps that one so that the destructor can
        // put it back.
        bitmap_ = CreateCompatibleBitmap(0, kW, kH);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, kW, kH};
        // A new bitmap has no defined contents, so both canvases are painted white before they can
        // be compared.
        FillRect(dc_, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(0, 0, 0));
    }
    ~Canvas() {
        // The order matters: a bitmap cannot be deleted while it is selected into a DC. A Canvas
        // owns both handles and must not be copied, or they would be deleted twice.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    operator HDC() const { return dc_; }
    // The reference points at the bitmap's pixels and must not outlive the canvas.
    const plat::Surface& Pixels() const { return *plat::gdi::BitmapPixels(bitmap_); }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

// GetTextExtent packs the width into the low word and the height into the high word.
int Width(HDC dc, const char* text) { return LOWORD(GetTextExtent(dc, text, int(strlen(text)))); }
int LineHeight(HDC dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return tm.tmHeight;
}

class DrawTextTest : public PlatformTest {};

TEST_F(DrawTextTest, EachFormatPlacesItsLinesAsTextOutWould) {
    // rect is where DrawText draws; expected draws the same picture with TextOut and lines.
    struct Row {
        const char* name;
        const char* text;
        UINT format;
        RECT rect;
        std::function<void(HDC)> expected;
    };
    const RECT box{10, 5, 190, 75};
    // The box is 180 wide and 70 high, which is where those numbers in the centring sums come
    // from. "\r\n" counts as one break, so "cd" sits one line below "ab" and not two. LineTo
    // leaves out its end point, so the underline covers exactly the width of "F".
    const Row rows[] = {
        {"left, top", "Hello", DT_LEFT, box, [](HDC dc) { TextOut(dc, 10, 5, "Hello", 5); }},
        {"right", "Hello", DT_RIGHT, box,
         [](HDC dc) { TextOut(dc, 190 - Width(dc, "Hello"), 5, "Hello", 5); }},
        {"centred", "Hello", DT_CENTER, box,
         [](HDC dc) { TextOut(dc, 10 + (180 - Width(dc, "Hello")) / 2, 5, "Hello", 5); }},
        {"one line centred both ways", "Hi", DT_SINGLELINE | DT_CENTER | DT_VCENTER, box,
         [](HDC dc) {
             TextOut(dc, 10 + (180 - Width(dc, "Hi")) / 2, 5 + (70 - LineHeight(dc)) / 2, "Hi", 2);
         }},
        {"one line at the bottom", "Hi", DT_SINGLELINE | DT_BOTTOM, box,
         [](HDC dc) { TextOut(dc, 10, 75 - LineHeight(dc), "Hi", 2); }},
        {"line breaks", "ab\r\ncd\nef", DT_LEFT, box,
         [](HDC dc) {
             const int h = LineHeight(dc);
             TextOut(dc, 10, 5, "ab", 2);
             TextOut(dc, 10, 5 + h, "cd", 2);
             TextOut(dc, 10, 5 + 2 * h, "ef", 2);
         }},
        {"tabs expanded to eight average characters", "a\tb", DT_EXPANDTABS, box,
         [](HDC dc) {
             TEXTMETRIC tm{};
             GetTextMetrics(dc, &tm);
             TextOut(dc, 10, 5, "a", 1);
             TextOut(dc, 10 + 8 * tm.tmAveCharWidth, 5, "b", 1);
         }},
        {"the mnemonic is underlined below the baseline", "&File", DT_LEFT, box,
         [](HDC dc) {
             TEXTMETRIC tm{};
             GetTextMetrics(dc, &tm);
             TextOut(dc, 10, 5, "File", 4);
             MoveTo(dc, 10, 5 + tm.tmAscent + 1);
             LineTo(dc, 10 + Width(dc, "F"), 5 + tm.tmAscent + 1);
         }},
        {"no prefix", "&&x", DT_NOPREFIX, box, [](HDC dc) { TextOut(dc, 10, 5, "&&x", 3); }},
        {"clipped to the rectangle", "Hello", DT_LEFT, RECT{10, 5, 20, 75},
         [](HDC dc) {
             IntersectClipRect(dc, 10, 5, 20, 75);
             TextOut(dc, 10, 5, "Hello", 5);
         }},
        {"DT_NOCLIP draws past it", "Hello", DT_LEFT | DT_NOCLIP, RECT{10, 5, 20, 75},
         [](HDC dc) { TextOut(dc, 10, 5, "Hello", 5); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // New canvases for each row, since one row sets a clip region that would cut off the rows
        // after it.
        Canvas drawn, expected;
        // DrawText takes a pointer to a rectangle it may change, so it gets a copy of the row's.
        RECT rect = r.rect;
        const int height = DrawText(drawn, r.text, -1, &rect, r.format);
        EXPECT_GT(height, 0);
        r.expected(expected);
        EXPECT_TRUE(ImagesEqual(expected.Pixels(), drawn.Pixels(), std::string("drawtext-") + r.name));
    }
}

TEST_F(DrawTextTest, WordBreakCentresEveryLineOfTheBrokenText) {
    Canvas drawn, expected;
    const int line = Width(drawn, "aa bb");
    // The rectangle holds "aa bb" exactly: the text breaks after every second word.
    RECT rect{20, 0, 20 + line, kH};
    // 13 characters give three lines: "aa bb", "aa bb" and "a". The space at each break is
    // dropped; if it counted, the full lines would not fit.
    EXPECT_EQ(DrawText(drawn, "aa bb aa bb a", -1, &rect, DT_CENTER | DT_WORDBREAK),
              3 * LineHeight(drawn));
    const int h = LineHeight(expected);
    TextOut(expected, 20, 0, "aa bb", 5);
    TextOut(expected, 20, h, "aa bb", 5);
    // Only the short line moves. If "aa bb" were 40 wide and "a" 8, it would start at 20 + (40 -
    // 8) / 2 = 36.
    TextOut(expected, 20 + (line - Width(expected, "a")) / 2, 2 * h, "a", 1);
    EXPECT_TRUE(ImagesEqual(expected.Pixels(), drawn.Pixels(), "drawtext-wordbreak"));
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    Canvas dc;
    const plat::Surface blank = dc.Pixels();
    const int h = LineHeight(dc);
    struct Row {
        const char* name;
        const char* text;
        UINT format;
        int right, bottom;
    };
    const int one = Width(dc, "aa bb");
    // The rectangle passed in is one pixel wider than "aa bb", which tells the two word-break
    // results apart: text that was broken keeps the given right edge, 10 + one + 1, while text
    // that fits shrinks to 10 + one.
    const Row rows[] = {
        {"one line: its own width", "aa bb", DT_SINGLELINE, 10 + one, 10 + h},
        {"broken lines keep the width", "aa bb aa bb", DT_WORDBREAK, 10 + one + 1, 10 + 2 * h},
        {"a line that fits: its own width", "aa bb", DT_WORDBREAK, 10 + one, 10 + h},
        {"lines not broken: the widest", "aa\naa bb", 0, 10 + one, 10 + 2 * h},
        {"the mnemonic mark takes no room", "&aa bb", DT_SINGLELINE, 10 + one, 10 + h},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Made afresh for each row because DT_CALCRECT overwrites it. Its height of 1 is too small
        // for any line, so a correct bottom must have been computed.
        RECT rect{10, 10, 10 + one + 1, 11};
        EXPECT_EQ(DrawText(dc, r.text, -1, &rect, r.format | DT_CALCRECT), r.bottom - 10);
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.top, 10);
        EXPECT_EQ(rect.right, r.right);
        EXPECT_EQ(rect.bottom, r.bottom);
    }
    EXPECT_TRUE(ImagesEqual(blank, dc.Pixels(), "drawtext-calcrect"));
}

}  // namespace
