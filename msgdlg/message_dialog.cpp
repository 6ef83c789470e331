#include "msgdlg/message_dialog.h"

#include "common/app_state.h"
#include "common/text.h"
#include "msgdlg/bevel.h"

char DialogCaption[kDialogTextMax + 1];
char DialogMessage[kDialogTextMax + 1];
short DialogResult = -1;

// The template of each kind, in MessageKind order.
static const LPCSTR KindTemplates[] = {"OK", "YESNO", "STOP", "INFO", "EXCLAMATION"};
static const int KindCount = sizeof KindTemplates / sizeof KindTemplates[0];

static const int MessageTextId = 101;

void InitMessageDialogs() {
    DialogCaption[0] = '\0';
    DialogMessage[0] = '\0';
    DialogResult = -1;
}

void CopyCutText(LPSTR buffer, int capacity, LPCSTR text) {
    int length = lstrlen(text);
    if (length > capacity - 1) {
        length = capacity - 1;
        // Cutting before a continuation byte would split a character: cut before its lead byte.
        while (length > 0 && IsUtf8ContinuationByte(text[length])) --length;
    }
    for (int i = 0; i < length; ++i) buffer[i] = text[i];
    buffer[length] = '\0';
}

short ShowMessageDialog(HWND owner, LPCSTR message, LPCSTR caption, int kind) {
    CopyCutText(DialogCaption, sizeof DialogCaption, caption);
    CopyCutText(DialogMessage, sizeof DialogMessage, message);
    // The templates are the owner's program's; a call without an owner (or with one that has
    // gone) takes this program's own, and the dialog stands alone on the screen.
    if (!IsWindow(owner)) owner = 0;
    HINSTANCE instance = owner ? (HINSTANCE)GetWindowWord(owner, GWW_HINSTANCE) : ProgramInstance;
    FARPROC procedure = MakeProcInstance((FARPROC)MessageDlgProc, instance);
    if (kind >= 0 && kind < KindCount)
        DialogBox(instance, KindTemplates[kind], owner, (DLGPROC)procedure);
    FreeProcInstance(procedure);
    return DialogResult;
}

static void InitMessageDialog(HWND dialog) {
    char* buffer = new char[kDialogTextMax + 1];
    lstrcpy(buffer, DialogCaption);
    SetWindowText(dialog, buffer);
    lstrcpy(buffer, DialogMessage);
    SetDlgItemText(dialog, MessageTextId, buffer);
    delete[] buffer;
}

// Black text with a transparent background; a white brush for edit fields, light grey for the
// rest. The background colour is black for every control but buttons.
static HBRUSH AnswerDialogColor(HDC hdc, WORD controlType) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    if (controlType != CTLCOLOR_BTN) SetBkColor(hdc, RGB(0, 0, 0));
    return (HBRUSH)GetStockObject(controlType == CTLCOLOR_EDIT ? WHITE_BRUSH : LTGRAY_BRUSH);
}

static void EraseMessageDialog(HWND dialog, HDC hdc) {
    FillBevelBackground(dialog, hdc);
    DrawRaisedEdge(dialog, hdc);
    PostMessage(dialog, WM_DIALOGPAINTED, 0, 0);
}

// Both buttons end the dialog with 1; which one it was is told by DialogResult.
static void CloseWithButton(HWND dialog, short button) {
    DialogResult = button;
    EndDialog(dialog, 1);
}

BOOL CALLBACK MessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitMessageDialog(dialog);
            return TRUE;
        case WM_DIALOGPAINTED:
            PostMessage(GetParent(dialog), WM_DIALOGPAINTED, 0, 0);
            return TRUE;
        case WM_CTLCOLOR:
            return (BOOL)AnswerDialogColor((HDC)wParam, HIWORD(lParam));
        case WM_ERASEBKGND:
            EraseMessageDialog(dialog, (HDC)wParam);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                CloseWithButton(dialog, 1);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                CloseWithButton(dialog, 2);
                return TRUE;
            }
            break;
    }
    return FALSE;
}
