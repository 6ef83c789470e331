// The status pane: directory, selected file, size and attribute icons.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <fcntl.h>

#include "program_fixture.h"
#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "core/screen.h"
#include "details/status_pane.h"
#include "gdi/gdi.h"
#include "host/headless/headless.h"
#include "user/user.h"

using namespace ruvex_test;

namespace {

// The pane's client origin on the screen: the main window's client (101, 101) plus (0, 260).
constexpr int kPaneX = 101;
constexpr int kPaneY = 361;

class StatusPaneTest : public ProgramTest {
protected:
    // EntryText is brought up to date when the pane paints, so tests that change the selection by
    // message or delete a file must call this before they read it.
    void Repaint() {
        InvalidateRect(StatusPane, NULL, FALSE);
        plat::testing::RunUntilIdle();
    }
    plat::Surface PaneArea(int x, int y, int w, int h) {
        // ScreenArea takes edges, not sizes. The icon cell (241, 26, 24, 16) becomes left 342, top
        // 387, right 366, bottom 403.
        return plat::testing::ScreenArea({kPaneX + x, kPaneY + y, kPaneX + x + w, kPaneY + y + h});
    }
    // What the pane shows at (x, y) for an icon: the bitmap's pixels.
    void ExpectIcon(int x, HBITMAP bitmap, const char* name) {
        const plat::Surface* icon = plat::gdi::BitmapPixels(bitmap);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_TRUE(plat::testing::ImagesEqual(*icon, PaneArea(x, 26, 24, 16), name));
    }
    void ExpectNoIcon(int x) {
        ASSERT_NE(plat::gdi::BitmapPixels(BACKDROP), nullptr);
        // The backdrop lies at the pane's origin, so the same coordinates serve for the bitmap and
        // for the pane.
        EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(BACKDROP, x, 26, 24, 16),
                                               PaneArea(x, 26, 24, 16), "no-icon"));
    }
    // The text drawn by the pane at (x, y) over the backdrop, rendered the same way.
    plat::Surface ExpectedText(int x, int y, int w, int h, const char* text) {
        HDC screen = GetDC(0);
        HDC memory = CreateCompatibleDC(screen);
        // The bitmap has to be made from the screen context: a fresh memory context holds a
        // one-pixel monochrome bitmap, and one made from that would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 384, 47);
        HGDIOBJ old = SelectObject(memory, bitmap);
        HDC backdrop = CreateCompatibleDC(screen);
        SelectObject(backdrop, BACKDROP);
        BitBlt(memory, 0, 0, 384, 47, backdrop, 0, 0, SRCCOPY);
        // A bitmap can be selected into one memory context at a time, so BACKDROP is let go here
        // for the pane's next paint.
        DeleteDC(backdrop);
        // In the default opaque mode the text would fill its cell with the background colour and
        // hide the backdrop that the pane keeps visible.
        SetBkMode(memory, TRANSPARENT);
        SelectObject(memory, ListFont);
        TextOut(memory, x, y, text, lstrlen(text));
        plat::Surface out(w, h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.At(i, j) = plat::gdi::BitmapPixels(bitmap)->At(x + i, y + j);
        // A bitmap that is still selected cannot be deleted, so the old one goes back first. The
        // pixels were copied out before that.
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
        ReleaseDC(0, screen);
        return out;
    }
};

TEST_F(StatusPaneTest, AHiddenReadOnlyFileShowsBothIconsSideBySide) {
    tree.Dir("c/Work");
    tree.File("c/Work/.secret", 12);
    // Clearing the write bits gives the read-only attribute, and the leading dot of the name gives
    // the hidden one.
    chmod(tree.Path("c/Work/.secret").c_str(), 0444);
    Start("C=c", "c/Work");
    Repaint();
    EXPECT_STREQ(EntryText, "12 bytes");
    ExpectIcon(241, READONLY, "readonly");
    ExpectIcon(268, HIDDEN, "hidden");
    ExpectIcon(295, ARCHIVE, "archive");
    // Three icons take x 241, 268 and 295, so the fourth place at 322 must still show the
    // backdrop.
    ExpectNoIcon(322);
}

TEST_F(StatusPaneTest, AnArchiveOnlyFileShowsOneIcon) {
    tree.Dir("c/w");
    tree.File("c/w/plain.txt", 5);
    Start("C=c", "c/w");
    Repaint();
    ExpectIcon(241, ARCHIVE, "archive");
    ExpectNoIcon(268);
}

