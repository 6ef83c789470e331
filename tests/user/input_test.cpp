// Mouse routing, double clicks and the keyboard.
#include "core/clock.h"
#include "user/user.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;
using user_test::Lines;
using user_test::Num;

// Feeds simulated mouse and key input to windows of Spy classes and checks which window got which
// message, with which parameters. A test shows its window, runs until idle so that the start-up
// messages are over, injects input and reads the log with Take, which picks out the listed
// messages. Where start-up or an earlier step could leave entries of the same kinds, Clear comes
// just before the input. The cursor test logs nothing and compares the pixels the headless host
// holds instead.
class InputTest : public PlatformTest {};

struct ClickCase {
    const char* name;
    UINT classStyle;
    uint32_t gapMs;  // between the two presses' clicks, beyond the harness's 10 ms per event
    int dx;          // where the second click lands, relative to the first
    int dy;
    bool doubleClick;
};

TEST_F(InputTest, DoubleClicksNeedTheClassStyleTimeAndDistance) {
    // Click queues a move, a press and a release at 10 ms each, so the presses lie 30 ms plus
    // gapMs apart: 470 gives 500, still a double click, and 471 gives 501, too late. Either axis
    // alone can break the pair, and 2 pixels is the most it may move.
    const ClickCase cases[] = {
        {"quick, same place", CS_DBLCLKS, 0, 0, 0, true},
        {"class without CS_DBLCLKS", 0, 0, 0, 0, false},
        {"just in time", CS_DBLCLKS, 470, 0, 0, true},  // 500 ms between the presses
        {"too slow", CS_DBLCLKS, 471, 0, 0, false},
        {"moved two pixels", CS_DBLCLKS, 0, 2, -2, true},
        {"moved three pixels", CS_DBLCLKS, 0, 3, 0, false},
        {"moved down three", CS_DBLCLKS, 0, 0, 3, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformTest::SetUp();
        Spy spy("Clicks", c.classStyle);
        spy.Create("", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        RunUntilIdle();
        Click(50, 50);
        plat::clock::Advance(c.gapMs);
        Click(50 + c.dx, 50 + c.dy);
        Lines got = spy.Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        ASSERT_EQ(got.size(), 2u);
        // Both expected strings are 16 characters long, so the cut drops the position, which
        // differs from row to row.
        EXPECT_EQ(got[1].substr(0, 16), c.doubleClick ? "WM_LBUTTONDBLCLK" : "WM_LBUTTONDOWN 1");
    }
    // The cases above pin a limit of 500 ms; a program that times clicks itself is told the same.
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(InputTest, ThirdPressStartsAFreshClickAndButtonsAreTrackedApart) {
    Spy spy("Clicks", CS_DBLCLKS);
    spy.Create("", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    RunUntilIdle();
    // The right click between the first two left ones must not break their pair. The last left
    // press follows the double click by only 30 ms, so it is a plain press because the pair is
    // used up, not because time ran out.
    Click(10, 10);
    Click(10, 10, 2);
    Click(10, 10);
    Click(10, 10);
    EXPECT_EQ(spy.Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}),
              (Lines{"WM_LBUTTONDOWN 1 " + Num(MAKELONG(10, 10)),
                     "WM_RBUTTONDOWN 2 " + Num(MAKELONG(10, 10)),
                     "WM_LBUTTONDBLCLK 1 " + Num(MAKELONG(10, 10)),
                     "WM_LBUTTONDOWN 1 " + Num(MAKELONG(10, 10))}));
}

LRESULT CALLBACK TransparentProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProc(h, m, wp, lp);
}

TEST_F(InputTest, HitTestRoutesToTheDeepestWindowAndNonClientMessages) {
    Spy spy;
    Spy glass("Glass", 0, TransparentProc);
    HWND top = spy.Create("top", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200, 200);
    spy.Create("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    // The glass covers screen (201, 201) to (251, 251), so the click at (210, 210) lands on it.
    // Its log is separate from spy's: a press it kept would be missing from the list below.
    glass.Create("glass", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, top);
    RunUntilIdle();
    spy.Clear();
    Click(115, 115);  // child's client point (4, 4): top's client starts at (101, 101)
    Click(100, 150);  // top's border
    Click(210, 210);  // through the transparent glass to the top window's client area
    // Client messages carry client coordinates, 210 - 101 = 109, while the non-client one carries
    // screen coordinates and the hit code, 18 for HTBORDER.
    EXPECT_EQ(spy.Take({WM_LBUTTONDOWN, WM_NCLBUTTONDOWN}),
              (Lines{"child: WM_LBUTTONDOWN 1 " + Num(MAKELONG(4, 4)),
                     "top: WM_NCLBUTTONDOWN 18 " + Num(MAKELONG(100, 150)),
                     "top: WM_LBUTTONDOWN 1 " + Num(MAKELONG(109, 109))}));
}

// Each mouse event asks the window under it once where it was hit, however many looks the
// queue takes at the event before it is retrieved.
TEST_F(InputTest, EachMouseEventIsHitTestedOnce) {
    Spy spy;
    spy.Create("", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 100, 100);
    RunUntilIdle();
    spy.Clear();
    Click(50, 50);   // a move, a press and a release
    Click(0, 50);    // on the border: non-client
    MouseMove(60, 60);
    // Two clicks of three events and one move: 3 + 3 + 1 = 7.
    EXPECT_EQ(spy.Take({WM_NCHITTEST}).size(), 7u);
}

TEST_F(InputTest, KeysGoToTheFocusWithDocumentedBitsAndTranslateToCharacters) {
    Spy spy;
    HWND w = spy.Create("", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    RunUntilIdle();
    ASSERT_EQ(GetFocus(), w);
    spy.Clear();
    KeyDown('A');
    KeyDown('A');  // auto-repeat: previous state set
    KeyUp('A');
    // In lParam the low word is the repeat count, bit 30 says the key was already down and bit 31
    // that it is going up. A release sets both: 0xC0000001.
    EXPECT_EQ(spy.Take({WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
              (Lines{"WM_KEYDOWN 65 1", "WM_CHAR 97 1", "WM_KEYDOWN 65 " + Num(1 | (1 << 30)),
                     "WM_CHAR 97 " + Num(1 | (1 << 30)), "WM_KEYUP 65 " + Num(DWORD(0xC0000001))}));

    struct CharCase {
        std::vector<int> held;
        int vk;
        int ch;
    };
    const CharCase cases[] = {
        {{VK_SHIFT}, 'A', 'A'}, {{}, '1', '1'}, {{VK_SHIFT}, '1', '!'}, {{VK_SHIFT}, 0xBF, '?'},
        {{}, VK_RETURN, 13},    {{}, VK_ESCAPE, 27}, {{}, VK_BACK, 8}, {{}, VK_SPACE, ' '},
        {{VK_CONTROL}, 'C', 3},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.vk);
        for (int k : c.held) KeyDown(k);
        // Drops what the held keys sent, so that just the tested key's character is counted.
        spy.Clear();
        KeyPress(c.vk);
        Lines chars = spy.Take({WM_CHAR});
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0], "WM_CHAR " + Num(c.ch) + " 1");
        for (int k : c.held) KeyUp(k);
    }
    KeyPress(VK_CAPITAL);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    spy.Clear();
    KeyPress('Q');
    EXPECT_EQ(spy.Take({WM_CHAR}), Lines{"WM_CHAR 81 1"});
    // Switches Caps Lock off again; otherwise X below would not give the lower-case 120.
    KeyPress(VK_CAPITAL);
    KeyDown(VK_MENU);
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    spy.Clear();
    KeyPress('X');
    // With Alt down the keys arrive as system messages, marked by bit 29.
    EXPECT_EQ(spy.Take({WM_SYSKEYDOWN, WM_SYSCHAR}),
              (Lines{"WM_SYSKEYDOWN 88 " + Num(1 | (1 << 29)), "WM_SYSCHAR 120 " + Num(1 | (1 << 29))}));
    KeyUp(VK_MENU);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
}

TEST_F(InputTest, ClassCursorOverTheClientAndTheArrowElsewhere) {
    HCURSOR cross = LoadCursor(0, IDC_CROSS);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = cross;
    wc.lpszClassName = "Crossed";
    RegisterClass(&wc);
    CreateWindow("Crossed", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 50, 50, 0, 0, 0, nullptr);
    RunUntilIdle();
    auto* headless = plat::host::CurrentHeadless();
    MouseMove(30, 30);
    EXPECT_EQ(headless->Cursor(), plat::user::CursorPixels(cross));
    // The left border is column 10; the client area starts at 11.
    MouseMove(10, 30);
    EXPECT_EQ(headless->Cursor(), plat::user::CursorPixels(LoadCursor(0, IDC_ARROW)));
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), LoadCursor(0, IDC_ARROW));
    EXPECT_FALSE(DestroyCursor(LoadCursor(0, IDC_ARROW)));  // system cursors stay
}

}  // namespace
