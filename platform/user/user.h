// USER's interface for the rest of the platform: bringing the window manager back to its start,
// cursor and icon objects (the system ones, and those made from decoded images), and the
// double-click time.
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

// The system cursor or icon named MAKEINTRESOURCE(id) (IDC_* / IDI_*), made on first use and the
// same handle until USER's reset; what LoadCursor and LoadIcon give for a null instance. 0 for a
// name given as text.
uint16_t LoadSystemCursor(const char* name);
uint16_t LoadSystemIcon(const char* name);

}  // namespace plat::user
