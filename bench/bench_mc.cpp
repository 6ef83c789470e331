// Ruvex beside Midnight Commander (mc), each started as a user starts it in a folder of 1,000
// files, timed from just before the fork to the listing shown:
//   Ruvex: to the return of the first present of the frame it settles on, as bench_desktop
//     times it (the program reports its presents, RUVEX_PRESENT_REPORT), under an X server of
//     its own (Xvfb, 1024 x 768 at 96 dpi), in both modes;
//   mc: run on a pseudo-terminal of 80 x 24 (TERM=xterm, a HOME of its own that a first run
//     has set up), to the read of its output that completes the names of the first ten files,
//     which it writes as it draws its panels: once as a user runs it (with its subshell), once
//     with -u (no subshell, its quickest start). No terminal emulator draws mc's output, so its
//     figure leaves out what Ruvex's includes: the display server taking the frame;
//   mc drawn by xterm, both ways again: typed into a terminal already open on the same X server
//     (xterm, 80 x 24, its shell taking command lines from a pipe), timed from the command's
//     arrival at the shell to the last change xterm draws in its window before 300 ms pass
//     without one, as Ruvex is timed to the frame it settles on; F10 then quits mc. Left out
//     where xterm is missing.
// Beside them, as the floor of Ruvex's start, the bare SDL2 program of bench_desktop opening the
// same windows. The turns go round, so all see the same machine.
//
//   bench_mc [--runs N] [--program PATH]
//
// Needs mc (the Debian package mc), xterm and Xvfb: scripts/bench-mc.sh installs mc and xterm
// where they are missing, builds the benchmark in a release tree and runs it. The goal: Ruvex
// shows the listing sooner than mc as a user starts it (the command as installed, with its
// subshell) on the pseudo-terminal, where no terminal's drawing is counted; each mode is also
// set against mc's quicker start without the subshell.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "started_program.h"

namespace {

constexpr int kEntries = 1000;

std::string FileName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%04d.txt", i);
    return name;
}

