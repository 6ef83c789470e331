#include "host/sdl/x_errors.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "host/sdl/sdl.h"

// Last: Xlib's macros (None, Status, Bool ...) would spoil the platform's own headers.
#include <X11/Xlib.h>

namespace plat::host::sdl {

namespace {

// Whether the program has ended and the backend is closing, and with what status the program
// ended. Process-wide, as Xlib's handlers are.
bool closing = false;
int closing_status = 0;

// Writes the parts as one line with one write(2): the handlers run inside Xlib, where stdio's
// buffers and locks may be in any state. Null parts are left out.
void WriteLine(std::initializer_list<const char*> parts) {
    char line[512];
    size_t length = 0;
    for (const char* part : parts) {
        if (!part) continue;
        const size_t n = std::min(std::strlen(part), sizeof line - 1 - length);
        std::memcpy(line + length, part, n);
        length += n;
    }
    line[length++] = '\n';
    ssize_t written = write(STDERR_FILENO, line, length);
    (void)written;
}

const char* NameOf(Display* display) {
    const char* name = display ? XDisplayString(display) : nullptr;
    return name && *name ? name : std::getenv("DISPLAY");
}

// The handler must not return: Xlib ends the process with exit() when it does.
int OnLostConnection(Display* display) { EndForLostDisplay(NameOf(display), "X connection broken"); }

// While the program runs, an error is a fault in a request made for it, which Xlib too would end
// the process for; SDL's own handler, in front of this one, has already put the display's mode
// back. One kind is no fault: with a host window per top-level window, a request can meet a
// window that is already gone (a popup destroyed while a message about it was on its way, or a
// window the window manager withdrew), which the server reports as BadWindow or BadDrawable
// after the fact; those are ignored.
int OnProtocolError(Display* display, XErrorEvent* error) {
    if (closing) return 0;
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    char request[32];
    std::snprintf(request, sizeof request, " (request %d.%d)", error->request_code, error->minor_code);
    WriteLine({"ruvex: X error on display ", NameOf(display), ": ", text, request});
    _exit(kDisplayErrorStatus);
}

}  // namespace

void InstallXErrorHandlers() {
    XSetIOErrorHandler(OnLostConnection);
    XSetErrorHandler(OnProtocolError);
}

void XErrorsWhileRunning() { closing = false; }

void XErrorsWhileClosing(int exit_status) {
    closing = true;
    closing_status = exit_status;
}

void EndForLostDisplay(const char* display, const char* why) {
    if (closing) _exit(closing_status);
    WriteLine({"ruvex: lost the display ", display ? display : "(unnamed)", " (", why, ")"});
    _exit(kDisplayErrorStatus);
}

}  // namespace plat::host::sdl
