#include "browser/list_refresh.h"

#include "browser/type_ahead.h"

#include "common/app_state.h"
#include "common/text.h"

const char NoFilesText[] = "No files";
const char NoDirectoriesText[] = "No directories";

LPCSTR FilePattern() { return GetWindowWord(FilterBox, 0) == 1 ? "*.exe" : "*.*"; }

// Appends pattern to the directory in buffer, with a backslash between them unless the
// directory is a root (3 characters, "C:\").
static BOOL AppendPattern(LPSTR buffer, LPCSTR pattern) {
    if (lstrlen(buffer) != 3 && !AppendText(buffer, kPathBufferSize, "\\")) return FALSE;
    return AppendText(buffer, kPathBufferSize, pattern);
}

// Adds the placeholder to an empty list, or selects the first entry. LB_GETCOUNT's error result
// is not 0 and counts as a list with entries.
static void SettleList(HWND list, LPCSTR placeholder) {
    if (SendMessage(list, LB_GETCOUNT, 0, 0) == 0) {
        lstrcpy(Scratch, placeholder);
        SendMessage(list, LB_ADDSTRING, 0, (LPARAM)Scratch);
    } else {
        SendMessage(list, LB_SETCURSEL, 0, 0);
    }
}

void WatchCurrentDirectory() {
    char directory[DOS_MAX_PATH];
    if (DosGetCurrentDirectory(directory, sizeof directory) == 0) return;
    DosWatchDirectory(MainWindow, directory);
}

void FillLists(LPCSTR dirPattern, LPCSTR filePattern) {
    // The watch moves first, so that a change made while the lists are read is told as well.
    WatchCurrentDirectory();
    // What was typed was meant for the entries gone now.
    ForgetTypeAhead();
    DirListContent = 0;
    FileListContent = 0;
    SendMessage(DirList, LB_RESETCONTENT, 0, 0);
    SendMessage(DirList, LB_DIR, DIR_LIST_MASK, (LPARAM)dirPattern);
    SendMessage(FileList, LB_RESETCONTENT, 0, 0);
    SendMessage(FileList, LB_DIR, FILE_LIST_MASK, (LPARAM)filePattern);
    SettleList(FileList, NoFilesText);
    SettleList(DirList, NoDirectoriesText);
}

void BuildPatterns() {
    // A current directory that cannot be read gives empty patterns: the listings fail and the
    // lists show their placeholders.
    if (DosGetCurrentDirectory(FileSpec, kPathBufferSize) == 0) FileSpec[0] = '\0';
    lstrcpy(DirSpec, FileSpec);
    if (!AppendPattern(DirSpec, "*.*")) DirSpec[0] = '\0';
    if (!AppendPattern(FileSpec, FilePattern())) FileSpec[0] = '\0';
}

void RefreshLists(BOOL repaintStatusPane) {
    BuildPatterns();
    FillLists(DirSpec, FileSpec);
    if (repaintStatusPane) InvalidateRect(StatusPane, NULL, FALSE);
}
