// Desktop benchmark: the program as a user starts it (the build's ruvex, executed in the folder
// it lists) beside a bare SDL2 program that opens the same window(s) (bare_sdl), under an X
// server of its own (Xvfb, 1024 x 768 at 96 dpi, scale 1), in both modes, pair by pair:
//   start to the list shown: from just before the fork to the return of the first present
//     whose frame is the one the program settles on (its list painted): the program reports
//     every present with a hash of the frame it showed (RUVEX_PRESENT_REPORT), and the frame of
//     the last, once no present has come for 300 ms, is the settled one;
//   the bare program: from just before its fork to the return of its one present;
//   idle CPU: the processor time the program uses over two idle seconds after that (first run);
//   resident memory: its resident set size once idle.
//
//   bench_desktop [--runs N] [--program PATH]
//
// Build it in a release configuration without sanitizers (-DCMAKE_BUILD_TYPE=Release
// -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON). Figures are medians over the runs; the ratio is
// the median of the pairs' ratios. The goals: the list shown at most 1.25 times the bare
// program's time in screen mode and 1.15 times in seamless mode.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "started_program.h"

namespace {

struct Mode {
    const char* name;
    double goal;  // the list shown at most this many times the bare program's time
};
constexpr Mode kModes[] = {{"screen", 1.25}, {"seamless", 1.15}};

struct Figures {
    std::vector<double> list, first, bare, ratio, resident;
    int listPresent = 0, presents = 0;
    long idleTicks = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::ParseOptions(argc, argv, RUVEX_PROGRAM);
    const int runs = options.runs;
    const std::string& program = options.program;
    const pid_t xvfb = bench::StartXvfb();
    if (xvfb < 0) {
        std::fprintf(stderr, "bench_desktop: needs Xvfb\n");
        return 1;
    }
    unsetenv("RUVEX_SCALE");
    unsetenv("RUVEX_DRIVES");
    unsetenv("RUVEX_VIDEO");
    char pattern[] = "/tmp/ruvex-bench-desktop-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    for (int i = 0; i < 20; ++i) std::ofstream(folder + "/file" + std::to_string(i) + ".txt") << "x";
    std::filesystem::create_directory(folder + "/sub");
    Figures figures[2];
    // The modes take turns, and within a mode the two programs, the first of the pair changing
    // from run to run: all see the same machine.
    for (int r = 0; r < runs; ++r)
        for (int m = 0; m < 2; ++m) {
            Figures& f = figures[m];
            double ruvexMs = -1, bareMs = -1;
            for (int turn = 0; turn < 2; ++turn) {
                const bool bare = (turn + r) % 2 == 1;
                const std::vector<std::string> args =
                    bare ? std::vector<std::string>{BARE_SDL_PROGRAM, kModes[m].name} : std::vector<std::string>{program};
                bench::Started s =
                    bench::StartReported(args, folder, {std::string("RUVEX_DESKTOP=") + kModes[m].name});
                const bench::Present* settled = s.Settled();
                if (!settled) {
                    std::fprintf(stderr, "bench_desktop: %s (%s): no frame shown\n", args[0].c_str(), kModes[m].name);
                    bench::Stop(s.pid);
                    return 1;
                }
                if (bare) {
                    bareMs = s.MsTo(settled);
                } else {
                    ruvexMs = s.MsTo(settled);
                    f.list.push_back(ruvexMs);
                    f.first.push_back(s.MsTo(&s.presents.front()));
                    f.listPresent = int(settled->number);
                    f.presents = int(s.presents.size());
                    if (r == 0) {
                        const long before = bench::CpuTicks(s.pid);
                        sleep(2);
                        f.idleTicks = bench::CpuTicks(s.pid) - before;
                    }
                    f.resident.push_back(double(bench::ResidentKb(s.pid)) / 1024);
                }
                bench::Stop(s.pid);
            }
            f.bare.push_back(bareMs);
            f.ratio.push_back(ruvexMs / bareMs);
        }
    const long hz = sysconf(_SC_CLK_TCK);
    std::printf("median of %d runs | screen | seamless |\n|---|---|---|\n", runs);
    auto row = [&](const char* what, const char* format, auto value) {
        std::printf("| %s |", what);
        for (Figures& f : figures) {
            std::printf(" ");
            std::printf(format, value(f));
            std::printf(" |");
        }
        std::printf("\n");
    };
    row("start to the list shown", "%.1f ms", [](Figures& f) { return bench::Median(f.list); });
    row("bare SDL2 program: start to its window shown", "%.1f ms", [](Figures& f) { return bench::Median(f.bare); });
    row("list shown / bare program", "%.2f", [](Figures& f) { return bench::Median(f.ratio); });
    row("start to the first present", "%.1f ms", [](Figures& f) { return bench::Median(f.first); });
    std::printf("| the list shown by present | %d of %d | %d of %d |\n", figures[0].listPresent, figures[0].presents,
                figures[1].listPresent, figures[1].presents);
    row("processor time over 2 idle seconds", "%.0f ms",
        [hz](Figures& f) { return double(f.idleTicks) * 1000.0 / double(hz); });
    row("resident memory once idle", "%.1f MB", [](Figures& f) { return bench::Median(f.resident); });
    bool met = true;
    for (int m = 0; m < 2; ++m) {
        const double ratio = bench::Median(figures[m].ratio);
        const bool ok = ratio <= kModes[m].goal;
        met = met && ok;
        std::printf("goal %s: list shown <= %.2fx the bare program: %.2fx, %s\n", kModes[m].name, kModes[m].goal,
                    ratio, ok ? "met" : "missed");
    }
    std::printf("load average: %s\n", bench::LoadAverage().c_str());
    std::filesystem::remove_all(folder);
    bench::Stop(xvfb);
    return 0;
}
