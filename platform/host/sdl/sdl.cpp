#include "host/sdl/sdl.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/quoted.h"
#include "host/sdl/cursor.h"
#include "host/sdl/keys.h"
#include "host/sdl/seamless.h"
#include "host/sdl/start_env.h"
#include "host/sdl/wait.h"
#include "host/sdl/x_errors.h"
#include "host/sdl/x_windows.h"

namespace plat {

namespace host {

namespace {

using Event = InputEvent;

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The display named by DISPLAY (or WAYLAND_DISPLAY), quoted for a message.
std::string DisplayText() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (HasEnv(name)) return std::string(name) + "=" + Quoted(std::getenv(name));
    return "no display";
}

// Why no window could be opened, as one line that says what is wrong and what to do. With no
// display named the remedy is to name one; with one named, the display itself did not answer.
std::string NoDisplayMessage() {
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("SDL_VIDEODRIVER"))
        return "ruvex: cannot open a window: no display (DISPLAY is not set); set DISPLAY or run "
               "with RUVEX_VIDEO=headless";
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
        return "ruvex: cannot open a window through SDL_VIDEODRIVER=" + Quoted(std::getenv("SDL_VIDEODRIVER")) +
               " (SDL: " + SDL_GetError() + "); check that its display runs, or run with RUVEX_VIDEO=headless";
    return "ruvex: cannot reach the display " + DisplayText() + " (SDL: " + SDL_GetError() +
           "); check that its server runs, or run with RUVEX_VIDEO=headless";
}

// The video drivers to try, in turn: the user's own choice (SDL_VIDEODRIVER), else the window
// systems the environment names, X11 first as SDL itself prefers it. SDL left to itself tries
// every driver it has until one answers, and the libraries behind those that do not may print
// lines of their own (Wayland's client library complains of an unset XDG_RUNTIME_DIR): naming
// the drivers keeps a failure to the one line that says what to do. Set as a hint, the choice
// reaches no program that Ruvex starts. Empty when nothing names a display.
std::vector<std::string> DriversToTry() {
    if (HasEnv("SDL_VIDEODRIVER")) return {std::getenv("SDL_VIDEODRIVER")};
    std::vector<std::string> drivers;
    if (HasEnv("DISPLAY")) drivers.push_back("x11");
    if (HasEnv("WAYLAND_DISPLAY")) drivers.push_back("wayland");
    return drivers;
}

// A Wayland display named by a socket name (not a path) lives in XDG_RUNTIME_DIR; without that
// variable there is no socket to reach, and the library would say so in a line of its own.
bool WaylandSocketUnreachable(const std::string& driver) {
    if (driver != "wayland" || HasEnv("XDG_RUNTIME_DIR")) return false;
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    return !socket || socket[0] != '/';
}

std::string NoWaylandSocketMessage() {
    return "ruvex: cannot reach the Wayland display " +
           Quoted(HasEnv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0") +
           ": XDG_RUNTIME_DIR, where its socket is, is not set; set it, or run with RUVEX_VIDEO=headless";
}

// The display answered, but the window could not be made (too large for it, say).
std::string NoWindowMessage(int width, int height, int scale) {
    return "ruvex: cannot open a window of " + std::to_string(width * scale) + "x" +
           std::to_string(height * scale) + " pixels on " + DisplayText() + " (SDL: " +
           SDL_GetError() + "); lower RUVEX_SCALE or RUVEX_SCREEN";
}

Event::Button ButtonFor(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return Event::Button::Left;
    case SDL_BUTTON_RIGHT: return Event::Button::Right;
    case SDL_BUTTON_MIDDLE: return Event::Button::Middle;
    default: return Event::Button::None;
    }
}

class SdlBackend : public Backend {
public:
    explicit SdlBackend(int scale) : requested_scale_(scale) {}
    ~SdlBackend() override { Release(); }

