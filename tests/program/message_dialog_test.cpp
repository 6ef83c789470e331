// The message dialog unit: its five kinds, what each shows, the buttons and keys that end it and
// the result they give, the texts cut to 255 bytes, and the owner waiting while it is open.
#include "program_fixture.h"
#include "common/app_state.h"
#include "dialog_watch.h"
#include "msgdlg/message_dialog.h"

using namespace ruvex_test;
using Strings = std::vector<std::string>;

namespace {

class MessageDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/w");
        Start("C=c", "c/w");
    }
};

TEST_F(MessageDialogTest, TheStopKindShowsItsCaptionMessageIconAndButtonAndEnterGivesOne) {
    DialogWatch watch;
    QueueKey(VK_RETURN);
    EXPECT_EQ(ShowMessageDialog(MainWindow, "Invalid executable file", "Execution error", KindStop), 1);
    ASSERT_FALSE(watch.Seen().empty());
    const DialogSeen& look = watch.Seen().front();
    EXPECT_EQ(look.caption, "Execution error");
    EXPECT_EQ(look.message, "Invalid executable file");
    EXPECT_EQ(look.items, (Strings{"STATIC 101 Invalid executable file", "STATIC -1 STOP",
                                   "BUTTON 1 &I understand"}));
    EXPECT_FALSE(look.ownerEnabled);
    EXPECT_FALSE(IsWindow(look.dialog));
    EXPECT_TRUE(IsWindowEnabled(MainWindow));
    EXPECT_EQ(GetActiveWindow(), MainWindow);
    EXPECT_EQ(DialogResult, 1);
}

TEST_F(MessageDialogTest, EscapeClosesEveryKindWithTwo) {
    for (int kind : {KindOk, KindYesNo, KindStop, KindInfo, KindExclamation}) {
        SCOPED_TRACE(kind);
        DialogResult = -1;
        QueueKey(VK_ESCAPE);
        EXPECT_EQ(ShowMessageDialog(MainWindow, "m", "c", kind), 2);
        EXPECT_TRUE(IsWindowEnabled(MainWindow));
    }
}

TEST_F(MessageDialogTest, YesGivesOneAndNoGivesTwo) {
    DialogWatch watch;
    QueueKey('Y');
    EXPECT_EQ(ShowMessageDialog(MainWindow, "Go on?", "Confirm", KindYesNo), 1);
    ASSERT_FALSE(watch.Seen().empty());
    EXPECT_EQ(watch.Seen().front().items,
              (Strings{"BUTTON 1 &Yes", "STATIC 101 Go on?", "STATIC -1 QMARK", "BUTTON 2 &No"}));
    QueueKey('N');
    EXPECT_EQ(ShowMessageDialog(MainWindow, "Go on?", "Confirm", KindYesNo), 2);
    // The buttons clicked with the mouse where the first dialog showed them.
    const std::vector<RECT>& rects = watch.Seen().front().itemRects;
    for (int i : {0, 3}) {
        plat::testing::Pause();
        QueueClick((rects[i].left + rects[i].right) / 2, (rects[i].top + rects[i].bottom) / 2);
        EXPECT_EQ(ShowMessageDialog(MainWindow, "Go on?", "Confirm", KindYesNo), i == 0 ? 1 : 2);
    }
}

TEST_F(MessageDialogTest, AKindOutsideTheFiveShowsNothingAndGivesThePreviousResult) {
    EXPECT_EQ(ShowMessageDialog(MainWindow, "m", "c", 7), -1);
    QueueKey(VK_ESCAPE);
    ShowMessageDialog(MainWindow, "m", "c", KindInfo);
    DialogWatch watch;
    EXPECT_EQ(ShowMessageDialog(MainWindow, "m", "c", 7), 2);
    EXPECT_EQ(ShowMessageDialog(MainWindow, "m", "c", -1), 2);
    EXPECT_EQ(watch.Paints(), 0);
    EXPECT_STREQ(DialogCaption, "c");
}

TEST_F(MessageDialogTest, EveryEraseEndsInOnePaintedNoticeToTheOwner) {
    DialogWatch watch;
    QueueKey(VK_ESCAPE);
    ShowMessageDialog(MainWindow, "m", "c", KindOk);
    EXPECT_EQ(watch.Paints(), 1);
}

TEST_F(MessageDialogTest, LongTextsAreCutTo255BytesOnACharacterBoundary) {
    DialogWatch watch;
    std::string longText(300, 'x');
    QueueKey(VK_ESCAPE);
    ShowMessageDialog(MainWindow, longText.c_str(), longText.c_str(), KindInfo);
    ASSERT_FALSE(watch.Seen().empty());
    EXPECT_EQ(watch.Seen().front().message, std::string(255, 'x'));
    EXPECT_EQ(watch.Seen().front().caption, std::string(255, 'x'));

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
        char buffer[kDialogTextMax + 1];
        CopyCutText(buffer, sizeof buffer, row.text.c_str());
        EXPECT_EQ(std::string(buffer), row.text.substr(0, row.kept)) << row.text.size();
    }
}

}  // namespace
