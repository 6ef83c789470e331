// Where windows are: coordinates, z-order, visibility, visible regions, and the exposure of
// what a change uncovers.
#include <algorithm>

#include "core/screen.h"
#include "user/state.h"

namespace plat::user {

// Decided by the parent link, not by style bits. An owned window without a parent is still
// top-level.
bool IsChildStyle(const Window& w) { return w.parent != 0; }

// Climbs parent links only, never owner links. The result is 0 when the handle is dead or a parent
// on the way up no longer exists.
uint16_t TopLevelOf(uint16_t hwnd) {
    Window* w = Win(hwnd);
    while (w && w->parent) w = Win(w->parent);
    return w ? w->handle : 0;
}

// A window counts as its own descendant. MoveFocusAway and EnableWindow rely on that to drop a
// capture or focus held by the window itself and not just by a child.
bool IsDescendant(uint16_t ancestor, uint16_t hwnd) {
    for (Window* w = Win(hwnd); w; w = Win(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

// The rectangles of a child are stored relative to its parent's client area. This and ClientScreen
// call each other up the chain until a window has no parent and the origin is 0,0. With a
// top-level client area at 10,30, a child at 5,5 lands on screen at 15,35.
Point ParentOrigin(const Window& w) {
    Window* p = Win(w.parent);
    if (!p) return {};
    Rect c = ClientScreen(*p);
    return {c.left, c.top};
}

Rect ScreenRect(const Window& w) {
    Point o = ParentOrigin(w);
    return w.rect.Offset(o.x, o.y);
}

Rect ClientScreen(const Window& w) {
    Point o = ParentOrigin(w);
    return w.client.Offset(o.x, o.y);
}

// A minimised window still counts as shown, since its icon is; a minimised or hidden ancestor
// hides everything beneath it.
bool IsShown(const Window& w) {
    if (!(w.style & WS_VISIBLE)) return false;
    for (Window* p = Win(w.parent); p; p = Win(p->parent))
        if (!(p->style & WS_VISIBLE) || p->iconic) return false;
    return true;
}

// The list is the live one, topmost window first, so edits through the pointer change the z-order.
// It is null for the desktop and for a child whose parent is gone.
std::vector<uint16_t>* SiblingList(const Window& w) {
    if (w.desktop) return nullptr;
    if (Window* p = Win(w.parent)) return &p->children;
    return w.parent ? nullptr : &State().topLevels;
}

namespace {

// Removes from reg the shown windows of list that lie above `self`.
void SubtractAbove(Region& reg, const std::vector<uint16_t>& list, uint16_t self) {
    for (uint16_t h : list) {
        // The list runs from the top down, so whatever follows self lies below it and cannot cover
        // it.
        if (h == self) return;
        if (Window* o = Win(h); o && (o->style & WS_VISIBLE)) reg.Subtract(ScreenRect(*o));
    }
}

void AddSubtree(uint16_t h, std::vector<uint16_t>& out) {
    Window* w = Win(h);
    if (!w) return;
    out.push_back(h);
    // Children are walked backwards so that the topmost comes last: with children {A, B} and A on
    // top, the output is the window, B, A.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) AddSubtree(*it, out);
}

}  // namespace

// Subtracting this from screen coordinates gives layer coordinates. Outside seamless mode it is
// 0,0, which makes the conversions do nothing.
Point LayerOrigin(const Window& w) {
    if (!screen::Seamless()) return {};
    Window* top = Win(TopLevelOf(w.handle));
    return top && !top->desktop ? Point{top->rect.left, top->rect.top} : Point{};
}

// The result is in screen coordinates in both modes. It starts as the window's own rectangle and
// only ever shrinks.
Region VisibleRegion(const Window& w, bool clientOnly) {
    // Top-level windows do not hide one another in seamless mode: each has its own layer, and
    // the host stacks them. A window is then bounded by its top-level window instead of the
    // screen.
    const bool seamless = screen::Seamless();
    if (seamless && w.desktop) return {};
    Window* top = seamless ? Win(TopLevelOf(w.handle)) : nullptr;
    const Rect screenBounds = top ? top->rect : screen::Pixels().Bounds();
    if (w.desktop) {
        Region reg(screenBounds);
        for (uint16_t h : State().topLevels)
            if (Window* o = Win(h); o && (o->style & WS_VISIBLE)) reg.Subtract(ScreenRect(*o));
        return reg;
    }
    if (!IsShown(w) || (clientOnly && w.iconic)) return {};
    Region reg((clientOnly ? ClientScreen(w) : ScreenRect(w)).Intersect(screenBounds));
    const Window* c = &w;
    // Each level clips to the parent's client area and then removes the siblings that lie above
    // the branch being climbed. When the loop ends, c is the top-level window, which the next
    // subtraction needs.
    while (Window* p = Win(c->parent)) {
        reg.Intersect(ClientScreen(*p));
        SubtractAbove(reg, p->children, c->handle);
        c = p;
    }
    if (!seamless) SubtractAbove(reg, State().topLevels, c->handle);
    // Without WS_CLIPCHILDREN the area under the children stays in the region, so the parent may
    // draw there.
    if ((w.style & WS_CLIPCHILDREN) && !w.iconic) {
        for (uint16_t h : w.children)
            if (Window* o = Win(h); o && (o->style & WS_VISIBLE)) reg.Subtract(ScreenRect(*o));
    }
    return reg;
}

std::vector<uint16_t> AllWindowsPaintOrder() {
    std::vector<uint16_t> out;
    if (State().desktop) out.push_back(State().desktop);
    const auto& tops = State().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) AddSubtree(*it, out);
    return out;
}

namespace {

// Where a window is and what of it shows, on the pixels it draws on: the screen, or in seamless
// mode its top-level window's layer. A top-level window that moves in seamless mode takes its
// pixels along, so nothing of it needs drawing again.
VisSnapshot Placement(const Window& w) {
    const Point o = LayerOrigin(w);
    Region vis = VisibleRegion(w, false);
    vis.Offset(-o.x, -o.y);
    return {w.handle, ScreenRect(w).Offset(-o.x, -o.y), vis};
}

}  // namespace

// Take this before changing position, z-order or visibility, and hand it to Expose afterwards; the
// difference between the two is what gets redrawn.
std::vector<VisSnapshot> Snapshot() {
    std::vector<VisSnapshot> out;
    for (uint16_t h : AllWindowsPaintOrder()) out.push_back(Placement(*Win(h)));
    return out;
}

void Expose(const std::vector<VisSnapshot>& before) {
    for (uint16_t h : AllWindowsPaintOrder()) {
        Window* w = Win(h);
        VisSnapshot now = Placement(*w);
        if (now.vis.Empty()) continue;
        auto old = std::find_if(before.begin(), before.end(),
                                [h](const VisSnapshot& s) { return s.hwnd == h; });
        // A window that kept its place needs only what newly shows: if its right half was covered
        // and no longer is, just that half is invalidated. One that moved, changed size or was not
        // in the snapshot gets its whole visible region.
        if (old != before.end() && old->screen == now.screen) now.vis.Subtract(old->vis);
        if (now.vis.Empty()) continue;
        // Placement works in layer coordinates, so the region is shifted back to the screen before
        // it is invalidated.
        const Point o = LayerOrigin(*w);
        now.vis.Offset(o.x, o.y);
        InvalidateScreenArea(*w, now.vis);
    }
}

// Passing 0 raises nothing and only restores the rule that owned windows lie above their owners. A
// handle not in the top-level list, such as a child's, changes nothing.
void RaiseTopLevel(uint16_t hwnd) {
    auto& tops = State().topLevels;
    if (hwnd) {
        auto it = std::find(tops.begin(), tops.end(), hwnd);
        if (it == tops.end()) return;
        tops.erase(it);
        tops.insert(tops.begin(), hwnd);
    }
    // Owned windows stay above their owners: lift each owner's owned windows (keeping their
    // order) to just above it, until nothing moves.
    for (bool moved = true; moved;) {
        // The scan starts over after every move because the indexes have shifted. With O owning A
        // and B, {O, A, B} becomes {A, O, B} and then {A, B, O}.
        moved = false;
        for (size_t i = 0; i < tops.size() && !moved; ++i) {
            Window* w = Win(tops[i]);
            if (!w || !w->owner) continue;
            auto owner = std::find(tops.begin(), tops.end(), w->owner);
            if (owner != tops.end() && size_t(owner - tops.begin()) < i) {
                uint16_t h = tops[i];
                tops.erase(tops.begin() + long(i));
                tops.insert(std::find(tops.begin(), tops.end(), w->owner), h);
                moved = true;
            }
        }
    }
}

void RecalcClient(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w) return;
    if (w->iconic) {
        w->client = {w->rect.left, w->rect.top, w->rect.left, w->rect.top};
        return;
    }
    RECT r = {w->rect.left, w->rect.top, w->rect.right, w->rect.bottom};
    // The handler receives the whole window rectangle and shrinks it in place to the client area,
    // in the same coordinates as rect. It may also destroy the window, hence the new lookup.
    SendMessage(hwnd, WM_NCCALCSIZE, 0, LPARAM(&r));
    if ((w = Win(hwnd)) == nullptr) return;
    // A frame larger than the window must not give a negative size: if left comes back as 10 and
    // right as 4, right becomes 10 and the width 0.
    Rect c{r.left, r.top, std::max(r.left, r.right), std::max(r.top, r.bottom)};
    w->client = c.Intersect(w->rect).Empty() ? Rect{c.left, c.top, c.left, c.top} : c;
}

void SetWindowRect(uint16_t hwnd, const Rect& rect) {
    Window* w = Win(hwnd);
    if (!w) return;
    const Rect oldClient = w->client;
    auto before = Snapshot();
    w->rect = rect;
    RecalcClient(hwnd);
    if (!(w = Win(hwnd))) return;
    Expose(before);
    // Copied, because the WM_MOVE handler may destroy the window before the size is compared.
    const Rect c = w->client;
    if (c.left != oldClient.left || c.top != oldClient.top)
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
    if (Win(hwnd) && (c.Width() != oldClient.Width() || c.Height() != oldClient.Height()))
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width(), c.Height()));
}

