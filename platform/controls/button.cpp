// The button's window procedure: pressing with the mouse or the space bar, BN_CLICKED on
// release, and painting either itself (push buttons) or through its parent (owner draw).
#include "controls/button.h"

#include <string>

#include "controls/dialog.h"
#include "controls/notify.h"
#include "controls/window_data.h"

namespace plat::controls {

namespace {

// Keeps one ButtonState per window from WM_NCCREATE to WM_NCDESTROY; ButtonWndProc looks it up and
// passes it with the message to Handle. The mouse, key and focus handlers change the state, and
// Redraw shows the change, by invalidating a push button or by sending an owner-drawn one's parent
// WM_DRAWITEM at once. That message and SetFocus run other code, which may destroy the button, so
// handlers with more to do first check that it still exists.
struct ButtonState {
    HFONT font = 0;
    bool pushed = false;
    bool focused = false;
    bool tracking = false;  // the left button went down on the button and is held
    bool spaceDown = false;
};

// BM_GETSTATE bits.
constexpr LRESULT kStatePushed = 0x0004;
constexpr LRESULT kStateFocus = 0x0008;

WindowData<ButtonState>& Buttons() {
    static WindowData<ButtonState> buttons;
    return buttons;
}

DWORD TypeOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }
bool IsOwnerDraw(HWND hwnd) { return TypeOf(hwnd) == BS_OWNERDRAW; }

// Sends the parent WM_DRAWITEM for one drawing action. Returns whether the button still exists.
bool DrawItem(HWND hwnd, const ButtonState& st, UINT action) {
    HWND parent = GetParent(hwnd);
    if (!parent) return true;
    HDC hdc = GetDC(hwnd);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState = (st.pushed ? ODS_SELECTED : 0) | (st.focused ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    GetClientRect(hwnd, &dis.rcItem);
    SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    ReleaseDC(hwnd, hdc);
    return IsWindow(hwnd) != FALSE;
}

// A change of looks: owner-drawn buttons ask their parent at once, push buttons repaint.
bool Redraw(HWND hwnd, const ButtonState& st, UINT action) {
    if (IsOwnerDraw(hwnd)) return DrawItem(hwnd, st, action);
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

// An unchanged state returns early, so dragging about within the button sends the parent no
// repeated WM_DRAWITEM. False means that the button was destroyed while its parent drew it.
bool SetPushed(HWND hwnd, ButtonState& st, bool pushed) {
    if (st.pushed == pushed) return true;
    st.pushed = pushed;
    return Redraw(hwnd, st, ODA_SELECT);
}

bool Inside(HWND hwnd, LPARAM l) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The coordinates are signed 16-bit numbers: with the mouse captured, a pointer 5 pixels left
    // of the button gives 0xFFFB, which must read as -5 and not 65531.
    POINT p{static_cast<int16_t>(LOWORD(l)), static_cast<int16_t>(HIWORD(l))};
    return PtInRect(&rc, p) != FALSE;
}

void Click(HWND hwnd) { NotifyParent(hwnd, BN_CLICKED); }

void Paint(HWND hwnd, ButtonState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    if (IsOwnerDraw(hwnd)) {
        // Here BeginPaint and EndPaint only validate the update region, without which WM_PAINT
        // would keep coming. The parent then draws the whole button through the DC that DrawItem
        // gets, which is not clipped to that region.
        EndPaint(hwnd, &ps);
        DrawItem(hwnd, st, ODA_DRAWENTIRE);
        return;
    }
    {
        // The inner scope destroys colors before EndPaint gives back the DC it was built on.
        ControlColors colors(hwnd, hdc, CTLCOLOR_BTN);
        if (!IsWindow(hwnd)) return;
        RECT client;
        GetClientRect(hwnd, &client);
        int length = GetWindowTextLength(hwnd);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        GetWindowText(hwnd, text.data(), length + 1);
        PushButtonLook look{TypeOf(hwnd) == BS_DEFPUSHBUTTON, st.pushed, st.focused,
                            !IsWindowEnabled(hwnd)};
        HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(st.font));
        PaintPushButton(hdc, client, text.c_str(), look, colors.Brush());
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

void OnButtonDown(HWND hwnd, ButtonState& st) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return;
    }
    // With the capture, moves and the release arrive here even when the pointer is off the button.
    SetCapture(hwnd);
    st.tracking = true;
    SetPushed(hwnd, st, true);
}

void OnButtonUp(HWND hwnd, ButtonState& st, LPARAM l) {
    if (!st.tracking) return;
    st.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    // Worked out before SetPushed, which may destroy the window whose client area is needed. The
    // button is also drawn released before the parent hears of the click.
    bool inside = Inside(hwnd, l);
    if (SetPushed(hwnd, st, false) && inside) Click(hwnd);
}

// Capture or focus taken away while pressed: the press ends without a click.
void CancelPress(HWND hwnd, ButtonState& st) {
    // With both flags cleared, the key or button release that still follows finds no press to
    // finish and sends no BN_CLICKED.
    st.spaceDown = false;
    if (st.tracking && GetCapture() == hwnd) ReleaseCapture();
    st.tracking = false;
    SetPushed(hwnd, st, false);
}

void OnFocus(HWND hwnd, ButtonState& st, bool gained) {
    if (!gained) {
        // The press ends while focused is still set, so a pressed owner-drawn button gets
        // ODA_SELECT with ODS_FOCUS first, then ODA_FOCUS without it.
        CancelPress(hwnd, st);
        if (!IsWindow(hwnd)) return;
    }
    st.focused = gained;
    if (!Redraw(hwnd, st, ODA_FOCUS) || !gained) return;
    // In a dialog, a push button with the focus is the one that Enter presses.
    ButtonFocused(hwnd);
}

void OnKey(HWND hwnd, ButtonState& st, int vk, bool down) {
    if (vk != VK_SPACE) return;
    if (down) {
        // A held space bar repeats WM_KEYDOWN, and only the first counts. During a mouse press the
        // key is ignored, so one press cannot click twice.
        if (st.tracking || st.spaceDown) return;
        st.spaceDown = true;
        SetPushed(hwnd, st, true);
        return;
    }
    if (!st.spaceDown) return;
    st.spaceDown = false;
    if (SetPushed(hwnd, st, false)) Click(hwnd);
}

// Only the two push button types report that they can hold the dialog's default; an owner-drawn
// button answers as a plain button.
LRESULT DialogCode(HWND hwnd) {
    switch (TypeOf(hwnd)) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        default: return DLGC_BUTTON;
    }
}

