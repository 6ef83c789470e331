// The skinned controls of the main screen: the picture buttons, the drop button's image, the
// "exe only" check box, and the bevel procedures.
#include <sys/stat.h>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "gdi/gdi.h"
#include "msgdlg/bevel.h"
#include "skin/bitmap_buttons.h"
#include "skin/bitmap_draw.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

class SkinnedControlsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        tree.File("c/w/notes.txt");
        tree.File("c/w/tool.exe");
        tree.File("c/w/setup.EXE");
        Start("C=c", "c/w");
    }
    void ExpectButtonShows(HWND button, HBITMAP picture, const char* name) {
        // The picture covers x 1..63, y 1..68 of the button (its last row falls below it).
        EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(picture, 0, 0, 63, 68), ChildArea(button, 1, 1, 63, 68),
                                               name));
    }
    void PressFilterBox() {
        POINT p = MainPoint(300, 230);
        plat::testing::Pause();
        plat::testing::Click(p.x, p.y);
    }
};

TEST_F(SkinnedControlsTest, PictureButtonsShowPressedFocusedAndUnfocusedPictures) {
    ExpectButtonShows(AboutButton, MAPOUTNF, "about-unfocused");
    ExpectButtonShows(QuitButton, QUITOUTNF, "quit-unfocused");
    POINT p = MainPoint(297 + 30, 47 + 30);
    plat::testing::MouseDown(p.x, p.y);
    ExpectButtonShows(AboutButton, MAPIN, "about-pressed");
    // A full redraw while held shows it raised.
    InvalidateRect(AboutButton, NULL, TRUE);
    plat::testing::RunUntilIdle();
    ExpectButtonShows(AboutButton, MAPOUTF, "about-redrawn-while-held");
    // The release over the button raises it and opens the About box, which takes the focus
    // (the button shows it has gone) until its close box ends it.
    bool raisedWhileOpen = false;
    plat::testing::IdleSteps steps({[&] {
        raisedWhileOpen = !IsWindowEnabled(MainWindow);
        ExpectButtonShows(AboutButton, MAPOUTNF, "about-raised-while-the-box-is-open");
        POINT close = {10, 10};
        ClientToScreen(GetActiveWindow(), &close);
        plat::testing::Queue(plat::host::InputEvent::Type::ButtonDown, close.x, close.y);
        plat::testing::Queue(plat::host::InputEvent::Type::ButtonUp, close.x, close.y);
    }});
    plat::testing::MouseUp(p.x, p.y);
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(raisedWhileOpen);
    // The main window's activation moves no focus back (for a mouse user: no key was pressed),
    // so the button stays without it.
    ExpectButtonShows(AboutButton, MAPOUTNF, "about-after-the-box");
    SetFocus(AboutButton);
    plat::testing::RunUntilIdle();
    ExpectButtonShows(AboutButton, MAPOUTF, "about-focused");
    // Moving the focus away repaints it without the focus.
    ClickRow(FileList, 0);
    ExpectButtonShows(AboutButton, MAPOUTNF, "about-after-focus-left");
}

// The picture of each drawing request: the first matching row of the table decides, and a full
// redraw never shows the pressed picture.
TEST_F(SkinnedControlsTest, ThePictureFollowsTheDrawingRequestForBothButtons) {
    enum Picture { Pressed, Focused, Unfocused };
    const struct {
        UINT action, state;
        Picture picture;
    } rows[] = {
        {ODA_SELECT, ODS_SELECTED, Pressed},
        {ODA_SELECT, ODS_SELECTED | ODS_FOCUS, Pressed},
        {ODA_SELECT, ODS_FOCUS, Focused},
        {ODA_SELECT, 0, Unfocused},
        {ODA_FOCUS, ODS_FOCUS, Focused},
        {ODA_FOCUS, ODS_SELECTED, Unfocused},
        {ODA_FOCUS, 0, Unfocused},
        {ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, Focused},
        {ODA_DRAWENTIRE, ODS_SELECTED, Unfocused},
        {ODA_DRAWENTIRE | ODA_SELECT, ODS_SELECTED, Pressed},
    };
    const struct {
        HWND button;
        void (*draw)(UINT, UINT, HWND);
        HBITMAP pictures[3];
    } buttons[] = {{AboutButton, DrawAboutButton, {MAPIN, MAPOUTF, MAPOUTNF}},
                   {QuitButton, DrawQuitButton, {QUITIN, QUITOUTF, QUITOUTNF}}};
    for (const auto& button : buttons) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "action " << row.action << " state " << row.state);
            // Another picture first, so that every row shows that it drew.
            button.draw(ODA_SELECT, row.picture == Pressed ? 0 : ODS_SELECTED, button.button);
            button.draw(row.action, row.state, button.button);
            ExpectButtonShows(button.button, button.pictures[row.picture], "button-table");
        }
    }
}

// A press on the Quit button while the drive list is open closes the list, which sets the
// suppression flag after the press began (the list loses the focus to the button); the button's
// pressed picture clears it again.
TEST_F(SkinnedControlsTest, TheQuitButtonsPressedPictureClearsTheSuppressionFlag) {
    POINT drop = MainPoint(253 + 11, 219 + 11);
    plat::testing::Click(drop.x, drop.y);
    ASSERT_TRUE(DrivePopupOpen);
    plat::testing::Pause();
    POINT p = MainPoint(297 + 30, 130 + 30);
    plat::testing::MouseDown(p.x, p.y);
    ASSERT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(SuppressDropToggle);
    ExpectButtonShows(QuitButton, QUITIN, "quit-pressed");
    plat::testing::MouseUp(p.x, p.y);
    EXPECT_TRUE(ResourcesReleased);
}

