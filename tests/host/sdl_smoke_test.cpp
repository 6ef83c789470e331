// The SDL backend in a real X server: Xvfb stands in for the display and xdotool for the user.
// Skipped where either program is missing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/host.h"
#include "gdi/gdi.h"
#include "host/headless/headless.h"
#include "host/sdl/sdl.h"
#include "runtime/runtime.h"
#include "testing/testing.h"
#include "win16.h"
#include "x_server.h"

namespace plat::host {
namespace {

using Clock = std::chrono::steady_clock;
using Type = InputEvent::Type;

constexpr const char* kImport = "/usr/bin/import";  // ImageMagick's, to read a window's contents

// Runs a program, its output going to output (a file path) when one is given, and waits at most
// ten seconds for it. Returns its exit code, or -1 when it failed to start, died or had to be
// stopped.
int RunProgram(const std::vector<std::string>& args, const std::string& output = "") {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!output.empty()) {
            int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(126);
            dup2(fd, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One X server for the whole suite, named by DISPLAY while it runs.
class XvfbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* old = std::getenv("DISPLAY");
        old_display_ = old ? old : "";
        had_display_ = old != nullptr;
        server_ = new XServer;
        if (server_->Start()) setenv("DISPLAY", server_->Display().c_str(), 1);
    }

    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        if (had_display_)
            setenv("DISPLAY", old_display_.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    void SetUp() override {
        if (server_->Display().empty()) GTEST_SKIP() << "needs " << kXvfb << " and " << kXdotool;
    }

    static XServer* server_;
    static std::string old_display_;
    static bool had_display_;
};

XServer* XvfbSuite::server_ = nullptr;
std::string XvfbSuite::old_display_;
bool XvfbSuite::had_display_ = false;

// Collects events until done(events) holds or a few seconds have passed.
template <typename Done>
std::vector<InputEvent> Collect(Backend& backend, Done done) {
    std::vector<InputEvent> got;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done(got) && Clock::now() < deadline) backend.Wait(100, got);
    return got;
}

std::vector<int> KeysDown(const std::vector<InputEvent>& events) {
    std::vector<int> vks;
    for (const InputEvent& e : events)
        if (e.type == Type::KeyDown) vks.push_back(e.vk);
    return vks;
}

const InputEvent* Find(const std::vector<InputEvent>& events, Type type) {
    for (const InputEvent& e : events)
        if (e.type == type) return &e;
    return nullptr;
}

Surface Stripes(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.At(x, y) = (x / 10 + y / 10) % 2 ? 0xFFFFFF : 0x0000A0;
    return s;
}

// The host window's contents as the X server holds them, or an empty surface when they could
// not be read.
Surface CaptureWindow(const std::string& title) {
    // Named after this process: other test runs on the machine capture their windows too.
    const std::string base = ::testing::TempDir() + "ruvex-window-" + std::to_string(getpid());
    const std::string id_file = base + "-id.txt", png = base + ".png";
    Surface shot;
    std::string id;
    if (RunProgram({kXdotool, "search", "--sync", "--name", title}, id_file) == 0) {
        if (FILE* f = std::fopen(id_file.c_str(), "r")) {
            char line[64] = {};
            if (std::fgets(line, sizeof line, f)) id = std::string(line, std::strcspn(line, "\n"));
            std::fclose(f);
        }
    }
    if (!id.empty() && RunProgram({kImport, "-window", id, "png:" + png}) == 0) ReadPngFile(png, &shot);
    std::remove(id_file.c_str());
    std::remove(png.c_str());
    return shot;
}

Surface Scaled(const Surface& image, int s) {
    Surface out(image.width * s, image.height * s);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.At(x, y) = image.At(x / s, y / s);
    return out;
}

// An odd width, so that the host cursor's rows need padding.
CursorImage SmallCursor() {
    CursorImage c;
    c.width = 13;
    c.height = 9;
    c.hotX = 6;
    c.hotY = 4;
    for (int i = 0; i < c.width * c.height; ++i) {
        c.andMask.push_back(uint8_t(i % 3 == 0));
        c.color.push_back(i % 2 ? 0xFFFFFF : 0);
    }
    return c;
}

using SdlWindow = XvfbSuite;

TEST_F(SdlWindow, ShowsDirtyChangesAndMapsClicksToScreenPixelsAtEveryScale) {
    constexpr int kWidth = 200, kHeight = 150;
    struct Row {
        int scale;     // asked for
        int expected;  // in use: 0 fits 1024 x 768, which holds the screen five times
    };
    for (Row row : {Row{1, 1}, Row{2, 2}, Row{0, 5}}) {
        SCOPED_TRACE("scale " + std::to_string(row.scale));
        std::unique_ptr<Backend> backend = CreateSdlBackend(row.scale);
        const std::string title = "ruvex-smoke-" + std::to_string(row.scale);
        backend->SetTitle(title);
        std::string error;
        ASSERT_TRUE(backend->Open(kWidth, kHeight, &error)) << error;
        const CursorImage cursor = SmallCursor();
        backend->SetCursor(&cursor);
        // The window's first exposure makes the next present a whole one; take it first.
        std::vector<InputEvent> events =
            Collect(*backend, [](const auto& got) { return Find(got, Type::Exposed) != nullptr; });
        Surface screen = Stripes(kWidth, kHeight);
        backend->Present(screen, {screen.Bounds()});
        // A change presented only in part: the window must show just the dirty rectangle of it.
        const Rect dirty{20, 30, 40, 46};
        Surface changed = screen, expected = screen;
        changed.Fill({0, 0, kWidth, kHeight}, 0x00C000);
        expected.Fill(dirty, 0x00C000);
        backend->Present(changed, {dirty});
        // The X server draws what another connection sent in its own time: look again until the
        // window shows it, for a few seconds at most, before judging what it shows. Without
        // ImageMagick on this machine the contents go unchecked.
        if (Executable(kImport)) {
            const Surface want = Scaled(expected, row.expected);
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            Surface shown = CaptureWindow(title);
            while (!(shown.width == want.width && shown.pixels == want.pixels) && Clock::now() < deadline) {
                usleep(50 * 1000);
                shown = CaptureWindow(title);
            }
            EXPECT_TRUE(plat::testing::ImagesEqual(want, shown,
                                                   "sdl-window-scale-" + std::to_string(row.scale)));
        }

        // The pixel (37, 91) covers host pixels 37*s .. 37*s+s-1; aim at the last of them.
        const int s = row.expected;
        const int hx = 37 * s + s - 1, hy = 91 * s + s - 1;
        ASSERT_EQ(RunProgram({kXdotool, "search", "--sync", "--name", title, "mousemove", "--window", "%1",
                              "--sync", std::to_string(hx), std::to_string(hy), "click", "1"}),
                  0);
        events = Collect(*backend, [](const auto& got) { return Find(got, Type::ButtonUp) != nullptr; });
        const InputEvent* down = Find(events, Type::ButtonDown);
        const InputEvent* up = Find(events, Type::ButtonUp);
        ASSERT_TRUE(down && up);
        EXPECT_EQ(down->button, InputEvent::Button::Left);
        EXPECT_EQ(up->button, InputEvent::Button::Left);
        EXPECT_EQ(down->x, 37);
        EXPECT_EQ(down->y, 91);
        EXPECT_EQ(up->x, 37);
        EXPECT_EQ(up->y, 91);
        // The wheel turned towards the user (X button 5) at the same place: one notch down.
        ASSERT_EQ(RunProgram({kXdotool, "search", "--sync", "--name", title, "click", "5"}), 0);
        events = Collect(*backend, [](const auto& got) { return Find(got, Type::Wheel) != nullptr; });
        const InputEvent* wheel = Find(events, Type::Wheel);
        ASSERT_TRUE(wheel);
        EXPECT_EQ(wheel->wheel, -1);
        EXPECT_EQ(wheel->x, 37);
        EXPECT_EQ(wheel->y, 91);
        backend->Close(0);
    }
}

TEST_F(SdlWindow, KeysArriveAsVirtualKeyCodes) {
    std::unique_ptr<Backend> backend = CreateSdlBackend(1);
    backend->SetTitle("ruvex-smoke-keys");
    std::string error;
    ASSERT_TRUE(backend->Open(120, 90, &error)) << error;
    // Without a window manager the keyboard follows the pointer, so the pointer goes in first.
    ASSERT_EQ(RunProgram({kXdotool, "search", "--sync", "--name", "ruvex-smoke-keys", "mousemove", "--window",
                          "%1", "--sync", "10", "10", "key", "a", "z", "7", "F1", "F12", "Return", "comma",
                          "bracketleft", "apostrophe", "Left", "KP_Add", "Shift_L"}),
              0);
    const std::vector<int> expected{'A', 'Z', '7', VK_F1, VK_F12, VK_RETURN, VK_OEM_COMMA,
                                    VK_OEM_4, VK_OEM_7, VK_LEFT, VK_ADD, VK_SHIFT};
    std::vector<int> downs =
        KeysDown(Collect(*backend, [&](const auto& got) { return KeysDown(got).size() >= expected.size(); }));
    EXPECT_EQ(downs, expected);
    backend->Close(0);
}

// What a program started from here inherits, as env prints it: its variables, sorted.
std::set<std::string> InheritedEnvironment() {
    const std::string file = ::testing::TempDir() + "ruvex-env-" + std::to_string(getpid()) + ".txt";
    std::string text;
    if (RunProgram({"/usr/bin/env", "-0"}, file) == 0) {
        if (FILE* f = std::fopen(file.c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
            std::fclose(f);
        }
    }
    std::remove(file.c_str());
    std::set<std::string> variables;
    for (size_t at = 0, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
        variables.insert(text.substr(at, end - at));
    return variables;
}

// The variables one environment has and the other has not: "-NAME=VALUE" gone, "+NAME=VALUE"
// new; empty when they are the same.
std::string Difference(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::string difference;
    for (const std::string& v : before)
        if (!after.count(v)) difference += " -" + v;
    for (const std::string& v : after)
        if (!before.count(v)) difference += " +" + v;
    return difference;
}

// Opens backend on a small screen (200 x 150) or in seamless mode; the failure says why.
::testing::AssertionResult OpenSmall(Backend& backend, bool seamless) {
    std::string error;
    int width = 200, height = 150;
    const bool opened = seamless ? backend.OpenSeamless(&width, &height, &error) == SeamlessOpen::Opened
                                 : backend.Open(width, height, &error);
    if (opened) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

// SDL starts without the compose table, without a bus and in the C locale (XCOMPOSEFILE names
// an empty file, the bus's address none and LC_ALL the C locale meanwhile); once it has started,
// in either mode, the environment is as it was, so a program the user starts from here inherits
// what it would have: each variable unset, set, or set to nothing.
TEST_F(SdlWindow, ProgramsStartedAfterwardsInheritTheEnvironmentAsItWas) {
    for (const char* name : {"XCOMPOSEFILE", "DBUS_SESSION_BUS_ADDRESS", "LC_ALL"}) {
        const char* had = std::getenv(name);
        const std::optional<std::string> kept = had ? std::optional<std::string>(had) : std::nullopt;
        const std::optional<std::string> rows[] = {std::nullopt, std::string("unix:path=/home/someone/.x"),
                                                   std::string()};
        for (const std::optional<std::string>& row : rows) {
            for (bool seamless : {false, true}) {
                SCOPED_TRACE(std::string(name) + (row ? "=\"" + *row + "\"" : std::string(" unset")) +
                             (seamless ? ", seamless" : ", screen"));
                if (row)
                    setenv(name, row->c_str(), 1);
                else
                    unsetenv(name);
                const std::set<std::string> before = InheritedEnvironment();
                ASSERT_FALSE(before.empty());
                std::unique_ptr<Backend> backend = CreateSdlBackend(1);
                ASSERT_TRUE(OpenSmall(*backend, seamless));
                EXPECT_EQ(Difference(before, InheritedEnvironment()), "");
                backend->Close(0);
            }
        }
        if (kept)
            setenv(name, kept->c_str(), 1);
        else
            unsetenv(name);
    }
}

// What the caller's work beside the host's start saw when it began and when it was waited for.
struct BesideSeen {
    int begun = 0;
    int waited = 0;
    bool sdlStartedAtBegin = true;
    bool sdlStartedAtWait = false;
    std::string environmentAtBegin;
    std::string environmentAtWait;
};
BesideSeen beside;

std::string StartVariables() {
    std::string text;
    for (const char* name : {"XCOMPOSEFILE", "DBUS_SESSION_BUS_ADDRESS", "LC_ALL"}) {
        const char* value = std::getenv(name);
        text += std::string(name) + "=" + (value ? value : "(unset)") + " ";
    }
    return text;
}

void BesideBegin() {
    ++beside.begun;
    beside.sdlStartedAtBegin = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    beside.environmentAtBegin = StartVariables();
}

void BesideWait() {
    ++beside.waited;
    beside.sdlStartedAtWait = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    beside.environmentAtWait = StartVariables();
}

// The caller's work beside the start (the fonts' configuration read) begins before SDL starts,
// once the environment SDL starts in is set, and is waited for once SDL has started, before that
// environment is given back: no thread of it reads the environment while it changes.
TEST_F(SdlWindow, WorkBesideTheStartRunsWhileSdlStartsInItsOwnEnvironment) {
    const std::string startEnvironment = "XCOMPOSEFILE=/dev/null DBUS_SESSION_BUS_ADDRESS=none: LC_ALL=C ";
    for (bool seamless : {false, true}) {
        SCOPED_TRACE(seamless ? "seamless" : "screen");
        beside = {};
        std::unique_ptr<Backend> backend = CreateSdlBackend(1);
        backend->SetBesideStart(BesideBegin, BesideWait);
        ASSERT_TRUE(OpenSmall(*backend, seamless));
        EXPECT_EQ(beside.begun, 1);
        EXPECT_EQ(beside.waited, 1);
        EXPECT_FALSE(beside.sdlStartedAtBegin);
        EXPECT_TRUE(beside.sdlStartedAtWait);
        EXPECT_EQ(beside.environmentAtBegin, startEnvironment);
        EXPECT_EQ(beside.environmentAtWait, startEnvironment);
        EXPECT_NE(StartVariables(), startEnvironment);
        backend->Close(0);
    }
}

bool fontsPendingAtWinMain = true;

int NoteTheFontsThread(HINSTANCE, HINSTANCE, LPSTR, int) {
    fontsPendingAtWinMain = gdi::FontPreparationPending();
    return 7;
}

// The program runs its fonts' thread beside SDL's start: by the time WinMain begins, the thread
// has read the configuration and been waited for (begun only once the host was open, it would
// still be running then), in both modes.
TEST_F(SdlWindow, TheProgramReadsTheFontsConfigurationBesideTheStart) {
    for (const char* desktop : {"screen", "seamless"}) {
        SCOPED_TRACE(desktop);
        setenv("RUVEX_VIDEO", "sdl", 1);
        setenv("RUVEX_DESKTOP", desktop, 1);
        fontsPendingAtWinMain = true;
        const res::ResourceTable none{nullptr, 0};
        char name[] = "ruvex";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(plat::RunProgram(NoteTheFontsThread, none, 1, argv), 7);
        EXPECT_FALSE(fontsPendingAtWinMain);
        unsetenv("RUVEX_DESKTOP");
        unsetenv("RUVEX_VIDEO");
    }
}

// The host's own pointer shows until the platform picks a cursor image: the null cursor of the
// platform's start (no window has asked for one yet) leaves it; a null cursor after an image
// hides the pointer, as SetCursor(NULL) does on Windows.
TEST_F(SdlWindow, TheHostsPointerShowsUntilTheFirstCursorIsPicked) {
    for (bool seamless : {false, true}) {
        SCOPED_TRACE(seamless ? "seamless" : "screen");
        std::unique_ptr<Backend> backend = CreateSdlBackend(1);
        ASSERT_TRUE(OpenSmall(*backend, seamless));
        backend->SetCursor(nullptr);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        const CursorImage cursor = SmallCursor();
        backend->SetCursor(&cursor);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        backend->SetCursor(nullptr);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        backend->SetCursor(&cursor);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        backend->Close(0);
    }
}

// A file lister left open lets the screen saver blank the screen, in either mode.
TEST_F(SdlWindow, TheScreenSaverStaysOn) {
    for (bool seamless : {false, true}) {
        SCOPED_TRACE(seamless ? "seamless" : "screen");
        std::unique_ptr<Backend> backend = CreateSdlBackend(1);
        ASSERT_TRUE(OpenSmall(*backend, seamless));
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
        backend->Close(0);
    }
}

// Without a display Open must say what to do. It runs in a child process so that SDL's global
// state in this one is not spoiled.
TEST(SdlOpen, FailsNamingDisplayAndTheHeadlessBackendWhenThereIsNoDisplay) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        std::string error;
        bool opened = CreateSdlBackend(1)->Open(100, 100, &error);
        ssize_t written = write(fds[1], error.data(), error.size());
        (void)written;
        _exit(opened ? 1 : 0);
    }
    close(fds[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "opened a window without a display";
    EXPECT_NE(message.find("DISPLAY is not set"), std::string::npos) << message;
    EXPECT_NE(message.find("RUVEX_VIDEO=headless"), std::string::npos) << message;
}

// The runtime closes the backend and then uninstalls it, whose destructor closes it once more.
TEST_F(SdlWindow, ClosingAgainAndDestroyingAClosedBackendDoNothing) {
    std::unique_ptr<Backend> unopened = CreateSdlBackend(1);
    unopened->Close(0);
    Install(CreateSdlBackend(1));
    std::string error;
    ASSERT_TRUE(Current().Open(120, 90, &error)) << error;
    const CursorImage cursor = SmallCursor();
    Current().SetCursor(&cursor);
    Current().Close(0);
    Current().Close(0);
    // A closed backend has nothing to show and nothing to deliver.
    const Surface screen = Stripes(120, 90);
    Current().Present(screen, {screen.Bounds()});
    std::vector<InputEvent> events;
    Current().Wait(0, events);
    EXPECT_TRUE(events.empty());
    Uninstall();  // its destructor closes once more
    EXPECT_FALSE(Installed());
    // SDL was shut down as often as it was started: the next backend opens as the first did.
    std::unique_ptr<Backend> next = CreateSdlBackend(1);
    ASSERT_TRUE(next->Open(120, 90, &error)) << error;
    next->Close(0);
}

// The X server goes away under a program. Each row runs the SDL backend in a child process on an
// X server of its own, kills the server and lets the backend meet the broken connection: while
// the program waits for input or presents, or in Close once the program has ended.
struct LostDisplayRow {
    const char* when;
    bool present;     // presents a change before it waits
    int closeStatus;  // the status the program ended with; -1 while it still runs
};

// What became of the child: its exit status (-1 when a signal ended it) and what it wrote on
// stderr; ended is false when it was still running at the deadline and had to be killed.
struct Outcome {
    bool ended = false;
    int status = -1;
    std::string errors;
};

// In the child: opens the backend, reports through ready, waits on go until the server is gone,
// then goes on as the program would.
[[noreturn]] void MeetLostDisplay(const LostDisplayRow& row, const std::string& display, int ready, int go) {
    setenv("DISPLAY", display.c_str(), 1);
    Install(CreateSdlBackend(1));
    std::string error;
    if (!Current().Open(64, 48, &error)) _exit(120);
    char byte = 1;
    if (write(ready, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(121);
    if (row.closeStatus >= 0) {
        Current().Close(row.closeStatus);
        Uninstall();
        _exit(row.closeStatus);
    }
    if (row.present) {
        const Surface screen = Stripes(64, 48);
        Current().Present(screen, {screen.Bounds()});
    }
    for (std::vector<InputEvent> events;; events.clear()) Current().Wait(-1, events);
}

Outcome RunWithLostDisplay(const LostDisplayRow& row, XServer& server) {
    int errors[2], ready[2], go[2];
    if (pipe(errors) != 0 || pipe(ready) != 0 || pipe(go) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(ready[0]);
        close(go[1]);
        MeetLostDisplay(row, server.Display(), ready[1], go[0]);
    }
    for (int fd : {errors[1], ready[1], go[0]}) close(fd);
    char byte = 0;
    pollfd opened{ready[0], POLLIN, 0};
    if (poll(&opened, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1) {
        server.Kill();
        byte = 1;
        if (write(go[1], &byte, 1) != 1) byte = 0;
    }
    // From here the child has a few seconds to end; one that spins or hangs is stopped.
    Outcome outcome;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{errors[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
        const ssize_t n = read(errors[0], buffer, sizeof buffer);
        if (n <= 0) {
            outcome.ended = true;  // stderr closed: the child is gone
            break;
        }
        outcome.errors.append(buffer, size_t(n));
    }
    if (!outcome.ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    for (int fd : {errors[0], ready[0], go[1]}) close(fd);
    if (!byte) outcome.errors = "the child did not open its window: " + outcome.errors;
    return outcome;
}

TEST(SdlLostDisplay, EndsTheProcessAtOnceWithOneLineOrWithTheProgramsOwnStatus) {
    const LostDisplayRow rows[] = {
        {"waiting for input", false, -1},
        {"presenting", true, -1},
        {"closing after the program ended with 0", false, 0},
        {"closing after the program ended with 3", false, 3},
    };
    for (const LostDisplayRow& row : rows) {
        SCOPED_TRACE(row.when);
        XServer server;
        if (!server.Start()) GTEST_SKIP() << "needs " << kXvfb << " and " << kXdotool;
        const std::string display = server.Display();
        const Outcome outcome = RunWithLostDisplay(row, server);
        EXPECT_TRUE(outcome.ended) << "still running 5 s after its X server went away";
        if (row.closeStatus < 0) {
            EXPECT_EQ(outcome.status, kDisplayErrorStatus);
            EXPECT_EQ(outcome.errors, "ruvex: lost the display " + display + " (X connection broken)\n");
        } else {
            EXPECT_EQ(outcome.status, row.closeStatus);
            EXPECT_EQ(outcome.errors, "");
        }
    }
}

}  // namespace
}  // namespace plat::host
