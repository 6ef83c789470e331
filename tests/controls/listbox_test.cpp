// The list box as a window: its messages, notifications, mouse and keyboard, scroll bar and
// painting.
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "core/clock.h"
#include "controls/controls.h"
#include "fixture.h"
#include "host/headless/headless.h"

namespace plat::controls::test {
namespace {

using plat::testing::Click;
using plat::testing::DoubleClick;
using plat::testing::KeyPress;
using plat::testing::MouseDown;
using plat::testing::MouseMove;
using plat::testing::MouseUp;
using plat::testing::Pause;
using plat::testing::RunUntilIdle;
using plat::testing::ScreenPixel;

// The scroll bar's own tracking loop runs inside the press: its input is queued ahead, and an
// idle hook moves the clock on while the loop waits.
using plat::testing::Queue;

// Presses at (x, y), holds the button for ms while timers run, and releases it there.
void HoldMouse(int x, int y, uint32_t ms) {
    Queue(host::InputEvent::Type::MouseMove, x, y);
    Queue(host::InputEvent::Type::ButtonDown, x, y);
    auto held = std::make_shared<uint32_t>(0);
    host::CurrentHeadless()->SetIdleHook([held, x, y, ms] {
        clock::Advance(25);
        if ((*held += 25) < ms) return;
        host::CurrentHeadless()->SetIdleHook(nullptr);
        Queue(host::InputEvent::Type::ButtonUp, x, y);
    });
    RunUntilIdle();
    host::CurrentHeadless()->SetIdleHook(nullptr);
}

constexpr DWORD kProgramStyle = WS_VSCROLL | LBS_NOTIFY | LBS_SORT;
constexpr int kListX = 10, kListY = 10, kListW = 120;

class ListBoxTest : public ControlTest {
protected:
    HWND MakeList(int height, DWORD style = kProgramStyle) {
        list_ = Child("LISTBOX", "", style, kListX, kListY, kListW, height);
        row_ = static_cast<int>(SendMessage(list_, LB_GETITEMHEIGHT, 0, 0));
        return list_;
    }
    // Eight rows high and forty entries long: a list that scrolls.
    void MakeScrollingList() {
        MakeList(8 * 16, kProgramStyle | LBS_NOINTEGRALHEIGHT);
        for (int i = 0; i < 40; ++i) {
            std::string t = "item" + std::to_string(100 + i);
            SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        }
        RunUntilIdle();
    }
    void Add(std::initializer_list<const char*> texts) {
        for (const char* t : texts) SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        RunUntilIdle();
    }
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        int n = static_cast<int>(SendMessage(list_, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[300];
            SendMessage(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    int Sel() { return static_cast<int>(SendMessage(list_, LB_GETCURSEL, 0, 0)); }
    int Top() { return static_cast<int>(SendMessage(list_, LB_GETTOPINDEX, 0, 0)); }
    // Screen point in the middle of the text of visible row r.
    POINT RowPoint(int r) {
        return {kParentX + kListX + 30, kParentY + kListY + r * row_ + row_ / 2};
    }
    void ClickRow(int r) {
        POINT p = RowPoint(r);
        Click(p.x, p.y);
    }
    int ClientWidth() {
        RECT rc;
        GetClientRect(list_, &rc);
        return rc.right;
    }

    HWND list_ = 0;
    int row_ = 16;
};

const std::initializer_list<const char*> kFruit = {"cherry", "apple", "banana", "date",
                                                   "elder",  "fig",   "grape"};

TEST_F(ListBoxTest, AddStringSortsAndReturnsTheIndex) {
    MakeList(100);
    EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]")), 0);
    EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[AB]")), 1);
    EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[-a-]")), 0);
    EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[A]")), 2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"[-a-]", "[..]", "[A]", "[AB]"}));
    EXPECT_EQ(SendMessage(list_, LB_GETTEXTLEN, 3, 0), 4);
    EXPECT_EQ(SendMessage(list_, LB_GETTEXTLEN, 4, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), LB_ERR);
    // The selected entry stays selected when others are added in front of it or removed.
    SendMessage(list_, LB_SETCURSEL, 2, 0);
    SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("!"));
    EXPECT_EQ(Sel(), 3);
    EXPECT_EQ(SendMessage(list_, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(Sel(), 2);
    SendMessage(list_, LB_SETITEMDATA, 1, 1234);
    EXPECT_EQ(SendMessage(list_, LB_GETITEMDATA, 1, 0), 1234);
    EXPECT_EQ(SendMessage(list_, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>("[a]")), 2);
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Sel(), LB_ERR);
}

TEST_F(ListBoxTest, IndexesBeyondSixteenBitsNameTheirOwnEntry) {
    MakeList(100);
    std::vector<std::string> texts;
    for (int i = 0; i < 70000; ++i) texts.push_back("entry" + std::to_string(100000 + i));
    plat::controls::ListBoxAddMany(list_, std::move(texts));
    ASSERT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 70000);
    // 69000 and 69000 - 65536 would be the same index in a 16-bit parameter.
    EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 69000, 0), 69000);
    EXPECT_EQ(Sel(), 69000);
    char text[32];
    SendMessage(list_, LB_GETTEXT, (WPARAM)Sel(), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "entry169000");
    EXPECT_EQ(SendMessage(list_, LB_FINDSTRING, 66000, reinterpret_cast<LPARAM>("entry16")), 66001);
}

TEST_F(ListBoxTest, DirListsAFixtureDirectoryInListOrder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::canonical(fs::temp_directory_path()) /
                   ("ruvex-lbdir-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Games");
    fs::create_directories(dir / "-tools");
    for (const char* f : {"b.exe", "A~1.TXT", "AB.txt", "readme"}) std::ofstream(dir / f) << "x";
    std::string pattern = "C:" + dir.string();
    for (char& c : pattern) if (c == '/') c = '\\';
    MakeList(100);
    SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("No files"));
    std::string files = pattern + "\\*.*";
    LRESULT last = SendMessage(list_, LB_DIR, 0x002F, reinterpret_cast<LPARAM>(files.c_str()));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A~1.TXT", "AB.txt", "b.exe", "No files",
                                                   "readme"}));
    EXPECT_GE(last, 0);
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    SendMessage(list_, LB_DIR, 0x8014, reinterpret_cast<LPARAM>(files.c_str()));
    // '-' sorts before '.', so a directory named "-tools" comes before [..].
    EXPECT_EQ(Entries(), (std::vector<std::string>{"[-tools]", "[..]", "[Games]"}));
    fs::remove_all(dir);
}

