// The keyboard of dialogs: IsDialogMessage and the order of the controls.
//
// The controls of a dialog are in the order they were made (the dialog's children, first to
// last). Tab and Shift+Tab move the focus to the next or previous control with WS_TABSTOP; the
// arrow keys move it within the group of the focused control, which starts at a control with
// WS_GROUP (or the first control) and ends before the next one. Only controls that are shown,
// enabled and not statics take the focus. Enter sends WM_COMMAND with the id of the focused push
// button, else of the default button, else IDOK; Escape sends IDCANCEL, with the Cancel button's
// handle or 0 when the dialog has none. A letter that a control's text marks with '&' (typed
// alone, or with Alt) clicks that push button, or gives the focus to the control after a static
// that carries it. A control that asks for keys with WM_GETDLGCODE gets them instead.
#include <cctype>
#include <string>
#include <vector>

#include "controls/dialog.h"
#include "user/user.h"

namespace plat::controls {

namespace {

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
LRESULT DialogCode(HWND hwnd) { return SendMessage(hwnd, WM_GETDLGCODE, 0, 0); }

bool IsPushButton(HWND hwnd) {
    return (DialogCode(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The dialog's control that holds the focus (the focus itself or its ancestor), or 0.
HWND FocusedControl(HWND dialog) {
    HWND focus = GetFocus();
    while (focus && GetParent(focus) != dialog) {
        if (!IsChild(dialog, focus)) return 0;
        focus = GetParent(focus);
    }
    return focus;
}

ptrdiff_t IndexOf(const std::vector<HWND>& list, HWND hwnd) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == hwnd) return static_cast<ptrdiff_t>(i);
    return -1;
}

// Steps from index `from` (which may lie just outside the range) through the entries of list
// from begin to end in the given direction, wrapping, and ends at `from` itself; the first entry
// that accept() takes, or 0.
template <class F>
HWND Search(const std::vector<HWND>& list, ptrdiff_t from, ptrdiff_t begin, ptrdiff_t end,
            bool previous, F accept) {
    const ptrdiff_t n = end - begin;
    for (ptrdiff_t k = 1; k <= n; ++k) {
        ptrdiff_t i = from - begin + (previous ? -k : k);
        i = ((i % n) + n) % n + begin;
        if (accept(list[static_cast<size_t>(i)])) return list[static_cast<size_t>(i)];
    }
    return 0;
}

void SendCommand(HWND dialog, int id, HWND control) {
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(WORD(id)), MAKELPARAM(control, BN_CLICKED));
}

void PressEnter(HWND dialog) {
    HWND focus = FocusedControl(dialog);
    if (focus && IsPushButton(focus)) {
        SendCommand(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    SendCommand(dialog, id, GetDlgItem(dialog, id));
}

void MoveInGroup(HWND dialog, bool previous) {
    HWND focus = FocusedControl(dialog);
    if (!focus) return;
    bool anyGroup = false;
    for (HWND c : Controls(dialog)) anyGroup = anyGroup || (Style(c) & WS_GROUP);
    if (!anyGroup) return;
    HWND next = GetNextDlgGroupItem(dialog, focus, previous);
    if (next && next != focus) DialogSetFocus(dialog, next);
}

void MoveByTab(HWND dialog, bool previous) {
    HWND next = GetNextDlgTabItem(dialog, FocusedControl(dialog), previous);
    if (next) DialogSetFocus(dialog, next);
}

// The control whose text marks ch as its mnemonic, searched from the one after the focus on.
HWND MnemonicControl(HWND dialog, unsigned char ch) {
    if (!std::isprint(ch) || ch == ' ') return 0;
    std::vector<HWND> list = Controls(dialog);
    if (list.empty()) return 0;
    ptrdiff_t from = IndexOf(list, FocusedControl(dialog));
    auto marks = [ch](HWND c) {
        if (!(Style(c) & WS_VISIBLE) || !IsWindowEnabled(c)) return false;
        const bool noPrefix = (DialogCode(c) & DLGC_STATIC) && (Style(c) & SS_NOPREFIX);
        int length = GetWindowTextLength(c);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowText(c, text.data(), length + 1)));
        user::PrefixedText p = user::ParsePrefix(text, noPrefix);
        if (p.underline < 0) return false;
        unsigned char marked = static_cast<unsigned char>(p.text[static_cast<size_t>(p.underline)]);
        return std::tolower(marked) == std::tolower(ch);
    };
    return Search(list, from, 0, static_cast<ptrdiff_t>(list.size()), false, marks);
}

bool Mnemonic(HWND dialog, unsigned char ch) {
    HWND c = MnemonicControl(dialog, ch);
    if (!c) return false;
    const LRESULT code = DialogCode(c);
    if (code & DLGC_STATIC) {
        // A static names the control after it.
        std::vector<HWND> list = Controls(dialog);
        const ptrdiff_t n = static_cast<ptrdiff_t>(list.size());
        HWND next = Search(list, IndexOf(list, c), 0, n, false, CanTakeFocus);
        if (next) DialogSetFocus(dialog, next);
    } else if (code & DLGC_BUTTON) {
        DialogSetFocus(dialog, c);
        if (IsWindow(c)) SendCommand(dialog, GetDlgCtrlID(c), c);
    } else {
        DialogSetFocus(dialog, c);
    }
    return true;
}

// The dialog keys of a WM_KEYDOWN; false for a key that goes on to the control.
bool DialogKey(HWND dialog, WPARAM vk, LRESULT code) {
    switch (vk) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            MoveByTab(dialog, GetKeyState(VK_SHIFT) < 0);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            MoveInGroup(dialog, vk == VK_LEFT || vk == VK_UP);
            return true;
        case VK_RETURN: PressEnter(dialog); return true;
        case VK_ESCAPE: SendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL)); return true;
        default: return false;
    }
}

}  // namespace

