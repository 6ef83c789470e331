/*
 * Carries a control's events and colour requests to its parent through SendMessage, so the
 * parent's handler finishes before the control goes on. The font lookup falls back to the system
 * font, and the height measurement relies on it.
 */
#include "controls/notify.h"

namespace plat::controls {

bool NotifyParent(HWND hwnd, int code) {
    HWND parent = GetParent(hwnd);
    if (parent) {
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(WORD(GetDlgCtrlID(hwnd))),
                    MAKELPARAM(hwnd, code));
    }
    return IsWindow(hwnd) != FALSE;
}

ControlColors::ControlColors(HWND hwnd, HDC hdc, int type) {
    HWND parent = GetParent(hwnd);
    if (parent) {
        brush_ = static_cast<HBRUSH>(
            SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, type)));
    }
    if (!brush_) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        // owned_ records only a brush created here, so the destructor never deletes one the parent
        // returned.
        owned_ = brush_ = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    }
}

ControlColors::~ControlColors() {
    if (owned_) DeleteObject(owned_);
}

HFONT FontOrSystem(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int FontHeight(HWND hwnd, HFONT font) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return 16;
    HGDIOBJ old = SelectObject(hdc, FontOrSystem(font));
    TEXTMETRIC tm{};
    int height = GetTextMetrics(hdc, &tm) ? tm.tmHeight : 16;
    // The DC gets its former font back before it is released.
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return height > 0 ? height : 16;
}

}  // namespace plat::controls
