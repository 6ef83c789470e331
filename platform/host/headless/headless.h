// The headless backend: the screen in memory, input injected by tests or scripts, the screen
// written as PNG on request. It never fails to open.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/host.h"

namespace plat::host {

class HeadlessBackend : public Backend {
public:
    bool Open(int width, int height, std::string* error) override;
    void SetTitle(const std::string& title) override { title_ = title; }
    void Present(const Surface& screen, const std::vector<Rect>& dirty) override;
    void Wait(int timeout_ms, std::vector<InputEvent>& out) override;
    void Beep() override { ++beeps_; }
    void SetCursor(const CursorImage* cursor) override { cursor_ = cursor; }
    void Close(int) override {}

    // Queues an event for the platform to pick up at its next wait.
    void Inject(const InputEvent& e) { pending_.push_back(e); }
    // Called when Wait finds nothing queued and would block; it may Inject events. Tests use it
    // to feed a program that runs its own message loop.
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
    // Writes the presented screen as a PNG file; when RUVEX_SCREENSHOT names a file, every
    // present writes it.
    bool WriteScreenshot(const std::string& path) const;

private:
    std::deque<InputEvent> pending_;
    std::function<void()> idle_hook_;
    std::string title_;
    const CursorImage* cursor_ = nullptr;
    Surface front_;
    int beeps_ = 0;
    int presents_ = 0;
    long presented_pixels_ = 0;
};

// The installed backend as a headless one, or null when another backend is in use.
HeadlessBackend* CurrentHeadless();

}  // namespace plat::host
