// Moving windows with the mouse, minimising to an icon and restoring.
#include <optional>

#include "core/colors.h"
#include "host/headless/headless.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;
using plat::host::InputEvent;
using plat::testing::Queue;
using user_test::Lines;
using user_test::Num;

// A window that starts the platform's move drag when its client area is pressed, as skinned
// windows do from their move grip.
LRESULT CALLBACK Grip(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        SendMessage(hwnd, WM_SYSCOMMAND, 0xF012, 100);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class SysCommandTest : public PlatformTest {};

TEST_F(SysCommandTest, MoveDragShowsAnOutlineAndMovesOnRelease) {
    Spy spy("Grip", 0, Grip);
    HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 100, 80);
    RunUntilIdle();
    const plat::Pixel desktop = plat::SystemColor(COLOR_BACKGROUND);
    bool sawOutline = false;
    int waits = 0;
    plat::host::CurrentHeadless()->SetIdleHook([&] {
        // Mid-drag: the outline is the screen inverted along the moved window's edge.
        sawOutline = ScreenPixel(249, 229) == (desktop ^ 0xFFFFFF) &&
                     ScreenPixel(248, 228) == (desktop ^ 0xFFFFFF) && ScreenPixel(247, 227) == desktop;
        if (!sawOutline && ++waits < 20) {
            Queue(InputEvent::Type::MouseMove, 200, 160);  // keeps the drag loop from blocking
            return;
        }
        plat::host::CurrentHeadless()->SetIdleHook(nullptr);
        Queue(InputEvent::Type::ButtonUp, 200, 160);
    });
    Queue(InputEvent::Type::MouseMove, 150, 110);
    Queue(InputEvent::Type::ButtonDown, 150, 110);
    Queue(InputEvent::Type::MouseMove, 200, 160);
    RunUntilIdle();
    EXPECT_TRUE(sawOutline);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(ScreenPixel(120, 120), desktop);  // where it was
    EXPECT_EQ(ScreenPixel(150, 150), 0u);       // its border at the new place
}

// Windows keeps the cursor on the screen, so a drag towards any side stops with the grabbed
// point at the edge: the window can always be grabbed there again.
TEST_F(SysCommandTest, ADragBeyondEverySideKeepsTheGrabbedPointOnTheScreen) {
    Spy spy("Grip", 0, Grip);
    const struct {
        int x, y;            // where the pointer goes, beyond the 800 x 600 screen
        int left, top;       // where the window ends: its grabbed point (50, 10) at the edge
    } rows[] = {{-500, 110, -50, 100}, {1500, 110, 749, 100}, {150, -500, 100, -10}, {150, 1500, 100, 589},
                {-90, -90, -50, -10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 100, 80);
        RunUntilIdle();
        Pause();
        Queue(InputEvent::Type::MouseMove, 150, 110);
        Queue(InputEvent::Type::ButtonDown, 150, 110);
        Queue(InputEvent::Type::MouseMove, (150 + row.x) / 2, (110 + row.y) / 2);
        Queue(InputEvent::Type::MouseMove, row.x, row.y);
        Queue(InputEvent::Type::ButtonUp, row.x, row.y);
        RunUntilIdle();
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, row.left);
        EXPECT_EQ(r.top, row.top);
        POINT cursor;
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, r.left + 50);
        EXPECT_EQ(cursor.y, r.top + 10);
        DestroyWindow(w);
    }
}

// A host close (or SIGTERM) ends the drag at once, leaving the window where it was, and reaches
// the windows as it does outside a drag: this one notes where it is when the close arrives.
RECT placeAtClose;
int closes = 0;
LRESULT CALLBACK GripNotingClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ++closes;
        GetWindowRect(hwnd, &placeAtClose);
        return 0;
    }
    return Grip(hwnd, message, wParam, lParam);
}

TEST_F(SysCommandTest, AQuitDuringADragEndsItAtOnce) {
    Spy spy("Grip", 0, GripNotingClose);
    HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 100, 80);
    RunUntilIdle();
    const plat::Pixel desktop = plat::SystemColor(COLOR_BACKGROUND);
    closes = 0;
    Queue(InputEvent::Type::MouseMove, 150, 110);
    Queue(InputEvent::Type::ButtonDown, 150, 110);
    Queue(InputEvent::Type::MouseMove, 200, 160);
    Queue(InputEvent::Type::Quit);
    Queue(InputEvent::Type::MouseMove, 300, 300);
    Queue(InputEvent::Type::ButtonUp, 300, 300);
    RunUntilIdle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(placeAtClose.left, 100);
    EXPECT_EQ(placeAtClose.top, 100);
    EXPECT_EQ(GetCapture(), 0);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100) << "the input after the quit moved nothing";
    // The outline is gone: the screen is the desktop again where it was drawn.
    EXPECT_EQ(ScreenPixel(249, 229), desktop);
}

