// The default window procedure: what a window does with the messages its own procedure leaves.
#include <cstring>

#include "core/colors.h"
#include "core/handles.h"
#include "gdi/gdi.h"
#include "user/state.h"

namespace plat::user {

namespace {

// Messages reach DefWindowProc, which finds the live window and either answers directly or hands
// over to a helper. Many helpers send further messages, so a caption press becomes WM_SYSCOMMAND
// and a close command becomes WM_CLOSE, and the window's own procedure can step in at each stage.
// Such a message may destroy the window, so a helper that needs it afterwards looks it up again by
// handle. Cursor and mouse activation questions go up to the parent first. Points are unpacked as
// signed words, so 0xFFF6 is -10, as needed left of or above the screen.
Point PointOf(LPARAM lParam) { return {int(int16_t(LOWORD(lParam))), int(int16_t(HIWORD(lParam)))}; }

// The class brush: a brush handle, or COLOR_x + 1 for a system colour.
HBRUSH ClassBrush(const Window& w) {
    HBRUSH b = w.cls->background;
    // A small value counts as a colour only if it is not the handle of a real brush. The desktop
    // class has COLOR_BACKGROUND + 1, which is 2, and so gets the brush of colour 1. 0 passes
    // through and means no brush.
    if (b > 0 && b <= kSystemColorCount && Handles().KindOf(b) != HandleKind::Brush)
        return gdi::SystemColorBrush(b - 1);
    return b;
}

// Fills just the clip box, the part that can be drawn on. The result 0 tells the sender that the
// background has not been erased.
LRESULT EraseBackground(const Window& w, HDC hdc) {
    HBRUSH brush = ClassBrush(w);
    if (!brush || !hdc) return 0;
    RECT r;
    GetClipBox(hdc, &r);
    FillRect(hdc, &r, brush);
    return 1;
}

LRESULT OnSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    // The parent decides first; a parent that sets the cursor ends the matter.
    if (w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // On its way up through the parents the message still names the window under the mouse, so
    // only that window sets a cursor here. It is looked up again because a parent's procedure may
    // have destroyed it.
    if (wParam != hwnd || !(w = Win(hwnd))) return FALSE;
    // HTERROR is -2 and arrives as 0xFFFE; without the signed cast it would read as 65534 and
    // never match.
    const int hit = int(int16_t(LOWORD(lParam)));
    const UINT mouse = HIWORD(lParam);
    const bool press = mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN;
    // A press on a window that takes no input (disabled, or behind a modal dialog) beeps.
    if (hit == HTERROR && press) MessageBeep(0);
    if (hit == HTCLIENT) {
        // Without a class cursor the present one stays, which leaves the choice to the program.
        if (!w->cls->cursor) return FALSE;
        SetCursorHandle(w->cls->cursor);
        return TRUE;
    }
    SetCursorHandle(ArrowCursor());
    return FALSE;
}

LRESULT OnMouseActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (w && w->parent) {
        // The first non-zero answer from above is final. If all leave it to this default, the
        // top-level window says MA_ACTIVATE and its children pass that on.
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
    }
    return MA_ACTIVATE;
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam) {
    // The low four bits can carry the hit code: SC_MOVE + HTCAPTION is 0xF012, and the mask brings
    // it back to 0xF010.
    switch (wParam & 0xFFF0) {
        case SC_MOVE: MoveDrag(hwnd); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE:
            if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        default: break;
    }
    return 0;
}

LRESULT OnNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    if (hit == HTCAPTION) {
        Window* w = Win(hwnd);
        // Clicking the caption of an inactive window activates it before the drag.
        if (w && !w->parent && GetActiveWindow() != TopLevelOf(hwnd)) Activate(hwnd, WA_CLICKACTIVE);
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
    } else if (hit == HTVSCROLL) {
        TrackScrollBar(hwnd, PointOf(lParam));
    }
    return 0;
}

LRESULT GetText(const Window& w, WPARAM max, LPARAM lParam) {
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || max == 0) return 0;
    // The size includes the terminator: with max 4, Hello is copied as Hel and 3 is returned. The
    // check for 0 above matters, since 0 - 1 would wrap to a huge size.
    size_t n = std::min(w.text.size(), size_t(max) - 1);
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = '\0';
    return LRESULT(n);
}

