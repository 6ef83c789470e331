// What the skinned windows share: their class registration, their answer to WM_CTLCOLOR and the
// hot spots of their drawn caption.
#pragma once

#include "win16.h"

// Class registration, skipped while a previous instance runs. Every class has the light grey
// stock brush as background. A skinned window (main window, drive popup, legend) saves the bits
// under it and has the program icon and the arrow; a pane has the question-mark cursor; a check
// box has room for its state in the window words and redraws when its size changes.
void RegisterSkinClass(WNDPROC procedure, LPCSTR className, LPCSTR menuName);
void RegisterPaneClass(WNDPROC procedure, LPCSTR className, LPCSTR menuName);
void RegisterCheckClass(WNDPROC procedure, LPCSTR className);

// The answer of the skinned windows to WM_CTLCOLOR, whatever the control: black text on light
// grey with a transparent background, and the light grey brush.
LRESULT AnswerControlColor(HDC hdc);

// The caption hot spots shared by the skinned windows, for a press at client point (x, y).
enum CaptionSpot { SpotNone, SpotClose, SpotMove, SpotMinimize };
CaptionSpot CaptionSpotAt(int x, int y, BOOL hasMinimizeBox);
