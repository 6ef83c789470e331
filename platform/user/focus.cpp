// Keyboard focus, activation of top-level windows, mouse capture and enabling.
#include "user/state.h"

namespace plat::user {

namespace {

// The next top-level window to take activation when `leaving` goes: its owner when that can
// take it, else the topmost shown, enabled one.
uint16_t NextToActivate(uint16_t leaving) {
    auto usable = [leaving](uint16_t h) {
        Window* w = Win(h);
        return w && h != leaving && !w->destroying && IsShown(*w) && !(w->style & WS_DISABLED) &&
               !IsDescendant(leaving, h);
    };
    Window* l = Win(leaving);
    if (l && l->owner && usable(l->owner)) return l->owner;
    for (uint16_t h : State().topLevels)
        if (usable(h)) {
            Window* w = Win(h);
            if (!w->owner || w->owner != leaving) return h;
        }
    return 0;
}

void Deactivate(uint16_t old, uint16_t next) {
    Window* w = Win(old);
    if (!w) return;
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (Win(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(next, w->iconic));
}

}  // namespace

void Activate(uint16_t hwnd, int how) {
    UserState& s = State();
    Window* w = Win(hwnd);
    if (!w || w->parent || w->desktop) return;
    auto before = Snapshot();
    RaiseTopLevel(hwnd);
    Expose(before);
    if (s.active == hwnd) return;
    const uint16_t old = Win(s.active) ? s.active : 0;
    s.active = hwnd;
    Deactivate(old, hwnd);
    if (!s.appActive && s.hostFocus) {
        s.appActive = true;
        SendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    }
    if (s.active != hwnd || !(w = Win(hwnd))) return;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if ((w = Win(hwnd)) && s.active == hwnd)
        SendMessage(hwnd, WM_ACTIVATE, WPARAM(how), MAKELPARAM(old, w->iconic));
}

void MoveFocusAway(uint16_t hwnd, bool destroying) {
    UserState& s = State();
    Window* w = Win(hwnd);
    if (!w) return;
    if (s.capture && IsDescendant(hwnd, s.capture)) s.capture = 0;
    if (s.focus && IsDescendant(hwnd, s.focus)) {
        // A child's focus goes to its parent; a top-level window's follows the activation.
        Window* p = Win(w->parent);
        SetFocus(p && !p->destroying ? w->parent : 0);
        // The focus change may have destroyed the window (a kill-focus handler closing it).
        if (!(w = Win(hwnd))) return;
    }
    if (!w->parent && s.active == hwnd) {
        uint16_t next = NextToActivate(hwnd);
        if (next) {
            Activate(next, WA_ACTIVE);
        } else {
            s.active = 0;
            s.appActive = false;
            Deactivate(hwnd, 0);
        }
    }
}

void HostFocus(bool gained) {
    UserState& s = State();
    s.hostFocus = gained;
    const uint16_t active = Win(s.active) ? s.active : 0;
    if (gained == s.appActive || !active) return;
    s.appActive = gained;
    if (!gained) {
        SendMessage(active, WM_NCACTIVATE, FALSE, 0);
        if (Win(active)) SendMessage(active, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    std::vector<uint16_t> tops = s.topLevels;
    for (uint16_t h : tops)
        if (Win(h)) SendMessage(h, WM_ACTIVATEAPP, gained, 0);
    // The keyboard focus is the whole system's: another application that takes the activation
    // takes the focus too, so the focus window is told it lost it (a drop-down list closes). Coming
    // back, the activation gives the focus out again: the window's own WM_ACTIVATE handling, a
    // dialog's saved control, or nothing when the window keeps WM_ACTIVATE from the default.
    if (!gained) ::SetFocus(0);
    if (gained && Win(active) && s.active == active) {
        SendMessage(active, WM_NCACTIVATE, TRUE, 0);
        if (Window* w = Win(active)) SendMessage(active, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(0, w->iconic));
    }
}

}  // namespace plat::user

using namespace plat::user;

HWND SetFocus(HWND hwnd) {
    UserState& s = State();
    const uint16_t old = Win(s.focus) ? s.focus : 0;
    if (hwnd != 0) {
        Window* w = Win(hwnd);
        if (!w || w->desktop) return 0;
        if (hwnd == old) return old;
        // Focus on a window of another top-level window activates that one first.
        uint16_t top = TopLevelOf(hwnd);
        if (top != s.active) {
            Activate(top, WA_ACTIVE);
            if (!Win(hwnd) || s.focus == hwnd) return old;
        }
    } else if (old == 0) {
        return 0;
    }
    const uint16_t current = Win(s.focus) ? s.focus : 0;
    if (current) {
        SendMessage(current, WM_KILLFOCUS, hwnd, 0);
        // The handler moved the focus to another window itself: that choice stands. A focus
        // that merely went away (the handler destroyed the old window) still goes to hwnd.
        if (s.focus != current && Win(s.focus)) return old;
    }
    s.focus = Win(hwnd) ? hwnd : 0;
    if (s.focus) SendMessage(hwnd, WM_SETFOCUS, Win(current) ? current : 0, 0);
    return old;
}

HWND GetFocus() { return Win(State().focus) ? State().focus : 0; }

HWND SetActiveWindow(HWND hwnd) {
    const uint16_t old = Win(State().active) ? State().active : 0;
    Window* w = Win(hwnd);
    if (!w || w->parent) return 0;
    Activate(hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() { return Win(State().active) ? State().active : 0; }

HWND SetCapture(HWND hwnd) {
    const uint16_t old = Win(State().capture) ? State().capture : 0;
    if (Win(hwnd)) State().capture = hwnd;
    return old;
}

void ReleaseCapture() { State().capture = 0; }

HWND GetCapture() { return Win(State().capture) ? State().capture : 0; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        UserState& s = State();
        if (s.capture && IsDescendant(hwnd, s.capture)) s.capture = 0;
        if (s.focus && IsDescendant(hwnd, s.focus)) SetFocus(0);
    }
    if (Win(hwnd)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}
