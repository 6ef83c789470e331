#include "skin/main_paint.h"

#include "common/app_state.h"
#include "msgdlg/bevel.h"
#include "skin/bitmap_draw.h"

struct FrameLine {
    int left, top, right, bottom;
};

// The lower and right edges of the three sunken frames.
static const FrameLine WhiteLines[] = {
    {27, 243, 145, 244},  {144, 48, 145, 244},  // file list: bottom, right
    {159, 211, 277, 212}, {276, 49, 277, 211},  // directory list: bottom, right
    {159, 242, 277, 243}, {276, 218, 277, 243}, // drive field: bottom, right
};

// Their upper and left edges.
static const FrameLine DarkLines[] = {
    {26, 48, 144, 49},   {26, 48, 27, 243},   // file list: top, left
    {159, 48, 276, 49},  {158, 48, 159, 211}, // directory list: top, left
    {159, 217, 276, 218}, {158, 217, 159, 243}, // drive field: top, left
};

// Each rectangle is one pixel wide or high, so it shows as a line of the pen's colour.
template <size_t N>
static void DrawFrameLines(HDC hdc, COLORREF color, const FrameLine (&lines)[N]) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    for (const FrameLine& line : lines) Rectangle(hdc, line.left, line.top, line.right, line.bottom);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

void PaintMainWindow() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(MainWindow, &ps);
    DrawRaisedEdge(MainWindow, hdc);
    DrawBitmap(hdc, 0, 0, TOPBAR);
    DrawFrameLines(hdc, RGB(255, 255, 255), WhiteLines);
    DrawFrameLines(hdc, PALETTEINDEX(12), DarkLines);
    EndPaint(MainWindow, &ps);
}
