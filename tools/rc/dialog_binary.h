// Dialogs in the binary template form of Windows 3.x, as DialogBox reads it:
//   DWORD style, BYTE item count, WORD x, y, cx, cy, menu name, class name, caption (each a
//   null-terminated string), [WORD point size, face name when the style has DS_SETFONT];
//   then per item: WORD x, y, cx, cy, WORD id, DWORD style, the class as one byte 0x80..0x85 or
//   a string, the text string, and a BYTE count of extra data (always 0).
// Every number is little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc/script.h"

namespace rc {

// Fails (with a message in error) only when a dialog has more than 255 controls, which the count
// byte cannot hold.
bool CompileDialog(const Dialog& dialog, std::vector<uint8_t>* out, std::string* error);

}  // namespace rc
