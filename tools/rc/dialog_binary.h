// Dialogs of a script in the binary template form that DialogBox reads (formats/dialog_template.h).
// Names (the menu, the class) and texts are written as strings as the script gives them, a
// numbered name as its "#123" text; a predefined control class as its one-byte number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc/script.h"

namespace rc {

// Fails (with a message in error) when the binary form cannot hold the dialog: more than 255
// controls, or a name or text that would read back as something else
// (formats::FitsDialogTemplate).
bool CompileDialog(const Dialog& dialog, std::vector<uint8_t>* out, std::string* error);

}  // namespace rc
