// The class of DriveField: the platform's static text with a focus mark. The keyboard can give
// the field the focus (Tab, then Alt+Down or F4 opens the drive list), and it then shows so with
// a dotted rectangle round its inside, drawn over what the static drew. Everything else is the
// static's own.
#pragma once

#include "win16.h"

// Registers the class (a superclass of "STATIC" under className); skipped while a previous
// instance runs, as every registration of the program is.
void RegisterDriveFieldClass(LPCSTR className);
LRESULT CALLBACK DriveFieldWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
