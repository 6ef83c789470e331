// The two large picture buttons (About and Quit): owner-drawn push buttons whose face is one of
// three 63 x 69 pictures: pressed, raised with the focus, raised without it.
#pragma once

#include "win16.h"

HWND CreateBitmapButton(LPCSTR title, HWND parent, int x, int y, int width, int height);
void DrawAboutButton(UINT itemAction, UINT itemState, HWND button);
void DrawQuitButton(UINT itemAction, UINT itemState, HWND button);
