// Focus, activation and capture, recorded as message sequences.
#include <optional>

#include "user_fixture.h"

namespace {

using namespace plat::testing;
using user_test::Lines;
using user_test::Num;

// Moves focus, activation and capture between two top-level windows, each with one child, and
// compares the exact order of the messages that the shared spy recorded. SetUp leaves b active and
// focused with an empty record, and every test starts from there. Expected lines hold the window
// name, the message and both parameters in decimal, so handles go through Num. This list selects
// the messages about focus and activation; tests about clicks and keys name their own.
const std::vector<UINT> kFocusMessages = {WM_ACTIVATE,  WM_NCACTIVATE, WM_SETFOCUS,
                                          WM_KILLFOCUS, WM_ACTIVATEAPP, WM_MOUSEACTIVATE};

class FocusTest : public PlatformTest {
protected:
    // The spy is created only after the base class has set up, and a before b, so that b ends up
    // active. With the one-pixel border, a's client area starts at (11, 11) and a1 covers (21, 21)
    // to (50, 50); b's starts at (301, 11). The click coordinates in the tests rest on these
    // numbers.
    void SetUp() override {
        PlatformTest::SetUp();
        spy.emplace();
        a = spy->Create("a", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 100, 100);
        aChild = spy->Create("a1", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, a);
        b = spy->Create("b", WS_POPUP | WS_VISIBLE | WS_BORDER, 300, 10, 100, 100);
        bChild = spy->Create("b1", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, b);
        RunUntilIdle();
        spy->Clear();
    }
    std::optional<Spy> spy;
    HWND a = 0, aChild = 0, b = 0, bChild = 0;
};

TEST_F(FocusTest, ShowingActivatesAndFocusesTheNewestWindow) {
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(FocusTest, FocusInAnotherTopLevelWindowActivatesItFirst) {
    EXPECT_EQ(SetFocus(aChild), b);
    const std::string hb = Num(b), ha = Num(a), hc = Num(aChild);
    // In WM_ACTIVATE the first number is 1 for activation and 0 for its loss, and the second holds
    // the other window in its low word. The focus passes through a on its way to a1, so a gets
    // WM_SETFOCUS and loses it again.
    EXPECT_EQ(spy->Take(kFocusMessages),
              (Lines{"b: WM_NCACTIVATE 0 0", "b: WM_ACTIVATE 0 " + Num(MAKELONG(a, 0)),
                     "a: WM_NCACTIVATE 1 0", "a: WM_ACTIVATE 1 " + Num(MAKELONG(b, 0)),
                     // DefWindowProc's WM_ACTIVATE focuses the window, then SetFocus moves on
                     "b: WM_KILLFOCUS " + ha + " 0", "a: WM_SETFOCUS " + hb + " 0",
                     "a: WM_KILLFOCUS " + hc + " 0", "a1: WM_SETFOCUS " + ha + " 0"}));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), aChild);
    // Giving up the focus returns the old holder.
    EXPECT_EQ(SetFocus(0), aChild);
    EXPECT_EQ(spy->Take(kFocusMessages), Lines{"a1: WM_KILLFOCUS 0 0"});
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(FocusTest, ClickOnAnInactiveWindowActivatesItBeforeTheClick) {
    Click(25, 25);  // inside a1
    // WM_SETCURSOR goes to the child and then to its parent, with the hit code in the low word and
    // the mouse message in the high word. Activation by a click is reported as 2 instead of 1. The
    // point (25, 25) less a1's origin (21, 21) gives (4, 4).
    EXPECT_EQ(spy->Take({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Lines{"a1: WM_SETCURSOR " + Num(aChild) + " " + Num(MAKELONG(HTCLIENT, WM_MOUSEMOVE)),
                     "a: WM_SETCURSOR " + Num(aChild) + " " + Num(MAKELONG(HTCLIENT, WM_MOUSEMOVE)),
                     "a1: WM_MOUSEACTIVATE " + Num(a) + " " + Num(MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
                     // the child asks its parent first, as DefWindowProc does
                     "a: WM_MOUSEACTIVATE " + Num(a) + " " + Num(MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
                     "b: WM_ACTIVATE 0 " + Num(a), "a: WM_ACTIVATE 2 " + Num(b),
                     "a1: WM_SETCURSOR " + Num(aChild) + " " + Num(MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
                     "a: WM_SETCURSOR " + Num(aChild) + " " + Num(MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
                     "a1: WM_LBUTTONDOWN 1 " + Num(MAKELONG(4, 4)),
                     "a1: WM_SETCURSOR " + Num(aChild) + " " + Num(MAKELONG(HTCLIENT, WM_LBUTTONUP)),
                     "a: WM_SETCURSOR " + Num(aChild) + " " + Num(MAKELONG(HTCLIENT, WM_LBUTTONUP)),
                     "a1: WM_LBUTTONUP 0 " + Num(MAKELONG(4, 4))}));
    EXPECT_EQ(GetActiveWindow(), a);
    // The focus lands on a and not on the clicked child: activation hands it out, and the button
    // message does not move it.
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(FocusTest, DestroyingTheFocusMovesItToTheParentThenToTheNextWindow) {
    SetFocus(bChild);
    DestroyWindow(bChild);
    EXPECT_EQ(GetFocus(), b);
    // b is both active and focused here, so its end has to pass on both.
    DestroyWindow(b);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(FocusTest, DisabledWindowsLoseTheFocusAndGetNoInput) {
    SetFocus(bChild);
    EnableWindow(bChild, FALSE);
    EXPECT_EQ(GetFocus(), 0);
    spy->Clear();
    Click(325, 25);  // on the disabled child: the parent gets the click
    // The position is relative to b, which gets the click: 325 - 301 = 24 and 25 - 11 = 14.
    EXPECT_EQ(spy->Take({WM_LBUTTONDOWN}), Lines{"b: WM_LBUTTONDOWN 1 " + Num(MAKELONG(24, 14))});
    EnableWindow(a, FALSE);
    // (50, 50) is the last pixel of a1, which is itself enabled; a disabled parent still keeps the
    // click from reaching it.
    Click(50, 50);  // a disabled top-level window: discarded, but for a beep at the press
    const auto hit = [&](UINT message) { return "a: WM_SETCURSOR " + Num(a) + " " + Num(MAKELONG(HTERROR, message)); };
    EXPECT_EQ(spy->Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR}),
              (Lines{hit(WM_MOUSEMOVE), hit(WM_LBUTTONDOWN), hit(WM_LBUTTONUP)}));
    EXPECT_EQ(plat::host::CurrentHeadless()->Beeps(), 1);
    // b was already active, so the click on it handed out no focus, and the key press below finds
    // none.
    EXPECT_EQ(GetActiveWindow(), b);
    KeyPress('A');  // no focus: the active window gets system keys
    EXPECT_EQ(spy->Take({WM_KEYDOWN, WM_SYSKEYDOWN}), Lines{"b: WM_SYSKEYDOWN 65 1"});
}

TEST_F(FocusTest, CaptureSendsAllMouseInputToTheCaptureWindow) {
    SetCapture(aChild);
    EXPECT_EQ(GetCapture(), aChild);
    Click(305, 5);  // over b, left of and above a1's client origin (21, 21)
    // 305 - 21 = 284 and 5 - 21 = -16, so coordinates can be negative and need signed halves.
    // While captured, neither WM_SETCURSOR nor WM_MOUSEACTIVATE is sent.
    EXPECT_EQ(spy->Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SETCURSOR, WM_MOUSEACTIVATE}),
              (Lines{"a1: WM_LBUTTONDOWN 1 " + Num(MAKELPARAM(284, -16)),
                     "a1: WM_LBUTTONUP 0 " + Num(MAKELPARAM(284, -16))}));
    EXPECT_EQ(GetActiveWindow(), b);  // a captured click activates nothing
    DestroyWindow(aChild);
    // Destroying the capture window must release the capture, or later mouse input would go to a
    // dead handle.
    EXPECT_EQ(GetCapture(), 0);
}

// Another application taking the activation takes the keyboard focus too (the focus is the
// whole system's); coming back, the window's default WM_ACTIVATE handling gives it out again.
TEST_F(FocusTest, HostFocusDeactivatesAndTakesTheFocusThenReactivates) {
    SetFocus(bChild);
    spy->Clear();
    plat::host::InputEvent e;
    e.type = plat::host::InputEvent::Type::FocusLost;
    plat::host::CurrentHeadless()->Inject(e);
    RunUntilIdle();
    // The other side of the change is no window of this program, so the second number is 0
    // throughout. WM_ACTIVATEAPP reaches both top-level windows, not just the active one.
    EXPECT_EQ(spy->Take(kFocusMessages),
              (Lines{"b: WM_NCACTIVATE 0 0", "b: WM_ACTIVATE 0 0", "b: WM_ACTIVATEAPP 0 0",
                     "a: WM_ACTIVATEAPP 0 0", "b1: WM_KILLFOCUS 0 0"}));
    EXPECT_EQ(GetFocus(), 0);
    e.type = plat::host::InputEvent::Type::FocusGained;
    plat::host::CurrentHeadless()->Inject(e);
    RunUntilIdle();
    EXPECT_EQ(spy->Take(kFocusMessages),
              (Lines{"b: WM_ACTIVATEAPP 1 0", "a: WM_ACTIVATEAPP 1 0", "b: WM_NCACTIVATE 1 0",
                     "b: WM_ACTIVATE 1 0", "b: WM_SETFOCUS 0 0"}));
    // The focus returns to b although b1 held it before; the child that lost it is not remembered.
    EXPECT_EQ(GetFocus(), b);
}

}  // namespace
