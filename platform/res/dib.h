// Decoding of device-independent bitmaps: .bmp files, bare DIBs, and the DIBs inside icon and
// cursor files (a colour picture over a 1-bit AND mask). Every input is first checked by the
// rules of formats/dib.h, which keep every read within it; a malformed input gives false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/images.h"
#include "core/surface.h"
#include "formats/dib.h"

namespace plat::res {

// A .bmp file (starting with its "BM" file header) or a bare DIB (starting with its 40-byte or
// longer info header), uncompressed, of 1, 4, 8 or 24 bits per pixel, bottom-up or top-down.
bool DecodeBitmap(const uint8_t* data, size_t size, Surface* out);

// The image of one icon or cursor at dib, with the layout that formats::CheckIconFile found for
// it: the colour rows and then the 1-bit AND mask rows, both bottom-up.
void DecodeMaskedDib(const uint8_t* dib, const formats::DibLayout& layout, MaskedImage* out);

}  // namespace plat::res
