#include "dos/helper_threads.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <system_error>

namespace plat::dos {

namespace {

// Indices a thread takes at a time: enough that claiming them costs nothing beside the tasks,
// few enough that the threads end a run together.
constexpr size_t kBlock = 64;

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

HelperThreads::HelperThreads(size_t helpers) : wanted_(helpers) {}

HelperThreads::~HelperThreads() {
    Finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void HelperThreads::Start(Task task, void* context, size_t count) {
    // The threads start with the first run, so that a team that is never given work costs nothing.
    if (threads_.size() < wanted_) {
        SignalsKeptOff off;
        while (threads_.size() < wanted_) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                wanted_ = threads_.size();  // the host has no more threads to give: work with fewer
            }
        }
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // A helper that woke late for the run before may still be claiming (and finding nothing).
        idle_.wait(lock, [this] { return busy_ == 0; });
        task_ = task;
        context_ = context;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
        ++run_;
    }
    if (!threads_.empty()) work_.notify_all();
}

void HelperThreads::Finish() {
    Task task;
    void* context;
    size_t count;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task = task_;
        context = context_;
        count = count_;
    }
    if (!task) return;
    RunBlocks(task, context, count);
    std::unique_lock<std::mutex> lock(mutex_);
    // Every index is done once done_ says so; waiting for no helper to be busy as well makes
    // their writes visible through the mutex and keeps late claims out of the next run.
    idle_.wait(lock, [this] { return busy_ == 0 && done_.load(std::memory_order_acquire) == count_; });
    task_ = nullptr;
    context_ = nullptr;
    count_ = 0;
}

void HelperThreads::RunBlocks(Task task, void* context, size_t count) {
    for (;;) {
        size_t begin = next_.fetch_add(kBlock, std::memory_order_relaxed);
        if (begin >= count) return;
        size_t end = std::min(begin + kBlock, count);
        task(context, begin, end);
        done_.fetch_add(end - begin, std::memory_order_acq_rel);
    }
}

void HelperThreads::Serve() {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return ending_ || (task_ && run_ != seen); });
        if (ending_) return;
        seen = run_;
        Task task = task_;
        void* context = context_;
        size_t count = count_;
        ++busy_;
        lock.unlock();
        RunBlocks(task, context, count);
        lock.lock();
        if (--busy_ == 0) idle_.notify_all();
    }
}

}  // namespace plat::dos
