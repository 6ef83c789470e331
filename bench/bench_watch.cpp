// Following the disk, timed on the real program on the headless backend (real clock, the
// program's own message loop blocked in the host's wait):
//   change to repaint: another thread makes a file in the shown folder (of --files files); the
//     time from just before it does to the return of the first present that follows the file's
//     appearance in the file list (single changes, each after 600 ms of the program running
//     idle, so none waits for the limit of four refills a second);
//   click during a burst: while another thread makes --burst files in the shown folder as fast
//     as it can, a third clicks a row of the file list every 37 ms; the time from each click to
//     the return of the present that follows its handling (the selection painted).
// The program's input from the clicking thread goes through a pipe that the wait watches, as a
// display connection does.
//
//   bench_watch [--runs N] [--files N] [--burst N]
//
// Build it in a release configuration without sanitizers (-DCMAKE_BUILD_TYPE=Release
// -DRUVEX_SANITIZE=OFF -DRUVEX_BENCHMARKS=ON). Figures are the median and the 90th percentile.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/list_refresh.h"
#include "common/app_state.h"
#include "core/host.h"
#include "core/wake.h"
#include "dos/dos.h"
#include "host/headless/headless.h"
#include "res/res.h"
#include "resources/resource_table.h"
#include "runtime/runtime.h"
#include "shell/startup.h"

namespace {

using Clock = std::chrono::steady_clock;
using plat::host::InputEvent;
using plat::host::WaitFd;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The headless backend with input that another thread may queue (through a pipe the wait
// watches) and the time of every present.
class TimedBackend : public plat::host::HeadlessBackend {
public:
    TimedBackend() {
        if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) std::abort();
    }
    using HeadlessBackend::Wait;
    void Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<WaitFd>& fds) override {
        fds.push_back({pipe_[0], false});
        HeadlessBackend::Wait(timeout_ms, out, fds);
        fds.pop_back();
        char buffer[64];
        while (read(pipe_[0], buffer, sizeof buffer) > 0) {
        }
        std::lock_guard<std::mutex> lock(mutex_);
        for (const InputEvent& e : queued_) {
            out.push_back(e);
            if (e.type == InputEvent::Type::ButtonDown) ++handed_;
        }
        queued_.clear();
    }
    void Present(const plat::Surface& screen, const std::vector<plat::Rect>& dirty) override {
        HeadlessBackend::Present(screen, dirty);
        lastPresent = Clock::now();
        ++presents;
        // Every click handed over before this present has been handled: the loop presents only
        // once it has taken all the input it was given.
        std::lock_guard<std::mutex> lock(mutex_);
        for (; answered_ < handed_; ++answered_) clickLatencies.push_back(Ms(lastPresent - clickTimes_[answered_]));
    }
    // From any thread.
    void Queue(const InputEvent& e) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queued_.push_back(e);
            if (e.type == InputEvent::Type::ButtonDown) clickTimes_.push_back(Clock::now());
        }
        ssize_t n = write(pipe_[1], "i", 1);
        (void)n;
    }
    Clock::time_point lastPresent;
    long presents = 0;
    std::vector<double> clickLatencies;

private:
    int pipe_[2];
    std::mutex mutex_;
    std::vector<InputEvent> queued_;
    std::vector<Clock::time_point> clickTimes_;
    size_t handed_ = 0;
    size_t answered_ = 0;
};

TimedBackend* backend = nullptr;

void StartIn(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) std::abort();
    auto owned = std::make_unique<TimedBackend>();
    backend = owned.get();
    owned->Open(800, 600, nullptr);
    plat::StartPlatform(std::move(owned), 800, 600);
    std::string error;
    if (!plat::dos::Init("C=/", &error)) std::abort();
    StartProgram(plat::res::CreateInstance(&RuvexResources()), 0);
}

