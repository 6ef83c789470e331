// Program launch: a double click on a file starts it in the listed directory; a file that cannot
// be started shows why in a Stop dialog captioned "Execution error"; the placeholder and the
// silent codes show nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "details/program_launch.h"
#include "dialog_watch.h"
#include "dos/exec.h"
#include "msgdlg/message_dialog.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}


class LaunchTest : public ProgramTest {
protected:
    void Script(const std::string& relative, const std::string& body, mode_t mode = 0755) {
        std::ofstream(tree.Path(relative)) << "#!/bin/sh\n" << body << "\n";
        chmod(tree.Path(relative).c_str(), mode);
    }
    int RowOf(const std::string& name) {
        Strings texts = ListTexts(FileList);
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == name) return int(i);
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
    // Double-clicks the entry. When a dialog is expected, looks at it and closes it with Escape;
    // when none is, a dialog that opens all the same fails the test and is closed.
    DialogSeen Launch(const std::string& name, bool dialogExpected) {
        DialogSeen seen;
        std::vector<std::function<void()>> steps;
        if (dialogExpected) steps = {[&] { seen = LookAtDialog(); }, [] { QueueKey(VK_ESCAPE); }};
        plat::testing::IdleSteps feed(std::move(steps));
        int row = RowOf(name);
        plat::testing::Pause();
        DoubleClickRow(FileList, row);
        EXPECT_TRUE(feed.Done());
        return seen;
    }
};

TEST_F(LaunchTest, AProgramStartsInTheListedDirectoryAndNothingIsShown) {
    tree.Dir("c/w");
    Script("c/w/run me.sh", "pwd > \"$0.ran\"");
    Start("C=c", "c/w");
    DialogWatch watch;
    Launch("run me.sh", false);
    ASSERT_TRUE(WaitForFile(tree.Path("c/w/run me.sh.ran")));
    std::string directory;
    std::getline(std::ifstream(tree.Path("c/w/run me.sh.ran")), directory);
    EXPECT_EQ(directory, tree.Path("c/w"));
    EXPECT_EQ(watch.Paints(), 0);
    EXPECT_EQ(DialogResult, -1);
    // The program goes on at once: a click is answered while the started one may still run.
    ClickRow(DirList, 0);
    EXPECT_EQ(SendMessage(DirList, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(LaunchTest, AFileThatCannotBeStartedShowsWhyInAStopDialog) {
    tree.Dir("c/w");
    tree.File("c/w/notes.txt", 10);                 // no execute bit
    std::ofstream(tree.Path("c/w/setup.exe")) << "MZ not a program of this host";
    chmod(tree.Path("c/w/setup.exe").c_str(), 0755);  // an execute bit, but no known format
    ASSERT_EQ(symlink("nowhere", tree.Path("c/w/dangling").c_str()), 0);  // a link to no file
    Script("c/w/needs-interpreter", "", 0755);
    std::ofstream(tree.Path("c/w/needs-interpreter")) << "#!/nonexistent/interpreter\n";
    Start("C=c", "c/w");
    const struct {
        const char* name;
        const char* message;
    } rows[] = {{"notes.txt", "Invalid executable file"},
                {"setup.exe", "Unkown executable type"},
                {"dangling", "Invalid executable file"},
                {"needs-interpreter", "Application was not designed for this system"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DialogSeen seen = Launch(row.name, true);
        EXPECT_EQ(seen.caption, "Execution error");
        EXPECT_EQ(seen.message, row.message);
        ASSERT_EQ(seen.items.size(), 3u);
        EXPECT_EQ(seen.items[1], "STATIC -1 STOP");
        EXPECT_EQ(seen.items[2], "BUTTON 1 &I understand");
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(MainWindow));
        EXPECT_EQ(DialogResult, 2);
    }
}

TEST_F(LaunchTest, ThePlaceholderIsNotFoundAndShowsNothing) {
    tree.Dir("c/w/empty");
    Start("C=c", "c/w");
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\w\\empty"));
    RefreshLists(TRUE);
    ASSERT_EQ(ListTexts(FileList), Strings{"No files"});
    DialogWatch watch;
    Launch("No files", false);
    EXPECT_EQ(watch.Paints(), 0);
    EXPECT_EQ(DialogResult, -1);
}

// A listed name that has gone since the listing starts nothing, not even the program its first
// word names ("two" with the argument "words").
TEST_F(LaunchTest, ANameThatHasGoneStartsNothingElse) {
    tree.Dir("c/w");
    Script("c/w/two words", "touch \"$0.ran\"");
    Script("c/w/two", "touch \"$(dirname \"$0\")/ran-with-[$*]\"");
    Start("C=c", "c/w");
    // The name goes between the listing and the double click, faster than any watch could tell.
    StopFollowingDisk();
    ASSERT_EQ(unlink(tree.Path("c/w/two words").c_str()), 0);
    DialogWatch watch;
    Launch("two words", false);
    // The listed "two" started after it, alone, shows when a start would have happened.
    Launch("two", false);
    ASSERT_TRUE(WaitForFile(tree.Path("c/w/ran-with-[]")));
    EXPECT_FALSE(Exists(tree.Path("c/w/ran-with-[words]")));
    EXPECT_EQ(watch.Paints(), 0);
}

// Every load error the platform's WinExec can report for a file that is there but does not
// start has a message to show; the results that mean "started" or "not there" have none.
TEST_F(LaunchTest, EveryLoadErrorThePlatformGivesHasAMessageAndTheOtherResultsNone) {
    std::set<UINT> codes = {plat::dos::kStartFailedCode};
    for (const plat::dos::StartError& row : plat::dos::StartErrors()) codes.insert(row.code);
    codes.erase(3);  // a host path too long is a path not found
    for (UINT code : codes) {
        SCOPED_TRACE(code);
        ASSERT_NE(LoadErrorMessage(code), nullptr);
        EXPECT_GT(lstrlen(LoadErrorMessage(code)), 0);
    }
    for (UINT code : std::initializer_list<UINT>{2, 3, 32, 33, plat::dos::InstanceOf(1), plat::dos::InstanceOf(4242), 65535})
        EXPECT_EQ(LoadErrorMessage(code), nullptr) << code;
}

}  // namespace