TEST_F(ListBoxTest, MessagesSelectSilentlyAndScrollIntoView) {
    MakeList(4 * 16, kProgramStyle | LBS_NOINTEGRALHEIGHT);
    Add(kFruit);
    TakeNotifications();
    EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 6, 0), 6);
    EXPECT_EQ(Top(), 7 - 64 / row_);
    EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(Sel(), 6);
    EXPECT_EQ(SendMessage(list_, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("AP")), 0);
    EXPECT_EQ(Sel(), 0);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(SendMessage(list_, LB_SELECTSTRING, (WPARAM)-1, reinterpret_cast<LPARAM>("kiwi")), LB_ERR);
    EXPECT_EQ(Sel(), 0);
    EXPECT_EQ(SendMessage(list_, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>("b")), 1);
    EXPECT_EQ(Sel(), 0);
    SendMessage(list_, LB_SETCURSEL, (WPARAM)-1, 0);
    EXPECT_EQ(Sel(), LB_ERR);
    RunUntilIdle();
    EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(ListBoxTest, ClicksSelectAndNotifyEvenOnTheSelectedEntry) {
    MakeList(100);
    Add(kFruit);
    ClickRow(2);
    EXPECT_EQ(GetFocus(), list_);
    EXPECT_EQ(Sel(), 2);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    Pause();
    // A click on the selected entry reports it again, so a parent acting on a choice sees it.
    ClickRow(2);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SELCHANGE}));
    Pause();
    ClickRow(4);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SELCHANGE}));
    Pause();
    // The first click of a double click selects; the second reports the double click.
    POINT p = RowPoint(1);
    DoubleClick(p.x, p.y);
    EXPECT_EQ(Sel(), 1);
    EXPECT_EQ(TakeCodes(), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
    // Below the last entry a click selects the last one.
    while (SendMessage(list_, LB_GETCOUNT, 0, 0) > 3) SendMessage(list_, LB_DELETESTRING, 3, 0);
    Pause();
    POINT below = RowPoint(2);
    Click(below.x, below.y + 2 * row_);
    EXPECT_EQ(Sel(), 2);
}

