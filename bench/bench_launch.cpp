// Launch benchmark: what a user waits for after a double click on a file in the real program on
// the headless platform.
//   double click to exec: from the double click's events to the end of their handling, by when
//     WinExec has started the program (posix_spawn returns once the child has called exec),
//     beside WinExec of the same file alone;
//   launch error to dialog: from the double click on a file that cannot be started to the Stop
//     dialog drawn and waiting for input.
//
//   bench_launch [--runs N]
//
// Build it in a release configuration without sanitizers (-DCMAKE_BUILD_TYPE=Release
// -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON). Figures are the median and the 90th percentile.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "core/clock.h"
#include "dos/dos.h"
#include "host/headless/headless.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "shell/startup.h"

namespace {

using Clock = std::chrono::steady_clock;
using Event = plat::host::InputEvent;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double median, p90;
};

Figures Summary(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 9 / 10]};
}

void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

plat::host::HeadlessBackend& Backend() { return *plat::host::CurrentHeadless(); }

void Inject(Event::Type type, int x, int y, int vk = 0) {
    Event e;
    e.type = type;
    e.button = Event::Button::Left;
    e.x = x;
    e.y = y;
    e.vk = vk;
    e.time = plat::clock::Now();
    Backend().Inject(e);
}

// The screen point of row of FileList.
POINT RowPoint(int row) {
    RECT item;
    SendMessage(FileList, LB_GETITEMRECT, (WPARAM)row, (LPARAM)&item);
    POINT p = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(FileList, &p);
    return p;
}

int RowOf(const char* name) {
    return (int)SendMessage(FileList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
}

void DoubleClick(POINT p) {
    Inject(Event::Type::MouseMove, p.x, p.y);
    for (int i = 0; i < 2; ++i) {
        Inject(Event::Type::ButtonDown, p.x, p.y);
        Inject(Event::Type::ButtonUp, p.x, p.y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 50;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    char pattern[] = "/tmp/ruvex-bench-launch-XXXXXX";
    const std::string tree = mkdtemp(pattern);
    std::filesystem::copy_file("/bin/true", tree + "/tool");
    chmod((tree + "/tool").c_str(), 0755);
    std::ofstream(tree + "/notes.txt") << "not a program\n";
    if (chdir(tree.c_str()) != 0) return 1;

    plat::StartPlatform(std::make_unique<plat::host::HeadlessBackend>(), 800, 600);
    std::string error;
    plat::dos::Init("C=" + tree, &error);
    StartProgram(plat::res::CreateInstance(&RuvexResources()), 0);
    PumpUntilIdle();
    // The clock moves only when told: the four events of a double click fall within the
    // double-click time, and a second between runs keeps them apart.
    plat::clock::UseManual(1000);

    std::vector<double> bare, launch, dialog;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        WinExec("tool", SW_SHOWNORMAL);
        bare.push_back(Milliseconds(Clock::now() - start));
    }
    const POINT tool = RowPoint(RowOf("tool")), notes = RowPoint(RowOf("notes.txt"));
    for (int i = 0; i < runs; ++i) {
        plat::clock::Advance(1000);
        DoubleClick(tool);
        auto start = Clock::now();
        PumpUntilIdle();
        launch.push_back(Milliseconds(Clock::now() - start));
    }
    for (int i = 0; i < runs; ++i) {
        plat::clock::Advance(1000);
        DoubleClick(notes);
        Clock::time_point shown{};
        // The dialog's loop waits for input once it has drawn itself: that wait is the moment.
        Backend().SetIdleHook([&] {
            if (shown == Clock::time_point{}) shown = Clock::now();
            Inject(Event::Type::KeyDown, 0, 0, VK_ESCAPE);
            Inject(Event::Type::KeyUp, 0, 0, VK_ESCAPE);
        });
        auto start = Clock::now();
        PumpUntilIdle();
        Backend().SetIdleHook(nullptr);
        if (shown == Clock::time_point{}) {
            std::fprintf(stderr, "no dialog was shown\n");
            return 1;
        }
        dialog.push_back(Milliseconds(shown - start));
    }
    std::filesystem::remove_all(tree);

    const Figures b = Summary(bare), l = Summary(launch), d = Summary(dialog);
    std::printf("%-34s %10s %10s\n", "", "median", "p90");
    std::printf("%-34s %8.3f ms %8.3f ms\n", "WinExec alone", b.median, b.p90);
    std::printf("%-34s %8.3f ms %8.3f ms\n", "double click to exec", l.median, l.p90);
    std::printf("%-34s %8.3f ms %8.3f ms\n", "launch error to dialog drawn", d.median, d.p90);
    return 0;
}
