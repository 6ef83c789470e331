// The window manager's module interface for the rest of the platform.
#pragma once

namespace plat::user {

// Brings USER back to its start state: no classes but the system ones that the runtime
// registers again, no windows, empty queue, no focus, capture or timers.
void Reset();

}  // namespace plat::user
