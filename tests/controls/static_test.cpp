// Static text: the parent's colours, alignment and wrapping, and clicks passing through.
#include <algorithm>

#include "fixture.h"

namespace plat::controls::test {
namespace {

using plat::testing::Click;
using plat::testing::RunUntilIdle;
using plat::testing::ScreenPixel;

// The columns and rows of r (screen) where the text colour shows.
struct Ink {
    // These starting values mean that no ink was found. Real coordinates replace them at the first
    // match, and right and bottom stay at -1 otherwise, so a test asks whether right is below 0.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
// The rectangle is half-open but the result is inclusive: ink in columns 12 to 15 gives left 12
// and right 15. Only exact colour matches count.
Ink FindInk(const RECT& r, Pixel ink) {
    Ink out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (ScreenPixel(x, y) == ink) {
                out.left = std::min(out.left, x);
                out.right = std::max(out.right, x);
                out.top = std::min(out.top, y);
                out.bottom = std::max(out.bottom, y);
            }
    return out;
}

class StaticTest : public ControlTest {
protected:
    // The colours are set before any test creates its child, so the first paint already uses them.
    void SetUp() override {
        ControlTest::SetUp();
        brush_ = CreateSolidBrush(RGB(0, 128, 0));
        Parent().answerColors = true;
        Parent().brush = brush_;
        Parent().textColor = RGB(255, 255, 0);
    }
    // Turns a position relative to the parent into screen coordinates. For (10, 10, 91, 21) the
    // right edge is kParentX + 101, the first column outside.
    RECT ScreenRect(int x, int y, int w, int h) {
        return {kParentX + x, kParentY + y, kParentX + x + w, kParentY + y + h};
    }
    HBRUSH brush_ = 0;
    // The same colours as in SetUp, in the form ScreenPixel returns; change both together.
    const Pixel green_ = MakePixel(0, 128, 0), yellow_ = MakePixel(255, 255, 0);
};

TEST_F(StaticTest, TextIsDrawnAtTheLeftInTheParentsColours) {
    Child("STATIC", "[-c-]", SS_LEFT, 10, 10, 91, 21);
    RECT r = ScreenRect(10, 10, 91, 21);
    Ink ink = FindInk(r, yellow_);
    ASSERT_GE(ink.right, 0) << "no text drawn";
    EXPECT_LE(ink.left, r.left + 2);
    EXPECT_LT(ink.right, r.left + 60);
    // The bottom corners lie clear of the short text, so they must show the parent's brush.
    EXPECT_EQ(ScreenPixel(r.right - 1, r.bottom - 1), green_);
    EXPECT_EQ(ScreenPixel(r.left, r.bottom - 1), green_);
}

TEST_F(StaticTest, AlignmentWrappingAndNewText) {
    HWND centre = Child("STATIC", "Hi", SS_CENTER, 10, 40, 200, 20);
    Child("STATIC", "Hi", SS_RIGHT, 10, 70, 200, 20);
    Child("STATIC", "one two three four five six", SS_LEFT, 10, 100, 70, 80);
    Ink c = FindInk(ScreenRect(10, 40, 200, 20), yellow_);
    Ink rr = FindInk(ScreenRect(10, 70, 200, 20), yellow_);
    // The control starts at 10 and is 200 wide, so its middle is at 110. The tolerance absorbs
    // rounding and the blank columns beside glyphs.
    EXPECT_NEAR((c.left + c.right) / 2, kParentX + 10 + 100, 3);
    EXPECT_GE(rr.right, kParentX + 10 + 200 - 3);
    Ink w = FindInk(ScreenRect(10, 100, 70, 80), yellow_);
    EXPECT_GT(w.bottom - w.top, 20) << "wrapped onto more lines";
    EXPECT_LT(w.right, kParentX + 10 + 70);
    SetWindowText(centre, "");
    // The repaint has to run before the screen is read, or the old text would still be there.
    RunUntilIdle();
    EXPECT_LT(FindInk(ScreenRect(10, 40, 200, 20), yellow_).right, 0);
}

TEST_F(StaticTest, PrefixUnderlinesAndClicksPassThrough) {
    Child("STATIC", "&File", SS_LEFT, 10, 10, 91, 21);
    Child("STATIC", "&File", SS_LEFT | SS_NOPREFIX, 10, 40, 91, 21);
    Ink prefixed = FindInk(ScreenRect(10, 10, 91, 21), yellow_);
    Ink plain = FindInk(ScreenRect(10, 40, 91, 21), yellow_);
    EXPECT_GT(plain.right - plain.left, prefixed.right - prefixed.left) << "'&' drawn only raw";
    EXPECT_GT(prefixed.bottom - kParentY - 10, 0);
    // The underline sits below the baseline, under the first letter only.
    const int underlineY = prefixed.bottom;
    // No letter of "File" descends, so the lowest inked row belongs to the underline. Its length
    // must exceed a stray dot yet stay under half the caption's width.
    int inkOnLine = 0;
    for (int x = prefixed.left; x <= prefixed.right; ++x)
        inkOnLine += ScreenPixel(x, underlineY) == yellow_;
    EXPECT_GT(inkOnLine, 3);
    EXPECT_LT(inkOnLine, (prefixed.right - prefixed.left) / 2);
    // Statics are transparent to the mouse: a click reaches the window below.
    EXPECT_EQ(SendMessage(GetWindow(parent_, GW_CHILD), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

}  // namespace
}  // namespace plat::controls::test
