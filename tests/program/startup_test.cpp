// Start-up, the main window's routing, its caption hot spots and the quit sequence.
#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "host/headless/headless.h"
#include "core/handles.h"
#include "gdi/fonts.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "skin/skinned_window.h"

using namespace ruvex_test;
using plat::testing::RunUntilIdle;
using Strings = std::vector<std::string>;

namespace {

// Prepares the folders but does not start the program, so that each test can choose its drive map
// and start folder, or add to the tree first.
class StartupTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/work/games");
        tree.Dir("c/work/Zeta");
        tree.Dir("c/work/.hidden");
        tree.File("c/work/b.txt", 3);
        tree.File("c/work/A.EXE");
        tree.Dir("c/empty");
    }
};

TEST_F(StartupTest, ShowsTheMainScreenWithBothListsFilled) {
    Start("C=c", "c/work");
    RECT r;
    GetWindowRect(MainWindow, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    // The window is 2 pixels larger than its client area each way, a border of one pixel per side.
    // The client area therefore starts at (101, 101) on the screen.
    EXPECT_EQ(r.right - r.left, 386);
    EXPECT_EQ(r.bottom - r.top, 309);
    EXPECT_TRUE(IsWindowVisible(MainWindow));
    GetClientRect(MainWindow, &r);
    EXPECT_EQ(r.right, 384);
    EXPECT_EQ(r.bottom, 307);

    EXPECT_EQ(ListTexts(FileList), (Strings{"A.EXE", "b.txt"}));
    // The order ignores case: by byte value "Zeta" would come before "games". The folder .hidden
    // exists on disk but is left out.
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[games]", "[Zeta]"}));
    EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(DirList, LB_GETCURSEL, 0, 0), 0);
    EXPECT_STREQ(DriveText, "[-c-]");
    char text[32];
    GetWindowText(DriveField, text, sizeof text);
    EXPECT_STREQ(text, "[-c-]");
    EXPECT_EQ(CurrentDirectory(), "C:\\work");
}

TEST_F(StartupTest, AnEmptyStartDirectoryGetsNoPlaceholderUntilTheFirstRefresh) {
    Start("C=c", "c/empty");
    EXPECT_EQ(ListTexts(FileList), Strings{});
    // The folder lies below the drive's root, so it has a parent entry even though it holds
    // nothing.
    EXPECT_EQ(ListTexts(DirList), Strings{"[..]"});
    EXPECT_STREQ(EntryText, "No selection");
}

TEST_F(StartupTest, InARootTheDriveTextComesFromTheDriveLetter) {
    tree.Dir("d");
    Start("C=c;D=d", "d");
    EXPECT_STREQ(DriveText, "[-d-]");
    EXPECT_EQ(CurrentDirectory(), "D:\\");
    // The start folder is itself the root of D, so there is no parent entry, unlike in the empty
    // folder below C's root.
    EXPECT_EQ(ListTexts(DirList), Strings{});
}

TEST_F(StartupTest, CloseBoxRunsTheQuitSequenceAndTheLoopEndsWithZero) {
    Start("C=c", "c/work");
    ClickMain(10, 10);
    EXPECT_TRUE(ResourcesReleased);
    EXPECT_EQ(TOPBAR, 0);
    EXPECT_EQ(Scratch, nullptr);
    // The quit message waits in the queue: the program's own loop takes it and ends.
    EXPECT_EQ(RunMessageLoop(), 0);
    // TearDown still finds started_ set and runs QuitSequence and EndProgram once more, so both
    // have to bear being repeated.
    EXPECT_EQ(EndProgram(), 0);
}

TEST_F(StartupTest, TheQuitButtonQuitsLikeTheCloseBox) {
    Start("C=c", "c/work");
    POINT p = MainPoint(297 + 30, 130 + 30);
    plat::testing::Click(p.x, p.y);
    EXPECT_TRUE(ResourcesReleased);
    EXPECT_EQ(RunMessageLoop(), 0);
}

