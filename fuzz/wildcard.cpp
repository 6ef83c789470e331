// DOS wildcard matching on any pattern and name (the input's bytes before and after its first
// NUL), against a plain reference matcher written from the rules in wildcard.h and the Unicode
// standard's table of well-formed UTF-8, sharing no code with the matcher.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dos/wildcard.h"

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The well-formed UTF-8 byte sequences as the Unicode standard tabulates them (Table 3-7): the
// range of the first byte, the range of the second, and the length. Every further byte is a
// continuation byte (80..BF). A byte that begins none of them is a character of its own.
struct Form {
    unsigned char firstLo, firstHi, secondLo, secondHi;
    size_t length;
};
constexpr Form kWellFormed[] = {
    {0x00, 0x7F, 0x00, 0x00, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// The length of the well-formed sequence that s begins with, or 0 when it begins none.
size_t WellFormedLength(std::string_view s) {
    auto at = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    for (const Form& f : kWellFormed) {
        if (at(0) < f.firstLo || at(0) > f.firstHi || s.size() < f.length) continue;
        if (f.length == 1) return 1;
        if (at(1) < f.secondLo || at(1) > f.secondHi) return 0;
        for (size_t k = 2; k < f.length; ++k)
            if (at(k) < 0x80 || at(k) > 0xBF) return 0;
        return f.length;
    }
    return 0;
}

std::vector<std::string_view> Characters(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const size_t length = std::max<size_t>(1, WellFormedLength(s));
        out.push_back(s.substr(0, length));
        s.remove_prefix(length);
    }
    return out;
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// On the characters of both texts: '*' any run of them, '?' one, any other the same one
// without regard to ASCII case; by dynamic programming over (pattern, name) positions.
bool Plain(std::string_view patternText, std::string_view nameText) {
    const std::vector<std::string_view> pattern = Characters(patternText), name = Characters(nameText);
    const size_t n = name.size();
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    reach[0] = 1;
    for (std::string_view p : pattern) {
        std::fill(next.begin(), next.end(), 0);
        for (size_t i = 0; i <= n; ++i) {
            if (!reach[i]) continue;
            if (p == "*") {
                for (size_t j = i; j <= n; ++j) next[j] = 1;
                break;
            }
            if (i < n && (p == "?" || Same(p, name[i]))) next[i + 1] = 1;
        }
        reach.swap(next);
    }
    return reach[n];
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

size_t Dots(std::string_view s) {
    size_t count = 0;
    for (char c : s) count += c == '.';
    return count;
}

bool Reference(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*" || Plain(pattern, name)) return true;
    if (EndsWith(pattern, ".*")) return Plain(pattern.substr(0, pattern.size() - 2), name);
    if (EndsWith(pattern, ".")) {
        std::string_view rest = pattern.substr(0, pattern.size() - 1);
        return Plain(rest, name) && Dots(name) == Dots(rest);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t cut = bytes.find('\0');
    if (cut == std::string_view::npos) cut = bytes.size();
    std::string_view pattern = bytes.substr(0, cut);
    std::string_view name = cut < bytes.size() ? bytes.substr(cut + 1) : std::string_view();
    bool matches = plat::dos::MatchesWildcard(pattern, name);
    if (matches != Reference(pattern, name)) std::abort();
    plat::dos::NameMatch entry = plat::dos::MatchEntryName(pattern, name);
    if (matches != (entry == plat::dos::NameMatch::Yes)) std::abort();
    if (plat::dos::HasWildcards(pattern) != (pattern.find_first_of("*?") != std::string_view::npos)) std::abort();
    // A text without wildcards matches itself.
    if (!plat::dos::HasWildcards(name) && !plat::dos::MatchesWildcard(name, name)) std::abort();
    return 0;
}
