// Runs the real program on the headless platform in a small directory tree with fixture drives.
#pragma once

#include <string>
#include <vector>

#include "testing/testing.h"
#include "win16.h"

namespace ruvex_test {

// A temporary folder tree that the test builds and removes again.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();
    const std::string& Root() const { return root_; }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    void Dir(const std::string& relative) const;
    void File(const std::string& relative, size_t size = 0) const;

private:
    std::string root_;
};

// Starts the program in start (a folder of the tree) with the drive map drives, in which FOLDER
// names are relative to the tree ("C=c;D=d"). The program runs until idle after start-up;
// TearDown runs its quit sequence and releases what it holds.
class ProgramTest : public plat::testing::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Start(const std::string& drives, const std::string& start);
    // The same with a drive map of host folders and a host folder to start in.
    void StartWithMap(const std::string& map, const std::string& startFolder);

    // Screen position of a client point of MainWindow, and of the centre of row `row` of a list.
    POINT MainPoint(int x, int y) const;
    POINT ListRow(HWND list, int row) const;
    void ClickMain(int x, int y);
    void DoubleClickRow(HWND list, int row);
    void ClickRow(HWND list, int row);
    // The lists stop following the disk: a change made after this lands between a listing and
    // what the program does next, as one that comes faster than any watch could tell.
    void StopFollowingDisk();

    FixtureTree tree;

private:
    std::string savedDirectory_;
    bool started_ = false;
};

std::vector<std::string> ListTexts(HWND list);
// The screen area of a child window's client rectangle from (x, y), w x h.
plat::Surface ChildArea(HWND child, int x, int y, int w, int h);
// The w x h area at (x, y) of a bitmap's pixels.
plat::Surface BitmapArea(HBITMAP bitmap, int x, int y, int w, int h);
std::string CurrentDirectory();
// Waits, with a deadline of 20 s, for a file that a started program writes.
bool WaitForFile(const std::string& path);

}  // namespace ruvex_test
