// The SDL backend's seamless mode: one borderless host window for each top-level window the
// platform presents, at its screen position times the scale, showing its pixels; and the host's
// mouse and window events turned into the platform's, in screen coordinates (the host desktop's
// divided by the scale).
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "core/host.h"

namespace plat::host::sdl {

// The warning for a scale asked for (RUVEX_SCALE) that makes a host window larger than the
// display's usable area, as one line without its newline; title names the window in seamless
// mode (null for the screen's one window).
std::string LargerThanDisplayWarning(int scale, const std::string* title, int width, int height, const SDL_Rect& usable);

class SeamlessWindows {
public:
    // warnLarger: the scale was asked for, so a window it makes larger than the display is worth
    // a warning.
    SeamlessWindows(int scale, bool warnLarger) : scale_(scale), warnLarger_(warnLarger) {}
    ~SeamlessWindows() { DestroyAll(); }
    SeamlessWindows(const SeamlessWindows&) = delete;
    SeamlessWindows& operator=(const SeamlessWindows&) = delete;

    // Makes the host windows match the list (topmost first), as Backend::PresentWindows says.
    void Present(const std::vector<HostWindow>& windows);
    // Appends what an SDL event means to the platform. Mouse events come from the raw X events
    // (SDL_SYSWMEVENT), SDL's own ones are left out.
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // One of the host windows (the topmost), or null while none is shown.
    SDL_Window* AnyWindow() const { return shown_.empty() ? nullptr : shown_.front().window; }
    // Forgets every host window before destroying them, so that a second call does nothing.
    void DestroyAll();

private:
    struct Shown {
        uint16_t id = 0;
        SDL_Window* window = nullptr;
        Uint32 sdlId = 0;
        unsigned long xWindow = 0;
        HostWindow::Kind kind = HostWindow::Kind::Main;
        Rect rect;               // as last placed, screen coordinates
        std::string title;
        const IconImage* icon = nullptr;
        bool minimizedByUs = false;  // the platform's window is minimised and so is this one
        bool minimized = false;      // the host says it is minimised
        bool copyAll = true;         // the next present copies all of its pixels
    };

    Shown* Find(uint16_t id);
    Shown* FindSdl(Uint32 sdlId);
    Shown* FindX(unsigned long xWindow);
    bool Create(const HostWindow& w);
    void Place(Shown& s, const HostWindow& w, bool windowManager);
    void Copy(Shown& s, const HostWindow& w);
    void ApplyFocus();
    void Restack(bool raise);
    void WarnWhenLargerThanDisplay(const Shown& s);
    void TranslatePointer(const SDL_Event& e, std::vector<InputEvent>& out);
    void TranslateHover(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out);
    void TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out);
    int ToScreen(int host) const;

    int scale_;
    bool warnLarger_;
    std::set<std::string> warned_;  // each warning is given once
    std::vector<Shown> shown_;  // topmost first
    uint16_t focus_ = 0;        // the window that is to hold the host focus
    bool focusPending = false;  // it could not take it yet
};

}  // namespace plat::host::sdl