TEST_F(ListBoxTest, WithoutNotifyNothingIsReported) {
    MakeList(100, WS_VSCROLL | LBS_SORT);
    Add(kFruit);
    ClickRow(1);
    KeyPress(VK_DOWN);
    EXPECT_EQ(Sel(), 2);
    EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndScrollsPastTheEdge) {
    MakeList(4 * 16, kProgramStyle | LBS_NOINTEGRALHEIGHT);
    Add(kFruit);
    POINT a = RowPoint(0), b = RowPoint(2);
    MouseDown(a.x, a.y);
    MouseMove(b.x, b.y);
    EXPECT_EQ(Sel(), 2);
    EXPECT_EQ(GetCapture(), list_);
    MouseMove(b.x, kParentY + kListY + 4 * row_ + 5);  // below the list
    Pause(300);
    EXPECT_GT(Top(), 0);
    EXPECT_GT(Sel(), 3);
    MouseUp(b.x, kParentY + kListY + 4 * row_ + 5);
    EXPECT_EQ(GetCapture(), 0);
    std::vector<int> codes = TakeCodes();
    EXPECT_GE(codes.size(), 4u);
    for (int c : codes) EXPECT_TRUE(c == LBN_SETFOCUS || c == LBN_SELCHANGE) << c;
}