    bool Open(int width, int height, std::string* error) override;
    SeamlessOpen OpenSeamless(int* width, int* height, std::string* error) override;
    void SetTitle(const std::string& title) override;
    void Present(const Surface& screen, const std::vector<Rect>& dirty) override;
    void PresentWindows(const std::vector<HostWindow>& windows) override;
    void Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<WaitFd>& fds) override;
    void Beep() override;
    void SetCursor(const CursorImage* cursor) override;
    void SetIcon(const IconImage& icon) override;
    void Close(int exit_status) override;

private:
    bool StartVideo(std::string* error);
    void Release();
    int FitScale() const;
    int DisplayScale(float dpi) const;
    void WarnWhenLargerThanDisplay() const;
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    void TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out);
    Event MouseEvent(Event::Type type, int host_x, int host_y) const;
    void ApplyCursor();
    void ApplyIcon();

    // Begins the caller's work beside the start and waits for it when it goes out of scope:
    // declared after the start's environment, it ends before that environment is given back.
    struct BesideStartScope {
        explicit BesideStartScope(const SdlBackend& b) : backend(b) { backend.BeginBesideStart(); }
        ~BesideStartScope() { backend.AwaitBesideStart(); }
        BesideStartScope(const BesideStartScope&) = delete;
        BesideStartScope& operator=(const BesideStartScope&) = delete;
        const SdlBackend& backend;
    };

    int requested_scale_ = 0;
    int scale_ = 1;
    int width_ = 0;
    int height_ = 0;
    bool started_ = false;
    // Set when the host window lost its contents: the next present copies the whole screen.
    bool copy_all_ = true;
    // The renderer draws on the window's own memory, which keeps what it showed (the software
    // renderer): a present copies only what changed.
    bool keeps_frame_ = true;
    std::string title_ = "Ruvex";
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    const CursorImage* cursor_ = nullptr;
    bool cursor_set_ = false;  // until the platform picks a cursor the host's own one shows
    std::unordered_map<const CursorImage*, SDL_Cursor*> cursors_;
    IconImage icon_;  // none while its width is 0
    std::unique_ptr<sdl::SeamlessWindows> seamless_;  // seamless mode's host windows
};

// A scale asked for that makes the window larger than the display still runs, partly out of
// sight: one line says so. (In seamless mode each host window that does not fit is told once.)
void SdlBackend::WarnWhenLargerThanDisplay() const {
    SDL_Rect usable{};
    if (requested_scale_ <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    if (width_ * scale_ <= usable.w && height_ * scale_ <= usable.h) return;
    const std::string line = sdl::LargerThanDisplayWarning(scale_, nullptr, width_ * scale_, height_ * scale_, usable);
    std::fprintf(stderr, "%s\n", line.c_str());
}

int SdlBackend::FitScale() const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || width_ <= 0 || height_ <= 0) return 1;
    return std::max(1, std::min(usable.w / width_, usable.h / height_));
}

// The display's own scale: one for every 96 dots per inch, two at 192 (a display that does not
// say gets one).
int SdlBackend::DisplayScale(float dpi) const {
    if (dpi <= 0) return 1;
    return std::clamp(int(dpi / 96 + 0.5f), 1, 16);
}

bool SdlBackend::StartVideo(std::string* error) {
    // Without this SDL backs the software renderer with software OpenGL: many threads and a
    // hundred megabytes for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Closing the window is reported once, as a window event; SDL_QUIT then only means a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A drag that leaves the window it began in still reports where the pointer goes and where
    // the button comes up.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    // SDL keeps the screen saver off while it runs, as a game wants; a file lister left open
    // must let the screen blank, and starting spends no request on holding it off.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // With no window system named at all, say so at once.
    const std::vector<std::string> drivers = DriversToTry();
    if (drivers.empty()) {
        if (error) *error = NoDisplayMessage();
        return false;
    }
    // From here a lost display ends the process at once, with one line.
    sdl::InstallXErrorHandlers();
    sdl::XErrorsWhileRunning();
    // Only the drivers named are tried, so SDL never falls back to one that shows nothing. The
    // first driver's failure is the one the user is told of.
    std::string firstError;
    bool started = false;
    for (const std::string& driver : drivers) {
        std::string why;
        if (WaylandSocketUnreachable(driver)) {
            why = NoWaylandSocketMessage();
        } else {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
            started = SDL_Init(SDL_INIT_VIDEO) == 0;
            if (!started) why = NoDisplayMessage();
        }
        if (started) break;
        if (firstError.empty()) firstError = why;
    }
    if (!started) {
        if (error) *error = firstError;
        return false;
    }
    return true;
}

