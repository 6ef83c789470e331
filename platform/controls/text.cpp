/*
 * Turns label text into lines ready to draw. ParsePrefix strips the '&' marks and records a byte
 * offset, which DrawPrefixedLine turns into an underline by measuring; WrapLines splits at line
 * feeds and then fills each line word by word, judging widths only through the caller's callback.
 */
#include "controls/text.h"

namespace plat::controls {

PrefixedText ParsePrefix(std::string_view source, bool noPrefix) {
    PrefixedText out;
    if (noPrefix) {
        out.text = source;
        return out;
    }
    for (size_t i = 0; i < source.size(); ++i) {
        // An '&' at the very end has nothing to mark and stays as text.
        if (source[i] != '&' || i + 1 >= source.size()) {
            out.text += source[i];
            continue;
        }
        ++i;
        // Only the first mark counts, and its offset refers to the stripped text: "Save &As" gives
        // "Save As" with underline 5.
        if (source[i] != '&' && out.underline < 0) out.underline = static_cast<int>(out.text.size());
        out.text += source[i];
    }
    return out;
}

namespace {

void WrapParagraph(std::string_view para, int width,
                   const std::function<int(std::string_view)>& measure,
                   std::vector<std::string>* lines) {
    std::string line;
    size_t pos = 0;
    // The <= admits a last empty word after a trailing space, so "a " keeps its space if that
    // fits.
    while (pos <= para.size()) {
        size_t end = para.find(' ', pos);
        if (end == std::string_view::npos) end = para.size();
        std::string_view word = para.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line takes its word unmeasured, so an overlong word does not leave a blank line
        // before it.
        if (!line.empty() && measure(candidate) > width) {
            lines->push_back(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        pos = end + 1;
    }
    lines->push_back(line);
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t end = text.find('\n', pos);
        std::string_view para = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        WrapParagraph(para, width, measure, &lines);
        if (end == std::string_view::npos) break;
        // After a final line feed pos equals the text size, which substr accepts: "a\n" gives "a"
        // and an empty line.
        pos = end + 1;
    }
    return lines;
}

int TextWidth(HDC hdc, std::string_view text) {
    if (text.empty()) return 0;
    return LOWORD(GetTextExtent(hdc, text.data(), static_cast<int>(text.size())));
}

void DrawPrefixedLine(HDC hdc, int x, int y, const PrefixedText& line) {
    TextOut(hdc, x, y, line.text.c_str(), static_cast<int>(line.text.size()));
    if (line.underline < 0 || line.underline >= static_cast<int>(line.text.size())) return;
    std::string_view all(line.text);
    // Both ends come from measuring prefixes: the text before the marked byte, then the same text
    // including it.
    int left = x + TextWidth(hdc, all.substr(0, static_cast<size_t>(line.underline)));
    int right = x + TextWidth(hdc, all.substr(0, static_cast<size_t>(line.underline) + 1));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // The underline is one pixel below the baseline, in the text colour.
    HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(hdc));
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveTo(hdc, left, y + tm.tmAscent + 1);
    LineTo(hdc, right, y + tm.tmAscent + 1);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

}  // namespace plat::controls
