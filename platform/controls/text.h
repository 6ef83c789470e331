// Text layout shared by the static and button controls: '&' mnemonics and word wrapping.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win16.h"

namespace plat::controls {

// Text as drawn: '&' marks the next character for underlining and "&&" stands for one '&'.
// underline is the byte offset of the marked character in text, or -1.
struct PrefixedText {
    std::string text;
    int underline = -1;
};
PrefixedText ParsePrefix(std::string_view source, bool noPrefix);

// Breaks text into lines no wider than width, between words (at spaces; a line feed always
// breaks). A word wider than the line stands alone on its line and overflows it. width(text)
// measures a piece of text.
std::vector<std::string> WrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure);

// Draws one line at (x, y) with the DC's font and colours, underlining the marked character.
void DrawPrefixedLine(HDC hdc, int x, int y, const PrefixedText& line);
int TextWidth(HDC hdc, std::string_view text);

}  // namespace plat::controls
