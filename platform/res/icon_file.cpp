#include "res/icon_file.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "formats/icon_directory.h"
#include "res/dib.h"

namespace plat::res {

namespace {

using formats::IconEntry;

// How far an image is from 32 x 32 at 4 bits: smaller is better; size counts before depth.
std::tuple<int, int> Distance(const IconEntry& entry) {
    const formats::DibLayout& image = entry.layout;
    return {std::abs(image.width - 32) + std::abs(image.pictureRows - 32), std::abs(image.bits - 4)};
}

}  // namespace

bool DecodeIconFile(const uint8_t* data, size_t size, IconImage* out) {
    std::vector<IconEntry> entries;
    if (!formats::CheckIconFile(data, size, formats::IconFileType::Icon, &entries).ok()) return false;
    const IconEntry* best = &entries.front();
    for (const IconEntry& entry : entries)
        if (Distance(entry) < Distance(*best)) best = &entry;
    DecodeMaskedDib(best->image, best->layout, out);
    return true;
}

bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage* out) {
    std::vector<IconEntry> entries;
    if (!formats::CheckIconFile(data, size, formats::IconFileType::Cursor, &entries).ok()) return false;
    const IconEntry& entry = entries.front();
    DecodeMaskedDib(entry.image, entry.layout, out);
    // A hot spot off the picture is kept on its edge, so that the host never aims outside it.
    out->hotX = std::min(static_cast<int>(entry.planesOrHotX), out->width - 1);
    out->hotY = std::min(static_cast<int>(entry.bitsOrHotY), out->height - 1);
    return true;
}

}  // namespace plat::res
