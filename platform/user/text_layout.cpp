// Text layout of USER: '&' mnemonic prefixes and breaking text into lines between words, as
// DrawText and the controls' mnemonics read them.
#include "user/user.h"

namespace plat::user {

PrefixedText ParsePrefix(std::string_view source, bool noPrefix) {
    PrefixedText out;
    if (noPrefix) {
        out.text = source;
        return out;
    }
    for (size_t i = 0; i < source.size(); ++i) {
        // An '&' at the very end has nothing to mark and stays in the text.
        if (source[i] != '&' || i + 1 >= source.size()) {
            out.text += source[i];
            continue;
        }
        ++i;
        // Taken before the character is appended, the size is its offset in the output, not in the
        // source; later marks leave it alone. "Sa&ve && &Go" gives "Save & Go" with underline 2.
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
    // The test admits pos == size, so an empty paragraph still runs once and yields one empty
    // line.
    while (pos <= para.size()) {
        size_t end = para.find(' ', pos);
        if (end == std::string_view::npos) end = para.size();
        std::string_view word = para.substr(pos, end - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The joining space counts in the width. At one unit a character and width 5, "ab cd" (5)
        // stays whole and "ab cd ef" (8) breaks before "ef".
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
        // Leaving only after the piece is wrapped makes "a\n" two lines, "a" and an empty one.
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return lines;
}

}  // namespace plat::user
