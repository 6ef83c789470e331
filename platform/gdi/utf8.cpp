#include "gdi/utf8.h"

namespace plat::gdi {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

char32_t DecodeUtf8(const char* text, size_t length, size_t* pos) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = *pos;
    unsigned char lead = s[i];
    *pos = i + 1;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return kReplacement;
    }
    if (i + extra >= length) return kReplacement;  // cut short by the end of the text
    if (s[i + 1] < lo || s[i + 1] > hi) return kReplacement;
    for (int k = 1; k <= extra; ++k) {
        if (!IsContinuation(s[i + k])) return kReplacement;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    *pos = i + 1 + extra;
    return cp;
}

TextUnit NextUnit(const char* text, size_t length, size_t* pos) {
    const size_t start = *pos;
    TextUnit unit;
    unit.cp = DecodeUtf8(text, length, pos);
    // A bad byte moves on by one; a well-formed U+FFFD takes three.
    if (unit.cp == kReplacement && *pos == start + 1)
        unit.badByte = static_cast<unsigned char>(text[start]);
    return unit;
}

}  // namespace plat::gdi
