#include "browser/navigation.h"

#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "common/text.h"

BOOL DirectoryNameOfEntry(LPCSTR entry, LPSTR name) {
    // Directory entries are "[name]". A system entry is listed by its bare name, which may hold
    // brackets of its own ("p[sub]"): taking the text after such a bracket would name another
    // directory, so only an entry that is bracketed as a whole names one.
    int length = lstrlen(entry);
    if (length < 3 || entry[0] != '[' || entry[length - 1] != ']') return FALSE;
    for (int i = 0; i < length - 2; ++i) name[i] = entry[1 + i];
    name[length - 2] = '\0';
    return TRUE;
}

// Leaves DirList showing exactly one, unselected placeholder.
static void KeepPlaceholder() {
    SendMessage(DirList, LB_RESETCONTENT, 0, 0);
    lstrcpy(Scratch, NoDirectoriesText);
    SendMessage(DirList, LB_ADDSTRING, 0, (LPARAM)Scratch);
}

// FileSpec = the current directory, a backslash unless it is a root, and name. FALSE when the
// current directory cannot be read.
static BOOL BuildTargetPath(LPCSTR name) {
    if (DosGetCurrentDirectory(FileSpec, kPathBufferSize) == 0) return FALSE;
    if (lstrlen(FileSpec) != 3 && !AppendText(FileSpec, kPathBufferSize, "\\")) return FALSE;
    return AppendText(FileSpec, kPathBufferSize, name);
}

void EnterParentDirectory() {
    char current[kPathBufferSize];
    if (DosGetCurrentDirectory(current, kPathBufferSize) == 0 || lstrlen(current) == 3) return;
    if (BuildTargetPath("..")) DosSetCurrentDirectory(FileSpec);
    RefreshLists(TRUE);
}

BOOL EnterDirectory() {
    GetListText(DirList, 0, Scratch, kPathBufferSize);
    if (lstrcmp(Scratch, NoDirectoriesText) == 0) {
        KeepPlaceholder();
        return TRUE;
    }
    int selected = (int)SendMessage(DirList, LB_GETCURSEL, 0, 0);
    if (!GetListText(DirList, selected, Scratch, kPathBufferSize)) return FALSE;
    char name[DOS_MAX_NAME + 8];
    if (lstrlen(Scratch) >= (int)sizeof name || !DirectoryNameOfEntry(Scratch, name)) return FALSE;
    // A change that fails (no permission, vanished directory, a path beyond the host's limits)
    // leaves the current directory as it was, and the refresh lists it again.
    if (BuildTargetPath(name)) DosSetCurrentDirectory(FileSpec);
    RefreshLists(TRUE);
    return FALSE;
}
