// The helper threads of large listings: every index of a run done once, the helpers really taking
// part, the process's signals kept for the calling thread, and no thread left once the team goes.
#include <dirent.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dos/helper_threads.h"
#include "helper_count.h"

namespace {

using plat::dos::HelperThreads;

// Counts how often each task ran, and all the tasks run.
struct Hits {
    std::vector<std::atomic<int>> counts;
    std::atomic<size_t> ran{0};
    size_t span = 0;
    std::atomic<bool> crossed{false};
    explicit Hits(size_t n, size_t span = 1) : counts(n), span(span) {}
    static void Task(void* self, size_t begin, size_t end) {
        auto& hits = *static_cast<Hits*>(self);
        for (size_t i = begin; i < end; ++i) hits.counts[i].fetch_add(1, std::memory_order_relaxed);
        if (begin / hits.span != (end - 1) / hits.span) hits.crossed = true;
        hits.ran.fetch_add(end - begin);
    }
};

TEST(HelperThreadsTest, EveryTaskIsRunOnceWithinItsSpan) {
    struct Row {
        size_t helpers, span;
        std::vector<size_t> published;  // the ends published one after the other
    } rows[] = {
        {0, 100, {1000}},
        {1, 1, {1}},
        {3, 7, {0, 0, 5}},
        {3, 64, {63, 64, 65, 128, 500}},
        {7, 2048, {2048, 4096, 6144, 7000}},
        {7, 1, {10000}},
        {2, 1000, {10, 3000, 2500, 3000}},  // an end below one published before changes nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.helpers << " helpers, span " << row.span);
        const size_t count = *std::max_element(row.published.begin(), row.published.end());
        Hits hits(count, row.span);
        {
            HelperThreads team(row.helpers, &Hits::Task, &hits, row.span);
            for (size_t end : row.published) {
                team.Publish(end);
                // Run until everything published so far is done.
                const size_t upTo = std::min(end, count);
                team.RunUntil([&] { return hits.ran.load() >= upTo; });
            }
            EXPECT_LE(team.Started(), row.helpers);
        }
        EXPECT_FALSE(hits.crossed) << "a block held tasks of two spans";
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(hits.counts[i].load(), 1) << "task " << i;
    }
}

// A stream whose first task waits until a task has started on another thread: it ends only if a
// helper takes part. Each task notes whether the process's signals were kept off its thread.
struct Meeting {
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> otherStarted{false};
    std::atomic<bool> met{false};
    std::atomic<size_t> ran{0};
    std::mutex mutex;
    std::vector<bool> helperKeepsTermOff, helperTakesFaults;

    static void Task(void* self, size_t begin, size_t end) {
        auto& m = *static_cast<Meeting*>(self);
        if (std::this_thread::get_id() != m.caller) {
            sigset_t mask;
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            std::lock_guard<std::mutex> lock(m.mutex);
            m.helperKeepsTermOff.push_back(sigismember(&mask, SIGTERM) == 1 && sigismember(&mask, SIGCHLD) == 1);
            m.helperTakesFaults.push_back(sigismember(&mask, SIGSEGV) == 0);
            m.otherStarted = true;
        }
        if (begin == 0) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!m.otherStarted && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
            m.met = m.otherStarted.load();
        }
        m.ran.fetch_add(end - begin);
    }
};

TEST(HelperThreadsTest, HelpersTakePartWithTheProcessSignalsKeptForTheCallingThread) {
    sigset_t before, after;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    Meeting meeting;
    {
        HelperThreads team(2, &Meeting::Task, &meeting, 100000);
        team.Publish(5000);
        team.RunUntil([&] { return meeting.ran.load() == 5000; });
        EXPECT_EQ(team.Started(), 2u);
    }
    EXPECT_TRUE(meeting.met) << "no helper took a block";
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
    Hits hits(1000);
    {
        HelperThreads idle(4, &Hits::Task, &hits, 1);
        EXPECT_TRUE(HelpersGone());
    }
    {
        HelperThreads team(4, &Hits::Task, &hits, 1000);
        team.Publish(1000);
        team.RunUntil([&] { return hits.ran.load() == 1000; });
        EXPECT_EQ(HelperCount(), team.Started());
    }
    EXPECT_TRUE(HelpersGone());
    Hits more(6000);
    {
        // Going with tasks published: the blocks under way end, the rest is left undone.
        HelperThreads team(3, &Hits::Task, &more, 1000);
        team.Publish(6000);
    }
    EXPECT_TRUE(HelpersGone());
    for (size_t i = 0; i < 6000; ++i) ASSERT_LE(more.counts[i].load(), 1) << "task " << i;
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
