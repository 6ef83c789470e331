// What the desktop benchmarks share: an X server of their own, and a program started as a user
// starts it (fork and exec, in the folder it is to list) that reports its presents
// (runtime/present_report.h), followed until it settles.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The load average over the last minute, as uptime prints it.
inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Starts Xvfb at 1024 x 768, 96 dpi, and points DISPLAY at it; its pid, or -1.
inline pid_t StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-dpi", "96", "-screen", "0",
               "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return -1;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

inline long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stol(f);
        if (i == 15) stime = std::stol(f);
    }
    return utime + stime;
}

inline long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

struct Present {
    long number = 0;
    long long ns = 0;
    std::string hash;
};

// A program started with RUVEX_PRESENT_REPORT, followed until its presents settle.
struct Started {
    pid_t pid = -1;
    long long startNs = 0;          // just before the fork
    std::vector<Present> presents;  // in order
    // The first present that shows the frame the program settled on: the last one's frame.
    const Present* Settled() const {
        if (presents.empty()) return nullptr;
        for (const Present& p : presents)
            if (p.hash == presents.back().hash) return &p;
        return nullptr;
    }
    double MsTo(const Present* p) const { return p ? double(p->ns - startNs) / 1e6 : -1; }
};

// Forks and execs argv in folder with the variables env added (NAME=VALUE) and its presents
// reported through a pipe; reads the reports until none has come for quietMs after the first
// (or timeoutMs have passed without any). The program is left running for the caller to look at
// and Stop.
inline Started StartReported(const std::vector<std::string>& argv, const std::string& folder,
                             const std::vector<std::string>& env, int quietMs = 300, int timeoutMs = 10000) {
    Started s;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return s;
    s.startNs = MonotonicNs();
    s.pid = fork();
    if (s.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = dup(fds[1]);  // without close-on-exec
        setenv("RUVEX_PRESENT_REPORT", std::to_string(fd).c_str(), 1);
        for (const std::string& item : env) {
            const size_t eq = item.find('=');
            setenv(item.substr(0, eq).c_str(), item.substr(eq + 1).c_str(), 1);
        }
        if (chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string pending;
    pollfd p{fds[0], POLLIN, 0};
    for (;;) {
        const int wait = s.presents.empty() ? timeoutMs : quietMs;
        if (poll(&p, 1, wait) != 1) break;
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, size_t(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
            std::istringstream line(pending.substr(0, eol));
            std::string word;
            Present present;
            if (line >> word >> present.number >> present.ns >> present.hash && word == "present")
                s.presents.push_back(present);
        }
    }
    close(fds[0]);
    return s;
}

// The options both desktop benchmarks take: --runs N and --program PATH (the built program by
// default; a relative path is taken from where the benchmark started, since the program starts
// in the folder it lists).
struct Options {
    int runs = 15;
    std::string program;
};

inline Options ParseOptions(int argc, char** argv, const char* builtProgram) {
    Options o;
    o.program = builtProgram;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) o.runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--program") == 0) o.program = argv[i + 1];
    }
    o.program = std::filesystem::absolute(o.program).string();
    return o;
}

}  // namespace bench
