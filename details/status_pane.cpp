#include "details/status_pane.h"

#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "common/text.h"
#include "details/legend.h"
#include "skin/bitmap_draw.h"

static const char NoSelectionText[] = "No selection";

int AttributeIconLayout(BYTE attributes, HBITMAP bitmaps[6], int xs[6]) {
    const struct {
        BYTE bit;
        HBITMAP bitmap;
    } rows[] = {{0x01, READONLY}, {0x02, HIDDEN},    {0x04, SYSTEM},
                {0x08, VOLUME},   {0x10, DIRECTORY}, {0x20, ARCHIVE}};
    int count = 0;
    int x = 214;
    for (const auto& row : rows) {
        if (!(attributes & row.bit)) continue;
        x += 27;
        bitmaps[count] = row.bitmap;
        xs[count] = x;
        ++count;
    }
    return count;
}

static void DrawPaneText(HDC hdc, int x, int y, LPCSTR text) { TextOut(hdc, x, y, text, lstrlen(text)); }

static void DrawCurrentDirectory(HDC hdc) {
    if (DosGetCurrentDirectory(FileSpec, kPathBufferSize) == 0) FileSpec[0] = '\0';
    LowerAsciiLetters(FileSpec);
    DrawPaneText(hdc, 6, 4, FileSpec);
}

// Draws the size and the attribute icons of the file named by EntryText. A file that has gone
// since the listing shows neither, never the figures of another file. Returns whether the file
// was found, and what of it in found.
static BOOL DrawFileDetails(HDC hdc, DOSFINDDATA* found) {
    if (!DosFindFirst(EntryText, 0x3F, found)) return FALSE;
    wsprintf(EntryText, "%ld bytes", (long)found->size);
    // Sizes beyond 4 GiB take more digits: the text stays inside its cell too.
    const RECT sizeCell = {111, 25, 233, 44};
    ExtTextOut(hdc, 114, 26, ETO_CLIPPED, &sizeCell, EntryText, (UINT)lstrlen(EntryText), NULL);
    HBITMAP bitmaps[6];
    int xs[6];
    int count = AttributeIconLayout(found->attrib, bitmaps, xs);
    // Drawn through the window's own context, so the icons are not limited to the update region.
    for (int i = 0; i < count; ++i) DrawAttributeIcon(StatusPane, xs[i], 26, bitmaps[i]);
    return TRUE;
}

// Puts the name of the selected file in name (kEntryTextSize bytes), or "No selection" when the
// list holds only its placeholder or nothing at all. Returns whether a file is named.
static BOOL ReadSelectedEntry(LPSTR name) {
    BOOL hasEntry = GetListText(FileList, 0, name, kEntryTextSize);
    if (!hasEntry || lstrcmp(name, NoFilesText) == 0) {
        lstrcpy(name, NoSelectionText);
        return FALSE;
    }
    // With no selection the text of entry 0 stays.
    int selected = (int)SendMessage(FileList, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR) GetListText(FileList, selected, name, kEntryTextSize);
    return TRUE;
}

// The fingerprint of what the pane shows for the directory text, the name, and the entry found
// (found null: none, no size and no icons).
static unsigned long long PaneFingerprint(LPCSTR directory, LPCSTR name, const DOSFINDDATA* found) {
    unsigned long long f = AddToFingerprint(TextFingerprintStart, directory);
    f = AddToFingerprint(f, name);
    if (found) {
        f = AddNumberToFingerprint(f, found->size);
        f = AddNumberToFingerprint(f, found->attrib + 1);
    }
    return f;
}

BOOL StatusPaneOutOfDate() {
    char directory[DOS_MAX_PATH];
    if (DosGetCurrentDirectory(directory, sizeof directory) == 0) directory[0] = '\0';
    LowerAsciiLetters(directory);
    char name[kEntryTextSize];
    DOSFINDDATA found;
    BOOL named = ReadSelectedEntry(name);
    BOOL exists = named && DosFindFirst(name, 0x3F, &found);
    return PaneFingerprint(directory, name, exists ? &found : NULL) != StatusPaneShown;
}

// Host names are long: the file name is kept inside its cell, so that it never runs into the
// size beside it.
static void DrawFileName(HDC hdc) {
    const RECT nameCell = {3, 25, 108, 44};
    ExtTextOut(hdc, 6, 26, ETO_CLIPPED, &nameCell, EntryText, (UINT)lstrlen(EntryText), NULL);
}

void PaintStatusPane() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(StatusPane, &ps);
    DrawBitmap(hdc, 0, 0, BACKDROP);
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    SelectObject(hdc, ListFont);
    DrawCurrentDirectory(hdc);
    DOSFINDDATA found;
    BOOL foundFile = FALSE;
    // EntryText is the name until the size is written into it.
    char name[kEntryTextSize];
    BOOL named = ReadSelectedEntry(EntryText);
    lstrcpy(name, EntryText);
    if (named) {
        DrawFileName(hdc);
        foundFile = DrawFileDetails(hdc, &found);
    } else {
        DrawPaneText(hdc, 6, 27, EntryText);
    }
    StatusPaneShown = PaneFingerprint(FileSpec, name, foundFile ? &found : NULL);
    EndPaint(StatusPane, &ps);
}

LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            SuppressDropToggle = FALSE;
            if (!ResourcesReleased) OpenLegend();
            break;
        case WM_PAINT:
            if (ResourcesReleased) break;
            PaintStatusPane();
            return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
