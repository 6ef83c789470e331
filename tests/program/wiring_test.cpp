// How the main screen's parts are wired together, each check a fault that a one-line change would
// make: the lists' colours and font, the filter kept across a drive change, which changes repaint
// the status pane, the focus mark of the directory list at start-up, the drive popup's edge.
#include <fstream>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;
using plat::MakePixel;
using plat::testing::ScreenPixel;

namespace {

const plat::Pixel kLightGrey = MakePixel(192, 192, 192);

class WiringTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w/sub");
        tree.File("c/w/notes.txt");
        tree.File("c/w/sub/inner.txt");
        tree.Dir("d/dd");
        tree.File("d/readme.txt");
        std::ofstream(tree.Path("d/tool.exe")) << "x";
        Start("C=c;D=d", "c/w");
    }
    POINT ClientPoint(HWND window, int x, int y) {
        POINT p = {x, y};
        ClientToScreen(window, &p);
        return p;
    }
    // Puts a black dot on the status pane through its own context, outside every paint. A repaint
    // of the pane covers it with the backdrop again.
    void MarkPane() {
        HDC hdc = GetDC(StatusPane);
        SetPixel(hdc, 380, 40, RGB(0, 0, 0));
        ReleaseDC(StatusPane, hdc);
        ASSERT_TRUE(PaneMarked());
    }
    bool PaneMarked() {
        POINT p = ClientPoint(StatusPane, 380, 40);
        return ScreenPixel(p.x, p.y) == MakePixel(0, 0, 0);
    }
    void ClickFilterBox() {
        plat::testing::Pause();
        ClickMain(300, 230);
    }
    void ChooseDrive(int row) {
        plat::testing::Pause();
        ClickMain(264, 230);
        ASSERT_TRUE(IsWindow(DriveList));
        ClickRow(DriveList, row);
    }
};

TEST_F(WiringTest, TheListsAndTheDriveFieldAreLightGrey) {
    RECT r;
    GetClientRect(FileList, &r);
    // Below the entries and left of the scroll bar: the lists' own background.
    for (HWND list : {FileList, DirList}) {
        POINT p = ClientPoint(list, 40, r.bottom - 5);
        EXPECT_EQ(ScreenPixel(p.x, p.y), kLightGrey);
    }
    POINT field = ClientPoint(DriveField, 85, 18);
    EXPECT_EQ(ScreenPixel(field.x, field.y), kLightGrey);
}

TEST_F(WiringTest, TheListFontIsSixteenHighAndEightWide) {
    HDC hdc = GetDC(FileList);
    HGDIOBJ old = SelectObject(hdc, ListFont);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    SelectObject(hdc, old);
    ReleaseDC(FileList, hdc);
}

TEST_F(WiringTest, ADriveChangeKeepsExeOnly) {
    ClickFilterBox();
    ASSERT_EQ(GetWindowWord(FilterBox, 0), 1);
    ChooseDrive(1);
    ASSERT_EQ(CurrentDirectory(), "D:\\");
    EXPECT_EQ(ListTexts(FileList), Strings{"tool.exe"});
}

TEST_F(WiringTest, DirectoryAndDriveChangesRepaintTheStatusPaneAndAFilterChangeDoesNot) {
    MarkPane();
    ClickFilterBox();
    EXPECT_TRUE(PaneMarked()) << "a filter change repainted the pane";
    ClickFilterBox();
    EXPECT_TRUE(PaneMarked());
    // [sub] follows [..] in the directory list.
    ASSERT_EQ(ListTexts(DirList), (Strings{"[..]", "[sub]"}));
    plat::testing::Pause();
    DoubleClickRow(DirList, 1);
    ASSERT_EQ(CurrentDirectory(), "C:\\w\\sub");
    EXPECT_FALSE(PaneMarked()) << "a directory change left the pane as it was";
    MarkPane();
    ChooseDrive(1);
    ASSERT_EQ(CurrentDirectory(), "D:\\");
    EXPECT_FALSE(PaneMarked()) << "a drive change left the pane as it was";
}

TEST_F(WiringTest, AtStartTheDirectoryListShowsItsFocusMark) {
    RECT item;
    SendMessage(DirList, LB_GETITEMRECT, 0, (LPARAM)&item);
    POINT p = ClientPoint(DirList, item.left, item.top);
    const plat::Rect row = {p.x, p.y, p.x + item.right - item.left, p.y + item.bottom - item.top};
    plat::Surface marked = plat::testing::ScreenArea(row);
    // Taking the mark away again changes the row: it was drawn.
    SendMessage(DirList, WM_KILLFOCUS, 0, 0);
    plat::testing::RunUntilIdle();
    EXPECT_FALSE(plat::testing::ImagesEqual(marked, plat::testing::ScreenArea(row), "dirlist-focus"));
}

TEST_F(WiringTest, TheDrivePopupHasARaisedEdge) {
    plat::testing::Pause();
    ClickMain(264, 230);
    ASSERT_TRUE(IsWindow(DrivePopup));
    RECT r;
    GetClientRect(DrivePopup, &r);
    const plat::Pixel light = MakePixel(255, 251, 240), dark = MakePixel(128, 128, 128);
    for (POINT at : {POINT{0, 0}, POINT{r.right - 1, 0}, POINT{0, r.bottom - 1}, POINT{50, 0}}) {
        POINT p = ClientPoint(DrivePopup, at.x, at.y);
        EXPECT_EQ(ScreenPixel(p.x, p.y), light) << at.x << "," << at.y;
    }
    for (POINT at : {POINT{1, r.bottom - 1}, POINT{r.right - 1, r.bottom - 1}, POINT{r.right - 1, 1},
                     POINT{50, r.bottom - 1}}) {
        POINT p = ClientPoint(DrivePopup, at.x, at.y);
        EXPECT_EQ(ScreenPixel(p.x, p.y), dark) << at.x << "," << at.y;
    }
}

}  // namespace