TEST_F(StatusPaneTest, SizesAreTrueFromZeroToBeyondFourGigabytes) {
    tree.Dir("c/w");
    tree.File("c/w/a-empty", 0);
    int fd = open(tree.Path("c/w/b-huge").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Setting the length alone makes a sparse file of 5368709120 bytes without writing data. The
    // LL suffix keeps the shift out of int range trouble. A size cut to 32 bits would show as
    // 1073741824.
    ASSERT_EQ(ftruncate(fd, 5LL << 30), 0);
    close(fd);
    Start("C=c", "c/w");
    Repaint();
    EXPECT_STREQ(EntryText, "0 bytes");
    EXPECT_TRUE(plat::testing::ImagesEqual(ExpectedText(114, 26, 110, 18, "0 bytes"),
                                           PaneArea(114, 26, 110, 18), "zero-bytes"));
    // LB_SETCURSEL sends no notification to the parent, so the pane learns of row 1, b-huge, only
    // through the repaint that follows.
    SendMessage(FileList, LB_SETCURSEL, 1, 0);
    Repaint();
    EXPECT_STREQ(EntryText, "5368709120 bytes");
}

TEST_F(StatusPaneTest, NoFilesShowsNoSelectionOnePixelLower) {
    tree.Dir("c/w/empty");
    Start("C=c", "c/w/empty");
    RefreshLists(TRUE);
    plat::testing::RunUntilIdle();
    EXPECT_STREQ(EntryText, "No selection");
    // The text starts at y 27, whereas a file name is drawn at y 26; an image at the wrong height
    // fails the comparison.
    EXPECT_TRUE(plat::testing::ImagesEqual(ExpectedText(6, 27, 100, 17, "No selection"),
                                           PaneArea(6, 27, 100, 17), "no-selection"));
    ExpectNoIcon(241);
}

TEST_F(StatusPaneTest, TheDirectoryIsShownInLowerCase) {
    tree.Dir("c/MiXed/Sub");
    Start("C=c", "c/MiXed/Sub");
    Repaint();
    // Only the display is lowered: the folder keeps its mixed case on the host.
    EXPECT_TRUE(plat::testing::ImagesEqual(ExpectedText(6, 4, 200, 17, "c:\\mixed\\sub"),
                                           PaneArea(6, 4, 200, 17), "lower-case-directory"));
}

TEST_F(StatusPaneTest, AFileDeletedAfterTheListingShowsNoFiguresOfAnother) {
    tree.Dir("c/w");
    tree.File("c/w/a.txt", 7);
    tree.File("c/w/b.txt", 9);
    Start("C=c", "c/w");
    Repaint();
    EXPECT_STREQ(EntryText, "7 bytes");
    StopFollowingDisk();
    std::filesystem::remove(tree.Path("c/w/a.txt"));
    Repaint();
    EXPECT_STREQ(EntryText, "a.txt");
    ExpectNoIcon(241);
}

// Each name shows its own size, never that of the file its text would name read as a DOS path
// (a drive prefix, a pattern, the current directory); once it has gone, no size at all.
TEST_F(StatusPaneTest, ANameThatDosReadsOtherwiseShowsItsOwnSize) {
    const std::string colon = "\xEA\x9E\x89", star = "\xCB\x9F", query = "\xCA\x94";
    const struct {
        std::string host, listed;
        size_t size;
    } files[] = {
        {"c:decoy", "c" + colon + "decoy", 11}, {"d:zz", "d" + colon + "zz", 12},
        {"c:.", "c" + colon + ".", 13},         {"a*b", "a" + star + "b", 14},
        {"a?c", "a" + query + "c", 15},
    };
    tree.Dir("c/w");
    tree.Dir("d");
    tree.File("c/w/decoy", 21);
    tree.File("d/zz", 22);
    tree.File("c/w/axb", 24);
    tree.File("c/w/abc", 25);
    for (const auto& file : files) tree.File("c/w/" + file.host, file.size);
    Start("C=c;D=d", "c/w");
    StopFollowingDisk();
    for (const auto& file : files) {
        SCOPED_TRACE(file.host);
        int row = (int)SendMessage(FileList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)file.listed.c_str());
        ASSERT_NE(row, LB_ERR) << "not listed";
        SendMessage(FileList, LB_SETCURSEL, (WPARAM)row, 0);
        Repaint();
        EXPECT_EQ(std::string(EntryText), std::to_string(file.size) + " bytes");
        std::filesystem::remove(tree.Path("c/w/" + file.host));
        Repaint();
        EXPECT_EQ(std::string(EntryText), file.listed);
        ExpectNoIcon(241);
    }
}

