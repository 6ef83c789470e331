// Timers: each falls due `interval` ms after it was set or last delivered, and is delivered as
// one WM_TIMER however late it is retrieved.
#include <algorithm>
#include <climits>

#include "core/clock.h"
#include "user/state.h"

namespace plat::user {

namespace {

// The signed difference keeps the order when the 32-bit clock wraps: with due 0xFFFFFFFB and now 5
// it is 10, so the timer is due. Both times must lie within 2^31 ms of each other.
bool Due(const Timer& t, uint32_t now) { return int32_t(now - t.due) >= 0; }

bool Admits(const Filter& f, const Timer& t) {
    return f.MatchesMessage(WM_TIMER) && (f.hwnd == 0 || f.MatchesWindow(t.hwnd));
}

}  // namespace

bool TakeTimer(MSG* msg, const Filter& f, bool remove) {
    const uint32_t now = clock::Now();
    Timer* best = nullptr;
    // The timer longest overdue wins, so one with a short interval cannot starve the others; on a
    // tie the earlier in the list is taken.
    for (Timer& t : State().timers)
        if (Admits(f, t) && Due(t, now) && (!best || int32_t(t.due - best->due) < 0)) best = &t;
    if (!best) return false;
    *msg = MSG{};
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = WPARAM(best->id);
    msg->lParam = LPARAM(reinterpret_cast<intptr_t>(best->proc));
    msg->time = now;
    msg->pt = {State().cursorPos.x, State().cursorPos.y};
    // Counted from now, not from the old due time: an interval of 100 due at 1000 but taken at
    // 1350 falls due next at 1450. A peek leaves due alone and finds the same timer again.
    if (remove) best->due = now + best->interval;
    return true;
}

// Gives 0 when an admitted timer is already due and -1 when the filter admits none.
int MsUntilNextTimer(const Filter& f) {
    const uint32_t now = clock::Now();
    long best = -1;
    for (const Timer& t : State().timers) {
        if (!Admits(f, t)) continue;
        long wait = Due(t, now) ? 0 : long(t.due - now);
        if (best < 0 || wait < best) best = wait;
    }
    return int(std::min<long>(best, INT_MAX));
}

// The lParam of a message becomes a procedure to call only if a live timer of that window and id
// has the same one; after the timer is killed the result is null.
TIMERPROC TimerProcOf(uint16_t hwnd, UINT id, LPARAM lParam) {
    for (const Timer& t : State().timers)
        if (t.hwnd == hwnd && t.id == id && t.proc &&
            LPARAM(reinterpret_cast<intptr_t>(t.proc)) == lParam)
            return t.proc;
    return nullptr;
}

void KillWindowTimers(uint16_t hwnd) {
    std::erase_if(State().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    if (hwnd != 0 && !Win(hwnd)) return 0;
    UserState& s = State();
    if (hwnd == 0) {
        // Timers without a window are told apart by the id the system gives them.
        id = s.nextTimerId++;
        // Id 0 is skipped when the counter wraps, since SetTimer returns 0 for failure.
        if (s.nextTimerId == 0) s.nextTimerId = 1;
    }
    // An elapse of 0 becomes 1, or TakeTimer would find the timer due again within the same
    // millisecond.
    Timer t{hwnd, id, std::max<UINT>(elapse, 1), proc, clock::Now() + std::max<UINT>(elapse, 1)};
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& o) { return o.hwnd == hwnd && o.id == id; });
    // Setting a window's timer again under the same id replaces it and restarts its interval.
    if (it != s.timers.end())
        *it = t;
    else
        s.timers.push_back(t);
    return hwnd == 0 ? id : (id ? id : 1);
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto& timers = State().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}
