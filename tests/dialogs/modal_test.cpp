// The modal loop of DialogBox: the owner disabled while the dialog runs (a press on it beeps),
// enabled and active again after it; EndDialog's result; WM_QUIT and the host's quit inside the
// loop; the dialog moved by its caption.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using plat::formats::DialogTemplate;
using plat::host::InputEvent;
using plat::testing::Queue;

// A message dialog as the program has them: a modal frame and caption, text and one button.
DialogTemplate MessageTemplate() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.x = 70, t.y = 45, t.cx = 113, t.cy = 45;
    t.caption = "Confirm";
    t.items = {Item("STATIC", "Text", 101, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER, 24, 6, 85, 15),
               Item("BUTTON", "&Ok", 1, WS_CHILD | WS_VISIBLE, 29, 27, 55, 14)};
    return t;
}

class ModalTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddTemplate("MSG", MessageTemplate());
    }
};

TEST_F(ModalTest, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAfterIt) {
    const POINT onOwner = ClientPoint(owner_, 20, 20);
    POINT button{};
    HWND ok = 0;
    const int result = Run("MSG", {
        [&] {
            HWND d = Dialog();
            EXPECT_TRUE(IsWindowVisible(d));
            EXPECT_FALSE(IsWindowEnabled(owner_));
            EXPECT_EQ(GetActiveWindow(), d);
            // The focus went to the first control that takes it, the button.
            EXPECT_EQ(GetFocus(), GetDlgItem(d, 1));
            ok = GetDlgItem(d, 1);
            button = Centre(ok);
            ownerSpy_->Clear();
            Queue(InputEvent::Type::MouseMove, onOwner.x, onOwner.y);
            Queue(InputEvent::Type::ButtonDown, onOwner.x, onOwner.y);
            Queue(InputEvent::Type::ButtonUp, onOwner.x, onOwner.y);
        },
        [&] {
            // The press on the owner only beeped.
            EXPECT_EQ(Beeps(), 1);
            EXPECT_TRUE(ownerSpy_->Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEACTIVATE}).empty());
            EXPECT_EQ(GetActiveWindow(), Dialog());
            Queue(InputEvent::Type::MouseMove, button.x, button.y);
            Queue(InputEvent::Type::ButtonDown, button.x, button.y);
            Queue(InputEvent::Type::ButtonUp, button.x, button.y);
        },
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(IsWindow(Dialog()));
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
    EXPECT_EQ(Take({WM_COMMAND}), Lines{"WM_COMMAND 1 " + Num(MAKELONG(ok, BN_CLICKED))});
}

// EndDialog does its work at once, as Windows 3.1's does, not when the loop next looks: the
// dialog is hidden, the owner enabled and active again before EndDialog returns, while the
// dialog procedure that called it is still running; the dialog itself goes with the loop.
TEST_F(ModalTest, EndDialogHidesTheDialogAndEnablesTheOwnerAtOnce) {
    struct Seen {
        bool visible = true, ownerEnabled = false, alive = false;
        HWND active = 0;
    } seen;
    Proc().handle = [&seen](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL* result) {
        if (message != WM_COMMAND || wParam != 1) return false;
        EndDialog(dialog, 7);
        seen = {bool(IsWindowVisible(dialog)), bool(IsWindowEnabled(GetParent(dialog))),
                bool(IsWindow(dialog)), GetActiveWindow()};
        *result = TRUE;
        return true;
    };
    EXPECT_EQ(Run("MSG", {[] {
                  Queue(InputEvent::Type::KeyDown, 0, 0, 1, VK_RETURN);
                  Queue(InputEvent::Type::KeyUp, 0, 0, 1, VK_RETURN);
              }}),
              7);
    EXPECT_FALSE(seen.visible);
    EXPECT_TRUE(seen.ownerEnabled);
    EXPECT_TRUE(seen.alive);
    EXPECT_EQ(seen.active, owner_);
    EXPECT_FALSE(IsWindow(Dialog()));
}

TEST_F(ModalTest, EndDialogInsideInitDialogShowsNothing) {
    Proc().handle = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL* result) {
        if (message != WM_INITDIALOG) return false;
        EndDialog(dialog, 42);
        *result = TRUE;
        return true;
    };
    EXPECT_EQ(Run("MSG", {}), 42);
    EXPECT_TRUE(Take({WM_ERASEBKGND, WM_CTLCOLOR}).empty()) << "never shown";
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
}

