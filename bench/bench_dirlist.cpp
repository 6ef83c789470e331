// Directory listing benchmark: how LB_DIR's listing, and the sort of a list box, compare with the
// cost of just reading the directory, for directories of 1,000, 100,000 and 1,000,000 files.
//
//   bench_dirlist [--sizes 1000,100000,1000000] [--runs N]
//
// Build it in a release configuration without sanitizers for figures that mean anything
// (-DCMAKE_BUILD_TYPE=Release -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON).
//
// The directories are made once under /tmp/ruvex-bench-<size> (files created in shuffled order so
// that the file system's order is not sorted) and reused while they hold the right count. Every
// figure is the best of several warm runs. Two sets of figures are printed for each size:
//   in-process: the floor (a bare opendir/readdir loop) against ListForListBox with the file
//     list's and the directory list's masks, and against the listing plus one collation sort
//     (what LB_DIR into a sorted list box does);
//   whole process: this program run as "--floor DIR" (start, read the directory, exit) against
//     "--lbdir DIR" (start, list and sort, exit), "ls -1U DIR" and "ls -1 DIR", output to
//     /dev/null.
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
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "browser/list_refresh.h"
#include "dos/dos.h"
#include "dos/snapshot.h"
#include "host/headless/headless.h"
#include "kernel/kernel.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "shell/startup.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double BestOf(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        work();
        best = std::min(best, Milliseconds(Clock::now() - start));
    }
    return best;
}

// ---- the test directories ------------------------------------------------------------------

std::string BenchFolder(size_t size) { return "/tmp/ruvex-bench-" + std::to_string(size); }

size_t CountEntries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    size_t count = 0;
    while (const dirent* e = readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++count;
    closedir(dir);
    return count;
}

// A name of varied shape, so that the sort sees punctuation, digits and both cases.
std::string NameOf(size_t i) {
    static const char* const kStems[] = {"report", "Data", "img_", "~tmp", "1999-", "Setup", "a"};
    static const char* const kExtensions[] = {".txt", ".EXE", ".dat", "", ".tar.gz"};
    char name[64];
    std::snprintf(name, sizeof name, "%s%zu%s", kStems[i % 7], i, kExtensions[i % 5]);
    return name;
}

bool MakeFolder(size_t size) {
    std::string folder = BenchFolder(size);
    if (CountEntries(folder) == size) return true;
    std::fprintf(stderr, "making %s (%zu files)...\n", folder.c_str(), size);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (mkdir(folder.c_str(), 0755) != 0) return false;
    int dir = open(folder.c_str(), O_PATH | O_DIRECTORY);
    if (dir < 0) return false;
    std::vector<size_t> order(size);
    for (size_t i = 0; i < size; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937_64(size));
    for (size_t i : order) {
        int fd = openat(dir, NameOf(i).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0) {
            close(dir);
            return false;
        }
        close(fd);
    }
    close(dir);
    return CountEntries(folder) == size;
}

// ---- what is measured ----------------------------------------------------------------------

// The floor: reading every entry and touching its name, nothing else.
size_t ReadFloor(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    size_t bytes = 0;
    if (!dir) return 0;
    while (const dirent* e = readdir(dir)) bytes += e->d_name[0];
    closedir(dir);
    return bytes;
}

// The DOS pattern for every entry of a host folder on drive C (mapped to "/").
std::string PatternOf(const std::string& folder) {
    std::string pattern = "C:";
    for (char c : folder) pattern += c == '/' ? '\\' : c;
    return pattern + "\\*.*";
}

std::vector<std::string> Listing(const std::string& folder, unsigned mask) {
    std::vector<std::string> entries;
    plat::dos::ListForListBox(PatternOf(folder).c_str(), mask, &entries);
    return entries;
}

// Collect, then sort once by keys built once per entry.
std::vector<std::string> KeySortedListing(const std::string& folder, unsigned mask) {
    std::vector<std::string> entries = Listing(folder, mask);
    std::vector<std::pair<std::string, size_t>> keyed;
    keyed.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) keyed.emplace_back(plat::kernel::CollationKey(entries[i]), i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    for (auto& k : keyed) sorted.push_back(std::move(entries[k.second]));
    return sorted;
}

// What LB_DIR into a sorted list box does: collect, then one collation sort.
std::vector<std::string> SortedListing(const std::string& folder, unsigned mask) {
    std::vector<std::string> entries = Listing(folder, mask);
    plat::kernel::SortCollated(&entries);
    return entries;
}

// ---- the program's own refill --------------------------------------------------------------
// RefreshLists, the program's refill of both lists, runs in the real program started on the
// headless platform: the hook makes folder current and refills (the previous contents of the
// lists are released first, as in the program).
std::function<void(const std::string& folder)> RefreshListsHook;

void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void StartTheProgram() {
    plat::StartPlatform(std::make_unique<plat::host::HeadlessBackend>(), 800, 600);
    std::string error;
    plat::dos::Init("C=/", &error);
    StartProgram(plat::res::CreateInstance(&RuvexResources()), 0);
    PumpUntilIdle();
    RefreshListsHook = [](const std::string& folder) {
        // C: is the host's root, so the DOS path is the host path with backslashes.
        std::string dosPath = "C:" + folder;
        std::replace(dosPath.begin(), dosPath.end(), '/', '\\');
        DosSetCurrentDirectory(dosPath.c_str());
        RefreshLists(TRUE);
    };
}

