// A scene of the controls written as a PNG for a person to look at: a sorted list box with its
// scroll bar, one entry selected with the focus mark, a static, an owner-drawn and two push
// buttons on a light grey parent.
#include <string>

#include "fixture.h"

namespace plat::controls::test {
namespace {

using plat::testing::RunUntilIdle;

TEST_F(ControlTest, SceneScreenshot) {
    Parent().answerColors = true;
    Parent().brush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    Parent().onDrawItem = [](const DRAWITEMSTRUCT& dis) {
        // A plain picture face: dark when pushed, with a lamp that is green while focused.
        HBRUSH face = CreateSolidBrush((dis.itemState & ODS_SELECTED) ? RGB(64, 64, 128)
                                                                        : RGB(96, 96, 192));
        FillRect(dis.hDC, &dis.rcItem, face);
        DeleteObject(face);
        HBRUSH lamp = CreateSolidBrush((dis.itemState & ODS_FOCUS) ? RGB(0, 255, 0)
                                                                    : RGB(255, 0, 0));
        RECT r{4, 4, 10, 10};
        FillRect(dis.hDC, &r, lamp);
        DeleteObject(lamp);
    };
    HWND list = Child("LISTBOX", "", WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 28, 50, 115, 199);
    for (const char* t : {"[..]", "[games]", "[-c-]", "autoexec.bat", "command.com", "readme.txt",
                          "ruvex.exe", "setup.exe", "win.ini", "system.ini", "config.sys",
                          "notes.doc", "paint.exe", "zz.top", "io.sys", "msdos.sys"}) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    SendMessage(list, LB_SETCURSEL, 4, 0);
    SendMessage(list, WM_SETFOCUS, 0, 0);
    Child("STATIC", "[-c-]", SS_LEFT, 162, 221, 91, 21);
    Child("STATIC", "Wrapped static text on more lines", SS_CENTER, 160, 50, 110, 60);
    Child("BUTTON", "", BS_OWNERDRAW, 297, 47, 65, 69, 3);
    Child("BUTTON", "OK", BS_DEFPUSHBUTTON, 160, 130, 80, 28, IDOK);
    Child("BUTTON", "&Cancel", BS_PUSHBUTTON, 160, 170, 80, 28, IDCANCEL);
    RunUntilIdle();
    std::string path = plat::testing::TestOutputDir() + "/controls-scene.png";
    EXPECT_TRUE(plat::testing::WritePng(
        plat::testing::ScreenArea(Rect{kParentX, kParentY, kParentX + 400, kParentY + 300}),
        path));
}

}  // namespace
}  // namespace plat::controls::test