// The drag waits for the host; a loop run inside that wait (here the harness's own, from the
// backend's idle hook) takes the last move and the release and hands them to the capture. The
// key state, as of the last message retrieved, says the button is up: the drag ends where it
// came up, and the next press goes to the window under it, not to the drag.
TEST_F(SysCommandTest, AReleaseThatAnotherLoopTakesEndsTheDragWhereTheButtonCameUp) {
    Spy spy("Grip", 0, Grip);
    Spy plain;
    HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 100, 80);
    plain.Create("other", WS_POPUP | WS_VISIBLE | WS_BORDER, 500, 100, 100, 80);
    SetActiveWindow(w);
    RunUntilIdle();
    const plat::Pixel desktop = plat::SystemColor(COLOR_BACKGROUND);
    int waits = 0;
    plat::host::CurrentHeadless()->SetIdleHook([&] {
        if (++waits > 1) {
            // Still dragging: end it as a person would, so that the test cannot hang.
            plat::host::CurrentHeadless()->SetIdleHook(nullptr);
            Queue(InputEvent::Type::KeyDown, 0, 0, 1, VK_ESCAPE);
            return;
        }
        Queue(InputEvent::Type::MouseMove, 200, 160);
        Queue(InputEvent::Type::ButtonUp, 230, 170);
        RunUntilIdle();
        Queue(InputEvent::Type::Exposed);  // ends the host's wait
    });
    Queue(InputEvent::Type::MouseMove, 150, 110);
    Queue(InputEvent::Type::ButtonDown, 150, 110);
    RunUntilIdle();
    plat::host::CurrentHeadless()->SetIdleHook(nullptr);
    EXPECT_EQ(waits, 1) << "the drag went on after the release";
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 180);
    EXPECT_EQ(r.top, 160);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(ScreenPixel(120, 120), desktop);  // no outline left where it was
    Click(550, 140);
    EXPECT_EQ(plain.Take({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Lines{"other: WM_LBUTTONDOWN 1 " + Num(MAKELPARAM(49, 39)),
                     "other: WM_LBUTTONUP 0 " + Num(MAKELPARAM(49, 39))}));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 180) << "the next press moved the window";
}

TEST_F(SysCommandTest, EscapeCancelsTheDragAndRestoresTheScreenExactly) {
    Spy spy("Grip", 0, Grip);
    HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 100, 80);
    spy.Create("other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 300, 100, 120, 60);
    SetActiveWindow(w);
    RunUntilIdle();
    const plat::Surface before = Screen();
    Queue(InputEvent::Type::MouseMove, 150, 110);
    Queue(InputEvent::Type::ButtonDown, 150, 110);
    Queue(InputEvent::Type::MouseMove, 380, 130);  // the outline crosses the other window
    Queue(InputEvent::Type::KeyDown, 0, 0, 1, VK_ESCAPE);
    Queue(InputEvent::Type::ButtonUp, 380, 130);
    RunUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_TRUE(ImagesEqual(before, Screen(), "drag-cancelled"));
}

class IconTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        spy.emplace();
        w = spy->Create("Files", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200, 150);
        child = spy->Create("", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, w);
        RunUntilIdle();
        SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        RunUntilIdle();
        spy->Clear();
    }
    std::optional<Spy> spy;
    HWND w = 0, child = 0;
};

TEST_F(IconTest, MinimisedWindowIsAnIconWithItsTitleOnTheDesktop) {
    EXPECT_TRUE(IsIconic(w));
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_MINIMIZE);
    const plat::Pixel desktop = plat::SystemColor(COLOR_BACKGROUND);
    EXPECT_EQ(ScreenPixel(150, 150), desktop);  // the window itself is gone
    EXPECT_EQ(ScreenPixel(115, 115), desktop);  // with its children
    // The first icon cell: picture at (30, 528), title below it.
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.top, 528);
    EXPECT_EQ(ScreenPixel(32, 532), 0u);  // the default icon's black frame
    int titlePixels = 0;
    for (int y = 562; y < 580; ++y)
        for (int x = 8; x < 84; ++x)
            if (ScreenPixel(x, y) != desktop && ScreenPixel(x, y) != plat::SystemColor(COLOR_HIGHLIGHT))
                ++titlePixels;
    EXPECT_GT(titlePixels, 10);
    POINT p{40, 570};
    EXPECT_EQ(WindowFromPoint(p), w);  // the title is part of the icon
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(40, 570)), HTCAPTION);
}

TEST_F(IconTest, RightClickReachesTheWindowAndASingleClickDoesNothingElse) {
    Click(40, 540, 2);
    Click(40, 540);
    EXPECT_EQ(spy->Take({WM_NCRBUTTONDOWN, WM_SYSCOMMAND}),
              (Lines{"Files: WM_NCRBUTTONDOWN 2 " + Num(MAKELPARAM(40, 540)),
                     "Files: WM_SYSCOMMAND " + Num(SC_MOVE + HTCAPTION) + " " + Num(MAKELPARAM(40, 540))}));
    EXPECT_TRUE(IsIconic(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 8);  // the press and release without a move left it in place
}

TEST_F(IconTest, DoubleClickRestoresTheWindowWhereItWas) {
    DoubleClick(40, 540);
    EXPECT_FALSE(IsIconic(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 250);
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, 198);
    EXPECT_EQ(ScreenPixel(40, 540), plat::SystemColor(COLOR_BACKGROUND));
    EXPECT_EQ(ScreenPixel(150, 150), 0xFFFFFFu);
    EXPECT_EQ(spy->Take({WM_SIZE}).size(), 1u);
    // Restoring a window that is not minimised does nothing.
    spy->Clear();
    SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(spy->Take({WM_SIZE, WM_QUERYOPEN}).empty());
}

TEST_F(IconTest, DraggingTheIconMovesIt) {
    Queue(InputEvent::Type::MouseMove, 40, 540);
    Queue(InputEvent::Type::ButtonDown, 40, 540);
    Queue(InputEvent::Type::MouseMove, 240, 440);
    Queue(InputEvent::Type::ButtonUp, 240, 440);
    RunUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 208);
    EXPECT_EQ(r.top, 428);
    EXPECT_TRUE(IsIconic(w));
}

}  // namespace
