// USER's interface for the rest of the platform: bringing the window manager back to its start,
// cursor and icon objects made from decoded images, and the double-click time.
#pragma once

#include <cstdint>

#include "core/images.h"

namespace plat::user {

// The longest time in ms from one press of a button to the next that makes the two a double
// click (what GetDoubleClickTime reports).
constexpr uint32_t kDoubleClickTime = 500;

// Brings USER back to its start state: no classes but the system ones that the runtime
// registers again, no windows, empty queue, no focus, capture or timers.
void Reset();

// Registers a decoded icon or cursor and returns its handle (HICON / HCURSOR), 0 on failure.
uint16_t CreateIconObject(IconImage image);
uint16_t CreateCursorObject(CursorImage image);
const IconImage* IconPixels(uint16_t hicon);
const CursorImage* CursorPixels(uint16_t hcursor);

// Installs the loaders that LoadIcon and LoadCursor use for a non-null instance (the program's
// resources). name may be a MAKEINTRESOURCE value; the loaders return 0 when nothing is found.
void SetResourceLoaders(uint16_t (*icon)(uint16_t hinstance, const char* name),
                        uint16_t (*cursor)(uint16_t hinstance, const char* name));

}  // namespace plat::user
