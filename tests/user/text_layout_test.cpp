// Mnemonic prefixes and word wrapping, as DrawText and the controls read them.
#include <gtest/gtest.h>

#include "user/user.h"

namespace plat::user {
namespace {

TEST(PrefixTest, AmpersandMarksTheNextCharacter) {
    struct Row {
        const char* source;
        bool noPrefix;
        const char* text;
        int underline;
    };
    // Underline is an index into the text after the marks are removed, or -1 when nothing is
    // marked. In "&&&Yes" the first two ampersands become one literal "&" and the third marks the
    // Y, now at index 1.
    const Row rows[] = {
        {"&Open", false, "Open", 0},
        {"Save &As", false, "Save As", 5},
        {"Fish && Chips", false, "Fish & Chips", -1},
        {"&&&Yes", false, "&Yes", 1},
        {"trailing&", false, "trailing&", -1},
        {"&a&b", false, "ab", 0},  // only the first mark is underlined
        {"&Open", true, "&Open", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        PrefixedText p = ParsePrefix(r.source, r.noPrefix);
        EXPECT_EQ(p.text, r.text);
        EXPECT_EQ(p.underline, r.underline);
    }
}

TEST(WrapTest, BreaksBetweenWordsToFitTheWidth) {
    // Counts ten units for each byte, so the expected breaks follow from string lengths alone and
    // need no font.
    auto chars = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    struct Row {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // The 70 and 69 rows pin the limit as inclusive: "one two" is seven characters, 70 units,
    // which just fits at 70 and must break at 69. Empty text still yields one empty line.
    const Row rows[] = {
        {"short", 100, {"short"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"enormousword fits", 50, {"enormousword", "fits"}},  // a long word overflows alone
        {"line\nbreak", 1000, {"line", "break"}},
        {"dos\r\nline", 1000, {"dos", "line"}},
        {"", 100, {""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(WrapLines(r.text, r.width, chars), r.lines);
    }
}

}  // namespace
}  // namespace plat::user
