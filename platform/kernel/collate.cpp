// The collation order of lstrcmpi and sorted list boxes.
//
// Every byte has a primary rank: punctuation, symbols and control bytes (everything below 128 that
// is neither a digit nor a letter) first in byte order, then the ten digits, then the 26 letters
// with upper and lower case sharing one rank, then the bytes from 128 up in byte order. Ranks start
// at 1, so 0 can end the primary part of a key and a text sorts before every longer text that it
// begins (so "]" beats any letter: "[A]" < "[AB]").
#include "kernel/kernel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace plat::kernel {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }

std::array<uint8_t, 256> BuildRanks() {
    std::array<uint8_t, 256> rank{};
    int next = 1;
    for (int c = 0; c < 128; ++c)
        if (!IsDigit(c) && !IsLetter(c)) rank[c] = next++;
    for (int c = '0'; c <= '9'; ++c) rank[c] = next++;
    for (int c = 'a'; c <= 'z'; ++c) {
        rank[c] = next;
        rank[c - 'a' + 'A'] = next++;
    }
    for (int c = 128; c < 256; ++c) rank[c] = next++;
    return rank;
}

const std::array<uint8_t, 256> kRank = BuildRanks();

uint8_t Rank(char c) { return kRank[static_cast<unsigned char>(c)]; }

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

namespace {

// The first 12 bytes of a text's collation key, as big-endian words, built without the key,
// and where the text stands in the list being sorted.
constexpr int kPrefixBytes = 12;

struct Prefix {
    uint64_t high = 0;
    uint32_t low = 0;
    uint32_t index = 0;
};

Prefix PrefixOf(std::string_view text, uint32_t index) {
    uint8_t bytes[kPrefixBytes] = {};
    int used = 0;
    for (size_t i = 0; i < text.size() && used < kPrefixBytes; ++i) bytes[used++] = Rank(text[i]);
    if (used < kPrefixBytes) used++;  // the separator, already 0
    for (size_t i = 0; i < text.size() && used < kPrefixBytes; ++i) {
        unsigned char u = static_cast<unsigned char>(text[i]);
        if (IsLetter(u)) bytes[used++] = IsUpper(u) ? 1 : 2;
    }
    Prefix p;
    for (int i = 0; i < 8; ++i) p.high = p.high << 8 | bytes[i];
    for (int i = 8; i < kPrefixBytes; ++i) p.low = p.low << 8 | bytes[i];
    p.index = index;
    return p;
}

uint8_t PrefixByte(const Prefix& p, int position) {
    if (position < 8) return static_cast<uint8_t>(p.high >> (8 * (7 - position)));
    return static_cast<uint8_t>(p.low >> (8 * (kPrefixBytes - 1 - position)));
}

// Most-significant-digit radix sort on the prefix bytes: each pass splits a range into 256
// buckets by one byte and goes on into each bucket with the next byte, so only the bytes that
// tell texts apart are ever looked at; small ranges are finished by comparison.
template <typename Less>
void RadixSort(Prefix* begin, Prefix* end, int position, Prefix* spare, const Less& less) {
    constexpr std::ptrdiff_t kSmall = 48;
    while (position < kPrefixBytes && end - begin > kSmall) {
        std::array<uint32_t, 256> counts{};
        for (const Prefix* p = begin; p != end; ++p) ++counts[PrefixByte(*p, position)];
        if (std::find(counts.begin(), counts.end(), end - begin) != counts.end()) {
            ++position;  // every item has the same byte here
            continue;
        }
        std::array<uint32_t, 256> starts;
        uint32_t next = 0;
        for (int i = 0; i < 256; ++i) {
            starts[i] = next;
            next += counts[i];
        }
        std::array<uint32_t, 256> fill = starts;
        for (const Prefix* p = begin; p != end; ++p) spare[fill[PrefixByte(*p, position)]++] = *p;
        std::copy(spare, spare + (end - begin), begin);
        for (int i = 0; i < 256; ++i)
            if (counts[i] > 1) RadixSort(begin + starts[i], begin + starts[i] + counts[i], position + 1, spare, less);
        return;
    }
    std::sort(begin, end, less);
}

// Puts texts in the order given (order[i].index is the text that belongs at i). The texts are
// read in random order: fetching a few ahead hides most of the cache misses.
void Permute(std::vector<std::string>* texts, const std::vector<Prefix>& order) {
    constexpr size_t kAhead = 16;
    std::vector<std::string>& t = *texts;
    std::vector<std::string> sorted;
    sorted.reserve(t.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + kAhead < order.size()) __builtin_prefetch(&t[order[i + kAhead].index]);
        sorted.push_back(std::move(t[order[i].index]));
    }
    t.swap(sorted);
}

}  // namespace

void SortCollated(std::vector<std::string>* texts) {
    const std::vector<std::string>& t = *texts;
    std::vector<Prefix> order;
    order.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) order.push_back(PrefixOf(t[i], static_cast<uint32_t>(i)));
    auto less = [&t](const Prefix& a, const Prefix& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        // The prefixes tie: the full comparison decides.
        return CompareCollatedWithCase(t[a.index], t[b.index]) < 0;
    };
    {
        std::vector<Prefix> spare(order.size());
        RadixSort(order.data(), order.data() + order.size(), 0, spare.data(), less);
    }
    Permute(texts, order);
}

}  // namespace plat::kernel