// ---- whole processes -----------------------------------------------------------------------

double RunProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return -1;
    waitpid(pid, &status, 0);
    double ms = Milliseconds(Clock::now() - start);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double BestProcess(int runs, const std::vector<std::string>& argv) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        double ms = RunProcess(argv);
        if (ms < 0) return -1;
        best = std::min(best, ms);
    }
    return best;
}

// ---- report --------------------------------------------------------------------------------

void Row(const char* what, double ms, double floor) {
    if (ms < 0) std::printf("  %-34s %12s\n", what, "failed");
    else std::printf("  %-34s %12.3f ms %8.2fx\n", what, ms, ms / floor);
}

// Forgets the names kept from the last directory read, so that every measured listing reads the
// directory itself, as the first listing after a change does.
void Cold() { plat::dos::LastDirectory().Clear(); }

struct Figures {
    size_t size = 0;
    double floor = 0, sorted = 0, refresh = 0;
};

Figures Measure(size_t size, int runs, const std::string& self) {
    std::string folder = BenchFolder(size);
    int r = size >= 1000000 ? std::max(2, runs / 2) : runs;
    Figures f;
    f.size = size;
    ReadFloor(folder);  // warm the caches
    f.floor = BestOf(r, [&] { ReadFloor(folder); });
    double files = BestOf(r, [&] { Cold(); Listing(folder, 0x002F); });
    double dirs = BestOf(r, [&] { Cold(); Listing(folder, 0x8014); });
    double keySorted = BestOf(r, [&] { Cold(); KeySortedListing(folder, 0x002F); });
    f.sorted = BestOf(r, [&] { Cold(); SortedListing(folder, 0x002F); });
    double sortedDirs = BestOf(r, [&] { Cold(); SortedListing(folder, 0x8014); });
    std::printf("\n%zu entries, in-process (best of %d)\n", size, r);
    Row("floor: opendir/readdir", f.floor, f.floor);
    Row("ListForListBox 0x002F", files, f.floor);
    Row("ListForListBox 0x8014", dirs, f.floor);
    Row("0x002F + CollationKey + std::sort", keySorted, f.floor);
    Row("0x002F + SortCollated", f.sorted, f.floor);
    Row("0x8014 + SortCollated", sortedDirs, f.floor);
    if (RefreshListsHook) {
        RefreshListsHook(folder);  // the first refill of this size fills the lists once
        f.refresh = BestOf(r, [&] { Cold(); RefreshListsHook(folder); });
        Row("RefreshLists (both lists)", f.refresh, f.floor);
    }

    double processFloor = BestProcess(r, {self, "--floor", folder});
    std::printf("%zu entries, whole process (best of %d)\n", size, r);
    Row("floor: --floor (read, exit)", processFloor, processFloor);
    Row("--lbdir (0x002F list + sort)", BestProcess(r, {self, "--lbdir", folder}), processFloor);
    Row("ls -1U", BestProcess(r, {"ls", "-1U", folder}), processFloor);
    Row("ls -1", BestProcess(r, {"ls", "-1", folder}), processFloor);
    return f;
}

// The goals are set for the program's refill (RefreshLists) and, beside it, for the platform's
// listing plus sort alone.
void Goal(const char* what, const std::vector<Figures>& all, double Figures::*figure) {
    std::printf("\ngoals for %s\n", what);
    const Figures* hundredK = nullptr;
    for (const Figures& f : all) {
        double ms = f.*figure;
        if (f.size == 1000)
            std::printf("  1,000: %.3f ms (goal under 1 ms): %s\n", ms, ms < 1 ? "met" : "MISSED");
        if (f.size >= 100000)
            std::printf("  %zu: %.2fx the floor (goal 1.5x): %s\n", f.size, ms / f.floor,
                        ms <= 1.5 * f.floor ? "met" : "MISSED");
        if (f.size == 100000) hundredK = &f;
        if (f.size == 1000000 && hundredK)
            std::printf("  1,000,000 / 100,000: %.2fx (goal at most 12x): %s\n",
                        ms / (hundredK->*figure), ms <= 12 * (hundredK->*figure) ? "met" : "MISSED");
    }
}

void Goals(const std::vector<Figures>& all) {
    if (RefreshListsHook) Goal("RefreshLists", all, &Figures::refresh);
    Goal("the listing + sort", all, &Figures::sorted);
}

std::vector<size_t> ParseSizes(const char* text) {
    std::vector<size_t> sizes;
    for (const char* p = text; *p;) {
        char* end;
        size_t v = std::strtoull(p, &end, 10);
        if (end == p) break;
        sizes.push_back(v);
        p = *end == ',' ? end + 1 : end;
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!plat::dos::Init("C=/", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return ReadFloor(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--lbdir") == 0) return SortedListing(argv[2], 0x002F).empty() ? 1 : 0;

    std::vector<size_t> sizes = {1000, 100000, 1000000};
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sizes") == 0) sizes = ParseSizes(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    StartTheProgram();
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<Figures> all;
    for (size_t size : sizes) {
        if (!MakeFolder(size)) {
            std::fprintf(stderr, "cannot make %s\n", BenchFolder(size).c_str());
            return 1;
        }
        all.push_back(Measure(size, runs, self));
    }
    Goals(all);
    return 0;
}
