// The headless backend: queued input, the idle hook, presents that copy only what changed, and
// screenshots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/host.h"
#include "core/quoted.h"
#include "host/headless/headless.h"
#include "testing/testing.h"

namespace plat::host {
namespace {

using Type = InputEvent::Type;

// Sets just the type and the key code; the other fields keep their defaults.
InputEvent Key(int vk) {
    InputEvent e;
    e.type = Type::KeyDown;
    e.vk = vk;
    return e;
}

// Anything but a key press becomes -1 instead of being dropped, so a stray event breaks the
// comparison.
std::vector<int> Keys(const std::vector<InputEvent>& events) {
    std::vector<int> out;
    for (const InputEvent& e : events) out.push_back(e.type == Type::KeyDown ? e.vk : -1);
    return out;
}

TEST(HeadlessWait, DeliversInjectedEventsInOrderWithoutBlocking) {
    HeadlessBackend backend;
    backend.Open(40, 30, nullptr);
    backend.Inject(Key('A'));
    backend.Inject(Key('B'));
    std::vector<InputEvent> out{Key('Z')};  // events already there are kept, new ones appended
    // A timeout of -1 has no limit, so returning at all shows that queued events end the wait.
    backend.Wait(-1, out);
    EXPECT_EQ(Keys(out), (std::vector<int>{'Z', 'A', 'B'}));
    out.clear();
    // Polls without waiting. Empty output shows that the first call drained the queue and nothing
    // is delivered twice.
    backend.Wait(0, out);
    EXPECT_TRUE(out.empty());
}

TEST(HeadlessWait, IdleHookRunsOnlyWhenNothingIsQueuedAndItsEventsArriveAtOnce) {
    HeadlessBackend backend;
    backend.Open(40, 30, nullptr);
    int calls = 0;
    backend.SetIdleHook([&] {
        ++calls;
        // The key carries the call number: the first run injects '1', which tells the hook's event
        // from the 'X' queued below.
        backend.Inject(Key('0' + calls));
    });
    backend.Inject(Key('X'));
    std::vector<InputEvent> out;
    backend.Wait(-1, out);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Keys(out), (std::vector<int>{'X'}));

    out.clear();
    backend.Wait(-1, out);  // would block forever if the hook's event were not taken
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Keys(out), (std::vector<int>{'1'}));
}

TEST(HeadlessWait, HookThatReplacesItselfAndInjectsNothingEndsABoundedWait) {
    HeadlessBackend backend;
    backend.Open(40, 30, nullptr);
    int calls = 0;
    backend.SetIdleHook([&] {
        ++calls;
        // This replaces the very function that is running, so nothing captured is used after it.
        backend.SetIdleHook(nullptr);
    });
    std::vector<InputEvent> out;
    backend.Wait(20, out);
    // The second wait finds no hook any more, which keeps calls at 1.
    backend.Wait(0, out);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(out.empty());
}

// A descriptor of the platform's ends a wait that would block for good, the moment it becomes
// readable from another thread, and is marked; one that is not readable is not.
TEST(HeadlessWait, AReadableDescriptorEndsTheWaitAndIsMarked) {
    HeadlessBackend backend;
    backend.Open(40, 30, nullptr);
    int quiet[2], loud[2];
    ASSERT_EQ(pipe(quiet), 0);
    ASSERT_EQ(pipe(loud), 0);
    std::vector<WaitFd> fds{{quiet[0], true}, {loud[0], false}};
    // The writer gives the wait the time to block first; it ends whenever the write comes.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(write(loud[1], "x", 1), 1);
    });
    std::vector<InputEvent> out;
    // Bounded, so that a wait deaf to the descriptor fails here instead of hanging: the write
    // comes long before the limit.
    const auto start = std::chrono::steady_clock::now();
    backend.Wait(30000, out, fds);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    writer.join();
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(fds[0].ready);
    EXPECT_TRUE(fds[1].ready);
    // Already readable: a look (timeout 0) marks it too; drained, a bounded wait ends unmarked.
    backend.Wait(0, out, fds);
    EXPECT_TRUE(fds[1].ready);
    char c;
    ASSERT_EQ(read(loud[0], &c, 1), 1);
    backend.Wait(10, out, fds);
    EXPECT_FALSE(fds[0].ready);
    EXPECT_FALSE(fds[1].ready);
    for (int fd : {quiet[0], quiet[1], loud[0], loud[1]}) close(fd);
}

// A screen with a known picture: every pixel different.
Surface Pattern(int w, int h, int seed) {
    // One step in x changes red by 5, one step in y changes green by 7: with seed 0, pixel (1, 2)
    // is made from 5, 14 and 3. Another seed shifts all three channels, giving a second picture of
    // the same size.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.At(x, y) = MakePixel(x * 5 + seed, y * 7 + seed, (x ^ y) + seed);
    return s;
}

