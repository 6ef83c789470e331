// The message dialog unit's two painting procedures: a flat light grey face and a one-pixel
// raised edge around a window's client area.
#pragma once

#include "win16.h"

void FillBevelBackground(HWND window, HDC hdc);
void DrawRaisedEdge(HWND window, HDC hdc);
