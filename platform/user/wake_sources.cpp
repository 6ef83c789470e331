// The wake sources of core/wake.h, served by the message loops: their fds are waited on with the
// host's input, their due times bound the wait as timers do, and a source that was told posts
// its message to its window. A source whose window is gone costs nothing: it is neither waited
// on nor run.
#include <climits>

#include "core/clock.h"
#include "core/wake.h"
#include "user/state.h"

namespace plat::user {

namespace {

bool Live(const wake::Source& s) { return Win(s.window) != nullptr; }

// The due time waits while the window's top-level window is minimised.
bool Paused(const wake::Source& s) {
    if (!s.pausedWhileMinimized) return false;
    const Window* top = Win(TopLevelOf(s.window));
    return top && top->iconic;
}

bool Waiting(const wake::Source& s) { return s.due && Live(s) && !Paused(s); }

bool AlreadyPosted(uint16_t window, UINT message) {
    for (const MSG& m : State().posted)
        if (m.hwnd == window && m.message == message) return true;
    return false;
}

}  // namespace

WakeWait CollectWakeFds() {
    WakeWait w;
    for (const wake::Source& s : wake::Sources()) {
        if (s.fd < 0 || !Live(s)) continue;
        w.fds.push_back({s.fd, false});
        w.ids.push_back(s.id);
    }
    return w;
}

int MsUntilWakeDue() {
    const uint32_t now = clock::Now();
    long best = -1;
    for (const wake::Source& s : wake::Sources()) {
        if (!Waiting(s)) continue;
        const int32_t left = int32_t(*s.due - now);
        const long wait = left > 0 ? left : 0;
        if (best < 0 || wait < best) best = wait;
    }
    return int(std::min<long>(best, INT_MAX));
}

void ServeWakeSources(const WakeWait& waited) {
    // Handlers may add or remove sources: each is looked up again by its id before it runs.
    auto run = [](wake::Id id) {
        wake::Source* s = wake::Find(id);
        if (!s || !s->handler) return;
        wake::Handler handler = s->handler;
        handler(clock::Now());
    };
    for (size_t i = 0; i < waited.fds.size(); ++i)
        if (waited.fds[i].ready) run(waited.ids[i]);
    std::vector<wake::Id> due;
    const uint32_t now = clock::Now();
    for (const wake::Source& s : wake::Sources())
        if (Waiting(s) && int32_t(now - *s.due) >= 0) due.push_back(s.id);
    for (wake::Id id : due) run(id);
    for (wake::Source& s : wake::Sources()) {
        if (!s.told) continue;
        s.told = false;
        if (Live(s) && !AlreadyPosted(s.window, UINT(s.message))) PostMessage(s.window, UINT(s.message), 0, 0);
    }
}

}  // namespace plat::user
