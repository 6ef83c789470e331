/*
 * Derives DOS attribute bits from a host name and mode, and tests such bits against a listing
 * mask.
 */
#include "dos/attributes.h"

#include <sys/stat.h>

#include "win16.h"

namespace plat::dos {

uint8_t AttributesOf(std::string_view name, mode_t mode) {
    uint8_t attributes = 0;
    if (S_ISDIR(mode)) attributes |= _A_SUBDIR;
    else if (S_ISREG(mode)) attributes |= (mode & 0222) ? _A_ARCH : _A_ARCH | _A_RDONLY;
    else attributes |= _A_SYSTEM;
    if (!name.empty() && name[0] == '.' && name != "..") attributes |= _A_HIDDEN;
    return attributes;
}

bool MaskAdmits(unsigned mask, uint8_t attributes) {
    if ((attributes & _A_HIDDEN) && !(mask & DDL_HIDDEN)) return false;
    if ((attributes & _A_SYSTEM) && !(mask & DDL_SYSTEM)) return false;
    if ((attributes & _A_SUBDIR) && !(mask & DDL_DIRECTORY)) return false;
    // Relies on DDL_* and _A_* bits sharing positions: DDL_EXCLUSIVE with DDL_DIRECTORY admits a
    // directory (0x10) but not a plain file (0x20).
    if (mask & DDL_EXCLUSIVE) return (attributes & mask & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR | _A_ARCH)) != 0;
    return true;
}

}  // namespace plat::dos
