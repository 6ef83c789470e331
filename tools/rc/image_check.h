// Checks of the picture files a script names, so that a broken file fails the build with a
// message instead of failing when the program loads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc/script.h"

namespace rc {

// True when data is a well-formed file of kind by the rules the platform's decoders apply
// (formats/dib.h, formats/icon_directory.h): a .bmp holding an uncompressed 1, 4, 8 or 24-bit
// DIB; a .ico or .cur directory whose every image is such a DIB of twice the listed height (the
// colour picture over its AND mask), all within the file. Otherwise fills problem with what is
// wrong ("the pixel data runs past the end of the file").
bool CheckImageFile(FileKind kind, const std::vector<uint8_t>& data, std::string* problem);

}  // namespace rc
