// Update regions, paint and window device contexts.
//
// Each window keeps its update region in client coordinates and a flag for its frame.
// Invalidating part of a window also invalidates the children under that part unless the window
// has WS_CLIPCHILDREN: the parent's paint (and erase) is not clipped around them, so they have to
// draw themselves again on top. WM_PAINT reaches parents before their children.
#include "core/screen.h"
#include "gdi/gdi.h"
#include "user/state.h"

namespace plat::user {

namespace {

Rect ClientBounds(const Window& w) { return {0, 0, w.client.Width(), w.client.Height()}; }

Rect ToRect(LPCRECT r) { return {r->left, r->top, r->right, r->bottom}; }

bool HasFrame(const Window& w) { return w.iconic || !(w.rect == w.client); }

// In seamless mode a window draws on its top-level window's layer, which is the size of that
// window; the desktop is not shown and draws nowhere.
uint16_t LayerFor(const Window& w) {
    if (!screen::Seamless() || w.desktop) return 0;
    Window* top = Win(TopLevelOf(w.handle));
    if (!top) return 0;
    screen::LayerFor(top->handle, top->rect.Width(), top->rect.Height());
    return top->handle;
}

}  // namespace

HDC CreateWindowDC(const Window& w, Point origin, Region clip) {
    const Point o = LayerOrigin(w);
    clip.Offset(-o.x, -o.y);
    return gdi::CreateScreenDC({origin.x - o.x, origin.y - o.y}, clip, w.handle, LayerFor(w));
}


void InvalidateClient(Window& w, const Region& clientArea, bool erase, bool children) {
    Region area = clientArea;
    area.Intersect(ClientBounds(w));
    if (area.Empty()) return;
    w.update.Unite(area);
    if (erase) w.erase = true;
    if (!children || (w.style & WS_CLIPCHILDREN)) return;
    for (uint16_t h : w.children) {
        Window* c = Win(h);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        Region part = area;
        part.Intersect(c->rect);
        if (part.Empty()) continue;
        Region frame = part;
        frame.Subtract(c->client);
        if (!frame.Empty() && HasFrame(*c)) c->ncDirty = true;
        part.Offset(-c->client.left, -c->client.top);
        InvalidateClient(*c, part, erase, true);
    }
}

void InvalidateScreenArea(Window& w, const Region& area) {
    const Rect client = ClientScreen(w);
    Region frame = area;
    frame.Subtract(client);
    if (!frame.Empty() && HasFrame(w)) w.ncDirty = true;
    Region inside = area;
    inside.Intersect(client);
    inside.Offset(-client.left, -client.top);
    // The children's own exposure is computed for each of them, so it is not passed down here.
    InvalidateClient(w, inside, true, false);
}

bool NeedsPaint(const Window& w) { return !w.update.Empty() && IsShown(w); }

void SendNcPaintIfNeeded(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w || !w->ncDirty) return;
    w->ncDirty = false;
    if (IsShown(*w)) SendMessage(hwnd, WM_NCPAINT, 0, 0);
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    if (hwnd == 0) hwnd = State().desktop;
    Window* w = Win(hwnd);
    if (!w) return;
    if (w->iconic) w->ncDirty = true;
    Region area(rect ? ToRect(rect) : ClientBounds(*w));
    InvalidateClient(*w, area, erase != FALSE, true);
}

void ValidateRect(HWND hwnd, LPCRECT rect) {
    Window* w = Win(hwnd);
    if (!w) return;
    if (!rect) {
        w->update.Clear();
    } else {
        w->update.Subtract(ToRect(rect));
    }
    if (w->update.Empty()) w->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    Rect b = w->update.Bounds();
    if (rect) *rect = {b.left, b.top, b.right, b.bottom};
    if (w->update.Empty()) {
        if (rect) *rect = {0, 0, 0, 0};
        return FALSE;
    }
    if (erase && w->erase) {
        HDC hdc = GetDC(hwnd);
        if (SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) && (w = Win(hwnd))) w->erase = false;
        ReleaseDC(hwnd, hdc);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Win(hwnd);
    if (!w || !ps) return 0;
    SendNcPaintIfNeeded(hwnd);
    if (!(w = Win(hwnd))) return 0;
    const Rect client = ClientScreen(*w);
    Region clip = VisibleRegion(*w, true);
    Region update = w->update;
    update.Offset(client.left, client.top);
    clip.Intersect(update);
    const bool erase = w->erase;
    const Rect bounds = w->update.Bounds();
    // Painting validates: whatever is invalidated during the paint is painted again after it.
    w->update.Clear();
    TipTextRepainted(hwnd, bounds);
    if (!(w = Win(hwnd))) return 0;
    w->erase = false;
    HDC hdc = CreateWindowDC(*w, {client.left, client.top}, clip);
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    ps->rcPaint = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    // fErase tells the program that it must erase the background itself: an erase was asked
    // for and WM_ERASEBKGND did not do it.
    ps->fErase = FALSE;
    if (erase && hdc) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc && plat::gdi::ScreenDCOwner(ps->hdc) == hwnd)
        plat::gdi::ReleaseScreenDC(ps->hdc);
}

HDC GetDC(HWND hwnd) {
    if (hwnd == 0) hwnd = State().desktop;
    Window* w = Win(hwnd);
    if (!w) return 0;
    const Rect client = ClientScreen(*w);
    return CreateWindowDC(*w, {client.left, client.top}, VisibleRegion(*w, true));
}

HDC GetWindowDC(HWND hwnd) {
    if (hwnd == 0) hwnd = State().desktop;
    Window* w = Win(hwnd);
    if (!w) return 0;
    const Rect r = ScreenRect(*w);
    return CreateWindowDC(*w, {r.left, r.top}, VisibleRegion(*w, false));
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (hwnd == 0) hwnd = State().desktop;
    if (!hdc || plat::gdi::ScreenDCOwner(hdc) != hwnd) return 0;
    return plat::gdi::ReleaseScreenDC(hdc) ? 1 : 0;
}

void UpdateWindow(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return;
    SendNcPaintIfNeeded(hwnd);
    if ((w = Win(hwnd)) && NeedsPaint(*w)) SendMessage(hwnd, WM_PAINT, 0, 0);
}
