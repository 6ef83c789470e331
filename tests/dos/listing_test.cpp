// LB_DIR's listings on a real folder tree: which entries each mask admits, the entry formats,
// and the pattern forms.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/snapshot.h"
#include "dos_tree.h"
#include "win16.h"

namespace {

using Entries = std::vector<std::string>;

// drive C is the tree, D another folder; "sub" holds one entry of every kind.
class ListingTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeDir("c");
        MakeDir("d");
        MakeDir("c/sub");
        MakeFile("c/sub/plain.txt");
        MakeFile("c/sub/readonly.txt", 0444);
        MakeFile("c/sub/.hidden");
        MakeFile("c/sub/tool.EXE", 0755);
        ASSERT_EQ(symlink("nowhere", Path("c/sub/dangling").c_str()), 0);
        ASSERT_EQ(mkfifo(Path("c/sub/fifo").c_str(), 0644), 0);
        MakeDir("c/sub/dir");
        MakeDir("c/sub/.git");
        ASSERT_EQ(symlink("dir", Path("c/sub/linkdir").c_str()), 0);
        ASSERT_EQ(symlink("plain.txt", Path("c/sub/linkfile").c_str()), 0);
        Map("C=c;D=d", "c");
    }
};

TEST_F(ListingTest, MasksAdmitTheRightEntries) {
    const Entries files = {"linkfile", "plain.txt", "readonly.txt", "tool.EXE"};
    struct Row {
        unsigned mask;
        Entries expected;
    } rows[] = {
        // The file list: every file, hidden and system ones too, but no directory.
        {0x002F, {".hidden", "dangling", "fifo", "linkfile", "plain.txt", "readonly.txt", "tool.EXE"}},
        // The directory list: directories (also through a link) and system entries, not ".git".
        {0x8014, {"[..]", "[dir]", "[linkdir]", "dangling", "fifo"}},
        {0xC000, {"[-c-]", "[-d-]"}},
        {0x0000, files},
        {0x8010, {"[..]", "[dir]", "[linkdir]"}},
        {0x0010, {"[..]", "[dir]", "[linkdir]", "linkfile", "plain.txt", "readonly.txt", "tool.EXE"}},
        {0x8001, {"readonly.txt"}},
        {0x8002, {".hidden"}},
        {0x8012, {".hidden", "[..]", "[.git]", "[dir]", "[linkdir]"}},
        {0xC010, {"[-c-]", "[-d-]", "[..]", "[dir]", "[linkdir]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << "mask 0x" << row.mask);
        bool ok = false;
        EXPECT_EQ(List("C:\\sub\\*.*", row.mask, &ok), row.expected);
        EXPECT_TRUE(ok);
    }
}

TEST_F(ListingTest, PatternForms) {
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\sub"));
    struct Row {
        const char* pattern;
        Entries expected;
    } rows[] = {
        {"*.*", {"[..]", "[dir]", "[linkdir]", "dangling", "fifo"}},
        {"C:*.*", {"[..]", "[dir]", "[linkdir]", "dangling", "fifo"}},
        {"\\sub\\*.*", {"[..]", "[dir]", "[linkdir]", "dangling", "fifo"}},
        {"C:\\sub\\", {"[..]", "[dir]", "[linkdir]", "dangling", "fifo"}},
        {"C:\\sub\\dir\\..\\*.*", {"[..]", "[dir]", "[linkdir]", "dangling", "fifo"}},
        {"C:\\sub\\l*", {"[linkdir]"}},
        {"C:\\*.*", {"[sub]"}},  // no [..] at a drive's root
        {"C:\\", {"[sub]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(List(row.pattern, 0x8014), row.expected);
    }
    EXPECT_EQ(List("*.exe", 0x002F), Entries{"tool.EXE"});
    EXPECT_EQ(List("*.txt", 0x0000), (Entries{"plain.txt", "readonly.txt"}));
}

TEST_F(ListingTest, UnreadableDirectoriesFailButDrivesAreStillListed) {
    bool ok = true;
    EXPECT_EQ(List("C:\\missing\\*.*", 0x002F, &ok), Entries{});
    EXPECT_FALSE(ok);
    // [..] stays the way out of a directory that has gone.
    EXPECT_EQ(List("C:\\missing\\*.*", 0x4010, &ok), (Entries{"[-c-]", "[-d-]", "[..]"}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(List("Q:\\*.*", 0x002F, &ok), Entries{});
    EXPECT_FALSE(ok);
    EXPECT_EQ(List("C:\\sub\\plain.txt\\*.*", 0x002F, &ok), Entries{});  // a file is no directory
    EXPECT_FALSE(ok);
    // A drives-only listing reads no directory at all, so it succeeds anywhere.
    EXPECT_EQ(List("Q:\\*.*", 0xC000, &ok), (Entries{"[-c-]", "[-d-]"}));
    EXPECT_TRUE(ok);
}

TEST_F(ListingTest, HostNamesKeepTheirBytesAndBackslashNamesAreNotListed) {
    MakeDir("c/names");
    const std::string blank = "name with blanks.txt";
    const std::string binary = "caf\xe9-\xff\xfe.bin";  // not UTF-8
    const std::string longest(255, 'L');
    MakeFile("c/names/" + blank);
    MakeFile("c/names/" + binary);
    MakeFile("c/names/" + longest);
    MakeFile("c/names/evil\\plain.txt");  // its text would name plain.txt in "evil"
    MakeDir("c/names/evil");
    MakeFile("c/names/evil/plain.txt");
    MakeDir("c/names/dir\\x");
    // A host backslash is spelt '/', which no host name holds: the text leads back to the name.
    Entries expected = {binary, longest, blank, "evil/plain.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(List("C:\\names\\*.*", 0x002F), expected);
    EXPECT_EQ(List("C:\\names\\*.*", 0x8014), (Entries{"[..]", "[dir/x]", "[evil]"}));
    DOSFINDDATA found;
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\names"));
    ASSERT_TRUE(DosFindFirst(binary.c_str(), 0x3F, &found));
    EXPECT_EQ(std::string(found.name), binary);
    ASSERT_TRUE(DosFindFirst(longest.c_str(), 0x3F, &found));
    EXPECT_EQ(std::string(found.name), longest);
    // The DOS path "evil\plain.txt" is the file in the folder "evil", never the other one.
    ASSERT_TRUE(DosFindFirst("evil\\plain.txt", 0x3F, &found));
    EXPECT_EQ(std::string(found.name), "plain.txt");
    MakeFile("c/names/evil/other.txt");
    ASSERT_TRUE(DosFindFirst("evil/plain.txt", 0x3F, &found));
    EXPECT_EQ(std::string(found.name), "evil/plain.txt");
    EXPECT_FALSE(DosFindFirst("evil/other.txt", 0x3F, &found));
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\names\\dir/x"));
    EXPECT_EQ(CurrentDirectory(), "C:\\names\\dir/x");
    EXPECT_EQ(HostDirectory(), Path("c/names/dir\\x"));
}

TEST_F(ListingTest, ExePatternsAlsoListEveryRegularFileWithAnExecuteBit) {
    MakeDir("c/progs");
    MakeFile("c/progs/setup.exe");           // a program by its name, executable or not
    MakeFile("c/progs/OLD.EXE");
    MakeFile("c/progs/configure", 0755);     // programs by their execute bits, any bit counts
    MakeFile("c/progs/owner", 0700);
    MakeFile("c/progs/group", 0610);
    MakeFile("c/progs/others", 0601);
    MakeFile("c/progs/sreadonly", 0555);
    MakeFile("c/progs/notes.txt");           // no bit: not a program
    MakeFile("c/progs/.hidden-tool", 0755);  // the mask still rules over hidden entries
    MakeDir("c/progs/bin");                  // directories and other kinds have execute bits too
    ASSERT_EQ(mkfifo(Path("c/progs/pipe").c_str(), 0755), 0);
    ASSERT_EQ(symlink("configure", Path("c/progs/tool-link").c_str()), 0);  // links are followed
    ASSERT_EQ(symlink("bin", Path("c/progs/bin-link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", Path("c/progs/gone").c_str()), 0);
    const Entries programs = {"OLD.EXE", "configure", "group", "others", "owner", "setup.exe",
                              "sreadonly", "tool-link"};
    EXPECT_EQ(List("C:\\progs\\*.exe", 0x0025), programs);
    EXPECT_EQ(List("C:\\progs\\*.EXE", 0x0025), programs);
    Entries withHidden = programs;
    withHidden.insert(withHidden.begin(), ".hidden-tool");
    EXPECT_EQ(List("C:\\progs\\*.exe", 0x0027), withHidden);
    EXPECT_EQ(List("C:\\progs\\s*.exe", 0x0025), (Entries{"setup.exe", "sreadonly"}));
    EXPECT_EQ(List("C:\\progs\\*.exe", 0x8001), Entries{"sreadonly"});
    // Directories, pipes and dangling links have execute bits too, but are no programs.
    EXPECT_EQ(List("C:\\progs\\*.exe", 0x8014), Entries{});
    EXPECT_EQ(List("C:\\progs\\*.*", 0x8014), (Entries{"[..]", "[bin-link]", "[bin]", "gone", "pipe"}));
    // Find-first knows programs the same way.
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\progs"));
    DOSFINDDATA found;
    ASSERT_TRUE(DosFindFirst("c*.exe", 0x0025, &found));
    EXPECT_EQ(std::string(found.name), "configure");
    EXPECT_FALSE(DosFindFirst("n*.exe", 0x0025, &found));
    EXPECT_FALSE(DosFindFirst("p*.exe", 0x0025, &found));
}

TEST_F(ListingTest, EntriesOfOtherKindsNamedLikeDirectoriesAreLeftOutOfDirectoryListings) {
    MakeDir("c/look");
    MakeDir("c/look/y");
    ASSERT_EQ(mkfifo(Path("c/look/[y]").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(Path("c/look/p[y]").c_str(), 0644), 0);
    // "[y]" would read exactly like the directory y; "p[y]" cannot be taken for one.
    EXPECT_EQ(List("C:\\look\\*.*", 0x8014), (Entries{"[..]", "[y]", "p[y]"}));
    // The file list shows no directories, so there the pipe keeps its own name.
    EXPECT_EQ(List("C:\\look\\*.*", 0x002F), (Entries{"[y]", "p[y]"}));
}

}  // namespace

namespace {

// Listing the same directory twice in a row reads it once; the names kept from the first read
// must never hide a change made after it.
class SnapshotTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeDir("c");
        MakeDir("c/dir");
        MakeFile("c/dir/one");
        MakeDir("c/dir/sub");
        Map("C=c", "c/dir");
    }
    // Lets the directory's times settle, so that its listing is kept.
    static void Settle() { usleep(150 * 1000); }
};

TEST_F(SnapshotTest, ASecondListingOfAnUnchangedDirectoryGivesTheSameEntries) {
    Settle();
    EXPECT_EQ(List("*.*", 0x8014), (Entries{"[..]", "[sub]"}));
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"one"}));
    EXPECT_EQ(List("*.exe", 0x002F), Entries{});
}

TEST_F(SnapshotTest, ChangesAfterTheFirstListingAreSeen) {
    Settle();
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"one"}));
    MakeFile("c/dir/two");
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"one", "two"}));
    Settle();
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"one", "two"}));
    ASSERT_EQ(unlink(Path("c/dir/one").c_str()), 0);
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"two"}));
    Settle();
    List("*.*", 0x002F);
    ASSERT_EQ(rename(Path("c/dir/two").c_str(), Path("c/dir/three").c_str()), 0);
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"three"}));
}

