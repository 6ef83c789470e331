// The headless backend's interface for the rest of the platform: the backend itself (the screen in
// memory, input injected by tests or scripts, the screen written as PNG on request; it never fails
// to open), and the PNG files of surfaces that its screenshots and the test harness's images use.
// In seamless mode it stands for a desktop of the screen's size without a taskbar: it keeps the
// windows it was given and shows them stacked over a desktop-coloured background, every
// minimised window as its icon.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/host.h"

namespace plat::host {

class HeadlessBackend : public Backend {
public:
    // screenshot: the PNG file that every present writes the screen to (RUVEX_SCREENSHOT), none
    // when empty. A write that fails says so in one warning line; the next ones stay silent
    // until a write succeeds again.
    explicit HeadlessBackend(std::string screenshot = {}) : screenshot_(std::move(screenshot)) {}
    bool Open(int width, int height, std::string* error) override;
    SeamlessOpen OpenSeamless(int* width, int* height, std::string* error) override;
    void SetTitle(const std::string& title) override { title_ = title; }
    void Present(const Surface& screen, const std::vector<Rect>& dirty) override;
    void PresentWindows(const std::vector<HostWindow>& windows) override;
    using Backend::Wait;
    // Also ends when one of fds is readable, as a real host's wait does.
    void Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<WaitFd>& fds) override;
    void Beep() override { ++beeps_; }
    void SetCursor(const CursorImage* cursor) override { cursor_ = cursor; }
    void Close(int) override {}

    // Queues an event for the platform to pick up at its next wait.
    void Inject(const InputEvent& e) { pending_.push_back(e); }
    // Called when Wait finds nothing queued and would block (a timeout other than 0); it may
    // Inject events. Tests use it to feed a program that runs its own message loop.
    void SetIdleHook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
    const std::string& Title() const { return title_; }
    int Beeps() const { return beeps_; }
    void ClearBeeps() { beeps_ = 0; }
    const CursorImage* Cursor() const { return cursor_; }
    int PresentCount() const { return presents_; }
    // Pixels copied by all presents so far: only the dirty rectangles are copied.
    long PresentedPixels() const { return presented_pixels_; }
    void ClearPresentCounts() { presents_ = 0; presented_pixels_ = 0; }
    // What the host would show: the screen as of the presents so far. Parts of the screen that
    // changed without being presented as dirty keep their old pixels here.
    const Surface& Presented() const { return front_; }
    // Seamless mode: the windows as last presented, topmost first (their pixels are the
    // backend's own copies, their dirty lists empty).
    const std::vector<HostWindow>& Windows() const { return windows_; }
    // Writes the presented screen as a PNG file.
    bool WriteScreenshot(const std::string& path) const;

private:
    void WriteScreenshotAsked();

    std::string screenshot_;
    bool screenshotFailing_ = false;  // the last write failed, and said so
    std::deque<InputEvent> pending_;
    std::function<void()> idle_hook_;
    std::string title_;
    const CursorImage* cursor_ = nullptr;
    Surface front_;
    std::vector<HostWindow> windows_;
    std::vector<Surface> windowPixels_;  // one copy per entry of windows_
    int beeps_ = 0;
    int presents_ = 0;
    long presented_pixels_ = 0;
};

// The installed backend as a headless one, or null when another backend is in use.
HeadlessBackend* CurrentHeadless();

// Writes image to path as 8-bit RGB without alpha. The file appears complete or not at all: it
// is written beside the target under a temporary name and renamed over it, so a viewer watching
// the file never reads half an image. Returns false when the file cannot be written or the
// image is empty, with the reason in *why when asked.
bool WritePngFile(const Surface& image, const std::string& path, std::string* why = nullptr);

// Whether a screenshot can be written to path: its folder exists and may be written in, and
// path is no folder itself. On false, *why says what is wrong, to follow the path in a message.
bool CanWriteScreenshot(const std::string& path, std::string* why);

// Reads path into *image: any PNG that libpng can turn into 8-bit RGB (palette, grey and alpha
// images included; alpha is composed over black). Returns false (leaving *image unchanged) when
// the file is missing or is not a readable PNG.
bool ReadPngFile(const std::string& path, Surface* image);

}  // namespace plat::host