TEST_F(StatusPaneTest, FollowsClicksAndArrowKeysInTheFileList) {
    tree.Dir("c/w");
    tree.File("c/w/one", 1);
    tree.File("c/w/three", 333);
    tree.File("c/w/two", 22);
    Start("C=c", "c/w");
    // The rows are one, three, two in sorted order, and their distinct sizes tell which row the
    // pane shows. The click also gives the list the focus that the keys need. Repaint is not
    // called, because the pane has to follow these changes by itself.
    ClickRow(FileList, 1);
    EXPECT_STREQ(EntryText, "333 bytes");
    plat::testing::KeyPress(VK_DOWN);
    EXPECT_STREQ(EntryText, "22 bytes");
    plat::testing::KeyPress(VK_HOME);
    EXPECT_STREQ(EntryText, "1 bytes");
    plat::testing::KeyPress(VK_END);
    EXPECT_STREQ(EntryText, "22 bytes");
    plat::testing::KeyPress(VK_UP);
    EXPECT_STREQ(EntryText, "333 bytes");
}

TEST_F(StatusPaneTest, FollowsTheKeyboardThroughALongList) {
    tree.Dir("c/w");
    // Counting from 1000 gives every name four digits, so text order equals number order and the
    // size in bytes equals the row index.
    for (int i = 0; i < 300; ++i) tree.File("c/w/file" + std::to_string(1000 + i), size_t(i));
    Start("C=c", "c/w");
    ClickRow(FileList, 2);
    EXPECT_STREQ(EntryText, "2 bytes");
    plat::testing::KeyPress(VK_END);
    EXPECT_STREQ(EntryText, "299 bytes");
    plat::testing::KeyPress(VK_UP);
    plat::testing::KeyPress(VK_UP);
    EXPECT_STREQ(EntryText, "297 bytes");
    plat::testing::KeyPress(VK_PRIOR);
    // End goes to row 299 and two steps up to 297. Page Up then moves by 11 rows, to 286.
    EXPECT_EQ(SendMessage(FileList, LB_GETCURSEL, 0, 0), 297 - 11);
    EXPECT_STREQ(EntryText, "286 bytes");
    // What the host shows is what was drawn: every change reached the present.
    EXPECT_TRUE(plat::testing::HostShowsWhatWasDrawn());
}

TEST_F(StatusPaneTest, TheFileNameIsDrawnAtItsPlace) {
    tree.Dir("c/w");
    tree.File("c/w/name.txt", 1);
    Start("C=c", "c/w");
    Repaint();
    EXPECT_TRUE(plat::testing::ImagesEqual(ExpectedText(6, 26, 100, 17, "name.txt"),
                                           PaneArea(6, 26, 100, 17), "file-name"));
}

TEST_F(StatusPaneTest, ALongFileNameStaysInsideItsCell) {
    tree.Dir("c/w");
    // The name has 64 characters, far more than fit in the 102 pixels between the text's start at
    // x 6 and the frame line at x 108.
    tree.File("c/w/" + std::string(60, 'W') + ".txt", 5);
    Start("C=c", "c/w");
    Repaint();
    EXPECT_STREQ(EntryText, "5 bytes");
    // From the name cell's right frame line on, the pane shows the size alone.
    EXPECT_TRUE(plat::testing::ImagesEqual(ExpectedText(114, 26, 120, 17, "5 bytes"),
                                           PaneArea(114, 26, 120, 17), "size-beside-long-name"));
    // The strip covers x 108 and 109 and must equal the untouched backdrop: text running over the
    // frame would show here even if the size beside it were right.
    EXPECT_TRUE(plat::testing::ImagesEqual(BitmapArea(BACKDROP, 108, 24, 2, 21),
                                           PaneArea(108, 24, 2, 21), "name-cell-frame"));
}

TEST_F(StatusPaneTest, WithEntriesButNoSelectionTheFirstEntryIsShown) {
    tree.Dir("c/w");
    tree.File("c/w/first", 4);
    tree.File("c/w/second", 6);
    Start("C=c", "c/w");
    // An index of -1 removes the selection but leaves both rows in the list, so the pane has to
    // choose row 0 on its own.
    SendMessage(FileList, LB_SETCURSEL, (WPARAM)-1, 0);
    Repaint();
    EXPECT_STREQ(EntryText, "4 bytes");
}

