// The keys of the lists that do what the mouse does: Enter as a double click (the file started,
// or why not in the Stop dialog; the directory entered), Backspace up to the parent (nothing at
// a drive's root), F5 the lists refreshed keeping the selection. Other keys keep their own
// handling in the list.
#include <sys/stat.h>

#include <fstream>

#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"
#include "host/headless/headless.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

class ListKeysTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w/sub/deeper");
        tree.Dir("c/a");  // before [w] at the root
        tree.File("c/w/notes.txt", 10);  // no execute bit
        std::ofstream(tree.Path("c/w/run.sh")) << "#!/bin/sh\ntouch \"$0.ran\"\n";
        chmod(tree.Path("c/w/run.sh").c_str(), 0755);
        Start("C=c", "c/w");
    }
    int RowOf(HWND list, const std::string& text) {
        const Strings texts = ListTexts(list);
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) return int(i);
        ADD_FAILURE() << text << " is not listed";
        return 0;
    }
    // Selects the row with a click, which gives its list the focus, then presses the key.
    void KeyOn(HWND list, const std::string& row, int vk) {
        ClickRow(list, RowOf(list, row));
        plat::testing::KeyPress(vk);
    }
};

TEST_F(ListKeysTest, EnterAndBackspaceWalkTheDirectoriesAsDoubleClicksAndUpDo) {
    const struct {
        const char* row;  // the DirList row the key is pressed on
        int vk;
        const char* then;
    } rows[] = {
        {"[sub]", VK_RETURN, "C:\\w\\sub"},
        {"[deeper]", VK_RETURN, "C:\\w\\sub\\deeper"},
        {"[..]", VK_BACK, "C:\\w\\sub"},
        {"[..]", VK_RETURN, "C:\\w"},
        {"[..]", VK_BACK, "C:\\"},
        {"[w]", VK_BACK, "C:\\"},  // at the root there is no parent: nothing happens at all
        {"[w]", VK_DOWN, "C:\\"},  // a key the list keeps for itself
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.row) + " key " + std::to_string(r.vk));
        KeyOn(DirList, r.row, r.vk);
        EXPECT_EQ(CurrentDirectory(), r.then);
    }
    // Backspace at the root left the selection where it was (the lists were not filled again).
    ClickRow(DirList, RowOf(DirList, "[w]"));
    plat::testing::KeyPress(VK_BACK);
    char selected[64] = "";
    SendMessage(DirList, LB_GETTEXT, SendMessage(DirList, LB_GETCURSEL, 0, 0), (LPARAM)selected);
    EXPECT_STREQ(selected, "[w]");
    EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
}

TEST_F(ListKeysTest, EnterOnAFileStartsItOrSaysWhyNot) {
    DialogWatch watch;
    KeyOn(FileList, "run.sh", VK_RETURN);
    EXPECT_TRUE(WaitForFile(tree.Path("c/w/run.sh.ran")));
    EXPECT_EQ(watch.Paints(), 0);

    DialogSeen seen;
    plat::testing::IdleSteps steps({[&] { seen = LookAtDialog(); }, [] { QueueKey(VK_ESCAPE); }});
    KeyOn(FileList, "notes.txt", VK_RETURN);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(seen.caption, "Execution error");
    EXPECT_EQ(seen.message, "Invalid executable file");
}

TEST_F(ListKeysTest, F5RefreshesTheListsKeepingTheSelection) {
    StopFollowingDisk();  // the refresh is the key's, not the watch's
    ClickRow(FileList, RowOf(FileList, "run.sh"));
    tree.File("c/w/arrived.txt", 1);
    EXPECT_EQ(ListTexts(FileList), (Strings{"notes.txt", "run.sh"}));
    plat::testing::KeyPress(VK_F5);
    EXPECT_EQ(ListTexts(FileList), (Strings{"arrived.txt", "notes.txt", "run.sh"}));
    char selected[64] = "";
    SendMessage(FileList, LB_GETTEXT, SendMessage(FileList, LB_GETCURSEL, 0, 0), (LPARAM)selected);
    EXPECT_STREQ(selected, "run.sh");
}

// Ctrl and a letter in a list makes that drive current, as a choice in the drive list does: each
// drive keeps its own directory, the drive field says which, the lists show it; a letter no drive
// has beeps and changes nothing.
class DriveKeysTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        tree.File("c/w/c-file.txt");
        tree.Dir("d/stuff");
        tree.File("d/d-file.txt");
        Start("C=c;D=d", "c/w");
    }
};

TEST_F(DriveKeysTest, CtrlAndALetterChoosesThatDrive) {
    auto ctrl = [](int letter) {
        plat::testing::KeyDown(VK_CONTROL);
        plat::testing::KeyPress(letter);
        plat::testing::KeyUp(VK_CONTROL);
    };
    auto field = [] {
        char text[16] = "";
        GetWindowText(DriveField, text, sizeof text);
        return std::string(text);
    };
    plat::host::HeadlessBackend* host = plat::host::CurrentHeadless();
    ASSERT_NE(host, nullptr);
    ClickRow(FileList, 0);
    host->ClearBeeps();
    const struct {
        int letter;
        const char* directory;
        const char* field;
        int beeps;
    } rows[] = {
        {'D', "D:\\", "[-d-]", 0},
        {'Q', "D:\\", "[-d-]", 1},  // no drive Q
        {'C', "C:\\w", "[-c-]", 1},  // drive C kept its own directory
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(1, char(r.letter)));
        ctrl(r.letter);
        EXPECT_EQ(CurrentDirectory(), r.directory);
        EXPECT_EQ(field(), r.field);
        EXPECT_EQ(host->Beeps(), r.beeps);
    }
    ctrl('D');
    EXPECT_EQ(ListTexts(FileList), Strings{"d-file.txt"});
    EXPECT_EQ(ListTexts(DirList), Strings{"[stuff]"});
}

}  // namespace
