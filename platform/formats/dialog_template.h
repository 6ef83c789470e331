// Dialog templates in the binary form of Windows 3.x: the resource compiler writes them and
// DialogBox builds a dialog from them.
//
//   DWORD style, BYTE item count, WORD x, y, cx, cy, then the menu name, the class name (empty
//   for the dialog class) and the caption, each a null-terminated string; when the style has
//   DS_SETFONT, WORD point size and the face name; then per item: WORD x, y, cx, cy, WORD id,
//   DWORD style, the class as one byte 0x80..0x85 or a string, the text, and a BYTE count of
//   extra creation data that follows.
//
// A menu name or an item text may also be 0xFF and a WORD number, which reads as "#123". Every
// number is little-endian; positions and sizes are in dialog units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::formats {

// DS_SETFONT: the template names a font after its caption.
inline constexpr uint32_t kDialogSetFont = 0x40;
// The item count is one byte.
inline constexpr size_t kMaxDialogItems = 255;

struct DialogItemTemplate {
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int id = 0;                        // as a signed 16-bit number: -1 for 0xFFFF
    uint32_t style = 0;
    uint8_t classAtom = 0;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box,
                            // 0x84 scroll bar, 0x85 combo box; 0 when className is used
    std::string className;  // read: the predefined class's name when classAtom is set
    std::string text;       // read: "#123" for a text given by number
};

struct DialogTemplate {
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;       // empty for none; read: "#123" for a menu given by number
    std::string className;  // empty for the dialog class
    std::string caption;
    int fontSize = 0;  // with fontFace, only when the style has DS_SETFONT
    std::string fontFace;
    std::vector<DialogItemTemplate> items;
};

// The one-byte number of a predefined control class, named without regard to case, or 0.
uint8_t ClassAtom(std::string_view className);
// The name of a predefined class's number, or null.
const char* ClassAtomName(uint8_t atom);

// Whether the binary form holds the dialog as it is: at most kMaxDialogItems items, no string
// with a NUL byte (strings end at one), no item class name that begins with a byte from 0x80
// (read back as a class number) and no menu name or item text that begins with 0xFF (read back
// as a number). Otherwise fills problem with the first thing it cannot hold.
bool FitsDialogTemplate(const DialogTemplate& dialog, std::string* problem);

// Appends the template to out: the class of an item by its number when classAtom is set, every
// name and text as a string, no extra data. False (and nothing written) when the dialog does not
// fit the binary form (FitsDialogTemplate).
bool WriteDialogTemplate(const DialogTemplate& dialog, std::vector<uint8_t>* out);

// Reads a template of size bytes; extra creation data is skipped. False (and out unspecified)
// when it is cut short or a string never ends.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out);

// The template as text, for tests: one line for the dialog, then one indented line per item.
std::string DumpDialogTemplate(const DialogTemplate& dialog);

}  // namespace plat::formats
