#include "msgdlg/bevel.h"

void FillBevelBackground(HWND window, HDC hdc) {
    RECT client;
    GetClientRect(window, &client);
    HGDIOBJ brush = GetStockObject(LTGRAY_BRUSH);
    HGDIOBJ pen = GetStockObject(NULL_PEN);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    // Without an outline Rectangle fills one pixel less on the right and bottom, so the extra
    // pixel makes it cover the whole client area.
    Rectangle(hdc, 0, 0, client.right + 1, client.bottom + 1);
    if (oldBrush) SelectObject(hdc, oldBrush);
    if (oldPen) SelectObject(hdc, oldPen);
    if (!DeleteObject(brush)) MessageBeep(0);
    if (!DeleteObject(pen)) MessageBeep(0);
}

// Draws two lines with pen, then puts the previous pen oldPen back and deletes pen.
static void DrawEdgeLines(HDC hdc, HPEN pen, HGDIOBJ oldPen, POINT a0, POINT a1, POINT b0,
                          POINT b1) {
    MoveTo(hdc, a0.x, a0.y);
    LineTo(hdc, a1.x, a1.y);
    MoveTo(hdc, b0.x, b0.y);
    LineTo(hdc, b1.x, b1.y);
    if (oldPen) SelectObject(hdc, oldPen);
    if (!DeleteObject(pen)) MessageBeep(0);
}

void DrawRaisedEdge(HWND window, HDC hdc) {
    HPEN light = CreatePen(PS_SOLID, 1, PALETTEINDEX(10));
    HGDIOBJ oldPen = SelectObject(hdc, light);
    RECT r;
    GetClientRect(window, &r);
    DrawEdgeLines(hdc, light, oldPen, {0, 0}, {r.right, 0}, {0, 0}, {0, r.bottom});
    HPEN dark = CreatePen(PS_SOLID, 1, PALETTEINDEX(12));
    oldPen = SelectObject(hdc, dark);
    DrawEdgeLines(hdc, dark, oldPen, {r.left + 1, r.bottom - 1}, {r.right, r.bottom - 1},
                  {r.right - 1, r.top + 1}, {r.right - 1, r.bottom - 1});
}
