// What the folder benchmarks share: medians, counting and making files, the process's memory
// figures, the program driven on the headless platform, and their children run and read.
#pragma once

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
#include <string>
#include <vector>

#include "browser/list_refresh.h"
#include "win16.h"

extern char** environ;

namespace folder_bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The entries of a folder but "." and "..", and the bytes of their names.
inline size_t CountEntries(const std::string& folder, size_t* nameBytes = nullptr) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    size_t count = 0, bytes = 0;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        ++count;
        bytes += std::strlen(e->d_name);
    }
    closedir(dir);
    if (nameBytes) *nameBytes = bytes;
    return count;
}

// A new empty file with exactly these permissions, whatever the umask.
inline bool CreateFile(int dir, const std::string& name, mode_t mode = 0644) {
    int fd = openat(dir, name.c_str(), O_CREAT | O_WRONLY | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode) == 0;
    close(fd);
    return ok;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
inline long StatusKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb;
}

inline void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Makes a host folder current and refills the lists, as a double click on it does; C: is the
// host's root, so the DOS path is the host path with backslashes.
inline void Refill(const std::string& folder) {
    std::string dosPath = "C:" + folder;
    std::replace(dosPath.begin(), dosPath.end(), '/', '\\');
    DosSetCurrentDirectory(dosPath.c_str());
    RefreshLists(TRUE);
}

// The refill and the paint that follows it.
inline void Enter(const std::string& folder) {
    Refill(folder);
    PumpUntilIdle();
}

// Runs the program at self with args and returns what it printed, or "" when it failed.
inline std::string RunChild(const std::string& self, const std::vector<std::string>& args) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return "";
    std::vector<std::string> argv = {self};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    pid_t pid;
    int spawned = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    std::string out;
    char buf[256];
    ssize_t got;
    while (spawned == 0 && (got = read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, size_t(got));
    close(pipefd[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0) return "";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "";
}

// "a,b,,c" as {"a", "b", "c"}.
inline std::vector<std::string> SplitList(const char* text) {
    std::vector<std::string> items;
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!item.empty()) items.push_back(item);
            item.clear();
            if (*p == '\0') break;
        } else {
            item += *p;
        }
    }
    return items;
}

// Makes folder anew and empty, to be filled with size files, and opens it for making them: its
// descriptor, or -1.
inline int FreshFolder(const std::string& folder, size_t size) {
    std::fprintf(stderr, "making %s (%zu files)...\n", folder.c_str(), size);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The options both folder benchmarks take: --sizes A,B,C (entries), --runs N, --remove (the
// folders deleted at the end).
struct FolderOptions {
    std::vector<size_t> sizes = {1000, 100000, 1000000};
    int runs = 5;
    bool remove = false;
};

// Reads the option at argv[*i] into *options when it is one of those, moving *i past its value;
// false when it is not (the benchmark's own, then).
inline bool ReadFolderOption(int argc, char** argv, int* i, FolderOptions* options) {
    const std::string arg = argv[*i];
    const char* value = *i + 1 < argc ? argv[*i + 1] : "";
    if (arg == "--sizes") {
        options->sizes.clear();
        for (const std::string& s : SplitList(value)) options->sizes.push_back(std::stoull(s));
        ++*i;
    } else if (arg == "--runs") {
        options->runs = std::max(1, std::atoi(value));
        ++*i;
    } else if (arg == "--remove") {
        options->remove = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace folder_bench
