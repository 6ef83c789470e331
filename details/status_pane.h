// The status pane along the bottom of the main screen: the current directory and the selected
// file's name, size and attribute icons, on the etched cells of its backdrop.
#pragma once

#include "win16.h"

LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PaintStatusPane();
// Whether the pane would now show another directory, file, size or attributes than it drew
// last: a refill after a change on disk repaints it only then.
BOOL StatusPaneOutOfDate();

// The x position of each attribute icon drawn for attributes: the first at 241, then every 27
// pixels, in the order read-only, hidden, system, volume, directory, archive, with no gaps.
// Fills bitmaps and xs; returns how many icons there are.
int AttributeIconLayout(BYTE attributes, HBITMAP bitmaps[6], int xs[6]);
