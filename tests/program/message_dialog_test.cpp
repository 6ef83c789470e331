// The message dialog unit: its five kinds, what each shows, the buttons and keys that end it and
// the result they give, the texts cut to 255 bytes, and the owner waiting while it is open.
#include <climits>

#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"
#include "msgdlg/message_dialog.h"

using namespace ruvex_test;
using plat::testing::IdleSteps;
using Strings = std::vector<std::string>;

namespace {

// Show drives a whole dialog from opening to closing and leaves what it saw in seen, which the
// tests compare after the call has returned. Tests that need other steps while the dialog is open
// build their own IdleSteps and call ShowMessageDialog directly.
class MessageDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        Start("C=c", "c/w");
    }
    // Shows a dialog, takes a look once it has drawn itself, then gives it the input of answer.
    short Show(int kind, const std::string& message, const std::string& caption,
               std::function<void()> answer) {
        // ShowMessageDialog returns after the dialog has ended, so the look and the answer must be
        // set up before the call and run from inside it. The look comes first because the answer
        // closes the dialog.
        IdleSteps steps({[this] { seen = LookAtDialog(); }, std::move(answer)});
        short result = ShowMessageDialog(MainWindow, message.c_str(), caption.c_str(), kind);
        // Fails when a step was left over, for instance because no dialog opened; seen would then
        // still hold an earlier look.
        EXPECT_TRUE(steps.Done());
        return result;
    }
    // Overwritten by each look, so a test compares it before the next Show.
    DialogSeen seen;
};

TEST_F(MessageDialogTest, TheStopKindShowsItsCaptionMessageIconAndButtonAndEnterGivesOne) {
    EXPECT_EQ(Show(KindStop, "Invalid executable file", "Execution error", [] { QueueKey(VK_RETURN); }),
              1);
    EXPECT_EQ(seen.caption, "Execution error");
    EXPECT_EQ(seen.message, "Invalid executable file");
    EXPECT_EQ(seen.items,
              (Strings{"STATIC 101 Invalid executable file", "STATIC -1 STOP", "BUTTON 1 &I understand"}));
    // ownerEnabled was recorded while the dialog was open; the window checks below are made after
    // it has closed and show the owner usable and active again.
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_FALSE(IsWindow(seen.dialog));
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(DialogResult, 1);
}

TEST_F(MessageDialogTest, TheButtonClickedGivesOne) {
    // The lambda runs after the look has filled itemRects, so it must read the rectangle through
    // this at that time and not have it computed before Show. Index 2 is the button, behind the
    // text and the icon.
    EXPECT_EQ(Show(KindInfo, "m", "c", [this] {
                  POINT p = Centre(seen.itemRects[2]);
                  QueueClick(p.x, p.y);
              }),
              1);
    EXPECT_EQ(seen.items[2], "BUTTON 1 &I understand");
}

// Another application taking the keyboard and giving it back leaves the focus on the button
// that had it, so Enter presses that one and not the default.
TEST_F(MessageDialogTest, TheFocusedButtonKeepsTheFocusWhenTheHostFocusComesBack) {
    using plat::host::InputEvent;
    // Button 2 is No. The focus is put there, lost to the host and given back; Enter then gives 2,
    // where a focus that fell back to Yes would give 1.
    IdleSteps steps({[] { SetFocus(GetDlgItem(GetActiveWindow(), 2)); },
                     [] { plat::testing::QueueHostFocusAway(); },
                     [] {
                         // Confirms that the focus really left; otherwise its return would prove
                         // nothing.
                         EXPECT_EQ(GetFocus(), 0);
                         plat::testing::Queue(InputEvent::Type::FocusGained);
                     },
                     [] { QueueKey(VK_RETURN); }});
    EXPECT_EQ(ShowMessageDialog(MainWindow, "Go on?", "Confirm", KindYesNo), 2);
    EXPECT_TRUE(steps.Done());
}

TEST_F(MessageDialogTest, EscapeClosesEveryKindWithTwo) {
    // Indexed by the value of the kind, so the order must follow the kind constants and a new kind
    // needs an entry.
    const char* icons[] = {"QMARK", "QMARK", "STOP", "INFO", "EXCLAM"};
    for (int kind : {KindOk, KindYesNo, KindStop, KindInfo, KindExclamation}) {
        SCOPED_TRACE(kind);
        // Clears the 2 left by the previous kind, which a dialog that failed to open would hand
        // back as its result.
        DialogResult = -1;
        EXPECT_EQ(Show(kind, "m", "c", [] { QueueKey(VK_ESCAPE); }), 2);
        EXPECT_TRUE(IsWindowEnabled(MainWindow));
        EXPECT_EQ(seen.caption, "c");
        bool hasIcon = false;
        // The icon's place among the items depends on the kind (second for Stop, third for YesNo),
        // so the whole list is searched.
        for (const std::string& item : seen.items) hasIcon |= item == std::string("STATIC -1 ") + icons[kind];
        EXPECT_TRUE(hasIcon);
    }
}

