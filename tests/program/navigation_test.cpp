// Moving between directories by double clicks, and host names of every shape.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "browser/navigation.h"
#include "common/app_state.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

// The match is exact, brackets included, against a fresh copy of the list's rows. With equal rows
// the first one wins, and -1 means the text is not there, so check the result before clicking on
// it.
int RowOf(HWND list, const std::string& text) {
    Strings texts = ListTexts(list);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return int(i);
    return -1;
}

class NavigationTest : public ProgramTest {
protected:
    // Looks the row up anew on each call, since every move refills the list. ASSERT_GE returns
    // from this helper only: for a missing entry the failure is recorded, nothing is clicked and
    // the calling test runs on.
    void Enter(const std::string& entry) {
        int row = RowOf(DirList, entry);
        ASSERT_GE(row, 0) << entry << " is not listed";
        DoubleClickRow(DirList, row);
    }
};

TEST_F(NavigationTest, DoubleClickEntersAndDotDotGoesBack) {
    tree.Dir("c/a/b/deeper");
    tree.File("c/a/b/run.exe");
    // Folder c of the tree serves as the root of drive C, so c/a is seen by the program as C:\a.
    Start("C=c", "c/a");
    Enter("[b]");
    EXPECT_EQ(CurrentDirectory(), "C:\\a\\b");
    EXPECT_EQ(ListTexts(FileList), Strings{"run.exe"});
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[deeper]"}));
    Enter("[..]");
    EXPECT_EQ(CurrentDirectory(), "C:\\a");
    Enter("[..]");
    EXPECT_EQ(CurrentDirectory(), "C:\\");
    // A root lists no [..]; its only subdirectory is a.
    EXPECT_EQ(ListTexts(DirList), Strings{"[a]"});
}

TEST_F(NavigationTest, AnEmptyDirectoryShowsBothPlaceholdersUnselected) {
    tree.Dir("c/x/empty");
    Start("C=c", "c/x");
    Enter("[empty]");
    EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
    EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), LB_ERR);
    // Below a root the list always has [..], so even an empty directory has a real row here and
    // "No directories" does not appear.
    EXPECT_EQ(ListTexts(DirList), Strings{"[..]"});
}

TEST_F(NavigationTest, TheNoDirectoriesPlaceholderStaysAlone) {
    tree.Dir("c");
    tree.File("c/only.txt");
    Start("C=c", "c");
    // The first refresh puts the placeholder into the root's empty directory list.
    RefreshLists(TRUE);
    ASSERT_EQ(ListTexts(DirList), Strings{"No directories"});
    // The click lands on the placeholder itself, which must neither stay selected nor be taken for
    // a directory name.
    DoubleClickRow(DirList, 0);
    EXPECT_EQ(ListTexts(DirList), Strings{"No directories"});
    EXPECT_EQ(SendMessage(DirList, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(CurrentDirectory(), "C:\\");
    EXPECT_EQ(ListTexts(FileList), Strings{"only.txt"});
}

TEST_F(NavigationTest, HostNamesOfEveryShapeNavigateToThemselves) {
    // These are bytes that are no valid UTF-8, a name of 255 bytes (the usual limit for one name
    // on Linux), and a name with brackets of its own. The last is listed as [[bracketed]], so only
    // the outer pair may be cut off.
    const std::string names[] = {
        "with blanks here",
        std::string("bytes\xff\xfe-not-utf8"),
        std::string(255, 'n'),
        "[bracketed]",
    };
    for (const std::string& name : names) tree.Dir("c/top/" + name);
    Start("C=c", "c/top");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Enter("[" + name + "]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top\\" + name);
        // getcwd gives the directory the process is really in, so a right-looking DOS path over a
        // wrong host directory fails too.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        EXPECT_EQ(std::string(cwd), tree.Path("c/top/" + name));
        Enter("[..]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top");
    }
}

TEST_F(NavigationTest, ANameWithABackslashListsAndLeadsToItself) {
    tree.Dir("c/top/a");
    tree.Dir("c/top/a\\b");
    // The decoy: if the backslash were read as a separator, a\b would lead here, to b inside a.
    // Only the directory really named a\b holds inside.txt.
    tree.Dir("c/top/a/b");
    tree.File("c/top/a\\b/inside.txt", 3);
    Start("C=c", "c/top");
    // A host backslash is spelt '/', which no host name holds.
    ASSERT_EQ(ListTexts(DirList), (Strings{"[..]", "[a/b]", "[a]"}));
    Enter("[a/b]");
    EXPECT_EQ(CurrentDirectory(), "C:\\top\\a/b");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tree.Path("c/top/a\\b"));
    EXPECT_EQ(ListTexts(FileList), Strings{"inside.txt"});
    Enter("[..]");
    Enter("[a]");
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tree.Path("c/top/a"));
}

// Names that DOS text would read as a drive, a pattern or the directory itself are listed in
// their DOS spelling (U+A789 for ':', U+02DF for '*', U+0294 for '?'), and a double click on one
// enters that directory, never the decoy beside it or on drive D.
TEST_F(NavigationTest, NamesThatDosReadsOtherwiseNavigateToThemselves) {
    const std::string colon = "\xEA\x9E\x89", star = "\xCB\x9F", query = "\xCA\x94";
    const struct {
        std::string host, listed;
    } names[] = {
        {"c:decoy", "c" + colon + "decoy"}, {"d:zz", "d" + colon + "zz"}, {"c:.", "c" + colon + "."},
        {"a*b", "a" + star + "b"},          {"?", query},                  {std::string(255, ':'), std::string()},
    };
    // Each is where a wrong reading could lead: c:decoy to decoy, a*b to axb, ? to the one-letter
    // x, and d:zz to zz on drive D.
    for (const char* decoy : {"c/top/decoy", "c/top/axb", "c/top/x", "d/zz"}) tree.Dir(decoy);
    for (const auto& name : names) tree.Dir("c/top/" + name.host);
    Start("C=c;D=d", "c/top");
    for (const auto& name : names) {
        std::string listed = name.listed;
        // An empty spelling marks the name of 255 colons. Each colon becomes three bytes, so the
        // listed name is 765 bytes long, three times the host name.
        if (listed.empty())
            for (int i = 0; i < 255; ++i) listed += colon;
        SCOPED_TRACE(name.host.substr(0, 20));
        Enter("[" + listed + "]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top\\" + listed);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        EXPECT_EQ(std::string(cwd), tree.Path("c/top/" + name.host));
        Enter("[..]");
        EXPECT_EQ(CurrentDirectory(), "C:\\top");
    }
}

