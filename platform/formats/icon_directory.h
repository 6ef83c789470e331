// Icon (.ico) and cursor (.cur) files: a directory of images, each a DIB whose rows hold the
// colour picture and then its 1-bit AND mask (dib.h).
//
//   directory header, 6 bytes: WORD reserved (0), WORD type (1 icon, 2 cursor), WORD image count
//   one entry per image, 16 bytes: BYTE width, BYTE height (0 for 256), BYTE colour count,
//     BYTE reserved, WORD planes, WORD bits per pixel (a cursor's hot spot x and y instead),
//     DWORD size of the image, DWORD its offset from the start of the file
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/dib.h"

namespace plat::formats {

inline constexpr size_t kDirectoryHeaderSize = 6;
inline constexpr size_t kDirectoryEntrySize = 16;

enum class IconFileType : uint32_t { Icon = 1, Cursor = 2 };

// One image of a checked directory.
struct IconEntry {
    int listedHeight = 0;
    uint32_t planesOrHotX = 0;  // the entry's first WORD: planes for icons, hot spot x for cursors
    uint32_t bitsOrHotY = 0;    // the second: bits per pixel for icons, hot spot y for cursors
    const uint8_t* image = nullptr;
    size_t size = 0;
    DibLayout layout;  // counted from image
};

// Checks a directory of type and every image in it: at least one, each within the file, each a
// DIB with its mask (the same rules as a .bmp's) whose stored height is twice the listed one.
// Fills entries, in the directory's order, with the images that passed.
ImageCheck CheckIconFile(const uint8_t* data, size_t size, IconFileType type, std::vector<IconEntry>* entries);

}  // namespace plat::formats
