// The recursive-descent parser of resource scripts.
//
//   NAME BITMAP "file.bmp"     NAME ICON "file.ico"     NAME CURSOR "file.cur"
//   NAME DIALOG x, y, cx, cy
//   [STYLE expr] [CAPTION "text"] [FONT size, "face"] [MENU name] [CLASS name]
//   BEGIN (or {)
//     CONTROL "text", id, class, style, x, y, cx, cy
//     LTEXT|CTEXT|RTEXT|PUSHBUTTON|DEFPUSHBUTTON "text", id, x, y, cx, cy [, style]
//     ICON name, id, x, y [, cx, cy [, style]]
//   END (or })
//
// Keywords are matched without regard to case. Numbers are expressions of decimal and 0x numbers
// and style names joined by | or +, with unary -, ~ and NOT (which clears bits) and parentheses.
// A dialog without STYLE is WS_POPUP | WS_BORDER | WS_SYSMENU; a STYLE is taken exactly as
// written, except that FONT adds DS_SETFONT so that the template carries the font. Controls are always WS_CHILD | WS_VISIBLE; the short forms add their class's usual
// style, which their own style expression extends.
#pragma once

#include <string_view>

#include "rc/diagnostic.h"
#include "rc/script.h"

namespace rc {

// Parses text, the contents of the script file (named file in messages). Returns false and fills
// error with the first problem and its position.
bool ParseScript(std::string_view text, const std::string& file, Script* script, Diagnostic* error);

}  // namespace rc
