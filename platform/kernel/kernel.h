// KERNEL's interface for the rest of the platform: the order of lstrcmpi and of sorted list
// boxes, which is punctuation and symbols first in character order, then digits, then letters
// without regard to case (case only breaks ties), then bytes above 127 in byte order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::kernel {

// A byte string whose plain byte order (std::string comparison) is the collation order of text.
// Sorting many texts builds each key once instead of folding case inside every comparison.
// Case breaks ties, upper case first, so distinct texts have distinct keys.
std::string CollationKey(std::string_view text);
// <0, 0, >0 like lstrcmpi, without building keys: texts that differ only in case are equal.
int CompareCollated(std::string_view a, std::string_view b);
// The same order with case breaking ties (upper case first), as lstrcmp compares; it agrees
// with the order of CollationKey.
int CompareCollatedWithCase(std::string_view a, std::string_view b);

// Sorts texts into the order of CollationKey (ties: the texts are equal). Faster than sorting by
// keys: each text gets a fixed-size prefix of its key, and only texts whose prefixes tie are
// compared in full.
void SortCollated(std::vector<std::string>* texts);

}  // namespace plat::kernel
