// Starting and stopping the platform beyond RunProgram (win16_program.h): starting it on a
// given backend and bringing everything back to its start state, for tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "core/host.h"
#include "win16_program.h"

namespace plat {

// Starts the platform on an already opened backend with a screen of width x height: installs the
// backend, prepares the screen and registers the system classes.
void StartPlatform(std::unique_ptr<host::Backend> backend, int width, int height);

// Brings every module back to its start state (no windows, classes, objects, timers, messages),
// then registers the system classes again. The backend and screen stay.
void ResetPlatformState();

}  // namespace plat
