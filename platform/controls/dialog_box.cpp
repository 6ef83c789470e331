// Modal dialogs: DialogBox builds a dialog from its template and runs it until EndDialog.
//
// Building: the template's x and y are the client area's top-left corner, in dialog units from
// the owner's client origin (the screen's with DS_ABSALIGN or without an owner), and cx and cy
// are the client area's size; the frame and caption are added around it, so that what the
// dialog paints lies exactly where the template puts it. A dialog unit is a quarter of the base
// width and an eighth of the base height: with the system font (base units 8 x 16) 2 pixels both
// ways. DS_MODALFRAME gives the modal frame (WS_EX_DLGMODALFRAME). The dialog is made hidden,
// then its controls in template order; without DS_SETFONT they draw in the system font, with it
// the dialog and every control get WM_SETFONT with the template's font (bold, as dialog fonts
// are here) and the units follow that font. Then the dialog procedure gets WM_INITDIALOG with
// the control the focus would go to first; when it returns TRUE the focus goes there.
//
// Running: the owner is disabled (a press on it only beeps), the dialog shown and activated,
// and a loop of its own takes messages through IsDialogMessage until EndDialog. EndDialog
// enables the owner again and hides the dialog, which gives the activation back to the owner;
// the loop then ends and the dialog is destroyed. WM_QUIT ends the loop too: it is posted again
// for the loop outside, and DialogBox returns 0. So does a dialog destroyed from outside (its
// owner closed by the host's quit).
#include <memory>
#include <string>

#include "controls/dialog.h"
#include "formats/dialog_template.h"
#include "res/res.h"

