// Dialogs built from templates: the window tree they make (against tests/dialogs/expected;
// RUVEX_REBASELINE=1 writes it anew), units and positions, lookup by name, fonts, failures.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using plat::formats::DialogTemplate;
using plat::testing::DumpWindowTree;

// Compares text with the expected file of that name, or writes it there when rebaselining.
void ExpectMatchesFile(const std::string& text, const std::string& name) {
    const std::string path = std::string(RUVEX_SOURCE_DIR) + "/tests/dialogs/expected/" + name;
    if (std::getenv("RUVEX_REBASELINE")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), text) << "differs from " << path;
}

class BuildTest : public DialogTest {};

TEST_F(BuildTest, TheWindowTreeOfATemplate) {
    plat::testing::Spy gadget("Gadget");
    DialogTemplate t;
    // WS_VISIBLE or not, the dialog is shown only after WM_INITDIALOG.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    t.x = 10, t.y = 20, t.cx = 100, t.cy = 60;
    t.caption = "Tree";
    t.items = {
        Item("STATIC", "Centred text that wraps", 101, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER,
             24, 6, 70, 15),
        // An icon takes its own size, whatever the template says.
        Item("STATIC", "STOP", -1, WS_CHILD | WS_VISIBLE | SS_ICON, 4, 6, 5, 5),
        Item("BUTTON", "&Ok", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 35, 14),
        Item("BUTTON", "&Cancel", 2, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 55, 40, 35, 14),
        // A class given by name, found without regard to case.
        Item("gadget", "named class", 300, WS_CHILD, 4, 25, 20, 10),
    };
    AddTemplate("TREE", t);
    std::string atInit, shown;
    Proc().handle = [&](HWND dialog, UINT message, WPARAM, LPARAM, BOOL*) {
        if (message == WM_INITDIALOG) atInit = DumpWindowTree(dialog);
        return false;
    };
    EXPECT_EQ(Run("tree", {[&] {
                  shown = DumpWindowTree(Dialog());
                  EndDialog(Dialog(), 5);
              }}),
              5);
    ExpectMatchesFile(atInit, "tree_at_initdialog.txt");
    ExpectMatchesFile(shown, "tree_shown.txt");
}

TEST_F(BuildTest, PositionIsTheClientAreaInDialogUnitsFromTheOwnersClientOrigin) {
    DialogTemplate bordered;
    bordered.style = WS_POPUP | WS_BORDER;
    bordered.x = 10, bordered.y = 35, bordered.cx = 110, bordered.cy = 107;
    AddTemplate("BORDERED", bordered);
    DialogTemplate absolute = bordered;
    absolute.style |= DS_ABSALIGN;
    AddTemplate("ABSOLUTE", absolute);
    EXPECT_EQ(GetDialogBaseUnits(), DWORD(MAKELONG(8, 16)));
    struct Row {
        const char* name;
        int x, y;  // the client area's screen position
    };
    for (const Row& r : {Row{"BORDERED", kOwnerX + 1 + 20, kOwnerY + 1 + 70}, Row{"ABSOLUTE", 20, 70}}) {
        SCOPED_TRACE(r.name);
        Run(r.name, {[&] {
            HWND d = Dialog();
            EXPECT_EQ(GetParent(d), owner_);
            POINT origin = ClientPoint(d, 0, 0);
            EXPECT_EQ(origin.x, r.x);
            EXPECT_EQ(origin.y, r.y);
            RECT client, window;
            GetClientRect(d, &client);
            GetWindowRect(d, &window);
            EXPECT_EQ(client.right, 220);
            EXPECT_EQ(client.bottom, 214);
            EXPECT_EQ(window.left, r.x - 1);  // the one-pixel border lies around it
            EXPECT_EQ(window.bottom, r.y + 214 + 1);
            RECT units{4, 8, 110, 107};
            MapDialogRect(d, &units);
            EXPECT_EQ(units.left, 8);
            EXPECT_EQ(units.top, 16);
            EXPECT_EQ(units.right, 220);
            EXPECT_EQ(units.bottom, 214);
            EndDialog(d, 1);
        }});
    }
}

TEST_F(BuildTest, TemplatesAreFoundByNameWithoutRegardToCaseAndFailuresGiveMinusOne) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_BORDER;
    t.cx = 20, t.cy = 10;
    AddTemplate("Small", t);
    DialogTemplate broken = t;
    broken.items = {Item("NoSuchClass", "", 3, WS_CHILD, 0, 0, 5, 5)};
    AddTemplate("BROKEN", broken);
    for (const char* name : {"SMALL", "small", "Small"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run(name, {[&] { EndDialog(Dialog(), 9); }}), 9);
    }
    // Nothing to build from: no template, an unknown class in it, a bad instance or owner.
    EXPECT_EQ(DialogBox(Instance(), "missing", owner_, RecordingDlgProc), -1);
    EXPECT_EQ(DialogBox(Instance(), "BROKEN", owner_, RecordingDlgProc), -1);
    EXPECT_EQ(DialogBox(0, "SMALL", owner_, RecordingDlgProc), -1);
    EXPECT_EQ(DialogBox(Instance(), "SMALL", 0x7777, RecordingDlgProc), -1);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    // The failed dialog is gone with its controls: only the owner and the desktop are left.
    EXPECT_EQ(GetWindow(owner_, GW_HWNDNEXT), 0);
}

TEST_F(BuildTest, ATemplateFontGoesToTheDialogAndEveryControlAndSetsTheUnits) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_BORDER | DS_SETFONT;
    t.fontSize = 8;
    t.fontFace = "Arial";
    t.cx = 100, t.cy = 40;
    t.items = {Item("BUTTON", "&Ok", 1, WS_VISIBLE | WS_TABSTOP, 10, 10, 40, 14)};
    AddTemplate("FONT", t);
    Run("FONT", {[&] {
        HWND d = Dialog();
        HFONT font = HFONT(SendMessage(d, WM_GETFONT, 0, 0));
        EXPECT_NE(font, 0);
        EXPECT_EQ(SendMessage(GetDlgItem(d, 1), WM_GETFONT, 0, 0), LRESULT(font));
        // The units follow the font: the client area is what MapDialogRect makes of the size.
        RECT size{0, 0, 100, 40}, client;
        MapDialogRect(d, &size);
        GetClientRect(d, &client);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        EXPECT_NE(size.bottom, 80) << "an 8-point font is smaller than the system font";
        EndDialog(d, 1);
    }});
    EXPECT_EQ(Take({WM_SETFONT}).size(), 1u);
}

TEST_F(BuildTest, DialogItemTextAndMessages) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_BORDER;
    t.cx = 100, t.cy = 40;
    t.items = {Item("STATIC", "before", 101, WS_CHILD | WS_VISIBLE, 0, 0, 50, 10)};
    AddTemplate("TEXT", t);
    Proc().handle = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL* result) {
        if (message != WM_INITDIALOG) return false;
        SetDlgItemText(dialog, 101, "a message");
        *result = TRUE;
        return true;
    };
    Run("TEXT", {[&] {
        char buffer[8];
        EXPECT_EQ(GetDlgItemText(Dialog(), 101, buffer, sizeof buffer), 7);
        EXPECT_STREQ(buffer, "a messa");
        EXPECT_EQ(GetDlgItemText(Dialog(), 555, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(SendDlgItemMessage(Dialog(), 101, WM_GETTEXTLENGTH, 0, 0), 9);
        EndDialog(Dialog(), 1);
    }});
}

}  // namespace
}  // namespace dialog_test
