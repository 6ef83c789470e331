// The lists follow the disk: changes made from outside the program (another thread, as another
// program would make them) reach the lists, keeping what the user sees; a shown folder that goes
// leaves the lists at its nearest ancestor; a directory that cannot be watched is checked once a
// second, and not while the program is minimised.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "core/clock.h"
#include "core/wake.h"
#include "details/status_pane.h"
#include "dos/dos.h"
#include "host/headless/headless.h"
#include "shell/main_window.h"
#include "user/state.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

// The times (platform clock) at which the main window got WM_DIRCHANGED, once CountTellings
// has put this procedure in front of its own.
std::vector<uint32_t> toldAt;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DIRCHANGED) toldAt.push_back(plat::clock::Now());
    return MainWndProc(hwnd, message, wParam, lParam);
}

void CountTellings() {
    toldAt.clear();
    plat::user::Win(MainWindow)->proc = CountingProc;
}

class FollowDiskTest : public ProgramTest {
protected:
    void TearDown() override {
        plat::dos::ForceWatchError(0);
        ProgramTest::TearDown();
    }

    // Runs the program until done() holds: its queue, then a wait of at most 20 ms for one of
    // the wake sources' descriptors (a change being reported), the manual clock 50 ms on at each
    // round. False when 10 s pass first.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            plat::testing::RunUntilIdle();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::vector<pollfd> fds;
            for (const plat::wake::Source& s : plat::wake::Sources())
                if (s.fd >= 0) fds.push_back({s.fd, POLLIN, 0});
            poll(fds.data(), nfds_t(fds.size()), 20);
            plat::clock::Advance(50);
        }
    }
    bool ListsShow(const Strings& files, const Strings& dirs) {
        return RunUntil([&] { return ListTexts(FileList) == files && ListTexts(DirList) == dirs; });
    }
    // Makes the change from another thread, as another program would.
    static void FromOutside(const std::function<void()>& change) { std::thread(change).join(); }

    std::string SelectedText(HWND list) {
        int selected = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
        Strings texts = ListTexts(list);
        return selected >= 0 && selected < (int)texts.size() ? texts[selected] : "";
    }
    void Append(const std::string& relative, size_t bytes) {
        std::ofstream out(tree.Path(relative), std::ios::binary | std::ios::app);
        out << std::string(bytes, 'y');
    }
};

TEST_F(FollowDiskTest, ChangesMadeOutsideReachTheLists) {
    const struct {
        const char* what;
        std::function<void(FixtureTree&)> change;
        Strings files, dirs;
    } cases[] = {
        {"a file created", [](FixtureTree& t) { t.File("c/w/new.txt", 3); }, {"a.txt", "b.txt", "new.txt"}, {"[..]", "[sub]"}},
        {"a file removed", [](FixtureTree& t) { std::filesystem::remove(t.Path("c/w/a.txt")); }, {"b.txt"}, {"[..]", "[sub]"}},
        {"a file renamed", [](FixtureTree& t) { std::filesystem::rename(t.Path("c/w/a.txt"), t.Path("c/w/z.txt")); },
         {"b.txt", "z.txt"}, {"[..]", "[sub]"}},
        {"a folder made", [](FixtureTree& t) { t.Dir("c/w/more"); }, {"a.txt", "b.txt"}, {"[..]", "[more]", "[sub]"}},
        {"a folder removed", [](FixtureTree& t) { std::filesystem::remove(t.Path("c/w/sub")); }, {"a.txt", "b.txt"}, {"[..]"}},
        {"every file removed", [](FixtureTree& t) {
             std::filesystem::remove(t.Path("c/w/a.txt"));
             std::filesystem::remove(t.Path("c/w/b.txt"));
         }, {"No files"}, {"[..]", "[sub]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tree.Path("c"));
        tree.Dir("c/w/sub");
        tree.File("c/w/a.txt", 1);
        tree.File("c/w/b.txt", 2);
        Start("C=c", "c/w");
        ASSERT_EQ(ListTexts(FileList), (Strings{"a.txt", "b.txt"}));
        FromOutside([&] { c.change(tree); });
        EXPECT_TRUE(ListsShow(c.files, c.dirs)) << "files: " << ::testing::PrintToString(ListTexts(FileList))
                                                << " dirs: " << ::testing::PrintToString(ListTexts(DirList));
        TearDown();
        SetUp();
    }
}

TEST_F(FollowDiskTest, TheSelectedNameTopIndexAndFocusStay) {
    tree.Dir("c/w");
    for (int i = 10; i < 50; ++i) tree.File("c/w/f" + std::to_string(i), 1);
    Start("C=c", "c/w");
    ClickRow(FileList, 3);  // f13, and the focus goes to the file list
    SendMessage(FileList, LB_SETCURSEL, 20, 0);
    SendMessage(FileList, LB_SETTOPINDEX, 15, 0);
    ASSERT_EQ(SelectedText(FileList), "f30");
    ASSERT_EQ(GetFocus(), FileList);
    // Two names sort before the selected one: it moves down, and stays selected.
    FromOutside([&] {
        tree.File("c/w/a1", 1);
        tree.File("c/w/a2", 1);
    });
    ASSERT_TRUE(RunUntil([&] { return ListTexts(FileList).size() == 42; }));
    EXPECT_EQ(SelectedText(FileList), "f30");
    EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), 22);
    EXPECT_EQ(SendMessage(FileList, LB_GETTOPINDEX, 0, 0), 15);
    EXPECT_EQ(GetFocus(), FileList);
    // The selected name gone: the entry now at its place is selected.
    FromOutside([&] { std::filesystem::remove(tree.Path("c/w/f30")); });
    ASSERT_TRUE(RunUntil([&] { return ListTexts(FileList).size() == 41; }));
    EXPECT_EQ(SelectedText(FileList), "f31");
    EXPECT_EQ(SendMessage(FileList, LB_GETTOPINDEX, 0, 0), 15);
}

