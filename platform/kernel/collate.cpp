// The collation order of lstrcmpi and sorted list boxes: keys and comparisons (the ranks are in
// collate.h, the sort in collate_sort.cpp).
#include "kernel/collate.h"

#include <cstddef>
#include <cstdint>

#include "kernel/kernel.h"

namespace plat::kernel {
namespace {

uint8_t Rank(char c) { return kPrimaryRank[static_cast<unsigned char>(c)]; }

// Compares the primary ranks only: texts that differ only in case are equal.
int ComparePrimary(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        uint8_t ra = Rank(a[i]), rb = Rank(b[i]);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::string CollationKey(std::string_view text) {
    // Primary ranks, a 0 separator, then one case mark per letter (1 upper, 2 lower): two texts
    // with the same primary part have their letters at the same places, so the marks line up and
    // the first difference in case decides, upper case first.
    std::string key;
    key.reserve(text.size() * 2 + 1);
    for (char c : text) key.push_back(static_cast<char>(Rank(c)));
    key.push_back('\0');
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (IsLetter(u)) key.push_back(IsUpper(u) ? '\1' : '\2');
    }
    return key;
}

int CompareCollated(std::string_view a, std::string_view b) { return ComparePrimary(a, b); }

int CompareCollatedWithCase(std::string_view a, std::string_view b) {
    if (int primary = ComparePrimary(a, b)) return primary;
    // Same length and same letters at the same places: the first letter that differs in case
    // decides, upper case first.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        return IsUpper(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}


}  // namespace plat::kernel
