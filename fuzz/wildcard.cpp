// DOS wildcard matching on any pattern and name (the input's bytes before and after its first
// NUL), against a plain reference matcher written from the rules in wildcard.h.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dos/wildcard.h"

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The index after the character (a UTF-8 sequence, or one stray byte) that starts at i.
size_t NextChar(std::string_view s, size_t i) {
    unsigned char lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0xC0) return i;
    for (int more = 0; more < 3 && i < s.size(); ++more, ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80 || c > 0xBF) break;
    }
    return i;
}

std::vector<std::string_view> Characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        size_t end = NextChar(s, i);
        out.push_back(s.substr(i, end - i));
        i = end;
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
