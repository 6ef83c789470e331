// The order of lstrcmpi and of sorted list boxes: punctuation and symbols first in character
// order, then digits, then letters without regard to case (case only breaks ties), then bytes
// above 127 in byte order.
#pragma once

#include <string>
#include <string_view>

namespace plat::kernel {

// A byte string whose plain byte order (std::string comparison) is the collation order of text.
// Sorting many texts builds each key once instead of folding case inside every comparison.
std::string CollationKey(std::string_view text);
// <0, 0, >0 like lstrcmpi, without building keys.
int CompareCollated(std::string_view a, std::string_view b);

}  // namespace plat::kernel