TEST_F(ModalTest, QuitInsideTheLoopEndsTheDialogAndIsPostedAgain) {
    EXPECT_EQ(Run("MSG", {[] { PostQuitMessage(7); }}), 0);
    EXPECT_FALSE(IsWindow(Dialog()));
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ModalTest, NestedDialogsGiveTheActivationBackInTurn) {
    int inner = 0;
    bool opened = false;
    Proc().handle = [&](HWND dialog, UINT message, WPARAM, LPARAM, BOOL* result) {
        // The first dialog's button opens a second one, owned by the first.
        if (message != WM_COMMAND || opened) return false;
        opened = true;
        inner = DialogBox(Instance(), "MSG", dialog, RecordingDlgProc);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_FALSE(IsWindowEnabled(owner_));
        *result = TRUE;
        return true;
    };
    HWND outer = 0;
    const auto pressEnter = [] {
        Queue(InputEvent::Type::KeyDown, 0, 0, 1, VK_RETURN);
        Queue(InputEvent::Type::KeyUp, 0, 0, 1, VK_RETURN);
    };
    const int result = Run("MSG", {[&] { outer = Dialog(); pressEnter(); },
                                   [&] {
                                       EXPECT_NE(Dialog(), outer);
                                       EXPECT_FALSE(IsWindowEnabled(outer));
                                       pressEnter();
                                   },
                                   [&] { EndDialog(outer, 3); }});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
}

TEST_F(ModalTest, DraggingTheCaptionMovesTheDialog) {
    POINT grip{};
    RECT before{}, after{};
    Run("MSG", {[&] {
                    GetWindowRect(Dialog(), &before);
                    grip = {before.left + 30, before.top + 10};
                    Queue(InputEvent::Type::MouseMove, grip.x, grip.y);
                    Queue(InputEvent::Type::ButtonDown, grip.x, grip.y);
                    Queue(InputEvent::Type::MouseMove, grip.x + 40, grip.y + 25);
                },
                [&] { Queue(InputEvent::Type::ButtonUp, grip.x + 40, grip.y + 25); },
                [&] {
                    GetWindowRect(Dialog(), &after);
                    EXPECT_FALSE(IsWindowEnabled(owner_));
                    EndDialog(Dialog(), 1);
                }});
    EXPECT_EQ(after.left, before.left + 40);
    EXPECT_EQ(after.top, before.top + 25);
}

// A program of the program's shape: its main window passes WM_CLOSE to DefWindowProc, and its
// loop ends when the last window is gone.
int RunProgramWithADialog(HINSTANCE instance, HWND main, std::vector<std::function<void()>> steps,
                          int* dialogResult) {
    plat::testing::IdleSteps feed(std::move(steps));
    *dialogResult = DialogBox(instance, "MSG", main, RecordingDlgProc);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}

TEST_F(ModalTest, TheHostsQuitDuringADialogEndsTheProgramCleanly) {
    int dialogResult = -5;
    const int exitCode = RunProgramWithADialog(Instance(), owner_, {[] { Queue(InputEvent::Type::Quit); }},
                                               &dialogResult);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(IsWindow(owner_));
    EXPECT_FALSE(IsWindow(Dialog()));
    // The dialog was asked to close first, which posted its Cancel; the owner's end took the
    // dialog along before the command arrived, so nothing ended it.
    EXPECT_EQ(dialogResult, 0);
}

TEST_F(ModalTest, ClosingTheDialogPressesCancelAndADisabledCancelOnlyBeeps) {
    DialogTemplate t = MessageTemplate();
    t.items.push_back(
        Item("BUTTON", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_DISABLED, 60, 27, 24, 14));
    AddTemplate("DISABLEDCANCEL", t);
    EXPECT_EQ(Run("MSG", {[&] { SendMessage(Dialog(), WM_CLOSE, 0, 0); }}), IDCANCEL);
    EXPECT_EQ(Take({WM_COMMAND}), Lines{"WM_COMMAND 2 " + Num(MAKELONG(0, BN_CLICKED))});
    Run("DISABLEDCANCEL", {[&] {
                               SendMessage(Dialog(), WM_CLOSE, 0, 0);
                               EXPECT_EQ(Beeps(), 1);
                           },
                           [&] { EndDialog(Dialog(), 1); }});
    EXPECT_TRUE(Take({WM_COMMAND}).empty());
}

}  // namespace
}  // namespace dialog_test
