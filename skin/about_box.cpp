#include "skin/about_box.h"

#include "common/app_state.h"
#include "skin/bitmap_draw.h"
#include "skin/skinned_window.h"

void ShowAboutBox() {
    FARPROC procedure = MakeProcInstance((FARPROC)AboutDlgProc, ProgramInstance);
    DialogBox(ProgramInstance, "About", MainWindow, (DLGPROC)procedure);
    FreeProcInstance(procedure);
}

static void PressAboutBox(HWND dialog, int x, int y) {
    switch (CaptionSpotAt(x, y, FALSE)) {
        case SpotClose:
            EndDialog(dialog, 1);
            break;
        case SpotMove:
            SendMessage(dialog, WM_SYSCOMMAND, SC_MOVE + 2, 100);
            break;
        default:
            break;
    }
}

// There are no controls; Escape (and Alt+F4, which closes through it) ends the dialog as its
// close box does, so that a box opened from the keyboard can be closed from it. Enter does
// nothing.
BOOL CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_ERASEBKGND:
            DrawBitmap((HDC)wParam, 0, 0, ABOUTBACK);
            return TRUE;
        case WM_LBUTTONDOWN:
            PressAboutBox(dialog, (short)LOWORD(lParam), (short)HIWORD(lParam));
            return TRUE;
        case WM_COMMAND:
            if (wParam != IDCANCEL) return FALSE;
            EndDialog(dialog, 1);
            return TRUE;
    }
    return FALSE;
}
