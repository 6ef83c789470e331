// Starting and stopping the platform: choosing the host backend from the settings, the virtual
// screen, the system classes, the program's instance, and bringing everything back to its start
// state for tests.
#pragma once

#include <memory>
#include <string>

#include "core/host.h"
#include "res/resources.h"
#include "win16.h"

namespace plat {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

// Runs a program as the executable does: reads the platform settings (RUVEX_VIDEO, RUVEX_SCREEN,
// RUVEX_SCALE, RUVEX_DRIVES), opens the host screen, starts the platform, calls winMain with an
// instance that carries resources and returns its exit code, after closing the host screen and
// uninstalling its backend. When the host screen cannot be opened it prints one line naming what
// is missing and returns 1.
int RunProgram(WinMainProc winMain, const res::ResourceTable& resources, int argc, char** argv);

// Starts the platform on an already opened backend with a screen of width x height: installs the
// backend, prepares the screen and registers the system classes.
void StartPlatform(std::unique_ptr<host::Backend> backend, int width, int height);

// Brings every module back to its start state (no windows, classes, objects, timers, messages),
// then registers the system classes again. The backend and screen stay.
void ResetPlatformState();

}  // namespace plat
