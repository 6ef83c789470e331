// The current drive and directory on real folders, and find-first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "dos/dos.h"
#include "dos_tree.h"
#include "win16.h"

namespace {

// Gives each test the same start: C: on folder c, D: on folder d, and C:\A as the current
// directory, because the host process starts in c/A. Names without a drive in the tests are
// therefore looked up in C:\A unless the test moves first.
class DirectoryTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeDir("c");
        MakeDir("c/A");
        MakeDir("c/A/B");
        MakeDir("c/A/B/C");
        MakeFile("c/A/file.txt");
        MakeDir("d");
        MakeDir("d/work");
        Map("C=c;D=d", "c/A");
    }
};

TEST_F(DirectoryTest, StartsAtTheWorkingDirectoryAndTheHostFollows) {
    EXPECT_EQ(CurrentDirectory(), "C:\\A");
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\A\\B"));
    EXPECT_EQ(CurrentDirectory(), "C:\\A\\B");
    EXPECT_EQ(HostDirectory(), Path("c/A/B"));
}

// The second Map replaces the one made in SetUp. An empty start puts the host in the tree's root,
// which lies above both mapped folders, so neither drive contains it. D: wins because it is listed
// first, not by letter.
TEST_F(DirectoryTest, StartsAtTheFirstDriveRootWhenNoDriveHoldsTheWorkingDirectory) {
    Map("D=d/work;C=c", "");
    EXPECT_EQ(CurrentDirectory(), "D:\\");
    EXPECT_EQ(HostDirectory(), Path("d/work"));
}

