#include "res/icon_file.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "res/dib.h"
#include "res/little_endian.h"

namespace plat::res {

namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint32_t kIconType = 1;
constexpr uint32_t kCursorType = 2;

// One directory entry. For cursors the two words that icons use for planes and bit count hold
// the hot spot.
struct Entry {
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    const uint8_t* image = nullptr;
    size_t size = 0;
};

// The entries of a directory of type, each checked to lie within the file.
std::optional<std::vector<Entry>> ReadDirectory(const uint8_t* data, size_t size, uint32_t type) {
    if (data == nullptr || size < kDirectoryHeaderSize || Read16(data) != 0 || Read16(data + 2) != type)
        return std::nullopt;
    size_t count = Read16(data + 4);
    if (count == 0 || count > (size - kDirectoryHeaderSize) / kEntrySize) return std::nullopt;
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirectoryHeaderSize + i * kEntrySize;
        size_t length = Read32(e + 8);
        size_t offset = Read32(e + 12);
        if (offset > size || length > size - offset) return std::nullopt;
        entries.push_back({Read16(e + 4), Read16(e + 6), data + offset, length});
    }
    return entries;
}

// How far an image is from 32 x 32 at 4 bits: smaller is better; size counts before depth.
std::tuple<int, int> Distance(const Entry& entry) {
    if (entry.size < 16) return {1 << 30, 0};
    int width = static_cast<int>(Read32(entry.image + 4));
    int height = static_cast<int>(Read32(entry.image + 8)) / 2;
    int bits = static_cast<int>(Read16(entry.image + 14));
    return {std::abs(width - 32) + std::abs(height - 32), std::abs(bits - 4)};
}

}  // namespace

bool DecodeIconFile(const uint8_t* data, size_t size, IconImage* out) {
    std::optional<std::vector<Entry>> entries = ReadDirectory(data, size, kIconType);
    if (!entries) return false;
    const Entry* best = &entries->front();
    for (const Entry& entry : *entries)
        if (Distance(entry) < Distance(*best)) best = &entry;
    return DecodeMaskedDib(best->image, best->size, out);
}

bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage* out) {
    std::optional<std::vector<Entry>> entries = ReadDirectory(data, size, kCursorType);
    if (!entries) return false;
    const Entry& entry = entries->front();
    if (!DecodeMaskedDib(entry.image, entry.size, out)) return false;
    // A hot spot off the picture is kept on its edge, so that the host never aims outside it.
    out->hotX = std::min(static_cast<int>(entry.word1), out->width - 1);
    out->hotY = std::min(static_cast<int>(entry.word2), out->height - 1);
    return true;
}

}  // namespace plat::res
