// The non-client area: the one-pixel border, the thick frame of dialog frames, the caption and
// the vertical scroll bar; their geometry, hit test and painting.
//
// A captioned window has its border, then a caption SM_CYCAPTION - 2 pixels tall, then a line in
// the frame colour, so that its client area starts SM_CYCAPTION pixels below a one-pixel border.
// Dialog frames (WS_DLGFRAME, and the modal frame of DS_MODALFRAME dialogs, which carry
// WS_EX_DLGMODALFRAME) and thick frames are SM_CXDLGFRAME (4) pixels wide: a line in the
// window-frame colour outside and one inside, with a two-pixel band of the active or inactive
// border colour between them. A caption sits inside such a frame, so its top edge is the frame's
// inner line.
// The vertical scroll bar overlaps the border on the right, top and bottom by one pixel, as the
// scroll bars of this system always have.
#include "gdi/gdi.h"
#include "user/state.h"

namespace plat::user {

namespace {

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }
bool HasCaption(const Window& w) { return HasCaption(w.style); }

bool HasThickFrame(DWORD style, DWORD exStyle) {
    return (style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME) ||
           ((style & WS_CAPTION) == WS_DLGFRAME);
}
bool HasThickFrame(const Window& w) { return HasThickFrame(w.style, w.exStyle); }

int FrameWidth(DWORD style, DWORD exStyle) {
    if (HasThickFrame(style, exStyle)) return GetSystemMetrics(SM_CXDLGFRAME);
    return (style & WS_BORDER) ? GetSystemMetrics(SM_CXBORDER) : 0;
}
int FrameWidth(const Window& w) { return FrameWidth(w.style, w.exStyle); }

// How far the client area's top lies below the window's top.
int ClientTopOffset(DWORD style, DWORD exStyle) {
    const int fw = FrameWidth(style, exStyle);
    return HasCaption(style) ? fw + GetSystemMetrics(SM_CYCAPTION) - 1 : fw;
}

// The caption bar inside the frame, in the window's own coordinates (parent client).
Rect CaptionRect(const Window& w) {
    const int fw = FrameWidth(w);
    return {w.rect.left + fw, w.rect.top + fw, w.rect.right - fw,
            w.rect.top + fw + GetSystemMetrics(SM_CYCAPTION) - 2};
}

Rect ScrollBarRect(const Window& w) {
    const int overlap = FrameWidth(w) > 0 ? 1 : 0;
    return {w.client.right, w.client.top - overlap, w.client.right + scrollbar::Width(),
            w.client.bottom + overlap};
}

Rect ToScreen(const Window& w, const Rect& r) {
    Point o = ParentOrigin(w);
    return r.Offset(o.x, o.y);
}

void Fill(HDC hdc, const Rect& r, int color) {
    RECT rc = {r.left, r.top, r.right, r.bottom};
    FillRect(hdc, &rc, gdi::SystemColorBrush(color));
}

// Fills the ring between outer and outer inset by width.
void FillRing(HDC hdc, const Rect& outer, int width, int color) {
    if (width <= 0) return;
    Fill(hdc, {outer.left, outer.top, outer.right, outer.top + width}, color);
    Fill(hdc, {outer.left, outer.bottom - width, outer.right, outer.bottom}, color);
    Fill(hdc, {outer.left, outer.top + width, outer.left + width, outer.bottom - width}, color);
    Fill(hdc, {outer.right - width, outer.top + width, outer.right, outer.bottom - width}, color);
}

void PaintFrame(HDC hdc, const Window& w, const Rect& screen) {
    const int fw = FrameWidth(w);
    if (fw == 0) return;
    if (!HasThickFrame(w)) {
        FillRing(hdc, screen, fw, COLOR_WINDOWFRAME);
        return;
    }
    // Dialog and thick frames: a frame-coloured line outside and inside, the border colour between.
    FillRing(hdc, screen, 1, COLOR_WINDOWFRAME);
    Rect inner{screen.left + 1, screen.top + 1, screen.right - 1, screen.bottom - 1};
    FillRing(hdc, inner, fw - 2, w.ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    Rect last{screen.left + fw - 1, screen.top + fw - 1, screen.right - fw + 1, screen.bottom - fw + 1};
    FillRing(hdc, last, 1, COLOR_WINDOWFRAME);
}

void PaintCaption(HDC hdc, const Window& w) {
    const Rect cap = ToScreen(w, CaptionRect(w));
    Fill(hdc, cap, w.ncActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(hdc, {cap.left, cap.bottom, cap.right, cap.bottom + 1}, COLOR_WINDOWFRAME);
    if (w.text.empty()) return;
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(w.ncActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DWORD extent = GetTextExtent(hdc, w.text.c_str(), int(w.text.size()));
    int x = cap.left + (cap.Width() - int(LOWORD(extent))) / 2;
    int y = cap.top + (cap.Height() - int(HIWORD(extent))) / 2;
    IntersectClipRect(hdc, cap.left, cap.top, cap.right, cap.bottom);
    TextOut(hdc, x, y, w.text.c_str(), int(w.text.size()));
    SelectObject(hdc, oldFont);
}

// A DC whose logical origin is the screen origin, clipped to what shows of the whole window.
HDC ScreenOriginDC(const Window& w) {
    return CreateWindowDC(w, {0, 0}, VisibleRegion(w, false));
}

}  // namespace

bool HasVisibleVScroll(const Window& w) { return (w.style & WS_VSCROLL) && w.vscroll.shown; }

Rect CalcClientFromWindow(const Window& w, const Rect& r) {
    const int fw = FrameWidth(w);
    Rect c{r.left + fw, r.top + ClientTopOffset(w.style, w.exStyle), r.right - fw, r.bottom - fw};
    if (HasVisibleVScroll(w)) c.right = r.right - fw - scrollbar::Width() + (fw > 0 ? 1 : 0);
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

int NonClientHitTest(const Window& w, Point p) {
    if (!ScreenRect(w).Contains(p)) return HTNOWHERE;
    if (w.iconic) return HTCAPTION;
    if (ClientScreen(w).Contains(p)) return HTCLIENT;
    if (HasVisibleVScroll(w) && ToScreen(w, ScrollBarRect(w)).Contains(p)) return HTVSCROLL;
    if (HasCaption(w) && ToScreen(w, CaptionRect(w)).Contains(p)) return HTCAPTION;
    return HTBORDER;
}

void PaintNonClient(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w || !IsShown(*w)) return;
    if (w->iconic) {
        PaintIcon(hwnd);
        return;
    }
    HDC hdc = ScreenOriginDC(*w);
    if (!hdc) return;
    PaintFrame(hdc, *w, ScreenRect(*w));
    if (HasCaption(*w)) PaintCaption(hdc, *w);
    if (HasVisibleVScroll(*w))
        scrollbar::Paint(hdc, ToScreen(*w, ScrollBarRect(*w)), w->vscroll, false, false);
    gdi::ReleaseScreenDC(hdc);
}

bool TrackScrollBar(uint16_t hwnd, Point p) {
    Window* w = Win(hwnd);
    if (!w || !HasVisibleVScroll(*w)) return false;
    scrollbar::Track(hwnd, ToScreen(*w, ScrollBarRect(*w)), p);
    return true;
}

scrollbar::ScrollBarState* VerticalScrollState(uint16_t hwnd) {
    Window* w = Win(hwnd);
    return w && (w->style & WS_VSCROLL) ? &w->vscroll : nullptr;
}

void ScrollBarVisibilityChanged(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w) return;
    const Rect old = w->client;
    RecalcClient(hwnd);
    if (!(w = Win(hwnd)) || old == w->client) return;
    w->ncDirty = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.Width(), w->client.Height()));
}

void RedrawScrollBar(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w || !HasVisibleVScroll(*w) || !IsShown(*w)) return;
    HDC hdc = ScreenOriginDC(*w);
    if (!hdc) return;
    scrollbar::Paint(hdc, ToScreen(*w, ScrollBarRect(*w)), w->vscroll, false, false);
    gdi::ReleaseScreenDC(hdc);
}

}  // namespace plat::user

using namespace plat::user;

void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return;
    const int fw = FrameWidth(style, exStyle);
    rect->left -= fw;
    rect->right += fw;
    rect->bottom += fw;
    // The platform draws no menu bars, so a menu adds nothing.
    rect->top -= ClientTopOffset(style, exStyle);
}

void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    AdjustWindowRectEx(rect, style, menu, 0);
}
