// The About box: opened by the About button at its template's place, ABOUTBACK as its whole face,
// ended by its close box, Escape or Alt+F4, moved by its grip, the main screen waiting while it is open.
#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"

using namespace ruvex_test;
using plat::testing::IdleSteps;
using Type = plat::host::InputEvent::Type;

namespace {

class AboutBoxTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        Start("C=c", "c/w");
    }
    // Presses the About button; the box then runs its loop until the steps close it.
    void PressAbout(std::vector<std::function<void()>> whileOpen) {
        IdleSteps steps(std::move(whileOpen));
        plat::testing::Pause();
        ClickMain(297 + 30, 47 + 30);
        EXPECT_TRUE(steps.Done());
    }
    // A client point of the open box on the screen.
    static POINT BoxPoint(int x, int y) {
        POINT p = {x, y};
        ClientToScreen(GetActiveWindow(), &p);
        return p;
    }
    static void QueueCloseBox() {
        POINT p = BoxPoint(10, 10);
        QueueClick(p.x, p.y);
    }
};

TEST_F(AboutBoxTest, ItOpensAtItsPlaceShowingItsWholePicture) {
    RECT rect = {};
    HWND box = 0;
    BOOL ownerEnabled = TRUE;
    bool pictureShown = false;
    PressAbout({[&] {
                    box = GetActiveWindow();
                    GetWindowRect(box, &rect);
                    ownerEnabled = IsWindowEnabled(MainWindow);
                    POINT p = BoxPoint(0, 0);
                    pictureShown = plat::testing::ImagesEqual(
                        BitmapArea(ABOUTBACK, 0, 0, 220, 214),
                        plat::testing::ScreenArea({p.x, p.y, p.x + 220, p.y + 214}), "about-box");
                },
                QueueCloseBox});
    ASSERT_NE(box, MainWindow);
    // The template puts the client area at (10, 35) dialog units of the owner's client area,
    // 2 px each, inside a one-pixel border: 220 x 214 with the border around.
    POINT origin = MainPoint(0, 0);
    EXPECT_EQ(rect.left, origin.x + 20 - 1);
    EXPECT_EQ(rect.top, origin.y + 70 - 1);
    EXPECT_EQ(rect.right - rect.left, 222);
    EXPECT_EQ(rect.bottom - rect.top, 216);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(pictureShown);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
    EXPECT_EQ(GetActiveWindow(), MainWindow);
}

// Enter, a click on the main screen and one on the box's face leave it open; Escape, and Alt+F4
// (the close command, which a dialog answers as Escape), end it as its close box does.
TEST_F(AboutBoxTest, EscapeAltF4AndTheCloseBoxEndItWhileTheMainScreenWaits) {
    const std::vector<std::function<void()>> closings = {
        [] { QueueKey(VK_ESCAPE); },
        [] {
            plat::testing::Queue(Type::KeyDown, 0, 0, 1, VK_MENU);
            QueueKey(VK_F4);
            plat::testing::Queue(Type::KeyUp, 0, 0, 1, VK_MENU);
        },
        QueueCloseBox,
    };
    for (size_t i = 0; i < closings.size(); ++i) {
        SCOPED_TRACE(i);
        HWND box = 0;
        auto stillOpen = [&] { EXPECT_EQ(GetActiveWindow(), box); };
        PressAbout({[&] {
                        box = GetActiveWindow();
                        QueueKey(VK_RETURN);
                    },
                    [&] {
                        stillOpen();
                        // A press on the main screen's Quit button does nothing while the box is open.
                        POINT quit = MainPoint(297 + 30, 130 + 30);
                        QueueClick(quit.x, quit.y);
                    },
                    [&] {
                        stillOpen();
                        POINT body = BoxPoint(110, 120);
                        QueueClick(body.x, body.y);
                    },
                    [&] {
                        stillOpen();
                        closings[i]();
                    }});
        EXPECT_FALSE(ResourcesReleased);
        EXPECT_FALSE(IsWindow(box));
        EXPECT_TRUE(IsWindowEnabled(MainWindow));
    }
}

TEST_F(AboutBoxTest, ItsGripMovesIt) {
    RECT before = {}, after = {};
    PressAbout({[&] {
                    GetWindowRect(GetActiveWindow(), &before);
                    POINT grip = BoxPoint(30, 10);
                    plat::testing::Queue(Type::ButtonDown, grip.x, grip.y);
                    plat::testing::Queue(Type::MouseMove, grip.x + 100, grip.y + 50);
                    plat::testing::Queue(Type::ButtonUp, grip.x + 100, grip.y + 50);
                },
                [&] {
                    GetWindowRect(GetActiveWindow(), &after);
                    QueueCloseBox();
                }});
    EXPECT_EQ(after.left, before.left + 100);
    EXPECT_EQ(after.top, before.top + 50);
}

}  // namespace
