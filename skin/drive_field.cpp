#include "skin/drive_field.h"

#include "common/app_state.h"

// The static's own procedure, which does all but the mark.
static WNDPROC StaticProcedure = 0;

void RegisterDriveFieldClass(LPCSTR className) {
    WNDCLASS wc;
    if (!GetClassInfo(0, "STATIC", &wc)) return;
    StaticProcedure = wc.lpfnWndProc;
    if (PreviousInstance) return;
    wc.lpfnWndProc = DriveFieldWndProc;
    wc.hInstance = ProgramInstance;
    wc.lpszClassName = className;
    RegisterClass(&wc);
}

LRESULT CALLBACK DriveFieldWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallWindowProc(StaticProcedure, window, message, wParam, lParam);
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The static fills its whole face at every paint, so the mark, which inverts, is
            // never drawn twice over itself.
            InvalidateRect(window, NULL, TRUE);
            break;
        case WM_PAINT:
            if (GetFocus() == window && KeyboardInUse) {
                RECT client;
                GetClientRect(window, &client);
                HDC hdc = GetDC(window);
                DrawFocusRect(hdc, &client);
                ReleaseDC(window, hdc);
            }
            break;
    }
    return result;
}
