// Counting the listing's helper threads among the threads of the test process.
#pragma once

#include <dirent.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <thread>

#include "dos/helper_threads.h"

// The helper threads of this process (by their name: tools such as sanitizers run threads of
// their own).
inline size_t HelperCount() {
    size_t count = 0;
    DIR* dir = opendir("/proc/self/task");
    while (const dirent* e = dir ? readdir(dir) : nullptr) {
        if (e->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        count += name == plat::dos::kThreadName;
    }
    if (dir) closedir(dir);
    return count;
}

// Whether the helpers are all gone, within a deadline: a joined thread leaves the process's
// table of threads a moment after its join has returned.
inline bool HelpersGone() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HelperCount() != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
