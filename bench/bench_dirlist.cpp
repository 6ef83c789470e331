// Directory listing benchmark: what a user meets on the first entry into a large folder. For each
// shape of names and each size, the real program is started in a fresh process on the headless
// platform, in a small folder; then it enters the folder (RefreshLists, the refill of both lists,
// and the paint that follows) and goes back. Beside it, the floor: a bare opendir/readdir loop over
// the same folder, also timed in a fresh process. Every figure is the median of the runs.
//
//   bench_dirlist [--sizes 1000,100000,1000000]
//                 [--shapes short,camera,numbered,utf8,case,shared,bursts]
//                 [--runs N] [--remove]
//
// Build it in a release configuration without sanitizers for figures that mean anything
// (-DCMAKE_BUILD_TYPE=Release -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON).
//
// The folders are made once under /tmp/ruvex-bench/<shape>-<size> (files created in shuffled
// order, so that the file system's order is not sorted) and reused while they hold the right
// count; --remove deletes them at the end. The page cache is warm: the floor's runs read each
// folder first.
//
// Memory is the resident size of the process (VmRSS) with the small folder shown ("small"), and
// above that: the peak while the large one is entered (VmHWM, reset just before), with it shown,
// after going back to the small folder ("left"), and after a second visit and a second return
// ("left2"). "name" is the mean length of the names in bytes.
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
#include <unordered_set>
#include <vector>

#include "browser/list_refresh.h"
#include "folder_bench.h"
#include "dos/dos.h"
#include "host/headless/headless.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "shell/startup.h"

extern char** environ;

namespace {

using namespace folder_bench;


// ---- the shapes of names -------------------------------------------------------------------

const char kRoot[] = "/tmp/ruvex-bench";

void AppendUtf8(std::string* s, uint32_t code) {
    if (code < 0x80) {
        *s += char(code);
    } else if (code < 0x800) {
        *s += char(0xC0 | code >> 6);
        *s += char(0x80 | (code & 0x3F));
    } else {
        *s += char(0xE0 | code >> 12);
        *s += char(0x80 | (code >> 6 & 0x3F));
        *s += char(0x80 | (code & 0x3F));
    }
}

// Short names of random letters and digits that differ in their first bytes.
std::string ShortName(size_t, std::mt19937_64& random) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    static const char* const kExtensions[] = {".txt", ".EXE", ".dat", "", ".c", ".h"};
    std::string name;
    for (int n = 5 + int(random() % 6); n > 0; --n) name += kChars[random() % 64];
    return name + kExtensions[random() % 6];
}

// A camera's names: one long shared beginning, then a counter (23 bytes).
std::string CameraName(size_t i, std::mt19937_64&) {
    char name[40];
    std::snprintf(name, sizeof name, "IMG_20240315_%06zu.jpg", i);
    return name;
}

std::string NumberedName(size_t i, std::mt19937_64&) { return "file" + std::to_string(i + 1); }

// Long UTF-8 names (40 bytes and more): a word, random letters of its script, a number. Half are
// Cyrillic (two bytes a letter), half CJK (three bytes a character).
std::string Utf8Name(size_t i, std::mt19937_64& random) {
    static const char* const kCyrillic[] = {"Документ", "Отчёт", "Фотография", "Письмо"};
    static const char* const kCjk[] = {"文書", "報告書", "写真", "手紙"};
    std::string name;
    if (i % 2) {
        name = kCyrillic[random() % 4];
        name += ' ';
        for (int n = 0; n < 12; ++n) AppendUtf8(&name, 0x430 + uint32_t(random() % 32));
    } else {
        name = kCjk[random() % 4];
        name += ' ';
        for (int n = 0; n < 10; ++n) AppendUtf8(&name, 0x4E00 + uint32_t(random() % 0x5000));
    }
    return name + " " + std::to_string(i) + ".txt";
}

// Names that differ only in case: one 20-letter stem whose letter k is upper case where bit k of
// the number is set (24 bytes).
std::string CaseName(size_t i, std::mt19937_64&) {
    std::string name = "readmefirstthenolder";
    for (size_t k = 0; k < name.size(); ++k)
        if (i >> k & 1) name[k] = char(name[k] - 'a' + 'A');
    return name + ".txt";
}

// 120-byte names that share all but their last 8 bytes (a program numbering its files).
std::string SharedName(size_t i, std::mt19937_64&) {
    static const std::string kShared = [] {
        std::string s = "exported_frame_of_the_long_render_job_";
        while (s.size() < 112) s += "segment_";
        s.resize(112);
        return s;
    }();
    char tail[16];
    std::snprintf(tail, sizeof tail, "%08zu", i);
    return kShared + tail;
}

// A camera's bursts: names of one burst share about 30 bytes, names of different bursts about 20
// (the date and the camera's prefix), bursts of a few dozen to a few hundred shots.
std::string BurstName(size_t i, std::mt19937_64&) {
    const size_t burst = i / 97, shot = i % 97;
    char name[64];
    std::snprintf(name, sizeof name, "DSC_20240315_burst_%05zu_%02zu_shot%03zu.jpg", burst, burst % 60, shot);
    return name;
}

