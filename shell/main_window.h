// The main window procedure: routing of every control notification, owner-draw requests, the
// drawn caption's hot spots, and the quit sequence.
#pragma once

#include "win16.h"

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Releases the bitmaps, the cursor and the text buffers and posts WM_QUIT; runs only once.
void QuitSequence();
