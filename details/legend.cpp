#include "details/legend.h"

#include "common/app_state.h"
#include "skin/skinned_window.h"

static const char LegendClassName[] = "SOLITON";

void OpenLegend() {
    if (LegendOpen) return;
    RegisterSkinClass(LegendWndProc, LegendClassName, "");
    LegendWindow = CreateWindow(LegendClassName, "iCon reference", WS_POPUP | WS_BORDER, 10, 10,
                                142, 182, MainWindow, 0, ProgramInstance, NULL);
    ShowWindow(LegendWindow, SW_SHOWNORMAL);
    // Open only while the window exists: a failed creation leaves the next press free to try
    // again instead of locking the legend out for good.
    LegendOpen = LegendWindow != 0;
}

// The picture covers the whole 140 x 180 client area.
static void PaintLegend(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    HDC memory = CreateCompatibleDC(hdc);
    SelectObject(memory, IRBACK);
    BitBlt(hdc, 0, 0, 140, 180, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);
    EndPaint(window, &ps);
}

static void PressLegend(int x, int y) {
    switch (CaptionSpotAt(x, y, FALSE)) {
        case SpotClose:
            DestroyWindow(LegendWindow);
            LegendOpen = FALSE;
            break;
        case SpotMove:
            SendMessage(LegendWindow, WM_SYSCOMMAND, SC_MOVE + 2, 100);
            break;
        default:
            break;
    }
}

LRESULT CALLBACK LegendWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            LegendOpen = FALSE;
            break;
        case WM_LBUTTONDOWN:
            PressLegend((short)LOWORD(lParam), (short)HIWORD(lParam));
            return 0;
        case WM_PAINT:
            // After the quit sequence the picture is gone; let the platform validate instead.
            if (ResourcesReleased) break;
            PaintLegend(window);
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