// Only X11 lets a program place its windows itself (XWayland included); a Wayland-native SDL,
// or one drawing off screen, shows the screen in one window instead.
SeamlessOpen SdlBackend::OpenSeamless(int* width, int* height, std::string* error) {
    // SDL starts in an environment of its own (host/sdl/start_env.h), given back as it was when
    // this returns. The caller's work beside the start, and the display's dots per inch asked on
    // a connection of their own, run while SDL starts, on threads that begin after the
    // environment changed and end before it changes back: no thread reads the environment while
    // it changes.
    const sdl::StartEnvironment startEnvironment;
    const BesideStartScope beside(*this);
    std::future<float> dpi;
    if (requested_scale_ <= 0 && HasEnv("DISPLAY")) dpi = sdl::DesktopDpiMeanwhile();
    if (!StartVideo(error)) return SeamlessOpen::Failed;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        if (error)
            *error = std::string("ruvex: the ") + (driver ? driver : "unnamed") +
                     " display cannot place windows: the screen is shown in one window (RUVEX_DESKTOP=screen)";
        SDL_Quit();
        return SeamlessOpen::ScreenOnly;
    }
    started_ = true;
    scale_ = requested_scale_ > 0 ? requested_scale_ : DisplayScale(dpi.valid() ? dpi.get() : 0);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = {0, 0, *width * scale_, *height * scale_};
    *width = std::max(1, bounds.w / scale_);
    *height = std::max(1, bounds.h / scale_);
    width_ = *width;
    height_ = *height;
    seamless_ = std::make_unique<sdl::SeamlessWindows>(scale_, requested_scale_ > 0);
    // The raw X events carry the pointer's place on the whole screen.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_StopTextInput();
    if (cursor_set_) ApplyCursor();
    return SeamlessOpen::Opened;
}

void SdlBackend::PresentWindows(const std::vector<HostWindow>& windows) {
    if (seamless_) seamless_->Present(windows);
}

bool SdlBackend::Open(int width, int height, std::string* error) {
    // SDL starts in an environment of its own, given back as it was when this returns; the
    // caller's work beside the start runs meanwhile (see OpenSeamless).
    const sdl::StartEnvironment startEnvironment;
    const BesideStartScope beside(*this);
    if (!StartVideo(error)) return false;
    started_ = true;
    width_ = width;
    height_ = height;
    scale_ = requested_scale_ > 0 ? requested_scale_ : FitScale();
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width * scale_, height * scale_, SDL_WINDOW_SHOWN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // A window system that gives windows no memory of their own to draw in (Wayland) has no
    // software renderer: take the one it has.
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    SDL_RendererInfo info{};
    keeps_frame_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    if (!texture_) {
        if (error) *error = NoWindowMessage(width, height, scale_);
        Release();
        return false;
    }
    WarnWhenLargerThanDisplay();
    // Keys arrive as key events; the platform makes its own characters from them.
    SDL_StopTextInput();
    copy_all_ = true;
    if (cursor_set_) ApplyCursor();
    ApplyIcon();
    return true;
}

