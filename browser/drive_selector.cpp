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
    DriveList = CreateWindow("LISTBOX", "Message", WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 5,
                             5, 103, 150, DrivePopup, 0, ProgramInstance, NULL);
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
