// The main screen by keyboard alone: Tab round the controls with each showing its focus, the
// picture buttons, "exe only" and the drive list by key, Alt+F4, type-ahead in the lists, the
// focus given back after a dialog, and a whole walk from start to started programs on two drives.
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"
#include "host/headless/headless.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;
using plat::testing::KeyDown;
using plat::testing::KeyPress;
using plat::testing::KeyUp;

namespace {

void Chord(int modifier, int vk) {
    KeyDown(modifier);
    KeyPress(vk);
    KeyUp(modifier);
}

// Types text as key presses: letters as their keys (the list compares without case), '.' as its
// key.
void Type(const std::string& text) {
    for (char c : text) KeyPress(c == '.' ? 0xBE : (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
}

std::string Selected(HWND list) {
    char text[300] = "";
    LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return "(none)";
    SendMessage(list, LB_GETTEXT, index, (LPARAM)text);
    return text;
}

int Beeps() { return plat::host::CurrentHeadless()->Beeps(); }

plat::Surface Face(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    return ChildArea(control, 0, 0, r.right, r.bottom);
}

class KeyboardTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w/Documents");
        tree.Dir("c/w/downloads");
        tree.Dir("c/w/bin");
        for (const char* name : {"alpha.txt", "Beta.txt", "bingo.txt", "binary.dat"})
            tree.File(std::string("c/w/") + name);
        tree.File("c/w/zeta", 7);
        tree.Dir("d/music");
        Start("C=c;D=d", "c/w");
    }
};

TEST_F(KeyboardTest, TabGoesRoundTheControlsAndEachShowsItsFocus) {
    // At start no control has the focus; DirList shows the mark, and the first key goes there.
    ASSERT_EQ(GetFocus(), (HWND)0);
    const std::vector<HWND> order = {DriveField, FilterBox, AboutButton, QuitButton, FileList, DirList};
    std::map<HWND, plat::Surface> focused, unfocused;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < order.size(); ++i) {
            HWND previous = order[(i + order.size() - 1) % order.size()];
            KeyPress(VK_TAB);
            ASSERT_EQ(GetFocus(), order[i]) << "round " << round << " step " << i;
            if (round == 0) {
                focused[order[i]] = Face(order[i]);
                if (i > 0 || previous != DirList) unfocused[previous] = Face(previous);
                continue;
            }
            EXPECT_TRUE(plat::testing::ImagesEqual(focused[order[i]], Face(order[i]), "focused again"));
            if (unfocused.count(previous))
                EXPECT_TRUE(plat::testing::ImagesEqual(unfocused[previous], Face(previous), "left again"));
            else
                unfocused[previous] = Face(previous);
        }
    }
    for (HWND control : order)
        EXPECT_FALSE(plat::testing::ImagesEqual(focused[control], unfocused[control], "")) << "control " << control;
    // The picture buttons show their focused pictures.
    KeyPress(VK_TAB);  // DriveField, then FilterBox, the About button
    KeyPress(VK_TAB);
    KeyPress(VK_TAB);
    ASSERT_EQ(GetFocus(), AboutButton);
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(MAPOUTF, 0, 0, 63, 68), ChildArea(AboutButton, 1, 1, 63, 68),
                                           "about focused"));
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(QUITOUTNF, 0, 0, 63, 68), ChildArea(QuitButton, 1, 1, 63, 68),
                                           "quit not focused"));
    // Shift+Tab goes the other way round.
    const std::vector<HWND> back = {FilterBox, DriveField, DirList, FileList, QuitButton, AboutButton};
    for (HWND expected : back) {
        Chord(VK_SHIFT, VK_TAB);
        EXPECT_EQ(GetFocus(), expected);
    }
    // After a click on the drop button (which takes the focus), Tab goes on from the drive field.
    POINT drop = MainPoint(253 + 11, 219 + 11);
    plat::testing::Click(drop.x, drop.y);
    plat::testing::Click(drop.x, drop.y);
    ASSERT_FALSE(DrivePopupOpen);
    ASSERT_EQ(GetFocus(), DropButton);
    KeyPress(VK_TAB);
    EXPECT_EQ(GetFocus(), FilterBox);
    // Tab left no trace: "exe only" was passed twice each way without toggling.
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 0);
}

// A mouse user's screen stays as it always was: a click on "exe only" gives it the focus but no
// mark, until a key is pressed.
TEST_F(KeyboardTest, TheFocusMarksShowOnlyOnceAKeyIsPressed) {
    auto label = [] { return ChildArea(FilterBox, 16, 2, 64, 19); };
    const plat::Surface before = label();
    POINT box = MainPoint(300, 230);
    plat::testing::Click(box.x, box.y);
    ASSERT_EQ(GetFocus(), FilterBox);
    EXPECT_TRUE(plat::testing::ImagesEqual(before, label(), "label after a click"));
    KeyPress(VK_SHIFT);
    EXPECT_FALSE(plat::testing::ImagesEqual(before, label(), ""));
}

