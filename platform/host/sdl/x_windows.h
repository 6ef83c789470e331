// What the SDL backend's seamless windows need of X11 that SDL2 does not say: the window
// manager's presence, ownership between windows, stacking and the focus without a window
// manager, and the pointer's position on the whole screen at the moment of each event.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <future>

namespace plat::host::sdl {

// Whether a window manager runs on the display (one that minimises windows into its taskbar or
// menu). Without one nothing can minimise or restore a window but the program itself.
bool HasWindowManager(SDL_Window* any);
// The display's dots per inch as the desktop sets them: the Xft.dpi resource where the desktop
// sets one (it does for a high-resolution display), else the X screen's own size in
// millimetres. 0 when the display does not say.
float DesktopDpi();
// DesktopDpi on a thread of its own, on its own connection, while SDL starts on another: the
// answer is waited for when it is got.
std::future<float> DesktopDpiMeanwhile();
// Marks window as belonging to owner: a window manager keeps it above owner and out of its
// taskbar.
void SetTransientFor(SDL_Window* window, SDL_Window* owner);
// Tells the window manager that window, not yet shown, is modal to the window it is transient
// for (SDL_SetWindowModalFor makes it transient only).
void SetModal(SDL_Window* window);
// Puts the windows in this order among themselves, the first one on top, by stacking them
// relative to each other only: each one that is not below the one before it in the list goes
// directly below that one, and the first one stays where the host has it, so none of them rises
// above it. With raise the first one goes above every other window first, and each of the
// others directly below the one before it: all of them come to the front. The focus is left
// alone.
void Restack(SDL_Window* const* topmostFirst, int count, bool raise);
// Gives window the keyboard focus. False when it cannot take it yet (not yet viewable): try
// again once it is shown.
bool GiveFocus(SDL_Window* window);

// A pointer event of the X connection, from the raw event SDL hands on as SDL_SYSWMEVENT:
// where the pointer was on the whole screen when it happened, which does not depend on where
// the window was then (the window may be moving under the pointer).
struct PointerEvent {
    enum class Kind : uint8_t { None, Move, Press, Release };
    Kind kind = Kind::None;
    unsigned long window = 0;  // the X window it was reported to
    int rootX = 0;
    int rootY = 0;
    int button = 0;  // X's numbering: 1 left, 2 middle, 3 right
};
PointerEvent PointerEventOf(const SDL_Event& syswm);
// The X window of an SDL window, 0 when it has none.
unsigned long XWindowOf(SDL_Window* window);

}  // namespace plat::host::sdl
