// The collation order behind lstrcmpi and sorted list boxes, through the kernel's interface, on
// any texts (the input's NUL-separated pieces): the key, the two comparisons and the batch sort
// agree with each other and are an order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/kernel.h"

namespace {

// Cuts the input into at most 64 texts, runs CheckPair on neighbours among the first of them, then
// sorts the whole batch and checks the result. Require aborts on the first broken rule, which the
// fuzzer reports as a crash. Two strengths of comparison are held against each other: the primary
// one ties texts that differ only in ASCII case, and the with-case one ties only identical texts.
void Require(bool condition) {
    if (!condition) std::abort();
}

int Sign(int value) { return (value > 0) - (value < 0); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

void CheckPair(const std::string& a, const std::string& b) {
    using namespace plat::kernel;
    int withCase = Sign(CompareCollatedWithCase(a, b));
    int primary = Sign(CompareCollated(a, b));
    Require(withCase == Sign(CollationKey(a).compare(CollationKey(b))));
    Require(withCase == -Sign(CompareCollatedWithCase(b, a)) && primary == -Sign(CompareCollated(b, a)));
    Require((withCase == 0) == (a == b));
    Require((primary == 0) == SameIgnoringCase(a, b));
    // Case may only break ties: for "a" and "B" the primary comparison already decides, so the
    // with-case one must have the same sign.
    if (primary != 0) Require(primary == withCase);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> texts;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // pos may equal the size, so empty input still gives one empty text, and "a" followed by a NUL
    // gives "a" and "".
    for (size_t pos = 0; pos <= bytes.size() && texts.size() < 64;) {
        size_t end = std::min(bytes.find('\0', pos), bytes.size());
        texts.emplace_back(bytes.substr(pos, end - pos));
        pos = end + 1;
    }
    for (size_t i = 0; i + 1 < texts.size() && i < 16; ++i) CheckPair(texts[i], texts[i + 1]);
    std::vector<std::string> sorted = texts;
    plat::kernel::SortCollated(&sorted);
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
        Require(plat::kernel::CompareCollatedWithCase(sorted[i], sorted[i + 1]) <= 0);
    // Ordered neighbours do not show that every text survived the sort, so both lists are put in
    // byte order and must match, duplicates included.
    std::vector<std::string> a = texts, b = sorted;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    Require(a == b);
    return 0;
}
