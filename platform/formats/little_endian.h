// The little-endian numbers of resource files: reading them from bytes whose bounds the caller
// has checked, and appending them to a buffer.
#pragma once

#include <cstdint>
#include <vector>

namespace plat::formats {

inline uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
inline uint32_t Read32(const uint8_t* p) { return Read16(p) | (Read16(p + 2) << 16); }

// Appends the low 16 bits of value (so -1 gives FF FF).
inline void Write16(std::vector<uint8_t>* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value & 0xFF));
    out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
inline void Write32(std::vector<uint8_t>* out, uint32_t value) {
    Write16(out, value & 0xFFFF);
    Write16(out, value >> 16);
}

}  // namespace plat::formats
