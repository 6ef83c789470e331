#include "shell/keyboard.h"

#include "browser/drive_selector.h"
#include "browser/type_ahead.h"
#include "common/app_state.h"

// The focus order of Tab. The drop button (which a click focuses) and the open drive list stand
// for DriveField.
static int FocusPlace(HWND window, HWND* order, int count) {
    if ((window == DriveList && DriveList) || window == DropButton) window = DriveField;
    for (int i = 0; i < count; ++i)
        if (order[i] == window) return i;
    return -1;
}

static void MoveFocus(HWND from, BOOL backwards) {
    HWND order[] = {FileList, DirList, DriveField, FilterBox, AboutButton, QuitButton};
    const int count = (int)(sizeof order / sizeof order[0]);
    const int place = FocusPlace(from, order, count);
    int next = place < 0 ? (backwards ? count - 1 : 0) : (place + (backwards ? count - 1 : 1)) % count;
    ForgetTypeAhead();
    // Leaving the open drive list closes it; a key is no press on the drop button, so its next
    // command must open the list again.
    SetFocus(order[next]);
    SuppressDropToggle = FALSE;
}

static BOOL IsMainScreenWindow(HWND window) {
    if (!window || !IsWindow(window)) return FALSE;
    return window == MainWindow || IsChild(MainWindow, window) || window == DriveList;
}

HWND LastControl() {
    return LastFocusedControl && IsWindow(LastFocusedControl) && IsChild(MainWindow, LastFocusedControl)
               ? LastFocusedControl
               : 0;
}

// A key at MainWindow with no control focused goes to the control that had the focus last.
static void GiveKeyToLastControl(MSG* msg) {
    HWND control = LastControl() ? LastControl() : DirList;
    SetFocus(control);
    if (GetFocus() != control) return;
    msg->hwnd = control;
    msg->message = WM_KEYDOWN;
}

// The keys of every control of the main screen: Ctrl and a letter, F5. TRUE when acted on.
static BOOL ScreenKey(int vk, BOOL ctrl) {
    if (ctrl && vk >= 'A' && vk <= 'Z') {
        if (!ChooseDriveByLetter((char)vk)) MessageBeep(0);
        ForgetTypeAhead();
        return TRUE;
    }
    if (vk == VK_F5 && !ctrl) {
        SuppressDropToggle = FALSE;
        SendMessage(MainWindow, WM_DIRCHANGED, 0, 0);
        return TRUE;
    }
    return FALSE;
}

static BOOL KeyDown(HWND window, int vk, BOOL alt) {
    const BOOL ctrl = GetKeyState(VK_CONTROL) < 0;
    const BOOL shift = GetKeyState(VK_SHIFT) < 0;
    if (alt) {
        // Alt+F4 and the other system keys go on to the default handling.
        if (vk != VK_DOWN && vk != VK_UP) return FALSE;
        if (window == DriveField) OpenDriveListByKey();
        else if (window == DriveList) SelectDrive();
        else return FALSE;
        return TRUE;
    }
    if (vk == VK_TAB && !ctrl) {
        MoveFocus(window, shift);
        return TRUE;
    }
    if (window == DriveField && vk == VK_F4) {
        OpenDriveListByKey();
        return TRUE;
    }
    if ((window == AboutButton || window == QuitButton) && vk == VK_RETURN) {
        SendMessage(MainWindow, WM_COMMAND, 0, MAKELPARAM(window, BN_CLICKED));
        return TRUE;
    }
    return ScreenKey(vk, ctrl);
}

void NoteFocusedControl() {
    HWND focus = GetFocus();
    if (focus && IsChild(MainWindow, focus)) LastFocusedControl = focus;
}

// The first key shows the keyboard's cues: the focused control draws its mark now.
static void NoteKeyboardInUse() {
    if (KeyboardInUse) return;
    KeyboardInUse = TRUE;
    HWND focus = GetFocus();
    if (focus == FilterBox || focus == DriveField) InvalidateRect(focus, NULL, TRUE);
}

BOOL TranslateMainWindowKey(MSG* msg) {
    if (ResourcesReleased || !MainWindow || !IsWindowEnabled(MainWindow)) return FALSE;
    // Where the focus is as each message comes: a dialog's opening disables MainWindow, which
    // takes the focus from its control before the activation goes.
    NoteFocusedControl();
    const UINT message = msg->message;
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_CHAR) return FALSE;
    if (!IsMainScreenWindow(msg->hwnd)) return FALSE;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) NoteKeyboardInUse();
    const BOOL alt = (msg->lParam & (1L << 29)) != 0;
    if (msg->hwnd == MainWindow) {
        // With no control focused a key reaches the active window, as a system key; with the
        // focus on MainWindow itself (a focused control was destroyed) as a key.
        if (alt || message == WM_CHAR) return FALSE;
        GiveKeyToLastControl(msg);
        if (msg->hwnd == MainWindow) return FALSE;
    }
    if (msg->message == WM_CHAR)
        return (msg->hwnd == FileList || msg->hwnd == DirList) &&
               TypeAhead(msg->hwnd, (unsigned char)msg->wParam, (DWORD)msg->time);
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        return KeyDown(msg->hwnd, (int)msg->wParam, alt);
    return FALSE;
}
