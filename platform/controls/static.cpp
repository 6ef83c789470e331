// The "STATIC" class: text (left, centred or right, word-wrapped, as DrawText lays it out) or an
// icon, on the background that the parent chooses with WM_CTLCOLOR. Statics let mouse input
// through to what lies below.
#include "controls/static.h"

#include <string>

#include "controls/notify.h"
#include "controls/window_data.h"

namespace plat::controls {

namespace {

struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
};

WindowData<StaticState>& Statics() {
    static WindowData<StaticState> statics;
    return statics;
}

DWORD Kind(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F; }

// The DrawText format of a text style: every kind but SS_LEFTNOWORDWRAP and SS_SIMPLE breaks
// its lines between words to fit the control's width.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    switch (style & 0x0F) {
        case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
        case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
        case SS_LEFTNOWORDWRAP: return format | DT_LEFT;
        case SS_SIMPLE: return format | DT_LEFT | DT_SINGLELINE;
        default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

void DrawTextLines(HWND hwnd, HDC hdc, RECT client) {
    int length = GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), length + 1)));
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &client, TextFormat(style));
}

void Paint(HWND hwnd, const StaticState& st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return;
    {
        ControlColors colors(hwnd, hdc, CTLCOLOR_STATIC);
        if (!IsWindow(hwnd)) return;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, colors.Brush());
        if (Kind(hwnd) == SS_ICON) {
            if (st.icon) DrawIcon(hdc, 0, 0, st.icon);
        } else {
            HGDIOBJ oldFont = SelectObject(hdc, FontOrSystem(st.font));
            DrawTextLines(hwnd, hdc, client);
            SelectObject(hdc, oldFont);
        }
    }
    EndPaint(hwnd, &ps);
}

// An icon static takes the icon's size (SM_CXICON x SM_CYICON) whatever size it was made with,
// so the icon shows whole at its top-left corner.
void FitIcon(HWND hwnd) {
    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnCreate(HWND hwnd, StaticState& st, const CREATESTRUCT* cs) {
    if (Kind(hwnd) != SS_ICON || !cs || !cs->lpszName || !*cs->lpszName) return;
    st.icon = LoadIcon(cs->hInstance, cs->lpszName);
    if (st.icon) FitIcon(hwnd);
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE) Statics().Create(hwnd);
    std::shared_ptr<StaticState> st = Statics().Find(hwnd);
    if (msg == WM_NCDESTROY) Statics().Remove(hwnd);
    if (!st || msg == WM_NCDESTROY) return DefWindowProc(hwnd, msg, w, l);
    switch (msg) {
        case WM_CREATE: OnCreate(hwnd, *st, reinterpret_cast<const CREATESTRUCT*>(l)); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT fills the background itself
        case WM_PAINT: Paint(hwnd, *st); return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, msg, w, l);
            Repaint(hwnd);
            return r;
        }
        case WM_ENABLE: Repaint(hwnd); return 0;
        case WM_SETFONT:
            st->font = static_cast<HFONT>(w);
            if (LOWORD(l)) Repaint(hwnd);
            return 0;
        case WM_GETFONT: return st->font;
        case STM_SETICON: {
            HICON old = st->icon;
            st->icon = static_cast<HICON>(w);
            if (st->icon && Kind(hwnd) == SS_ICON) FitIcon(hwnd);
            Repaint(hwnd);
            return old;
        }
        case STM_GETICON: return st->icon;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_GETDLGCODE: return DLGC_STATIC;
        default: return DefWindowProc(hwnd, msg, w, l);
    }
}

void ForgetStatics() { Statics().Clear(); }

}  // namespace plat::controls
