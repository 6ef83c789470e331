// Host input turned into window messages. Events wait in the order they arrived and become
// messages only when retrieved, so hit tests see where the windows are at that moment. Mouse
// messages go to the capture window or to the window under the pointer by hit test; keys go to the
// focus window (or, without one, to the active window as system keys).
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/clock.h"
#include "core/host.h"
#include "core/screen.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

namespace {

using host::InputEvent;

int ButtonIndex(InputEvent::Button b) {
    switch (b) {
        case InputEvent::Button::Left: return 0;
        case InputEvent::Button::Right: return 1;
        case InputEvent::Button::Middle: return 2;
        default: return -1;
    }
}

constexpr int kButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

bool KeyDownNow(int vk) { return (State().keys[vk & 0xFF] & 0x80) != 0; }

WPARAM MouseKeyState() {
    WPARAM k = 0;
    if (KeyDownNow(VK_LBUTTON)) k |= MK_LBUTTON;
    if (KeyDownNow(VK_RBUTTON)) k |= MK_RBUTTON;
    if (KeyDownNow(VK_MBUTTON)) k |= MK_MBUTTON;
    if (KeyDownNow(VK_SHIFT)) k |= MK_SHIFT;
    if (KeyDownNow(VK_CONTROL)) k |= MK_CONTROL;
    return k;
}

void SetKey(int vk, bool down) {
    uint8_t& k = State().keys[vk & 0xFF];
    if (down && !(k & 0x80)) k ^= 0x01;
    k = uint8_t(down ? (k | 0x80) : (k & ~0x80));
}

// Candidates under p, deepest and topmost first: each shown window's children come before it.
void Candidates(const std::vector<uint16_t>& list, Point p, bool topLevel,
                std::vector<uint16_t>& out) {
    for (uint16_t h : list) {
        Window* w = Win(h);
        if (!w || !(w->style & WS_VISIBLE) || !ScreenRect(*w).Contains(p)) continue;
        if (!topLevel && (w->style & WS_DISABLED)) continue;
        if (!w->iconic && ClientScreen(*w).Contains(p)) Candidates(w->children, p, false, out);
        out.push_back(h);
    }
}

struct Hit {
    uint16_t hwnd = 0;
    int code = HTNOWHERE;
};

// The window under p and its hit-test code; HTTRANSPARENT passes the point on to the window
// below. Over a window whose top-level window is disabled the hit is that top-level window
// with HTERROR: it takes no mouse input. In seamless mode the host says which top-level window
// the pointer is over (hostWindow), whatever the platform's own stacking says.
Hit HitTest(Point p, uint16_t hostWindow) {
    std::vector<uint16_t> list;
    if (Window* top = Win(hostWindow); top && !top->parent && screen::Seamless())
        Candidates({hostWindow}, p, true, list);
    if (list.empty()) Candidates(State().topLevels, p, true, list);
    for (uint16_t h : list) {
        if (!Win(h)) continue;
        Window* top = Win(TopLevelOf(h));
        if (top && (top->style & WS_DISABLED)) return {top->handle, HTERROR};
        int code = int(int16_t(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y))));
        if (code == HTTRANSPARENT) continue;
        return {h, code};
    }
    return {State().desktop, HTCLIENT};
}

UINT ClientMessage(InputEvent::Type type, int button) {
    if (type == InputEvent::Type::MouseMove) return WM_MOUSEMOVE;
    const UINT down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    return type == InputEvent::Type::ButtonDown ? down[button] : down[button] + 1;
}

constexpr UINT kNcOffset = WM_NCMOUSEMOVE - WM_MOUSEMOVE;

bool WantsDoubleClicks(const Window& w, bool client) {
    if (w.cls->style & CS_DBLCLKS) return true;
    // A minimised window restores on a double click whatever its class says.
    return !client && w.iconic;
}

