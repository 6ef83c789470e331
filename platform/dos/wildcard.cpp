#include "dos/wildcard.h"

#include <algorithm>

namespace plat::dos {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The index after the character that starts at i: a well-formed UTF-8 sequence (no overlong
// form, no surrogate, nothing past U+10FFFF), else that one byte, a stray byte being a character
// of its own. These are the characters the list font draws a glyph each for.
size_t NextChar(std::string_view s, size_t i) {
    auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 1;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    }
    if (length == 1 || length > s.size() - i || byte(i + 1) < lo || byte(i + 1) > hi) return i + 1;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return i + 1;
    return i + length;
}

// Whether the characters of pattern at p and of name at n are the same, ASCII letters without
// regard to case; *after is then the end of the name's character.
bool SameChar(std::string_view pattern, size_t p, std::string_view name, size_t n, size_t* after) {
    size_t length = NextChar(pattern, p) - p;
    if (NextChar(name, n) - n != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (Fold(pattern[p + i]) != Fold(name[n + i])) return false;
    *after = n + length;
    return true;
}

// Plain '*' and '?' matching, greedy with one backtrack point (the last '*'), so it is linear
// in practice and never recursive. Every step moves by whole characters of both texts (a stray
// byte is a character of its own), which keeps the one backtrack point enough: a match never
// begins or ends inside a character.
bool MatchPlain(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        size_t after = 0;
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n = NextChar(name, n);
        } else if (p < pattern.size() && SameChar(pattern, p, name, n, &after)) {
            p = NextChar(pattern, p);
            n = after;
        } else if (starP != std::string_view::npos) {
            p = starP;
            n = starN = NextChar(name, starN);
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Whether pattern's extension is ".exe" in any case; *stem is then the part before it.
bool ProgramStem(std::string_view pattern, std::string_view* stem) {
    constexpr std::string_view kExtension = ".exe";
    if (pattern.size() <= kExtension.size()) return false;
    std::string_view tail = pattern.substr(pattern.size() - kExtension.size());
    for (size_t i = 0; i < kExtension.size(); ++i)
        if (Fold(tail[i]) != kExtension[i]) return false;
    *stem = pattern.substr(0, pattern.size() - kExtension.size());
    return true;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*") return true;
    if (MatchPlain(pattern, name)) return true;
    if (EndsWith(pattern, ".*")) return MatchPlain(pattern.substr(0, pattern.size() - 2), name);
    if (EndsWith(pattern, ".")) {
        std::string_view rest = pattern.substr(0, pattern.size() - 1);
        return MatchPlain(rest, name) && std::count(name.begin(), name.end(), '.') ==
                                             std::count(rest.begin(), rest.end(), '.');
    }
    return false;
}

NameMatch MatchEntryName(std::string_view pattern, std::string_view name) {
    if (MatchesWildcard(pattern, name)) return NameMatch::Yes;
    std::string_view stem;
    if (ProgramStem(pattern, &stem) && MatchesWildcard(stem, name)) return NameMatch::IfProgram;
    return NameMatch::No;
}

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

}  // namespace plat::dos
