// SIGTERM and SIGINT wake a blocked wait through the self-pipe and arrive as one Quit event.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/headless/headless.h"

namespace plat::host {
namespace {

int Quits(const std::vector<InputEvent>& events) {
    int n = 0;
    for (const InputEvent& e : events) n += e.type == InputEvent::Type::Quit;
    return n;
}

TEST(QuitSignal, RaisedBeforeAnUnlimitedWaitEndsItAtOnceWithOneQuit) {
    HeadlessBackend backend;
    backend.Open(10, 10, nullptr);
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        ASSERT_EQ(raise(sig), 0);
        std::vector<InputEvent> out;
        backend.Wait(-1, out);
        EXPECT_EQ(Quits(out), 1);
        out.clear();
        backend.Wait(0, out);  // taken once, not again
        EXPECT_TRUE(out.empty());
    }
}

// Whether the thread tid of this process is asleep in the kernel, as a blocked wait is.
bool Sleeping(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::stringstream text;
    text << stat.rdbuf();
    const std::string line = text.str();
    const size_t name_end = line.rfind(')');  // the state follows the command name in parentheses
    return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

TEST(QuitSignal, WakesAWaitThatIsAlreadyBlocked) {
    HeadlessBackend backend;
    backend.Open(10, 10, nullptr);
    const pid_t waiter = gettid();
    std::thread sender([waiter] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Sleeping(waiter) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        raise(SIGTERM);
    });
    std::vector<InputEvent> out;
    backend.Wait(-1, out);
    sender.join();
    EXPECT_EQ(Quits(out), 1);
}

TEST(QuitSignal, ComesWithQueuedInput) {
    HeadlessBackend backend;
    backend.Open(10, 10, nullptr);
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    backend.Inject(key);
    raise(SIGINT);
    std::vector<InputEvent> out;
    backend.Wait(-1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(out[1].type, InputEvent::Type::Quit);
}

// Each of these runs in a fresh process, so the handlers are installed there for the first time.
TEST(QuitSignalDeathTest, SecondSignalBeforeTheFirstIsTakenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HeadlessBackend backend;
            backend.Open(10, 10, nullptr);
            raise(SIGTERM);
            raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(QuitSignalDeathTest, IgnoredSignalStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            signal(SIGINT, SIG_IGN);
            HeadlessBackend backend;
            backend.Open(10, 10, nullptr);
            raise(SIGINT);
            std::vector<InputEvent> out;
            backend.Wait(0, out);
            std::exit(out.empty() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace plat::host
