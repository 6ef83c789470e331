// The About box: opened by the About button at its template's place, ABOUTBACK as its whole face,
// ended only by its close box, moved by its grip, the main screen waiting while it is open.
#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"

using namespace ruvex_test;
using Type = plat::host::InputEvent::Type;

namespace {

class AboutBoxTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        Start("C=c", "c/w");
        POINT origin = {0, 0};
        ClientToScreen(MainWindow, &origin);
        // The template puts the box at (10, 35) dialog units of the owner's client area, 2 px
        // each; its client area lies inside a one-pixel border.
        box = {origin.x + 20, origin.y + 70};
    }
    POINT BoxPoint(int x, int y) const { return {box.x + 1 + x, box.y + 1 + y}; }
    void QueuePressOnAbout() {
        POINT button = MainPoint(297 + 30, 47 + 30);
        plat::testing::Pause();
        QueueClick(button.x, button.y);
    }
    void QueueClose(POINT closeBox) {
        plat::testing::Queue(Type::ButtonDown, closeBox.x, closeBox.y);
        plat::testing::Queue(Type::ButtonUp, closeBox.x, closeBox.y);
    }
    POINT box = {};
};

TEST_F(AboutBoxTest, ItOpensAtItsPlaceShowingItsWholePicture) {
    DialogWatch watch;
    RECT rect = {};
    bool ownerEnabled = true;
    bool pictureShown = false;
    watch.OnIdle([&](HWND dialog) {
        if (rect.right) return;
        GetWindowRect(dialog, &rect);
        ownerEnabled = IsWindowEnabled(MainWindow);
        POINT p = BoxPoint(0, 0);
        pictureShown = plat::testing::ImagesEqual(BitmapArea(ABOUTBACK, 0, 0, 220, 214),
                                                  plat::testing::ScreenArea({p.x, p.y, p.x + 220, p.y + 214}),
                                                  "about-box");
    });
    QueuePressOnAbout();
    QueueClose(BoxPoint(10, 10));
    plat::testing::RunUntilIdle();
    ASSERT_GT(watch.Idles(), 0);
    EXPECT_EQ(rect.left, box.x);
    EXPECT_EQ(rect.top, box.y);
    EXPECT_EQ(rect.right - rect.left, 222);
    EXPECT_EQ(rect.bottom - rect.top, 216);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(pictureShown);
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
    EXPECT_EQ(GetActiveWindow(), MainWindow);
}

TEST_F(AboutBoxTest, OnlyTheCloseBoxEndsItWhileTheMainScreenWaits) {
    DialogWatch watch;
    QueuePressOnAbout();
    QueueKey(VK_ESCAPE);
    QueueKey(VK_RETURN);
    // Neither the keys nor a press on the main screen's Quit button end anything.
    POINT quit = MainPoint(297 + 30, 130 + 30);
    QueueClick(quit.x, quit.y);
    POINT body = BoxPoint(110, 120);
    QueueClick(body.x, body.y);
    int idlesBeforeClose = 0;
    watch.OnIdle([&](HWND) { ++idlesBeforeClose; });
    QueueClose(BoxPoint(10, 10));
    plat::testing::RunUntilIdle();
    EXPECT_FALSE(ResourcesReleased);
    EXPECT_GT(idlesBeforeClose, 1);
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
}

TEST_F(AboutBoxTest, ItsGripMovesIt) {
    DialogWatch watch;
    std::vector<RECT> places;
    watch.OnIdle([&](HWND dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        places.push_back(r);
    });
    QueuePressOnAbout();
    POINT grip = BoxPoint(30, 10);
    plat::testing::Queue(Type::ButtonDown, grip.x, grip.y);
    plat::testing::Queue(Type::MouseMove, grip.x + 100, grip.y + 50);
    plat::testing::Queue(Type::ButtonUp, grip.x + 100, grip.y + 50);
    QueueClose(BoxPoint(110, 60));
    plat::testing::RunUntilIdle();
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back().left, box.x + 100);
    EXPECT_EQ(places.back().top, box.y + 50);
}

}  // namespace
