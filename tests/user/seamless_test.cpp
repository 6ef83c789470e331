// Seamless mode: each top-level window on a layer of its own, presented as a host window of its
// own; what the host does to those windows of its own accord.
#include "core/clock.h"
#include "core/colors.h"
#include "core/screen.h"
#include "host/headless/headless.h"
#include "user/user.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;
using plat::host::HostWindow;
using plat::host::InputEvent;
using user_test::Lines;

plat::host::HeadlessBackend& Host() { return *plat::host::CurrentHeadless(); }

// Queues a host event about one window.
void QueueHost(InputEvent::Type type, HWND window, int x = 0, int y = 0) {
    plat::clock::Advance(10);
    InputEvent e;
    e.type = type;
    e.window = window;
    e.x = x;
    e.y = y;
    e.time = plat::clock::Now();
    Host().Inject(e);
}

// Queues a host event about one window and runs until idle.
void HostSays(InputEvent::Type type, HWND window, int x = 0, int y = 0) {
    QueueHost(type, window, x, y);
    RunUntilIdle();
}

const HostWindow* Shown(HWND hwnd) {
    for (const HostWindow& w : Host().Windows())
        if (w.id == hwnd) return &w;
    return nullptr;
}

std::vector<HWND> Stack() {
    std::vector<HWND> ids;
    for (const HostWindow& w : Host().Windows()) ids.push_back(w.id);
    return ids;
}

HWND FocusedOnHost() {
    for (const HostWindow& w : Host().Windows())
        if (w.focus) return w.id;
    return 0;
}

// Starts the move drag from a press on its client area, as the skinned windows' grips do.
LRESULT CALLBACK Grip(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + 2, 100);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A popup with a child that takes the focus when it opens: a drop-down list.
HWND OpenDropDown(Spy& spy, HWND owner, int x, int y) {
    HWND drop = spy.Create("drop", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, 60, 50, owner);
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE, 2, 2, 50, 40, drop, 0, 0, nullptr);
    SetFocus(list);
    RunUntilIdle();
    return drop;
}

class SeamlessWindows : public SeamlessTest {};

