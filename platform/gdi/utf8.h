// Decoding the platform's "ANSI" text, which is UTF-8. Private to the GDI module.
#pragma once

#include <cstddef>

namespace plat::gdi {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[*pos] and moves *pos past it. A byte that does not begin a
// well-formed sequence (a stray continuation, an overlong form, a surrogate, a value past
// U+10FFFF, or a sequence cut short) yields U+FFFD and moves on by that one byte, so every bad
// byte shows as one replacement glyph.
char32_t DecodeUtf8(const char* text, size_t length, size_t* pos);

// One unit of text as it is drawn: a well-formed character, or one byte that begins none (a
// U+FFFD written out in UTF-8 is a character like any other, not a bad byte).
struct TextUnit {
    char32_t cp = 0;
    int badByte = -1;  // 0..255 for a byte that is not UTF-8
};
TextUnit NextUnit(const char* text, size_t length, size_t* pos);

}  // namespace plat::gdi
