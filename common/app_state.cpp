/*
 * Defines the state that the program's windows and procedures share, and the code that clears it.
 * Two tables hold the addresses of the bitmap handles and text buffers, so the loops change the
 * variables themselves; a new bitmap or buffer needs a row in its table to be released and reset.
 * A full reset frees the buffers through the release function but only forgets the window, bitmap,
 * font and cursor handles.
 */
#include "common/app_state.h"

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
HINSTANCE PreviousInstance;

LPSTR Scratch;
LPSTR FileSpec;
LPSTR DirSpec;
LPSTR DriveText;
LPSTR EntryText;

BOOL DrivePopupOpen;
BOOL LegendOpen;
BOOL SuppressDropToggle;
HWND LastFocusedControl;
BOOL KeyboardInUse;
BOOL ResourcesReleased;
BOOL DrivePopupClosing;

unsigned long long DirListContent;
unsigned long long FileListContent;
unsigned long long StatusPaneShown;

HFONT ListFont;

HBITMAP CHECK0, CHECK1, CBBOUT, CBBIN, QUITIN, QUITOUTF, QUITOUTNF, MAPIN, MAPOUTF, MAPOUTNF, BACKDROP,
    IRBACK, ABOUTBACK, ARCHIVE, VOLUME, SYSTEM, HIDDEN, DIRECTORY, READONLY, TOPBAR;
HCURSOR QUEST;

// Every bitmap handle and every text buffer of the program, each once.
static HBITMAP* const ProgramBitmaps[] = {
    &MAPIN,  &MAPOUTNF, &MAPOUTF,   &QUITIN,  &QUITOUTNF, &QUITOUTF, &BACKDROP,
    &IRBACK, &ABOUTBACK, &ARCHIVE,  &VOLUME,  &SYSTEM,    &HIDDEN,   &DIRECTORY,
    &READONLY, &TOPBAR, &CBBOUT,    &CBBIN,   &CHECK0,    &CHECK1};
static LPSTR* const TextBuffers[] = {&FileSpec, &DirSpec, &DriveText, &EntryText, &Scratch};

void DeleteProgramBitmaps() {
    for (HBITMAP* bitmap : ProgramBitmaps) {
        // The handle is cleared right after the deletion, so a second call cannot delete the same
        // bitmap again.
        DeleteObject(*bitmap);
        *bitmap = 0;
    }
}

void ReleaseTextBuffers() {
    for (LPSTR* buffer : TextBuffers) {
        // The buffers must come from new[]. Deleting NULL does nothing, so this may run before
        // they are allocated, as at start-up, or twice.
        delete[] *buffer;
        *buffer = NULL;
    }
}

void ResetProgramState() {
    HWND* windows[] = {&MainWindow, &FileList,   &DirList,     &StatusPane,
                       &DriveField, &DropButton, &AboutButton, &QuitButton,
                       &FilterBox,  &DrivePopup, &DriveList,   &LegendWindow};
    for (HWND* window : windows) *window = 0;
    for (HBITMAP* bitmap : ProgramBitmaps) *bitmap = 0;
    ReleaseTextBuffers();
    ProgramInstance = 0;
    PreviousInstance = 0;
    DrivePopupOpen = FALSE;
    LegendOpen = FALSE;
    SuppressDropToggle = FALSE;
    LastFocusedControl = 0;
    KeyboardInUse = FALSE;
    ResourcesReleased = FALSE;
    DrivePopupClosing = FALSE;
    DirListContent = 0;
    FileListContent = 0;
    StatusPaneShown = 0;
    ListFont = 0;
    QUEST = 0;
}
