// What an executable needs to run a program on the platform, beside win16.h: the types of the
// resource table that the resource compiler emits, and the runtime's entry point.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16.h"

namespace plat::res {

// Resource types, with their Windows numbers.
enum class ResourceType : uint16_t {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Dialog = 5,
    GroupCursor = 12,
    GroupIcon = 14,
};

// One resource as the resource compiler emits it: a type, a name (matched without regard to
// case) and its bytes.
struct ResourceEntry {
    ResourceType type;
    const char* name;
    const uint8_t* data;
    size_t size;
};

struct ResourceTable {
    const ResourceEntry* entries;
    size_t count;
};

}  // namespace plat::res

namespace plat {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);

// Runs a program as the executable does: reads the platform settings (RUVEX_VIDEO, RUVEX_SCREEN,
// RUVEX_SCALE, RUVEX_DRIVES), opens the host screen, starts the platform, calls winMain with an
// instance that carries resources and returns its exit code. When the host screen cannot be
// opened it prints one line naming what is missing and returns 1.
int RunProgram(WinMainProc winMain, const res::ResourceTable& resources, int argc, char** argv);

}  // namespace plat
