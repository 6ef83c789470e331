#include "runtime/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "controls/controls.h"
#include "core/screen.h"
#include "dos/dos.h"
#include "gdi/gdi.h"
#include "host/headless/headless.h"
#include "host/sdl/sdl.h"
#include "res/res.h"
#include "runtime/settings.h"
#include "user/user.h"

namespace plat {

namespace {

const char* GetEnv(const char* name) { return std::getenv(name); }

std::unique_ptr<host::Backend> MakeBackend(const Settings& settings) {
    if (settings.video == Settings::Video::Headless) return std::make_unique<host::HeadlessBackend>();
    return CreateSdlBackend(settings.scale);
}

// Paints the desktop and presents the screen, so that the host window shows it at once: a
// program's start-up may list a large directory before its first message loop presents.
void ShowDesktop() {
    UpdateWindow(GetDesktopWindow());
    host::Current().Present(screen::Pixels(), screen::TakeDirty());
}

}  // namespace

void StartPlatform(std::unique_ptr<host::Backend> backend, int width, int height) {
    host::Install(std::move(backend));
    screen::Init(width, height);
    ResetPlatformState();
}

namespace {

struct ModuleReset {
    const char* module;
    void (*reset)();
};

// The modules in the order they start over: from the top of the layers down, each before the
// modules it uses, so that no module still holds handles into one that has already started
// over. res's loaded icons and cursors are USER objects; USER's windows hold GDI's device
// contexts. DOS stands alone. The control classes come last: registering them again is their
// reset, and it needs the fresh USER (its class table and the arrow cursor).
constexpr ModuleReset kModuleResets[] = {
    {"res", res::Reset},
    {"user", user::Reset},
    {"gdi", gdi::Reset},
    {"dos", dos::Reset},
    {"controls", controls::RegisterSystemClasses},
};

}  // namespace

void ResetPlatformState() {
    for (const ModuleReset& m : kModuleResets) m.reset();
}

int RunProgram(WinMainProc winMain, const res::ResourceTable& resources, int argc, char** argv) {
    Settings settings;
    std::string error;
    if (!ParseSettings(GetEnv, &settings, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<host::Backend> backend = MakeBackend(settings);
    if (!backend->Open(settings.width, settings.height, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    StartPlatform(std::move(backend), settings.width, settings.height);
    if (!dos::Init(settings.drives, &error)) {
        std::fprintf(stderr, "ruvex: RUVEX_DRIVES: %s\n", error.c_str());
        host::Current().Close();
        return 1;
    }
    ShowDesktop();
    HINSTANCE instance = res::CreateInstance(&resources);
    static char emptyCommandLine[] = "";
    int result = winMain(instance, 0, emptyCommandLine, SW_SHOWNORMAL);
    host::Current().Close();
    return result;
}

}  // namespace plat
