// The hand-made drive drop-down: DriveField shows the current drive, DropButton opens a popup
// holding a list of all drives under it, and choosing a drive makes it current.
#pragma once

#include "win16.h"

void ToggleDrivePopup();
LRESULT CALLBACK DrivePopupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SelectDrive();
// Makes the drive of that letter current, as a choice in the drive list does (the drive keeps its
// own directory; an open drive list closes). FALSE, changing nothing, when no drive has it.
BOOL ChooseDriveByLetter(char letter);
// The keyboard's ways in and out of the drive list: opens it as the drop button does (the current
// drive selected, the list focused), or closes it leaving the drive as it was, the focus back on
// DriveField.
void OpenDriveListByKey();
void CloseDriveListByKey();
void DrawDropButton(UINT itemAction, UINT itemState, HWND button);
