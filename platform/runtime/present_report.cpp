/*
 * Wraps a host backend so that each present is forwarded, timed and hashed, then reported as one
 * line on a descriptor. ReportPresentsIfAsked either returns the backend it was given or moves it
 * into a PresentReport, which then owns both the backend and the descriptor. The clock is read
 * before FrameHash runs, so the cost of hashing stays out of the reported time.
 */
#include "runtime/present_report.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace plat {

namespace {

// FNV-1a's prime over 64-bit words instead of bytes, with a final mix: a frame is hashed in
// well under a millisecond, and only while a report is asked for.
class Hasher {
public:
    void Add(uint64_t word) { h_ = (h_ ^ word) * 0x100000001b3ULL; }
    void Add(const Rect& r) {
        // The casts through uint32_t stop a negative coordinate from sign-extending over the other
        // half: left 2, top -1 packs as 0x00000002ffffffff.
        Add(uint64_t(uint32_t(r.left)) << 32 | uint32_t(r.top));
        Add(uint64_t(uint32_t(r.right)) << 32 | uint32_t(r.bottom));
    }
    void Add(const Surface& s) {
        // The size goes in first, so the same pixels laid out as 2x3 and as 3x2 feed different
        // words.
        Add(uint64_t(uint32_t(s.width)) << 32 | uint32_t(s.height));
        const Pixel* p = s.pixels.data();
        const size_t n = s.pixels.size();
        size_t i = 0;
        // Two pixels make one word, and an odd last pixel goes in alone: five pixels take three
        // steps.
        for (; i + 1 < n; i += 2) Add(uint64_t(p[i]) << 32 | p[i + 1]);
        if (i < n) Add(p[i]);
    }
    uint64_t Done() const {
        uint64_t h = h_;
        // Multiplying carries a change only towards higher bits; these shifts bring the high bits
        // back down.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Passes every call to the backend it wraps; after each present writes its line.
class PresentReport : public host::Backend {
public:
    PresentReport(std::unique_ptr<host::Backend> inner, int fd) : inner_(std::move(inner)), fd_(fd) {}
    ~PresentReport() override { close(fd_); }

    bool Open(int w, int h, std::string* e) override { return inner_->Open(w, h, e); }
    host::SeamlessOpen OpenSeamless(int* w, int* h, std::string* e) override { return inner_->OpenSeamless(w, h, e); }
    void SetTitle(const std::string& t) override { inner_->SetTitle(t); }
    void Present(const Surface& s, const std::vector<Rect>& d) override {
        inner_->Present(s, d);
        const long long shown = MonotonicNs();
        Write(shown, FrameHash(s));
    }
    void PresentWindows(const std::vector<host::HostWindow>& w) override {
        inner_->PresentWindows(w);
        const long long shown = MonotonicNs();
        Write(shown, FrameHash(w));
    }
    void Wait(int t, std::vector<host::InputEvent>& out, std::vector<host::WaitFd>& fds) override {
        inner_->Wait(t, out, fds);
    }
    void Beep() override { inner_->Beep(); }
    void SetCursor(const CursorImage* c) override { inner_->SetCursor(c); }
    void SetIcon(const IconImage& i) override { inner_->SetIcon(i); }
    void Close(int status) override { inner_->Close(status); }

private:
    void Write(long long shown, uint64_t hash) {
        char line[96];
        // At most 67 characters even with both numbers at full length, so the line is not cut and
        // n stays within the buffer.
        const int n = std::snprintf(line, sizeof line, "present %ld %lld %016" PRIx64 "\n", ++count_, shown, hash);
        // One write of less than PIPE_BUF: a reader never sees half a line.
        ssize_t written = write(fd_, line, size_t(n));
        (void)written;
    }

    std::unique_ptr<host::Backend> inner_;
    int fd_;
    long count_ = 0;
};

}  // namespace

uint64_t FrameHash(const Surface& screen) {
    Hasher h;
    h.Add(screen);
    return h.Done();
}

uint64_t FrameHash(const std::vector<host::HostWindow>& windows) {
    Hasher h;
    h.Add(windows.size());
    for (const host::HostWindow& w : windows) {
        // The low byte is left for iconic: id 3 with iconic 1 gives 0x301.
        h.Add(uint64_t(w.id) << 8 | uint64_t(w.iconic));
        h.Add(w.rect);
        if (w.pixels) h.Add(*w.pixels);
    }
    return h.Done();
}

std::unique_ptr<host::Backend> ReportPresentsIfAsked(std::unique_ptr<host::Backend> backend) {
    const char* value = std::getenv(kPresentReportVariable);
    if (!value) return backend;
    int fd = -1;
    const char* end = value + std::strlen(value);
    const auto [stop, ec] = std::from_chars(value, end, fd);
    // Must follow the parse, since value points into the environment; a rejected value is removed
    // too.
    unsetenv(kPresentReportVariable);
    // "3x" stops before the end, "-1" parses but is negative, and empty text is an error.
    if (ec != std::errc() || stop != end || fd < 0) return backend;
    // Fails for a number that is not an open descriptor; read-write passes the test below.
    const int mode = fcntl(fd, F_GETFL);
    if (mode < 0 || (mode & O_ACCMODE) == O_RDONLY) return backend;
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return std::make_unique<PresentReport>(std::move(backend), fd);
}

}  // namespace plat
