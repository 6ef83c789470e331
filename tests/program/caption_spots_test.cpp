// The drawn captions' hot spots, pressed with the mouse at every edge: the first and the last
// pixel inside each spot and the first pixel outside it on each side, in the main window (close
// box, move grip, minimise box), the legend and the About box (close box and grip). Each press is
// checked by what it does: the window closes, a move begins (the window follows the mouse), it
// becomes an icon, or nothing happens. The spots lie where the captions' pictures draw them: a
// press one row or column off is a press a user sees go wrong.
#include <ostream>

#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"

using namespace ruvex_test;
using plat::testing::IdleSteps;
using Type = plat::host::InputEvent::Type;

namespace {

enum class Effect { Nothing, Closed, Moved, Minimised, Elsewhere };

std::ostream& operator<<(std::ostream& out, Effect e) {
    switch (e) {
        case Effect::Nothing: return out << "nothing";
        case Effect::Closed: return out << "closed";
        case Effect::Moved: return out << "a move";
        case Effect::Minimised: return out << "minimised";
        case Effect::Elsewhere: return out << "moved, but not with the mouse";
    }
    return out;
}

struct Press {
    std::string name;  // of the row, as a test name
    int x, y;          // client point of the window
    Effect effect;
};

std::ostream& operator<<(std::ostream& out, const Press& p) {
    return out << p.name << " (" << p.x << ", " << p.y << ")";
}

// The eight edge presses of a spot that takes the client pixels x0..x1, y0..y1: the first and last
// pixel inside across the middle of each axis, and the first outside on each side, where nothing
// happens (the spots lie apart).
void AddEdges(std::vector<Press>* rows, const std::string& spot, int x0, int x1, int y0, int y1, Effect inside) {
    const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const Press edges[] = {
        {"LeftOutside", x0 - 1, my, Effect::Nothing}, {"LeftInside", x0, my, inside},
        {"RightInside", x1, my, inside},              {"RightOutside", x1 + 1, my, Effect::Nothing},
        {"TopOutside", mx, y0 - 1, Effect::Nothing},  {"TopInside", mx, y0, inside},
        {"BottomInside", mx, y1, inside},             {"BottomOutside", mx, y1 + 1, Effect::Nothing},
    };
    for (const Press& e : edges) rows->push_back({spot + e.name, e.x, e.y, e.effect});
}

// Close box 3..18 and grip 22..37 across, both 3..18 down, in every skinned caption; the main
// window's minimise box 363..379 across.
std::vector<Press> SkinSpots(bool minimiseBox) {
    std::vector<Press> rows;
    AddEdges(&rows, "CloseBox", 3, 18, 3, 18, Effect::Closed);
    AddEdges(&rows, "Grip", 22, 37, 3, 18, Effect::Moved);
    if (minimiseBox) AddEdges(&rows, "MinimiseBox", 363, 379, 3, 18, Effect::Minimised);
    return rows;
}

std::string RowName(const testing::TestParamInfo<Press>& info) { return info.param.name; }

// How far a press is dragged: far enough to tell a move from a press that does nothing, and
// within the screen for every window.
constexpr int kDragX = 40, kDragY = 30;

// The press at p, a drag from there and the release, queued whole: a move runs its own loop from
// the press on and takes the rest from the queue.
void QueuePressAndDrag(POINT p) {
    plat::testing::Queue(Type::MouseMove, p.x, p.y);
    plat::testing::Queue(Type::ButtonDown, p.x, p.y);
    plat::testing::Queue(Type::MouseMove, p.x + kDragX / 2, p.y + kDragY / 2);
    plat::testing::Queue(Type::MouseMove, p.x + kDragX, p.y + kDragY);
    plat::testing::Queue(Type::ButtonUp, p.x + kDragX, p.y + kDragY);
}

POINT ScreenPoint(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    return p;
}

// What became of a window that is still there, from its place before and after.
Effect MoveSeen(const RECT& before, const RECT& after) {
    if (EqualRect(&before, &after)) return Effect::Nothing;
    RECT moved = before;
    OffsetRect(&moved, kDragX, kDragY);
    return EqualRect(&moved, &after) ? Effect::Moved : Effect::Elsewhere;
}

class CaptionSpotTest : public ProgramTest, public testing::WithParamInterface<Press> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        Start("C=c", "c/w");
        plat::testing::Pause();
    }
};

class MainCaption : public CaptionSpotTest {};
class LegendCaption : public CaptionSpotTest {};
class AboutCaption : public CaptionSpotTest {};

TEST_P(MainCaption, APressDoesWhatItsSpotDoes) {
    RECT before, after;
    GetWindowRect(MainWindow, &before);
    QueuePressAndDrag(ScreenPoint(MainWindow, GetParam().x, GetParam().y));
    plat::testing::RunUntilIdle();
    GetWindowRect(MainWindow, &after);
    // The close box quits as the Quit button does: the quit sequence runs.
    Effect seen = ResourcesReleased            ? Effect::Closed
                  : IsIconic(MainWindow)       ? Effect::Minimised
                                               : MoveSeen(before, after);
    EXPECT_EQ(seen, GetParam().effect);
}

TEST_P(LegendCaption, APressDoesWhatItsSpotDoes) {
    ClickMain(200, 280);  // the status pane opens the legend
    ASSERT_TRUE(LegendOpen);
    HWND legend = LegendWindow;
    RECT before, after;
    GetWindowRect(legend, &before);
    plat::testing::Pause();
    QueuePressAndDrag(ScreenPoint(legend, GetParam().x, GetParam().y));
    plat::testing::RunUntilIdle();
    Effect seen = Effect::Closed;
    if (IsWindow(legend)) {
        GetWindowRect(legend, &after);
        seen = MoveSeen(before, after);
    }
    EXPECT_EQ(seen, GetParam().effect);
    EXPECT_EQ(LegendOpen, IsWindow(legend)) << "the legend is open exactly while it is there";
    EXPECT_FALSE(ResourcesReleased);
}

TEST_P(AboutCaption, APressDoesWhatItsSpotDoes) {
    HWND box = 0;
    RECT before = {}, after = {};
    bool openAfter = false;
    // The box runs its own loop: the press is given in it, and the second step runs only when
    // the loop waits again, that is when the press did not end the box.
    IdleSteps steps({[&] {
                         box = GetActiveWindow();
                         GetWindowRect(box, &before);
                         QueuePressAndDrag(ScreenPoint(box, GetParam().x, GetParam().y));
                     },
                     [&] {
                         openAfter = IsWindow(box);
                         GetWindowRect(box, &after);
                         POINT close = ScreenPoint(box, 10, 10);
                         QueueClick(close.x, close.y);
                     }});
    ClickMain(297 + 30, 47 + 30);  // the About button
    ASSERT_NE(box, 0);
    ASSERT_NE(box, MainWindow);
    const Effect seen = openAfter ? MoveSeen(before, after) : Effect::Closed;
    EXPECT_EQ(seen, GetParam().effect);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
}

INSTANTIATE_TEST_SUITE_P(Edges, MainCaption, testing::ValuesIn(SkinSpots(true)), RowName);
INSTANTIATE_TEST_SUITE_P(Edges, LegendCaption, testing::ValuesIn(SkinSpots(false)), RowName);
INSTANTIATE_TEST_SUITE_P(Edges, AboutCaption, testing::ValuesIn(SkinSpots(false)), RowName);

}  // namespace
