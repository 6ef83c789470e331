/*
 * Runs a check box whose state lives in the window's own extra bytes, so those bytes must be
 * reserved when the class is registered. ToggleFilter flips the state and asks for a repaint, and
 * PaintFilterBox picks the picture from the same word.
 */
#include "skin/filter_box.h"

#include "common/app_state.h"
#include "skin/bitmap_draw.h"

static void ToggleFilter(HWND window) {
    SetWindowWord(window, 0, GetWindowWord(window, 0) == 0 ? 1 : 0);
    // No erase is asked for: the new picture is copied over the old one.
    InvalidateRect(window, NULL, FALSE);
}

static void PaintFilterBox(HWND window) {
    char* title = new char[255];
    // The size counts the terminator, so a title shows at most 254 characters.
    GetWindowText(window, title, 255);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    DrawBitmap(hdc, 0, 3, GetWindowWord(window, 0) == 0 ? CHECK0 : CHECK1);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, ListFont);
    TextOut(hdc, 18, 3, title, lstrlen(title));
    EndPaint(window, &ps);
    delete[] title;
}

LRESULT CALLBACK FilterBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetWindowWord(window, 0, 0);
            return 0;
        case WM_DESTROY:
            break;
        case WM_LBUTTONDOWN:
            // The press only takes the focus, which brings later key messages here; the state
            // flips on the release.
            SetFocus(window);
            return 0;
        case WM_SETFOCUS:
            return 0;
        case WM_KEYUP:
            ToggleFilter(window);
            return 0;
        case WM_LBUTTONUP:
            ToggleFilter(window);
            SendMessage(MainWindow, WM_FILTERCHANGED, 0, 0);
            return 0;
        case WM_PAINT:
            // After the quit sequence the pictures are gone; let the platform validate instead.
            if (ResourcesReleased) break;
            PaintFilterBox(window);
            return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