// The pane's own press handling clears the suppression flag. A real press reaches the main
// window first (its WM_SETCURSOR clears the flag as well), and a legend that opens takes the
// activation (the main window's WM_ACTIVATE clears it too); so the legend is open already and
// the press is given to the pane alone, as the pane's procedure sees it.
TEST_F(StatusPaneTest, APressOnThePaneClearsTheSuppressionFlag) {
    tree.Dir("c/w");
    Start("C=c", "c/w");
    POINT p = MainPoint(200, 270);
    plat::testing::Click(p.x, p.y);
    ASSERT_TRUE(LegendOpen);
    SuppressDropToggle = TRUE;
    SendMessage(StatusPane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 10));
    EXPECT_FALSE(SuppressDropToggle);
}

TEST_F(StatusPaneTest, TheQuestionMarkCursorShowsOverThePane) {
    tree.Dir("c/w");
    Start("C=c", "c/w");
    POINT pane = MainPoint(200, 280);
    plat::testing::MouseMove(pane.x, pane.y);
    const plat::CursorImage* quest = plat::user::CursorPixels(QUEST);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->width, 32);
    // The pointers are compared, not the pixels: the backend must hold the very image that belongs
    // to QUEST.
    EXPECT_EQ(plat::host::CurrentHeadless()->Cursor(), quest);
    POINT list = MainPoint(60, 100);
    plat::testing::MouseMove(list.x, list.y);
    EXPECT_NE(plat::host::CurrentHeadless()->Cursor(), quest);
}

// Each attribute bit has its own icon, in the order read-only, hidden, system, volume, directory,
// archive, from x 241 on every 27 pixels with no gap for the bits that are not set.
TEST_F(StatusPaneTest, AttributeIconsFollowEachOtherWithoutGaps) {
    tree.Dir("c/w");
    Start("C=c", "c/w");
    const HBITMAP byBit[] = {READONLY, HIDDEN, SYSTEM, VOLUME, DIRECTORY, ARCHIVE};
    for (HBITMAP b : byBit) ASSERT_NE(b, (HBITMAP)0);
    // All 64 combinations of the six low bits are tried. For 0x21, bits 0 and 5 are set, so
    // READONLY stands at 241 and ARCHIVE directly after it at 268.
    for (int attributes = 0; attributes < 0x40; ++attributes) {
        SCOPED_TRACE(attributes);
        HBITMAP bitmaps[6] = {};
        int xs[6] = {};
        int count = AttributeIconLayout(BYTE(attributes), bitmaps, xs);
        int expected = 0;
        for (int bit = 0; bit < 6; ++bit) {
            if (!(attributes & (1 << bit))) continue;
            // Stops before a slot is compared that the layout did not report as filled.
            ASSERT_LT(expected, count);
            EXPECT_EQ(bitmaps[expected], byBit[bit]);
            EXPECT_EQ(xs[expected], 241 + 27 * expected);
            ++expected;
        }
        EXPECT_EQ(count, expected);
    }
    // Bits above the six name no icon.
    HBITMAP bitmaps[6];
    int xs[6];
    EXPECT_EQ(AttributeIconLayout(0xC0, bitmaps, xs), 0);
}

}  // namespace

namespace {

constexpr plat::Pixel kTipBack = plat::MakePixel(255, 255, 225);

int TipColumns(int y) {
    int n = 0;
    for (int x = 0; x < plat::screen::Width(); ++x) n += plat::testing::ScreenPixel(x, y) == kTipBack;
    return n;
}

// A name too long for its cell shows whole in a tip when the pointer rests on the cell; a press
// ends the tip and does what it always did.
TEST_F(StatusPaneTest, ACutNameShowsWholeInATipOverItsCell) {
    const std::string name = "$(touch PWNED) a name far too long for its cell.txt";
    tree.Dir("c/Work");
    tree.File("c/Work/" + name, 3);
    Start("C=c", "c/Work");
    ClickRow(FileList, 0);
    ASSERT_STREQ(EntryText, "3 bytes");
    HDC dc = GetDC(0);
    SelectObject(dc, ListFont);
    const int whole = LOWORD(GetTextExtent(dc, name.c_str(), int(name.size())));
    ReleaseDC(0, dc);
    const int y = kPaneY + 30;
    plat::testing::MouseMove(kPaneX + 60, y);
    EXPECT_EQ(TipColumns(y + 21), 0);
    plat::testing::Pause(500);
    EXPECT_EQ(TipColumns(y + 21), whole + 6) << "the whole name";
    plat::testing::Click(kPaneX + 60, y);
    EXPECT_EQ(TipColumns(y + 21), 0);
    EXPECT_TRUE(LegendWindow && IsWindowVisible(LegendWindow)) << "the press opened the legend";
}

}  // namespace
