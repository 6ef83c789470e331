// The drive drop-down: opening, closing by every road, choosing a drive.
#include "program_fixture.h"
#include "common/app_state.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

class DriveSelectorTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/home/deep");
        tree.File("c/home/c-file.txt");
        tree.Dir("d/dsub/inner");
        tree.File("d/d-file.txt");
        Start("C=c;D=d;E=missing", "c/home");
    }
    void ClickDropButton() {
        POINT p = MainPoint(253 + 11, 219 + 11);
        plat::testing::Pause();
        plat::testing::Click(p.x, p.y);
    }
    void ChooseRow(int row) {
        ASSERT_TRUE(IsWindow(DriveList));
        ClickRow(DriveList, row);
    }
};

TEST_F(DriveSelectorTest, OpensWithTheCurrentDriveSelectedAndFocused) {
    ClickDropButton();
    ASSERT_TRUE(DrivePopupOpen);
    ASSERT_TRUE(IsWindow(DrivePopup));
    EXPECT_EQ(ListTexts(DriveList), (Strings{"[-c-]", "[-d-]", "[-e-]"}));
    EXPECT_EQ(SendMessage(DriveList, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetFocus(), DriveList);
    RECT r;
    GetWindowRect(DrivePopup, &r);
    EXPECT_EQ(r.left, 100 + 161);
    EXPECT_EQ(r.top, 100 + 245);
    EXPECT_EQ(r.right - r.left, 115);
    EXPECT_EQ(r.bottom - r.top, 156);
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
}

TEST_F(DriveSelectorTest, AButtonClickWhileOpenClosesWithoutReopening) {
    ClickDropButton();
    ASSERT_TRUE(DrivePopupOpen);
    ClickDropButton();
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(IsWindow(DrivePopup));
    EXPECT_FALSE(SuppressDropToggle);
    ClickDropButton();
    EXPECT_TRUE(DrivePopupOpen);
}

TEST_F(DriveSelectorTest, AClickElsewhereClosesAndTheNextButtonClickOpens) {
    ClickDropButton();
    ClickRow(FileList, 0);
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(IsWindow(DriveList));
    EXPECT_FALSE(SuppressDropToggle);
    EXPECT_EQ(GetFocus(), FileList);
    ClickDropButton();
    EXPECT_TRUE(DrivePopupOpen);
}

TEST_F(DriveSelectorTest, AMouseChoiceChangesTheDriveAtOnceAndCloses) {
    ClickDropButton();
    ChooseRow(1);
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(IsWindow(DrivePopup));
    EXPECT_FALSE(SuppressDropToggle);
    EXPECT_EQ(CurrentDirectory(), "D:\\");
    EXPECT_STREQ(DriveText, "[-d-]");
    char text[16];
    GetWindowText(DriveField, text, sizeof text);
    EXPECT_STREQ(text, "[-d-]");
    EXPECT_EQ(ListTexts(FileList), Strings{"d-file.txt"});
    EXPECT_EQ(ListTexts(DirList), Strings{"[dsub]"});
    // The main screen takes the next click as usual: here the close box.
    plat::testing::Pause();
    ClickMain(10, 10);
    EXPECT_TRUE(ResourcesReleased);
}

// In the open list the arrows move without choosing (every drive can be reached); Enter chooses
// the drive shown, Escape leaves the drive as it was. Opened by the mouse or by the keyboard
// alike.
TEST_F(DriveSelectorTest, TheArrowsMoveInTheOpenListEnterChoosesEscapeCloses) {
    ClickDropButton();
    plat::testing::KeyPress(VK_DOWN);
    EXPECT_TRUE(DrivePopupOpen);
    EXPECT_EQ(SendMessage(DriveList, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
    plat::testing::KeyPress(VK_ESCAPE);
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(IsWindow(DrivePopup));
    EXPECT_FALSE(SuppressDropToggle);
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
    EXPECT_EQ(GetFocus(), DriveField);
    ClickDropButton();
    ASSERT_TRUE(DrivePopupOpen);
    plat::testing::KeyPress(VK_DOWN);
    plat::testing::KeyPress(VK_UP);
    plat::testing::KeyPress(VK_END);
    EXPECT_EQ(SendMessage(DriveList, LB_GETCURSEL, 0, 0), 2);
    plat::testing::KeyPress(VK_UP);
    EXPECT_TRUE(DrivePopupOpen);
    plat::testing::KeyPress(VK_RETURN);
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_EQ(CurrentDirectory(), "D:\\");
    EXPECT_STREQ(DriveText, "[-d-]");
}

TEST_F(DriveSelectorTest, AFastDoubleClickTogglesTwice) {
    WNDCLASS wc;
    ASSERT_FALSE(GetClassInfo(ProgramInstance, "SPLITIE", &wc));
    POINT p = MainPoint(264, 230);
    plat::testing::Pause();
    plat::testing::DoubleClick(p.x, p.y);
    // The popup's class is registered when it opens: the first click opened it.
    EXPECT_TRUE(GetClassInfo(ProgramInstance, "SPLITIE", &wc));
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(IsWindow(DrivePopup));
    ClickDropButton();
    EXPECT_TRUE(DrivePopupOpen);
}

TEST_F(DriveSelectorTest, EachDriveKeepsItsOwnDirectory) {
    ClickDropButton();
    ChooseRow(1);
    int row = -1;
    Strings dirs = ListTexts(DirList);
    for (size_t i = 0; i < dirs.size(); ++i)
        if (dirs[i] == "[dsub]") row = int(i);
    ASSERT_GE(row, 0);
    DoubleClickRow(DirList, row);
    ASSERT_EQ(CurrentDirectory(), "D:\\dsub");
    ClickDropButton();
    ChooseRow(0);
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[deep]"}));
    ClickDropButton();
    ChooseRow(1);
    EXPECT_EQ(CurrentDirectory(), "D:\\dsub");
    EXPECT_EQ(ListTexts(DirList), (Strings{"[..]", "[inner]"}));
}

TEST_F(DriveSelectorTest, ADriveThatCannotBeReadIsMadeCurrentWithPlaceholders) {
    ClickDropButton();
    ChooseRow(2);
    EXPECT_EQ(CurrentDirectory(), "E:\\");
    EXPECT_STREQ(DriveText, "[-e-]");
    EXPECT_EQ(ListTexts(FileList), Strings{"No files"});
    EXPECT_EQ(ListTexts(DirList), Strings{"No directories"});
}

TEST_F(DriveSelectorTest, ChoosingTheCurrentDriveRefillsAndCloses) {
    ClickDropButton();
    RECT inner;
    GetWindowRect(DriveList, &inner);
    EXPECT_EQ(inner.left, 100 + 161 + 1 + 5);
    EXPECT_EQ(inner.top, 100 + 245 + 1 + 5);
    SendMessage(FileList, LB_SETCURSEL, (WPARAM)-1, 0);
    ChooseRow(0);
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
    EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(DriveSelectorTest, OtherListNotificationsHaveNoEffect) {
    ClickDropButton();
    SendMessage(DrivePopup, WM_COMMAND, 0, MAKELPARAM(DriveList, LBN_DBLCLK));
    SendMessage(DrivePopup, WM_COMMAND, 0, MAKELPARAM(DriveList, LBN_SETFOCUS));
    EXPECT_TRUE(DrivePopupOpen);
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
}

TEST_F(DriveSelectorTest, MinimisingTakesTheOpenPopupAlong) {
    ClickDropButton();
    ASSERT_TRUE(IsWindowVisible(DrivePopup));
    ClickMain(370, 10);
    ASSERT_TRUE(IsIconic(MainWindow));
    // The drop-down does not stay on the desktop by itself.
    EXPECT_FALSE(IsWindow(DrivePopup) && IsWindowVisible(DrivePopup));
    // Hiding it took the focus from its list, which closed it.
    EXPECT_FALSE(DrivePopupOpen);
    // A right click on the icon restores the window; the next button click opens the popup.
    RECT icon;
    GetWindowRect(MainWindow, &icon);
    plat::testing::Click((icon.left + icon.right) / 2, icon.top + 10, 2);
    ASSERT_FALSE(IsIconic(MainWindow));
    ClickDropButton();
    EXPECT_TRUE(DrivePopupOpen && IsWindowVisible(DrivePopup));
}

// Another application taking the keyboard takes it from the list too: the drop-down does not
// stay open over that application. Back again, the next button click opens it.
TEST_F(DriveSelectorTest, AnotherApplicationTakingTheFocusClosesThePopup) {
    ClickDropButton();
    ASSERT_TRUE(DrivePopupOpen);
    plat::testing::HostFocusAway();
    EXPECT_FALSE(DrivePopupOpen);
    EXPECT_FALSE(IsWindow(DrivePopup));
    plat::testing::HostFocusBack();
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    ClickDropButton();
    EXPECT_TRUE(DrivePopupOpen && IsWindowVisible(DrivePopup));
    EXPECT_EQ(CurrentDirectory(), "C:\\home");
}

TEST_F(DriveSelectorTest, APressOnTheDriveFieldDoesNotOpenThePopup) {
    POINT field = MainPoint(200, 230);
    RECT r;
    GetWindowRect(DriveField, &r);
    ASSERT_TRUE(PtInRect(&r, field)) << "the press must land on the field";
    for (int i = 0; i < 2; ++i) {
        plat::testing::Pause();
        plat::testing::Click(field.x, field.y);
        EXPECT_FALSE(DrivePopupOpen) << i;
        EXPECT_FALSE(IsWindow(DrivePopup)) << i;
    }
    // Open, a press on the field takes no focus from the drive list, so the popup stays open
    // and the next button click closes it.
    ClickDropButton();
    ASSERT_TRUE(DrivePopupOpen);
    plat::testing::Pause();
    plat::testing::Click(field.x, field.y);
    EXPECT_TRUE(DrivePopupOpen);
    EXPECT_EQ(GetFocus(), DriveList);
    ClickDropButton();
    EXPECT_FALSE(DrivePopupOpen);
}

}  // namespace

// A press that closes the popup swallows only its own command: pressed on another control (or on
// the drop button itself) and released outside it, it leaves the next drop click free to open.
TEST_F(DriveSelectorTest, APressReleasedOutsideItsControlLeavesTheNextClickFree) {
    const struct {
        const char* control;
        int x, y;  // a client point of the main window on the control
    } rows[] = {
        {"filter box", 300, 230}, {"about", 320, 80}, {"quit", 320, 160}, {"drop button", 264, 230}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        ClickDropButton();
        ASSERT_TRUE(DrivePopupOpen);
        POINT on = MainPoint(row.x, row.y);
        POINT away = MainPoint(200, 10);
        plat::testing::Pause();
        plat::testing::Queue(plat::host::InputEvent::Type::ButtonDown, on.x, on.y);
        plat::testing::Queue(plat::host::InputEvent::Type::MouseMove, away.x, away.y);
        plat::testing::Queue(plat::host::InputEvent::Type::ButtonUp, away.x, away.y);
        plat::testing::RunUntilIdle();
        EXPECT_FALSE(DrivePopupOpen);
        ASSERT_TRUE(IsWindow(MainWindow));
        ClickDropButton();
        EXPECT_TRUE(DrivePopupOpen);
        // Back to the start for the next row: popup closed, nothing suppressed.
        if (DrivePopupOpen) ClickDropButton();
        plat::testing::Pause();
        ClickMain(200, 10);
        ASSERT_FALSE(DrivePopupOpen);
    }
}