TEST_F(StartupTest, ASecondQuitCommandReleasesNothingAgain) {
    Start("C=c", "c/work");
    // The cast is valid only because the tests run on the headless backend; with another one it
    // would be undefined behaviour.
    auto& backend = static_cast<plat::host::HeadlessBackend&>(plat::host::Current());
    backend.ClearBeeps();
    // The quit sequence sets TOPBAR to 0, so the handle is copied first to ask about the bitmap
    // afterwards.
    HBITMAP topBar = TOPBAR;
    // The second click of a double click on the Quit button arrives before the loop ends.
    POINT p = MainPoint(297 + 30, 130 + 30);
    plat::testing::DoubleClick(p.x, p.y);
    EXPECT_TRUE(ResourcesReleased);
    BITMAP info;
    // GetObject returns 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObject(topBar, sizeof info, &info), 0) << "the bitmaps are released";
    MSG msg;
    int quits = 0;
    // PeekMessage returns true for WM_QUIT as well, where GetMessage would return false, so the
    // loop can count it. Emptying the queue also means that a WM_QUIT found further down can only
    // come from the second command.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) ++quits;
    EXPECT_EQ(quits, 1);
    const size_t live = plat::Handles().LiveCount();
    // In the 16-bit layout the low word of lParam carries the control's handle and the high word
    // the notification code.
    SendMessage(MainWindow, WM_COMMAND, 0, MAKELPARAM(QuitButton, 0));
    EXPECT_EQ(plat::Handles().LiveCount(), live) << "a second quit released or made something";
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "a second quit message";
    // Paint requests after the quit sequence draw nothing of the skin: the erase alone shows.
    InvalidateRect(MainWindow, NULL, TRUE);
    InvalidateRect(StatusPane, NULL, TRUE);
    UpdateWindow(MainWindow);
    UpdateWindow(StatusPane);
    POINT frame = MainPoint(26, 100);  // on the file list's dark left frame line
    // While the skin is painted this pixel is 0x808080; 192 in each channel is the 0xC0C0C0 of the
    // plain background.
    EXPECT_EQ(plat::testing::ScreenPixel(frame.x, frame.y), plat::MakePixel(192, 192, 192));
    EXPECT_EQ(backend.Beeps(), 0);
    EXPECT_TRUE(ResourcesReleased);
}

// Pins the edges of the spots, whose ranges include both ends. At y 10 the close box ends at x 18,
// the move grip runs from 22 to 37 and the minimise box from 363 to 379; the columns 19 to 21
// between the first two belong to neither. For the close box the rows are checked too: 3 and 18
// are inside, 2 and 19 outside. The program is not started, as the lookup is called directly with
// coordinates.
TEST_F(StartupTest, PressesBesideTheHotSpotsAreNotHotSpots) {
    struct Row {
        int x, y;
        CaptionSpot spot;
    } rows[] = {{10, 10, SpotClose},  {3, 3, SpotClose},     {18, 18, SpotClose},
                {20, 10, SpotNone},   {10, 19, SpotNone},    {10, 2, SpotNone},
                {30, 10, SpotMove},   {22, 10, SpotMove},    {38, 10, SpotNone},
                {370, 10, SpotMinimize}, {362, 10, SpotNone}, {380, 10, SpotNone}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(CaptionSpotAt(row.x, row.y, TRUE), row.spot);
    }
    // The same point gives SpotMinimize when the last argument is TRUE, so that argument alone
    // makes the difference.
    EXPECT_EQ(CaptionSpotAt(370, 10, FALSE), SpotNone);
    for (int x : {19, 21, 380}) EXPECT_EQ(CaptionSpotAt(x, 10, TRUE), SpotNone) << x;
    for (int x : {37}) EXPECT_EQ(CaptionSpotAt(x, 10, TRUE), SpotMove) << x;
    for (int x : {363, 379}) EXPECT_EQ(CaptionSpotAt(x, 10, TRUE), SpotMinimize) << x;
}

