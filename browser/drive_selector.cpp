#include "browser/drive_selector.h"

#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "common/text.h"
#include "msgdlg/bevel.h"
#include "skin/bitmap_draw.h"
#include "skin/skinned_window.h"

static const char PopupClassName[] = "SPLITIE";

// Destroys the list and the popup once; a request that arrives while they are being destroyed
// (the list's kill-focus notification sent by its own destruction) does nothing.
static void ClosePopupWindows() {
    if (DrivePopupClosing) return;
    DrivePopupClosing = TRUE;
    if (IsWindow(DriveList)) DestroyWindow(DriveList);
    if (IsWindow(DrivePopup)) DestroyWindow(DrivePopup);
    DriveList = 0;
    DrivePopup = 0;
    DrivePopupClosing = FALSE;
}

static void OpenDrivePopup() {
    DrivePopupOpen = TRUE;
    RECT r;
    GetWindowRect(MainWindow, &r);
    RegisterSkinClass(DrivePopupWndProc, PopupClassName, "");
    DrivePopup = CreateWindow(PopupClassName, "combo drop", WS_POPUP | WS_BORDER, r.left + 161,
                              r.top + 245, 115, 156, MainWindow, 0, ProgramInstance, NULL);
    ShowWindow(DrivePopup, SW_SHOWNORMAL);
    // LBS_WANTKEYBOARDINPUT: the popup hears of each key first, so that the arrows move in the
    // list without choosing (DriveListKey).
    DriveList = CreateWindow("LISTBOX", "Message",
                             WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_WANTKEYBOARDINPUT, 5, 5,
                             103, 150, DrivePopup, 0, ProgramInstance, NULL);
    SendMessage(DriveList, WM_SETFONT, (WPARAM)ListFont, TRUE);
    lstrcpy(Scratch, "*.*");
    SendMessage(DriveList, LB_DIR, DRIVE_LIST_MASK, (LPARAM)Scratch);
    // Selecting by message sends no selection change, so opening does not change the drive.
    SendMessage(DriveList, LB_SELECTSTRING, 0, (LPARAM)DriveText);
    ShowWindow(DriveList, SW_SHOWNORMAL);
    SetFocus(DriveList);
}

void ToggleDrivePopup() {
    if (DrivePopupOpen) {
        DrivePopupOpen = FALSE;
        ClosePopupWindows();
    } else {
        OpenDrivePopup();
    }
}

void SelectDrive() {
    int selected = (int)SendMessage(DriveList, LB_GETCURSEL, 0, 0);
    if (GetListText(DriveList, selected, Scratch, kDriveTextSize)) {
        lstrcpy(DriveText, Scratch);
        SetWindowText(DriveField, DriveText);
        // "[-c-]" names drive c:; making it current keeps that drive's own directory.
        char drive[3] = {DriveText[2], ':', '\0'};
        DosSetCurrentDirectory(drive);
        FillLists("*.*", FilePattern());
        InvalidateRect(StatusPane, NULL, FALSE);
    }
    ClosePopupWindows();
    DrivePopupOpen = FALSE;
    SuppressDropToggle = FALSE;
}

BOOL ChooseDriveByLetter(char letter) {
    char drive[3] = {letter, ':', '\0'};
    if (!DosSetCurrentDirectory(drive)) return FALSE;
    // Drives are written with the lower-case letter, as the drive list writes them.
    const char lower = letter >= 'A' && letter <= 'Z' ? (char)(letter - 'A' + 'a') : letter;
    wsprintf(DriveText, "[-%c-]", lower);
    SetWindowText(DriveField, DriveText);
    FillLists("*.*", FilePattern());
    InvalidateRect(StatusPane, NULL, FALSE);
    if (DrivePopupOpen) {
        ClosePopupWindows();
        DrivePopupOpen = FALSE;
    }
    SuppressDropToggle = FALSE;
    return TRUE;
}

void OpenDriveListByKey() {
    if (!DrivePopupOpen) OpenDrivePopup();
    SuppressDropToggle = FALSE;
}

void CloseDriveListByKey() {
    // The focus back on the field closes the popup through the list's loss of the focus, which
    // also takes the suppression of the drop button's next command: a key is no press on it.
    if (DrivePopupOpen) SetFocus(DriveField);
    SuppressDropToggle = FALSE;
}

// Where an arrow or a page key moves the drive list's selection to; -1 for any other key.
static int DriveListTarget(int vk) {
    const int count = (int)SendMessage(DriveList, LB_GETCOUNT, 0, 0);
    int selected = (int)SendMessage(DriveList, LB_GETCURSEL, 0, 0);
    if (count <= 0) return -1;
    if (selected == LB_ERR) selected = 0;
    RECT client;
    GetClientRect(DriveList, &client);
    const int rowHeight = (int)SendMessage(DriveList, LB_GETITEMHEIGHT, 0, 0);
    const int page = rowHeight > 0 && client.bottom / rowHeight > 1 ? client.bottom / rowHeight - 1 : 1;
    int target;
    switch (vk) {
        case VK_UP:
        case VK_LEFT: target = selected - 1; break;
        case VK_DOWN:
        case VK_RIGHT: target = selected + 1; break;
        case VK_PRIOR: target = selected - page; break;
        case VK_NEXT: target = selected + page; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        default: return -1;
    }
    return target < 0 ? 0 : target >= count ? count - 1 : target;
}

// The keys of the open drive list (its WM_VKEYTOITEM): the arrows and page keys move the
// selection without choosing, Enter and F4 choose the drive shown, Escape closes the list
// leaving the drive as it was. Every other key is the list's own (a letter chooses its drive).
static LRESULT DriveListKey(int vk) {
    const int target = DriveListTarget(vk);
    if (target >= 0) {
        SendMessage(DriveList, LB_SETCURSEL, target, 0);
        return -2;
    }
    switch (vk) {
        case VK_RETURN:
        case VK_F4:
            SelectDrive();
            return -2;
        case VK_ESCAPE:
            CloseDriveListByKey();
            return -2;
    }
    return -1;
}

static void PaintDrivePopup(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    DrawRaisedEdge(window, hdc);
    EndPaint(window, &ps);
}

LRESULT CALLBACK DrivePopupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            return 0;
        case WM_PAINT:
            PaintDrivePopup(window);
            return 0;
        case WM_CTLCOLOR:
            return AnswerControlColor((HDC)wParam);
        case WM_VKEYTOITEM:
            if (ResourcesReleased || (HWND)LOWORD(lParam) != DriveList) break;
            return DriveListKey((int)wParam);
        case WM_COMMAND:
            // After the quit sequence the buffers are gone; the popup only waits for the end.
            if (ResourcesReleased || (HWND)LOWORD(lParam) != DriveList) break;
            if (HIWORD(lParam) == LBN_KILLFOCUS) {
                if (DrivePopupClosing) return 0;
                ClosePopupWindows();
                DrivePopupOpen = FALSE;
                SuppressDropToggle = TRUE;
                return 0;
            }
            if (HIWORD(lParam) == LBN_SELCHANGE) SelectDrive();
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void DrawDropButton(UINT itemAction, UINT itemState, HWND button) {
    BOOL pressed = (itemAction & ODA_SELECT) && (itemState & ODS_SELECTED);
    DrawButtonImage(button, 1, 1, pressed ? CBBIN : CBBOUT);
}
