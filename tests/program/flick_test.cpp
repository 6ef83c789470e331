// A quick drag (a flick) of each window the user can move: the About box by its grip, the Stop
// dialog by its caption and the main window by its grip. However the press, the moves and the
// release reach the program (queued whole before the loop takes any of it, or each one run at
// once by the harness's helpers from inside the loop that waits for it), the window ends where
// the button came up, and the next click goes to what is under it: the dialog's button, a row.
#include <functional>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"
#include "msgdlg/message_dialog.h"

using namespace ruvex_test;
using plat::testing::IdleSteps;
using Steps = std::vector<std::function<void()>>;

namespace {

constexpr int kDx = 100;
constexpr int kDy = 50;

enum class Feed {
    Queued,   // the whole flick queued before the loop takes any of it
    Helpers,  // MouseDown, then MouseMove and MouseUp, each running the queue inside a wait
};

const char* FeedName(Feed f) { return f == Feed::Queued ? "queued whole" : "through the helpers"; }

// A point of a window, relative to its window rectangle, found once the window is shown.
using Spot = std::function<POINT(HWND)>;

POINT At(HWND hwnd, const Spot& spot) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT p = spot(hwnd);
    return {r.left + p.x, r.top + p.y};
}

// The flick from *from by (kDx, kDy) as feed gives it: steps for a loop to run when it waits.
// Queued, it is one step; through the helpers, the press runs the drag from inside its step and
// the moves and the release come in the next one, while the drag waits.
Steps Flick(Feed feed, const POINT* from) {
    if (feed == Feed::Queued)
        return {[from] { plat::testing::QueueFlick(from->x, from->y, from->x + kDx, from->y + kDy); }};
    return {[from] { plat::testing::MouseDown(from->x, from->y); },
            [from] {
                plat::testing::MouseMove(from->x + kDx / 2, from->y + kDy / 2);
                plat::testing::MouseMove(from->x + kDx, from->y + kDy);
                plat::testing::MouseUp(from->x + kDx, from->y + kDy);
            }};
}

class FlickTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        tree.File("c/w/notes.txt", 10);  // no execute bit: it cannot be started
        Start("C=c", "c/w");
    }

    struct Seen {
        HWND window = 0;
        RECT before{}, after{};
    };

    // Opens a dialog with open(), flicks it from grab and then clicks press at its new place.
    Seen FlickDialog(Feed feed, const std::function<void()>& open, const Spot& grab, const Spot& press) {
        Seen seen;
        POINT from{};
        Steps steps = {[&] {
            seen.window = GetActiveWindow();
            GetWindowRect(seen.window, &seen.before);
            from = At(seen.window, grab);
        }};
        Steps flick = Flick(feed, &from);
        // Queued whole, the flick goes with the first look: the loop takes all of it at once.
        if (feed == Feed::Queued) {
            steps[0] = [look = steps[0], queue = flick[0]] {
                look();
                queue();
            };
        } else {
            steps.insert(steps.end(), flick.begin(), flick.end());
        }
        steps.push_back([&] {
            GetWindowRect(seen.window, &seen.after);
            const POINT p = At(seen.window, press);
            QueueClick(p.x, p.y);
        });
        IdleSteps fed(std::move(steps));
        plat::testing::Pause();
        open();
        EXPECT_TRUE(fed.Done());
        return seen;
    }

    void ExpectMoved(const Seen& seen) {
        EXPECT_EQ(seen.after.left, seen.before.left + kDx);
        EXPECT_EQ(seen.after.top, seen.before.top + kDy);
        EXPECT_EQ(seen.after.right - seen.after.left, seen.before.right - seen.before.left);
        EXPECT_FALSE(IsWindow(seen.window)) << "the click on its button did not reach it";
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(GetActiveWindow(), MainWindow);
    }
};

TEST_F(FlickTest, TheAboutBoxEndsWhereTheButtonCameUpAndItsCloseBoxThenClosesIt) {
    // Client points: the grip covers 21 < x < 38, 2 < y < 19, the close box (10, 10); the
    // client area is one pixel inside the border.
    const Spot grip = [](HWND) { return POINT{1 + 30, 1 + 10}; };
    const Spot closeBox = [](HWND) { return POINT{1 + 10, 1 + 10}; };
    for (Feed feed : {Feed::Queued, Feed::Helpers}) {
        SCOPED_TRACE(FeedName(feed));
        ExpectMoved(FlickDialog(feed, [&] { ClickMain(297 + 30, 47 + 30); }, grip, closeBox));
    }
}

TEST_F(FlickTest, TheStopDialogEndsWhereTheButtonCameUpAndItsButtonThenClosesIt) {
    // Its caption bar's middle row, 40 pixels in; its one button's centre.
    const Spot caption = [](HWND d) {
        POINT client{0, 0};
        ClientToScreen(d, &client);
        RECT r;
        GetWindowRect(d, &r);
        POINT p{40, (client.y - r.top) / 2};
        EXPECT_EQ(SendMessage(d, WM_NCHITTEST, 0, MAKELPARAM(r.left + p.x, r.top + p.y)), HTCAPTION);
        return p;
    };
    const Spot button = [](HWND d) {
        RECT r, b;
        GetWindowRect(d, &r);
        GetWindowRect(GetDlgItem(d, IDOK), &b);
        const POINT c = Centre(b);
        return POINT{c.x - r.left, c.y - r.top};
    };
    for (Feed feed : {Feed::Queued, Feed::Helpers}) {
        SCOPED_TRACE(FeedName(feed));
        DialogResult = -1;
        ExpectMoved(FlickDialog(feed, [&] { DoubleClickRow(FileList, 0); }, caption, button));
        EXPECT_EQ(DialogResult, 1);
    }
}

TEST_F(FlickTest, TheMainWindowEndsWhereTheButtonCameUpAndAClickThenSelectsARow) {
    for (Feed feed : {Feed::Queued, Feed::Helpers}) {
        SCOPED_TRACE(FeedName(feed));
        SendMessage(FileList, LB_SETCURSEL, (WPARAM)-1, 0);
        RECT before, after;
        GetWindowRect(MainWindow, &before);
        const POINT grip = MainPoint(30, 10);
        plat::testing::Pause();
        if (feed == Feed::Queued) {
            plat::testing::QueueFlick(grip.x, grip.y, grip.x + kDx, grip.y + kDy);
            plat::testing::RunUntilIdle();
        } else {
            // The press runs the drag; it waits for the rest, which the helpers give it.
            IdleSteps rest({Flick(feed, &grip)[1]});
            plat::testing::MouseDown(grip.x, grip.y);
            EXPECT_TRUE(rest.Done());
        }
        GetWindowRect(MainWindow, &after);
        EXPECT_EQ(after.left, before.left + kDx);
        EXPECT_EQ(after.top, before.top + kDy);
        EXPECT_EQ(GetCapture(), 0);
        ClickRow(FileList, 0);
        EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), 0) << "the click did not reach the list";
        // Back where it was for the next round.
        MoveWindow(MainWindow, before.left, before.top, before.right - before.left,
                   before.bottom - before.top, TRUE);
        plat::testing::RunUntilIdle();
    }
}

}  // namespace
