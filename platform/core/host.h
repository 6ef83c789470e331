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
};

class Backend {
public:
    virtual ~Backend() = default;
    // Prepares a screen of the given size. On failure returns false and sets *error to one line
    // that says what is missing.
    virtual bool Open(int width, int height, std::string* error) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Shows the parts of screen inside dirty (screen coordinates).
    virtual void Present(const Surface& screen, const std::vector<Rect>& dirty) = 0;
    // Appends pending events to out. When there are none, blocks until one arrives or timeout_ms
    // passes (-1: no limit, 0: do not block). Never spins.
    virtual void Wait(int timeout_ms, std::vector<InputEvent>& out) = 0;
    virtual void Beep() = 0;
    virtual void SetCursor(const CursorImage* cursor) = 0;
    // Shows icon as the host window's own icon (in its title bar, the task bar, the window
    // switcher); the backend keeps a copy. A backend without a host window does nothing.
    virtual void SetIcon(const IconImage& icon) {}
    // Ends the host screen and frees what Open made. Safe to call again, before Open, and from
    // the destructor. exit_status is what the program ended with: should the host be lost while
    // closing, the process still ends with that status.
    virtual void Close(int exit_status) = 0;
};

// The backend in use; never null once the platform is started (tests install a headless one).
Backend& Current();
void Install(std::unique_ptr<Backend> backend);
// Destroys the installed backend (close it first), so that none is left for the process's own
// end to tear down. Installed() is false from then on.
void Uninstall();
bool Installed();

}  // namespace plat::host
