// Starting and stopping the platform beyond RunProgram (win16_program.h): starting it on a
// given backend and bringing everything back to its start state, for tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "core/host.h"
#include "core/screen.h"
#include "runtime/settings.h"
#include "win16_program.h"

namespace plat {

// Starts the platform on an already opened backend with a screen of width x height (in seamless
// mode when the backend was opened by OpenSeamless): installs the backend, prepares the screen
// and registers the system classes.
void StartPlatform(std::unique_ptr<host::Backend> backend, int width, int height,
                   screen::Mode mode = screen::Mode::Screen);

// Opens the backend the settings ask for: seamless where they ask for it (or leave it to the
// host) and the host can place windows, the screen in one window otherwise. A host that cannot
// place windows although seamless was to be used says so in one line on stderr, once the screen
// is open in its one window. Sets *width, *height and *mode to the screen in use; on failure
// returns false with *error set.
bool OpenHost(host::Backend& backend, const Settings& settings, int* width, int* height,
              screen::Mode* mode, std::string* error);

// Brings every module back to its start state (no windows, classes, objects, timers, messages),
// then registers the system classes again. The backend and screen stay.
void ResetPlatformState();

}  // namespace plat