TEST_F(ListBoxTest, KeyboardMovesCaretAndSelection) {
    struct Row {
        const char* name;
        int startSel;  // -1: none
        int vk;        // 0: type the character ch
        char ch;
        int expected;
        bool notifies;
    };
    // Four rows show at a time, so a page is three entries.
    const Row rows[] = {
        // With nothing selected, the first key selects the caret entry (the first one here).
        {"nothing selected: down selects the caret", -1, VK_DOWN, 0, 0, true},
        {"down", 2, VK_DOWN, 0, 3, true},
        {"up", 2, VK_UP, 0, 1, true},
        {"up at the top", 0, VK_UP, 0, 0, false},
        {"down at the end", 6, VK_DOWN, 0, 6, false},
        {"page down", 1, VK_NEXT, 0, 4, true},
        {"page up", 5, VK_PRIOR, 0, 2, true},
        {"home", 4, VK_HOME, 0, 0, true},
        {"end", 1, VK_END, 0, 6, true},
        {"letter", 0, 0, 'f', 5, true},
        {"letter ignores case", 0, 0, 'G', 6, true},
        {"letter wraps round", 5, 0, 'b', 1, true},
        {"letter with no match", 3, 0, 'z', 3, false},
    };
    MakeList(4 * 16, kProgramStyle | LBS_NOINTEGRALHEIGHT);
    Add(kFruit);
    SetFocus(list_);
    RunUntilIdle();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SendMessage(list_, LB_SETCURSEL, r.startSel < 0 ? (WPARAM)-1 : (WPARAM)r.startSel, 0);
        TakeNotifications();
        if (r.vk) {
            KeyPress(r.vk);
        } else {
            SendMessage(list_, WM_CHAR, static_cast<WPARAM>(r.ch), 0);
            RunUntilIdle();
        }
        EXPECT_EQ(Sel(), r.expected);
        EXPECT_EQ(TakeCodes(), r.notifies ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{});
        int top = Top();
        EXPECT_TRUE(r.expected >= top && r.expected < top + 4) << "top " << top;
    }
    EXPECT_EQ(SendMessage(list_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// With LBS_WANTKEYBOARDINPUT the parent hears of each key first, with the list box and its caret:
// -2 keeps the list from acting on it, -1 (the default handling's answer) lets it act as it
// would, an index makes it act from that item. Without the style the parent hears nothing.
TEST_F(ListBoxTest, AParentThatWantsTheKeysHearsOfEachFirst) {
    struct Row {
        const char* name;
        DWORD style;
        int startSel;
        int vk;
        LRESULT answer;  // 0 with no hook: the default handling answers
        bool hooked;
        int expected;
    };
    const Row rows[] = {
        {"without the style the list acts alone", 0, 2, VK_DOWN, -2, true, 3},
        {"-2: the parent did it all", LBS_WANTKEYBOARDINPUT, 2, VK_DOWN, -2, true, 2},
        {"-1: the list acts as it would", LBS_WANTKEYBOARDINPUT, 2, VK_DOWN, -1, true, 3},
        {"an index: the list acts from there", LBS_WANTKEYBOARDINPUT, 2, VK_DOWN, 4, true, 5},
        {"an index past the end: from the last", LBS_WANTKEYBOARDINPUT, 2, VK_UP, 99, true, 5},
        {"the default handling answers -1", LBS_WANTKEYBOARDINPUT, 2, VK_DOWN, 0, false, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MakeList(4 * 16, kProgramStyle | LBS_NOINTEGRALHEIGHT | r.style);
        Add(kFruit);
        SetFocus(list_);
        SendMessage(list_, LB_SETCURSEL, WPARAM(r.startSel), 0);
        RunUntilIdle();
        std::vector<std::string> heard;
        if (r.hooked)
            Parent().onVKeyToItem = [&](int vk, HWND from, int caret) {
                heard.push_back(std::to_string(vk) + (from == list_ ? " list " : " other ") + std::to_string(caret));
                return r.answer;
            };
        KeyPress(r.vk);
        Parent().onVKeyToItem = nullptr;
        EXPECT_EQ(Sel(), r.expected);
        const bool asks = (r.style & LBS_WANTKEYBOARDINPUT) && r.hooked;
        EXPECT_EQ(heard, asks ? std::vector<std::string>{std::to_string(r.vk) + " list 2"} : std::vector<std::string>{});
        DestroyWindow(list_);
    }
}

TEST_F(ListBoxTest, FocusNotificationsAlsoForADirectWmSetFocus) {
    MakeList(100);
    HWND other = Child("LISTBOX", "", kProgramStyle, 200, 10, 100, 100, 8);
    Add(kFruit);
    SetFocus(list_);
    RunUntilIdle();
    SetFocus(other);
    RunUntilIdle();
    EXPECT_EQ(TakeNotifications(),
              (std::vector<Notification>{{list_, LBN_SETFOCUS}, {list_, LBN_KILLFOCUS},
                                         {other, LBN_SETFOCUS}}));
    SendMessage(list_, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(TakeNotifications(), (std::vector<Notification>{{list_, LBN_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), other);
}

// The drive popup of the program destroys its list inside these notifications.
TEST_F(ListBoxTest, ParentMayDestroyTheListInsideANotification) {
    for (int code : {LBN_KILLFOCUS, LBN_SELCHANGE, LBN_SETFOCUS, LBN_DBLCLK}) {
        SCOPED_TRACE(code);
        MakeList(100);
        Add(kFruit);
        HWND target = list_;
        Parent().onCommand = [target, code](const Notification& n) {
            if (n.code == code && n.from == target) DestroyWindow(target);
        };
        if (code == LBN_KILLFOCUS) {
            SetFocus(list_);
            RunUntilIdle();
            SetFocus(parent_);
        } else if (code == LBN_DBLCLK) {
            POINT p = RowPoint(3);
            DoubleClick(p.x, p.y);
        } else {
            ClickRow(3);
            KeyPress(VK_DOWN);
        }
        RunUntilIdle();
        EXPECT_FALSE(IsWindow(target));
        Parent().onCommand = nullptr;
        Pause();
    }
}

TEST_F(ListBoxTest, ScrollBarShowsOnlyWhenEntriesDoNotFit) {
    MakeList(4 * 16, kProgramStyle | LBS_NOINTEGRALHEIGHT);
    Add({"a", "b", "c", "d"});
    EXPECT_EQ(ClientWidth(), kListW);
    SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("e"));
    RunUntilIdle();
    EXPECT_EQ(ClientWidth(), kListW - GetSystemMetrics(SM_CXVSCROLL));
    int lo = -1, hi = -1;
    GetScrollRange(list_, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 5 - 64 / row_);
    SendMessage(list_, LB_DELETESTRING, 4, 0);
    RunUntilIdle();
    EXPECT_EQ(ClientWidth(), kListW);
}

// The list box's class takes double clicks, but a second press on its scroll bar is a press of
// its own: six clicks on an arrow, faster than the double-click time, scroll six lines.
TEST_F(ListBoxTest, QuickClicksOnAnArrowEachScroll) {
    MakeScrollingList();
    RECT wr;
    GetWindowRect(list_, &wr);
    for (int i = 0; i < 6; ++i) {
        Click(wr.right - 8, wr.bottom - 8);
        Pause(80);
    }
    EXPECT_EQ(Top(), 6);
    for (int i = 0; i < 6; ++i) {
        Click(wr.right - 8, wr.top + 8);
        Pause(80);
    }
    EXPECT_EQ(Top(), 0);
}

// The wheel scrolls the list box under the pointer three lines a notch; elsewhere, or over a
// disabled list, it does nothing.
TEST_F(ListBoxTest, TheWheelScrollsThreeLinesANotch) {
    MakeScrollingList();
    RECT wr;
    GetWindowRect(list_, &wr);
    const int x = wr.left + 20, y = wr.top + 20;
    plat::testing::Wheel(x, y, -1);
    EXPECT_EQ(Top(), 3);
    plat::testing::Wheel(wr.right - 8, y, -2);  // over its scroll bar too
    EXPECT_EQ(Top(), 9);
    plat::testing::Wheel(x, y, 1);
    EXPECT_EQ(Top(), 6);
    plat::testing::Wheel(wr.left - 10, y, -1);  // beside it, on the parent
    EXPECT_EQ(Top(), 6);
    EnableWindow(list_, FALSE);
    plat::testing::Wheel(x, y, -1);
    EXPECT_EQ(Top(), 6);
    EXPECT_TRUE(TakeCodes().empty()) << "the wheel changes no selection";
}

TEST_F(ListBoxTest, ScrollBarArrowsPagesAndThumbScrollTheList) {
    MakeScrollingList();
    RECT wr;
    GetWindowRect(list_, &wr);
    const int barX = wr.right - 8;
    Click(barX, wr.bottom - 8);  // down arrow
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(GetScrollPos(list_, SB_VERT), 1);
    Pause();
    Click(barX, wr.top + 8);  // up arrow
    EXPECT_EQ(Top(), 0);
    Pause();
    Click(barX, wr.bottom - 17 - 10);  // shaft below the thumb
    EXPECT_EQ(Top(), 128 / row_ - 1);
    Pause();
    // Holding the down arrow repeats: at once, after 400 ms, then every 50 ms.
    HoldMouse(barX, wr.bottom - 8, 1000);
    EXPECT_GE(Top(), 128 / row_ - 1 + 10);
    EXPECT_EQ(GetCapture(), 0);
    Pause();
    // Dragging the thumb to the bottom of its track scrolls to the end.
    SendMessage(list_, LB_SETTOPINDEX, 0, 0);
    RunUntilIdle();
    Queue(host::InputEvent::Type::MouseMove, barX, wr.top + 17 + 8);
    Queue(host::InputEvent::Type::ButtonDown, barX, wr.top + 17 + 8);
    Queue(host::InputEvent::Type::MouseMove, barX, wr.top + 60);
    Queue(host::InputEvent::Type::MouseMove, barX, wr.bottom + 40);
    Queue(host::InputEvent::Type::ButtonUp, barX, wr.bottom + 40);
    RunUntilIdle();
    EXPECT_EQ(Top(), 40 - 128 / row_);
    EXPECT_EQ(GetCapture(), 0);
}

// The thumb's tracking loop waits for the host; the moves and the release come to a loop run
// inside that wait (the harness's helpers), which hands them to the capture. The tracking still
// ends where the button came up, and the next click selects the row under it.
TEST_F(ListBoxTest, AThumbDragWhoseReleaseAnotherLoopTakesEndsWhereTheButtonCameUp) {
    MakeScrollingList();
    RECT wr;
    GetWindowRect(list_, &wr);
    const int barX = wr.right - 8;
    plat::testing::IdleSteps rest({[&] {
        MouseMove(barX, wr.top + 60);
        MouseMove(barX, wr.bottom + 40);
        MouseUp(barX, wr.bottom + 40);
    }});
    MouseDown(barX, wr.top + 17 + 8);
    EXPECT_TRUE(rest.Done());
    EXPECT_EQ(Top(), 40 - 128 / row_);
    EXPECT_EQ(GetCapture(), 0);
    Pause();
    ClickRow(1);
    EXPECT_EQ(Sel(), Top() + 1) << "the click did not reach the list";
}

TEST_F(ListBoxTest, IntegralHeightTrimsThePartialRow) {
    MakeList(3 * 16 + 10, kProgramStyle);
    RECT rc;
    GetClientRect(list_, &rc);
    EXPECT_EQ(rc.bottom % row_, 0);
    EXPECT_EQ(rc.bottom, (3 * 16 + 10) / row_ * row_);
    HWND loose = Child("LISTBOX", "", kProgramStyle | LBS_NOINTEGRALHEIGHT, 200, 10, 80, 58, 9);
    GetClientRect(loose, &rc);
    EXPECT_EQ(rc.bottom, 58);
    // A font with other rows fits the list again, from the height it was created with.
    HFONT small = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "arial");
    SendMessage(list_, WM_SETFONT, (WPARAM)small, TRUE);
    GetClientRect(list_, &rc);
    EXPECT_EQ(rc.bottom, (3 * 16 + 10) / 13 * 13);
    SendMessage(list_, WM_SETFONT, 0, TRUE);
    GetClientRect(list_, &rc);
    EXPECT_EQ(rc.bottom, (3 * 16 + 10) / row_ * row_);
    DestroyWindow(list_);
    list_ = 0;
    DeleteObject(small);
}

TEST_F(ListBoxTest, PaintsParentColoursHighlightAndFocusMark) {
    HBRUSH grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    Parent().answerColors = true;
    Parent().brush = grey;
    Parent().textColor = RGB(0, 0, 0);
    MakeList(100);
    Add({"WWWW", "MMMM", "HHHH"});
    SendMessage(list_, LB_SETCURSEL, 1, 0);
    SendMessage(list_, WM_SETFOCUS, 0, 0);
    RunUntilIdle();
    const int left = kParentX + kListX, top = kParentY + kListY;
    const Pixel bg = MakePixel(192, 192, 192), hl = MakePixel(164, 200, 240);
    // Row 0: background with black text somewhere; row 1: highlight across the full width;
    // below the entries: background.
    EXPECT_EQ(ScreenPixel(left + kListW - 3, top + row_ / 2), bg);
    bool black = false;
    for (int x = left; x < left + 60; ++x)
        for (int y = top; y < top + row_; ++y) black |= ScreenPixel(x, y) == MakePixel(0, 0, 0);
    EXPECT_TRUE(black);
    EXPECT_EQ(ScreenPixel(left + kListW - 4, top + row_ + row_ / 2), hl);
    EXPECT_EQ(ScreenPixel(left + 1, top + row_ + 3), hl);
    EXPECT_EQ(ScreenPixel(left + 10, top + 4 * row_ + 3), bg);
    // The focus mark: a dotted outline on the selected row, alternate pixels inverted.
    int inverted = 0;
    for (int x = left; x < left + 20; ++x) inverted += ScreenPixel(x, top + row_) != hl;
    EXPECT_GE(inverted, 8);
    EXPECT_LE(inverted, 12);
    SendMessage(list_, WM_KILLFOCUS, 0, 0);
    RunUntilIdle();
    for (int x = left; x < left + 20; ++x) EXPECT_EQ(ScreenPixel(x, top + row_), hl) << x;
}

}  // namespace
}  // namespace plat::controls::test
