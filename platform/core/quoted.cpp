/*
 * Turns a byte string into one quoted, escaped line: Quoted picks how many bytes to show, then
 * escapes them in turn.
 */
#include "core/quoted.h"

#include <cstdio>

namespace plat {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        default: break;
    }
    if (c < 0x20 || c == 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
        return;
    }
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    out += char(c);
}

}  // namespace

std::string Quoted(std::string_view value, size_t max) {
    size_t shown = value.size();
    if (shown > max) {
        // value[shown] is the first byte left out; while it continues a character, the cut moves
        // back. With max 60 and a three-byte character starting at byte 59, byte 60 is a
        // continuation, so 59 bytes are shown.
        shown = max;
        while (shown > 0 && IsContinuation(static_cast<unsigned char>(value[shown]))) --shown;
    }
    std::string out = "\"";
    for (size_t i = 0; i < shown; ++i) AppendEscaped(out, static_cast<unsigned char>(value[i]));
    if (shown < value.size()) out += "...\" (" + std::to_string(value.size()) + " bytes)";
    else out += "\"";
    return out;
}

}  // namespace plat