TEST_F(SkinnedControlsTest, TheDropButtonCopiesItsSmallPictureWhole) {
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(CBBOUT, 0, 0, 21, 21), ChildArea(DropButton, 1, 1, 21, 21),
                                           "drop-released"));
    POINT p = MainPoint(253 + 11, 219 + 11);
    plat::testing::MouseDown(p.x, p.y);
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(CBBIN, 0, 0, 21, 21), ChildArea(DropButton, 1, 1, 21, 21),
                                           "drop-pressed"));
    plat::testing::MouseUp(p.x, p.y);
}

TEST_F(SkinnedControlsTest, TheFilterBoxSwitchesBetweenAllFilesAndExecutables) {
    EXPECT_EQ(ListTexts(FileList), (Strings{"notes.txt", "setup.EXE", "tool.exe"}));
    PressFilterBox();
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 1);
    EXPECT_EQ(ListTexts(FileList), (Strings{"setup.EXE", "tool.exe"}));
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(CHECK1, 0, 0, 14, 14), ChildArea(FilterBox, 0, 3, 14, 14),
                                           "tick"));
    PressFilterBox();
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 0);
    EXPECT_EQ(ListTexts(FileList), (Strings{"notes.txt", "setup.EXE", "tool.exe"}));
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(CHECK0, 0, 0, 14, 14), ChildArea(FilterBox, 0, 3, 14, 14),
                                           "cross"));
}

TEST_F(SkinnedControlsTest, ADoubleClickOnTheFilterBoxTogglesTwice) {
    POINT p = MainPoint(300, 230);
    plat::testing::Pause();
    plat::testing::DoubleClick(p.x, p.y);
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 0);
    EXPECT_EQ(ListTexts(FileList).size(), 3u);
}

// Space on the focused box does what a click does, the picture and the list together; any
// other key leaves both alone.
TEST_F(SkinnedControlsTest, SpaceTogglesTheBoxAndRefillsTheListOtherKeysDoNot) {
    const Strings all = {"notes.txt", "setup.EXE", "tool.exe"}, programs = {"setup.EXE", "tool.exe"};
    PressFilterBox();
    ASSERT_EQ(GetFocus(), FilterBox);
    struct Case {
        int vk;
        WORD state;
        Strings files;
    } cases[] = {{'A', 1, programs}, {VK_RETURN, 1, programs}, {VK_SPACE, 0, all}, {VK_SPACE, 1, programs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        plat::testing::KeyPress(c.vk);
        EXPECT_EQ(GetWindowWord(FilterBox, 0), c.state);
        EXPECT_EQ(ListTexts(FileList), c.files);
        EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(c.state ? CHECK1 : CHECK0, 0, 0, 14, 14),
                                               ChildArea(FilterBox, 0, 3, 14, 14), "check picture"));
    }
}

TEST_F(SkinnedControlsTest, WithExeOnlyAndNoExecutablesTheListShowsNoFilesUnselected) {
    tree.Dir("c/w/plain");
    tree.File("c/w/plain/readme");
    PressFilterBox();
    ASSERT_TRUE(DosSetCurrentDirectory("C:\\w\\plain"));
    RefreshLists(TRUE);
    EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
    EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), LB_ERR);
}

// "exe only" lists what can be started on this host: names ending in .exe, and every file with
// an execute bit whatever its name; not a directory with one.
TEST_F(SkinnedControlsTest, ExeOnlyListsTheProgramsOfThisHost) {
    tree.File("c/w/runme");
    chmod(tree.Path("c/w/runme").c_str(), 0755);
    tree.Dir("c/w/bin");
    PressFilterBox();
    EXPECT_EQ(ListTexts(FileList), (Strings{"runme", "setup.EXE", "tool.exe"}));
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[bin]"}));
}

TEST_F(SkinnedControlsTest, APressOutsideAndReleaseOverTheBoxTogglesIt) {
    POINT outside = MainPoint(290, 255);
    POINT box = MainPoint(300, 230);
    plat::testing::MouseDown(outside.x, outside.y);
    plat::testing::MouseMove(box.x, box.y);
    plat::testing::MouseUp(box.x, box.y);
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 1);
    // A press on the box and a release outside only gives it the focus.
    plat::testing::Pause();
    plat::testing::MouseDown(box.x, box.y);
    plat::testing::MouseMove(outside.x, outside.y);
    plat::testing::MouseUp(outside.x, outside.y);
    EXPECT_EQ(GetWindowWord(FilterBox, 0), 1);
    EXPECT_EQ(GetFocus(), FilterBox);
}

TEST_F(SkinnedControlsTest, TheBevelOfATenByTenWindow) {
    HWND window = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 500, 20, 10, 10, 0, 0, 0, NULL);
    plat::testing::RunUntilIdle();
    HDC hdc = GetDC(window);
    FillBevelBackground(window, hdc);
    DrawRaisedEdge(window, hdc);
    ReleaseDC(window, hdc);
    const plat::Pixel light = 0xFFFBF0, dark = 0x808080, grey = 0xC0C0C0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            plat::Pixel expected = grey;
            if (y == 0 || x == 0) expected = light;
            else if ((y == 9 && x >= 1) || (x == 9 && y >= 1 && y <= 8)) expected = dark;
            EXPECT_EQ(plat::testing::ScreenPixel(500 + x, 20 + y), expected);
        }
    DestroyWindow(window);
}

}  // namespace
