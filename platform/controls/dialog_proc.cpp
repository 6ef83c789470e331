// The dialog class's procedure, DefDlgProc: the dialog procedure first, then what a dialog does
// by default. The background is filled with the brush that the dialog procedure gives for
// CTLCOLOR_DLG (the window colour when it gives none); closing the dialog presses its Cancel
// button; activation brings the focus back to the control that had it.
#include "controls/dialog.h"
#include "controls/notify.h"
#include "controls/window_data.h"

namespace plat::controls {

namespace {

WindowData<DialogState>& Dialogs() {
    static WindowData<DialogState> dialogs;
    return dialogs;
}

LRESULT EraseBackground(HWND dialog, HDC hdc) {
    HBRUSH brush = static_cast<HBRUSH>(
        SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELPARAM(dialog, CTLCOLOR_DLG)));
    if (!IsWindow(dialog)) return 1;
    RECT client;
    GetClientRect(dialog, &client);
    if (brush) {
        FillRect(hdc, &client, brush);
    } else {
        SysBrush window(COLOR_WINDOW);
        FillRect(hdc, &client, window);
    }
    return 1;
}

// WM_CLOSE presses Cancel: WM_COMMAND IDCANCEL is posted, with the Cancel button when there is
// one; a disabled Cancel button only beeps.
void Close(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
}

void SaveFocus(HWND dialog, DialogState& st) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) st.focusSave = focus;
}

// The focus goes back to the control that had it, else to the first one that can take it. A
// dialog without such a control keeps the focus itself.
void RestoreFocus(HWND dialog, DialogState& st) {
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) return;
    HWND target = st.focusSave;
    if (!target || !IsChild(dialog, target) || !CanTakeFocus(target))
        target = FirstFocusControl(dialog);
    if (target)
        DialogSetFocus(dialog, target);
    else if (focus != dialog)
        SetFocus(dialog);
}

void SetDefaultId(HWND dialog, DialogState& st, WPARAM id) {
    st.defId = static_cast<WORD>(id);
    UpdateDefaultButton(dialog);
}

void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = 0;
    if (LOWORD(lParam))
        target = static_cast<HWND>(wParam);
    else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target && IsChild(dialog, target)) DialogSetFocus(dialog, target);
}

LRESULT DefaultHandling(HWND dialog, DialogState& st, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_ERASEBKGND: return EraseBackground(dialog, static_cast<HDC>(w));
        case WM_CLOSE: Close(dialog); return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE)
                SaveFocus(dialog, st);
            else
                RestoreFocus(dialog, st);
            return 0;
        case WM_SETFOCUS: RestoreFocus(dialog, st); return 0;
        case WM_SHOWWINDOW:
            if (!w) SaveFocus(dialog, st);
            return DefWindowProc(dialog, msg, w, l);
        case DM_GETDEFID: return st.defId ? MAKELRESULT(st.defId, DC_HASDEFID) : 0;
        case DM_SETDEFID: SetDefaultId(dialog, st, w); return TRUE;
        case WM_NEXTDLGCTL: NextControl(dialog, w, l); return 0;
        case WM_GETFONT: return st.font;
        default: return DefWindowProc(dialog, msg, w, l);
    }
}

}  // namespace

std::shared_ptr<DialogState> FindDialog(HWND hwnd) { return Dialogs().Find(hwnd); }

std::shared_ptr<DialogState> DialogStateFor(HWND hwnd) {
    std::shared_ptr<DialogState> st = Dialogs().Find(hwnd);
    return st ? st : Dialogs().Create(hwnd);
}

void ForgetDialogs() { Dialogs().Clear(); }

LRESULT CALLBACK DialogWndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    return DefDlgProc(hwnd, msg, w, l);
}

}  // namespace plat::controls

using namespace plat::controls;

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM w, LPARAM l) {
    if (!IsWindow(dialog)) return 0;
    // Held for the whole call: the dialog may be destroyed while its procedure runs.
    std::shared_ptr<DialogState> st = DialogStateFor(dialog);
    if (msg == WM_NCDESTROY) {
        if (st->font) DeleteObject(st->font);
        st->font = 0;
        Dialogs().Remove(dialog);
        return DefWindowProc(dialog, msg, w, l);
    }
    if (st->proc) {
        // A dialog procedure's TRUE is the message's result: for WM_CTLCOLOR it is the brush.
        BOOL handled = st->proc(dialog, msg, w, l);
        if (handled || !IsWindow(dialog)) return handled;
    }
    return DefaultHandling(dialog, *st, msg, w, l);
}