struct Shape {
    const char* name;
    const char* what;
    std::string (*make)(size_t i, std::mt19937_64& random);
};

const Shape kShapes[] = {
    {"short", "short random names", ShortName},
    {"camera", "IMG_20240315_NNNNNN.jpg", CameraName},
    {"numbered", "file1 ... fileN", NumberedName},
    {"utf8", "Cyrillic and CJK, 40+ bytes", Utf8Name},
    {"case", "differing only in case", CaseName},
    {"shared", "120 bytes, the last 8 differing", SharedName},
    {"bursts", "camera bursts, 30 and 20 shared", BurstName},
};

// ---- the folders ---------------------------------------------------------------------------

std::string FolderOf(const Shape& shape, size_t size) {
    return std::string(kRoot) + "/" + shape.name + "-" + std::to_string(size);
}
std::string SmallFolder() { return std::string(kRoot) + "/small"; }

bool MakeFolder(const Shape& shape, size_t size) {
    std::string folder = FolderOf(shape, size);
    if (CountEntries(folder) == size) return true;
    const int dir = FreshFolder(folder, size);
    if (dir < 0) return false;
    std::mt19937_64 random(size * 31 + shape.name[0]);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    names.reserve(size);
    for (size_t i = 0; names.size() < size; ++i) {
        std::string name = shape.make(i, random);
        if (seen.insert(name).second) names.push_back(std::move(name));
    }
    seen.clear();
    std::shuffle(names.begin(), names.end(), random);
    bool ok = true;
    for (const std::string& name : names) ok = ok && CreateFile(dir, name);
    close(dir);
    return ok && CountEntries(folder) == size;
}

// The folder the program starts in and comes back to: a few files and directories.
bool MakeSmallFolder() {
    std::string folder = SmallFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/docs", ignored);
    std::filesystem::create_directories(folder + "/src", ignored);
    int dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    for (const char* name : {"readme.txt", "setup.exe", "notes.doc", "a.out", "Makefile"})
        CreateFile(dir, name);
    close(dir);
    return true;
}

// ---- the measuring children ----------------------------------------------------------------

// The floor: reading every entry and touching its name, nothing else.
size_t ReadFloor(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    size_t bytes = 0;
    if (!dir) return 0;
    while (const dirent* e = readdir(dir)) bytes += size_t(e->d_name[0]);
    closedir(dir);
    return bytes;
}

int FloorChild(const std::string& folder) {
    auto start = Clock::now();
    size_t bytes = ReadFloor(folder);
    double ms = Milliseconds(Clock::now() - start);
    std::printf("%.4f\n", ms);
    return bytes ? 0 : 1;
}

// From now on VmHWM counts from the present resident size.
void ResetPeak() {
    int fd = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    ssize_t written = write(fd, "5", 1);
    (void)written;
    close(fd);
}

// Starts the program in the small folder, enters folder, goes back, enters it again and goes
// back again; prints the time of the first refill, of the paint after it, and the resident sizes.
int RefillChild(const std::string& folder) {
    if (chdir(SmallFolder().c_str()) != 0) return 1;
    plat::StartPlatform(std::make_unique<plat::host::HeadlessBackend>(), 800, 600);
    std::string error;
    if (!plat::dos::Init("C=/", &error)) return 1;
    StartProgram(plat::res::CreateInstance(&RuvexResources()), 0);
    PumpUntilIdle();
    long small = StatusKb("VmRSS");
    ResetPeak();
    auto start = Clock::now();
    Refill(folder);
    auto refilled = Clock::now();
    PumpUntilIdle();
    double ms = Milliseconds(refilled - start);
    double paintMs = Milliseconds(Clock::now() - refilled);
    long peak = StatusKb("VmHWM");
    long shown = StatusKb("VmRSS");
    Enter(SmallFolder());
    long left = StatusKb("VmRSS");
    Enter(folder);
    Enter(SmallFolder());
    long leftAgain = StatusKb("VmRSS");
    std::printf("%.4f %.4f %ld %ld %ld %ld %ld\n", ms, paintMs, small, peak, shown, left, leftAgain);
    return 0;
}

// ---- running them --------------------------------------------------------------------------

struct Figures {
    const Shape* shape = nullptr;
    size_t size = 0;
    double floor = -1, refill = -1, paint = -1;
    double smallMb = -1, peakMb = -1, shownMb = -1, leftMb = -1, leftAgainMb = -1;
    double nameBytes = 0;  // the mean length of the names
};

double Mb(double kb) { return kb / 1024; }

