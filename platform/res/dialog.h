// A parsed view of a compiled dialog template (the Windows 3.x binary form), for DialogBox to
// build a dialog from, and a text dump of it for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::res {

struct DialogItemTemplate {
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int id = 0;                        // as a signed 16-bit number: -1 for 0xFFFF
    uint32_t style = 0;
    uint8_t classAtom = 0;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box,
                            // 0x84 scroll bar, 0x85 combo box; 0 when className is used
    std::string className;  // the predefined class's name when classAtom is set
    std::string text;       // "#123" for a text given by number
};

struct DialogTemplate {
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;       // empty for none, "#123" for a menu given by number
    std::string className;  // empty for the dialog class
    std::string caption;
    int fontSize = 0;  // with fontFace, only when the style has DS_SETFONT
    std::string fontFace;
    std::vector<DialogItemTemplate> items;
};

// Reads a template of size bytes. False (and out unspecified) when it is cut short or a string
// never ends.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out);

// The template as text: one line for the dialog, then one indented line per item, in order.
std::string DumpDialogTemplate(const DialogTemplate& dialog);

}  // namespace plat::res