// One message of the program's loop (blocking in the host when there is none).
void Step() {
    MSG msg;
    if (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Runs the program's loop for a while: its messages, and waits of at most 5 ms for the wake
// sources' descriptors in between.
void RunFor(Clock::duration how_long) {
    const Clock::time_point end = Clock::now() + how_long;
    MSG msg;
    while (Clock::now() < end) {
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::vector<pollfd> fds;
        for (const plat::wake::Source& s : plat::wake::Sources())
            if (s.fd >= 0) fds.push_back({s.fd, POLLIN, 0});
        poll(fds.data(), nfds_t(fds.size()), 5);
    }
}

bool FileListHas(const std::string& name) {
    return SendMessage(FileList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name.c_str()) != LB_ERR;
}

struct Figures {
    double median = 0, p90 = 0, worst = 0;
    size_t count = 0;
};

Figures Summarise(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    f.count = v.size();
    f.median = v[v.size() / 2];
    f.p90 = v[std::min(v.size() - 1, v.size() * 9 / 10)];
    f.worst = v.back();
    return f;
}

std::string MakeFolder(const std::string& name, int files) {
    const std::string folder = "/tmp/ruvex-bench-watch/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < files; ++i) std::ofstream(folder + "/file" + std::to_string(i));
    return folder;
}

std::vector<double> ChangeToRepaint(const std::string& folder, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const std::string name = "new" + std::to_string(run);
        // The program runs on for a while first, so that the refills the last change still
        // asked for are over and this change comes after a quiet quarter of a second.
        RunFor(std::chrono::milliseconds(600));
        MSG msg;
        const Clock::time_point start = Clock::now();
        std::thread([&] { std::ofstream(folder + "/" + name) << "x"; }).join();
        while (!FileListHas(name)) Step();
        const long shownBy = backend->presents;
        while (backend->presents == shownBy) {
            // The present comes when the queue runs dry.
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
            DispatchMessage(&msg);
        }
        times.push_back(Ms(backend->lastPresent - start));
    }
    return times;
}

std::vector<double> ClicksDuringBurst(const std::string& folder, int files, double* burstMs, size_t* shownAtEnd) {
    std::atomic<bool> burstDone{false};
    std::atomic<bool> stop{false};
    const Clock::time_point burstStart = Clock::now();
    std::thread burst([&] {
        for (int i = 0; i < files; ++i) std::ofstream(folder + "/b" + std::to_string(i));
        *burstMs = Ms(Clock::now() - burstStart);
        burstDone = true;
    });
    // The first row of the file list, in screen coordinates.
    RECT row;
    SendMessage(FileList, LB_GETITEMRECT, 0, (LPARAM)&row);
    POINT at = {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(FileList, &at);
    std::thread clicker([&] {
        for (int n = 0; !stop; ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(37));
            InputEvent e;
            e.x = at.x;
            e.y = at.y + (n % 2) * (row.bottom - row.top);  // rows 0 and 1 by turns
            e.button = InputEvent::Button::Left;
            e.type = InputEvent::Type::ButtonDown;
            backend->Queue(e);
            e.type = InputEvent::Type::ButtonUp;
            backend->Queue(e);
        }
    });
    backend->clickLatencies.clear();
    while (!burstDone || SendMessage(FileList, LB_GETCOUNT, 0, 0) < files) Step();
    stop = true;
    burst.join();
    clicker.join();
    *shownAtEnd = size_t(SendMessage(FileList, LB_GETCOUNT, 0, 0));
    return backend->clickLatencies;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30, files = 1000, burstFiles = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--files")) files = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--burst")) burstFiles = std::atoi(argv[i + 1]);
    }
    const std::string shown = MakeFolder("shown", files);
    MakeFolder("burst", 0);
    StartIn(shown);
    Figures change = Summarise(ChangeToRepaint(shown, runs));
    std::printf("change to repaint (%d files shown, %zu runs): median %.2f ms, p90 %.2f ms, worst %.2f ms\n",
                files, change.count, change.median, change.p90, change.worst);
    DosSetCurrentDirectory("C:\\tmp\\ruvex-bench-watch\\burst");
    RefreshLists(TRUE);
    double burstMs = 0;
    size_t shownAtEnd = 0;
    Figures click = Summarise(ClicksDuringBurst("/tmp/ruvex-bench-watch/burst", burstFiles, &burstMs, &shownAtEnd));
    std::printf("click during a burst of %d files (made in %.0f ms, %zu listed at the end): %zu clicks, "
                "median %.2f ms, p90 %.2f ms, worst %.2f ms\n",
                burstFiles, burstMs, shownAtEnd, click.count, click.median, click.p90, click.worst);
    std::filesystem::remove_all("/tmp/ruvex-bench-watch");
    return 0;
}
