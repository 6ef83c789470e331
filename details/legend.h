// The attribute legend: a small skinned popup whose picture explains the six attribute icons of
// the status pane, opened by a press on the pane and closed by its own close box.
#pragma once

#include "win16.h"

// Opens the legend at screen (10, 10), owned by MainWindow, unless it is open already.
void OpenLegend();
LRESULT CALLBACK LegendWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
