// "exe only" over a large folder: a listing that must stat every file for its execute bits. For
// each size, in fresh processes on the headless platform:
//   tick:   the program shows the folder; the time of a click on "exe only" (the refill of both
//           lists from the names just read, which stats every file) and the paint after it;
//   enter:  "exe only" is ticked in a small folder; the time to enter the large one (the refill
//           that reads it as well);
// each with the listing's own plan (helper threads on a large folder) and again with one thread.
// Beside them the measure they are held to: one thread that reads the folder and stats every entry
// of it (readdir and fstatat, nothing else).
//
//   bench_exeonly [--sizes 1000,100000,1000000] [--runs N] [--remove]
//
// Build it in a release configuration without sanitizers for figures that mean anything
// (-DCMAKE_BUILD_TYPE=Release -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON).
//
// The folders are made once under /tmp/ruvex-bench-exe/files-<size> and reused while they hold
// the right count: files created in shuffled order, one in a hundred with execute bits, one in
// five hundred named *.exe, the rest plain; --remove deletes them at the end. The page cache and
// the kernel's caches of names and files are warm: the folder is stat'ed once before the runs.
// Every figure is the median of the runs; "shown" is the count of the file list after the click,
// the programs of the folder, which the stat loop counts as well; "MB" the program's resident size
// after the click, with the listing's plan and with one thread.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "browser/list_refresh.h"
#include "folder_bench.h"
#include "common/app_state.h"
#include "dos/dos.h"
#include "dos/ordered_describer.h"
#include "host/headless/headless.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "shell/startup.h"

extern char** environ;

