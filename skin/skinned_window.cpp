/*
 * Registers the window classes through one helper and gives the window procedures their control
 * colours and caption hit test. Registration reads ProgramInstance and PreviousInstance, so both
 * must be set before it.
 */
#include "skin/skinned_window.h"

#include "common/app_state.h"

static void RegisterWithStyle(UINT style, int windowExtra, HICON icon, HCURSOR cursor,
                              WNDPROC procedure, LPCSTR className, LPCSTR menuName) {
    // In 16-bit Windows, instances of a program share its classes, so the first instance's
    // registration serves the later ones.
    if (PreviousInstance) return;
    WNDCLASS wc = {};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = windowExtra;
    wc.hInstance = ProgramInstance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = menuName;
    wc.lpszClassName = className;
    RegisterClass(&wc);
}

void RegisterSkinClass(WNDPROC procedure, LPCSTR className, LPCSTR menuName) {
    RegisterWithStyle(CS_CLASSDC | CS_SAVEBITS | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW, 0,
                      LoadIcon(ProgramInstance, "ICON_1"), LoadCursor(0, IDC_ARROW), procedure,
                      className, menuName);
}

void RegisterPaneClass(WNDPROC procedure, LPCSTR className, LPCSTR menuName) {
    RegisterWithStyle(0, 0, LoadIcon(ProgramInstance, "ICON_1"),
                      LoadCursor(ProgramInstance, "QUEST"), procedure, className, menuName);
}

void RegisterCheckClass(WNDPROC procedure, LPCSTR className) {
    // The 10 extra bytes hold the check state: FilterBoxWndProc uses the word at offset 0.
    RegisterWithStyle(CS_VREDRAW | CS_HREDRAW, 10, 0, LoadCursor(0, IDC_ARROW), procedure,
                      className, NULL);
}

LRESULT AnswerControlColor(HDC hdc) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, PALETTEINDEX(7));
    return (LRESULT)GetStockObject(LTGRAY_BRUSH);
}

CaptionSpot CaptionSpotAt(int x, int y, BOOL hasMinimizeBox) {
    // The bounds are exclusive, so the spots cover rows 3 to 18. At y = 10, x = 10 is the close
    // box, x = 20 falls in the gap and gives SpotNone, and x = 370 minimizes only when
    // hasMinimizeBox is set.
    if (y <= 2 || y >= 19) return SpotNone;
    if (x > 2 && x < 19) return SpotClose;
    if (x > 21 && x < 38) return SpotMove;
    if (hasMinimizeBox && x > 362 && x < 380) return SpotMinimize;
    return SpotNone;
}
