// The attribute legend: opened by a press on the status pane, once; closed by its close box;
// moved by its grip; its picture covers its whole client area.
#include "program_fixture.h"
#include "common/app_state.h"

using namespace ruvex_test;
using plat::testing::RunUntilIdle;
using Type = plat::host::InputEvent::Type;

// Each test starts with the program running in C:\w. The helpers read the global LegendWindow at
// the moment of the call, so PressPane has to open a legend before LegendPoint or LegendRect is
// used.
class LegendTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        Start("C=c", "c/w");
    }
    // The pause sets this press apart from an earlier click, so two calls count as two presses.
    void PressPane() {
        plat::testing::Pause();
        ClickMain(200, 280);
    }
    // A client point of the legend on the screen.
    POINT LegendPoint(int x, int y) {
        // ClientToScreen converts in place. A legend at (10, 10) with a one-pixel border has its
        // client origin at (11, 11), so client (30, 10) becomes screen (41, 21).
        POINT p = {x, y};
        ClientToScreen(LegendWindow, &p);
        return p;
    }
    RECT LegendRect() {
        RECT r = {};
        GetWindowRect(LegendWindow, &r);
        return r;
    }
};

TEST_F(LegendTest, TwoPressesOpenOneLegendAtItsPlace) {
    EXPECT_FALSE(LegendOpen);
    PressPane();
    ASSERT_TRUE(LegendOpen);
    HWND first = LegendWindow;
    ASSERT_TRUE(IsWindowVisible(first));
    PressPane();
    // The same handle after the second press shows that the first legend was neither doubled nor
    // rebuilt.
    EXPECT_EQ(LegendWindow, first);
    RECT r = LegendRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    // The outer size is the 140 by 180 picture plus one border pixel on each side.
    EXPECT_EQ(r.right - r.left, 142);
    EXPECT_EQ(r.bottom - r.top, 182);
    EXPECT_EQ(GetParent(first), MainWindow);
    char title[32];
    GetWindowText(first, title, sizeof title);
    EXPECT_STREQ(title, "iCon reference");
}

TEST_F(LegendTest, TheCloseBoxClosesItAndTheNextPressOpensItAgainAtItsPlace) {
    PressPane();
    HWND first = LegendWindow;
    // The drag moves the legend to (60, 50) first. Without it, the position check at the end would
    // also pass if the legend reopened wherever it was last dropped.
    POINT grip = LegendPoint(30, 10);
    plat::testing::Queue(Type::ButtonDown, grip.x, grip.y);
    plat::testing::Queue(Type::MouseMove, grip.x + 50, grip.y + 40);
    plat::testing::Queue(Type::ButtonUp, grip.x + 50, grip.y + 40);
    RunUntilIdle();
    // Taken after the drag, since the close box has moved along with the window.
    POINT close = LegendPoint(10, 10);
    plat::testing::Pause();
    plat::testing::Click(close.x, close.y);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(LegendOpen);
    PressPane();
    ASSERT_TRUE(LegendOpen);
    RECT r = LegendRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
}

TEST_F(LegendTest, DraggedByItsGripItStaysWhereDropped) {
    PressPane();
    POINT grip = LegendPoint(30, 10);
    plat::testing::Queue(Type::ButtonDown, grip.x, grip.y);
    plat::testing::Queue(Type::MouseMove, grip.x + 100, grip.y + 20);
    // Offsets count from the press, not from the previous move: 10 + 480 = 490 and 10 + 30 = 40.
    // Adding the two moves up would give 590 and 60.
    plat::testing::Queue(Type::MouseMove, grip.x + 480, grip.y + 30);
    plat::testing::Queue(Type::ButtonUp, grip.x + 480, grip.y + 30);
    RunUntilIdle();
    RECT r = LegendRect();
    EXPECT_EQ(r.left, 490);
    EXPECT_EQ(r.top, 40);
    // Presses elsewhere on the legend, on the main window and on the pane leave it there.
    plat::testing::Pause();
    POINT body = LegendPoint(70, 100);
    plat::testing::Click(body.x, body.y);
    PressPane();
    EXPECT_TRUE(LegendOpen);
    RECT after = LegendRect();
    EXPECT_TRUE(EqualRect(&r, &after));
}

TEST_F(LegendTest, ItShowsItsWholePicture) {
    PressPane();
    POINT origin = LegendPoint(0, 0);
    const plat::Rect client = {origin.x, origin.y, origin.x + 140, origin.y + 180};
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(IRBACK, 0, 0, 140, 180),
                                           plat::testing::ScreenArea(client), "legend"));
    // The one-pixel black border around it.
    EXPECT_EQ(plat::testing::ScreenPixel(10, 10), plat::MakePixel(0, 0, 0));
    // The last pixel of the window: 10 + 142 - 1 = 151 and 10 + 182 - 1 = 191.
    EXPECT_EQ(plat::testing::ScreenPixel(151, 191), plat::MakePixel(0, 0, 0));
}

// A legend that cannot be made (no handle left for its window) leaves nothing open, so the next
// press, once handles are free again, opens it.
TEST_F(LegendTest, ALegendThatCouldNotBeMadeLeavesTheNextPressFreeToOpenIt) {
    std::vector<HPEN> pens;
    while (HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0))) pens.push_back(pen);
    PressPane();
    EXPECT_FALSE(LegendOpen);
    EXPECT_FALSE(IsWindow(LegendWindow));
    for (HPEN pen : pens) DeleteObject(pen);
    PressPane();
    EXPECT_TRUE(LegendOpen);
    EXPECT_TRUE(IsWindowVisible(LegendWindow));
}

