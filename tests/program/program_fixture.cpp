/*
 * Builds a temporary folder tree, turns fixture drive maps into host paths, and brings the program
 * up and down around a test. Start resolves the map and hands over to StartWithMap, which changes
 * the process directory, initialises the DOS layer and starts the program, in that order. TearDown
 * quits the program and returns to the directory that SetUp saved. The other helpers turn client
 * coordinates and list rows into screen points for simulated input, or read lists, pixels and
 * files back for the assertions.
 */
#include "program_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/app_state.h"
#include "dos/dos.h"
#include "gdi/gdi.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"
#include "shell/startup.h"

namespace ruvex_test {

FixtureTree::FixtureTree() {
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array; root_ keeps
    // its own copy of the result.
    char pattern[] = "/tmp/ruvex-program-XXXXXX";
    root_ = mkdtemp(pattern);
    // Reachable by every user, so that a test can run as an unprivileged one.
    chmod(root_.c_str(), 0755);
}

FixtureTree::~FixtureTree() {
    std::error_code ignored;
    // Folders that a test closed get their permissions back, so that the tree can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Both is_directory and chmod follow links, so without the symlink check a link could
        // change the mode of a folder outside the tree. The chmod comes before the increment,
        // because that is the step that opens the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(root_, ignored);
}

void FixtureTree::Dir(const std::string& relative) const {
    std::filesystem::create_directories(Path(relative));
}

// The parent folder must exist already, since opening a stream creates none.
void FixtureTree::File(const std::string& relative, size_t size) const {
    std::ofstream out(Path(relative), std::ios::binary);
    out << std::string(size, 'x');
}

void ProgramTest::SetUp() {
    PlatformTest::SetUp();
    char cwd[4096];
    savedDirectory_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
}

void ProgramTest::Start(const std::string& drives, const std::string& start) {
    std::string map;
    // With the root /tmp/r, "C=c;D=d" becomes "C=/tmp/r/c;D=/tmp/r/d": the first item ends at 3,
    // its "C=" is kept, "c" is resolved, and the scan goes on at 4. Each item needs its '='.
    for (size_t pos = 0; pos < drives.size();) {
        size_t end = drives.find(';', pos);
        if (end == std::string::npos) end = drives.size();
        std::string item = drives.substr(pos, end - pos);
        size_t eq = item.find('=');
        map += (map.empty() ? "" : ";") + item.substr(0, eq + 1) + tree.Path(item.substr(eq + 1));
        pos = end + 1;
    }
    StartWithMap(map, tree.Path(start));
}

void ProgramTest::StartWithMap(const std::string& map, const std::string& startFolder) {
    ASSERT_EQ(chdir(startFolder.c_str()), 0);
    std::string error;
    ASSERT_TRUE(plat::dos::Init(map, &error)) << error;
    StartProgram(plat::res::CreateInstance(&RuvexResources()), 0);
    // The program's message loop runs its keyboard step before translating; so do the tests'.
    plat::testing::SetMessageStep(TranslateMainWindowKey);
    // A failed assertion above returns from this function alone, so the flag is set only after
    // StartProgram; otherwise TearDown would quit a program that never ran.
    started_ = true;
    plat::testing::RunUntilIdle();
}

void ProgramTest::TearDown() {
    if (started_) {
        QuitSequence();
        plat::testing::RunUntilIdle();
        EndProgram();
    }
    ResetProgramState();
    // The tree is removed when the fixture is destroyed, after TearDown, so the process has to
    // leave it here. Aborting keeps later tests from running in a folder that is gone.
    if (chdir(savedDirectory_.c_str()) != 0) std::abort();
    PlatformTest::TearDown();
}

POINT ProgramTest::MainPoint(int x, int y) const {
    POINT p = {x, y};
    ClientToScreen(MainWindow, &p);
    return p;
}

// Aims at the middle of the row's rectangle, which is in the list's client coordinates. Nothing
// here scrolls, so the row must be in view.
POINT ProgramTest::ListRow(HWND list, int row) const {
    RECT item;
    SendMessage(list, LB_GETITEMRECT, (WPARAM)row, (LPARAM)&item);
    POINT p = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

void ProgramTest::ClickMain(int x, int y) {
    POINT p = MainPoint(x, y);
    plat::testing::Click(p.x, p.y);
}

void ProgramTest::DoubleClickRow(HWND list, int row) {
    POINT p = ListRow(list, row);
    plat::testing::DoubleClick(p.x, p.y);
}

void ProgramTest::ClickRow(HWND list, int row) {
    POINT p = ListRow(list, row);
    plat::testing::Pause();
    plat::testing::Click(p.x, p.y);
}

void ProgramTest::StopFollowingDisk() { DosWatchDirectory(MainWindow, NULL); }

plat::Surface ChildArea(HWND child, int x, int y, int w, int h) {
    POINT p = {x, y};
    ClientToScreen(child, &p);
    return plat::testing::ScreenArea({p.x, p.y, p.x + w, p.y + h});
}

std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    int count = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating null that LB_GETTEXT writes, so "b.txt" needs 6
        // bytes and is cut back to 5 afterwards.
        std::string text(size_t(SendMessage(list, LB_GETTEXTLEN, (WPARAM)i, 0)) + 1, '\0');
        SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text.data());
        text.resize(text.size() - 1);
        texts.push_back(text);
    }
    return texts;
}

plat::Surface BitmapArea(HBITMAP bitmap, int x, int y, int w, int h) {
    const plat::Surface* all = plat::gdi::BitmapPixels(bitmap);
    plat::Surface out(w, h);
    // Without pixels the caller still gets a surface of the requested size.
    if (!all) return out;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.At(i, j) = all->At(x + i, y + j);
    return out;
}

std::string CurrentDirectory() {
    char buffer[DOS_MAX_PATH];
    return DosGetCurrentDirectory(buffer, sizeof buffer) ? buffer : "";
}

// Returns as soon as the path exists, which says nothing about whether its writer has finished.
// The steady clock keeps the deadline independent of changes to the system time.
bool WaitForFile(const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    struct stat st;
    while (stat(path.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace ruvex_test
