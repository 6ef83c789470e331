// The program among folders, files and drives that their permissions close, used by an
// unprivileged user: the program starts as the test process does, and the clicks and what they
// show run as that user (in a child process that has become nobody when the tests run as root,
// see plat::testing::AsUnprivilegedUser).
#include <sys/stat.h>
#include <unistd.h>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"

using namespace ruvex_test;
using plat::testing::AsUnprivilegedUser;
using Strings = std::vector<std::string>;

namespace {

class PermissionTest : public ProgramTest {
protected:
    void Enter(const std::string& entry) {
        Strings texts = ListTexts(DirList);
        auto it = std::find(texts.begin(), texts.end(), entry);
        ASSERT_NE(it, texts.end()) << entry << " is not listed";
        DoubleClickRow(DirList, int(it - texts.begin()));
    }
    void ChooseDrive(int row) {
        POINT button = MainPoint(253 + 11, 219 + 11);
        plat::testing::Pause();
        plat::testing::Click(button.x, button.y);
        ASSERT_TRUE(IsWindow(DriveList));
        ClickRow(DriveList, row);
    }
    void Close(const std::string& relative, mode_t mode) {
        ASSERT_EQ(chmod(tree.Path(relative).c_str(), mode), 0) << relative;
    }
    static std::string HostDirectory() {
        char cwd[4096];
        return getcwd(cwd, sizeof cwd) ? cwd : "";
    }
};

TEST_F(PermissionTest, ADirectoryThatCannotBeEnteredLeavesTheCurrentOneListed) {
    tree.Dir("c/top/closed");
    tree.Dir("c/top/open");
    tree.File("c/top/here.txt", 3);
    Close("c/top/closed", 0000);
    Start("C=c", "c/top");
    AsUnprivilegedUser([&] {
        Enter("[closed]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top");
        EXPECT_EQ(HostDirectory(), tree.Path("c/top"));
        EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[closed]", "[open]"}));
        EXPECT_EQ(ListTexts(FileList), Strings{"here.txt"});
        EXPECT_STREQ(EntryText, "3 bytes");
    });
}

// A directory that may be entered but not read shows both placeholders, and [..] leads out.
TEST_F(PermissionTest, ADirectoryThatCannotBeReadShowsThePlaceholdersAndTheWayBack) {
    tree.Dir("c/top/unlisted/inner");
    tree.File("c/top/unlisted/inside.txt", 5);
    Close("c/top/unlisted", 0111);
    Start("C=c", "c/top");
    AsUnprivilegedUser([&] {
        Enter("[unlisted]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top\\unlisted");
        EXPECT_EQ(HostDirectory(), tree.Path("c/top/unlisted"));
        EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
        EXPECT_EQ(ListTexts(DirList), Strings{"[..]"});
        EXPECT_STREQ(EntryText, "No selection");
        Enter("[..]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top");
        EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[unlisted]"}));
    });
}

TEST_F(PermissionTest, AnUnreadableFileShowsItsSize) {
    tree.Dir("c/w");
    tree.File("c/w/secret", 12);
    Close("c/w/secret", 0000);
    Start("C=c", "c/w");
    AsUnprivilegedUser([&] {
        RefreshLists(TRUE);
        plat::testing::RunUntilIdle();
        EXPECT_EQ(ListTexts(FileList), Strings{"secret"});
        EXPECT_STREQ(EntryText, "12 bytes");
    });
}

// A drive whose folder is closed can be chosen: both lists show their placeholders, and choosing
// another drive brings its lists back.
TEST_F(PermissionTest, ADriveWithoutPermissionShowsEmptyLists) {
    tree.Dir("c/home");
    tree.File("c/home/c-file.txt", 1);
    tree.Dir("d/sub");
    tree.File("d/d-file.txt", 2);
    Close("d", 0000);
    Start("C=c;D=d", "c/home");
    AsUnprivilegedUser([&] {
        ChooseDrive(1);
        EXPECT_EQ(CurrentDirectory(), "D:\\");
        EXPECT_EQ(HostDirectory(), tree.Path("c/home"));
        EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
        EXPECT_EQ(ListTexts(DirList), Strings{"No directories"});
        EXPECT_STREQ(EntryText, "No selection");
        ChooseDrive(0);
        EXPECT_EQ(CurrentDirectory(), "C:\\home");
        EXPECT_EQ(ListTexts(FileList), Strings{"c-file.txt"});
    });
}

}  // namespace