TEST_F(FollowDiskTest, TheFilterAndTheDrivePopupAreLeftAsTheyAre) {
    tree.Dir("c/w");
    tree.File("c/w/a.txt", 1);
    tree.Dir("d");
    Start("C=c;D=d", "c/w");
    // "exe only"
    ClickMain(300, 231);
    ASSERT_EQ(GetWindowWord(FilterBox, 0), 1);
    ClickMain(264, 230);
    ASSERT_TRUE(DrivePopupOpen);
    ASSERT_EQ(GetFocus(), DriveList);
    FromOutside([&] {
        tree.File("c/w/run.exe", 1);
        tree.File("c/w/b.txt", 1);
    });
    EXPECT_TRUE(ListsShow({"run.exe"}, {"[..]"}));
    EXPECT_TRUE(DrivePopupOpen);
    EXPECT_EQ(GetFocus(), DriveList);
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 1);
}

TEST_F(FollowDiskTest, AGrowingFileGrowsInTheStatusPane) {
    tree.Dir("c/w");
    tree.File("c/w/download.part", 10);
    Start("C=c", "c/w");
    ASSERT_STREQ(EntryText, "10 bytes");
    FromOutside([&] { Append("c/w/download.part", 90); });
    EXPECT_TRUE(RunUntil([&] { return std::string(EntryText) == "100 bytes"; })) << EntryText;
    FromOutside([&] { Append("c/w/download.part", 900); });
    EXPECT_TRUE(RunUntil([&] { return std::string(EntryText) == "1000 bytes"; })) << EntryText;
}

