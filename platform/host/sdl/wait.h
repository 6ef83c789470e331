// Waiting for the display's events and the platform's file descriptors at once. SDL2 can wait
// for its own events only; the backend waits in poll() on the display connection beside the
// platform's descriptors instead, so neither a thread nor a timer tick is needed.
#pragma once

#include <SDL.h>

#include <vector>

#include "core/host.h"

namespace plat::host::sdl {

enum class ConnectionWait : uint8_t {
    Waited,       // the connection or an fd is readable, the time is up, or a signal came
    Unsupported,  // the connection of this window system cannot be waited on here
};

// Call after SDL's queue has been emptied (SDL_PollEvent returned 0). Sends what is buffered for
// the display, and unless the display has events queued already, blocks until its connection
// is readable, one of fds is, a signal arrives or timeout_ms passes (-1: no limit). any is a
// window of the display (null: none is shown yet, and only fds and the time can end the wait).
// Marks the ready entries of fds.
ConnectionWait WaitForConnectionOrFds(SDL_Window* any, int timeout_ms, std::vector<WaitFd>& fds);

// Marks the entries of fds that are readable now, and tells whether any is.
bool PollFds(std::vector<WaitFd>& fds);

}  // namespace plat::host::sdl
