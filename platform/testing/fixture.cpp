// The platform test fixture: one headless platform per test process, brought back to its start
// state before every test.
#include <cstdlib>
#include <string>

#include "core/clock.h"
#include "core/colors.h"
#include "core/host.h"
#include "core/screen.h"
#include "host/headless/headless.h"
#include "runtime/runtime.h"
#include "testing/testing.h"

namespace plat::testing {

namespace {
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
}  // namespace

screen::Mode ModeFromEnvironment() {
    const char* desktop = std::getenv("RUVEX_DESKTOP");
    return desktop && std::string(desktop) == "seamless" ? screen::Mode::Seamless : screen::Mode::Screen;
}

screen::Mode PlatformTest::Mode() const { return ModeFromEnvironment(); }

void PlatformTest::SetUp() {
    const screen::Mode mode = Mode();
    if (!host::CurrentHeadless() || screen::CurrentMode() != mode) {
        auto backend = std::make_unique<host::HeadlessBackend>();
        std::string error;
        int width = kScreenWidth, height = kScreenHeight;
        if (mode == screen::Mode::Seamless)
            backend->OpenSeamless(&width, &height, &error);
        else
            backend->Open(width, height, &error);
        StartPlatform(std::move(backend), width, height, mode);
    }
    clock::UseManual(1000);
    ResetPlatformState();
    host::HeadlessBackend* headless = host::CurrentHeadless();
    headless->SetIdleHook(nullptr);
    headless->ClearBeeps();
    std::vector<host::InputEvent> stale;
    headless->Wait(0, stale);
    screen::Pixels().Fill(screen::Pixels().Bounds(), SystemColor(COLOR_BACKGROUND));
    screen::MarkAllDirty();
    // The desktop is drawn already: nothing is waiting to be painted when a test begins.
    ValidateRect(GetDesktopWindow(), nullptr);
}

void PlatformTest::TearDown() {
    if (host::HeadlessBackend* headless = host::CurrentHeadless()) headless->SetIdleHook(nullptr);
    SetMessageStep(nullptr);
}

}  // namespace plat::testing
