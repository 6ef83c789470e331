// The program's entry: start-up, the message loop and the end.
#pragma once

#include "win16.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// The start-up sequence before the message loop: classes, windows, fonts, bitmaps and the first
// fill of the lists, leaving the main screen shown.
void StartProgram(HINSTANCE instance, HINSTANCE previousInstance);
// Repeats GetMessage, TranslateMessage and DispatchMessage until WM_QUIT; returns its code.
int RunMessageLoop();
// What runs after the loop: releases the list font. Returns the program's exit code, 0.
int EndProgram();
