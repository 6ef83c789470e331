// The About box: a modal dialog whose whole face is the ABOUTBACK picture, closed by the close
// box and moved by the grip of its drawn caption.
#pragma once

#include "win16.h"

// Runs the About box over MainWindow until its close box ends it.
void ShowAboutBox();
BOOL CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
