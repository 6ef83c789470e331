// The registry of host backends: RUVEX_VIDEO names one of these.
#include "host/headless/headless.h"
#include "host/sdl/sdl.h"
#include "runtime/settings.h"

namespace plat {

namespace {

std::unique_ptr<host::Backend> CreateSdl(const Settings& settings) { return CreateSdlBackend(settings.scale); }

std::unique_ptr<host::Backend> CreateHeadless(const Settings& settings) {
    return std::make_unique<host::HeadlessBackend>(settings.screenshot);
}

// The first entry is the one a fresh Settings points at, so reordering changes the default; the
// "sdl" that help shows as the default is separate text in settings.cpp and must be kept in step.
constexpr BackendEntry kBackends[] = {
    {"sdl", "shows the program in real windows", true, false, CreateSdl},
    {"headless", "keeps it in memory", false, true, CreateHeadless},
};

}  // namespace

std::span<const BackendEntry> Backends() { return kBackends; }

// The match is exact, so "SDL" gives null.
const BackendEntry* FindBackend(std::string_view name) {
    for (const BackendEntry& b : kBackends)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace plat
