// The dialog keys: Tab and Shift+Tab over the tab stops, the arrows within a group, Enter and
// the default push button, Escape, mnemonics with and without Alt, and Space on a push button.
#include <vector>

#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using plat::formats::DialogTemplate;
using plat::host::InputEvent;
using plat::testing::Queue;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// Queues a press and release of each key; a key given with VK_SHIFT or VK_MENU before it in
// chord is held around it.
void Press(const std::vector<int>& chord) {
    for (int vk : chord) Queue(InputEvent::Type::KeyDown, 0, 0, 1, vk);
    for (auto it = std::rbegin(chord); it != std::rend(chord); ++it)
        Queue(InputEvent::Type::KeyUp, 0, 0, 1, *it);
}

class KeyboardTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        DialogTemplate keys;
        keys.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        keys.cx = 200, keys.cy = 100;
        keys.caption = "Keys";
        keys.items = {
            Item("BUTTON", "&Alpha", 10, kShown | WS_TABSTOP | WS_GROUP, 5, 5, 40, 14),
            Item("BUTTON", "&Beta", 11, kShown, 50, 5, 40, 14),
            Item("BUTTON", "&Gamma", 12, kShown | WS_TABSTOP | WS_DISABLED, 95, 5, 40, 14),
            Item("BUTTON", "&Delta", 13, kShown | WS_TABSTOP | WS_GROUP, 5, 25, 40, 14),
            Item("STATIC", "&Label", 14, kShown | WS_GROUP, 5, 45, 40, 10),
            Item("BUTTON", "&Epsilon", 15, kShown | WS_TABSTOP, 50, 45, 40, 14),
            Item("BUTTON", "&Zeta", 16, WS_CHILD | WS_TABSTOP, 95, 45, 40, 14),  // hidden
        };
        AddTemplate("KEYS", keys);
        DialogTemplate def;
        def.style = WS_POPUP | WS_BORDER;
        def.cx = 200, def.cy = 100;
        def.items = {
            Item("BUTTON", "Def", 5, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 5, 40, 14),
            Item("BUTTON", "Other", 6, kShown | WS_TABSTOP, 50, 5, 40, 14),
            Item("LISTBOX", "", 7, kShown | WS_TABSTOP | WS_BORDER, 5, 25, 60, 40),
        };
        AddTemplate("DEFAULT", def);
        DialogTemplate empty;
        empty.style = WS_POPUP | WS_BORDER;
        empty.cx = 50, empty.cy = 30;
        AddTemplate("EMPTY", empty);
        // Commands are recorded, and only EndDialog from a step ends the dialog.
        Proc().handle = [](HWND, UINT message, WPARAM, LPARAM, BOOL* result) {
            *result = TRUE;
            return message == WM_COMMAND;
        };
    }
    int FocusId() { return GetDlgCtrlID(GetFocus()); }
    std::string Command(int id, int from) {
        HWND control = from ? GetDlgItem(Dialog(), from) : 0;
        return "WM_COMMAND " + Num(id) + " " + Num(MAKELONG(control, BN_CLICKED));
    }
};

TEST_F(KeyboardTest, TabVisitsTheTabStopsAndArrowsStayInTheGroup) {
    struct Row {
        std::vector<int> keys;
        int focus;  // the control with the focus afterwards
    };
    const Row rows[] = {
        {{VK_TAB}, 13},           {{VK_TAB}, 15},           {{VK_TAB}, 10},  // Gamma is disabled, Zeta hidden
        {{VK_SHIFT, VK_TAB}, 15}, {{VK_SHIFT, VK_TAB}, 13}, {{VK_SHIFT, VK_TAB}, 10},
        {{VK_DOWN}, 11},          {{VK_DOWN}, 10},          {{VK_UP}, 11},  // the group Alpha, Beta, Gamma
        {{VK_RIGHT}, 10},         {{VK_LEFT}, 11},
        {{VK_TAB}, 13},           {{VK_DOWN}, 13},  // Delta is a group of its own
        {{VK_TAB}, 15},           {{VK_UP}, 15},    // the static and the hidden button do not count
    };
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        EXPECT_EQ(FocusId(), 10) << "the first tab stop";
        Press(rows[0].keys);
    });
    for (size_t i = 0; i < std::size(rows); ++i) {
        steps.push_back([&, i] {
            EXPECT_EQ(FocusId(), rows[i].focus) << "after row " << i;
            if (i + 1 < std::size(rows))
                Press(rows[i + 1].keys);
            else
                EndDialog(Dialog(), 1);
        });
    }
    Run("KEYS", std::move(steps));
    EXPECT_TRUE(Take({WM_COMMAND}).empty());
}

TEST_F(KeyboardTest, InitDialogNamesTheFirstTabStopAndItGetsTheFocus) {
    HWND alpha = 0;
    Run("KEYS", {[&] {
        alpha = GetDlgItem(Dialog(), 10);
        EXPECT_EQ(GetFocus(), alpha);
        EndDialog(Dialog(), 1);
    }});
    ASSERT_NE(alpha, 0);
    EXPECT_EQ(Take({WM_INITDIALOG}), Lines{"WM_INITDIALOG " + Num(alpha) + " 0"});
}

