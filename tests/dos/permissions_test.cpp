// Folders and files that their permissions close, met by an unprivileged user. The super-user
// passes every permission check, so when the tests run as root these parts run in a child
// process that has become nobody (plat::testing::AsUnprivilegedUser).
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dos_tree.h"
#include "testing/testing.h"
#include "win16.h"

namespace {

using Strings = std::vector<std::string>;
using plat::testing::AsUnprivilegedUser;

bool WaitFor(const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat st;
    while (lstat(path.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Drive C is the tree's "c" and the current directory its root. Every folder below it holds the
// file known.txt (7 bytes) and the program run, which leaves a marker in "out" named after the
// folder; each folder then gets its mode.
class PermissionTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeDir("c");
        MakeDir("out");
        ASSERT_EQ(chmod(Path("out").c_str(), 0777), 0);
        Map("C=c", "c");
    }

    void Folder(const std::string& name, mode_t mode) const {
        MakeDir("c/" + name);
        std::ofstream(Path("c/" + name + "/known.txt")) << "known\n\n";
        const std::string marker = Path("out/" + name);
        std::ofstream(Path("c/" + name + "/run")) << "#!/bin/sh\ntouch '" + marker + "'\n";
        ASSERT_EQ(chmod(Path("c/" + name + "/run").c_str(), 0755), 0);
        ASSERT_EQ(chmod(Path("c/" + name).c_str(), mode), 0);
    }
};

// Entering a directory takes search permission on it; finding a named entry in it too; listing
// it, or finding by a pattern, takes read permission as well. What a closed directory refuses is
// refused and leaves the current directory as it was.
TEST_F(PermissionTest, EachDirectoryPermissionAllowsWhatItShould) {
    struct Row {
        const char* name;
        mode_t mode;
        bool enter, list, findNamed;
    } rows[] = {
        {"open", 0755, true, true, true},
        {"closed", 0000, false, false, false},
        {"search-only", 0111, true, false, true},    // enter it, reach what you know is there
        {"read-only", 0444, false, false, false},   // names, but no way to them
    };
    for (const Row& row : rows) Folder(row.name, row.mode);
    AsUnprivilegedUser([&] {
        for (const Row& row : rows) {
            const std::string name = row.name;
            SCOPED_TRACE(name);
            EXPECT_EQ(DosSetCurrentDirectory(name.c_str()), row.enter ? TRUE : FALSE);
            EXPECT_EQ(CurrentDirectory(), row.enter ? "C:\\" + name : "C:\\");
            EXPECT_EQ(HostDirectory(), Path(row.enter ? "c/" + name : "c"));
            ASSERT_TRUE(DosSetCurrentDirectory("C:\\"));
            bool ok = false;
            Strings listed = List("C:\\" + name + "\\*.*", 0x0037, &ok);
            EXPECT_EQ(ok, row.list);
            EXPECT_EQ(listed, row.list ? (Strings{"[..]", "known.txt", "run"}) : Strings{"[..]"});
            DOSFINDDATA found = {};
            EXPECT_EQ(DosFindFirst((name + "\\known.txt").c_str(), 0x3F, &found), row.findNamed ? TRUE : FALSE);
            if (row.findNamed) {
                EXPECT_EQ(found.size, 7);
            }
            EXPECT_EQ(DosFindFirst((name + "\\*.txt").c_str(), 0x3F, &found), row.list ? TRUE : FALSE);
            // The directory's own entry is seen from its parent whatever its mode.
            EXPECT_TRUE(DosFindFirst(name.c_str(), 0x3F, &found));
            EXPECT_EQ(found.attrib, _A_SUBDIR);
            // A program in it starts when it can be reached, else its path is not found.
            UINT result = WinExec((name + "\\run").c_str(), SW_SHOWNORMAL);
            if (row.findNamed) {
                EXPECT_GE(result, 33u);
                EXPECT_TRUE(WaitFor(Path("out/" + name))) << "the program did not run";
            } else {
                EXPECT_EQ(result, 3u);
            }
        }
    });
}

// A file that may not be read is still listed with its size and attributes, which come from its
// directory; one without execute permission is no program to start, one with nothing but
// execute permission still is.
TEST_F(PermissionTest, AnUnreadableFileIsListedWithItsSize) {
    MakeDir("c/files");
    std::ofstream(Path("c/files/secret")) << "nine byte";
    ASSERT_EQ(chmod(Path("c/files/secret").c_str(), 0000), 0);
    std::filesystem::copy_file("/bin/true", Path("c/files/exec-only"));
    ASSERT_EQ(chmod(Path("c/files/exec-only").c_str(), 0111), 0);
    AsUnprivilegedUser([&] {
        ASSERT_TRUE(DosSetCurrentDirectory("files"));
        EXPECT_EQ(List("*.*", 0x0037), (Strings{"[..]", "exec-only", "secret"}));
        EXPECT_EQ(List("*.exe", 0x0037), (Strings{"exec-only"}));
        DOSFINDDATA found = {};
        ASSERT_TRUE(DosFindFirst("secret", 0x3F, &found));
        EXPECT_EQ(found.size, 9);
        EXPECT_EQ(found.attrib, _A_ARCH | _A_RDONLY);
        EXPECT_EQ(WinExec("secret", SW_SHOWNORMAL), 11u);
        EXPECT_GE(WinExec("exec-only", SW_SHOWNORMAL), 33u);
    });
}

// A drive whose folder may not be entered can still be chosen; its listings fail, nothing on it
// is reached, and the host directory stays where it was. So does a drive whose folder lies
// inside a closed one, mapped by the user.
TEST_F(PermissionTest, ADriveFolderWithoutPermission) {
    MakeDir("c/home");
    for (const char* folder : {"d", "d/sub", "e", "e/inner"}) MakeDir(folder);
    std::ofstream(Path("d/d.txt")) << "d";
    ASSERT_EQ(chmod(Path("d").c_str(), 0000), 0);
    ASSERT_EQ(chmod(Path("e").c_str(), 0000), 0);
    AsUnprivilegedUser([&] {
        Map("C=c;D=d;E=e/inner", "c/home");
        for (const char* drive : {"D", "E"}) {
            SCOPED_TRACE(drive);
            const std::string letter = drive;
            EXPECT_TRUE(DosSetCurrentDirectory((letter + ":").c_str()));
            EXPECT_EQ(CurrentDirectory(), letter + ":\\");
            EXPECT_EQ(HostDirectory(), Path("c/home"));
            bool ok = true;
            EXPECT_EQ(List("*.*", 0x0037, &ok), Strings{});
            EXPECT_FALSE(ok);
            EXPECT_FALSE(DosSetCurrentDirectory((letter + ":\\sub").c_str()));
            DOSFINDDATA found;
            EXPECT_FALSE(DosFindFirst((letter + ":\\d.txt").c_str(), 0x3F, &found));
            EXPECT_EQ(WinExec((letter + ":\\d.txt").c_str(), SW_SHOWNORMAL), 3u);
            EXPECT_EQ(CurrentDirectory(), letter + ":\\");
            ASSERT_TRUE(DosSetCurrentDirectory("C:"));
            EXPECT_EQ(CurrentDirectory(), "C:\\home");
            EXPECT_EQ(HostDirectory(), Path("c/home"));
        }
    });
}

}  // namespace
