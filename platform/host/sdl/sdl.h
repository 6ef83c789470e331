// The SDL2 backend's interface for the rest of the platform: making the backend, which shows the
// virtual screen in one host window, scaled by a whole number with nearest neighbour sampling so
// pixels stay crisp, and turns the host's mouse, keyboard and window events into the platform's
// input events.
#pragma once

#include <memory>

#include "core/host.h"

namespace plat {

// The process's exit status when its display is lost (the X server went away, say) or reports
// an error while the program runs. The process ends at once, after one line on stderr that
// begins "ruvex: ". Once the program has ended and the backend is closing, a lost display ends
// the process with the program's own status instead, and says nothing.
constexpr int kDisplayErrorStatus = 1;

// scale 0 picks the largest whole number at which the window fits the display's usable area
// (at least 1). Open fails, naming DISPLAY and RUVEX_VIDEO, when there is no display.
std::unique_ptr<host::Backend> CreateSdlBackend(int scale);

}  // namespace plat