// Milliseconds from the fork to the read that completes every one of names in mc's output, or
// -1 when they did not all come within ten seconds.
double TimeMc(const std::vector<std::string>& args, const std::string& folder, const std::string& home,
              const std::vector<std::string>& names) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    int master = -1;
    const long long start = bench::MonotonicNs();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("TERM", "xterm", 1);
        unsetenv("MC_SID");
        if (chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    std::string output;
    double ms = -1;
    size_t found = 0;
    pollfd p{master, POLLIN, 0};
    const long long deadline = start + 10'000'000'000LL;
    while (ms < 0 && bench::MonotonicNs() < deadline) {
        if (poll(&p, 1, 100) != 1) continue;
        char buffer[65536];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        const long long now = bench::MonotonicNs();
        output.append(buffer, size_t(n));
        while (found < names.size() && output.find(names[found]) != std::string::npos) ++found;
        if (found == names.size()) ms = double(now - start) / 1e6;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    return ms;
}

// A terminal the user already has open: xterm, 80 x 24, on the benchmark's X server, whose shell
// (in the folder, with mc's HOME) takes its command lines from a pipe, so that a command reaches
// it as one typed does when Enter is pressed. What xterm draws in its window is followed through
// the X damage extension; keys reach it through XTest.
class OpenTerminal {
public:
    OpenTerminal(const std::string& root, const std::string& folder, const std::string& home)
        : fifo_(root + "/commands"), idFile_(root + "/xterm-window") {
        if (mkfifo(fifo_.c_str(), 0600) != 0) return;
        const std::string shell = "echo \"$WINDOWID\" > '" + idFile_ + "'; exec 3<>'" + fifo_ +
                                  "'; while IFS= read -r line <&3; do eval \"$line\"; done";
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("HOME", home.c_str(), 1);
            unsetenv("MC_SID");
            if (chdir(folder.c_str()) != 0) _exit(127);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execlp("xterm", "xterm", "-fn", "fixed", "-geometry", "80x24+0+0", "+sb", "-e", "/bin/sh", "-c",
                   shell.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        display_ = XOpenDisplay(nullptr);
        int event = 0, error = 0;
        if (!display_ || !XDamageQueryExtension(display_, &event, &error)) return;
        damageEvent_ = event + XDamageNotify;
        for (int i = 0; i < 1000 && !window_; ++i) {
            std::ifstream in(idFile_);
            unsigned long id = 0;
            if (in >> id) window_ = Window(id);
            if (!window_) usleep(10'000);
        }
        if (!window_) return;
        XDamageCreate(display_, window_, XDamageReportRawRectangles);
        commands_ = open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
        Settle(300, true);  // its first drawing, whenever it comes
    }
    ~OpenTerminal() {
        if (commands_ >= 0) close(commands_);
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Ready() const { return commands_ >= 0; }

    // Runs command and times it from its arrival at the shell to the last change that xterm
    // drew before nothing more came for 300 ms; then presses F10 (mc's quit key) and lets the
    // terminal settle again. -1 when nothing was drawn within ten seconds.
    double Time(const std::string& command) {
        Settle(300);
        const std::string line = command + "\n";
        const long long start = bench::MonotonicNs();
        if (write(commands_, line.data(), line.size()) != ssize_t(line.size())) return -1;
        const long long last = Settle(300);
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        const KeyCode f10 = XKeysymToKeycode(display_, XK_F10);
        XTestFakeKeyEvent(display_, f10, True, 0);
        XTestFakeKeyEvent(display_, f10, False, 0);
        XFlush(display_);
        Settle(300);
        return last > start ? double(last - start) / 1e6 : -1;
    }

private:
    // Reads the window's damage until none has come for quietMs (at most ten seconds), with
    // firstDrawing only once some has come; the time the last one came, or 0 when none did.
    long long Settle(int quietMs, bool firstDrawing = false) {
        long long last = 0;
        const long long deadline = bench::MonotonicNs() + 10'000'000'000LL;
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        for (long long now; (now = bench::MonotonicNs()) < deadline;) {
            while (XPending(display_) > 0) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == damageEvent_) last = bench::MonotonicNs();
            }
            const bool waiting = firstDrawing && last == 0;
            if (poll(&p, 1, waiting ? int((deadline - now) / 1'000'000) + 1 : quietMs) == 0 && !waiting) break;
        }
        return last;
    }

    std::string fifo_, idFile_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
    Window window_ = 0;
    int damageEvent_ = 0;
    int commands_ = -1;
};

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t at = 0; at <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        if (access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::ParseOptions(argc, argv, RUVEX_PROGRAM);
    const int runs = options.runs;
    const std::string& program = options.program;
    if (!OnPath("mc")) {
        std::fprintf(stderr, "bench_mc: needs mc (Midnight Commander); scripts/bench-mc.sh installs it\n");
        return 1;
    }
    const pid_t xvfb = bench::StartXvfb();
    if (xvfb < 0) {
        std::fprintf(stderr, "bench_mc: needs Xvfb\n");
        return 1;
    }
    unsetenv("RUVEX_SCALE");
    unsetenv("RUVEX_DRIVES");
    unsetenv("RUVEX_VIDEO");
    char pattern[] = "/tmp/ruvex-bench-mc-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string folder = root + "/folder", home = root + "/home";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(home);
    for (int i = 0; i < kEntries; ++i) std::ofstream(folder + "/" + FileName(i)) << "x";
    std::vector<std::string> firstNames;
    for (int i = 0; i < 10; ++i) firstNames.push_back(FileName(i));

    struct Contender {
        const char* name;
        std::vector<double> ms;
    };
    Contender contenders[] = {{"Ruvex, screen", {}},
                              {"Ruvex, seamless", {}},
                              {"mc", {}},
                              {"mc -u", {}},
                              {"mc, drawn by xterm", {}},
                              {"mc -u, drawn by xterm", {}},
                              {"bare SDL2 program, screen's window", {}},
                              {"bare SDL2 program, seamless's window", {}}};
    constexpr int kContenders = int(std::size(contenders));
    // mc as a user sees it, typed into the terminal that is already open, where xterm is there.
    std::unique_ptr<OpenTerminal> terminal;
    if (OnPath("xterm")) terminal = std::make_unique<OpenTerminal>(root, folder, home);
    const bool drawn = terminal && terminal->Ready();
    if (!drawn) std::fprintf(stderr, "bench_mc: no xterm to draw mc in (the Debian package xterm)\n");
    auto runReported = [&](std::vector<std::string> args, const char* mode) {
        bench::Started s = bench::StartReported(args, folder, {std::string("RUVEX_DESKTOP=") + mode});
        const double ms = s.MsTo(s.Settled());
        bench::Stop(s.pid);
        return ms;
    };
    // A first turn of each sets up what a user's own would have: mc's configuration in its HOME,
    // the files' pages in memory.
    for (int r = -1; r < runs; ++r) {
        const double times[] = {runReported({program}, "screen"),
                                runReported({program}, "seamless"),
                                TimeMc({"mc"}, folder, home, firstNames),
                                TimeMc({"mc", "-u"}, folder, home, firstNames),
                                drawn ? terminal->Time("mc") : 0,
                                drawn ? terminal->Time("mc -u") : 0,
                                runReported({BARE_SDL_PROGRAM, "screen"}, "screen"),
                                runReported({BARE_SDL_PROGRAM, "seamless"}, "seamless")};
        for (int c = 0; c < kContenders; ++c) {
            if (times[c] < 0) {
                std::fprintf(stderr, "bench_mc: %s showed no listing\n", contenders[c].name);
                terminal.reset();
                bench::Stop(xvfb);
                return 1;
            }
            if (r >= 0) contenders[c].ms.push_back(times[c]);
        }
    }
    std::printf("%d files, median of %d runs | start to the listing shown |\n|---|---|\n", kEntries, runs);
    for (const Contender& c : contenders)
        if (drawn || std::strstr(c.name, "xterm") == nullptr)
            std::printf("| %s | %.1f ms |\n", c.name, bench::Median(c.ms));
    const double mc = bench::Median(contenders[2].ms), mcQuick = bench::Median(contenders[3].ms);
    for (int c = 0; c < 2; ++c) {
        const double ruvex = bench::Median(contenders[c].ms);
        std::printf("goal %s: sooner than mc as a user starts it (%.1f ms): %.1f ms, %s; than mc -u (%.1f ms): %s\n",
                    contenders[c].name, mc, ruvex, ruvex < mc ? "met" : "missed", mcQuick,
                    ruvex < mcQuick ? "sooner" : "not sooner");
    }
    std::printf("load average: %s\n", bench::LoadAverage().c_str());
    terminal.reset();
    std::filesystem::remove_all(root);
    bench::Stop(xvfb);
    return 0;
}