// The rows form one sequence: each starts in the directory the row before it left, so their order
// matters. For example "..\\.." gives C:\A only because the previous row entered C:\A\B\C. A
// refused row repeats the earlier directory, since a failure must change nothing.
TEST_F(DirectoryTest, SettingTheDirectory) {
    struct Row {
        const char* path;
        bool ok;
        const char* after;  // the current directory afterwards
    } rows[] = {
        {"C:\\A\\B\\..", true, "C:\\A"},
        {"C:\\..", true, "C:\\"},
        {"A\\B\\C", true, "C:\\A\\B\\C"},  // relative
        {"..\\..", true, "C:\\A"},
        {"\\A\\B", true, "C:\\A\\B"},
        {"D:\\work", true, "D:\\work"},    // the named drive becomes current
        {"C:", true, "C:\\A\\B"},          // a bare drive keeps its own directory
        {"D:", true, "D:\\work"},
        {"Q:", false, "D:\\work"},         // not mapped
        {"C:\\A\\file.txt", false, "D:\\work"},  // a file cannot be entered
        {"C:\\A\\nothing", false, "D:\\work"},
        {"", false, "D:\\work"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(DosSetCurrentDirectory(row.path), row.ok ? TRUE : FALSE);
        EXPECT_EQ(CurrentDirectory(), row.after);
    }
    // The host is still in the folder of the last successful change, after four refused ones.
    EXPECT_EQ(HostDirectory(), Path("d/work"));
}

TEST_F(DirectoryTest, ADriveWhoseFolderIsMissingCanStillBeSelected) {
    Map("C=c;E=missing", "c/A");
    EXPECT_TRUE(DosSetCurrentDirectory("E:"));
    EXPECT_EQ(CurrentDirectory(), "E:\\");
    EXPECT_EQ(HostDirectory(), Path("c/A"));  // the host cannot follow and stays
    // Starts as true so that the false checked below must come from the call. An empty list alone
    // would not tell a failed listing from an empty folder.
    bool ok = true;
    EXPECT_TRUE(List("*.*", 0x002F, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(DosSetCurrentDirectory("E:\\x"));
    EXPECT_TRUE(DosSetCurrentDirectory("C:"));
    EXPECT_EQ(CurrentDirectory(), "C:\\A");
    EXPECT_EQ(HostDirectory(), Path("c/A"));
}

TEST_F(DirectoryTest, CurrentDirectoryTextMustFitTheBuffer) {
    char buffer[8];
    // The size counts the terminator while the result does not: four characters need a buffer of 5
    // and return 4. With a size of 4 the call returns 0 instead of cutting the text, yet "C:\"
    // fits there and returns 3.
    EXPECT_EQ(DosGetCurrentDirectory(buffer, 5), 4);  // "C:\A" and its terminator
    EXPECT_STREQ(buffer, "C:\\A");
    EXPECT_EQ(DosGetCurrentDirectory(buffer, 4), 0);
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\"));
    EXPECT_EQ(DosGetCurrentDirectory(buffer, 4), 3);
    EXPECT_STREQ(buffer, "C:\\");
}

// The tree is built through folder descriptors, one name at a time, because no single system call
// accepts a path longer than PATH_MAX. The DOS path grows by a backslash and 199 letters per
// level: 2 + 20 * 200 = 4002.
TEST_F(DirectoryTest, DeepPathsBeyondTheHostPathLimit) {
    // Twenty names of 199 bytes: a DOS path of 4,002 bytes and a host path longer than PATH_MAX.
    int fd = open(Path("c").c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    std::string dos = "C:";
    for (int i = 0; i < 20; ++i) {
        std::string name(199, static_cast<char>('a' + i));
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
        // The child is opened relative to its parent, so the parent's descriptor may be closed
        // only after this call.
        int next = openat(fd, name.c_str(), O_PATH | O_DIRECTORY);
        close(fd);
        ASSERT_GE(fd = next, 0);
        dos += "\\" + name;
    }
    ASSERT_EQ(close(openat(fd, "leaf.txt", O_CREAT | O_WRONLY, 0644)), 0);
    // This folder really exists, so the refusal further down comes from the length, 4002 + 201 =
    // 4203, and not from a missing folder. The listing with mask 0x002F leaves it out.
    ASSERT_EQ(mkdirat(fd, std::string(200, 'z').c_str(), 0755), 0);
    close(fd);
    ASSERT_TRUE(DosSetCurrentDirectory(dos.c_str()));
    EXPECT_EQ(CurrentDirectory(), dos);
    EXPECT_EQ(List("*.*", 0x002F), std::vector<std::string>{"leaf.txt"});
    DOSFINDDATA found;
    EXPECT_TRUE(DosFindFirst("leaf.txt", 0x3F, &found));
    // One more level would not fit in a DOS path: refused, and nothing changes.
    EXPECT_FALSE(DosSetCurrentDirectory(std::string(200, 'z').c_str()));
    EXPECT_EQ(CurrentDirectory(), dos);
    ASSERT_TRUE(DosSetCurrentDirectory(".."));
    // Going up removes one backslash and one name of 199 letters, 200 characters in all.
    EXPECT_EQ(CurrentDirectory(), dos.substr(0, dos.size() - 200));
}

// Host properties become DOS attributes here: a file without write permission is read-only, a
// leading dot means hidden, and a pipe counts as a system entry. The name found comes back without
// the folder part of the request.
TEST_F(DirectoryTest, FindFirst) {
    MakeFile("c/A/B/run.exe", 0555);
    MakeFile("c/A/B/.rc");
    ASSERT_EQ(mkfifo(Path("c/A/B/pipe").c_str(), 0644), 0);
    struct Row {
        const char* name;
        unsigned mask;
        const char* found;  // nullptr: none
        uint8_t attributes;
    } rows[] = {
        {"file.txt", 0x3F, "file.txt", _A_ARCH},
        {"FILE.TXT", 0x3F, nullptr, 0},              // host names keep their case
        {"B\\run.exe", 0x3F, "run.exe", _A_ARCH | _A_RDONLY},
        {"C:\\A\\B\\*.exe", 0x3F, "run.exe", _A_ARCH | _A_RDONLY},
        {"B\\.rc", 0x3F, ".rc", _A_ARCH | _A_HIDDEN},
        {"B\\.rc", 0x00, nullptr, 0},                // hidden entries only when asked for
        {"B\\pipe", 0x3F, "pipe", _A_SYSTEM},
        {"B", 0x3F, "B", _A_SUBDIR},
        {"B", 0x00, nullptr, 0},
        {"B\\..", 0x3F, "..", _A_SUBDIR},
        {"C:\\..", 0x3F, nullptr, 0},                // nothing above a drive's root
        {"gone.txt", 0x3F, nullptr, 0},
        {"nodir\\file.txt", 0x3F, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row so that no result of an earlier row can satisfy the checks.
        DOSFINDDATA found = {};
        BOOL ok = DosFindFirst(row.name, row.mask, &found);
        ASSERT_EQ(ok, row.found ? TRUE : FALSE);
        // A row that expects no match has a null name, so there is nothing to compare.
        if (!ok) continue;
        EXPECT_STREQ(found.name, row.found);
        EXPECT_EQ(found.attrib, row.attributes);
    }
}

// A file called "a*b" is listed as "a\u02DFb", which names it alone; "a*b" itself is a pattern.
TEST_F(DirectoryTest, FindFirstOfADeletedFileFailsAndPatternsStayPatterns) {
    MakeFile("c/A/a*b");
    MakeFile("c/A/axb");
    DOSFINDDATA found;
    // The literal is split because a hex escape takes every hex digit that follows, and the letter
    // b is one. The two bytes are U+02DF in UTF-8.
    EXPECT_TRUE(DosFindFirst("a\xCB\x9F" "b", 0x3F, &found));
    EXPECT_STREQ(found.name, "a\xCB\x9F" "b");
    // With axb gone the pattern has a single match, so the result does not depend on the order in
    // which the folder is read.
    ASSERT_EQ(unlink(Path("c/A/axb").c_str()), 0);
    EXPECT_TRUE(DosFindFirst("a*b", 0x3F, &found));
    EXPECT_STREQ(found.name, "a\xCB\x9F" "b");
    ASSERT_EQ(unlink(Path("c/A/a*b").c_str()), 0);
    EXPECT_FALSE(DosFindFirst("a\xCB\x9F" "b", 0x3F, &found));
    EXPECT_FALSE(DosFindFirst("a*b", 0x3F, &found));
    ASSERT_EQ(unlink(Path("c/A/file.txt").c_str()), 0);
    EXPECT_FALSE(DosFindFirst("file.txt", 0x3F, &found));
}

// The size is 5 * 2^30 + 7 = 5368709127. Kept in 32 bits it would shrink to 1073741831, so both
// the find data and the formatted text must carry 64 bits.
TEST_F(DirectoryTest, SizesBeyondFourGibibytes) {
    const int64_t size = (int64_t{5} << 30) + 7;
    int fd = open(Path("c/A/big.iso").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);  // sparse: takes no space
    close(fd);
    DOSFINDDATA found;
    ASSERT_TRUE(DosFindFirst("big.iso", 0x3F, &found));
    EXPECT_EQ(found.size, size);
    char text[64];
    wsprintf(text, "%ld bytes", static_cast<long>(found.size));
    EXPECT_STREQ(text, "5368709127 bytes");
}

}  // namespace
