// USER's interface for the rest of the platform: bringing the window manager back to its start,
// cursor and icon objects (the system ones, and those made from decoded images), the
// double-click time, and the text layout that DrawText and the controls' mnemonics share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/images.h"

namespace plat::user {

// The longest time in ms from one press of a button to the next that makes the two a double
// click (what GetDoubleClickTime reports).
constexpr uint32_t kDoubleClickTime = 500;

// How long in ms the host's keyboard focus may be away before the program counts as left for
// another application. A host moves its focus between the program's own windows (a dialog
// closing, a window going down to its icon) as a loss and then a gain, and the gain can take
// that long to come.
constexpr uint32_t kHostFocusMoveMs = 250;

// Brings USER back to its start state: no classes but the system ones that the runtime
// registers again, no windows, empty queue, no focus, capture or timers.
void Reset();

// Presents what changed of the screen (or in seamless mode of the shown windows) to the host
// now, as a message loop does when it runs out of messages.
void PresentToHost();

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

// Text as drawn: '&' marks the next character for underlining and "&&" stands for one '&'.
// underline is the byte offset of the marked character in text, or -1. With noPrefix the text
// is taken as it is.
struct PrefixedText {
    std::string text;
    int underline = -1;
};
PrefixedText ParsePrefix(std::string_view source, bool noPrefix);

// Breaks text into lines no wider than width, between words (at spaces; a line feed always
// breaks, and a carriage return before it is dropped). A word wider than the line stands alone
// on its line and overflows it. measure(text) gives the width of a piece of text.
std::vector<std::string> WrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure);

}  // namespace plat::user
