/*
 * Stands in for a display by keeping the shown screen in memory, in front_. Present refreshes it
 * from the dirty rectangles, while PresentWindows first refreshes a private copy of each window
 * and then composes the whole screen from those copies. Both end by writing the screenshot, if a
 * path was given. Input runs the other way: Wait hands over the queued events and turns a pending
 * quit signal into a Quit event.
 */
#include "host/headless/headless.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/colors.h"
#include "core/quoted.h"
#include "host/headless/quit_signals.h"

namespace plat::host {

namespace {

// Copies r of src into dst (both the same size; r already clipped) and returns its area.
long CopyRect(const Surface& src, Surface& dst, const Rect& r) {
    // One row offset serves both surfaces, hence the equal sizes: at a width of 10, row 1 of {2,
    // 1, 5, 3} is pixels 12 to 14, and the call returns 6.
    for (int y = r.top; y < r.bottom; ++y) {
        const size_t row = size_t(y) * src.width;
        std::copy(src.pixels.begin() + long(row + r.left), src.pixels.begin() + long(row + r.right),
                  dst.pixels.begin() + long(row + r.left));
    }
    return long(r.Width()) * r.Height();
}

InputEvent QuitEvent() {
    InputEvent e;
    e.type = InputEvent::Type::Quit;
    e.time = clock::Now();
    return e;
}

}  // namespace

bool HeadlessBackend::Open(int width, int height, std::string* error) {
    front_ = Surface(width, height, 0);
    windows_.clear();
    windowPixels_.clear();
    InstallQuitSignals();
    return true;
}

// The screen asked for is the desktop's size.
SeamlessOpen HeadlessBackend::OpenSeamless(int* width, int* height, std::string* error) {
    Open(*width, *height, error);
    return SeamlessOpen::Opened;
}

void HeadlessBackend::PresentWindows(const std::vector<HostWindow>& windows) {
    ++presents_;
    std::vector<Surface> pixels;
    for (const HostWindow& w : windows) {
        // A window already shown keeps its copy but for the parts that changed.
        auto old = std::find_if(windows_.begin(), windows_.end(),
                                [&](const HostWindow& o) { return o.id == w.id; });
        Surface copy;
        // Moved, not copied: windowPixels_ is replaced as a whole after the loop, and windows
        // absent from the new list lose their copy with it.
        if (old != windows_.end()) copy = std::move(windowPixels_[size_t(old - windows_.begin())]);
        const Surface& now = w.pixels ? *w.pixels : Surface();
        if (copy.width != now.width || copy.height != now.height) {
            copy = now;
            presented_pixels_ += long(now.width) * now.height;
        } else {
            for (const Rect& r : w.dirty) presented_pixels_ += CopyRect(now, copy, r.Intersect(now.Bounds()));
        }
        pixels.push_back(std::move(copy));
    }
    windows_ = windows;
    windowPixels_ = std::move(pixels);
    // The entries still point at the caller's surfaces here; re-pointing them has to wait until
    // windowPixels_ holds its final elements.
    for (size_t i = 0; i < windows_.size(); ++i) {
        windows_[i].pixels = &windowPixels_[i];
        windows_[i].dirty.clear();
    }
    // The desktop, then the windows from the bottom up.
    front_.Fill(front_.Bounds(), SystemColor(COLOR_BACKGROUND));
    for (size_t i = windows_.size(); i-- > 0;) {
        const Surface& p = windowPixels_[i];
        const Rect at = windows_[i].rect;
        // The size comes from the pixels, not from the window's rect. A copy 100 wide at left -10
        // is read from its own column 10 and fills screen columns 0 to 89, if the screen is that
        // wide.
        const Rect shown = Rect{at.left, at.top, at.left + p.width, at.top + p.height}.Intersect(front_.Bounds());
        for (int y = shown.top; y < shown.bottom; ++y)
            std::copy_n(&p.pixels[size_t(y - at.top) * p.width + (shown.left - at.left)], shown.Width(),
                        &front_.pixels[size_t(y) * front_.width + shown.left]);
    }
    WriteScreenshotAsked();
}

void HeadlessBackend::Present(const Surface& screen, const std::vector<Rect>& dirty) {
    ++presents_;
    if (front_.width != screen.width || front_.height != screen.height) {
        // The screen was made without (or after) Open: take it whole once.
        front_ = screen;
        presented_pixels_ += long(screen.width) * screen.height;
    } else {
        for (const Rect& r : dirty) presented_pixels_ += CopyRect(screen, front_, r.Intersect(screen.Bounds()));
    }
    WriteScreenshotAsked();
}

void HeadlessBackend::Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<WaitFd>& fds) {
    // The caller's list may already hold events, so only growth beyond this size counts as
    // something found.
    const size_t before = out.size();
    auto take_pending = [&] {
        out.insert(out.end(), pending_.begin(), pending_.end());
        pending_.clear();
    };
    auto any_ready = [&] {
        return std::any_of(fds.begin(), fds.end(), [](const WaitFd& f) { return f.ready; });
    };
    take_pending();
    // Even with a zero timeout this sets the ready flags that any_ready reads, so it has to come
    // before the idle test.
    if (TakeQuitSignal(0, fds)) out.push_back(QuitEvent());
    // Only a wait that would block is idle: a poll (timeout 0) is a loop looking in passing.
    if (out.size() == before && !any_ready() && idle_hook_ && timeout_ms != 0) {
        // A copy, so that a hook may replace itself.
        std::function<void()> hook = idle_hook_;
        hook();
        // The hook may have queued events or raised a signal, so both are looked at again before
        // blocking.
        take_pending();
        if (TakeQuitSignal(0, fds)) out.push_back(QuitEvent());
    }
    // Blocks until a quit signal, a ready descriptor or the timeout; a negative timeout sets no
    // limit. Events queued meanwhile do not end it.
    if (out.size() == before && !any_ready() && timeout_ms != 0 && TakeQuitSignal(timeout_ms, fds))
        out.push_back(QuitEvent());
}

bool HeadlessBackend::WriteScreenshot(const std::string& path) const { return WritePngFile(front_, path); }

void HeadlessBackend::WriteScreenshotAsked() {
    if (screenshot_.empty()) return;
    std::string why;
    if (WritePngFile(front_, screenshot_, &why)) {
        screenshotFailing_ = false;
        return;
    }
    if (screenshotFailing_) return;
    screenshotFailing_ = true;
    std::fprintf(stderr, "ruvex: warning: RUVEX_SCREENSHOT: cannot write %s (%s); trying again at each change\n",
                 Quoted(screenshot_).c_str(), why.c_str());
}

bool CanWriteScreenshot(const std::string& path, std::string* why) {
    const size_t slash = path.rfind('/');
    // "out/a.png" gives "out", "a.png" gives "." and "/a.png" gives "/".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        *why = "the folder " + Quoted(folder) +
               (missing ? " does not exist" : " cannot be reached (" + std::string(std::strerror(errno)) + ")");
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = Quoted(folder) + " is not a folder";
        return false;
    }
    // The folder's permissions decide, not the file's, because WritePngFile creates a new file
    // beside the target and renames it over.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        *why = "the folder " + Quoted(folder) + " cannot be written in (" + std::strerror(errno) + ")";
        return false;
    }
    // A failing stat is no error here, since the file need not exist yet.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        *why = "it is a folder";
        return false;
    }
    return true;
}

HeadlessBackend* CurrentHeadless() {
    if (!Installed()) return nullptr;
    return dynamic_cast<HeadlessBackend*>(&Current());
}

}  // namespace plat::host
