/*
 * Runs the platform's own bitmap or icon check over a file's bytes and turns the result into a
 * message for the script's author. The check reports a problem code together with the values it
 * read, and the message is put together from those values only when the check fails. What the
 * checks decode along the way is dropped, since the caller needs just the verdict.
 */
#include "rc/image_check.h"

#include "formats/dib.h"
#include "formats/icon_directory.h"

namespace rc {

namespace {

using plat::formats::ImageCheck;
using plat::formats::ImageProblem;

// What the compiler says about each problem, with the values the file holds.
std::string Describe(const ImageCheck& check, FileKind kind) {
    // Which of these values mean something depends on the problem: each case below uses those that
    // belong to its own code.
    const plat::formats::DibHeader& h = check.header;
    const std::string what = kind == FileKind::Icon ? "icon" : "cursor";
    const std::string image = "image " + std::to_string(check.image);
    switch (check.problem) {
    case ImageProblem::None: return "";
    case ImageProblem::NotBitmapFile: return "not a bitmap file (it does not start with \"BM\")";
    case ImageProblem::RowsOffsetOutside:
        return "the pixel data offset " + std::to_string(check.rowsOffset) + " lies outside the file";
    case ImageProblem::HeaderCut: return "the bitmap header runs past the end of the file";
    case ImageProblem::HeaderSize:
        return "the bitmap header size " + std::to_string(h.headerSize) + " is not that of a Windows 3 DIB (40)";
    case ImageProblem::Dimensions:
        return "the bitmap size " + std::to_string(h.width) + " x " + std::to_string(h.height) + " is invalid";
    case ImageProblem::Planes: return "the bitmap has " + std::to_string(h.planes) + " planes instead of 1";
    case ImageProblem::Depth: return std::to_string(h.bits) + "-bit pixels are not supported (1, 4, 8 or 24)";
    case ImageProblem::Compressed: return "the bitmap is compressed; only uncompressed bitmaps are supported";
    case ImageProblem::TooManyColors:
        return "the colour table has " + std::to_string(h.colorsUsed) + " entries, more than " +
               std::to_string(h.bits) + "-bit pixels use";
    case ImageProblem::TableCut: return "the colour table runs past the end of the file";
    case ImageProblem::RowsCut: return "the pixel data runs past the end of the file";
    case ImageProblem::NotDirectory:
        return std::string(kind == FileKind::Icon ? "not an icon" : "not a cursor") + " file (bad directory header)";
    case ImageProblem::NoImages: return "the " + what + " file holds no images";
    case ImageProblem::DirectoryCut: return "the " + what + " directory runs past the end of the file";
    case ImageProblem::ImageOutside: return image + " runs past the end of the file";
    // The height in the header covers the colour rows and the mask rows together: an image listed
    // as 32 high must say 64 here, and one that says 32 is reported with both numbers.
    case ImageProblem::ImageHeight:
        return image + " is " + std::to_string(h.height) + " rows high instead of twice the listed " +
               std::to_string(check.listedHeight);
    }
    // The switch has no default, so that a compiler can warn when a new problem code gets no
    // message; such a code would end up here.
    return "unreadable";
}

}  // namespace

bool CheckImageFile(FileKind kind, const std::vector<uint8_t>& data, std::string* problem) {
    ImageCheck check;
    if (kind == FileKind::Bitmap) {
        // The check wants somewhere to put the layout it works out; nothing here reads it.
        plat::formats::DibLayout layout;
        check = plat::formats::CheckBitmapFile(data.data(), data.size(), &layout);
    } else {
        // Icons and cursors go through the same check, and the expected type tells it which of the
        // two the directory must declare. Every kind other than Bitmap and Icon is taken as a
        // cursor here.
        auto type = kind == FileKind::Icon ? plat::formats::IconFileType::Icon : plat::formats::IconFileType::Cursor;
        std::vector<plat::formats::IconEntry> entries;
        check = plat::formats::CheckIconFile(data.data(), data.size(), type, &entries);
    }
    // On success problem is left untouched.
    if (check.ok()) return true;
    *problem = Describe(check, kind);
    return false;
}

}  // namespace rc