TEST_F(KeyboardTest, MnemonicsClickPushButtonsAloneOrWithAlt) {
    struct Row {
        const char* name;
        std::vector<int> keys;
        int focus;
        int clicked;  // the button whose command is sent, or 0
    };
    const std::vector<Row> rows = {
        {"a letter alone", {'B'}, 11, 11},
        {"with Alt", {VK_MENU, 'D'}, 13, 13},
        {"with Shift: either case", {VK_SHIFT, 'A'}, 10, 10},
        {"a static's gives the focus to the control after it", {'L'}, 15, 0},
        {"a disabled button's does nothing", {'G'}, 15, 0},
        {"a hidden button's does nothing", {VK_MENU, 'Z'}, 15, 0},
        {"a letter that no control marks", {'Q'}, 15, 0},
    };
    std::vector<std::function<void()>> steps;
    for (size_t i = 0; i <= rows.size(); ++i) {
        steps.push_back([&, i] {
            if (i > 0) {
                const Row& r = rows[i - 1];
                SCOPED_TRACE(r.name);
                EXPECT_EQ(FocusId(), r.focus);
                EXPECT_EQ(Take({WM_COMMAND}), r.clicked ? Lines{Command(r.clicked, r.clicked)} : Lines{});
            }
            if (i < rows.size())
                Press(rows[i].keys);
            else
                EndDialog(Dialog(), 1);
        });
    }
    Run("KEYS", std::move(steps));
}

TEST_F(KeyboardTest, EnterEscapeAndSpace) {
    HWND alpha = 0;
    Run("KEYS", {
        [&] {
            alpha = GetDlgItem(Dialog(), 10);
            Press({VK_RETURN});
        },
        [&] {
            // The focused push button is the one Enter presses.
            EXPECT_EQ(Take({WM_COMMAND}), Lines{Command(10, 10)});
            // Escape without a control of id 2: the command names no control.
            Press({VK_ESCAPE});
        },
        [&] {
            EXPECT_EQ(Take({WM_COMMAND}), Lines{Command(IDCANCEL, 0)});
            Queue(InputEvent::Type::KeyDown, 0, 0, 1, VK_SPACE);
        },
        [&] {
            // Space presses the focused button; its release clicks it.
            EXPECT_EQ(SendMessage(alpha, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
            EXPECT_TRUE(Take({WM_COMMAND}).empty());
            Queue(InputEvent::Type::KeyUp, 0, 0, 1, VK_SPACE);
        },
        [&] {
            EXPECT_EQ(Take({WM_COMMAND}), Lines{Command(10, 10)});
            EndDialog(Dialog(), 1);
        },
    });
}

TEST_F(KeyboardTest, TheDefaultButtonFollowsTheFocusAmongPushButtons) {
    auto isDefault = [&](int id) {
        return (GetWindowLong(GetDlgItem(Dialog(), id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    };
    Run("DEFAULT", {
        [&] {
            EXPECT_EQ(FocusId(), 5);
            EXPECT_EQ(SendMessage(Dialog(), DM_GETDEFID, 0, 0), MAKELRESULT(5, DC_HASDEFID));
            Press({VK_TAB});
        },
        [&] {
            // The push button with the focus looks like the default and takes Enter.
            EXPECT_TRUE(isDefault(6));
            EXPECT_FALSE(isDefault(5));
            Press({VK_RETURN});
        },
        [&] {
            EXPECT_EQ(Take({WM_COMMAND}), Lines{Command(6, 6)});
            Press({VK_TAB});
        },
        [&] {
            // On the list box, the default button is the dialog's default again.
            EXPECT_EQ(FocusId(), 7);
            EXPECT_TRUE(isDefault(5));
            EXPECT_FALSE(isDefault(6));
            Press({VK_RETURN});
        },
        [&] {
            EXPECT_EQ(Take({WM_COMMAND}), Lines{Command(5, 5)});
            SendMessage(Dialog(), DM_SETDEFID, 6, 0);
            EXPECT_TRUE(isDefault(6));
            EXPECT_FALSE(isDefault(5));
            Press({VK_RETURN});
        },
        [&] {
            EXPECT_EQ(Take({WM_COMMAND}), Lines{Command(6, 6)});
            // A disabled default button only beeps.
            EnableWindow(GetDlgItem(Dialog(), 6), FALSE);
            Press({VK_RETURN});
        },
        [&] {
            EXPECT_TRUE(Take({WM_COMMAND}).empty());
            EXPECT_EQ(Beeps(), 1);
            EndDialog(Dialog(), 1);
        },
    });
}

TEST_F(KeyboardTest, ADialogWithoutControlsGetsIdOkAndIdCancel) {
    Run("EMPTY", {[&] {
                      EXPECT_EQ(GetFocus(), Dialog());
                      Press({VK_RETURN});
                      Press({VK_ESCAPE});
                      Press({VK_TAB});
                      Press({VK_DOWN});
                  },
                  [&] {
                      EXPECT_EQ(Take({WM_COMMAND}), (Lines{Command(IDOK, 0), Command(IDCANCEL, 0)}));
                      EXPECT_EQ(GetFocus(), Dialog());
                      EndDialog(Dialog(), 1);
                  }});
}

}  // namespace
}  // namespace dialog_test