Figures Measure(const Shape& shape, size_t size, int runs, const std::string& self) {
    const std::string folder = FolderOf(shape, size);
    Figures f;
    f.shape = &shape;
    f.size = size;
    std::vector<double> floors, refills, paints, small, peak, shown, left, leftAgain;
    size_t bytes = 0;
    const size_t count = CountEntries(folder, &bytes);
    f.nameBytes = double(bytes) / double(std::max<size_t>(1, count));
    ReadFloor(folder);  // warm the caches
    for (int i = 0; i < runs; ++i) {
        std::string out = RunChild(self, {"--floor", folder});
        if (!out.empty()) floors.push_back(std::atof(out.c_str()));
        out = RunChild(self, {"--refill", folder});
        double v[7];
        if (std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                        &v[6]) != 7)
            continue;
        refills.push_back(v[0]);
        paints.push_back(v[1]);
        small.push_back(v[2]);
        peak.push_back(v[3]);
        shown.push_back(v[4]);
        left.push_back(v[5]);
        leftAgain.push_back(v[6]);
    }
    f.floor = Median(floors);
    f.refill = Median(refills);
    f.paint = Median(paints);
    f.smallMb = Mb(Median(small));
    f.peakMb = Mb(Median(peak));
    f.shownMb = Mb(Median(shown));
    f.leftMb = Mb(Median(left));
    f.leftAgainMb = Mb(Median(leftAgain));
    return f;
}

void PrintRow(const Figures& f) {
    std::printf("%-9s %5.1f %9zu %10.3f %10.3f %7.2fx %9.3f %8.1f %8.1f %8.1f %8.1f %8.1f\n", f.shape->name,
                f.nameBytes, f.size, f.floor, f.refill, f.refill / f.floor, f.paint, f.smallMb,
                f.peakMb - f.smallMb, f.shownMb - f.smallMb, f.leftMb - f.smallMb, f.leftAgainMb - f.smallMb);
    std::fflush(stdout);
}

// The goals: the first refill within 1.25 times the floor from 100,000 entries on and under 1 ms
// for 1,000; a million at most 10.5 times 100,000; with a million names of at most 24 bytes shown,
// at most 48 MB above the small folder, peak included; within 10 % of it after going back.
void Goals(const std::vector<Figures>& all) {
    std::printf("\ngoals\n");
    int missed = 0;
    auto check = [&missed](bool met, const char* shape, const char* text, double value) {
        if (!met) ++missed;
        std::printf("  %-9s %-44s %10.2f  %s\n", shape, text, value, met ? "met" : "MISSED");
    };
    for (const Figures& f : all) {
        const char* s = f.shape->name;
        if (f.size == 1000) check(f.refill <= 1, s, "1,000: first refill, ms (<= 1)", f.refill);
        if (f.size >= 100000) {
            char text[64];
            std::snprintf(text, sizeof text, "%zu: refill / floor (<= 1.25)", f.size);
            check(f.refill <= 1.25 * f.floor, s, text, f.refill / f.floor);
        }
        if (f.size != 1000000) continue;
        for (const Figures& h : all)
            if (h.shape == f.shape && h.size == 100000)
                check(f.refill <= 10.5 * h.refill, s, "1,000,000 / 100,000 (<= 10.5)", f.refill / h.refill);
        if (f.nameBytes <= 24)
            check(f.peakMb - f.smallMb <= 48, s, "1,000,000: peak above small, MB (<= 48)",
                  f.peakMb - f.smallMb);
        check(f.leftMb <= 1.1 * f.smallMb && f.leftAgainMb <= 1.1 * f.smallMb, s,
              "1,000,000: after leaving / small (<= 1.10)", std::max(f.leftMb, f.leftAgainMb) / f.smallMb);
    }
    std::printf("%s\n", missed ? "some goals MISSED" : "every goal met");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return FloorChild(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--refill") == 0) return RefillChild(argv[2]);

    std::vector<const Shape*> shapes;
    for (const Shape& s : kShapes) shapes.push_back(&s);
    FolderOptions options;
    for (int i = 1; i < argc; ++i) {
        if (ReadFolderOption(argc, argv, &i, &options)) continue;
        if (std::strcmp(argv[i], "--shapes") == 0 && i + 1 < argc) {
            shapes.clear();
            for (const std::string& name : SplitList(argv[++i]))
                for (const Shape& s : kShapes)
                    if (name == s.name) shapes.push_back(&s);
        }
    }
    const int runs = options.runs;
    if (!MakeSmallFolder()) {
        std::fprintf(stderr, "cannot make %s\n", SmallFolder().c_str());
        return 1;
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("first refill in a fresh process, median of %d runs; memory in MB above the small folder\n",
                runs);
    std::printf("%-9s %5s %9s %10s %10s %8s %9s %8s %8s %8s %8s %8s\n", "shape", "name", "entries",
                "floor ms", "refill ms", "ratio", "paint ms", "small", "peak", "shown", "left", "left2");
    std::vector<Figures> all;
    for (const Shape* shape : shapes) {
        for (size_t size : options.sizes) {
            if (!MakeFolder(*shape, size)) {
                std::fprintf(stderr, "cannot make %s\n", FolderOf(*shape, size).c_str());
                return 1;
            }
            all.push_back(Measure(*shape, size, runs, self));
            PrintRow(all.back());
        }
    }
    Goals(all);
    // The machine's load over the run, for whoever compares these figures with others.
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average at the end: %.2f %.2f %.2f (1, 5, 15 minutes)\n", load[0], load[1], load[2]);
    if (options.remove) {
        std::error_code ignored;
        std::filesystem::remove_all(kRoot, ignored);
    }
    return 0;
}
