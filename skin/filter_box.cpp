#include "skin/filter_box.h"

#include "common/app_state.h"
#include "skin/bitmap_draw.h"

static void ToggleFilter(HWND window) {
    SetWindowWord(window, 0, GetWindowWord(window, 0) == 0 ? 1 : 0);
    // No erase is asked for: the new picture is copied over the old one.
    InvalidateRect(window, NULL, FALSE);
}

// The label's focus mark: a dotted rectangle a pixel round the title at (18, 3), inside the box.
static RECT LabelMarkRect(HWND window, HDC hdc, LPCSTR title) {
    DWORD extent = GetTextExtent(hdc, title, lstrlen(title));
    RECT client;
    GetClientRect(window, &client);
    RECT mark = {16, 2, 18 + (int)LOWORD(extent) + 2, 3 + (int)HIWORD(extent) + 1};
    if (mark.right > client.right) mark.right = client.right;
    if (mark.bottom > client.bottom) mark.bottom = client.bottom;
    return mark;
}

static void PaintFilterBox(HWND window) {
    char* title = new char[255];
    GetWindowText(window, title, 255);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    DrawBitmap(hdc, 0, 3, GetWindowWord(window, 0) == 0 ? CHECK0 : CHECK1);
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, ListFont);
    // The mark's place is cleared to the box's own grey first, so that a repaint that does not
    // erase (a toggle) draws the mark, which inverts, once and not twice.
    RECT mark = LabelMarkRect(window, hdc, title);
    FillRect(hdc, &mark, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    TextOut(hdc, 18, 3, title, lstrlen(title));
    if (GetFocus() == window && KeyboardInUse) DrawFocusRect(hdc, &mark);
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
            SetFocus(window);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The label's focus mark comes and goes with the focus.
            InvalidateRect(window, NULL, FALSE);
            return 0;
        case WM_KEYUP:
            // Space toggles and refills at once, as a click does; other keys leave it alone (Tab
            // coming in must not toggle it on its release).
            if (wParam != VK_SPACE) return 0;
            ToggleFilter(window);
            SendMessage(MainWindow, WM_FILTERCHANGED, 0, 0);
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