// True when a press at p on hwnd completes a double click with the press before it.
bool IsDoubleClick(int button, const InputEvent& e, uint16_t hwnd, bool client) {
    const ClickState& c = State().clicks[button];
    if (!c.valid || c.hwnd != hwnd || c.client != client) return false;
    if (e.time - c.time > kDoubleClickTime) return false;
    return std::abs(e.x - c.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(e.y - c.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// Click activation; false when the click is to be eaten.
bool ActivateOnClick(uint16_t target, int hit, UINT message) {
    uint16_t top = TopLevelOf(target);
    if (!top || top == State().active || top == State().desktop) return true;
    LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, top, MAKELPARAM(hit, message));
    if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT && Win(top)) Activate(top, WA_CLICKACTIVE);
    return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT && Win(target);
}

enum class Outcome { Consumed, Produced, Skipped };

// *hit is the window under the pointer, found at the first look at the event and kept for the
// taking, so that each event is hit-tested once (nothing runs between the two).
Outcome ConvertMouse(const InputEvent& e, MSG* msg, const Filter& f, bool remove, std::optional<Hit>* hit) {
    UserState& s = State();
    // The cursor never leaves the screen, whatever the host reports (a drag that leaves the host
    // window, a test's point beyond the edge).
    const Point p{std::clamp(e.x, 0, std::max(0, screen::Width() - 1)),
                  std::clamp(e.y, 0, std::max(0, screen::Height() - 1))};
    const int button = ButtonIndex(e.button);
    if (e.type != InputEvent::Type::MouseMove && button < 0) return Outcome::Consumed;
    if (!*hit) *hit = Win(s.capture) ? Hit{s.capture, HTCLIENT} : HitTest(p, e.window);
    const Hit h = **hit;
    const bool pressed = e.type == InputEvent::Type::ButtonDown;
    if (remove) {
        s.cursorPos = p;
        if (button >= 0) SetKey(kButtonVk[button], pressed);
        if (button == 0 && !pressed) s.leftUpAt = p;
        TipSeesMouse(e.type == InputEvent::Type::MouseMove, p, Win(s.capture) ? 0 : h.hwnd,
                     !KeyDownNow(VK_LBUTTON) && !KeyDownNow(VK_RBUTTON) && !KeyDownNow(VK_MBUTTON));
    }
    Window* w = Win(h.hwnd);
    if (!w) {
        if (remove) SetCursorHandle(ArrowCursor());
        return Outcome::Consumed;
    }
    UINT message = ClientMessage(e.type, button < 0 ? 0 : button);
    if (h.code == HTERROR) {
        // A disabled window hears of the mouse only through WM_SETCURSOR (DefWindowProc beeps
        // for a press); no mouse message is made.
        if (remove) SendMessage(h.hwnd, WM_SETCURSOR, h.hwnd, MAKELPARAM(HTERROR, message));
        return Outcome::Consumed;
    }
    const bool client = h.code == HTCLIENT;
    const bool dbl = pressed && WantsDoubleClicks(*w, client) && IsDoubleClick(button, e, h.hwnd, client);
    if (dbl) message += 2;  // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
    if (!client) message += kNcOffset;
    *msg = MSG{};
    msg->hwnd = h.hwnd;
    msg->message = message;
    msg->time = e.time;
    msg->pt = {p.x, p.y};
    if (client) {
        Rect c = ClientScreen(*w);
        WPARAM keys = MouseKeyState();
        const WPARAM bit[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
        if (button >= 0) keys = pressed ? (keys | bit[button]) : (keys & ~bit[button]);
        msg->wParam = keys;
        msg->lParam = MAKELPARAM(int16_t(p.x - c.left), int16_t(p.y - c.top));
    } else {
        msg->wParam = WPARAM(h.code);
        msg->lParam = MAKELPARAM(p.x, p.y);
    }
    if (!f.MatchesMessage(message) || !f.MatchesWindow(h.hwnd)) return Outcome::Skipped;
    if (!remove) return Outcome::Produced;
    if (pressed) {
        s.clicks[button] = dbl ? ClickState{} : ClickState{true, e.time, p, h.hwnd, client};
        if (!Win(s.capture) && !ActivateOnClick(h.hwnd, h.code, message)) return Outcome::Consumed;
    }
    if (!Win(s.capture) && Win(h.hwnd))
        SendMessage(h.hwnd, WM_SETCURSOR, h.hwnd, MAKELPARAM(h.code, message));
    return Win(h.hwnd) ? Outcome::Produced : Outcome::Consumed;
}

Outcome ConvertKey(const InputEvent& e, MSG* msg, const Filter& f, bool remove) {
    UserState& s = State();
    const bool down = e.type == InputEvent::Type::KeyDown;
    const int vk = e.vk & 0xFF;
    const bool wasDown = KeyDownNow(vk);
    if (remove && down) HideTip();
    // Keys pressed or released while Alt is down are system keys, and so is Alt's own release.
    const bool alt = KeyDownNow(VK_MENU) || vk == VK_MENU;
    uint16_t target = Win(s.focus) ? s.focus : 0;
    bool sys = alt || vk == VK_F10;
    if (!target) {
        target = Win(s.active) ? s.active : 0;
        sys = true;
    }
    Window* top = Win(TopLevelOf(target));
    Window* w = Win(target);
    if (!w || (w->style & WS_DISABLED) || (top && (top->style & WS_DISABLED))) {
        if (remove) SetKey(vk, down);
        return Outcome::Consumed;
    }
    UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    LPARAM lp = 1;
    if (alt) lp |= LPARAM(1) << 29;
    if (wasDown || !down) lp |= LPARAM(1) << 30;
    if (!down) lp |= LPARAM(1) << 31;
    *msg = MSG{};
    msg->hwnd = target;
    msg->message = message;
    msg->wParam = WPARAM(vk);
    msg->lParam = LPARAM(DWORD(lp));
    msg->time = e.time;
    msg->pt = {s.cursorPos.x, s.cursorPos.y};
    if (!f.MatchesMessage(message) || !f.MatchesWindow(target)) return Outcome::Skipped;
    if (remove) SetKey(vk, down);
    return Outcome::Produced;
}

// Windows 3.1 knows no mouse wheel. Over a list box it scrolls the list three lines a notch, as
// presses on its arrows would (WM_VSCROLL); over anything else, or a disabled window, nothing.
constexpr int kWheelLines = 3;

void Wheel(const InputEvent& e) {
    HideTip();
    const Hit hit = HitTest({e.x, e.y}, e.window);
    char className[16] = "";
    if (hit.code == HTERROR || !IsWindowEnabled(hit.hwnd)) return;
    GetClassName(hit.hwnd, className, sizeof className);
    if (lstrcmpi(className, "LISTBOX") != 0) return;
    const WPARAM code = e.wheel > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < kWheelLines * std::abs(e.wheel) && Win(hit.hwnd); ++i)
        SendMessage(hit.hwnd, WM_VSCROLL, code, 0);
    if (Win(hit.hwnd)) SendMessage(hit.hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

// A host that moves its focus from one of the program's windows to another reports the loss
// before the gain; the program as a whole keeps the focus through such a move.
bool FocusComesBack() {
    for (const InputEvent& e : State().input)
        if (e.type == InputEvent::Type::FocusGained) return true;
    return false;
}

// A loss counts once no gain has come for kHostFocusMoveMs, nor waits in the queue.
void SettleHostFocus() {
    if (MsUntilHostFocusSettles() != 0 || FocusComesBack()) return;
    State().hostFocusLeaving = false;
    HostFocus(false);
}

// The host asked to close: in seamless mode a window other than the program's first one closes
// alone; otherwise (the program's window, a signal) every top-level window is asked to close.
void HostQuit(uint16_t window) {
    if (Win(window) && window != State().titleWindow && screen::Seamless()) {
        SendMessage(window, WM_CLOSE, 0, 0);
        return;
    }
    std::vector<uint16_t> tops = State().topLevels;
    for (uint16_t h : tops)
        if (Win(h)) SendMessage(h, WM_CLOSE, 0, 0);
}

// Host events that are not messages: they are acted on when an unfiltered loop reaches them.
void HostEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::Quit: HostQuit(e.window); break;
        case InputEvent::Type::FocusLost:
            if (!State().hostFocusLeaving) State().hostFocusLeftAt = e.time;
            State().hostFocusLeaving = true;
            break;
        case InputEvent::Type::FocusGained:
            State().hostFocusLeaving = false;
            HostFocus(true);
            if (e.window) FollowHostFocus(e.window);
            break;
        // The host lost what it showed (the window was covered): present the whole screen again.
        case InputEvent::Type::Exposed: screen::MarkAllDirty(); break;
        case InputEvent::Type::Wheel: Wheel(e); break;
        case InputEvent::Type::Minimized: HostMinimized(e.window); break;
        case InputEvent::Type::Restored: HostRestored(e.window); break;
        case InputEvent::Type::Moved: HostMoved(e.window, {e.x, e.y}); break;
        default: break;
    }
}

bool IsHostEvent(const InputEvent& e) {
    using T = InputEvent::Type;
    return e.type == T::Quit || e.type == T::FocusLost || e.type == T::FocusGained ||
           e.type == T::Exposed || e.type == T::Wheel || e.type == T::Minimized ||
           e.type == T::Restored || e.type == T::Moved;
}

// Takes what the host has, and serves the wake sources that are ready, without waiting.
void PollHost() {
    if (!host::Installed()) return;
    WakeWait waited = CollectWakeFds();
    std::vector<InputEvent> events;
    host::Current().Wait(0, events, waited.fds);
    for (auto& e : events) State().input.push_back(e);
    ServeWakeSources(waited);
}

}  // namespace

