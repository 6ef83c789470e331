// What an executable needs to run a program on the platform, beside win16.h: the types of the
// resource table that the resource compiler emits (win16_resources.h), and the runtime's entry.
#pragma once

#include "win16.h"
#include "win16_resources.h"

namespace plat {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

// Runs a program as the executable does. A --help or --version among the arguments is answered
// on stdout with status 0 and nothing else happens; every other argument is ignored. Otherwise
// it reads the platform settings (RUVEX_VIDEO, RUVEX_SCREEN, RUVEX_SCALE, RUVEX_DRIVES), opens
// the host screen, starts the platform, calls winMain with an instance that carries resources
// and returns its exit code, after closing the host screen and uninstalling its backend. When
// the host screen cannot be opened it prints one line naming what is missing and returns 1.
int RunProgram(WinMainProc winMain, const res::ResourceTable& resources, int argc, char** argv);

}  // namespace plat
