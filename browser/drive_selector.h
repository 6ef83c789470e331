// The hand-made drive drop-down: DriveField shows the current drive, DropButton opens a popup
// holding a list of all drives under it, and choosing a drive makes it current.
#pragma once

#include "win16.h"

void ToggleDrivePopup();
LRESULT CALLBACK DrivePopupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SelectDrive();
void DrawDropButton(UINT itemAction, UINT itemState, HWND button);
