// The SDL backend's seamless windows stacked beside another client's window, on a bare X server
// and under a window manager that frames them (Openbox, where installed): a change in the
// program's own order restacks its windows among themselves only, and the other client's window
// stays above them; a drop-down that a framed window went over goes back above it. Each request
// is one the X server takes or the window manager carries out: an X error would end the process.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/host.h"
#include "host/sdl/sdl.h"
#include "x_server.h"

// Last: Xlib's macros (None, Above, Below ...) would spoil the headers before it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace plat::host {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = HostWindow::Kind;

constexpr const char* kOpenbox = "/usr/bin/openbox";

// A child of the root named name (a client window, possibly inside a frame); 0 when none is.
::Window Named(::Display* x, ::Window under, const std::string& name) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, under, &root, &parent, &children, &count)) return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* text = nullptr;
        if (XFetchName(x, children[i], &text) && text && name == text) found = children[i];
        if (text) XFree(text);
        if (!found) found = Named(x, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

// The child of the root that holds window: its frame, or the window itself.
::Window TopLevel(::Display* x, ::Window window) {
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

// The display's stacking of named windows, read from the X server.
class Stacking {
public:
    explicit Stacking(::Display* x) : x_(x) {}

    // The named windows, topmost first; a name not found is left out. Names once found are
    // remembered: a window keeps its id.
    std::vector<std::string> Of(const std::vector<std::string>& names) {
        std::vector<std::pair<::Window, std::string>> tops;
        for (const std::string& name : names) {
            ::Window& w = known_[name];
            if (!w) w = Named(x_, DefaultRootWindow(x_), name);
            if (w) tops.emplace_back(TopLevel(x_, w), name);
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count);
        std::vector<std::string> out;
        for (unsigned i = count; i-- > 0;)
            for (const auto& [top, name] : tops)
                if (top == children[i]) out.push_back(name);
        if (children) XFree(children);
        return out;
    }

    // Waits up to five seconds for the X server to stack the windows so, topmost first.
    ::testing::AssertionResult Soon(const std::vector<std::string>& expected) {
        std::vector<std::string> now;
        for (const auto deadline = Clock::now() + std::chrono::seconds(5); Clock::now() < deadline;
             usleep(20 * 1000))
            if ((now = Of(expected)) == expected) return ::testing::AssertionSuccess();
        std::string text;
        for (const std::string& name : now) text += " " + name;
        return ::testing::AssertionFailure() << "stacked:" << text;
    }

    ::Window Find(const std::string& name) {
        Of({name});
        return known_[name];
    }

private:
    ::Display* x_;
    std::map<std::string, ::Window> known_;
};

// Openbox on the display, until destroyed.
class WindowManager {
public:
    bool Start(::Display* x, const std::string& display) {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            setenv("DISPLAY", display.c_str(), 1);
            execl(kOpenbox, kOpenbox, "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // It names its check window on the root early in its start, before it takes windows to
        // manage (one mapped in between can be lost); once it has taken those already there, it
        // gives that window the input focus.
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;
             usleep(20 * 1000)) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                               &after, &data);
            const ::Window named = type == XA_WINDOW && items == 1 ? *reinterpret_cast<::Window*>(data) : 0;
            if (data) XFree(data);
            ::Window focus = 0;
            int revert = 0;
            XGetInputFocus(x, &focus, &revert);
            if (named && focus == named) return true;
        }
        return false;
    }
    ~WindowManager() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

HostWindow Shown(uint16_t id, Kind kind, uint16_t owner, Rect rect, const char* title, const Surface& pixels) {
    HostWindow w;
    w.id = id;
    w.kind = kind;
    w.owner = owner;
    w.rect = rect;
    w.title = title;
    w.pixels = &pixels;
    return w;
}

TEST(SdlSeamlessStacking, OrderChangesStackTheProgramsWindowsAmongThemselvesOnly) {
    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under Openbox" : "on a bare X server");
        if (managed && !Executable(kOpenbox)) continue;
        XServer server;
        if (!server.Start()) GTEST_SKIP() << "needs " << kXvfb << " and " << kXdotool;
        setenv("DISPLAY", server.Display().c_str(), 1);
        ::Display* x = XOpenDisplay(server.Display().c_str());
        ASSERT_TRUE(x);
        Stacking stacking(x);
        auto wm = std::make_unique<WindowManager>();
        if (managed) {
            ASSERT_TRUE(wm->Start(x, server.Display()));
        }

        std::unique_ptr<Backend> backend = CreateSdlBackend(1);
        int width = 800, height = 600;
        std::string error;
        ASSERT_EQ(backend->OpenSeamless(&width, &height, &error), SeamlessOpen::Opened) << error;
        const Surface big(200, 150, 0x808080), small(80, 60, 0xC0C0C0);
        const HostWindow a = Shown(1, Kind::Main, 0, {100, 100, 300, 250}, "stack-a", big);
        const HostWindow b = Shown(2, Kind::Main, 0, {150, 150, 350, 300}, "stack-b", big);
        const HostWindow popup = Shown(3, Kind::Popup, 1, {120, 240, 200, 300}, "stack-popup", small);
        backend->PresentWindows({a, b});
        ASSERT_TRUE(stacking.Soon({"stack-a", "stack-b"}));

        // Another client's window, shown after them, over both.
        const ::Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 50, 50, 400, 400, 0, 0, 0xFFFFFF);
        XStoreName(x, other, "stack-other");
        XMapWindow(x, other);
        XFlush(x);
        ASSERT_TRUE(stacking.Soon({"stack-other", "stack-a", "stack-b"}));

        // The program's order changes, twice: its windows swap places below the other one.
        backend->PresentWindows({b, a});
        EXPECT_TRUE(stacking.Soon({"stack-other", "stack-b", "stack-a"}));
        backend->PresentWindows({a, b});
        EXPECT_TRUE(stacking.Soon({"stack-other", "stack-a", "stack-b"}));

        // A drop-down opens on top of everything, as a new window does.
        backend->PresentWindows({popup, a, b});
        EXPECT_TRUE(stacking.Soon({"stack-popup", "stack-other", "stack-a", "stack-b"}));
        backend->PresentWindows({popup, b, a});
        EXPECT_TRUE(stacking.Soon({"stack-popup", "stack-other", "stack-b", "stack-a"}));
        // Listed below its owner, then above it again (the second window gone meanwhile): it
        // goes directly below its owner's frame, and then back above it, no higher. A framed
        // window cannot be stacked relative to a window the window manager does not manage, so
        // there the drop-down itself goes up to just above the frame.
        backend->PresentWindows({a, popup});
        EXPECT_TRUE(stacking.Soon({"stack-other", "stack-a", "stack-popup"}));
        backend->PresentWindows({popup, a});
        EXPECT_TRUE(stacking.Soon({"stack-other", "stack-popup", "stack-a"}));

        backend->Close(0);
        XDestroyWindow(x, other);
        XCloseDisplay(x);
        wm.reset();
    }
}

}  // namespace
}  // namespace plat::host
