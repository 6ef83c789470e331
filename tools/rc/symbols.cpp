/*
 * Resolves the style and control id names used in script expressions to their 32-bit values. A
 * constant table is searched from the top by name, so lookups share no changing state, and a new
 * name needs only a new row.
 */
#include "rc/symbols.h"

namespace rc {

namespace {

// Names are the keys and must be unique, as the first match wins; values may repeat, as with
// WS_GROUP and WS_MINIMIZEBOX, both 0x00020000.
struct Symbol {
    std::string_view name;
    // Unsigned, so that WS_POPUP, 0x80000000, stays positive when the parser widens it to 64 bits.
    uint32_t value;
};

// The one list of names the compiler knows.
constexpr Symbol kSymbols[] = {
    {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000},      {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},   {"WS_VISIBLE", 0x10000000},    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},    {"WS_BORDER", 0x00800000},     {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},    {"WS_HSCROLL", 0x00100000},    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000},      {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_ICONIC", 0x20000000},
    {"WS_CHILDWINDOW", 0x40000000}, {"WS_POPUPWINDOW", 0x80880000},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    {"DS_ABSALIGN", 0x01},  {"DS_SYSMODAL", 0x02},   {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},   {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100},
    {"SS_LEFT", 0x00},       {"SS_CENTER", 0x01},     {"SS_RIGHT", 0x02},       {"SS_ICON", 0x03},
    {"SS_BLACKRECT", 0x04},  {"SS_GRAYRECT", 0x05},   {"SS_WHITERECT", 0x06},   {"SS_BLACKFRAME", 0x07},
    {"SS_GRAYFRAME", 0x08},  {"SS_WHITEFRAME", 0x09}, {"SS_SIMPLE", 0x0B},      {"SS_LEFTNOWORDWRAP", 0x0C},
    {"SS_NOPREFIX", 0x80},
    {"BS_PUSHBUTTON", 0x00},   {"BS_DEFPUSHBUTTON", 0x01}, {"BS_CHECKBOX", 0x02},
    {"BS_AUTOCHECKBOX", 0x03}, {"BS_RADIOBUTTON", 0x04},   {"BS_3STATE", 0x05},
    {"BS_AUTO3STATE", 0x06},   {"BS_GROUPBOX", 0x07},      {"BS_USERBUTTON", 0x08},
    {"BS_AUTORADIOBUTTON", 0x09}, {"BS_OWNERDRAW", 0x0B},  {"BS_LEFTTEXT", 0x20},
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5},
    {"IDYES", 6}, {"IDNO", 7}, {"IDC_STATIC", 0xFFFFFFFF},
};

}  // namespace

// Returns an optional because 0 is a real value, as for SS_LEFT or BS_PUSHBUTTON, and could not
// also mean "unknown". Case counts: "ws_child" finds nothing, and the parser then reports an
// unknown name.
std::optional<uint32_t> LookupSymbol(std::string_view name) {
    for (const Symbol& symbol : kSymbols)
        if (symbol.name == name) return symbol.value;
    return std::nullopt;
}

}  // namespace rc
