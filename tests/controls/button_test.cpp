// Buttons: the owner-draw sequence, clicks and presses, push-button looks.
#include <string>
#include <vector>

#include "fixture.h"

namespace plat::controls::test {
namespace {

using plat::testing::Click;
using plat::testing::DoubleClick;
using plat::testing::KeyDown;
using plat::testing::KeyUp;
using plat::testing::MouseDown;
using plat::testing::MouseMove;
using plat::testing::MouseUp;
using plat::testing::Pause;
using plat::testing::RunUntilIdle;
using plat::testing::ScreenPixel;

// Position inside the parent and size, the same 65 x 69 as the program's two picture buttons.
constexpr int kX = 20, kY = 30, kW = 65, kH = 69;
// Screen coordinates, as the mouse helpers need: the centre lies 20 + 32 = 52 right of and 30 + 34
// = 64 below the parent's origin.
constexpr int kCenterX = kParentX + kX + kW / 2, kCenterY = kParentY + kY + kH / 2;

// Keeps the button under test in button_, so that Draws can check that each request came from it.
class ButtonTest : public ControlTest {
protected:
    HWND MakeOwnerDraw() {
        // Child runs the message queue until idle, so the first full draw is already recorded when
        // this returns.
        button_ = Child("BUTTON", "OK", BS_OWNERDRAW, kX, kY, kW, kH, 0);
        return button_;
    }
    // The draw requests as "action/state" pairs.
    std::vector<std::pair<UINT, UINT>> Draws() {
        std::vector<std::pair<UINT, UINT>> out;
        // Taking the requests empties the record, so each call reports only what was drawn since
        // the last one.
        for (const DrawRequest& d : TakeDrawRequests()) {
            EXPECT_EQ(d.ctlType, static_cast<UINT>(ODT_BUTTON));
            EXPECT_EQ(d.item, button_);
            out.push_back({d.action, d.state});
        }
        return out;
    }
    HWND button_ = 0;
};

using Draw = std::pair<UINT, UINT>;

// Follows one click step by step, with the record emptied between steps so that a draw in the
// wrong step fails the test.
TEST_F(ButtonTest, OwnerDrawSequenceOfAPressAndRelease) {
    MakeOwnerDraw();
    std::vector<DrawRequest> first = TakeDrawRequests();
    // Must be fatal, because the next lines read first[0].
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].action, static_cast<UINT>(ODA_DRAWENTIRE));
    // The item rectangle starts at the button's own origin, so its right and bottom equal the
    // width and height.
    EXPECT_EQ(first[0].rect.right, kW);
    EXPECT_EQ(first[0].rect.bottom, kH);
    MouseDown(kCenterX, kCenterY);
    // The focus arrives before the push, so the second request already carries both state bits.
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_FOCUS, ODS_FOCUS},
                                          {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    // The press alone notifies nobody; BN_CLICKED comes with the release.
    EXPECT_TRUE(TakeNotifications().empty());
    MouseUp(kCenterX, kCenterY);
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_EQ(TakeNotifications(), (std::vector<Notification>{{button_, BN_CLICKED}}));
    // Losing the focus redraws the focus state.
    SetFocus(parent_);
    RunUntilIdle();
    // State 0 is neither focused nor pushed, the case in which ChoosePicture takes the unfocused
    // picture.
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_FOCUS, 0}}));
}

TEST_F(ButtonTest, LeavingWhileHeldUnpushesAndReleaseOutsideDoesNotClick) {
    MakeOwnerDraw();
    MouseDown(kCenterX, kCenterY);
    TakeDrawRequests();
    // One full width from the centre is outside the button. It still sees the move because it
    // holds the mouse capture during the press.
    MouseMove(kCenterX + kW, kCenterY);
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_SELECT, ODS_FOCUS}}));
    MouseMove(kCenterX, kCenterY);
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    MouseMove(kCenterX, kCenterY + kH);
    MouseUp(kCenterX, kCenterY + kH);
    // The single request comes from leaving downwards; the release outside adds no further draw.
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_TRUE(TakeNotifications().empty());
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, ADoubleClickIsTwoClicks) {
    MakeOwnerDraw();
    // The second press of a double click can arrive as a message of its own kind; the button must
    // treat it as another press, so that fast clicking loses none.
    DoubleClick(kCenterX, kCenterY);
    EXPECT_EQ(TakeNotifications(),
              (std::vector<Notification>{{button_, BN_CLICKED}, {button_, BN_CLICKED}}));
}

