// Small rules of messages that programs lean on: Alt's own release, what fErase reports, timer
// messages that no timer made, and the host asking for the whole screen again.
#include "core/screen.h"
#include "user_fixture.h"

namespace {

using plat::testing::PlatformTest;
using plat::testing::Spy;

// Drives single windows through injected keys, posted messages and host events, then compares what
// the window procedure or the host recorded. The usual order is to create the window, run until
// idle, throw away what creation caused, act, and run until idle again before reading the record.
// Skipping the first drain would mix start-up messages or presents into the result.
class MessageDetailsTest : public PlatformTest {};

TEST_F(MessageDetailsTest, AltAndKeysUnderItAreSystemKeysBothWays) {
    Spy spy;
    HWND w = spy.Create("keys", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    SetFocus(w);
    plat::testing::RunUntilIdle();
    spy.Clear();
    plat::testing::KeyDown(VK_MENU);
    plat::testing::KeyPress('X');
    plat::testing::KeyUp(VK_MENU);
    std::vector<std::string> keys = spy.Take({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    ASSERT_EQ(keys.size(), 4u);
    // 18 is VK_MENU and 88 is 'X'. The space after the number keeps 18 from matching a longer
    // number such as 180.
    EXPECT_NE(keys[0].find("WM_SYSKEYDOWN 18 "), std::string::npos) << keys[0];
    EXPECT_NE(keys[1].find("WM_SYSKEYDOWN 88 "), std::string::npos) << keys[1];
    EXPECT_NE(keys[2].find("WM_SYSKEYUP 88 "), std::string::npos) << keys[2];
    EXPECT_NE(keys[3].find("WM_SYSKEYUP 18 "), std::string::npos) << keys[3];
}

// Records fErase of every paint.
std::vector<BOOL> erased;
LRESULT CALLBACK PaintRecorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Zero tells the caller that the background was not erased, which is what lets fErase come out
    // TRUE in BeginPaint.
    if (message == WM_ERASEBKGND) return 0;  // leaves the erase to the paint
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    // BeginPaint also validates the window; without it WM_PAINT would keep coming back.
    BeginPaint(hwnd, &ps);
    erased.push_back(ps.fErase);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(MessageDetailsTest, FEraseAsksForAnEraseOnlyWhenOneWasWantedAndNotDone) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = PaintRecorder;
    wc.lpszClassName = "PaintRecorder";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindow("PaintRecorder", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 40, 0, 0, 0, NULL);
    plat::testing::RunUntilIdle();
    erased.clear();
    InvalidateRect(w, NULL, FALSE);
    // Paints at once. Without this call the two invalidations would merge into a single paint and
    // only one value would be recorded.
    UpdateWindow(w);
    InvalidateRect(w, NULL, TRUE);
    UpdateWindow(w);
    EXPECT_EQ(erased, (std::vector<BOOL>{FALSE, TRUE}));
}

TEST_F(MessageDetailsTest, ATimerMessageThatNoTimerMadeGoesToTheWindow) {
    Spy spy;
    HWND w = spy.Create("timer", WS_POPUP, 10, 10, 50, 50);
    // A nonzero lParam of WM_TIMER normally names a procedure to call. 12345 was never given to
    // SetTimer, so calling it would jump to a meaningless address; the message must reach the
    // window unchanged.
    PostMessage(w, WM_TIMER, 7, 12345);  // an lParam that is no timer procedure
    plat::testing::RunUntilIdle();
    EXPECT_EQ(spy.Take({WM_TIMER}), (std::vector<std::string>{"timer: WM_TIMER 7 12345"}));
}

TEST_F(MessageDetailsTest, AnExposedHostWindowGetsTheWholeScreenAgain) {
    plat::testing::RunUntilIdle();
    auto* host = plat::host::CurrentHeadless();
    host->ClearPresentCounts();
    plat::host::InputEvent e;
    e.type = plat::host::InputEvent::Type::Exposed;
    host->Inject(e);
    plat::testing::RunUntilIdle();
    // Equality also rules out a second present: the pixels sent add up to exactly one screen.
    EXPECT_EQ(host->PresentedPixels(), long(plat::screen::Width()) * plat::screen::Height());
}

TEST(MakePoint, SplitsTheParameterIntoSignedHalves) {
    // The high word holds -4 as 0xFFFC; read without its sign it would give 65532.
    POINT p = MAKEPOINT(MAKELPARAM(3, -4));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -4);
}

}  // namespace