// BM_SETSTYLE replaces the button's type (the low four style bits), as the dialog manager does
// when it moves the default from one push button to another.
void SetStyle(HWND hwnd, WPARAM style, bool redraw) {
    LONG old = GetWindowLong(hwnd, GWL_STYLE);
    // The other style bits must survive: 0x50010000 with style 1 becomes 0x50010001, still a
    // visible child with a tab stop.
    SetWindowLong(hwnd, GWL_STYLE, (old & ~0x0FL) | (style & 0x0F));
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT Handle(HWND hwnd, ButtonState& st, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
        case WM_PAINT: Paint(hwnd, st); return 0;
        case WM_SETFOCUS: OnFocus(hwnd, st, true); return 0;
        case WM_KILLFOCUS: OnFocus(hwnd, st, false); return 0;
        case WM_LBUTTONDOWN: OnButtonDown(hwnd, st); return 0;
        case WM_MOUSEMOVE:
            // Dragging off the button lets it up and dragging back pushes it in again, with the
            // press still going on.
            if (st.tracking) SetPushed(hwnd, st, Inside(hwnd, l));
            return 0;
        case WM_LBUTTONUP: OnButtonUp(hwnd, st, l); return 0;
        case WM_CANCELMODE: CancelPress(hwnd, st); return 0;
        case WM_KEYDOWN: OnKey(hwnd, st, w, true); return 0;
        case WM_KEYUP: OnKey(hwnd, st, w, false); return 0;
        case WM_GETDLGCODE: return DialogCode(hwnd);
        // Changes the look alone: tracking and spaceDown stay as they are, so this neither starts
        // a press nor ends one.
        case BM_SETSTATE: SetPushed(hwnd, st, w != 0); return 0;
        case BM_GETSTATE: return (st.pushed ? kStatePushed : 0) | (st.focused ? kStateFocus : 0);
        case BM_SETSTYLE: SetStyle(hwnd, w, LOWORD(l) != 0); return 0;
        case WM_SETFONT:
            st.font = static_cast<HFONT>(w);
            if (LOWORD(l)) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT: return st.font;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_SETTEXT: {
            // The default procedure stores the new text first, so that the repaint reads it.
            LRESULT r = DefWindowProc(hwnd, msg, w, l);
            InvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        default: return DefWindowProc(hwnd, msg, w, l);
    }
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE) Buttons().Create(hwnd);
    // Holding the shared pointer keeps the state alive until Handle returns, even if a message
    // sent from there destroys the window and a nested WM_NCDESTROY removes its entry.
    std::shared_ptr<ButtonState> st = Buttons().Find(hwnd);
    if (msg == WM_NCDESTROY) Buttons().Remove(hwnd);
    if (!st || msg == WM_NCDESTROY) return DefWindowProc(hwnd, msg, w, l);
    return Handle(hwnd, *st, msg, w, l);
}

void ForgetButtons() { Buttons().Clear(); }

}  // namespace plat::controls
