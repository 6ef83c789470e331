// The one small interface between the platform and the host that shows its screen. A backend
// presents the framebuffer, delivers input, waits without spinning, beeps, shows a cursor image
// and the program's icon; windows, focus, capture, dragging and everything else belong to the
// platform, so both backends behave alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/images.h"
#include "core/surface.h"

namespace plat::host {

// One input event in screen pixels. Positions are already mapped back from the host window's
// scale to the virtual screen.
struct InputEvent {
    enum class Type : uint8_t {
        MouseMove,
        ButtonDown,
        ButtonUp,
        KeyDown,  // vk holds the virtual-key code; repeat is set for auto-repeat
        KeyUp,
        Quit,         // the host asked the program to end (window closed, SIGTERM, SIGINT)
        FocusLost,    // the host window lost the keyboard focus
        FocusGained,
        Exposed,      // the host needs the whole screen presented again
        Wheel,        // the mouse wheel turned at (x, y) by wheel notches, positive away from the user
        // Seamless mode: what the host did to the window named by `window` of its own accord.
        Minimized,  // the host minimised it (a key of the window manager, say)
        Restored,   // the host brought it back from its minimised state (the taskbar)
        Moved,      // the host moved it: x, y is its new top-left corner
    };
    enum class Button : uint8_t { None, Left, Right, Middle };

    Type type = Type::MouseMove;
    Button button = Button::None;
    int x = 0;
    int y = 0;
    int vk = 0;
    bool repeat = false;
    int wheel = 0;
    uint32_t time = 0;  // milliseconds on the platform clock
    // Seamless mode: the top-level window whose host window the event came to (for FocusGained,
    // the one that took the focus; for Quit, the one the host asked to close); 0 when the event
    // is not about one window (screen mode, a signal).
    uint16_t window = 0;
};

// Seamless mode: one shown top-level window of the platform, as the host shows it. The platform
// decides everything here; the backend makes the host window match.
struct HostWindow {
    enum class Kind : uint8_t {
        Main,    // a window of its own on the desktop and in the taskbar
        Owned,   // stays above its owner, not in the taskbar
        Dialog,  // modal to its owner, above it, not in the taskbar
        Popup,   // a drop-down: the window manager neither frames it nor gives it the focus
        Tip,     // a tip over the others: never framed, focused or in the taskbar
    };
    uint16_t id = 0;     // the platform's window handle
    Kind kind = Kind::Main;
    uint16_t owner = 0;  // the window it belongs to (Owned, Dialog, Popup)
    Rect rect;           // screen coordinates
    // Minimised: rect is the window's icon on the platform's desktop. A host that minimises
    // windows itself (into a taskbar) does that instead of showing the icon.
    bool iconic = false;
    // The host window that should hold the keyboard focus: the active window's, or for a
    // drop-down its owner's. One window at most has it; none while the program is not active.
    bool focus = false;
    std::string title;
    const IconImage* icon = nullptr;  // the window class's icon, or null
    const Surface* pixels = nullptr;  // rect's size
    std::vector<Rect> dirty;          // changed since the last present, in pixels' coordinates
    friend bool operator==(const HostWindow&, const HostWindow&) = default;
};

// A file descriptor of the platform (a directory watch, say) that a wait watches besides the
// host's own input: the wait also ends when it is readable, and marks it ready.
struct WaitFd {
    int fd = -1;
    bool ready = false;
};

// What OpenSeamless found.
enum class SeamlessOpen : uint8_t {
    Opened,      // each top-level window will be a host window of its own
    ScreenOnly,  // this host cannot place windows: open the screen in one window instead
    Failed,      // the host cannot be used at all
};

class Backend {
public:
    virtual ~Backend() = default;
    // Prepares a screen of the given size. On failure returns false and sets *error to one line
    // that says what is missing.
    virtual bool Open(int width, int height, std::string* error) = 0;
    // Prepares seamless mode instead of Open: no screen window, but one host window for each
    // shown top-level window, placed on the host's desktop. *width and *height come in as the
    // screen size asked for and go out as the virtual screen's size, which covers the host's
    // display. ScreenOnly and Failed set *error to one line that says why.
    virtual SeamlessOpen OpenSeamless(int* width, int* height, std::string* error) {
        if (error) *error = "ruvex: this host shows only one screen";
        return SeamlessOpen::ScreenOnly;
    }
    virtual void SetTitle(const std::string& title) = 0;
    // Screen mode: shows the parts of screen inside dirty (screen coordinates).
    virtual void Present(const Surface& screen, const std::vector<Rect>& dirty) = 0;
    // Seamless mode: shows windows, topmost first, each as a host window of its own: makes the
    // host windows of new ids, moves, sizes, stacks and retitles the others to match, copies the
    // dirty parts of each, and removes the host windows of ids no longer listed.
    virtual void PresentWindows(const std::vector<HostWindow>& windows) {}
    // Appends pending events to out and sets ready on each entry of fds that is readable (and
    // clears it on the others). When there are no events and no fd is ready, blocks until an
    // event arrives, an fd becomes readable or timeout_ms passes (-1: no limit, 0: do not
    // block). Never spins, and never wakes on a tick of its own.
    virtual void Wait(int timeout_ms, std::vector<InputEvent>& out, std::vector<WaitFd>& fds) = 0;
    // The same with no file descriptor of the platform's.
    void Wait(int timeout_ms, std::vector<InputEvent>& out) {
        std::vector<WaitFd> none;
        Wait(timeout_ms, out, none);
    }
    virtual void Beep() = 0;
    virtual void SetCursor(const CursorImage* cursor) = 0;
    // Shows icon as the host window's own icon (in its title bar, the task bar, the window
    // switcher); the backend keeps a copy. A backend without a host window does nothing.
    virtual void SetIcon(const IconImage& icon) {}
    // Ends the host screen and frees what Open made. Safe to call again, before Open, and from
    // the destructor. exit_status is what the program ended with: should the host be lost while
    // closing, the process still ends with that status.
    virtual void Close(int exit_status) = 0;

    // Work of the caller's that runs beside the host's start on a thread of its own (the fonts'
    // configuration read): begin starts it, wait waits for it to end. A backend whose start
    // changes the process's environment for a while begins the work once the change is made and
    // waits for it before the change is undone, so that the work overlaps the start and no thread
    // reads the environment while it changes; a backend that changes nothing need not begin it
    // (the caller begins it once the host is open). Both functions must bear being called again.
    void SetBesideStart(void (*begin)(), void (*wait)()) {
        beside_begin_ = begin;
        beside_wait_ = wait;
    }

protected:
    void BeginBesideStart() const {
        if (beside_begin_) beside_begin_();
    }
    void AwaitBesideStart() const {
        if (beside_wait_) beside_wait_();
    }

private:
    void (*beside_begin_)() = nullptr;
    void (*beside_wait_)() = nullptr;
};

// The backend in use; never null once the platform is started (tests install a headless one).
Backend& Current();
void Install(std::unique_ptr<Backend> backend);
// Destroys the installed backend (close it first), so that none is left for the process's own
// end to tear down. Installed() is false from then on.
void Uninstall();
bool Installed();

}  // namespace plat::host
