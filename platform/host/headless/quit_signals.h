// SIGTERM and SIGINT as a request to quit, delivered through a self-pipe so that a backend can
// sleep in poll() and still wake the moment one arrives. The process never lingers without a
// window: the platform turns the resulting Quit event into WM_CLOSE for its top-level windows.
#pragma once

#include <vector>

#include "core/host.h"

namespace plat::host {

// Installs the handlers once per process. A signal whose disposition is already "ignore" (a
// program started with nohup, say) is left ignored. A second signal that arrives before the
// first was taken by TakeQuitSignal ends the process the default way, so a program that no
// longer reaches its message loop can still be stopped.
void InstallQuitSignals();

// Waits up to timeout_ms (-1: no limit, 0: only looks) for a quit signal. Returns true when one
// has arrived since the last call that returned true, and takes it.
bool TakeQuitSignal(int timeout_ms);
// As TakeQuitSignal, and the wait also ends when one of fds is readable; marks every entry of
// fds ready or not as it is when the wait ends.
bool TakeQuitSignal(int timeout_ms, std::vector<WaitFd>& fds);

}  // namespace plat::host
