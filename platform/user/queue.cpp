// The message queue: sent messages run at once; GetMessage and PeekMessage take, in this order,
// posted messages, WM_QUIT, input from the host, due timers and finally WM_PAINT. When nothing is
// left GetMessage presents the changed screen and blocks in the host until input, the next
// timer or a wake source (core/wake.h), so an idle program uses no processor time. Loops may nest: every loop takes from the same
// queue and the same host wait.
#include <algorithm>

#include "core/clock.h"
#include "core/host.h"
#include "core/screen.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

void PresentToHost() {
    if (!host::Installed()) return;
    if (screen::Seamless()) {
        PresentSeamless();
        return;
    }
    if (!screen::HasDirty()) return;
    std::vector<Rect> dirty = screen::TakeDirty();
    host::Current().Present(screen::Pixels(), dirty);
}

bool Filter::MatchesMessage(UINT message) const {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool Filter::MatchesWindow(uint16_t target) const {
    return hwnd == 0 || target == hwnd || IsDescendant(hwnd, target);
}

namespace {

bool TakePosted(MSG* msg, const Filter& f, bool remove) {
    auto& posted = State().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!f.MatchesMessage(it->message) || !f.MatchesWindow(it->hwnd)) continue;
        if (f.hwnd != 0 && it->hwnd == 0) continue;
        *msg = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

bool TakeQuit(MSG* msg, const Filter& f, bool remove) {
    UserState& s = State();
    if (!s.quitPending || !f.MatchesMessage(WM_QUIT)) return false;
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = WPARAM(s.quitCode);
    msg->time = clock::Now();
    msg->pt = {s.cursorPos.x, s.cursorPos.y};
    if (remove) s.quitPending = false;
    return true;
}

// The first window (parents before children) that needs painting. Frames that need drawing
// while the client does not are drawn on the way.
bool TakePaint(MSG* msg, const Filter& f, bool remove) {
    if (!f.MatchesMessage(WM_PAINT)) return false;
    for (uint16_t h : AllWindowsPaintOrder()) {
        Window* w = Win(h);
        if (!w || !f.MatchesWindow(h) || !IsShown(*w)) continue;
        if (remove && w->ncDirty && w->update.Empty()) SendNcPaintIfNeeded(h);
        if ((w = Win(h)) && NeedsPaint(*w)) {
            *msg = MSG{};
            msg->hwnd = h;
            msg->message = WM_PAINT;
            msg->time = clock::Now();
            msg->pt = {State().cursorPos.x, State().cursorPos.y};
            return true;
        }
    }
    return false;
}

bool Retrieve(MSG* msg, const Filter& f, bool remove) {
    // The look for input serves the wake sources, which may post: what they posted comes next.
    bool found = TakePosted(msg, f, remove) || TakeQuit(msg, f, remove) ||
                 TakeInput(msg, f, remove) || TakePosted(msg, f, remove) || TakeTimer(msg, f, remove) ||
                 TakePaint(msg, f, remove);
    if (found) {
        State().lastMessagePos = DWORD(MAKELONG(msg->pt.x, msg->pt.y));
        State().lastMessageTime = LONG(msg->time);
    }
    return found;
}

void Present() { PresentToHost(); }

bool HasTopLevelWindow() {
    for (uint16_t h : State().topLevels)
        if (Win(h)) return true;
    return false;
}

// Blocks in the host until input arrives, the next timer that the filter admits falls due, a
// wake source is ready (its fd readable or its time come), or (for a loop that takes everything)
// a host focus loss is due to count.
void WaitForInput(const Filter& f) {
    // The last look for input may have served a wake source that posted a message for this
    // loop: it is taken at once instead of after the wait.
    MSG posted;
    if (TakePosted(&posted, f, false)) return;
    Present();
    int wait = MsUntilNextTimer(f);
    auto bound = [&wait](int other) {
        if (other >= 0) wait = wait < 0 ? other : std::min(wait, other);
    };
    if (f.Unfiltered()) bound(MsUntilHostFocusSettles());
    bound(MsUntilWakeDue());
    WakeWait waited = CollectWakeFds();
    std::vector<host::InputEvent> events;
    host::Current().Wait(wait, events, waited.fds);
    for (auto& e : events) State().input.push_back(e);
    ServeWakeSources(waited);
}

Filter MakeFilter(HWND hwnd, UINT first, UINT last) {
    Filter f;
    f.hwnd = hwnd;
    f.first = first;
    f.last = last;
    return f;
}

}  // namespace

Tracked GetTrackingMessage(MSG* msg, bool held) {
    const Filter f;
    for (;;) {
        if (held && GetKeyState(VK_LBUTTON) >= 0) return Tracked::ButtonUp;
        if (Retrieve(msg, f, true)) return msg->message == WM_QUIT ? Tracked::Quit : Tracked::Message;
        if (!HasTopLevelWindow() && !State().quitPending) {
            PostQuitMessage(0);
            continue;
        }
        WaitForInput(f);
    }
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallProc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    Window* w = Win(hwnd);
    if (!w) return proc(hwnd, message, wParam, lParam);
    ++w->inUse;
    LRESULT r = proc(hwnd, message, wParam, lParam);
    --w->inUse;
    ReleaseIfDead(hwnd);
    return r;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != 0 && !Win(hwnd)) return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = clock::Now();
    m.pt = {State().cursorPos.x, State().cursorPos.y};
    State().posted.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    State().quitPending = true;
    State().quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    const Filter f = MakeFilter(hwnd, first, last);
    for (;;) {
        if (Retrieve(msg, f, true)) return msg->message != WM_QUIT;
        // A program whose last window is gone ends: its loop gets WM_QUIT instead of waiting.
        if (!HasTopLevelWindow() && !State().quitPending) {
            PostQuitMessage(0);
            continue;
        }
        WaitForInput(f);
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    if (Retrieve(msg, MakeFilter(hwnd, first, last), (remove & PM_REMOVE) != 0)) return TRUE;
    Present();
    return FALSE;
}

BOOL WaitMessage() {
    MSG m;
    const Filter f;
    while (!Retrieve(&m, f, false)) {
        if (!HasTopLevelWindow() && !State().quitPending) {
            PostQuitMessage(0);
            break;
        }
        WaitForInput(f);
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only a procedure that a live timer was set with is called: a WM_TIMER posted with any
        // other lParam goes to the window like every message.
        TIMERPROC proc = TimerProcOf(msg->hwnd, UINT(msg->wParam), msg->lParam);
        if (!proc) return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        if (msg->hwnd != 0 && !Win(msg->hwnd)) return 0;
        proc(msg->hwnd, WM_TIMER, UINT(msg->wParam), clock::Now());
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() { return State().lastMessagePos; }

LONG GetMessageTime() { return State().lastMessageTime; }

BOOL InSendMessage() { return FALSE; }
