// The main window procedure: routing of every control notification, owner-draw requests, the
// drawn caption's hot spots, and the quit sequence.
#pragma once

#include "win16.h"

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Releases the bitmaps, the cursor and the text buffers and posts WM_QUIT; runs only once.
void QuitSequence();

// The answer of the skinned windows to WM_CTLCOLOR, whatever the control: black text on light
// grey with a transparent background, and the light grey brush.
LRESULT AnswerControlColor(HDC hdc);

// The caption hot spots shared by the skinned windows, for a press at client point (x, y).
enum CaptionSpot { SpotNone, SpotClose, SpotMove, SpotMinimize };
CaptionSpot CaptionSpotAt(int x, int y, BOOL hasMinimizeBox);