void ShowOrHide(uint16_t hwnd, bool show) {
    Window* w = Win(hwnd);
    if (!w || bool(w->style & WS_VISIBLE) == show) return;
    // Focus and activation move first, and their handlers may destroy the window. The snapshot
    // comes after them, so it measures only the change of visibility.
    if (!show) MoveFocusAway(hwnd, false);
    if (!(w = Win(hwnd))) return;
    auto before = Snapshot();
    if (show) {
        w->style |= WS_VISIBLE;
        // Everything of a window that appears is drawn afresh, frame included.
        w->ncDirty = true;
        // The region is in client coordinates: a client area of {10, 30, 110, 80} becomes {0, 0,
        // 100, 50}.
        InvalidateClient(*w, Region(w->client.Offset(-w->client.left, -w->client.top)), true, true);
    } else {
        w->style &= ~WS_VISIBLE;
        w->hostKindSet = false;
    }
    Expose(before);
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

namespace {

bool ActivatesOnShow(int cmd) {
    return cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_RESTORE || cmd == SW_SHOWMAXIMIZED;
}

}  // namespace

// The return value tells whether the window was visible before the call, not whether the call
// succeeded.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = Win(hwnd);
    if (!w || w->desktop) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    switch (cmdShow) {
        case SW_HIDE:
            if (!wasVisible) return FALSE;
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            ShowOrHide(hwnd, false);
            return wasVisible;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
            Minimize(hwnd);
            return wasVisible;
        default: break;
    }
    if ((cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE) && w->iconic) Restore(hwnd);
    if (!(w = Win(hwnd))) return wasVisible;
    if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Win(hwnd))) return wasVisible;
        // Raised while still hidden, so ShowOrHide works out the exposure with the window already
        // in its final place.
        if (!w->parent && ActivatesOnShow(cmdShow)) RaiseTopLevel(hwnd);
        ShowOrHide(hwnd, true);
    }
    // This also runs for a window that was already visible, so SW_SHOW can activate one. A
    // disabled window is shown but not activated.
    if ((w = Win(hwnd)) && !w->parent && ActivatesOnShow(cmdShow) && !(w->style & WS_DISABLED))
        Activate(hwnd, WA_ACTIVE);
    return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = Win(hwnd);
    if (!w || w->desktop) return FALSE;
    if (w->iconic) {
        // A minimised window keeps its icon where it is; the move applies when it is restored.
        w->restoreRect = {x, y, x + width, y + height};
        return TRUE;
    }
    SetWindowRect(hwnd, {x, y, x + width, y + height});
    return TRUE;
}

