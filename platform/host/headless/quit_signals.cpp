#include "host/headless/quit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>

namespace plat::host {

namespace {

int wake_read = -1;
int wake_write = -1;
volatile sig_atomic_t unconsumed = 0;

// Runs in signal context: only async-signal-safe calls, errno preserved.
void OnQuitSignal(int signal_number) {
    int saved = errno;
    if (unconsumed) {
        // The first request was never taken: restore the default action and let the pending
        // signal end the process once this handler returns.
        ::signal(signal_number, SIG_DFL);
        ::raise(signal_number);
    }
    unconsumed = 1;
    ssize_t written = ::write(wake_write, "q", 1);
    (void)written;  // a full pipe already holds a wake-up
    errno = saved;
}

void InstallHandler(int signal_number) {
    struct sigaction old {};
    if (::sigaction(signal_number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal_number, &action, nullptr);
}

void Drain() {
    char buffer[64];
    while (::read(wake_read, buffer, sizeof buffer) > 0) {
    }
}

// Polls the wake-up pipe and fds, restarting after interruptions with the time that is left.
// Returns whether the pipe is readable; marks fds.
bool PollWake(int timeout_ms, std::vector<WaitFd>& fds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    std::vector<pollfd> polled;
    polled.push_back({wake_read, POLLIN, 0});
    for (const WaitFd& f : fds) polled.push_back({f.fd, POLLIN, 0});
    for (;;) {
        int wait = timeout_ms;
        if (timeout_ms > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = left.count() > 0 ? int(left.count()) : 0;
        }
        // Without a pipe only fds can end the wait early.
        const size_t skip = wake_read < 0 ? 1 : 0;
        int n = ::poll(polled.data() + skip, nfds_t(polled.size() - skip), wait);
        if (n < 0 && errno == EINTR) continue;
        for (size_t i = 0; i < fds.size(); ++i)
            fds[i].ready = n > 0 && (polled[i + 1].revents & (POLLIN | POLLERR | POLLHUP)) != 0;
        return n > 0 && !skip && (polled[0].revents & POLLIN) != 0;
    }
}

}  // namespace

void InstallQuitSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
        wake_read = fds[0];
        wake_write = fds[1];
        InstallHandler(SIGTERM);
        InstallHandler(SIGINT);
    });
}

bool TakeQuitSignal(int timeout_ms) {
    std::vector<WaitFd> none;
    return TakeQuitSignal(timeout_ms, none);
}

bool TakeQuitSignal(int timeout_ms, std::vector<WaitFd>& fds) {
    InstallQuitSignals();
    if (unconsumed) {
        for (WaitFd& f : fds) f.ready = false;
    } else if (!PollWake(timeout_ms, fds)) {
        return false;
    }
    if (!unconsumed) {
        if (wake_read >= 0) Drain();
        return false;
    }
    // The flag is cleared before the pipe is drained: a signal that lands in between leaves the
    // flag set and is reported by the next call instead of being lost or taken for a second one.
    unconsumed = 0;
    if (wake_read >= 0) Drain();
    return true;
}

}  // namespace plat::host
