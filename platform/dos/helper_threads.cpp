#include "dos/helper_threads.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <system_error>

namespace plat::dos {

namespace {

// Tasks a thread takes at a time: enough that taking them costs nothing beside the tasks (a
// stat takes about a microsecond), few enough that the threads end a batch together.
constexpr size_t kBlock = 32;

// Keeps the process's signals off the helpers while they are started (a thread starts with the
// mask of the one that starts it), so that they reach the calling thread as they would without
// helpers; faults that the helpers' own work could raise stay theirs.
class SignalsKeptOff {
public:
    SignalsKeptOff() {
        sigset_t all;
        sigfillset(&all);
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&all, fault);
        pthread_sigmask(SIG_BLOCK, &all, &saved_);
    }
    ~SignalsKeptOff() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsKeptOff(const SignalsKeptOff&) = delete;
    SignalsKeptOff& operator=(const SignalsKeptOff&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

size_t UsableThreads(size_t limit) {
    size_t processors = 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) processors = size_t(CPU_COUNT(&set));
    // More processors than the set can name: the count of the host has to do.
    if (processors == 0) processors = std::thread::hardware_concurrency();
    return std::clamp<size_t>(processors, 1, std::max<size_t>(limit, 1));
}

HelperThreads::HelperThreads(size_t helpers, Task task, void* context, size_t span)
    : wanted_(helpers), task_(task), context_(context), span_(std::max<size_t>(span, 1)) {}

HelperThreads::~HelperThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
        // Tasks nobody has taken stay undone: no helper takes another block.
        published_.store(next_.load());
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void HelperThreads::Publish(size_t end) {
    // The threads start with the first tasks, so that a team that is never given work costs nothing.
    if (threads_.size() < wanted_) {
        SignalsKeptOff off;
        while (threads_.size() < wanted_) {
            try {
                threads_.emplace_back([this] { Serve(); });
                pthread_setname_np(threads_.back().native_handle(), kThreadName);
            } catch (const std::system_error&) {
                wanted_ = threads_.size();  // the host has no more threads to give: work with fewer
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (end > published_.load()) published_.store(end);
    }
    work_.notify_all();
}

bool HelperThreads::RunBlock() {
    size_t begin = next_.load();
    size_t end;
    do {
        const size_t published = published_.load();
        if (begin >= published) return false;
        end = std::min({begin + kBlock, (begin / span_ + 1) * span_, published});
    } while (!next_.compare_exchange_weak(begin, end));
    task_(context_, begin, end);
    // The caller may be waiting for what this block did.
    if (waiting_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        progress_.notify_all();
    }
    return true;
}

void HelperThreads::Serve() {
    for (;;) {
        if (RunBlock()) continue;
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [this] { return ending_ || Free(); });
        if (ending_) return;
    }
}

}  // namespace plat::dos
