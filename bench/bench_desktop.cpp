// Desktop benchmark: the real program on the SDL backend under an X server of its own (Xvfb,
// 1024 x 768 at 96 dpi, scale 1), in both modes side by side:
//   start to the first frame shown: from the process's start (its fork) to the return of the
//     first present, by when the X server has taken the frame (SDL syncs with it there);
//   idle CPU: the processor time the program uses over two idle seconds after that;
//   resident memory: its resident set size once idle.
//
//   bench_desktop [--runs N]
//
// Build it in a release configuration without sanitizers (-DCMAKE_BUILD_TYPE=Release
// -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON). Figures are medians over the runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "dos/dos.h"
#include "host/sdl/sdl.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "shell/startup.h"
#include "win16_program.h"

namespace {

using Clock = std::chrono::steady_clock;

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Passes everything to the real backend and writes the time of the first present's return to fd.
class FirstFrame : public plat::host::Backend {
public:
    FirstFrame(std::unique_ptr<plat::host::Backend> inner, int fd) : inner_(std::move(inner)), fd_(fd) {}
    bool Open(int w, int h, std::string* e) override { return inner_->Open(w, h, e); }
    plat::host::SeamlessOpen OpenSeamless(int* w, int* h, std::string* e) override {
        return inner_->OpenSeamless(w, h, e);
    }
    void SetTitle(const std::string& t) override { inner_->SetTitle(t); }
    void Present(const plat::Surface& s, const std::vector<plat::Rect>& d) override {
        inner_->Present(s, d);
        Shown();
    }
    void PresentWindows(const std::vector<plat::host::HostWindow>& w) override {
        inner_->PresentWindows(w);
        Shown();
    }
    void Wait(int t, std::vector<plat::host::InputEvent>& out, std::vector<plat::host::WaitFd>& fds) override {
        inner_->Wait(t, out, fds);
    }
    void Beep() override { inner_->Beep(); }
    void SetCursor(const plat::CursorImage* c) override { inner_->SetCursor(c); }
    void Close(int status) override { inner_->Close(status); }

private:
    void Shown() {
        if (fd_ < 0) return;
        const long long t = NowNs();
        ssize_t n = write(fd_, &t, sizeof t);
        (void)n;
        close(fd_);
        fd_ = -1;
    }
    std::unique_ptr<plat::host::Backend> inner_;
    int fd_;
};

// In the child: the program as RunProgram runs it, with the backend wrapped.
[[noreturn]] void RunChild(bool seamless, const std::string& folder, int fd) {
    setenv("RUVEX_DESKTOP", seamless ? "seamless" : "screen", 1);
    plat::Settings settings;
    std::string error;
    plat::ParseSettings([](const char* name) -> const char* { return std::getenv(name); }, &settings, &error);
    auto backend = std::make_unique<FirstFrame>(plat::CreateSdlBackend(0), fd);
    int width = 0, height = 0;
    plat::screen::Mode mode = plat::screen::Mode::Screen;
    if (!plat::OpenHost(*backend, settings, &width, &height, &mode, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        _exit(1);
    }
    plat::StartPlatform(std::move(backend), width, height, mode);
    if (!plat::dos::Init("C=" + folder, &error)) _exit(1);
    static char empty[] = "";
    const int status = WinMain(plat::res::CreateInstance(&RuvexResources()), 0, empty, SW_SHOWNORMAL);
    plat::host::Current().Close(status);
    plat::host::Uninstall();
    _exit(status);
}

long CpuTicks(pid_t pid) {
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

long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

struct Sample {
    double firstFrameMs = -1;
    long idleTicks = -1;
    long residentKb = -1;
};

Sample RunOnce(bool seamless, const std::string& folder, bool measureIdle) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const long long start = NowNs();
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        RunChild(seamless, folder, fds[1]);
    }
    close(fds[1]);
    Sample s;
    long long shown = 0;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 10000) == 1 && read(fds[0], &shown, sizeof shown) == sizeof shown)
        s.firstFrameMs = double(shown - start) / 1e6;
    close(fds[0]);
    usleep(300 * 1000);  // settle: the first exposures and focus events
    if (measureIdle) {
        const long before = CpuTicks(child);
        sleep(2);
        s.idleTicks = CpuTicks(child) - before;
    }
    s.residentKb = ResidentKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

pid_t StartXvfb() {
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

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    const pid_t xvfb = StartXvfb();
    if (xvfb < 0) {
        std::fprintf(stderr, "bench_desktop: needs Xvfb\n");
        return 1;
    }
    unsetenv("RUVEX_SCALE");
    char pattern[] = "/tmp/ruvex-bench-desktop-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    for (int i = 0; i < 20; ++i) std::ofstream(folder + "/file" + std::to_string(i) + ".txt") << "x";
    std::filesystem::create_directory(folder + "/sub");
    const char* names[2] = {"screen", "seamless"};
    std::vector<double> first[2], resident[2];
    long idle[2] = {0, 0};
    // The modes take turns, so that both see the same machine.
    for (int r = 0; r < runs; ++r)
        for (int m = 0; m < 2; ++m) {
            const Sample s = RunOnce(m == 1, folder, r == 0);
            if (s.firstFrameMs < 0) {
                std::fprintf(stderr, "bench_desktop: %s: no frame shown\n", names[m]);
                return 1;
            }
            first[m].push_back(s.firstFrameMs);
            resident[m].push_back(double(s.residentKb) / 1024);
            if (r == 0) idle[m] = s.idleTicks;
        }
    const long hz = sysconf(_SC_CLK_TCK);
    std::printf("| | screen | seamless | seamless / screen |\n|---|---|---|---|\n");
    const double f0 = Median(first[0]), f1 = Median(first[1]);
    const double r0 = Median(resident[0]), r1 = Median(resident[1]);
    std::printf("| start to the first frame shown | %.1f ms | %.1f ms | %.2f |\n", f0, f1, f1 / f0);
    std::printf("| processor time over 2 idle seconds | %.0f ms | %.0f ms | |\n", idle[0] * 1000.0 / hz,
                idle[1] * 1000.0 / hz);
    std::printf("| resident memory once idle | %.1f MB | %.1f MB | %.2f |\n", r0, r1, r1 / r0);
    std::filesystem::remove_all(folder);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return 0;
}