// Tab from DirList to the given control.
void TabTo(HWND control) {
    SetFocus(DirList);
    for (int i = 0; i < 6 && GetFocus() != control; ++i) KeyPress(VK_TAB);
    ASSERT_EQ(GetFocus(), control);
}

// Enter and Space on a picture button press it: About opens its box (closed here by Escape),
// Quit quits.
TEST_F(KeyboardTest, EnterAndSpaceOnAPictureButtonPressIt) {
    for (int vk : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(vk);
        TabTo(AboutButton);
        HWND box = 0;
        plat::testing::IdleSteps steps({[&] {
            box = GetActiveWindow();
            QueueKey(VK_ESCAPE);
        }});
        KeyPress(vk);
        EXPECT_TRUE(steps.Done());
        EXPECT_NE(box, MainWindow);
        EXPECT_FALSE(IsWindow(box));
        // The button that opened the box has the focus again once it has closed.
        EXPECT_EQ(GetFocus(), AboutButton);
        EXPECT_FALSE(ResourcesReleased);
    }
    TabTo(QuitButton);
    KeyPress(VK_RETURN);
    EXPECT_TRUE(ResourcesReleased);
}

TEST_F(KeyboardTest, SpaceOnQuitQuits) {
    TabTo(QuitButton);
    KeyPress(VK_SPACE);
    EXPECT_TRUE(ResourcesReleased);
}

TEST_F(KeyboardTest, AltF4EndsRuvexAsTheCloseBoxDoes) {
    TabTo(FileList);
    Chord(VK_MENU, VK_F4);
    EXPECT_TRUE(ResourcesReleased);
}

// On the drive field Alt+Down, Alt+Up and F4 open the drive list with the current drive selected
// and focused; in the list they choose, as Enter does; Tab and Shift+Tab leave it, closing it,
// and the drop button opens it again at the next click.
TEST_F(KeyboardTest, TheDriveFieldOpensTheDriveListByKey) {
    const struct {
        int modifier;  // 0: none
        int vk;
    } opens[] = {{VK_MENU, VK_DOWN}, {VK_MENU, VK_UP}, {0, VK_F4}};
    for (const auto& open : opens) {
        SCOPED_TRACE(open.vk);
        auto press = [&] { open.modifier ? Chord(open.modifier, open.vk) : KeyPress(open.vk); };
        TabTo(DriveField);
        press();
        ASSERT_TRUE(DrivePopupOpen);
        EXPECT_EQ(GetFocus(), DriveList);
        EXPECT_EQ(Selected(DriveList), "[-c-]");
        KeyPress(VK_DOWN);
        press();
        EXPECT_FALSE(DrivePopupOpen);
        EXPECT_EQ(CurrentDirectory(), "D:\\");
        EXPECT_EQ(GetFocus(), DriveField);
        Chord(VK_CONTROL, 'C');
        ASSERT_EQ(CurrentDirectory(), "C:\\w");
    }
    const struct {
        bool shift;
        HWND then;
    } leaves[] = {{false, FilterBox}, {true, DirList}};
    for (const auto& leave : leaves) {
        TabTo(DriveField);
        KeyPress(VK_F4);
        ASSERT_TRUE(DrivePopupOpen);
        if (leave.shift)
            Chord(VK_SHIFT, VK_TAB);
        else
            KeyPress(VK_TAB);
        EXPECT_FALSE(DrivePopupOpen);
        EXPECT_FALSE(IsWindow(DrivePopup));
        EXPECT_FALSE(SuppressDropToggle);
        EXPECT_EQ(GetFocus(), leave.then);
    }
    EXPECT_EQ(CurrentDirectory(), "C:\\w");
    POINT drop = MainPoint(253 + 11, 219 + 11);
    plat::testing::Pause();
    plat::testing::Click(drop.x, drop.y);
    EXPECT_TRUE(DrivePopupOpen);
}

// Letters typed within a second of each other make one prefix, matched without regard to case,
// in DirList past the bracket; a pause starts anew; no match beeps and keeps the selection.
TEST_F(KeyboardTest, TypeAheadFindsTheEntryThatBeginsWithWhatWasTyped) {
    const struct {
        HWND list;
        bool pause;  // a pause of a second before the text
        const char* typed;
        const char* selected;
        int beeps;
    } steps[] = {
        {FileList, true, "b", "Beta.txt", 0},
        {FileList, false, "i", "binary.dat", 0},
        {FileList, false, "n", "binary.dat", 0},  // "bin" still fits the entry "bi" found
        {FileList, false, "g", "bingo.txt", 0},
        {FileList, false, "x", "bingo.txt", 1},  // "bingox" matches nothing
        {FileList, false, "o", "bingo.txt", 0},  // the x was dropped: "bingo." is still this one
        {FileList, true, "b", "Beta.txt", 0},    // a new prefix: the next entry that begins with b
        {FileList, true, "b", "binary.dat", 0},
        {FileList, true, "z", "zeta", 0},
        {FileList, true, "q", "zeta", 1},
        {DirList, true, "d", "[Documents]", 0},
        {DirList, false, "ow", "[downloads]", 0},
        {DirList, true, "doc", "[Documents]", 0},
        {DirList, true, "B", "[bin]", 0},
        {DirList, true, "..", "[..]", 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.typed) + " into " + (step.list == FileList ? "FileList" : "DirList"));
        if (GetFocus() != step.list) SetFocus(step.list);
        if (step.pause) plat::testing::Pause();
        plat::host::CurrentHeadless()->ClearBeeps();
        Type(step.typed);
        EXPECT_EQ(Selected(step.list), step.selected);
        EXPECT_EQ(Beeps(), step.beeps);
    }
}

