#include "host/sdl/x_windows.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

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

void Restack(SDL_Window* const* topmostFirst, int count) {
    Display* display = nullptr;
    for (int i = count; i-- > 0;) {
        XHandles x = HandlesOf(topmostFirst[i]);
        if (!x.display) continue;
        display = x.display;
        XRaiseWindow(x.display, x.window);
    }
    if (display) XFlush(display);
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