TEST_F(MessageDialogTest, YesGivesOneAndNoGivesTwo) {
    EXPECT_EQ(Show(KindYesNo, "Go on?", "Confirm", [] { QueueKey('Y'); }), 1);
    EXPECT_EQ(seen.items, (Strings{"BUTTON 1 &Yes", "STATIC 101 Go on?", "STATIC -1 QMARK", "BUTTON 2 &No"}));
    EXPECT_EQ(Show(KindYesNo, "Go on?", "Confirm", [] { QueueKey('N'); }), 2);
    // Positions in seen.items, not control ids: 0 is Yes and 3 is No, with the text and the icon
    // between them.
    for (int button : {0, 3}) {
        plat::testing::Pause();
        EXPECT_EQ(Show(KindYesNo, "Go on?", "Confirm", [this, button] {
                      POINT p = Centre(seen.itemRects[size_t(button)]);
                      QueueClick(p.x, p.y);
                  }),
                  button == 0 ? 1 : 2);
    }
}

// Just past either end of the table and far from it: nothing is shown and no template is read
// (the sanitizer build catches a read past the table).
TEST_F(MessageDialogTest, AKindOutsideTheFiveShowsNothingAndGivesThePreviousResult) {
    const int outside[] = {5, 7, -1, INT_MAX, INT_MIN};
    for (int kind : outside) EXPECT_EQ(ShowMessageDialog(MainWindow, "m", "c", kind), -1) << kind;
    Show(KindInfo, "m", "c", [] { QueueKey(VK_ESCAPE); });
    DialogWatch watch;
    for (int kind : outside) EXPECT_EQ(ShowMessageDialog(MainWindow, "m", "c", kind), 2) << kind;
    EXPECT_EQ(watch.Paints(), 0);
    EXPECT_STREQ(DialogCaption, "c");
}

// Without an owner (none, or one already gone) the dialog still shows, from the program's own
// templates, placed from the screen's corner as an unowned dialog is: its client area at the
// template's (70, 45) dialog units, (140, 90) pixels.
TEST_F(MessageDialogTest, ADialogWithoutAnOwnerStillShowsAtItsPlaceOnTheScreen) {
    HWND gone = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 10, 10, 0, 0, ProgramInstance, NULL);
    DestroyWindow(gone);
    for (HWND owner : {HWND(0), gone}) {
        SCOPED_TRACE(owner);
        DialogResult = -1;
        POINT client = {-1, -1};
        IdleSteps steps({[&] {
                             HWND dialog = GetActiveWindow();
                             char caption[32] = "";
                             GetWindowText(dialog, caption, sizeof caption);
                             EXPECT_STREQ(caption, "Alone");
                             client = {0, 0};
                             ClientToScreen(dialog, &client);
                         },
                         [] { QueueKey(VK_RETURN); }});
        EXPECT_EQ(ShowMessageDialog(owner, "m", "Alone", KindStop), 1);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(client.x, 140);
        EXPECT_EQ(client.y, 90);
    }
}

TEST_F(MessageDialogTest, EveryEraseEndsInOnePaintedNoticeToTheOwner) {
    DialogWatch watch;
    int paintsWhileOpen = -1;
    // The first step sees the one notice from opening. Invalidating with erase set to TRUE causes
    // the second, and Escape waits for a later step so that this repaint can happen first.
    IdleSteps steps({[&] { paintsWhileOpen = watch.Paints(); },
                     [] { InvalidateRect(GetActiveWindow(), NULL, TRUE); },
                     [] { QueueKey(VK_ESCAPE); }});
    ShowMessageDialog(MainWindow, "m", "c", KindOk);
    EXPECT_EQ(paintsWhileOpen, 1);
    EXPECT_EQ(watch.Paints(), 2);
}

TEST_F(MessageDialogTest, LongTextsAreCutTo255BytesOnACharacterBoundary) {
    std::string longText(300, 'x');
    Show(KindInfo, longText, longText, [] { QueueKey(VK_ESCAPE); });
    EXPECT_EQ(seen.message, std::string(255, 'x'));
    EXPECT_EQ(seen.caption, std::string(255, 'x'));

    // A character that crosses byte 255 is dropped whole: 254 + 2 = 256 keeps 254, while 253 + 2 =
    // 255 fits and stays. With continuation bytes alone, stepping back finds no start of a
    // character and ends at 0.
    const struct {
        std::string text;
        size_t kept;
    } rows[] = {
        {std::string(255, 'a'), 255},
        {std::string(254, 'a') + "\xC3\xA9", 254},          // a two-byte letter across the cut
        {std::string(253, 'a') + "\xE2\x82\xAC", 253},      // a three-byte sign across the cut
        {std::string(252, 'a') + "\xF0\x9F\x98\x80", 252},  // a four-byte one
        {std::string(253, 'a') + "\xC3\xA9", 255},          // one that fits
        {std::string(260, '\x80'), 0},                      // continuation bytes only: nothing safe
    };
    for (const auto& row : rows) {
        // One byte more than the text limit, for the terminator; the size passed to CopyCutText
        // includes it.
        char buffer[kDialogTextMax + 1];
        CopyCutText(buffer, sizeof buffer, row.text.c_str());
        EXPECT_EQ(std::string(buffer), row.text.substr(0, row.kept)) << row.text.size();
    }
}

}  // namespace
