// The byte classes and primary ranks of the collation order, shared by the comparisons
// (collate.cpp) and the sort (collate_sort.cpp).
//
// Every byte has a primary rank: punctuation, symbols and control bytes (everything below 128 that
// is neither a digit nor a letter) first in byte order, then the ten digits, then the 26 letters
// with upper and lower case sharing one rank, then the bytes from 128 up in byte order. Ranks start
// at 1, so 0 can end the primary part of a key and a text sorts before every longer text that it
// begins (so "]" beats any letter: "[A]" < "[AB]").
#pragma once

#include <array>
#include <cstdint>

namespace plat::kernel {

constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(unsigned char c) { return IsUpper(c) || IsLower(c); }

constexpr std::array<uint8_t, 256> BuildPrimaryRanks() {
    std::array<uint8_t, 256> rank{};
    int next = 1;
    for (int c = 0; c < 128; ++c)
        if (!IsDigit(c) && !IsLetter(c)) rank[c] = uint8_t(next++);
    for (int c = '0'; c <= '9'; ++c) rank[c] = uint8_t(next++);
    for (int c = 'a'; c <= 'z'; ++c) {
        rank[c] = uint8_t(next);
        rank[c - 'a' + 'A'] = uint8_t(next++);
    }
    for (int c = 128; c < 256; ++c) rank[c] = uint8_t(next++);
    return rank;
}

inline constexpr std::array<uint8_t, 256> kPrimaryRank = BuildPrimaryRanks();

}  // namespace plat::kernel
