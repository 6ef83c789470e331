#include "shell/main_window.h"

#include "browser/drive_selector.h"
#include "browser/follow_disk.h"
#include "browser/list_refresh.h"
#include "browser/navigation.h"
#include "common/app_state.h"
#include "details/program_launch.h"
#include "details/status_pane.h"
#include "skin/about_box.h"
#include "skin/bitmap_buttons.h"
#include "skin/main_paint.h"
#include "skin/skinned_window.h"

void QuitSequence() {
    SuppressDropToggle = FALSE;
    if (ResourcesReleased) return;
    ResourcesReleased = TRUE;
    DeleteProgramBitmaps();
    DestroyCursor(QUEST);
    QUEST = 0;
    ReleaseTextBuffers();
    DosWatchDirectory(MainWindow, NULL);
    PostQuitMessage(0);
}

// Returns TRUE when the command was consumed.
static BOOL RouteCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    HWND control = (HWND)LOWORD(lParam);
    WORD code = HIWORD(lParam);
    if (control == AboutButton) {
        SuppressDropToggle = FALSE;
        ShowAboutBox();
        return TRUE;
    }
    if (control == DropButton) {
        if (!SuppressDropToggle) ToggleDrivePopup();
        SuppressDropToggle = FALSE;
        return TRUE;
    }
    if (control == QuitButton) QuitSequence();
    if (control == DirList) {
        SuppressDropToggle = FALSE;
        if (code == LBN_DBLCLK && EnterDirectory()) return TRUE;
    }
    if (control == FileList) {
        SuppressDropToggle = FALSE;
        if (code == LBN_SELCHANGE) InvalidateRect(StatusPane, NULL, FALSE);
        if (code == LBN_DBLCLK) LaunchSelectedFile();
    }
    return FALSE;
}

// Ctrl and a letter: that drive made current, as a choice in the drive list does; a letter no
// drive has beeps. FALSE for any other key.
static BOOL DriveKey(int vk) {
    if (GetKeyState(VK_CONTROL) >= 0 || vk < 'A' || vk > 'Z') return FALSE;
    if (!ChooseDriveByLetter((char)vk)) MessageBeep(0);
    return TRUE;
}

// The keys of the lists that do what the mouse does: Enter as a double click (starts the file,
// enters the directory), Backspace up to the parent directory, F5 the lists refreshed keeping
// what they show, Ctrl and a letter that drive. Returns -2 for a key done with, -1 for the
// list's own handling.
static LRESULT RouteListKey(int vk, HWND list) {
    if (list != FileList && list != DirList) return -1;
    SuppressDropToggle = FALSE;
    if (DriveKey(vk)) return -2;
    switch (vk) {
        case VK_RETURN:
            if (list == FileList)
                LaunchSelectedFile();
            else
                EnterDirectory();
            return -2;
        case VK_BACK:
            EnterParentDirectory();
            return -2;
        case VK_F5:
            SendMessage(MainWindow, WM_DIRCHANGED, 0, 0);
            return -2;
    }
    return -1;
}

// Returns TRUE when the press was on a hot spot and consumed.
static BOOL PressCaption(HWND window, int x, int y) {
    switch (CaptionSpotAt(x, y, TRUE)) {
        case SpotClose:
            SendMessage(MainWindow, WM_COMMAND, 0, MAKELPARAM(QuitButton, 0));
            return TRUE;
        case SpotMove:
            SendMessage(MainWindow, WM_SYSCOMMAND, SC_MOVE + 2, 100);
            return TRUE;
        case SpotMinimize:
            SendMessage(MainWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return TRUE;
        case SpotNone:
            break;
    }
    return FALSE;
}

static void RouteDrawItem(const DRAWITEMSTRUCT* item) {
    if (item->hwndItem == AboutButton)
        DrawAboutButton(item->itemAction, item->itemState, item->hwndItem);
    else if (item->hwndItem == QuitButton)
        DrawQuitButton(item->itemAction, item->itemState, item->hwndItem);
    else if (item->hwndItem == DropButton)
        DrawDropButton(item->itemAction, item->itemState, item->hwndItem);
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // After the quit sequence the bitmaps and buffers are gone: paint nothing with them and
    // take no further command; the message loop is about to end.
    if (ResourcesReleased && (message == WM_PAINT || message == WM_COMMAND || message == WM_DRAWITEM ||
                              message == WM_FILTERCHANGED || message == WM_DIRCHANGED))
        return DefWindowProc(window, message, wParam, lParam);

    // Every press on the main screen asks its parent for the cursor first: a new press begins,
    // so a suppression left by an earlier press that ended without its command is over. The
    // press that closes the drive popup sets the flag only after this. The message goes on to
    // the default handling, which sets the cursor.
    if (message == WM_SETCURSOR && HIWORD(lParam) == WM_LBUTTONDOWN) SuppressDropToggle = FALSE;

    switch (message) {
        case WM_COMMAND:
            if (RouteCommand(window, wParam, lParam)) return 0;
            break;
        case WM_VKEYTOITEM:
            if (ResourcesReleased) break;
            return RouteListKey((int)wParam, (HWND)LOWORD(lParam));
        case WM_FILTERCHANGED:
            SuppressDropToggle = FALSE;
            RefreshLists(FALSE);
            return 0;
        case WM_DIRCHANGED:
            FollowDiskChange();
            // The pane shows the selected file's size as it is now: a download grows on screen.
            if (StatusPaneOutOfDate()) InvalidateRect(StatusPane, NULL, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            SuppressDropToggle = FALSE;
            if (PressCaption(window, (short)LOWORD(lParam), (short)HIWORD(lParam))) return 0;
            break;
        case WM_NCRBUTTONDOWN:
            SuppressDropToggle = FALSE;
            SendMessage(MainWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
            return 0;
        case WM_CTLCOLOR:
            return AnswerControlColor((HDC)wParam);
        case WM_DRAWITEM:
            RouteDrawItem((const DRAWITEMSTRUCT*)lParam);
            return 0;
        case WM_ACTIVATE:
            SuppressDropToggle = FALSE;
            return 0;
        case WM_PAINT:
            PaintMainWindow();
            return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
