// The test harness's interface for the tests of the platform and the program: a fixture that
// brings all platform state back to its start, input injected at screen coordinates, running until idle, spy window procedures
// that record message sequences, pixel reads and image comparison.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/screen.h"
#include "core/surface.h"
#include "win16.h"

namespace plat::testing {

// Every platform test derives from this. SetUp resets all platform state, installs (once) a
// headless backend with an 800 x 600 screen, switches to the manual clock and clears the screen
// to the desktop colour. The screen is in the mode that RUVEX_DESKTOP names (seamless or
// screen, the default); a fixture that needs one mode says so by overriding Mode().
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual screen::Mode Mode() const;
};

// The platform tests of seamless mode, whatever RUVEX_DESKTOP says.
class SeamlessTest : public PlatformTest {
protected:
    screen::Mode Mode() const override { return screen::Mode::Seamless; }
};

// The mode that RUVEX_DESKTOP names for the tests.
screen::Mode ModeFromEnvironment();

// Dispatches messages (posted, input, timers that are due, paints) until none is left.
void RunUntilIdle();

// The program's own step between GetMessage and TranslateMessage in its message loop (a keyboard
// interface, as an accelerator table or a dialog's message filter is one): RunUntilIdle hands
// every message to it first and dispatches only those it answers FALSE for, as that loop does.
// None until set; the platform's test fixture clears it after each test.
using MessageStep = BOOL (*)(MSG*);
void SetMessageStep(MessageStep step);

// Input at screen coordinates. Each call queues the host events and runs until idle; the manual
// clock moves 10 ms per event, so two Clicks in a row are a double click, and a Pause between
// them makes them two single clicks.
void MouseMove(int x, int y);
void MouseDown(int x, int y, int button = 1);  // 1 left, 2 right, 3 middle
void MouseUp(int x, int y, int button = 1);
void Click(int x, int y, int button = 1);
void DoubleClick(int x, int y, int button = 1);
void KeyDown(int vk);
void KeyUp(int vk);
void KeyPress(int vk);
void Wheel(int x, int y, int notches);  // positive notches turn the wheel away from the user
// The default pause: longer than the double-click time, so that a click after it is a click of
// its own.
constexpr uint32_t kPauseMs = 1000;
void Pause(uint32_t ms = kPauseMs);  // moves the clock on and runs timers that fall due
// Queues one host event (10 ms after the last) without running anything. A loop that runs inside
// a press (a move drag, a scroll bar's tracking) takes its input from there, so such a gesture is
// queued whole and then run with RunUntilIdle. button: 1 left, 2 right, 3 middle.
void Queue(host::InputEvent::Type type, int x = 0, int y = 0, int button = 1, int vk = 0);
// Queues a whole drag with the left button, as a quick hand gives it: the pointer to (fromX,
// fromY), the press there, `motions` moves evenly on to (toX, toY) and the release there, each
// 10 ms after the last, without running anything.
void QueueFlick(int fromX, int fromY, int toX, int toY, int motions = 4);
void HostQuit();                 // the host window's close button, SIGTERM or SIGINT
void HostFocusAway();            // another application takes the host's keyboard focus
void HostFocusBack();            // and gives it back
void QueueHostFocusAway();       // HostFocusAway for a loop to take: the clock moves on so that it counts

// Feeds a loop that runs inside the test's own call (DialogBox, a move drag): each time that loop
// has nothing left to do and would wait for the host, the next step runs. A step queues input
// (Queue, HostQuit's event), looks at what the loop shows, or gives input with the helpers above,
// which run the queue from inside the loop's wait as a loop inside that loop would; a host event
// that only shows the screen again follows each step, so that the loop wakes. A loop still
// waiting after the last step fails the test and gets an Escape key and WM_QUIT, so that it
// cannot hang the test.
class IdleSteps {
public:
    explicit IdleSteps(std::vector<std::function<void()>> steps);
    ~IdleSteps();
    IdleSteps(const IdleSteps&) = delete;
    IdleSteps& operator=(const IdleSteps&) = delete;
    // Every step has run.
    bool Done() const { return next_ == steps_.size(); }

private:
    void Idle();
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
};

// The windows from root down as text, one line per window, children indented under their
// parent in their order: class, id (children only), style, extended style (when set), position
// (screen for a top-level window, the parent's client area for a child), size, client size
// (when it differs) and text.
std::string DumpWindowTree(HWND root);

// The screen as it is now: in seamless mode, the desktop as the headless backend shows it (the
// windows stacked over the desktop colour), after presenting what changed.
const Surface& Screen();
Pixel ScreenPixel(int x, int y);

// Records the messages a window receives, as lines of text ("WM_SETFOCUS 0 0"), and passes each
// on to DefWindowProc (or to the procedure given). Spy windows are made from the class it
// registers.
class Spy {
public:
    explicit Spy(const char* className = "Spy", UINT classStyle = 0, WNDPROC next = nullptr);
    ~Spy();
    HWND Create(const char* title, DWORD style, int x, int y, int w, int h, HWND parent = 0);
    // Messages received since the last Take, one line each; only those named in filter when it
    // is not empty.
    std::vector<std::string> Take(const std::vector<UINT>& filter = {});
    void Clear();
    const char* ClassName() const { return className_.c_str(); }

private:
    std::string className_;
};

// The name of a message number ("WM_PAINT"), or its number in hex.
std::string MessageName(UINT message);

// Compares two images pixel by pixel. On a difference the result names the first wrong pixel
// (x, y, expected and actual colour) and both images and their difference are written as PNG
// files under the test output folder (RUVEX_TEST_OUTPUT, or the current directory), named after
// name (DescribeDifference, testing/image_compare.h).
::testing::AssertionResult ImagesEqual(const Surface& expected, const Surface& actual,
                                       const std::string& name);
// What the headless host shows is what was drawn, as of its last present: the screen, or in
// seamless mode each window's layer.
::testing::AssertionResult HostShowsWhatWasDrawn();
// Cuts r out of the screen.
Surface ScreenArea(const Rect& r);
bool WritePng(const Surface& image, const std::string& path);

// Runs body as a user without privileges, so that file permissions bind it as they bind anyone
// but the super-user: here when this process is not the super-user's, else in a child process
// that has become the user nobody (group nogroup, no other groups) and ends when body returns.
// The child reports its own failures, and they fail the test here too; what body changes stays
// in the child. The folders body uses must be reachable by that user (mkdtemp's are not until
// they get mode 0755).
void AsUnprivilegedUser(const std::function<void()>& body);
bool ReadPng(const std::string& path, Surface* image);
std::string TestOutputDir();

}  // namespace plat::testing