namespace {

// insertAfter names the window that ends up directly above this one; a handle not in the list
// sends it to the bottom. The caller takes the snapshot and exposes.
void Restack(Window& w, HWND insertAfter) {
    std::vector<uint16_t>* list = SiblingList(w);
    if (!list) return;
    if (!w.parent && insertAfter == HWND_TOP) {
        RaiseTopLevel(w.handle);
        return;
    }
    // Removed before the search so that the position found is valid: placing C after A in {A, B,
    // C} goes through {A, B} to {A, C, B}.
    list->erase(std::remove(list->begin(), list->end(), w.handle), list->end());
    if (insertAfter == HWND_TOP) {
        list->insert(list->begin(), w.handle);
    } else {
        auto it = std::find(list->begin(), list->end(), insertAfter);
        list->insert(insertAfter == HWND_BOTTOM || it == list->end() ? list->end() : it + 1,
                     w.handle);
    }
    // The new position may put an owned window below its owner, so the order is repaired.
    if (!w.parent) RaiseTopLevel(0);
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Win(hwnd);
    if (!w || w->desktop) return FALSE;
    if (!(flags & SWP_NOZORDER)) {
        auto before = Snapshot();
        Restack(*w, insertAfter);
        Expose(before);
    }
    if (!(w = Win(hwnd))) return FALSE;
    // For a minimised window the change goes to the rectangle it will be restored to, and the icon
    // stays put.
    Rect r = w->iconic ? w->restoreRect : w->rect;
    // The move comes first so that the size is measured from the new corner. Moving {10, 10, 110,
    // 60} to 50,20 offsets it by 40,10, giving {50, 20, 150, 70}.
    if (!(flags & SWP_NOMOVE)) r = r.Offset(x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) r = {r.left, r.top, r.left + cx, r.top + cy};
    if (w->iconic)
        w->restoreRect = r;
    else if (!(r == w->rect))
        SetWindowRect(hwnd, r);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if ((w = Win(hwnd)) && !w->parent && !(flags & (SWP_NOACTIVATE | SWP_NOZORDER)) &&
        insertAfter == HWND_TOP && IsShown(*w))
        Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

// Activate does the raising for a shown, enabled top-level window. Children and hidden or disabled
// windows are only restacked, without taking the activation.
BOOL BringWindowToTop(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w || w->desktop) return FALSE;
    if (!w->parent && IsShown(*w) && !(w->style & WS_DISABLED)) {
        Activate(hwnd, WA_ACTIVE);
        return TRUE;
    }
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = Win(hwnd);
    if (!rect) return;
    if (!w) {
        *rect = {0, 0, 0, 0};
        return;
    }
    *rect = {0, 0, w->client.Width(), w->client.Height()};
}

void GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = Win(hwnd);
    if (!rect) return;
    if (!w) {
        *rect = {0, 0, 0, 0};
        return;
    }
    Rect r = ScreenRect(*w);
    *rect = {r.left, r.top, r.right, r.bottom};
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = Win(hwnd);
    if (!w || !point) return;
    Rect c = ClientScreen(*w);
    point->x += c.left;
    point->y += c.top;
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = Win(hwnd);
    if (!w || !point) return;
    Rect c = ClientScreen(*w);
    point->x -= c.left;
    point->y -= c.top;
}

