/*
 * Walks the directory of an icon or cursor file and stops at the first problem, returning it with
 * the values gathered by then. Each image goes through CheckDib as a picture with a mask. The
 * entries kept point into the caller's data, which must outlive them.
 */
#include "formats/icon_directory.h"

#include "formats/little_endian.h"

namespace plat::formats {

namespace {

ImageCheck Problem(ImageCheck check, ImageProblem problem) {
    check.problem = problem;
    return check;
}

}  // namespace

ImageCheck CheckIconFile(const uint8_t* data, size_t size, IconFileType type, std::vector<IconEntry>* entries) {
    ImageCheck check;
    entries->clear();
    if (data == nullptr || size < kDirectoryHeaderSize || Read16(data) != 0 ||
        Read16(data + 2) != static_cast<uint32_t>(type))
        return Problem(check, ImageProblem::NotDirectory);
    size_t count = Read16(data + 4);
    if (count == 0) return Problem(check, ImageProblem::NoImages);
    // Divides the space left instead of multiplying the count: 38 bytes have room for (38 - 6) /
    // 16 = 2 entries.
    if (count > (size - kDirectoryHeaderSize) / kDirectoryEntrySize) return Problem(check, ImageProblem::DirectoryCut);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirectoryHeaderSize + i * kDirectoryEntrySize;
        IconEntry entry;
        entry.listedHeight = e[1] == 0 ? 256 : e[1];
        entry.planesOrHotX = Read16(e + 4);
        entry.bitsOrHotY = Read16(e + 6);
        entry.size = Read32(e + 8);
        size_t offset = Read32(e + 12);
        check.image = i + 1;
        // The offset is tested first so that size - offset cannot wrap.
        if (offset > size || entry.size > size - offset) return Problem(check, ImageProblem::ImageOutside);
        entry.image = data + offset;
        check.problem = CheckDib(entry.image, entry.size, std::nullopt, DibRows::PictureAndMask, &entry.layout);
        check.header = entry.layout.header;
        if (!check.ok()) return check;
        check.listedHeight = entry.listedHeight;
        // A listed height of 32 needs a stored 64. Top-down images fail here too, their height
        // being negative.
        if (entry.layout.header.height != entry.listedHeight * 2) return Problem(check, ImageProblem::ImageHeight);
        entries->push_back(entry);
    }
    return ImageCheck{};
}

}  // namespace plat::formats