TEST_F(StartupTest, MoveGripDragsTheWindow) {
    Start("C=c", "c/work");
    POINT grip = MainPoint(30, 10);
    // The drag runs its own message loop from the press on, so the whole gesture is queued
    // before anything runs.
    plat::testing::Queue(plat::host::InputEvent::Type::ButtonDown, grip.x, grip.y);
    plat::testing::Queue(plat::host::InputEvent::Type::MouseMove, grip.x + 20, grip.y + 10);
    plat::testing::Queue(plat::host::InputEvent::Type::MouseMove, grip.x + 40, grip.y + 25);
    plat::testing::Queue(plat::host::InputEvent::Type::ButtonUp, grip.x + 40, grip.y + 25);
    RunUntilIdle();
    RECT r;
    GetWindowRect(MainWindow, &r);
    // The window follows the pointer's total distance from the press: 100 + 40 and 100 + 25.
    // Adding up the offsets of both moves would give 160 and 135 instead.
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 125);
}

TEST_F(StartupTest, MinimiseBoxMakesAnIconThatARightClickRestores) {
    Start("C=c", "c/work");
    ClickMain(370, 10);
    ASSERT_TRUE(IsIconic(MainWindow));
    // The icon lies on the desktop, outside the window's old place; find it by hit test.
    HWND below = 0;
    POINT found = {0, 0};
    // Steps of 4 pixels are enough for an icon at least that wide and high. Both loop conditions
    // test below, so the first hit ends the whole search and its point is the one clicked.
    for (int y = 0; y < 600 && !below; y += 4)
        for (int x = 0; x < 800 && !below; x += 4)
            if (WindowFromPoint({x, y}) == MainWindow) below = MainWindow, found = {x, y};
    ASSERT_EQ(below, MainWindow);
    plat::testing::Click(found.x, found.y, 2);
    EXPECT_FALSE(IsIconic(MainWindow));
    EXPECT_TRUE(IsWindowVisible(FileList));
    RECT r;
    GetWindowRect(MainWindow, &r);
    // Restoring brings the window back to the left edge it had before it was minimised.
    EXPECT_EQ(r.left, 100);
}

TEST_F(StartupTest, PatternsInARootHaveNoDoubledBackslash) {
    Start("C=c", "c/work");
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\"));
    RefreshLists(TRUE);
    // "C:\" already ends in a backslash, so only "*.*" is added; "C:\work" below needs a separator
    // first. The patterns are checked after RefreshLists because the directory change comes from
    // outside the program's own controls.
    EXPECT_STREQ(DirSpec, "C:\\*.*");
    EXPECT_STREQ(FileSpec, "C:\\*.*");
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\work"));
    RefreshLists(TRUE);
    EXPECT_STREQ(DirSpec, "C:\\work\\*.*");
}

TEST_F(StartupTest, ActivationClearsTheSuppressionFlagAndNothingElse) {
    Start("C=c", "c/work");
    SuppressDropToggle = TRUE;
    HWND focus = GetFocus();
    // The message is sent directly, so the handler runs without a real change of activation, which
    // could move the focus by itself.
    SendMessage(MainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(SuppressDropToggle);
    EXPECT_EQ(GetFocus(), focus);
}

}  // namespace

namespace {

// A start in a folder of plain names asks fontconfig for nothing beyond the faces the program
// names: the other faces are ranked only when a character its fonts lack is drawn.
TEST_F(StartupTest, AStartAmongPlainNamesRanksNoOtherFaces) {
    // The test compares with the count before the start, so rankings made earlier in the same
    // process do not matter.
    const int before = plat::gdi::FallbackRankings();
    Start("C=c", "c/work");
    plat::testing::Screen();
    EXPECT_EQ(plat::gdi::FallbackRankings(), before);
    tree.File("c/work/\xe6\x97\xa5\xe6\x9c\xac.txt", 1);
    RefreshLists(TRUE);
    // The refresh lists the new file, and running until idle lets the list paint it; the ranking
    // is due only when the name is drawn.
    plat::testing::RunUntilIdle();
    EXPECT_EQ(plat::gdi::FallbackRankings(), before + 1) << "and a name in CJK ranks them once";
}

}  // namespace