namespace plat::controls {

namespace {

constexpr int kSystemBaseX = 8;
constexpr int kSystemBaseY = 16;

bool LoadTemplate(HINSTANCE instance, LPCSTR name, formats::DialogTemplate* out) {
    const res::ResourceEntry* entry = res::FindResource(instance, res::ResourceType::Dialog, name);
    return entry && formats::ParseDialogTemplate(entry->data, entry->size, out);
}

struct BaseUnits {
    int x = kSystemBaseX;
    int y = kSystemBaseY;
};

// The template's own font (DS_SETFONT) or 0, and the base units it gives: the average width of
// the letters and the cell height.
HFONT TemplateFont(const formats::DialogTemplate& t, BaseUnits* units) {
    if (!(t.style & DS_SETFONT) || t.fontSize <= 0) return 0;
    HFONT font = CreateFont(-(t.fontSize * 96 + 36) / 72, 0, 0, 0, FW_BOLD, 0, 0, 0,
                            DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH,
                            t.fontFace.c_str());
    if (!font) return 0;
    HDC hdc = GetDC(0);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int width = LOWORD(GetTextExtent(hdc, kLetters, 52));
    SelectObject(hdc, old);
    ReleaseDC(0, hdc);
    if (width > 0 && tm.tmHeight > 0) *units = {(width / 26 + 1) / 2, tm.tmHeight};
    return font;
}

// Multiplies before dividing, so that units of any base give whole pixels the same way.
RECT ToPixels(const BaseUnits& u, int x, int y, int cx, int cy) {
    RECT r{x * u.x / 4, y * u.y / 8, 0, 0};
    r.right = r.left + cx * u.x / 4;
    r.bottom = r.top + cy * u.y / 8;
    return r;
}

bool CreateControls(HWND dialog, HINSTANCE instance, const formats::DialogTemplate& t,
                    DialogState& st) {
    const BaseUnits units{st.baseX, st.baseY};
    for (const formats::DialogItemTemplate& item : t.items) {
        const RECT r = ToPixels(units, item.x, item.y, item.cx, item.cy);
        const DWORD style = (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
        HWND control = CreateWindow(item.className.c_str(), item.text.c_str(), style, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, dialog,
                                    static_cast<HMENU>(item.id & 0xFFFF), instance, nullptr);
        if (!control || !IsWindow(dialog)) return false;
        if (st.font) SendMessage(control, WM_SETFONT, st.font, FALSE);
        if (!st.defId && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            st.defId = static_cast<WORD>(item.id);
    }
    return true;
}

// The window rectangle of the dialog: its client area where the template puts it, with the frame
// around it.
RECT WindowRect(const formats::DialogTemplate& t, const BaseUnits& units, HWND owner,
                DWORD style, DWORD exStyle) {
    RECT r = ToPixels(units, t.x, t.y, t.cx, t.cy);
    if (owner && !(t.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&r, origin.x, origin.y);
    }
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return r;
}

// Makes the dialog, hidden, with its controls, and sends WM_INITDIALOG; 0 on failure.
HWND CreateFromTemplate(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    formats::DialogTemplate t;
    if (!LoadTemplate(instance, name, &t) || (owner && !IsWindow(owner))) return 0;
    const DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    const DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    BaseUnits units;
    HFONT font = TemplateFont(t, &units);
    const RECT r = WindowRect(t, units, owner, style, exStyle);
    const std::string cls = t.className.empty() ? kDialogClass : t.className;
    HWND dialog = CreateWindowEx(exStyle, cls.c_str(), t.caption.c_str(), style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, owner, 0, instance, nullptr);
    if (!dialog) {
        if (font) DeleteObject(font);
        return 0;
    }
    std::shared_ptr<DialogState> st = DialogStateFor(dialog);
    st->proc = proc;
    st->font = font;
    st->baseX = units.x;
    st->baseY = units.y;
    if (font) SendMessage(dialog, WM_SETFONT, font, FALSE);
    if (!IsWindow(dialog) || !CreateControls(dialog, instance, t, *st)) {
        DestroyWindow(dialog);
        return 0;
    }
    HWND first = FirstFocusControl(dialog);
    if (SendMessage(dialog, WM_INITDIALOG, first, param) && first && IsChild(dialog, first))
        st->focusSave = first;  // the focus goes there when the dialog is activated, as it is shown
    return IsWindow(dialog) ? dialog : 0;
}

// Gives the activation back to the owner and takes the dialog off the screen.
void Dismiss(HWND dialog, DialogState& st) {
    if (st.ownerWasEnabled && IsWindow(st.owner)) EnableWindow(st.owner, TRUE);
    st.ownerWasEnabled = false;
    if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
}

int RunModal(HWND dialog) {
    std::shared_ptr<DialogState> st = FindDialog(dialog);
    if (!st) return -1;
    st->owner = GetWindow(dialog, GW_OWNER);
    if (!st->ended) {
        st->ownerWasEnabled = st->owner && IsWindowEnabled(st->owner);
        if (st->ownerWasEnabled) EnableWindow(st->owner, FALSE);
        if (IsWindow(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    }
    MSG msg;
    while (IsWindow(dialog) && !st->ended) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    Dismiss(dialog, *st);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return st->ended ? st->result : 0;
}

}  // namespace

}  // namespace plat::controls

using namespace plat::controls;

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam) {
    HWND dialog = CreateFromTemplate(instance, templateName, owner, dialogProc, initParam);
    return dialog ? RunModal(dialog) : -1;
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

void EndDialog(HWND dialog, int result) {
    std::shared_ptr<DialogState> st = FindDialog(dialog);
    if (!st || st->ended) return;
    st->ended = true;
    st->result = result;
    Dismiss(dialog, *st);
}

DWORD GetDialogBaseUnits() { return static_cast<DWORD>(MAKELONG(kSystemBaseX, kSystemBaseY)); }

void MapDialogRect(HWND dialog, LPRECT rect) {
    std::shared_ptr<DialogState> st = FindDialog(dialog);
    if (!st || !rect) return;
    const BaseUnits u{st->baseX, st->baseY};
    *rect = {rect->left * u.x / 4, rect->top * u.y / 8, rect->right * u.x / 4,
             rect->bottom * u.y / 8};
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && max > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(control, buffer, max);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}