// The names of a directory are kept once: the file listing made from the snapshot names the
// snapshot's own bytes (only a name spelt anew, with '/' for a host backslash, is copied), and
// keeps them when the snapshot moves on to another directory.
TEST_F(SnapshotTest, TheFileListingSharesTheSnapshotsNames) {
    MakeFile("c/dir/two");
    MakeFile("c/dir/back\\slash");
    Settle();
    plat::kernel::TextList dirs, files;
    ASSERT_TRUE(plat::dos::ListForListBox("*.*", 0x8014, &dirs));
    ASSERT_TRUE(plat::dos::ListForListBox("*.*", 0x002F, &files));
    std::set<const char*> kept;
    plat::dos::LastDirectory().ForEach([&kept](std::string_view name, unsigned char, bool, plat::kernel::TextRef) {
        kept.insert(name.data());
    });
    ASSERT_EQ(files.Count(), 3u);
    for (size_t i = 0; i < files.Count(); ++i) {
        SCOPED_TRACE(std::string(files.Text(i)));
        EXPECT_EQ(kept.count(files.Text(i).data()), files.Text(i) == "back/slash" ? 0u : 1u);
    }
    plat::dos::LastDirectory().Clear();
    Entries texts;
    for (size_t i = 0; i < files.Count(); ++i) texts.emplace_back(files.Text(i));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (Entries{"back/slash", "one", "two"}));
}

TEST_F(SnapshotTest, ADirectoryChangedJustBeforeItsListingIsReadAgain) {
    // No settling: the times of a directory that just changed are not trusted, so a change
    // right after the listing is seen even if the host's clock tick has not moved on.
    MakeFile("c/dir/fresh");
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"fresh", "one"}));
    MakeFile("c/dir/fresher");
    EXPECT_EQ(List("*.*", 0x002F), (Entries{"fresh", "fresher", "one"}));
}

}  // namespace
