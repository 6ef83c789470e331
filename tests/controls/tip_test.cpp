// The tip that shows a cut text whole: a list row whose name is cut at the list's edge, and text
// that a window drew cut by its ETO_CLIPPED rectangle (as the program's status pane draws the
// name), shown whole next to the resting pointer; gone on a move off the text, a press, a key,
// the wheel or a scroll; never the focus or the activation.
#include <string>

#include "core/screen.h"
#include "fixture.h"
#include "host/headless/headless.h"

namespace plat::controls::test {
namespace {

using plat::testing::Click;
using plat::testing::KeyPress;
using plat::testing::MouseMove;
using plat::testing::Pause;
using plat::testing::ScreenPixel;

constexpr Pixel kTipBack = MakePixel(255, 255, 225);
constexpr Pixel kBlack = MakePixel(0, 0, 0);
constexpr int kListX = 10, kListY = 10, kListW = 90;
constexpr UINT kRest = 500;
const char kLong[] = "a very long name that the list cuts.txt";

// Screen columns right of x on row y that are the tip's pale yellow.
int TipColumns(int x, int y) {
    int n = 0;
    for (int i = x; i < screen::Width(); ++i) n += ScreenPixel(i, y) == kTipBack;
    return n;
}

class TipTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        list_ = Child("LISTBOX", "", WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kListX, kListY,
                      kListW, 8 * 16);
        for (int i = 0; i < 30; ++i) {
            const std::string text = i == 1 ? std::string(kLong) : "short" + std::to_string(i);
            SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        plat::testing::RunUntilIdle();
    }
    // A point on row i of the list, on the screen.
    POINT Row(int i) const { return {kParentX + kListX + 30, kParentY + kListY + i * 16 + 8}; }
    // The tip's first row of pixels inside its frame, for a pointer at p.
    int TipRow(POINT p) const { return p.y + 21; }
    int WholeWidth() const {
        HDC dc = GetDC(list_);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        const int w = LOWORD(GetTextExtent(dc, kLong, -1));
        ReleaseDC(list_, dc);
        return w;
    }
    HWND list_ = 0;
};

TEST_F(TipTest, ARestingPointerShowsACutRowWholeWithoutTakingTheFocus) {
    SetFocus(list_);
    plat::testing::RunUntilIdle();
    const HWND active = GetActiveWindow();
    const POINT p = Row(1);
    MouseMove(p.x, p.y);
    EXPECT_EQ(TipColumns(p.x, TipRow(p)), 0) << "not before the pointer has rested";
    Pause(kRest);
    const int inside = TipColumns(p.x, TipRow(p));
    EXPECT_EQ(inside, WholeWidth() + 6) << "the whole name, with its padding";
    EXPECT_EQ(ScreenPixel(p.x, TipRow(p)), kBlack) << "a one-pixel black frame";
    EXPECT_EQ(ScreenPixel(p.x + 1 + inside, TipRow(p)), kBlack);
    EXPECT_EQ(ScreenPixel(p.x + 1, TipRow(p) - 1), kBlack);
    EXPECT_EQ(GetFocus(), list_);
    EXPECT_EQ(GetActiveWindow(), active);
    MouseMove(p.x + 5, p.y + 2);
    Pause(kRest);
    EXPECT_EQ(TipColumns(p.x, TipRow(p)), inside) << "a move along the same text keeps it";
}

TEST_F(TipTest, TextThatFitsShowsNoTip) {
    const POINT p = Row(2);
    MouseMove(p.x, p.y);
    Pause(kRest);
    EXPECT_EQ(TipColumns(p.x - 40, TipRow(p)), 0);
}

TEST_F(TipTest, TheTipGoesWhenThePointerMovesOnAButtonOrKeyIsPressedOrTheListScrolls) {
    struct Case {
        const char* what;
        void (*act)(POINT p);
    };
    const Case cases[] = {
        {"a move to another row", [](POINT p) { MouseMove(p.x, p.y + 16); }},
        {"a move out of the list", [](POINT p) { MouseMove(p.x + 200, p.y); }},
        {"a press", [](POINT p) { Click(p.x, p.y); }},
        {"a key", [](POINT) { KeyPress(VK_SHIFT); }},
        {"the wheel", [](POINT p) { plat::testing::Wheel(p.x, p.y, -1); }},
        {"a scroll", [](POINT) {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        SendMessage(list_, LB_SETTOPINDEX, 0, 0);
        MouseMove(0, 0);
        const POINT p = Row(1);
        MouseMove(p.x, p.y);
        Pause(kRest);
        ASSERT_GT(TipColumns(p.x, TipRow(p)), 0);
        if (std::string(row.what) == "a scroll")
            SendMessage(list_, WM_VSCROLL, SB_LINEDOWN, 0);
        else
            row.act(p);
        plat::testing::RunUntilIdle();
        EXPECT_EQ(TipColumns(0, TipRow(p)), 0);
        Pause(kRest);
        EXPECT_EQ(TipColumns(0, TipRow(p)), 0) << "and does not come back without a move";
    }
}

// What a window draws with ETO_CLIPPED and cuts, as the status pane draws the file's name.
LRESULT CALLBACK CellProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const RECT cell = {3, 3, 60, 20};
    ExtTextOut(dc, 6, 4, ETO_CLIPPED, &cell, kLong, UINT(sizeof kLong - 1), nullptr);
    const RECT whole = {3, 30, 200, 47};
    ExtTextOut(dc, 6, 31, ETO_CLIPPED, &whole, "fits", 4, nullptr);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(TipTest, TextCutByItsClippingRectangleShowsWhole) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CellProc;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TipCell";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND cell = CreateWindow("TipCell", "", WS_CHILD | WS_VISIBLE, 200, 10, 220, 60, parent_, 0, 0,
                             nullptr);
    plat::testing::RunUntilIdle();
    const POINT cut = {kParentX + 230, kParentY + 20}, fits = {kParentX + 210, kParentY + 48};
    MouseMove(fits.x, fits.y);
    Pause(kRest);
    EXPECT_EQ(TipColumns(fits.x, TipRow(fits)), 0);
    MouseMove(cut.x, cut.y);
    Pause(kRest);
    EXPECT_EQ(TipColumns(cut.x, TipRow(cut)), WholeWidth() + 6);
    DestroyWindow(cell);
}

class SeamlessTipTest : public TipTest {
protected:
    screen::Mode Mode() const override { return screen::Mode::Seamless; }
};

TEST_F(SeamlessTipTest, TheTipIsAHostWindowOfItsOwnThatNeverHoldsTheFocus) {
    const POINT p = Row(1);
    MouseMove(p.x, p.y);
    Pause(kRest);
    plat::testing::Screen();  // presents
    const host::HostWindow* tip = nullptr;
    for (const host::HostWindow& w : host::CurrentHeadless()->Windows())
        if (w.kind == host::HostWindow::Kind::Tip) tip = &w;
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->focus);
    EXPECT_EQ(tip->rect.left, p.x);
    EXPECT_EQ(tip->rect.top, p.y + 20);
    EXPECT_EQ(tip->rect.Width(), WholeWidth() + 8);
    EXPECT_EQ(tip->owner, parent_);
    Click(p.x, p.y);
    for (const host::HostWindow& w : host::CurrentHeadless()->Windows())
        EXPECT_NE(w.kind, host::HostWindow::Kind::Tip);
}

}  // namespace
}  // namespace plat::controls::test