// A large folder's watch gets the events of the files in it on a thread of its own: the watch is
// complete once the program is idle after entering the folder, and a file written, a file made
// and a file removed there all show.
TEST_F(FollowDiskTest, ALargeFoldersWatchTellsOfFilesWrittenMadeAndRemoved) {
    tree.Dir("c/w");
    for (int i = 0; i < 15000; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "c/w/entry-%08d.dat", i);
        tree.File(name, 10);
    }
    struct stat st;
    ASSERT_EQ(stat(tree.Path("c/w").c_str(), &st), 0);
    ASSERT_GE(st.st_size, off_t{256} << 10) << "the folder is too small to be watched in two steps";
    Start("C=c", "c/w");
    EXPECT_TRUE(plat::dos::WatchesComplete());
    ASSERT_STREQ(EntryText, "10 bytes");
    auto listed = [&](const std::string& name) {
        const Strings files = ListTexts(FileList);
        return std::find(files.begin(), files.end(), name) != files.end();
    };
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    } cases[] = {
        {"the selected file written", [&] { Append("c/w/entry-00000000.dat", 90); },
         [&] { return std::string(EntryText) == "100 bytes"; }},
        {"a file made", [&] { tree.File("c/w/zz-new.txt", 1); }, [&] { return listed("zz-new.txt"); }},
        {"a file removed", [&] { std::filesystem::remove(tree.Path("c/w/entry-00000007.dat")); },
         [&] { return !listed("entry-00000007.dat"); }},
        {"the selected file written again", [&] { Append("c/w/entry-00000000.dat", 900); },
         [&] { return std::string(EntryText) == "1000 bytes"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FromOutside(c.change);
        EXPECT_TRUE(RunUntil(c.shown)) << EntryText;
    }
    EXPECT_TRUE(plat::dos::WatchesComplete());
}

TEST_F(FollowDiskTest, NothingChangedOnScreenNothingIsPainted) {
    tree.Dir("c/w");
    tree.File("c/w/a.txt", 5);
    tree.File("c/w/b.txt", 5);
    // Enough files for the list's scroll bar, which a refill must not hide and show again.
    for (int i = 0; i < 30; ++i) tree.File("c/w/n" + std::to_string(i), 1);
    Start("C=c", "c/w");
    CountTellings();
    plat::host::HeadlessBackend* host = plat::host::CurrentHeadless();
    plat::testing::Screen();
    host->ClearPresentCounts();
    // New times for the selected file and new contents of the same size for the other one: the
    // watch tells, and the lists and the pane show what they showed.
    FromOutside([&] {
        struct timespec times[2] = {{1000, 0}, {1000, 0}};
        utimensat(AT_FDCWD, tree.Path("c/w/a.txt").c_str(), times, 0);
        std::ofstream(tree.Path("c/w/b.txt"), std::ios::binary) << "zzzzz";
    });
    ASSERT_TRUE(RunUntil([&] { return !toldAt.empty(); })) << "the change was not told";
    plat::testing::Screen();
    EXPECT_EQ(host->PresentedPixels(), 0);
    // A change that shows is painted.
    FromOutside([&] { tree.File("c/w/c.txt", 1); });
    ASSERT_TRUE(RunUntil([&] { return ListTexts(FileList).size() == 33; }));
    plat::testing::Screen();
    EXPECT_GT(host->PresentedPixels(), 0);
}

TEST_F(FollowDiskTest, TheShownFolderGoneShowsItsNearestAncestor) {
    const struct {
        const char* what;
        std::function<void(FixtureTree&)> change;
        std::string shown;
        Strings dirs;
    } cases[] = {
        {"removed", [](FixtureTree& t) { std::filesystem::remove(t.Path("c/top/here")); }, "C:\\top", {"[..]", "[other]"}},
        {"renamed away", [](FixtureTree& t) { std::filesystem::rename(t.Path("c/top/here"), t.Path("c/top/there")); },
         "C:\\top", {"[..]", "[other]", "[there]"}},
        {"removed with its parent", [](FixtureTree& t) { std::filesystem::remove_all(t.Path("c/top")); }, "C:\\", {"No directories"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tree.Path("c"));
        tree.Dir("c/top/here");
        tree.Dir("c/top/other");
        tree.File("c/top/here/x.txt", 1);
        Start("C=c", "c/top/here");
        FromOutside([&] { std::filesystem::remove(tree.Path("c/top/here/x.txt")); c.change(tree); });
        EXPECT_TRUE(RunUntil([&] { return CurrentDirectory() == c.shown; })) << CurrentDirectory();
        EXPECT_EQ(ListTexts(DirList), c.dirs);
        // The path line says where the lists are.
        plat::testing::RunUntilIdle();
        EXPECT_FALSE(StatusPaneOutOfDate());
        TearDown();
        SetUp();
    }
}

TEST_F(FollowDiskTest, TheDrivesOwnFolderGoneLeavesNothingListedAndRuvexRunning) {
    tree.Dir("c");
    tree.Dir("d/sub");
    tree.File("d/sub/f.txt", 1);
    Start("C=c;D=d", "d/sub");
    FromOutside([&] { std::filesystem::remove_all(tree.Path("d")); });
    EXPECT_TRUE(ListsShow({"No files"}, {}));
    // Still running: the drive list opens and closes.
    ClickMain(264, 230);
    EXPECT_TRUE(DrivePopupOpen);
    ClickMain(264, 230);
    EXPECT_FALSE(DrivePopupOpen);
    // The folder back (a drive mounted again): its root is listed.
    FromOutside([&] {
        tree.Dir("d");
        tree.File("d/back.txt", 1);
    });
    EXPECT_TRUE(ListsShow({"back.txt"}, {"No directories"}));
    EXPECT_EQ(CurrentDirectory(), "D:\\");
}

// A burst of files made one after another while the program runs: it is told at most four times
// a second, and the lists show the last file within 300 ms of the burst's end.
TEST_F(FollowDiskTest, ABurstIsToldAtMostFourTimesASecondAndEndsOnScreenSoon) {
    tree.Dir("c/w");
    Start("C=c", "c/w");
    CountTellings();
    constexpr int kFiles = 3000;
    std::atomic<bool> done{false};
    std::thread burst([&] {
        for (int i = 0; i < kFiles; ++i) tree.File("c/w/f" + std::to_string(i));
        done = true;
    });
    EXPECT_TRUE(RunUntil([&] { return done.load(); }));
    burst.join();
    const uint32_t end = plat::clock::Now();
    ASSERT_TRUE(RunUntil([&] { return ListTexts(FileList).size() == size_t(kFiles); }));
    EXPECT_LE(plat::clock::Now() - end, 300u);
    ASSERT_FALSE(toldAt.empty());
    for (size_t i = 1; i < toldAt.size(); ++i) EXPECT_GE(toldAt[i] - toldAt[i - 1], 250u) << "telling " << i;
}

// A watch that cannot be added (here the system's limit of watches, forced): the directory is
// checked once a second, not while the program is minimised, and one line says so once.
TEST_F(FollowDiskTest, AWatchThatCannotBeAddedFallsBackToChecksOnceASecond) {
    tree.Dir("c/w");
    tree.Dir("c/v");
    plat::dos::ForceWatchError(ENOSPC);
    ::testing::internal::CaptureStderr();
    Start("C=c", "c/w");
    EXPECT_EQ(plat::dos::WatchModeOf(MainWindow), plat::dos::WatchMode::Checked);
    FromOutside([&] { tree.File("c/w/late.txt", 1); });
    const uint32_t start = plat::clock::Now();
    EXPECT_TRUE(ListsShow({"late.txt"}, {"[..]"}));
    EXPECT_LE(plat::clock::Now() - start, 1100u);
    // Minimised, nothing is checked; restored, the change shows.
    SendMessage(MainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    plat::testing::RunUntilIdle();
    FromOutside([&] { tree.File("c/w/while-away.txt", 1); });
    for (int i = 0; i < 5; ++i) plat::testing::Pause(1000);
    EXPECT_EQ(ListTexts(FileList), Strings{"late.txt"});
    SendMessage(MainWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(ListsShow({"late.txt", "while-away.txt"}, {"[..]"}));
    // Another folder: still checked, and no second line.
    DoubleClickRow(DirList, 0);
    EXPECT_EQ(CurrentDirectory(), "C:\\");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "ruvex: warning: the system's limit of directory watches (fs.inotify.max_user_watches) is "
              "reached: folders are checked for changes once a second instead\n");
}

// A FUSE file system (bindfs over a folder, mounted by tests/smoke/fuse_watch.sh, which names
// both folders): inotify does not see what changes underneath, so the mounted folder is checked
// once a second, and a file made in the folder below shows.
TEST_F(FollowDiskTest, AFuseFolderIsCheckedOnceASecond) {
    const char* under = std::getenv("RUVEX_TEST_FUSE_UNDER");
    const char* mount = std::getenv("RUVEX_TEST_FUSE_MOUNT");
    if (!under || !mount) GTEST_SKIP() << "run by fuse_watch.sh on a FUSE mount";
    std::filesystem::remove_all(std::string(under) + "/w");
    std::filesystem::create_directories(std::string(under) + "/w");
    StartWithMap(std::string("C=") + mount, std::string(mount) + "/w");
    EXPECT_EQ(plat::dos::WatchModeOf(MainWindow), plat::dos::WatchMode::Checked);
    // The first fill of all adds no placeholder.
    EXPECT_EQ(ListTexts(FileList), Strings{});
    FromOutside([&] { std::ofstream(std::string(under) + "/w/below.txt") << "x"; });
    EXPECT_TRUE(ListsShow({"below.txt"}, {"[..]"}));
    FromOutside([&] { std::filesystem::remove(std::string(under) + "/w/below.txt"); });
    EXPECT_TRUE(ListsShow({"No files"}, {"[..]"}));
}

}  // namespace