// Directory y is shown as [y], the very text of the pipe's name. Two equal rows could not be told
// apart, so the pipe appears among the files, unlike the pipes without enclosing brackets in the
// tests below.
TEST_F(NavigationTest, APipeNamedLikeADirectoryEntryIsNotListedBesideIt) {
    tree.Dir("c/top/y");
    ASSERT_EQ(mkfifo(tree.Path("c/top/[y]").c_str(), 0644), 0);
    Start("C=c", "c/top");
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[y]"}));
    EXPECT_EQ(ListTexts(FileList), Strings{"[y]"});
}

TEST_F(NavigationTest, ADeepPathListsAndNavigates) {
    // Each turn adds 61 bytes to the first one, so the loop ends after 66 turns at 4027 bytes. The
    // tree's own path comes on top, which brings the whole close to Linux's PATH_MAX of 4096.
    std::string deep = "c";
    while (deep.size() < 4000) deep += "/" + std::string(60, 'd');
    tree.Dir(deep);
    tree.Dir(deep + "/leaf");
    Start("C=c", deep);
    ASSERT_GE(CurrentDirectory().size(), 3990u);
    Enter("[leaf]");
    // Holds in both outcomes, as neither the deep directory nor leaf contains a file.
    EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
    // Either the path fits and leaf is entered, or it does not and the directory stays: never
    // another one.
    char cwd[8192];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string here = cwd;
    EXPECT_TRUE(here == tree.Path(deep) || here == tree.Path(deep + "/leaf")) << here;
}

TEST_F(NavigationTest, AVanishedDirectoryLeavesTheCurrentOneAndListsItAgain) {
    tree.Dir("c/top/gone");
    tree.Dir("c/top/stays");
    Start("C=c", "c/top");
    // The test needs the stale [gone] row still listed when it is clicked, so the lists must not
    // follow the removal by themselves.
    StopFollowingDisk();
    std::filesystem::remove(tree.Path("c/top/gone"));
    Enter("[gone]");
    EXPECT_EQ(CurrentDirectory(), "C:\\top");
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[stays]"}));
}

TEST_F(NavigationTest, AVanishedCurrentDirectoryStillOffersTheWayUp) {
    tree.Dir("c/top/gone/deeper");
    Start("C=c", "c/top/gone/deeper");
    // Linux lets an empty directory be removed while a process is in it, which leaves the program
    // in a directory that can no longer be read.
    std::filesystem::remove(tree.Path("c/top/gone/deeper"));
    RefreshLists(TRUE);
    EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
    ASSERT_EQ(ListTexts(DirList), Strings{"[..]"});
    Enter("[..]");
    EXPECT_EQ(CurrentDirectory(), "C:\\top\\gone");
    // Its only subdirectory was the one removed, so [..] is all that is left.
    EXPECT_EQ(ListTexts(DirList), Strings{"[..]"});
}

TEST_F(NavigationTest, ASystemEntryWithoutBracketsIsIgnored) {
    tree.Dir("c/top");
    ASSERT_EQ(mkfifo(tree.Path("c/top/pipe").c_str(), 0644), 0);
    Start("C=c", "c/top");
    // Makes sure the pipe is listed with the directories; without the row, the unchanged directory
    // below would prove nothing.
    ASSERT_GE(RowOf(DirList, "pipe"), 0);
    Enter("pipe");
    EXPECT_EQ(CurrentDirectory(), "C:\\top");
}

TEST_F(NavigationTest, ASystemEntryHoldingBracketsNamesNoDirectory) {
    // Gives the brackets in p[a] a real directory to point at: taking the text between them would
    // enter a.
    tree.Dir("c/top/a");
    ASSERT_EQ(mkfifo(tree.Path("c/top/p[a]").c_str(), 0644), 0);
    Start("C=c", "c/top");
    ASSERT_GE(RowOf(DirList, "p[a]"), 0);
    Enter("p[a]");
    EXPECT_EQ(CurrentDirectory(), "C:\\top");
}

// An entry names a directory only if it starts with [, ends with ] and has something between. Just
// that outer pair is cut, so [a[b] gives a[b, while [] and [x]y are refused.
TEST(DirectoryNameOfEntry, CutsTheBrackets) {
    struct Row {
        const char* entry;
        bool ok;
        const char* name;
    } rows[] = {{"[windows]", true, "windows"}, {"[..]", true, ".."}, {"pipe", false, ""},
                {"[a[b]", true, "a[b"},         {"[]", false, ""},    {"p[y]", false, ""},
                {"[x]y", false, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        char name[64] = "";
        EXPECT_EQ(DirectoryNameOfEntry(row.entry, name), row.ok);
        // For a refused entry only the result is checked, not what the buffer holds.
        if (row.ok) {
            EXPECT_STREQ(name, row.name);
        }
    }
}

}  // namespace