// The host window carries the title of the program's first top-level window.
void ShowTitleOnHost(HWND hwnd) {
    UserState& s = State();
    Window* w = Win(hwnd);
    if (!w || w->parent || w->desktop) return;
    // The title window keeps its role while it lives; after that, the next top-level window to be
    // created or given a text takes over.
    if (!Win(s.titleWindow)) s.titleWindow = hwnd;
    if (s.titleWindow == hwnd && host::Installed()) host::Current().SetTitle(w->text);
}

void SetText(HWND hwnd, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (!w) return;
    const char* text = reinterpret_cast<const char*>(lParam);
    w->text = text && !IS_INTRESOURCE(text) ? text : "";
    ShowTitleOnHost(hwnd);
    // WS_CAPTION is made of two style bits, so both must be set; a window with just a border would
    // pass a plain non-zero test.
    if (w->iconic || (w->style & WS_CAPTION) == WS_CAPTION) {
        w->ncDirty = true;
        SendNcPaintIfNeeded(hwnd);
    }
}

LRESULT OnCtlColor(WPARAM hdc) {
    SetBkColor(HDC(hdc), GetSysColor(COLOR_WINDOW));
    SetTextColor(HDC(hdc), GetSysColor(COLOR_WINDOWTEXT));
    return LRESULT(gdi::SystemColorBrush(COLOR_WINDOW));
}

void OnActivate(HWND hwnd, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) return;
    const HWND focus = GetFocus();
    // Focus already inside the window is left alone, so a child that has it does not lose it on
    // activation.
    if (!focus || !IsDescendant(hwnd, focus)) SetFocus(hwnd);
}

LRESULT OnNcActivate(HWND hwnd, WPARAM active) {
    Window* w = Win(hwnd);
    if (!w) return TRUE;
    w->ncActive = active != 0;
    w->ncDirty = true;
    SendNcPaintIfNeeded(hwnd);
    return TRUE;
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    // Beginning and ending the paint without drawing still clears the update region; otherwise
    // WM_PAINT would keep coming.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

}  // namespace

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            ShowTitleOnHost(hwnd);
            return TRUE;
        }
        case WM_NCCALCSIZE: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return 0;
            Rect c = CalcClientFromWindow(*w, {r->left, r->top, r->right, r->bottom});
            *r = {c.left, c.top, c.right, c.bottom};
            return 0;
        }
        case WM_NCHITTEST: return NonClientHitTest(*w, PointOf(lParam));
        case WM_NCPAINT: PaintNonClient(hwnd); return 0;
        case WM_NCACTIVATE: return OnNcActivate(hwnd, wParam);
        case WM_ACTIVATE: OnActivate(hwnd, wParam); return 0;
        case WM_ERASEBKGND: return EraseBackground(*w, HDC(wParam));
        case WM_ICONERASEBKGND: {
            Window* desktop = Win(State().desktop);
            return desktop ? EraseBackground(*desktop, HDC(wParam)) : 0;
        }
        case WM_PAINT: OnPaint(hwnd); return 0;
        case WM_SETCURSOR: return OnSetCursor(hwnd, wParam, lParam);
        case WM_MOUSEACTIVATE: return OnMouseActivate(hwnd, wParam, lParam);
        case WM_CTLCOLOR: return OnCtlColor(wParam);
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam);
        // Alt+F4 is the close command of the window's top-level window, as the system menu's
        // Close would be; a child hands it up (the top-level window decides what closing means).
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)))
                SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_NCLBUTTONDOWN: return OnNcLButtonDown(hwnd, wParam, lParam);
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION && w->iconic) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
            // A second quick press on a scroll bar is a press of its own.
            if (wParam == HTVSCROLL || wParam == HTHSCROLL) return OnNcLButtonDown(hwnd, wParam, lParam);
            return 0;
        case WM_GETTEXT: return GetText(*w, wParam, lParam);
        case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
        case WM_SETTEXT: SetText(hwnd, lParam); return TRUE;
        case WM_QUERYOPEN: return TRUE;
        // A list box asking its parent what a key does gets "the list's own handling".
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM: return -1;
        case WM_QUERYENDSESSION: return TRUE;
        default: return 0;
    }
}