TEST_F(SeamlessWindows, TopLevelWindowsDoNotHideOneAnotherAndEachIsAHostWindowAtItsPlace) {
    Spy spy;
    HWND below = spy.Create("below", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 200, 150);
    HWND above = spy.Create("above", WS_POPUP | WS_BORDER | WS_VISIBLE, 150, 120, 100, 80);
    RunUntilIdle();
    EXPECT_EQ(Stack(), (std::vector<HWND>{above, below}));
    ASSERT_TRUE(Shown(below) && Shown(above));
    EXPECT_EQ(Shown(below)->rect, (plat::Rect{100, 100, 300, 250}));
    EXPECT_EQ(Shown(below)->title, "below");
    EXPECT_EQ(Shown(below)->kind, HostWindow::Kind::Main);
    // The lower window drew all of itself, the part under the upper one included: its layer is
    // its own, border and all, whatever lies above it.
    const plat::Surface& layer = *Shown(below)->pixels;
    ASSERT_EQ(layer.width, 200);
    const plat::Pixel white = plat::SystemColor(COLOR_WINDOW);
    EXPECT_EQ(layer.At(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(layer.At(60, 30) & 0xFFFFFF, white);  // under the upper window
    EXPECT_EQ(layer.At(199, 149) & 0xFFFFFF, 0u);
    // The desktop shows them stacked: the upper window's border over the lower one's client.
    EXPECT_EQ(ScreenPixel(160, 120), 0u);
    EXPECT_EQ(ScreenPixel(151, 121), white);
    EXPECT_TRUE(HostShowsWhatWasDrawn());
    // A window gone from the desktop takes its layer with it.
    DestroyWindow(above);
    RunUntilIdle();
    EXPECT_FALSE(Shown(above));
    EXPECT_EQ(plat::screen::Layer(above), nullptr);
}

TEST_F(SeamlessWindows, AMovedOrUncoveredTopLevelWindowIsNotPaintedAgain) {
    Spy spy;
    HWND below = spy.Create("below", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 200, 150);
    HWND above = spy.Create("above", WS_POPUP | WS_BORDER | WS_VISIBLE, 150, 120, 100, 80);
    RunUntilIdle();
    spy.Clear();
    MoveWindow(above, 400, 300, 100, 80, TRUE);
    RunUntilIdle();
    MoveWindow(below, 20, 30, 200, 150, TRUE);
    DestroyWindow(above);
    RunUntilIdle();
    // Moves arrive, no paint: the layers went along with their windows, and what the upper one
    // covered was never drawn over.
    EXPECT_EQ(spy.Take({WM_PAINT, WM_ERASEBKGND, WM_MOVE}),
              (Lines{"above: WM_MOVE 0 " + user_test::Num(MAKELONG(401, 301)),
                     "below: WM_MOVE 0 " + user_test::Num(MAKELONG(21, 31))}));
    EXPECT_EQ(Stack(), std::vector<HWND>{below});
    EXPECT_EQ(Shown(below)->rect.left, 20);
    EXPECT_EQ(ScreenPixel(20, 30), 0u);
    EXPECT_EQ(ScreenPixel(300, 200), plat::SystemColor(COLOR_BACKGROUND));
}

TEST_F(SeamlessWindows, EachKindOfTopLevelWindowAndWhichOneHoldsTheHostFocus) {
    Spy spy;
    HWND main = spy.Create("main", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 300, 200);
    HWND tool = spy.Create("tool", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 80, 60, main);
    RunUntilIdle();
    ASSERT_TRUE(Shown(tool));
    EXPECT_EQ(Shown(tool)->kind, HostWindow::Kind::Owned);
    EXPECT_EQ(Shown(tool)->owner, main);
    EXPECT_EQ(FocusedOnHost(), tool);
    // A drop-down takes the focus into its list, but the host focus stays with its owner.
    SetActiveWindow(main);
    HWND drop = OpenDropDown(spy, main, 150, 250);
    EXPECT_EQ(GetActiveWindow(), drop);
    EXPECT_EQ(Shown(drop)->kind, HostWindow::Kind::Popup);
    EXPECT_EQ(FocusedOnHost(), main);
    DestroyWindow(drop);
    // A window shown while its owner is disabled is modal to it.
    EnableWindow(main, FALSE);
    HWND dialog = spy.Create("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 120, 120, 100, 60, main);
    RunUntilIdle();
    EXPECT_EQ(Shown(dialog)->kind, HostWindow::Kind::Dialog);
    EXPECT_EQ(FocusedOnHost(), dialog);
    // Once the program's windows have lost the host focus for a while, none is to hold it.
    HostSays(InputEvent::Type::FocusLost, 0);
    plat::testing::Pause(plat::user::kHostFocusMoveMs);
    EXPECT_EQ(FocusedOnHost(), 0);
}

TEST_F(SeamlessWindows, TheHostFocusMovesTheActivation) {
    Spy spy;
    HWND main = spy.Create("main", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 300, 200);
    HWND tool = spy.Create("tool", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 80, 60, main);
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), tool);
    spy.Clear();
    // From one window of the program to another: the loss comes first, but the program stays
    // active throughout.
    QueueHost(InputEvent::Type::FocusLost, tool);
    HostSays(InputEvent::Type::FocusGained, main);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_TRUE(spy.Take({WM_ACTIVATEAPP}).empty());
    spy.Clear();
    // Also when the gain comes a little later (a window going down to its icon on a bare server).
    HostSays(InputEvent::Type::FocusLost, main);
    plat::testing::Pause(plat::user::kHostFocusMoveMs - 20);
    HostSays(InputEvent::Type::FocusGained, main);
    EXPECT_TRUE(spy.Take({WM_ACTIVATEAPP, WM_KILLFOCUS}).empty());
    // A drop-down's owner holding the host focus leaves the drop-down open and active.
    HWND drop = OpenDropDown(spy, main, 150, 250);
    HostSays(InputEvent::Type::FocusGained, main);
    EXPECT_EQ(GetActiveWindow(), drop);
    DestroyWindow(drop);
    // The host focus coming back to a window behind a modal dialog goes on to the dialog.
    EnableWindow(main, FALSE);
    HWND dialog = spy.Create("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 120, 120, 100, 60, main);
    HostSays(InputEvent::Type::FocusLost, dialog);
    HostSays(InputEvent::Type::FocusGained, main);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(FocusedOnHost(), dialog);
}

TEST_F(SeamlessWindows, WhatTheHostDoesToAWindowOfItsOwnAccord) {
    Spy spy;
    HWND main = spy.Create("main", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 300, 200);
    HWND tool = spy.Create("tool", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 80, 60, main);
    RunUntilIdle();
    spy.Clear();
    HostSays(InputEvent::Type::Moved, main, 140, 90);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 90);
    HostSays(InputEvent::Type::Minimized, main);
    EXPECT_TRUE(IsIconic(main));
    EXPECT_FALSE(Shown(tool));  // hidden with its owner
    ASSERT_TRUE(Shown(main));
    EXPECT_TRUE(Shown(main)->iconic);
    HostSays(InputEvent::Type::Restored, main);
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(Shown(tool));
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 140);
    const std::vector<UINT> sys{WM_SYSCOMMAND};
    EXPECT_EQ(spy.Take(sys), (Lines{"main: WM_SYSCOMMAND " + user_test::Num(SC_MINIMIZE) + " 0",
                                    "main: WM_SYSCOMMAND " + user_test::Num(SC_RESTORE) + " 0"}));
    // Closing a window other than the program's first closes it alone.
    HostSays(InputEvent::Type::Quit, tool);
    EXPECT_FALSE(IsWindow(tool));
    EXPECT_TRUE(IsWindow(main));
    HostSays(InputEvent::Type::Quit, main);
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(SeamlessWindows, TheDraggedWindowFollowsTheMouseAndEscapePutsItBack) {
    Spy spy("Grip", 0, Grip);
    HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 100, 80);
    RunUntilIdle();
    std::vector<int> lefts;
    IdleSteps steps({[&] { lefts.push_back(Shown(w)->rect.left); Queue(InputEvent::Type::MouseMove, 250, 160); },
                     [&] { lefts.push_back(Shown(w)->rect.left); Queue(InputEvent::Type::ButtonUp, 250, 160); }});
    Queue(InputEvent::Type::MouseMove, 150, 110);
    Queue(InputEvent::Type::ButtonDown, 150, 110);
    Queue(InputEvent::Type::MouseMove, 200, 130);
    RunUntilIdle();
    // The host window was where the mouse had taken it at every step, and nothing outlined it.
    EXPECT_EQ(lefts, (std::vector<int>{150, 200}));
    EXPECT_EQ(Shown(w)->rect, (plat::Rect{200, 150, 300, 230}));
    EXPECT_EQ(GetCapture(), 0);
    const plat::Pixel desktop = plat::SystemColor(COLOR_BACKGROUND);
    EXPECT_EQ(ScreenPixel(199, 149), desktop);
    Queue(InputEvent::Type::MouseMove, 210, 160);
    Queue(InputEvent::Type::ButtonDown, 210, 160);
    Queue(InputEvent::Type::MouseMove, 400, 400);
    Queue(InputEvent::Type::KeyDown, 0, 0, 1, VK_ESCAPE);
    Queue(InputEvent::Type::ButtonUp, 400, 400);
    RunUntilIdle();
    EXPECT_EQ(Shown(w)->rect, (plat::Rect{200, 150, 300, 230}));
}

TEST_F(SeamlessWindows, APressGoesToTheWindowWhoseHostWindowItCameToAndBeepsBehindAModalDialog) {
    Spy spy;
    HWND main = spy.Create("main", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 300, 200);
    HWND other = spy.Create("other", WS_POPUP | WS_BORDER | WS_VISIBLE, 150, 150, 100, 100);
    RunUntilIdle();
    spy.Clear();
    // The host has main above other (its own stacking): the press at a point of both is main's.
    InputEvent press;
    press.type = InputEvent::Type::ButtonDown;
    press.button = InputEvent::Button::Left;
    press.x = 200;
    press.y = 200;
    press.window = main;
    Host().Inject(press);
    press.type = InputEvent::Type::ButtonUp;
    Host().Inject(press);
    RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), main);
    // A press on a window that a modal dialog disables only beeps.
    EnableWindow(main, FALSE);
    press.type = InputEvent::Type::ButtonDown;
    Host().Inject(press);
    RunUntilIdle();
    EXPECT_EQ(Host().Beeps(), 1);
    (void)other;
}

}  // namespace
