// The SDL2 backend's interface for the rest of the platform: making the backend, which shows the
// virtual screen in one host window, scaled by a whole number with nearest neighbour sampling so
// pixels stay crisp, and turns the host's mouse, keyboard and window events into the platform's
// input events.
#pragma once

#include <memory>

#include "core/host.h"

namespace plat {

// scale 0 picks the largest whole number at which the window fits the display's usable area
// (at least 1). Open fails, naming DISPLAY and RUVEX_VIDEO, when there is no display.
std::unique_ptr<host::Backend> CreateSdlBackend(int scale);

}  // namespace plat
