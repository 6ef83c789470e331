// Wake sources (core/wake.h) in the message loops: GetMessage, blocked in the host, ends when a
// source's descriptor becomes readable or its time comes; a told source posts its message once;
// a time that waits while its window is minimised does not run then; a source whose window is
// gone is neither waited on nor run.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "core/clock.h"
#include "core/wake.h"
#include "host/headless/headless.h"
#include "testing/testing.h"
#include "user_fixture.h"

namespace {

constexpr UINT kTold = WM_USER + 200;

class WakeTest : public plat::testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(pipe2(pipe_, O_NONBLOCK), 0);
        spy_ = std::make_unique<plat::testing::Spy>();
        window_ = spy_->Create("w", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 100, 80);
    }
    void TearDown() override {
        plat::wake::Clear();
        spy_.reset();
        close(pipe_[0]);
        close(pipe_[1]);
        PlatformTest::TearDown();
    }
    int pipe_[2] = {-1, -1};
    std::unique_ptr<plat::testing::Spy> spy_;
    HWND window_ = 0;
};

TEST_F(WakeTest, GetMessageEndsWhenADescriptorIsReadableAndTheToldMessageComesOnce) {
    int runs = 0;
    plat::wake::Id id = 0;
    id = plat::wake::Add(window_, kTold, [&](uint32_t) {
        ++runs;
        char c;
        while (read(pipe_[0], &c, 1) == 1) {
        }
        plat::wake::Tell(id);
        plat::wake::Tell(id);
    });
    plat::wake::SetFd(id, pipe_[0]);
    plat::testing::RunUntilIdle();
    // The writer gives GetMessage the time to block first; it returns whenever the write comes.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(write(pipe_[1], "xy", 2), 2);
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));  // blocks until the writer writes
    writer.join();
    EXPECT_EQ(msg.message, kTold);
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(PeekMessage(&msg, 0, kTold, kTold, PM_REMOVE)) << "told twice, posted once";
}

// The descriptor is readable before GetMessage looks: the message that its source posts while
// GetMessage looks for input is returned without a wait in the host.
TEST_F(WakeTest, AMessagePostedWhileLookingForInputIsTakenWithoutWaiting) {
    plat::wake::Id id = 0;
    id = plat::wake::Add(window_, kTold, [&](uint32_t) {
        char c;
        while (read(pipe_[0], &c, 1) == 1) {
        }
        plat::wake::Tell(id);
    });
    plat::wake::SetFd(id, pipe_[0]);
    plat::testing::RunUntilIdle();
    bool waited = false;
    // Should the loop wait after all, the hook ends the wait with a host event.
    plat::host::CurrentHeadless()->SetIdleHook([&] {
        waited = true;
        plat::host::InputEvent exposed;
        exposed.type = plat::host::InputEvent::Type::Exposed;
        plat::host::CurrentHeadless()->Inject(exposed);
    });
    ASSERT_EQ(write(pipe_[1], "x", 1), 1);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, kTold);
    EXPECT_FALSE(waited);
}

TEST_F(WakeTest, ADueTimeRunsWhenItComesAndWaitsWhileTheWindowIsMinimised) {
    int runs = 0;
    plat::wake::Id id = 0;
    // Each run takes its time away, as a source's handler sets the next one.
    id = plat::wake::Add(window_, kTold, [&](uint32_t) {
        ++runs;
        plat::wake::SetDue(id, std::nullopt);
    });
    plat::wake::SetDue(id, plat::clock::Now() + 1000, true);
    plat::testing::Pause(999);
    EXPECT_EQ(runs, 0);
    SendMessage(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    plat::testing::Pause(5000);
    EXPECT_EQ(runs, 0) << "ran while minimised";
    SendMessage(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
    plat::testing::RunUntilIdle();
    EXPECT_EQ(runs, 1);
    // A time that does not pause runs while minimised.
    plat::wake::SetDue(id, plat::clock::Now() + 10, false);
    SendMessage(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    plat::testing::Pause(20);
    EXPECT_EQ(runs, 2);
}

TEST_F(WakeTest, ASourceOfAWindowThatIsGoneIsNeitherWaitedOnNorRun) {
    int runs = 0;
    const plat::wake::Id id = plat::wake::Add(window_, kTold, [&](uint32_t) { ++runs; });
    plat::wake::SetFd(id, pipe_[0]);
    plat::wake::SetDue(id, plat::clock::Now());
    ASSERT_EQ(write(pipe_[1], "x", 1), 1);
    DestroyWindow(window_);
    plat::testing::Pause(10);
    EXPECT_EQ(runs, 0);
}

}  // namespace
