// How host files appear as DOS directory entries, and which entries a listing mask admits.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string_view>

namespace plat::dos {

// The attribute byte of the entry name whose file has mode (from stat, which follows links; from
// lstat for a dangling link): directory 0x10; regular file archive 0x20, plus read-only 0x01 when
// no write bit is set at all; anything else (devices, sockets, pipes, dangling links) system
// 0x04; hidden 0x02 for a name beginning with '.', except "..". Never the volume bit.
uint8_t AttributesOf(std::string_view name, mode_t mode);

// Whether a find-first or LB_DIR mask (DDL_* bits) admits an entry with these attributes:
// hidden, system and directory entries only when the mask asks for them; with DDL_EXCLUSIVE only
// entries that have at least one of the asked attribute bits, otherwise also every normal file.
bool MaskAdmits(unsigned mask, uint8_t attributes);

}  // namespace plat::dos
