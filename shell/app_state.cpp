/*
 * Holds the program's shared state as plain globals: window, font, bitmap and cursor handles, text
 * pointers and flags. All start as zero, so the text pointers are null until something assigns
 * them a buffer.
 */
#include "shell/app_state.h"

HWND MainWindow;
HWND FileList;
HWND DirList;
HWND StatusPane;
HWND DriveField;
HWND DropButton;
HWND AboutButton;
HWND QuitButton;
HWND FilterBox;
HWND DrivePopup;
HWND DriveList;
HWND LegendWindow;

HINSTANCE ProgramInstance;

LPSTR Scratch;
LPSTR FileSpec;
LPSTR DirSpec;
LPSTR DriveText;
LPSTR EntryText;

BOOL DrivePopupOpen;
BOOL LegendOpen;
BOOL SuppressDropToggle;
BOOL ResourcesReleased;
BOOL DrivePopupClosing;

HFONT ListFont;

HBITMAP CHECK0, CHECK1, CBBOUT, CBBIN, QUITIN, QUITOUTF, QUITOUTNF, MAPIN, MAPOUTF, MAPOUTNF, BACKDROP,
    IRBACK, ABOUTBACK, ARCHIVE, VOLUME, SYSTEM, HIDDEN, DIRECTORY, READONLY, TOPBAR;
HCURSOR QUEST;
