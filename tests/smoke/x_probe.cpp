// What the smoke tests ask of an X server that the usual tools do not tell:
//   x_probe settle WINDOW...    returns once the program behind each window has handled every
//                               event it was sent before (it answered a _NET_WM_PING), and the
//                               window manager, if one runs, every request those programs made
//                               before they answered (it answered a request of its own, which
//                               it reads after theirs); so a test can see what a program did,
//                               or did not do, about what it was told
//   x_probe stacking WINDOW...  prints the windows, topmost first, in the order the X server
//                               stacks them (by their frames, where a window manager framed them)
// Windows are X ids, decimal or 0x hex, and are printed as they were given. Status 1 and a line
// on stderr when a window does not exist or does not answer within 5 seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* display = nullptr;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "x_probe: %s\n", why.c_str());
    std::exit(1);
}

int OnError(Display*, XErrorEvent* e) {
    char text[128] = {};
    XGetErrorText(display, e->error_code, text, sizeof text);
    Fail(std::string("X error: ") + text);
}

Window Parse(const char* text) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 0);
    if (!*text || *end || id == 0) Fail(std::string("not a window id: ") + text);
    return id;
}

// Waits for an event that matches, up to the deadline.
template <typename Match>
bool WaitFor(Clock::time_point deadline, Match match) {
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (match(e)) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
}

bool WindowManagerRuns(Window root) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data);
    if (data) XFree(data);
    return type == XA_WINDOW && items == 1;
}

void Settle(const std::vector<Window>& windows, const std::vector<std::string>& names) {
    const Window root = DefaultRootWindow(display);
    // Echoes come back to the root window.
    XSelectInput(display, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    for (size_t i = 0; i < windows.size(); ++i) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = windows[i];
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(ping);
        e.xclient.data.l[1] = long(i + 1);  // a timestamp of our own, to know the echo by
        e.xclient.data.l[2] = long(windows[i]);
        XSendEvent(display, windows[i], False, NoEventMask, &e);
        XFlush(display);
        const bool echoed = WaitFor(deadline, [&](const XEvent& r) {
            return r.type == ClientMessage && r.xclient.message_type == protocols &&
                   Atom(r.xclient.data.l[0]) == ping && r.xclient.data.l[1] == long(i + 1) &&
                   Window(r.xclient.data.l[2]) == windows[i];
        });
        if (!echoed) Fail("no answer to a ping from " + names[i]);
    }
    if (!WindowManagerRuns(root)) return;
    // The window manager reads its events in order: once it has set the frame extents of a
    // window of ours (never mapped, so it estimates them), it has read every request the
    // programs made before their echoes.
    const Window own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, own, PropertyChangeMask);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = own;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(display);
    const bool answered = WaitFor(deadline, [&](const XEvent& r) {
        return r.type == PropertyNotify && r.xproperty.window == own && r.xproperty.atom == extents;
    });
    if (!answered) Fail("the window manager did not answer");
}

// The child of the root that holds the window: the window itself, or its frame.
Window TopLevel(Window w) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, w, &root, &parent, &children, &count);
        if (children) XFree(children);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
}

void Stacking(const std::vector<Window>& windows, const std::vector<std::string>& names) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    std::vector<std::pair<long, std::string>> order;  // place from the top, name
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window top = TopLevel(windows[i]);
        const auto at = std::find(children, children + count, top);
        if (at == children + count) Fail(names[i] + " is not on the screen");
        order.emplace_back(long(children + count - at), names[i]);
    }
    if (children) XFree(children);
    std::stable_sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i) std::printf("%s%s", i ? " " : "", order[i].second.c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "settle") != 0 && std::strcmp(argv[1], "stacking") != 0))
        Fail("usage: x_probe settle|stacking WINDOW...");
    display = XOpenDisplay(nullptr);
    if (!display) Fail("cannot open the display");
    XSetErrorHandler(OnError);
    std::vector<Window> windows;
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        windows.push_back(Parse(argv[i]));
        names.push_back(argv[i]);
    }
    if (std::strcmp(argv[1], "settle") == 0)
        Settle(windows, names);
    else
        Stacking(windows, names);
    XCloseDisplay(display);
    return 0;
}
