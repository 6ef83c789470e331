// A scene of the window manager's drawing, written as a PNG for a person to look at: a bordered
// popup, a captioned window, a child with text in a font and a minimised window's icon.
#include "user_fixture.h"

namespace {

using namespace plat::testing;

LRESULT CALLBACK TextChild(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HFONT font = CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "arial");
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 4, 4, "C:\\GAMES\\SOL.EXE", 16);
    SelectObject(hdc, old);
    DeleteObject(font);
    EndPaint(hwnd, &ps);
    return 0;
}

class SceneTest : public PlatformTest {};

TEST_F(SceneTest, WritesAScreenshotOfTheScene) {
    Spy spy;
    Spy text("TextChild", 0, TextChild);
    HWND popup = spy.Create("", WS_POPUP | WS_VISIBLE | WS_BORDER, 60, 60, 300, 200);
    text.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 200, 28, popup);
    spy.Create("Captioned", WS_POPUP | WS_VISIBLE | WS_CAPTION, 420, 80, 220, 120);
    HWND iconic = spy.Create("Ruvex", WS_POPUP | WS_VISIBLE | WS_BORDER, 200, 300, 200, 100);
    RunUntilIdle();
    SendMessage(iconic, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    RunUntilIdle();
    EXPECT_TRUE(IsIconic(iconic));
    EXPECT_TRUE(WritePng(Screen(), TestOutputDir() + "/user-scene.png"));
}

}  // namespace
