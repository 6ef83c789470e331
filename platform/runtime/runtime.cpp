#include "runtime/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "core/quoted.h"
#include "core/screen.h"
#include "dos/dos.h"
#include "gdi/gdi.h"
#include "host/headless/headless.h"
#include "runtime/present_report.h"
#include "res/res.h"
#include "runtime/settings.h"
#include "runtime/usage.h"
#include "user/user.h"

namespace plat {

namespace {

const char* GetEnv(const char* name) { return std::getenv(name); }

// Closes the host screen and lets go of the backend, so that nothing is left for the process's
// end to tear down: destructors that run after main returns never call into the host.
void StopHost(int exit_status) {
    host::Current().Close(exit_status);
    host::Uninstall();
}

// The host window shows the program's first icon, as a Windows shell shows a program file by
// the first icon among its resources.
void ShowProgramIcon(HINSTANCE instance, const res::ResourceTable& resources) {
    for (size_t i = 0; i < resources.count; ++i) {
        const res::ResourceEntry& entry = resources.entries[i];
        if (entry.type != res::ResourceType::GroupIcon) continue;
        if (const IconImage* icon = user::IconPixels(LoadIcon(instance, entry.name))) host::Current().SetIcon(*icon);
        return;
    }
}

// Paints the desktop and presents the screen, so that the host window shows it at once: a
// program's start-up may list a large directory before its first message loop presents. In
// seamless mode the host's own desktop shows, and there is nothing to present before the
// program's first window.
void ShowDesktop() {
    if (screen::Seamless()) return;
    UpdateWindow(GetDesktopWindow());
    host::Current().Present(screen::Pixels(), screen::TakeDirty());
}

}  // namespace

void StartPlatform(std::unique_ptr<host::Backend> backend, int width, int height, screen::Mode mode) {
    host::Install(std::move(backend));
    screen::Init(width, height, mode);
    ResetPlatformState();
}

bool OpenHost(host::Backend& backend, const Settings& settings, int* width, int* height,
              screen::Mode* mode, std::string* error) {
    *width = settings.width;
    *height = settings.height;
    *mode = screen::Mode::Screen;
    const bool seamless = settings.desktop == Settings::Desktop::Seamless ||
                          (settings.desktop == Settings::Desktop::Default && settings.backend->seamlessByDefault);
    if (seamless) {
        switch (backend.OpenSeamless(width, height, error)) {
            case host::SeamlessOpen::Opened: *mode = screen::Mode::Seamless; return true;
            case host::SeamlessOpen::Failed: return false;
            case host::SeamlessOpen::ScreenOnly: {
                // Said once the screen's window is open: a start that fails says only why.
                const std::string notice = *error;
                *width = settings.width;
                *height = settings.height;
                if (!backend.Open(*width, *height, error)) return false;
                std::fprintf(stderr, "%s\n", notice.c_str());
                return true;
            }
        }
    }
    return backend.Open(*width, *height, error);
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
    // --help and --version are answered before anything else is read or opened.
    if (std::optional<std::string> answer = CommandLineAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    Settings settings;
    std::string error;
    if (!ParseSettings(GetEnv, &settings, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The drive map is checked before any window opens: a map that cannot be used ends here.
    std::vector<std::string> warnings;
    if (!dos::CheckDriveMap(settings.drives, &error, &warnings)) {
        std::fprintf(stderr, "ruvex: RUVEX_DRIVES: %s\n", error.c_str());
        return 1;
    }
    // The screenshot file is written only by a backend that writes one, and only where it can be.
    if (settings.backend->writesScreenshots && !settings.screenshot.empty() &&
        !host::CanWriteScreenshot(settings.screenshot, &error)) {
        std::fprintf(stderr, "ruvex: RUVEX_SCREENSHOT %s cannot be written: %s\n",
                     Quoted(settings.screenshot).c_str(), error.c_str());
        return 1;
    }
    // The fonts' configuration is read on a thread of its own, so that the program's first text
    // does not wait for it: beside the host's start where the backend allows (it begins the
    // thread once the environment its libraries start in is set, and waits for it before that
    // environment is given back, host/sdl/start_env.h), else once the host is open.
    std::unique_ptr<host::Backend> created = settings.backend->create(settings);
    created->SetBesideStart(gdi::PrepareFonts, gdi::AwaitFontPreparation);
    std::unique_ptr<host::Backend> backend = ReportPresentsIfAsked(std::move(created));
    int width = 0, height = 0;
    screen::Mode mode = screen::Mode::Screen;
    if (!OpenHost(*backend, settings, &width, &height, &mode, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Begun already where the host's start ran it; otherwise it runs while the platform starts
    // and the program builds its first screen.
    gdi::PrepareFonts();
    // However the program ends, the thread has ended when it returns.
    struct FontsAwaited {
        ~FontsAwaited() { gdi::AwaitFontPreparation(); }
    } fontsAwaited;
    // Warnings come once the host is open: a start that fails says only why, in one line.
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "ruvex: warning: RUVEX_DRIVES: %s\n", warning.c_str());
    StartPlatform(std::move(backend), width, height, mode);
    if (!dos::Init(settings.drives, &error)) {
        std::fprintf(stderr, "ruvex: RUVEX_DRIVES: %s\n", error.c_str());
        StopHost(1);
        return 1;
    }
    ShowDesktop();
    HINSTANCE instance = res::CreateInstance(&resources);
    ShowProgramIcon(instance, resources);
    static char emptyCommandLine[] = "";
    int result = winMain(instance, 0, emptyCommandLine, SW_SHOWNORMAL);
    StopHost(result);
    return result;
}

}  // namespace plat
