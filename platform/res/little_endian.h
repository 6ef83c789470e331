// Reading the little-endian numbers of resource files. Callers check the bounds first.
#pragma once

#include <cstdint>

namespace plat::res {

inline uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
inline uint32_t Read32(const uint8_t* p) { return Read16(p) | (Read16(p + 2) << 16); }

}  // namespace plat::res
