#include "host/sdl/wait.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

// SDL_syswm.h brings in Xlib, whose macros would spoil the platform's own headers: nothing of
// the platform is included after it.

namespace plat::host::sdl {

namespace {

// The Wayland client library that SDL loaded for itself, reached without linking it: SDL opens
// it at run time, so the process has it exactly when a Wayland display is in use.
struct WaylandCalls {
    int (*getFd)(struct wl_display*) = nullptr;
    int (*flush)(struct wl_display*) = nullptr;
};

const WaylandCalls& Wayland() {
    static const WaylandCalls calls = [] {
        WaylandCalls c;
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!library) return c;
        c.getFd = reinterpret_cast<int (*)(struct wl_display*)>(dlsym(library, "wl_display_get_fd"));
        c.flush = reinterpret_cast<int (*)(struct wl_display*)>(dlsym(library, "wl_display_flush"));
        if (!c.getFd || !c.flush) c = {};
        return c;
    }();
    return calls;
}

// The connection's descriptor once what is buffered for it is sent; -1 when there is none to
// wait on; -2 when events are queued already and the wait must not block.
int ConnectionFd(SDL_Window* any, bool* supported) {
    *supported = true;
    if (!any) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(any, &info)) {
        *supported = false;
        return -1;
    }
    switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
        case SDL_SYSWM_X11: {
            Display* display = info.info.x11.display;
            // XPending sends the output buffer and reads what has arrived into Xlib's queue,
            // which poll() would not see.
            if (XPending(display) > 0) return -2;
            return ConnectionNumber(display);
        }
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
        case SDL_SYSWM_WAYLAND: {
            const WaylandCalls& wl = Wayland();
            if (!wl.getFd) break;
            // SDL's own pump has dispatched what was read; what is left is to send our requests.
            wl.flush(info.info.wl.display);
            return wl.getFd(info.info.wl.display);
        }
#endif
        default: break;
    }
    *supported = false;
    return -1;
}

}  // namespace

bool PollFds(std::vector<WaitFd>& fds) {
    bool any = false;
    for (WaitFd& f : fds) {
        pollfd p{f.fd, POLLIN, 0};
        f.ready = ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP)) != 0;
        any = any || f.ready;
    }
    return any;
}

ConnectionWait WaitForConnectionOrFds(SDL_Window* any, int timeout_ms, std::vector<WaitFd>& fds) {
    bool supported = true;
    const int connection = ConnectionFd(any, &supported);
    if (!supported) return ConnectionWait::Unsupported;
    if (connection == -2) {
        PollFds(fds);
        return ConnectionWait::Waited;
    }
    std::vector<pollfd> polled;
    for (const WaitFd& f : fds) polled.push_back({f.fd, POLLIN, 0});
    if (connection >= 0) polled.push_back({connection, POLLIN, 0});
    // An interruption (a signal, which SDL turns into its quit event) ends the wait as well:
    // the caller looks at SDL's queue again.
    const int n = ::poll(polled.data(), nfds_t(polled.size()), timeout_ms);
    for (size_t i = 0; i < fds.size(); ++i)
        fds[i].ready = n > 0 && (polled[i].revents & (POLLIN | POLLERR | POLLHUP)) != 0;
    return ConnectionWait::Waited;
}

}  // namespace plat::host::sdl