namespace {

using namespace folder_bench;


const char kRoot[] = "/tmp/ruvex-bench-exe";

std::string FolderOf(size_t size) { return std::string(kRoot) + "/files-" + std::to_string(size); }
std::string SmallFolder() { return std::string(kRoot) + "/small"; }

bool MakeFolder(size_t size) {
    const std::string folder = FolderOf(size);
    if (CountEntries(folder) == size) return true;
    const int dir = FreshFolder(folder, size);
    if (dir < 0) return false;
    std::vector<size_t> order(size);
    for (size_t i = 0; i < size; ++i) order[i] = i;
    std::mt19937_64 random(size);
    std::shuffle(order.begin(), order.end(), random);
    bool ok = true;
    for (size_t i : order) {
        char name[40];
        std::snprintf(name, sizeof name, i % 500 == 7 ? "setup%07zu.exe" : "file%07zu.dat", i);
        ok = ok && CreateFile(dir, name, i % 100 == 3 ? 0755 : 0644);
    }
    close(dir);
    return ok && CountEntries(folder) == size;
}

bool MakeSmallFolder() {
    std::string folder = SmallFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/docs", ignored);
    int dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    CreateFile(dir, "readme.txt", 0644);
    CreateFile(dir, "run", 0755);
    close(dir);
    return true;
}

// ---- the measuring children ----------------------------------------------------------------

// One thread reading the folder and stat'ing every entry; returns the programs (regular files
// with an execute bit, or named *.exe) it saw.
size_t StatEveryEntry(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    const int fd = dirfd(dir);
    size_t programs = 0;
    while (const dirent* e = readdir(dir)) {
        struct stat st;
        if (fstatat(fd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        size_t n = std::strlen(e->d_name);
        if ((st.st_mode & 0111) || (n > 4 && strcasecmp(e->d_name + n - 4, ".exe") == 0)) ++programs;
    }
    closedir(dir);
    return programs;
}

int StatChild(const std::string& folder) {
    auto start = Clock::now();
    size_t programs = StatEveryEntry(folder);
    std::printf("%.4f %zu\n", Milliseconds(Clock::now() - start), programs);
    return 0;
}

// A click on "exe only", as the mouse makes it, and the paint that follows.
void ClickExeOnly() {
    SendMessage(FilterBox, WM_LBUTTONDOWN, 0, 0);
    SendMessage(FilterBox, WM_LBUTTONUP, 0, 0);
    PumpUntilIdle();
}

// tick: shows folder, then times the click on "exe only". enter: ticks "exe only" in the small
// folder, then times entering folder. threads 0 keeps the listing's own plan.
int ProgramChild(const std::string& what, const std::string& folder, size_t threads) {
    if (chdir(SmallFolder().c_str()) != 0) return 1;
    plat::StartPlatform(std::make_unique<plat::host::HeadlessBackend>(), 800, 600);
    std::string error;
    if (!plat::dos::Init("C=/", &error)) return 1;
    StartProgram(plat::res::CreateInstance(&RuvexResources()), 0);
    PumpUntilIdle();
    if (threads) plat::dos::ListingPlan().threads = threads;
    double ms = -1;
    if (what == "tick") {
        Enter(folder);
        auto start = Clock::now();
        ClickExeOnly();
        ms = Milliseconds(Clock::now() - start);
    } else {
        ClickExeOnly();
        auto start = Clock::now();
        Enter(folder);
        ms = Milliseconds(Clock::now() - start);
    }
    if (GetWindowWord(FilterBox, 0) != 1) return 1;
    std::printf("%.4f %ld %ld\n", ms, long(SendMessage(FileList, LB_GETCOUNT, 0, 0)), StatusKb("VmRSS"));
    return 0;
}

// ---- running them --------------------------------------------------------------------------

// The median time of runs of a child, the count it printed last, and the median of the resident
// sizes it printed (the program's, after the click or the entry).
struct Timed {
    double ms = -1;
    long count = -1;
    double residentMb = -1;
};

Timed Time(const std::string& self, const std::vector<std::string>& args, int runs) {
    std::vector<double> times, resident;
    Timed t;
    for (int i = 0; i < runs; ++i) {
        std::string out = RunChild(self, args);
        double ms;
        long count, kb = -1;
        if (std::sscanf(out.c_str(), "%lf %ld %ld", &ms, &count, &kb) < 2) continue;
        times.push_back(ms);
        if (kb >= 0) resident.push_back(double(kb) / 1024);
        t.count = count;
    }
    t.ms = Median(times);
    t.residentMb = Median(resident);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--stats") == 0) return StatChild(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "--program") == 0)
        return ProgramChild(argv[2], argv[3], std::strtoul(argv[4], nullptr, 10));

    FolderOptions options;
    for (int i = 1; i < argc; ++i) ReadFolderOption(argc, argv, &i, &options);
    const int runs = options.runs;
    if (!MakeSmallFolder()) {
        std::fprintf(stderr, "cannot make %s\n", SmallFolder().c_str());
        return 1;
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const size_t threads = plat::dos::DefaultPlan().threads;
    std::printf("\"exe only\" in a fresh process, median of %d runs, ms; the listing's plan: %zu threads\n", runs,
                threads);
    std::printf("%9s %10s %10s %10s %7s %10s %10s %7s %8s %8s %8s\n", "entries", "stat loop", "tick", "tick 1t",
                "ratio", "enter", "enter 1t", "ratio", "shown", "MB", "MB 1t");
    struct Row {
        size_t size;
        double stats, tick;
    };
    std::vector<Row> rows;
    for (size_t size : options.sizes) {
        if (!MakeFolder(size)) {
            std::fprintf(stderr, "cannot make %s\n", FolderOf(size).c_str());
            return 1;
        }
        const std::string folder = FolderOf(size);
        StatEveryEntry(folder);  // warm the caches
        Timed stats = Time(self, {"--stats", folder}, runs);
        Timed tick = Time(self, {"--program", "tick", folder, "0"}, runs);
        Timed tickOne = Time(self, {"--program", "tick", folder, "1"}, runs);
        Timed enter = Time(self, {"--program", "enter", folder, "0"}, runs);
        Timed enterOne = Time(self, {"--program", "enter", folder, "1"}, runs);
        std::printf("%9zu %10.2f %10.2f %10.2f %6.2fx %10.2f %10.2f %6.2fx %8ld %8.1f %8.1f%s\n", size, stats.ms,
                    tick.ms, tickOne.ms, tick.ms / stats.ms, enter.ms, enterOne.ms, enter.ms / stats.ms, tick.count,
                    tick.residentMb, tickOne.residentMb,
                    tick.count == stats.count && enter.count == stats.count ? "" : "  (the stat loop saw other programs)");
        std::fflush(stdout);
        rows.push_back(Row{size, stats.ms, tick.ms});
    }
    // The goal: a click on "exe only" in a folder of a million files within 0.3 times one thread
    // stat'ing every entry of it.
    std::printf("\ngoals\n");
    int missed = 0;
    for (const Row& r : rows) {
        if (r.size != 1000000) continue;
        const bool met = r.tick <= 0.3 * r.stats;
        if (!met) ++missed;
        std::printf("  %-52s %6.2f  %s\n", "1,000,000: tick / one thread stat'ing (<= 0.30)", r.tick / r.stats,
                    met ? "met" : "MISSED");
    }
    std::printf("%s\n", missed ? "some goals MISSED" : "every goal met");
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average at the end: %.2f %.2f %.2f (1, 5, 15 minutes)\n", load[0], load[1], load[2]);
    if (options.remove) {
        std::error_code ignored;
        std::filesystem::remove_all(kRoot, ignored);
    }
    return 0;
}
