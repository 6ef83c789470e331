// The window manager's module interface for the rest of the platform.
#pragma once

#include <cstdint>

namespace plat::user {

// The longest time in ms from one press of a button to the next that makes the two a double
// click (what GetDoubleClickTime reports).
constexpr uint32_t kDoubleClickTime = 500;

// Brings USER back to its start state: no classes but the system ones that the runtime
// registers again, no windows, empty queue, no focus, capture or timers.
void Reset();

}  // namespace plat::user
