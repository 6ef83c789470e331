// The hand-made "exe only" check box: its state (window word 0: 0 all files, 1 executables
// only) flips on a mouse release over it, which tells the main window to refill the lists.
#pragma once

#include "win16.h"

LRESULT CALLBACK FilterBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
