// Copying bitmaps onto windows: the whole bitmap into a given context, or a fixed-size area
// through the window's own context (not limited to a paint in progress).
#pragma once

#include "win16.h"

void DrawBitmap(HDC hdc, int x, int y, HBITMAP bitmap);
// Copies the 63 x 69 top-left area of bitmap (no more than the bitmap holds) to (x, y) of window.
void DrawButtonImage(HWND window, int x, int y, HBITMAP bitmap);
// Copies a 24 x 16 attribute icon to (x, y) of window.
void DrawAttributeIcon(HWND window, int x, int y, HBITMAP bitmap);