namespace {

// The deepest shown, enabled window at p among list and their children (disabled children are
// passed over, as the mouse passes them over).
uint16_t DeepestAt(const std::vector<uint16_t>& list, Point p, bool topLevel) {
    for (uint16_t h : list) {
        Window* w = Win(h);
        if (!w || !(w->style & WS_VISIBLE) || !ScreenRect(*w).Contains(p)) continue;
        // A disabled top-level window is not skipped, so it still blocks the windows behind it;
        // WindowFromPoint then turns such a hit into 0.
        if (!topLevel && (w->style & WS_DISABLED)) continue;
        // Over the frame or an icon there are no children to search, so the window itself is the
        // answer.
        if (w->iconic || !ClientScreen(*w).Contains(p)) return h;
        uint16_t c = DeepestAt(w->children, p, false);
        return c ? c : h;
    }
    return 0;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
    Point p{point.x, point.y};
    uint16_t h = DeepestAt(State().topLevels, p, true);
    if (Window* w = Win(h); w && !w->parent && (w->style & WS_DISABLED)) return 0;
    return h;
}

// Looks one level down only and, unlike WindowFromPoint, also counts hidden and disabled children.
// A point on no child gives the parent, and one outside the parent gives 0.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = Win(parent);
    if (!p) return 0;
    Rect c = ClientScreen(*p);
    Point sp{point.x + c.left, point.y + c.top};
    if (!p->desktop && !ScreenRect(*p).Contains(sp)) return 0;
    const std::vector<uint16_t>& list = p->desktop ? State().topLevels : p->children;
    for (uint16_t h : list)
        if (Window* w = Win(h); w && ScreenRect(*w).Contains(sp)) return h;
    return parent;
}