TEST(HeadlessPresent, CopiesOnlyTheDirtyRectanglesClippedToTheScreen) {
    HeadlessBackend backend;
    backend.Open(40, 30, nullptr);
    Surface screen = Pattern(40, 30, 0);
    backend.Present(screen, {screen.Bounds()});
    ASSERT_TRUE(plat::testing::ImagesEqual(screen, backend.Presented(), "headless-full"));
    // The full present above only lays down a known picture; its count and pixels must not enter
    // the totals checked below.
    backend.ClearPresentCounts();

    // Differs from the first picture outside the dirty rectangles too, so copying too much shows
    // as clearly as copying too little.
    Surface changed = Pattern(40, 30, 100);
    // One rectangle inside, one hanging over the bottom-right corner.
    const std::vector<Rect> dirty{{2, 3, 12, 7}, {35, 26, 50, 40}};
    backend.Present(changed, dirty);

    Surface expected = screen;
    for (const Rect& r : dirty) {
        // The second rectangle shrinks to {35, 26, 40, 30}, the part that lies on the screen.
        Rect c = r.Intersect(screen.Bounds());
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) expected.At(x, y) = changed.At(x, y);
    }
    EXPECT_TRUE(plat::testing::ImagesEqual(expected, backend.Presented(), "headless-dirty"));
    EXPECT_EQ(backend.PresentCount(), 1);
    // 10 x 4 for the inner rectangle and 5 x 4 for the clipped one make 60. Unclipped, the second
    // would have counted 15 x 14.
    EXPECT_EQ(backend.PresentedPixels(), 10 * 4 + 5 * 4);

    // An empty list copies nothing, although the surface differs from what is shown. The pixel
    // count is a running total, so it stays at 60.
    backend.Present(changed, {});
    EXPECT_EQ(backend.PresentedPixels(), 60);
}

TEST(HeadlessPresent, ScreenOfAnotherSizeThanOpenedIsTakenWhole) {
    HeadlessBackend backend;  // never opened, as a test fixture may leave it
    Surface screen = Pattern(16, 12, 3);
    // Just 4 pixels are marked dirty, but the backend holds no picture of this size to patch, so
    // all 192 have to be taken.
    backend.Present(screen, {{0, 0, 2, 2}});
    EXPECT_TRUE(plat::testing::ImagesEqual(screen, backend.Presented(), "headless-unopened"));
    EXPECT_EQ(backend.PresentedPixels(), 16 * 12);
}

TEST(HeadlessPresent, WritesTheScreenshotFileAfterEveryPresent) {
    const std::string path = plat::testing::TestOutputDir() + "/headless-screenshot.png";
    std::filesystem::remove(path);
    HeadlessBackend backend(path);
    backend.Open(24, 18, nullptr);
    Surface first = Pattern(24, 18, 1), second = Pattern(24, 18, 50);
    Surface read;
    backend.Present(first, {first.Bounds()});
    ASSERT_TRUE(plat::testing::ReadPng(path, &read));
    EXPECT_TRUE(plat::testing::ImagesEqual(first, read, "screenshot-first"));
    backend.Present(second, {second.Bounds()});
    ASSERT_TRUE(plat::testing::ReadPng(path, &read));
    EXPECT_TRUE(plat::testing::ImagesEqual(second, read, "screenshot-second"));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// A screenshot that can no longer be written (its folder gone) says so once, not at every
// present; once it can be written again it is, and a later failure says so again.
TEST(HeadlessPresent, AScreenshotThatCannotBeWrittenWarnsOncePerFailingStretch) {
    const std::string folder = plat::testing::TestOutputDir() + "/screenshot-folder";
    const std::string path = folder + "/shot.png";
    std::filesystem::remove_all(folder);
    HeadlessBackend backend(path);
    backend.Open(8, 6, nullptr);
    Surface screen = Pattern(8, 6, 1);
    auto presentThrice = [&] {
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) backend.Present(screen, {screen.Bounds()});
        return ::testing::internal::GetCapturedStderr();
    };
    // The file named as every message names a value, cut short when the build tree's path is long.
    const std::string warning = "ruvex: warning: RUVEX_SCREENSHOT: cannot write " +
                                plat::Quoted(path) +
                                " (No such file or directory); trying again at each change\n";
    EXPECT_EQ(presentThrice(), warning);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(presentThrice(), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(presentThrice(), warning);
}

class OtherBackend : public Backend {
public:
    bool Open(int, int, std::string*) override { return true; }
    void SetTitle(const std::string&) override {}
    void Present(const Surface&, const std::vector<Rect>&) override {}
    void Wait(int, std::vector<InputEvent>&, std::vector<WaitFd>&) override {}
    void Beep() override {}
    void SetCursor(const CursorImage*) override {}
    void Close(int) override {}
};

TEST(HeadlessCurrent, IsTheInstalledBackendOnlyWhenItIsHeadless) {
    Install(nullptr);
    EXPECT_EQ(CurrentHeadless(), nullptr);
    Install(std::make_unique<OtherBackend>());
    EXPECT_EQ(CurrentHeadless(), nullptr);
    auto headless = std::make_unique<HeadlessBackend>();
    // Taken before the move, which empties the unique_ptr. It serves for comparing addresses while
    // the backend is installed.
    HeadlessBackend* raw = headless.get();
    Install(std::move(headless));
    EXPECT_EQ(CurrentHeadless(), raw);
    // Leaves no backend installed for the tests that follow.
    Install(nullptr);
}

}  // namespace
}  // namespace plat::host
