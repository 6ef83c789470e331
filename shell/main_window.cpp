#include "shell/main_window.h"

#include "browser/drive_selector.h"
#include "browser/follow_disk.h"
#include "browser/list_refresh.h"
#include "browser/navigation.h"
#include "common/app_state.h"
#include "details/program_launch.h"
#include "details/status_pane.h"
#include "shell/keyboard.h"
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

// The keys of the lists that do what the mouse does: Enter as a double click (starts the file,
// enters the directory), Backspace up to the parent directory. Returns -2 for a key done with,
// -1 for the list's own handling. (The keys of the whole main screen, Ctrl and a letter and F5
// among them, are the message loop's: shell/keyboard.h.)
static LRESULT RouteListKey(int vk, HWND list) {
    if (list != FileList && list != DirList) return -1;
    SuppressDropToggle = FALSE;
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
    }
    return -1;
}

// Activation leaves the default handling out (it would give MainWindow itself the focus); the
// control that had the focus when the activation went gets it back when it returns, so that
// after a dialog or another program the keys go on where they were. The focus is given back
// once the activation's cause has run its course (a click on a control focuses that control;
// a closing drive list's activation comes in the middle of such a focus change), and only when
// nothing has taken the focus by then. Only once the keyboard is in use: a mouse user's screen
// stays as it always was (the button clicked last showing no focus after its dialog).
static void GiveFocusBackSoon() {
    if (KeyboardInUse && LastControl()) PostMessage(MainWindow, WM_RESTOREFOCUS, 0, 0);
}

static void OnActivate(WPARAM state, LPARAM lParam) {
    SuppressDropToggle = FALSE;
    if (state == WA_INACTIVE)
        NoteFocusedControl();
    else if (!HIWORD(lParam))
        GiveFocusBackSoon();
}

static void RestoreFocus() {
    HWND focus = GetFocus();
    if (GetActiveWindow() != MainWindow || IsIconic(MainWindow) || (focus && focus != MainWindow)) return;
    if (LastControl()) SetFocus(LastControl());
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
            OnActivate(wParam, lParam);
            return 0;
        case WM_RESTOREFOCUS:
            RestoreFocus();
            return 0;
        case WM_SYSCOMMAND:
            // Alt+F4 ends Ruvex as the close box does.
            if ((wParam & 0xFFF0) == SC_CLOSE && !ResourcesReleased) {
                SendMessage(MainWindow, WM_COMMAND, 0, MAKELPARAM(QuitButton, 0));
                return 0;
            }
            // A minimised window keeps the focus itself, and stays active: the control that had
            // it (as the message loop saw it) gets it back when the window is restored.
            if ((wParam & 0xFFF0) == SC_RESTORE) GiveFocusBackSoon();
            break;
        case WM_PAINT:
            PaintMainWindow();
            return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
