// Seamless mode: every shown top-level window is a host window of its own on the user's desktop,
// at its screen position, showing its own layer (core/screen.h). The platform keeps deciding
// everything: which kind of host window each one is, where it is, which holds the host's
// keyboard focus; the backend makes its host windows match the list it is given. What the host
// does of its own accord (a window focused, minimised, restored or moved by the window manager)
// comes back as host events and is acted on here the way the same act inside the platform is.
#include <algorithm>

#include "core/host.h"
#include "core/screen.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

namespace {

using host::HostWindow;

bool OwnerDisabled(const Window& w) {
    Window* owner = Win(w.owner);
    return owner && (owner->style & WS_DISABLED);
}

bool FocusInChild(const Window& w) {
    const uint16_t focus = State().focus;
    return Win(focus) && focus != w.handle && IsDescendant(w.handle, focus);
}

// The kind is settled when the window is first presented and kept while it stays shown: the
// host cannot change a window's kind once it has made it.
//   - a window without an owner is the program's own window on the desktop;
//   - one whose owner is disabled (DialogBox disables it) is modal to it: a dialog;
//   - one without a caption that holds the focus in a child of its own is a drop-down (a list
//     that closes when it loses the focus): the host must not take the focus away to it;
//   - every other owned window stays above its owner;
//   - the tip that shows a cut text whole is a tip: above everything, never focused.
HostWindow::Kind KindOf(Window& w) {
    if (w.hostKindSet) return w.hostKind;
    if (IsTipWindow(w))
        w.hostKind = HostWindow::Kind::Tip;
    else if (!w.owner)
        w.hostKind = HostWindow::Kind::Main;
    else if (OwnerDisabled(w))
        w.hostKind = HostWindow::Kind::Dialog;
    else if ((w.style & WS_CAPTION) != WS_CAPTION && FocusInChild(w))
        w.hostKind = HostWindow::Kind::Popup;
    else
        w.hostKind = HostWindow::Kind::Owned;
    w.hostKindSet = true;
    return w.hostKind;
}

// The top-level window whose host window holds the keyboard for the active window: the active
// window itself, or for a drop-down the window it drops from, which keeps the host focus while
// the drop-down is open (the platform routes the keys to the drop-down's focus).
uint16_t HostFocusWindow() {
    uint16_t h = Win(State().active) ? State().active : 0;
    for (Window* w = Win(h); w && w->hostKindSet && w->hostKind == HostWindow::Kind::Popup && Win(w->owner);
         w = Win(h))
        h = w->owner;
    return h;
}

bool SamePlacement(const HostWindow& a, const HostWindow& b) {
    return a.id == b.id && a.kind == b.kind && a.owner == b.owner && a.rect == b.rect &&
           a.iconic == b.iconic && a.focus == b.focus && a.title == b.title && a.icon == b.icon;
}

bool SamePlacements(const std::vector<HostWindow>& a, const std::vector<HostWindow>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SamePlacement);
}

std::vector<HostWindow> ShownWindows() {
    UserState& s = State();
    std::vector<HostWindow> list;
    for (uint16_t h : s.topLevels) {
        Window* w = Win(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        HostWindow hw;
        hw.id = h;
        hw.kind = KindOf(*w);
        hw.owner = w->owner;
        hw.rect = w->rect;
        hw.iconic = w->iconic;
        hw.title = w->text;
        hw.icon = IconPixels(w->cls->icon);
        hw.pixels = &screen::LayerFor(h, w->rect.Width(), w->rect.Height());
        hw.dirty = screen::TakeLayerDirty(h);
        list.push_back(std::move(hw));
    }
    // After the kinds are settled: a drop-down's focus is its owner's.
    const uint16_t focus = s.hostFocus ? HostFocusWindow() : 0;
    for (HostWindow& hw : list) hw.focus = hw.id == focus;
    return list;
}

// The topmost shown, enabled window that window owns (directly or through others), or 0.
uint16_t EnabledOwnedWindow(uint16_t window) {
    for (uint16_t h : State().topLevels) {
        Window* w = Win(h);
        if (!w || h == window || !IsShown(*w) || (w->style & WS_DISABLED)) continue;
        for (Window* o = Win(w->owner); o; o = Win(o->owner))
            if (o->handle == window) return h;
    }
    return 0;
}

}  // namespace

void PresentSeamless() {
    if (!host::Installed()) return;
    std::vector<HostWindow> list = ShownWindows();
    std::vector<uint16_t> shown;
    bool dirty = false;
    for (const HostWindow& hw : list) {
        shown.push_back(hw.id);
        dirty = dirty || !hw.dirty.empty();
    }
    UserState& s = State();
    if (!dirty && SamePlacements(list, s.presented)) return;
    host::Current().PresentWindows(list);
    for (HostWindow& hw : list) hw.dirty.clear();
    s.presented = std::move(list);
    // Windows that are no longer shown lose their pixels: showing a window draws all of it.
    screen::KeepLayers(shown);
}

void FollowHostFocus(uint16_t window) {
    Window* w = Win(window);
    if (!w || w->parent || w->desktop || HostFocusWindow() == window) return;
    // A window behind a modal dialog passes the activation on to the dialog, as a click on it
    // would leave the dialog active.
    if (w->style & WS_DISABLED) {
        if (uint16_t owned = EnabledOwnedWindow(window)) Activate(owned, WA_ACTIVE);
        return;
    }
    Activate(window, WA_ACTIVE);
}

void HostMinimized(uint16_t window) {
    Window* w = Win(window);
    if (w && !w->parent && !w->iconic) SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void HostRestored(uint16_t window) {
    Window* w = Win(window);
    if (w && !w->parent && w->iconic) SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void HostMoved(uint16_t window, Point to) {
    Window* w = Win(window);
    if (!w || w->parent || w->iconic || (w->rect.left == to.x && w->rect.top == to.y)) return;
    SetWindowPos(window, 0, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace plat::user