bool CanTakeFocus(HWND control) {
    // The control's own visibility: the dialog itself is still hidden during WM_INITDIALOG.
    return (Style(control) & WS_VISIBLE) && IsWindowEnabled(control) &&
           !(DialogCode(control) & DLGC_STATIC);
}

HWND FirstFocusControl(HWND dialog) {
    if (HWND tab = GetNextDlgTabItem(dialog, 0, FALSE)) return tab;
    for (HWND c : Controls(dialog))
        if (CanTakeFocus(c)) return c;
    return 0;
}

void DialogSetFocus(HWND dialog, HWND control) {
    SetFocus(control);
    if (std::shared_ptr<DialogState> st = FindDialog(dialog); st && GetFocus() == control)
        st->focusSave = control;
    UpdateDefaultButton(dialog);
}

void UpdateDefaultButton(HWND dialog) {
    std::shared_ptr<DialogState> st = FindDialog(dialog);
    if (!st) return;
    HWND focus = FocusedControl(dialog);
    const bool pushFocused = focus && IsPushButton(focus);
    for (HWND c : Controls(dialog)) {
        const LRESULT code = DialogCode(c);
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        const bool isDefault =
            pushFocused ? c == focus : (st->defId != 0 && WORD(GetDlgCtrlID(c)) == st->defId);
        if (isDefault != ((code & DLGC_DEFPUSHBUTTON) != 0))
            SendMessage(c, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

void ButtonFocused(HWND button) {
    HWND parent = GetParent(button);
    if (parent && FindDialog(parent)) UpdateDefaultButton(parent);
}

}  // namespace plat::controls

using namespace plat::controls;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list = Controls(dialog);
    if (list.empty()) return 0;
    const ptrdiff_t n = static_cast<ptrdiff_t>(list.size());
    ptrdiff_t from = IndexOf(list, control);
    if (from < 0) from = previous ? n : -1;
    return Search(list, from, 0, n, previous != FALSE,
                  [](HWND c) { return (Style(c) & WS_TABSTOP) && CanTakeFocus(c); });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list = Controls(dialog);
    if (list.empty()) return 0;
    const ptrdiff_t n = static_cast<ptrdiff_t>(list.size());
    ptrdiff_t at = IndexOf(list, control);
    if (at < 0) at = 0;
    ptrdiff_t begin = at, end = at + 1;
    while (begin > 0 && !(Style(list[static_cast<size_t>(begin)]) & WS_GROUP)) --begin;
    while (end < n && !(Style(list[static_cast<size_t>(end)]) & WS_GROUP)) ++end;
    HWND next = Search(list, at, begin, end, previous != FALSE, CanTakeFocus);
    return next ? next : list[static_cast<size_t>(at)];
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    const UINT m = msg->message;
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
        const LRESULT code =
            SendMessage(msg->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg));
        const auto ch = static_cast<unsigned char>(msg->wParam);
        if (!(code & DLGC_WANTMESSAGE)) {
            if (m == WM_KEYDOWN && DialogKey(dialog, msg->wParam, code)) return TRUE;
            if (m == WM_CHAR && !(code & DLGC_WANTCHARS) && Mnemonic(dialog, ch)) return TRUE;
            if (m == WM_SYSCHAR && Mnemonic(dialog, ch)) return TRUE;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
