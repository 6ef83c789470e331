// A few threads that help the calling thread through a stream of independent tasks, such as the
// stats of a large directory's entries. The tasks are numbered; the calling thread makes them
// available in order (Publish) and the helpers take them in small blocks as soon as they are, so
// a helper that is held up (the host runs other work on its processor) delays only its own block,
// never the others. The threads are started with the first tasks and joined when the team goes:
// no thread outlives the work, and an idle program has no thread but its own.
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

// The name the helpers go by among the process's threads (in /proc, in top and in debuggers).
inline constexpr char kThreadName[] = "stat helper";

class HelperThreads {
public:
    // Runs the tasks numbered [begin, end).
    using Task = void (*)(void* context, size_t begin, size_t end);

    // A team of the calling thread and up to helpers more threads, running task. A block of
    // tasks never holds two multiples of span apart (a block stays within one batch of tasks).
    HelperThreads(size_t helpers, Task task, void* context, size_t span);
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    // Lets the helpers end the blocks they are running, then joins them; tasks published and not
    // taken are left undone.
    ~HelperThreads();

    // Makes the tasks below end available (end only grows). Whatever a task reads must be in
    // place before, and left alone by the caller until the task is known to be done.
    void Publish(size_t end);
    // Runs available tasks on the calling thread until done() holds, or waits for the helpers
    // when none is left to take. done must become true once enough tasks have run, and reads
    // what the tasks write through atomics (a helper ending a block wakes the caller).
    template <class Done>
    void RunUntil(Done done) {
        while (!done()) {
            if (RunBlock()) continue;
            waiting_.store(true);
            {
                std::unique_lock<std::mutex> lock(mutex_);
                progress_.wait(lock, [&] { return done() || Free(); });
            }
            waiting_.store(false);
        }
    }

    // The threads started so far (threads the host refused to start are done without).
    size_t Started() const { return threads_.size(); }

private:
    void Serve();
    // Takes and runs one block of available tasks; false when none is left to take.
    bool RunBlock();
    bool Free() const { return next_.load() < published_.load(); }

    size_t wanted_;
    const Task task_;
    void* const context_;
    const size_t span_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_, progress_;
    bool ending_ = false;  // guarded by mutex_
    // The first task no thread has taken, the end of the available ones, and whether the calling
    // thread waits in RunUntil (so that helpers ending a block wake it).
    std::atomic<size_t> next_{0};
    std::atomic<size_t> published_{0};
    std::atomic<bool> waiting_{false};
};

}  // namespace plat::dos