TEST_F(ButtonTest, SpaceBarPressesAndClicks) {
    MakeOwnerDraw();
    SetFocus(button_);
    RunUntilIdle();
    // Discards the first draw and the focus draw, leaving only the key's requests for the check at
    // the end.
    TakeDrawRequests();
    KeyDown(VK_SPACE);
    // Bit 0x0004 of BM_GETSTATE is the pushed state, set while the key is down.
    EXPECT_EQ(SendMessage(button_, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    EXPECT_TRUE(TakeNotifications().empty());
    KeyUp(VK_SPACE);
    EXPECT_EQ(TakeNotifications(), (std::vector<Notification>{{button_, BN_CLICKED}}));
    // Read once after both key events, so this also checks that the pushed draw comes before the
    // raised one.
    EXPECT_EQ(Draws(), (std::vector<Draw>{{ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                                          {ODA_SELECT, ODS_FOCUS}}));
}

TEST_F(ButtonTest, DisabledStateAndRepaintAreReported) {
    MakeOwnerDraw();
    TakeDrawRequests();
    EnableWindow(button_, FALSE);
    InvalidateRect(button_, nullptr, TRUE);
    RunUntilIdle();
    std::vector<Draw> draws = Draws();
    ASSERT_FALSE(draws.empty());
    // Only the last request is compared, because disabling the button may cause a draw of its own
    // first. The button never had the focus, so ODS_DISABLED stands alone.
    EXPECT_EQ(draws.back(), (Draw{ODA_DRAWENTIRE, ODS_DISABLED}));
}

// The program's quit button ends everything in its BN_CLICKED handler.
TEST_F(ButtonTest, ParentMayDestroyTheButtonOnClick) {
    MakeOwnerDraw();
    // A copy for the callback to capture, so that it depends on neither button_ nor the fixture.
    HWND b = button_;
    Parent().onCommand = [b](const Notification& n) {
        if (n.from == b) DestroyWindow(b);
    };
    // The button is destroyed while still handling its own release, so its code must not rely on
    // the window after notifying the parent, and the capture must not stay with a dead handle.
    Click(kCenterX, kCenterY);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ButtonTest, PushButtonLooksAndDialogCodes) {
    // The parent's background brush shows in the rounded-off corners.
    Parent().answerColors = true;
    // A darker grey than the button face (128 against 192), so that a corner filled with the face
    // colour would fail.
    Parent().brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    HWND ok = Child("BUTTON", "OK", BS_DEFPUSHBUTTON, 20, 30, 80, 28, IDOK);
    HWND cancel = Child("BUTTON", "Cancel", BS_PUSHBUTTON, 120, 30, 80, 28, IDCANCEL);
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // Screen origins of the two buttons: both share oy, ox belongs to OK and cx to Cancel. Each is
    // 80 x 28, so the last row is oy + 27 and the shadow checked at oy + 26 lies just inside the
    // frame.
    const int ox = kParentX + 20, oy = kParentY + 30, cx = kParentX + 120;
    const Pixel black = MakePixel(0, 0, 0), white = MakePixel(255, 255, 255),
                face = MakePixel(192, 192, 192), shadow = MakePixel(128, 128, 128),
                parentGrey = MakePixel(128, 128, 128);
    struct Row {
        const char* name;
        int x, y;
        Pixel expected;
    };
    const Row rows[] = {
        {"corner is cut off", cx, oy, parentGrey},
        {"frame top", cx + 5, oy, black},
        {"frame left", cx, oy + 5, black},
        {"highlight", cx + 5, oy + 1, white},
        {"highlight, second row", cx + 5, oy + 2, white},
        {"shadow bottom", cx + 5, oy + 26, shadow},
        {"shadow right", cx + 78, oy + 5, shadow},
        {"face", cx + 4, oy + 5, face},
        {"default: second frame", ox + 5, oy + 1, black},
        {"default: highlight inside it", ox + 5, oy + 2, white},
    };
    for (const Row& r : rows) {
        // Names the row in a failure message, since all rows share one check.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ScreenPixel(r.x, r.y), r.expected);
    }
    // Pressed: the bevel gives way to a one-pixel shadow at the top and left.
    MouseDown(cx + 40, oy + 14);
    EXPECT_EQ(ScreenPixel(cx + 5, oy + 1), shadow);
    // The shadow is a single pixel, so the second row, white when raised, now has the face colour.
    EXPECT_EQ(ScreenPixel(cx + 5, oy + 2), face);
    MouseUp(cx + 40, oy + 14);
    EXPECT_EQ(TakeNotifications(), (std::vector<Notification>{{cancel, BN_CLICKED}}));
    EXPECT_EQ(ScreenPixel(cx + 5, oy + 1), white);
    SendMessage(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    RunUntilIdle();
    // As default button, Cancel gains the second frame, which turns the former highlight row
    // black.
    EXPECT_EQ(ScreenPixel(cx + 5, oy + 1), black);
}

}  // namespace
}  // namespace plat::controls::test
