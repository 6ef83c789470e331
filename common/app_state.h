// The application state: every window handle, text buffer, flag, the list font and the loaded
// bitmaps, shared by all procedures of the program.
#pragma once

#include "win16.h"

// Text buffers are sized for the host's limits: a full current-directory text, a separator, one
// directory entry and a pattern always fit, so no path is ever cut short.
constexpr int kPathBufferSize = DOS_MAX_PATH + DOS_MAX_NAME + 16;
constexpr int kDriveTextSize = 10;
// An entry of the file list (a host name of up to 255 bytes), "No selection" or a size text.
constexpr int kEntryTextSize = DOS_MAX_NAME + 32;

// Window handles
extern HWND MainWindow;
extern HWND FileList;
extern HWND DirList;
extern HWND StatusPane;
extern HWND DriveField;
extern HWND DropButton;
extern HWND AboutButton;
extern HWND QuitButton;
extern HWND FilterBox;
extern HWND DrivePopup;
extern HWND DriveList;
extern HWND LegendWindow;

extern HINSTANCE ProgramInstance;
// Whether a previous instance of the program runs (the handle passed at start-up); while one
// does, the classes are already registered.
extern HINSTANCE PreviousInstance;

// Text buffers, allocated at start-up and released by the quit sequence.
extern LPSTR Scratch;
extern LPSTR FileSpec;
extern LPSTR DirSpec;
extern LPSTR DriveText;
extern LPSTR EntryText;

// Flags
extern BOOL DrivePopupOpen;
extern BOOL LegendOpen;
extern BOOL SuppressDropToggle;
// Set by the quit sequence: from then on nothing draws with a released bitmap or touches a
// released buffer, and a further quit command releases nothing again.
extern BOOL ResourcesReleased;

extern HFONT ListFont;

// One handle per bitmap, named after its resource, and the question-mark cursor.
extern HBITMAP CHECK0, CHECK1, CBBOUT, CBBIN, QUITIN, QUITOUTF, QUITOUTNF, MAPIN, MAPOUTF, MAPOUTNF,
    BACKDROP, IRBACK, ABOUTBACK, ARCHIVE, VOLUME, SYSTEM, HIDDEN, DIRECTORY, READONLY, TOPBAR;
extern HCURSOR QUEST;

// Private message of the check box to the main window (the message dialog unit has its own).
#define WM_FILTERCHANGED (WM_USER + 53)
// Posted by the main window to itself on its activation: the focus goes back to the control
// that had it, unless something else took the focus meanwhile (shell/main_window.cpp).
#define WM_RESTOREFOCUS (WM_USER + 54)

// True while the drive popup is being closed on purpose, so that the list's own kill-focus
// notification, which its destruction sends, does not close it a second time.
extern BOOL DrivePopupClosing;

// Set by the first key the main screen gets, never cleared. Until then Ruvex looks and acts for
// the mouse exactly as it always did: no focus mark on the drive field or "exe only", and no
// focus given back after the activation returns. From then on the keyboard's cues show.
extern BOOL KeyboardInUse;

// The control of the main screen that had the focus last (as the message loop and the loss of
// the activation saw it): it gets the focus back when MainWindow is active again after a dialog,
// another program or being minimised, and a key that finds no control focused goes to it. 0
// until a control has had the focus.
extern HWND LastFocusedControl;

// Fingerprints of what the lists and the status pane show, so that a refill after a change on
// disk repaints only what it changed: of DirList's and FileList's entries as of their last
// refill from the disk (0: not known, they were filled another way since), and of what the
// status pane drew last (the directory, the name, the size and the attributes).
extern unsigned long long DirListContent;
extern unsigned long long FileListContent;
extern unsigned long long StatusPaneShown;

// Deletes every bitmap above and sets its handle to 0.
void DeleteProgramBitmaps();
// Releases the text buffers and sets them to NULL.
void ReleaseTextBuffers();

// Brings every variable above back to its start: no windows, bitmaps, cursor or font, flags
// false, the text buffers released (GDI objects are left to the platform's own reset).
// Start-up runs it first; tests run it between programs.
void ResetProgramState();