Outcome Convert(const InputEvent& e, MSG* msg, const Filter& f, bool remove, std::optional<Hit>* hit) {
    if (e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp)
        return ConvertKey(e, msg, f, remove);
    return ConvertMouse(e, msg, f, remove, hit);
}

int MsUntilHostFocusSettles() {
    const UserState& s = State();
    if (!s.hostFocusLeaving) return -1;
    const int32_t left = int32_t(s.hostFocusLeftAt + kHostFocusMoveMs - clock::Now());
    return left > 0 ? int(left) : 0;
}

bool TakeInput(MSG* msg, const Filter& f, bool remove) {
    PollHost();
    auto& input = State().input;
    for (size_t i = 0; i < input.size();) {
        const InputEvent e = input[i];
        if (IsHostEvent(e)) {
            if (!f.Unfiltered()) {
                ++i;
                continue;
            }
            input.erase(input.begin() + long(i));
            HostEvent(e);
            i = 0;
            continue;
        }
        // A first look without side effects decides whether the event is taken; it leaves the
        // queue before its side effects run, since those may run nested loops of their own.
        std::optional<Hit> hit;
        const Outcome look = Convert(e, msg, f, false, &hit);
        if (look == Outcome::Skipped) {
            ++i;
            continue;
        }
        if (look == Outcome::Produced && !remove) return true;
        input.erase(input.begin() + long(i));
        if (Convert(e, msg, f, true, &hit) == Outcome::Produced) return true;
        i = 0;
    }
    // Once the input that came before it is taken, a host focus loss that has lasted counts.
    if (f.Unfiltered()) SettleHostFocus();
    return false;
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

int GetKeyState(int virtKey) {
    uint8_t k = State().keys[virtKey & 0xFF];
    return int(int16_t((k & 0x80 ? 0xFF80 : 0) | (k & 0x01)));
}

int GetAsyncKeyState(int virtKey) { return GetKeyState(virtKey) & ~1; }

void GetCursorPos(LPPOINT point) {
    if (point) *point = {State().cursorPos.x, State().cursorPos.y};
}

void SetCursorPos(int x, int y) {
    State().cursorPos = {std::clamp(x, 0, std::max(0, screen::Width() - 1)),
                         std::clamp(y, 0, std::max(0, screen::Height() - 1))};
}

UINT GetDoubleClickTime() { return UINT(plat::user::kDoubleClickTime); }

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    int ch = CharForKey(msg->wParam, shift, caps, ctrl);
    if (ch < 0) return FALSE;
    UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    PostMessage(msg->hwnd, message, WPARAM(ch), msg->lParam);
    return TRUE;
}
