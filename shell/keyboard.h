// The keyboard interface of the main screen: the message loop's step between GetMessage and
// TranslateMessage that gives the keys what the mouse does there and the lists do not do
// themselves (the lists' own keys reach MainWndProc as WM_VKEYTOITEM).
#pragma once

#include "win16.h"

// Looks at a message the loop retrieved before it is translated. Returns TRUE for a key it acted
// on, which is then not dispatched:
// - Tab and Shift+Tab move the focus round FileList, DirList, DriveField, FilterBox, AboutButton
//   and QuitButton, in that order (from the open drive list as from DriveField);
// - Enter on a picture button presses it (Space presses it as the button's own key);
// - Alt+Down, Alt+Up or F4 on DriveField opens the drive list; in the open list they choose;
// - Ctrl and a letter makes that drive current, F5 refreshes the lists (the main window's answer
//   to a change on disk), from any control of the main screen;
// - characters typed into FileList or DirList are their type-ahead.
// A key that reaches MainWindow while no control has the focus (at start, after a dialog or
// another program took the focus) first gives the focus back to the control that had it
// (LastFocusedControl, else DirList, which shows the focus mark at start) and goes on to it.
// It also notes, at every message, which control has the focus (LastFocusedControl).
// Keys to other windows, to a disabled main screen (a modal dialog is open) and after the quit
// sequence are left alone.
BOOL TranslateMainWindowKey(MSG* msg);

// Notes the focused control of the main screen, if one is, as LastFocusedControl.
void NoteFocusedControl();
// LastFocusedControl while it is still a control of the main screen, else 0.
HWND LastControl();
