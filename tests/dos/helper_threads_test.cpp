// The helper threads of large listings: every index of a run done once, the helpers really taking
// part, the process's signals kept for the calling thread, and no thread left once the team goes.
#include <dirent.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dos/helper_threads.h"

namespace {

using plat::dos::HelperThreads;

// The threads of this process.
size_t ThreadCount() {
    size_t count = 0;
    DIR* dir = opendir("/proc/self/task");
    while (const dirent* e = dir ? readdir(dir) : nullptr)
        if (e->d_name[0] != '.') ++count;
    if (dir) closedir(dir);
    return count;
}

struct Hits {
    std::vector<std::atomic<int>> counts;
    explicit Hits(size_t n) : counts(n) {}
    static void Task(void* self, size_t begin, size_t end) {
        auto& hits = *static_cast<Hits*>(self);
        for (size_t i = begin; i < end; ++i) hits.counts[i].fetch_add(1, std::memory_order_relaxed);
    }
};

TEST(HelperThreadsTest, EveryIndexOfEveryRunIsDoneOnce) {
    struct Row {
        size_t helpers, count;
    } rows[] = {{0, 1000}, {1, 1}, {3, 0}, {3, 63}, {3, 64}, {3, 65}, {7, 10000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.helpers << " helpers, " << row.count << " indices");
        HelperThreads team(row.helpers);
        Hits hits(row.count);
        constexpr int kRuns = 25;
        for (int run = 0; run < kRuns; ++run) {
            team.Start(&Hits::Task, &hits, row.count);
            team.Finish();
        }
        team.Finish();  // a second Finish has nothing left to wait for
        EXPECT_LE(team.Started(), row.helpers);
        for (size_t i = 0; i < row.count; ++i) ASSERT_EQ(hits.counts[i].load(), kRuns) << "index " << i;
    }
}

// A run whose first block waits until a block has started on another thread: it ends only if a
// helper takes part. Each block notes whether the process's signals were kept off its thread.
struct Meeting {
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> otherStarted{false};
    std::atomic<bool> met{false};
    std::mutex mutex;
    std::vector<bool> helperKeepsTermOff, helperTakesFaults;

    static void Task(void* self, size_t begin, size_t) {
        auto& m = *static_cast<Meeting*>(self);
        if (std::this_thread::get_id() != m.caller) {
            sigset_t mask;
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            std::lock_guard<std::mutex> lock(m.mutex);
            m.helperKeepsTermOff.push_back(sigismember(&mask, SIGTERM) == 1 && sigismember(&mask, SIGCHLD) == 1);
            m.helperTakesFaults.push_back(sigismember(&mask, SIGSEGV) == 0);
            m.otherStarted = true;
        }
        if (begin != 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!m.otherStarted && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        m.met = m.otherStarted.load();
    }
};

TEST(HelperThreadsTest, HelpersTakePartWithTheProcessSignalsKeptForTheCallingThread) {
    sigset_t before, after;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    HelperThreads team(2);
    Meeting meeting;
    team.Start(&Meeting::Task, &meeting, 64 * 50);
    team.Finish();
    EXPECT_TRUE(meeting.met) << "no helper took a block";
    EXPECT_EQ(team.Started(), 2u);
    ASSERT_FALSE(meeting.helperKeepsTermOff.empty());
    for (size_t i = 0; i < meeting.helperKeepsTermOff.size(); ++i) {
        EXPECT_TRUE(meeting.helperKeepsTermOff[i]);
        EXPECT_TRUE(meeting.helperTakesFaults[i]);
    }
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    EXPECT_EQ(sigismember(&after, SIGTERM), sigismember(&before, SIGTERM));
    EXPECT_EQ(sigismember(&after, SIGCHLD), sigismember(&before, SIGCHLD));
}

TEST(HelperThreadsTest, NoThreadOutlivesTheTeamAndATeamGivenNoWorkStartsNone) {
    const size_t alone = ThreadCount();
    {
        HelperThreads idle(4);
        EXPECT_EQ(ThreadCount(), alone);
    }
    {
        HelperThreads team(4);
        Hits hits(1000);
        team.Start(&Hits::Task, &hits, 1000);
        team.Finish();
        EXPECT_EQ(ThreadCount(), alone + team.Started());
    }
    EXPECT_EQ(ThreadCount(), alone);
    {
        // Going while a run is under way: the run is finished first.
        Hits hits(5000);
        {
            HelperThreads team(3);
            team.Start(&Hits::Task, &hits, 5000);
        }
        EXPECT_EQ(ThreadCount(), alone);
        for (size_t i = 0; i < 5000; ++i) ASSERT_EQ(hits.counts[i].load(), 1) << "index " << i;
    }
}

TEST(HelperThreadsTest, UsableThreadsStayWithinTheLimit) {
    const size_t processors = std::thread::hardware_concurrency();
    for (size_t limit : {size_t(0), size_t(1), size_t(2), size_t(8), size_t(4096)}) {
        SCOPED_TRACE(limit);
        const size_t usable = plat::dos::UsableThreads(limit);
        EXPECT_GE(usable, 1u);
        EXPECT_LE(usable, std::max<size_t>(limit, 1));
        if (processors) EXPECT_LE(usable, processors);
    }
}

}  // namespace