// In seamless mode every host window carries its own window's title.
void SdlBackend::SetTitle(const std::string& title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlBackend::Present(const Surface& screen, const std::vector<Rect>& dirty) {
    if (!texture_) return;
    const Rect bounds = Rect{0, 0, width_, height_}.Intersect(screen.Bounds());
    std::vector<Rect> rects = copy_all_ ? std::vector<Rect>{bounds} : dirty;
    copy_all_ = false;
    bool any = false;
    for (Rect& r : rects) {
        r = r.Intersect(bounds);
        if (r.Empty()) continue;
        any = true;
        // Only the changed rows and columns go to the texture, and where the window keeps what
        // it showed, only those to the window.
        const SDL_Rect src{r.left, r.top, r.Width(), r.Height()};
        const Pixel* first = &screen.pixels[size_t(r.top) * screen.width + r.left];
        SDL_UpdateTexture(texture_, &src, first, int(screen.width * sizeof(Pixel)));
        const SDL_Rect dst{r.left * scale_, r.top * scale_, r.Width() * scale_, r.Height() * scale_};
        if (keeps_frame_) SDL_RenderCopy(renderer_, texture_, &src, &dst);
    }
    if (!any) return;
    // A renderer other than the software one draws into a buffer that holds nothing after each
    // present: it gets the whole screen every time.
    if (!keeps_frame_) {
        const SDL_Rect src{0, 0, width_, height_};
        SDL_RenderCopy(renderer_, texture_, &src, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

Event SdlBackend::MouseEvent(Event::Type type, int host_x, int host_y) const {
    Event e;
    e.type = type;
    e.x = std::clamp(host_x / scale_, 0, width_ - 1);
    e.y = std::clamp(host_y / scale_, 0, height_ - 1);
    return e;
}

void SdlBackend::TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out) {
    Event ev;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: ev.type = Event::Type::Quit; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = Event::Type::FocusLost; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = Event::Type::FocusGained; break;
    case SDL_WINDOWEVENT_EXPOSED:
        ev.type = Event::Type::Exposed;
        copy_all_ = true;
        break;
    default: return;
    }
    ev.time = clock::Now();
    out.push_back(ev);
}

void SdlBackend::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    if (seamless_ && (e.type == SDL_SYSWMEVENT || e.type == SDL_WINDOWEVENT || e.type == SDL_MOUSEMOTION ||
                      e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) {
        seamless_->Translate(e, out);
        return;
    }
    Event ev;
    switch (e.type) {
    case SDL_MOUSEMOTION: ev = MouseEvent(Event::Type::MouseMove, e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The platform makes double clicks by its own rules, so SDL's click count is unused.
        ev = MouseEvent(e.type == SDL_MOUSEBUTTONDOWN ? Event::Type::ButtonDown : Event::Type::ButtonUp,
                        e.button.x, e.button.y);
        ev.button = ButtonFor(e.button.button);
        if (ev.button == Event::Button::None) return;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
        ev.vk = sdl::VirtualKeyFor(e.key.keysym);
        ev.repeat = e.key.repeat != 0;
        if (ev.vk == 0) return;
        break;
    case SDL_MOUSEWHEEL: {
        // The wheel turns where the pointer is.
        int host_x = 0, host_y = 0;
        SDL_GetMouseState(&host_x, &host_y);
        ev = MouseEvent(Event::Type::Wheel, host_x, host_y);
        ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (ev.wheel == 0) return;
        break;
    }
    case SDL_QUIT: ev.type = Event::Type::Quit; break;  // SIGINT or SIGTERM
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window, out); return;
    default: return;
    }
    ev.time = clock::Now();
    out.push_back(ev);
}

void SdlBackend::Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<WaitFd>& fds) {
    if (!started_) {
        sdl::PollFds(fds);
        return;
    }
    const size_t before = out.size();
    SDL_Event e;
    if (fds.empty()) {
        // With no time limit, host events the platform does not use (a window move, say) do not
        // end the wait; each loop still sleeps in SDL_WaitEvent, never spins.
        do {
            int got = timeout_ms < 0 ? SDL_WaitEvent(&e)
                      : timeout_ms == 0 ? SDL_PollEvent(&e)
                                        : SDL_WaitEventTimeout(&e, timeout_ms);
            if (!got) {
                // Without a time limit SDL returns only when an event came or its queue failed;
                // a failed queue never delivers again, and waiting on would spin.
                if (timeout_ms < 0) {
                    const std::string why = std::string("SDL: ") + SDL_GetError();
                    sdl::EndForLostDisplay(std::getenv("DISPLAY"), why.c_str());
                }
                return;
            }
            Translate(e, out);
            while (SDL_PollEvent(&e)) Translate(e, out);
        } while (timeout_ms < 0 && out.size() == before);
        return;
    }
    // The platform's descriptors too: the wait sleeps in poll() on them and the display's
    // connection together, and looks at SDL's queue each time either wakes it.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
        while (SDL_PollEvent(&e)) Translate(e, out);
        const bool ready = sdl::PollFds(fds);
        if (out.size() != before || ready || timeout_ms == 0) return;
        int left = -1;
        if (timeout_ms > 0) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (ms <= 0) return;
            left = int(ms);
        }
        SDL_Window* any = window_ ? window_ : seamless_ ? seamless_->AnyWindow() : nullptr;
        if (sdl::WaitForConnectionOrFds(any, left, fds) == sdl::ConnectionWait::Unsupported) {
            // A window system whose connection cannot be waited on here: SDL waits, and looks at
            // the descriptors at least four times a second.
            constexpr int kLookMs = 250;
            if (SDL_WaitEventTimeout(&e, left < 0 ? kLookMs : std::min(left, kLookMs))) Translate(e, out);
        }
    }
}

