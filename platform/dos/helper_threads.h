// A few threads that help the calling thread through runs of independent tasks, such as the
// stats of a large directory's entries. They are started for one piece of work (the first run
// starts them) and joined when the team goes, so no thread outlives the work: between runs they
// sleep on a condition, and an idle program has no thread but its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace plat::dos {

// The threads worth using for work that keeps each of them busy: the processors this process may
// run on, at most limit, at least 1 (the calling thread itself).
size_t UsableThreads(size_t limit);

class HelperThreads {
public:
    // A task runs the indices [begin, end) of the run it was started for.
    using Task = void (*)(void* context, size_t begin, size_t end);

    // A team of the calling thread and up to helpers more threads.
    explicit HelperThreads(size_t helpers);
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    // Waits for the run under way, then ends and joins the threads.
    ~HelperThreads();

    // Hands the indices [0, count) to the helpers in small blocks, each index to one call of
    // task; returns without waiting. The run before must have been finished. Until Finish
    // returns, task may run on any thread of the team, so whatever it touches must be left alone
    // by the caller meanwhile.
    void Start(Task task, void* context, size_t count);
    // Runs blocks of the run under way on the calling thread too, and returns once every index of
    // it has been done, everything the tasks wrote visible to the caller.
    void Finish();

    // The threads started so far (threads the host refused to start are done without).
    size_t Started() const { return threads_.size(); }

private:
    void Serve();
    // Takes blocks of the run described by task, context and count until none is left.
    void RunBlocks(Task task, void* context, size_t count);

    size_t wanted_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_, idle_;
    // Guarded by mutex_: the run under way, its number, how many helpers are inside a run, and
    // whether the team is ending.
    Task task_ = nullptr;
    void* context_ = nullptr;
    size_t count_ = 0;
    unsigned long run_ = 0;
    size_t busy_ = 0;
    bool ending_ = false;
    // The next index of the run that no thread has taken, and how many have been done. A helper
    // claims blocks only while it counts as busy, and a run starts only when no helper is busy,
    // so a claim always belongs to the run its thread took.
    std::atomic<size_t> next_{0};
    std::atomic<size_t> done_{0};
};

}  // namespace plat::dos
