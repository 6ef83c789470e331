#include "skin/bitmap_draw.h"

// Copies width x height from (0, 0) of bitmap to (x, y) of target through a memory context that
// is deleted as soon as the copy is done. Returns DeleteDC's result.
static BOOL CopyBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap) {
    HDC memory = CreateCompatibleDC(target);
    SelectObject(memory, bitmap);
    BitBlt(target, x, y, width, height, memory, 0, 0, SRCCOPY);
    return DeleteDC(memory);
}

// The size of bitmap, or 0 x 0 for a null or bad handle, which then draws nothing.
static SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

void DrawBitmap(HDC hdc, int x, int y, HBITMAP bitmap) {
    SIZE size = BitmapSize(bitmap);
    if (!CopyBitmap(hdc, x, y, size.cx, size.cy, bitmap)) MessageBeep(0);
}

static void DrawThroughWindowDC(HWND window, int x, int y, int width, int height, HBITMAP bitmap) {
    SIZE size = BitmapSize(bitmap);
    if (size.cx < width) width = size.cx;
    if (size.cy < height) height = size.cy;
    HDC hdc = GetDC(window);
    CopyBitmap(hdc, x, y, width, height, bitmap);
    ReleaseDC(window, hdc);
}

void DrawButtonImage(HWND window, int x, int y, HBITMAP bitmap) {
    DrawThroughWindowDC(window, x, y, 63, 69, bitmap);
}

void DrawAttributeIcon(HWND window, int x, int y, HBITMAP bitmap) {
    DrawThroughWindowDC(window, x, y, 24, 16, bitmap);
}
