#include "browser/follow_disk.h"

#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "common/text.h"

// What a list shows before a refill.
struct ListLook {
    int selected;
    int top;
    BOOL placeholder;  // it held only its placeholder
    BOOL pendingPaint;  // it was to be painted anyway
    char selectedText[DOS_MAX_NAME + 8];
};

// The fingerprint of a list's entries, in their order.
static unsigned long long ListContent(HWND list) {
    char text[DOS_MAX_NAME + 8];
    int count = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
    unsigned long long f = AddNumberToFingerprint(TextFingerprintStart, count);
    for (int i = 0; i < count; ++i) {
        if (!GetListText(list, i, text, sizeof text)) text[0] = '\0';
        f = AddToFingerprint(f, text);
    }
    return f | 1;
}

static void LookAt(HWND list, LPCSTR placeholder, ListLook* look) {
    look->selected = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    look->top = (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    look->selectedText[0] = '\0';
    if (look->selected >= 0) GetListText(list, look->selected, look->selectedText, sizeof look->selectedText);
    char first[DOS_MAX_NAME + 8];
    look->placeholder = SendMessage(list, LB_GETCOUNT, 0, 0) == 1 &&
                        GetListText(list, 0, first, sizeof first) && lstrcmp(first, placeholder) == 0;
    look->pendingPaint = GetUpdateRect(list, NULL, FALSE);
}

// The entry whose text is exactly text (the list's own search ignores case), or LB_ERR.
static int FindExactEntry(HWND list, LPCSTR text) {
    char found[DOS_MAX_NAME + 8];
    int start = -1;
    for (;;) {
        int index = (int)SendMessage(list, LB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)text);
        if (index == LB_ERR || index <= start) return LB_ERR;
        if (GetListText(list, index, found, sizeof found) && lstrcmp(found, text) == 0) return index;
        start = index;
    }
}

// After the refill: the same name selected (else the entry at its place), the same top index. A
// list that held only its placeholder, or holds only it now, stays as the refill settled it.
static void KeepLook(HWND list, LPCSTR placeholder, const ListLook* look) {
    char first[DOS_MAX_NAME + 8];
    int count = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
    BOOL placeholderNow = count == 1 && GetListText(list, 0, first, sizeof first) && lstrcmp(first, placeholder) == 0;
    if (look->placeholder || placeholderNow || count <= 0) return;
    int selected = -1;
    if (look->selected >= 0) {
        selected = FindExactEntry(list, look->selectedText);
        if (selected == LB_ERR) selected = look->selected < count ? look->selected : count - 1;
    }
    SendMessage(list, LB_SETCURSEL, (WPARAM)selected, 0);
    SendMessage(list, LB_SETTOPINDEX, (WPARAM)(look->top < count ? look->top : count - 1), 0);
}

// Turns drawing back on; a list whose entries, selection and top index are all as they were is
// not painted again (unless it was to be painted anyway).
static void RedrawIfChanged(HWND list, const ListLook* look, unsigned long long before, unsigned long long after) {
    BOOL same = before == after && look->selected == (int)SendMessage(list, LB_GETCURSEL, 0, 0) &&
                look->top == (int)SendMessage(list, LB_GETTOPINDEX, 0, 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    if (same && !look->pendingPaint) ValidateRect(list, NULL);
}

static void RefillKeepingLook() {
    ListLook dirs, files;
    LookAt(DirList, NoDirectoriesText, &dirs);
    LookAt(FileList, NoFilesText, &files);
    unsigned long long dirsBefore = DirListContent ? DirListContent : ListContent(DirList);
    unsigned long long filesBefore = FileListContent ? FileListContent : ListContent(FileList);
    SendMessage(DirList, WM_SETREDRAW, FALSE, 0);
    SendMessage(FileList, WM_SETREDRAW, FALSE, 0);
    BuildPatterns();
    FillLists(DirSpec, FileSpec);
    KeepLook(DirList, NoDirectoriesText, &dirs);
    KeepLook(FileList, NoFilesText, &files);
    DirListContent = ListContent(DirList);
    FileListContent = ListContent(FileList);
    RedrawIfChanged(DirList, &dirs, dirsBefore, DirListContent);
    RedrawIfChanged(FileList, &files, filesBefore, FileListContent);
}

// Cuts the last component off a DOS path ("C:\A\B" gives "C:\A", "C:\A" gives "C:\"); FALSE for
// a root, which has none.
static BOOL CutLastComponent(LPSTR path) {
    int length = lstrlen(path);
    if (length <= 3) return FALSE;
    int cut = length - 1;
    while (cut > 2 && path[cut] != '\\') --cut;
    path[cut > 2 ? cut : 3] = '\0';
    return TRUE;
}

// The drive's own folder has gone too: nothing can be listed.
static void ShowNothingListed(LPSTR root) {
    DosWatchDirectory(MainWindow, root);
    DirListContent = 0;
    FileListContent = 0;
    SendMessage(DirList, LB_RESETCONTENT, 0, 0);
    SendMessage(FileList, LB_RESETCONTENT, 0, 0);
    lstrcpy(Scratch, NoFilesText);
    SendMessage(FileList, LB_ADDSTRING, 0, (LPARAM)Scratch);
    InvalidateRect(StatusPane, NULL, FALSE);
}

void FollowDiskChange() {
    if (ResourcesReleased) return;
    char directory[DOS_MAX_PATH];
    if (DosGetCurrentDirectory(directory, sizeof directory) == 0) return;
    // Entering the current directory again tells whether it is still there.
    if (DosSetCurrentDirectory(directory)) {
        RefillKeepingLook();
        return;
    }
    while (CutLastComponent(directory)) {
        if (DosSetCurrentDirectory(directory)) {
            RefreshLists(TRUE);
            return;
        }
    }
    ShowNothingListed(directory);
}