void SdlBackend::Beep() {
    // SDL has no system beep; a terminal's bell is the nearest thing, and nothing else is noisy.
    if (isatty(STDERR_FILENO)) {
        ssize_t written = write(STDERR_FILENO, "\a", 1);
        (void)written;
    }
}

void SdlBackend::SetCursor(const CursorImage* cursor) {
    // Until the platform picks a first cursor image the host's own pointer shows: the null
    // cursor of the platform's start (no window has asked for one yet) neither hides it nor
    // costs a request (hiding it has Xlib look up the pointer theme, a millisecond or more).
    if (!cursor && !cursor_set_) return;
    cursor_ = cursor;
    cursor_set_ = true;
    if (started_) ApplyCursor();
}

// Windows hides the pointer for a null cursor; otherwise the image's host cursor, made once.
void SdlBackend::ApplyCursor() {
    if (!cursor_) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    auto [it, fresh] = cursors_.try_emplace(cursor_, nullptr);
    if (fresh) it->second = sdl::MakeCursor(*cursor_, scale_);
    if (it->second) SDL_SetCursor(it->second);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::SetIcon(const IconImage& icon) {
    icon_ = icon;
    ApplyIcon();
}

// SDL copies the picture into the window's icon, so the surface goes at once.
void SdlBackend::ApplyIcon() {
    if (!window_ || icon_.width == 0) return;
    if (SDL_Surface* surface = sdl::MakeColorSurface(icon_, 1)) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlBackend::Close(int exit_status) {
    if (started_) sdl::XErrorsWhileClosing(exit_status);
    Release();
}

void SdlBackend::Release() {
    // Everything is forgotten before SDL is called: should SDL's teardown lead back here (an
    // exit from inside it runs destructors), the inner call finds nothing left to free.
    const auto cursors = std::exchange(cursors_, {});
    std::unique_ptr<sdl::SeamlessWindows> seamless = std::move(seamless_);
    SDL_Texture* texture = std::exchange(texture_, nullptr);
    SDL_Renderer* renderer = std::exchange(renderer_, nullptr);
    SDL_Window* window = std::exchange(window_, nullptr);
    const bool started = std::exchange(started_, false);
    for (const auto& [image, cursor] : cursors)
        if (cursor) SDL_FreeCursor(cursor);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (seamless) seamless->DestroyAll();
    if (started) SDL_Quit();
}

}  // namespace

}  // namespace host

std::unique_ptr<host::Backend> CreateSdlBackend(int scale) { return std::make_unique<host::SdlBackend>(scale); }

}  // namespace plat