// The status pane follows a selection that type-ahead moved, as it follows the list's own keys.
TEST_F(KeyboardTest, TypeAheadMovesTheStatusPaneToo) {
    SetFocus(FileList);
    Type("z");
    plat::testing::RunUntilIdle();
    EXPECT_STREQ(EntryText, "7 bytes");
}

// The keyboard goes on where it was: the control that had the focus gets it back after a dialog,
// another program taking the focus, and minimising; at start the first key goes to DirList.
TEST_F(KeyboardTest, TheFocusComesBackToTheControlThatHadIt) {
    KeyPress(VK_DOWN);
    EXPECT_EQ(GetFocus(), DirList);
    EXPECT_EQ(Selected(DirList), "[bin]");

    SetFocus(FileList);
    Type("a");
    ASSERT_EQ(Selected(FileList), "alpha.txt");
    plat::testing::IdleSteps steps({[] { QueueKey(VK_ESCAPE); }});
    KeyPress(VK_RETURN);  // not a program: the Stop dialog
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(GetFocus(), FileList);

    plat::testing::HostFocusAway();
    EXPECT_EQ(GetFocus(), (HWND)0);
    plat::testing::HostFocusBack();
    EXPECT_EQ(GetFocus(), FileList);

    SendMessage(MainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    plat::testing::RunUntilIdle();
    SendMessage(MainWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
    plat::testing::RunUntilIdle();
    EXPECT_EQ(GetFocus(), FileList);
    KeyPress(VK_DOWN);
    EXPECT_EQ(Selected(FileList), "Beta.txt");
}

// A keyboard user's whole way: from start, through three directories on two drives, to two
// started programs and back, by keys alone.
class KeysOnlyTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w/projects/tools");
        tree.Dir("c/w/photos");
        tree.File("c/w/projects/readme");
        Program("c/w/projects/tools/run.sh");
        tree.Dir("d/music/old");
        Program("d/music/play.sh");
        Start("C=c;D=d", "c/w");
    }
    void Program(const std::string& path) {
        std::ofstream(tree.Path(path)) << "#!/bin/sh\ntouch \"$0.ran\"\n";
        chmod(tree.Path(path).c_str(), 0755);
    }
};

TEST_F(KeysOnlyTest, FromStartToStartedProgramsOnTwoDrivesAndBack) {
    const struct {
        std::function<void()> keys;
        const char* directory;  // current afterwards
        HWND focus;
        const char* started;  // a file a started program wrote, or nullptr
    } steps[] = {
        {[] { Type("pro"); }, "C:\\w", DirList, nullptr},
        {[] { KeyPress(VK_RETURN); }, "C:\\w\\projects", DirList, nullptr},
        {[] { plat::testing::Pause(); Type("t"); KeyPress(VK_RETURN); }, "C:\\w\\projects\\tools", DirList, nullptr},
        {[] { Chord(VK_SHIFT, VK_TAB); }, "C:\\w\\projects\\tools", FileList, nullptr},
        {[] { Type("r"); KeyPress(VK_RETURN); }, "C:\\w\\projects\\tools", FileList, "c/w/projects/tools/run.sh.ran"},
        {[] { KeyPress(VK_BACK); }, "C:\\w\\projects", FileList, nullptr},
        {[] { KeyPress(VK_TAB); KeyPress(VK_BACK); }, "C:\\w", DirList, nullptr},
        {[] { KeyPress(VK_TAB); Chord(VK_MENU, VK_DOWN); KeyPress(VK_DOWN); KeyPress(VK_RETURN); }, "D:\\", DriveField,
         nullptr},
        {[] { Chord(VK_SHIFT, VK_TAB); Type("m"); KeyPress(VK_RETURN); }, "D:\\music", DirList, nullptr},
        {[] { Chord(VK_SHIFT, VK_TAB); Type("p"); KeyPress(VK_RETURN); }, "D:\\music", FileList, "d/music/play.sh.ran"},
        {[] { Chord(VK_CONTROL, 'C'); }, "C:\\w", FileList, nullptr},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        SCOPED_TRACE(i);
        steps[i].keys();
        EXPECT_EQ(CurrentDirectory(), steps[i].directory);
        EXPECT_EQ(GetFocus(), steps[i].focus);
        if (steps[i].started) {
            EXPECT_TRUE(WaitForFile(tree.Path(steps[i].started)));
        }
    }
    EXPECT_EQ(Beeps(), 0);
}

}  // namespace
