#include "host/sdl/x_windows.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// SDL_syswm.h brings in Xlib, whose macros (None, Status, Bool ...) would spoil the platform's
// own headers: nothing of the platform is included after it.

namespace plat::host::sdl {

namespace {

struct XHandles {
    Display* display = nullptr;
    Window window = 0;
};

XHandles HandlesOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace

unsigned long XWindowOf(SDL_Window* window) { return HandlesOf(window).window; }

bool HasWindowManager(SDL_Window* any) {
    XHandles x = HandlesOf(any);
    if (!x.display) return false;
    // A window manager that follows the desktop conventions names its check window on the root.
    // Only the root's property is read: the check window of a window manager that died may be
    // gone, and asking it would be an X error.
    Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(x.display, DefaultRootWindow(x.display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return found;
}

float DesktopDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    float dpi = 0;
    if (const char* resources = XResourceManagerString(display)) {
        const char* at = std::strstr(resources, "Xft.dpi:");
        if (at) dpi = std::strtof(at + std::strlen("Xft.dpi:"), nullptr);
    }
    const int screen = DefaultScreen(display);
    if (dpi <= 0 && DisplayWidthMM(display, screen) > 0)
        dpi = DisplayWidth(display, screen) * 25.4f / DisplayWidthMM(display, screen);
    XCloseDisplay(display);
    return dpi;
}

std::future<float> DesktopDpiMeanwhile() {
    // Xlib serves connections on several threads once it has been told so before any other call
    // (SDL tells it too, as it starts).
    XInitThreads();
    return std::async(std::launch::async, DesktopDpi);
}

void SetTransientFor(SDL_Window* window, SDL_Window* owner) {
    XHandles w = HandlesOf(window), o = HandlesOf(owner);
    if (!w.display || !o.window) return;
    XSetTransientForHint(w.display, w.window, o.window);
}

void SetModal(SDL_Window* window) {
    XHandles x = HandlesOf(window);
    if (!x.display) return;
    Atom state = XInternAtom(x.display, "_NET_WM_STATE", False);
    Atom modal = XInternAtom(x.display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(x.display, x.window, state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&modal), 1);
}

namespace {

// One of the program's windows as the X server stacks it: the window, and the child of the
// root that holds it, which is its frame where a window manager reparented it and else the
// window itself (an override-redirect popup, or any window on a bare server).
struct Stacked {
    Window window = 0;
    Window top = 0;
    bool Framed() const { return top != window; }
};

// The child of the root that holds window; 0 when it is gone.
Window TopLevelOf(Display* display, Window window) {
    for (int depth = 0; depth < 16; ++depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
    return 0;
}

// The root's children, bottom first: the whole display's stacking order.
std::vector<Window> RootChildren(Display* display) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) && children)
        out.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

// Stacks window directly below or above sibling. The ICCCM's way, which also serves a window
// that a window manager has framed: XReconfigureWMWindow makes the request itself, and where the
// two are not siblings (the window manager reparented them into frames) Xlib catches the server's
// BadMatch and hands the same request to the window manager as a synthetic ConfigureRequest, to
// carry out on the frames. The sibling must then be a window the window manager knows: another
// framed client window, never an override-redirect one.
void StackBy(Display* display, Window window, Window sibling, int mode) {
    XWindowChanges changes{};
    changes.sibling = sibling;
    changes.stack_mode = mode;
    XReconfigureWMWindow(display, window, DefaultScreen(display), CWSibling | CWStackMode, &changes);
}

}  // namespace

void Restack(SDL_Window* const* topmostFirst, int count, bool raise) {
    Display* display = nullptr;
    std::vector<Stacked> list;
    for (int i = 0; i < count; ++i) {
        XHandles x = HandlesOf(topmostFirst[i]);
        if (!x.display) continue;
        display = x.display;
        if (Window top = TopLevelOf(x.display, x.window)) list.push_back({x.window, top});
    }
    if (!display || list.empty()) return;
    // Where each window stands, bottom first, kept up to date with what is asked below.
    std::vector<Window> stack = RootChildren(display);
    auto place = [&](Window top) { return std::find(stack.begin(), stack.end(), top) - stack.begin(); };
    auto moved = [&](Window top, Window sibling, int mode) {
        auto at = std::find(stack.begin(), stack.end(), top);
        if (at != stack.end()) stack.erase(at);
        at = std::find(stack.begin(), stack.end(), sibling);
        if (at != stack.end() && mode == Above) ++at;
        stack.insert(at, top);
    };
    if (raise) {
        XRaiseWindow(display, list.front().window);
        stack.erase(std::remove(stack.begin(), stack.end(), list.front().top), stack.end());
        stack.push_back(list.front().top);
    }
    // Each pass puts every window below the one before it; the windows a pass moves are later in
    // the list than the pair it settles, but for a popup, which may have to go up instead.
    for (size_t pass = 0; pass < list.size(); ++pass) {
        bool any = false;
        for (size_t i = 1; i < list.size(); ++i) {
            const Stacked& above = list[i - 1];
            const Stacked& window = list[i];
            if (above.top == window.top) continue;
            const auto at = place(window.top), over = place(above.top);
            if (raise ? at + 1 == over : at < over) continue;
            if (!window.Framed()) {
                // Both are the root's children: directly below the other one's frame or itself.
                StackBy(display, window.window, above.top, Below);
                moved(window.top, above.top, Below);
            } else if (above.Framed()) {
                // The window manager stacks both, relative to each other.
                StackBy(display, window.window, above.window, Below);
                moved(window.top, above.top, Below);
            } else {
                // A popup above a framed window: the window manager cannot stack a frame
                // relative to a window it does not manage, so the popup goes up to just above
                // the frame instead.
                StackBy(display, above.window, window.top, Above);
                moved(above.top, window.top, Above);
            }
            any = true;
        }
        if (!any) break;
    }
    XFlush(display);
}

bool GiveFocus(SDL_Window* window) {
    XHandles x = HandlesOf(window);
    if (!x.display) return false;
    // The focus may go only to a viewable window: one that is mapped, and whose frame (under a
    // window manager) is mapped too. Asking for it sooner is an X error.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, x.window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
    XFlush(x.display);
    return true;
}

PointerEvent PointerEventOf(const SDL_Event& e) {
    PointerEvent p;
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return p;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    switch (x.type) {
    case MotionNotify:
        p = {PointerEvent::Kind::Move, x.xmotion.window, x.xmotion.x_root, x.xmotion.y_root, 0};
        break;
    case ButtonPress:
    case ButtonRelease:
        p = {x.type == ButtonPress ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
             x.xbutton.window, x.xbutton.x_root, x.xbutton.y_root, int(x.xbutton.button)};
        break;
    default: break;
    }
    return p;
}

}  // namespace plat::host::sdl
