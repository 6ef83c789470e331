// Good and malformed picture files, each judged by both readers of the formats: the resource
// compiler's check, which must accept the file or name its problem, and the platform's decoder,
// which must decode exactly the files that the compiler accepts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../res/image_builder.h"
#include "rc/image_check.h"
#include "res/dib.h"
#include "res/icon_file.h"

namespace {

using fixture::Bytes;
using fixture::IconPicture;
using rc::FileKind;

// Overwrites a little-endian field of the file.
Bytes With(Bytes file, size_t at, uint32_t value, int width = 4) {
    // The file comes in by value, so the shared good file stays as it was and only the copy
    // changes. The low byte goes first: With(kBmp, 10, 9999) writes 0F 27 00 00. Nothing is range
    // checked, so at + width must not exceed the file's size.
    for (int i = 0; i < width; ++i) file[at + i] = uint8_t(value >> (8 * i));
    return file;
}

// The size must not exceed that of the file, because the end iterator is computed without a check.
// The result is a new buffer, not a view of the good file.
Bytes Prefix(const Bytes& file, size_t size) { return Bytes(file.begin(), file.begin() + size); }

// Only the decoder's verdict counts here; the decoded picture is dropped with its local variable.
bool Decodes(FileKind kind, const Bytes& file) {
    switch (kind) {
    case FileKind::Bitmap: {
        plat::Surface surface;
        return plat::res::DecodeBitmap(file.data(), file.size(), &surface);
    }
    case FileKind::Icon: {
        plat::IconImage icon;
        return plat::res::DecodeIconFile(file.data(), file.size(), &icon);
    }
    case FileKind::Cursor: {
        plat::CursorImage cursor;
        return plat::res::DecodeCursorFile(file.data(), file.size(), &cursor);
    }
    }
    // Every case above returns, so this is reached only by a kind outside the three enumerators.
    return false;
}

// The compiler's problem with the file, or "" when it accepts it.
std::string Problem(FileKind kind, const Bytes& file) {
    // An empty result stands for acceptance, so a refusal can be told apart only if CheckImageFile
    // fills in a text along with returning false.
    std::string problem;
    return rc::CheckImageFile(kind, file, &problem) ? "" : problem;
}

// 3 x 2 at 4 bits: 14 + 40 bytes of headers, 64 of colour table from 54, rows of 4 bytes from 118.
const Bytes kBmp = fixture::Bmp({3, 2, 4, false, fixture::StandardPalette(), {1, 2, 3, 4, 5, 6}});
// The same six pixels as kBmp with the top-down flag set. Hammer cuts and corrupts this one.
const Bytes kTopDownBmp = fixture::Bmp({3, 2, 4, true, fixture::StandardPalette(), {1, 2, 3, 4, 5, 6}});
// One 24-bit pixel without a colour table. Its pixels index nothing, so a count of colours is
// limited only by the file's size, which the row with 0xFFFFFFFF entries relies on.
const Bytes kRgbBmp = fixture::Bmp({1, 1, 24, false, {}, {0x123456}});
// Fields are addressed relative to this: header size at +0, width +4, height +8, planes +12 and
// bits per pixel +14 (both 16 bits wide), compression +16 and the number of colours used at +32.
constexpr size_t kInfo = 14;  // where the info header of a .bmp starts

// One 32 x 32 image at 4 bits: its directory entry at 6, its DIB at 22.
const Bytes kIcon = fixture::IconFile(1, {IconPicture(32, 4)});
// The second image is built like the one in kIcon, so both have the same length; kSecondImage
// depends on that.
const Bytes kTwoIcons = fixture::IconFile(1, {IconPicture(16, 4), IconPicture(32, 4)});
const Bytes kCursor = fixture::IconFile(2, {IconPicture(32, 1)});
// The directory header is three 16-bit words: reserved, type (1 icon, 2 cursor) and count. The
// 16-byte entry after it has the height at +1, the image size at +8 and the image offset at +12,
// so a lone image starts at 6 + 16 = 22.
constexpr size_t kEntry = 6;
constexpr size_t kImage = 22;
// The only image runs from its offset to the end of the file. These constants are computed at run
// time from kIcon, so they must stay below it: objects in one source file are initialised in the
// order of their definition.
const uint32_t kImageSize = uint32_t(kIcon.size() - kImage);
// The position is found by counting back from the end: the last image of kTwoIcons is as long as
// the single image of kIcon.
const size_t kSecondImage = kTwoIcons.size() - (kIcon.size() - kImage);

// Each row owns its bytes, so a row built from a good file shares nothing with it.
struct Row {
    const char* what;
    FileKind kind;
    Bytes file;
    const char* problem;  // "" for a file both accept
};

// Most bad rows change one field of a good file. In kBmp the rows take 2 x 4 = 8 bytes from 118,
// so it is 126 bytes long: an offset of 119 would need 127, and a width of 9 needs 8 bytes a row,
// 16 in all. Offset 60 leaves room enough but lies in the colour table (54 to 117), and is refused
// with the same text. A colour count of 0 means the full table: at 8 bits 256 x 4 = 1024 bytes,
// which do not fit.
const Row kRows[] = {
    // Good files.
    {"4-bit, bottom-up", FileKind::Bitmap, kBmp, ""},
    {"4-bit, top-down", FileKind::Bitmap, kTopDownBmp, ""},
    {"1-bit, 9 wide", FileKind::Bitmap, fixture::Bmp({9, 1, 1, false, {0, 0xFFFFFF}, std::vector<uint32_t>(9, 1)}),
     ""},
    {"8-bit", FileKind::Bitmap, fixture::Bmp({2, 2, 8, false, std::vector<uint32_t>(256, 7), {0, 255, 128, 7}}), ""},
    {"24-bit", FileKind::Bitmap, kRgbBmp, ""},
    {"24-bit with a colour table to skip", FileKind::Bitmap, fixture::Bmp({1, 1, 24, false, {0x111111}, {0x123456}}),
     ""},
    {"4-bit with a short colour table", FileKind::Bitmap, fixture::Bmp({2, 1, 4, false, {0, 0xFFFFFF}, {1, 5}}), ""},
    {"icon", FileKind::Icon, kIcon, ""},
    {"icon of two sizes", FileKind::Icon, kTwoIcons, ""},
    {"cursor", FileKind::Cursor, kCursor, ""},

    // The .bmp file header.
    {"empty", FileKind::Bitmap, {}, "not a bitmap file (it does not start with \"BM\")"},
    {"wrong magic", FileKind::Bitmap, With(kBmp, 0, 'X', 1), "not a bitmap file (it does not start with \"BM\")"},
    {"file header only", FileKind::Bitmap, Prefix(kBmp, 14), "the pixel data offset 118 lies outside the file"},
    {"rows offset past the end", FileKind::Bitmap, With(kBmp, 10, 9999),
     "the pixel data offset 9999 lies outside the file"},
    {"rows offset inside the headers", FileKind::Bitmap, With(kBmp, 10, 20),
     "the pixel data offset 20 lies outside the file"},
    {"rows offset inside the colour table", FileKind::Bitmap, With(kBmp, 10, 60),
     "the pixel data runs past the end of the file"},
    {"rows offset leaving too few bytes", FileKind::Bitmap, With(kBmp, 10, 119),
     "the pixel data runs past the end of the file"},

    // The info header.
    {"header size too small", FileKind::Bitmap, With(kBmp, kInfo, 12),
     "the bitmap header size 12 is not that of a Windows 3 DIB (40)"},
    {"header size past the end", FileKind::Bitmap, With(kBmp, kInfo, 5000),
     "the bitmap header size 5000 is not that of a Windows 3 DIB (40)"},
    {"zero width", FileKind::Bitmap, With(kBmp, kInfo + 4, 0), "the bitmap size 0 x 2 is invalid"},
    {"negative width", FileKind::Bitmap, With(kBmp, kInfo + 4, uint32_t(-3)), "the bitmap size -3 x 2 is invalid"},
    {"width over 32767", FileKind::Bitmap, With(kBmp, kInfo + 4, 32768), "the bitmap size 32768 x 2 is invalid"},
    {"zero height", FileKind::Bitmap, With(kBmp, kInfo + 8, 0), "the bitmap size 3 x 0 is invalid"},
    {"huge height", FileKind::Bitmap, With(kBmp, kInfo + 8, 0x7FFFFFFF), "the bitmap size 3 x 2147483647 is invalid"},
    {"top-down height over 32767", FileKind::Bitmap, With(kBmp, kInfo + 8, uint32_t(-32768)),
     "the bitmap size 3 x -32768 is invalid"},
    {"two planes", FileKind::Bitmap, With(kBmp, kInfo + 12, 2, 2), "the bitmap has 2 planes instead of 1"},
    {"2 bits", FileKind::Bitmap, With(kBmp, kInfo + 14, 2, 2), "2-bit pixels are not supported (1, 4, 8 or 24)"},
    {"16 bits", FileKind::Bitmap, With(kBmp, kInfo + 14, 16, 2), "16-bit pixels are not supported (1, 4, 8 or 24)"},
    {"compressed", FileKind::Bitmap, With(kBmp, kInfo + 16, 2),
     "the bitmap is compressed; only uncompressed bitmaps are supported"},

    // The colour table and the rows.
    {"more colours than 4 bits index", FileKind::Bitmap, With(kBmp, kInfo + 32, 17),
     "the colour table has 17 entries, more than 4-bit pixels use"},
    {"8-bit table of 256 past the end", FileKind::Bitmap, With(With(kBmp, kInfo + 14, 8, 2), kInfo + 32, 0),
     "the colour table runs past the end of the file"},
    {"24-bit table of 4G entries", FileKind::Bitmap, With(kRgbBmp, kInfo + 32, 0xFFFFFFFF),
     "the colour table runs past the end of the file"},
    {"rows cut short", FileKind::Bitmap, Prefix(kBmp, kBmp.size() - 1),
     "the pixel data runs past the end of the file"},
    {"rows of a wider picture", FileKind::Bitmap, With(kBmp, kInfo + 4, 9),
     "the pixel data runs past the end of the file"},

    // Icon and cursor directories.
    {"bitmap named as an icon", FileKind::Icon, kBmp, "not an icon file (bad directory header)"},
    {"cursor named as an icon", FileKind::Icon, kCursor, "not an icon file (bad directory header)"},
    {"icon named as a cursor", FileKind::Cursor, kIcon, "not a cursor file (bad directory header)"},
    {"reserved word set", FileKind::Icon, With(kIcon, 0, 1, 2), "not an icon file (bad directory header)"},
    {"directory header cut short", FileKind::Icon, Prefix(kIcon, 5), "not an icon file (bad directory header)"},
    {"no images", FileKind::Icon, With(kIcon, 4, 0, 2), "the icon file holds no images"},
    {"no cursor images", FileKind::Cursor, With(kCursor, 4, 0, 2), "the cursor file holds no images"},
    {"more entries than the file holds", FileKind::Icon, With(kIcon, 4, 500, 2),
     "the icon directory runs past the end of the file"},
    {"directory cut inside its entry", FileKind::Cursor, Prefix(kCursor, kEntry + 15),
     "the cursor directory runs past the end of the file"},
    {"image offset past the end", FileKind::Icon, With(kIcon, kEntry + 12, 100000),
     "image 1 runs past the end of the file"},
    {"image size past the end", FileKind::Icon, With(kIcon, kEntry + 8, 100000),
     "image 1 runs past the end of the file"},
    {"image size of 4G", FileKind::Cursor, With(kCursor, kEntry + 8, 0xFFFFFFFF),
     "image 1 runs past the end of the file"},
    {"image file cut short", FileKind::Icon, Prefix(kIcon, kIcon.size() - 1),
     "image 1 runs past the end of the file"},

    // The images of a directory: DIBs by the same rules, with their mask.
    {"image smaller than an info header", FileKind::Icon, With(kIcon, kEntry + 8, 39),
     "the bitmap header runs past the end of the file"},
    {"image of 16 bits", FileKind::Icon, With(kIcon, kImage + 14, 16, 2),
     "16-bit pixels are not supported (1, 4, 8 or 24)"},
    {"image mask cut short", FileKind::Icon, With(kIcon, kEntry + 8, kImageSize - 1),
     "the pixel data runs past the end of the file"},
    {"image height odd", FileKind::Icon, With(kIcon, kImage + 8, 33),
     "image 1 is 33 rows high instead of twice the listed 32"},
    {"image without its mask rows", FileKind::Icon, With(kIcon, kImage + 8, 32),
     "image 1 is 32 rows high instead of twice the listed 32"},
    {"image top-down", FileKind::Icon, With(kIcon, kImage + 8, uint32_t(-64)),
     "image 1 is -64 rows high instead of twice the listed 32"},
    {"listed height not the image's", FileKind::Icon, With(kIcon, kEntry + 1, 16, 1),
     "image 1 is 64 rows high instead of twice the listed 16"},
    {"second image bad", FileKind::Icon, With(kTwoIcons, kSecondImage + 8, 32),
     "image 2 is 32 rows high instead of twice the listed 32"},
};

// Comparing the exact text shows that a file is refused for the intended reason and not for some
// earlier problem.
TEST(PictureHeaders, CompilerAndDecoderAgreeOnEveryRow) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Problem(row.kind, row.file), row.problem);
        // The first character is the terminator only for "", so decoding is expected exactly where
        // the row lists no problem.
        EXPECT_EQ(Decodes(row.kind, row.file), *row.problem == '\0');
    }
}

// Every prefix of a good file is refused by both; random corruptions are judged alike, and
// neither reader looks outside its input (ASan checks that).
void Hammer(FileKind kind, const Bytes& good) {
    // The loop stops one byte short of the whole file, which is good. It needs files that end with
    // their last needed byte, since spare bytes at the end could be cut without harm.
    for (size_t n = 0; n < good.size(); ++n) {
        // Copying the n bytes, instead of passing the good buffer with a smaller size, puts the
        // end of the input at the end of the data, where ASan can notice a read beyond it.
        Bytes cut = Prefix(good, n);
        EXPECT_NE(Problem(kind, cut), "") << "prefix of " << n << " bytes";
        EXPECT_FALSE(Decodes(kind, cut)) << "prefix of " << n << " bytes";
    }
    // The seed is fixed and the standard defines the generator's output, so a failure reported as
    // corruption i can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 2000; ++i) {
        Bytes bad = good;
        // From 1 to 4 bytes are overwritten: i = 3 gives 1 + 3 = 4. A position can come up twice
        // and a byte can receive its old value, so the file may still be good. That is why the two
        // verdicts are compared with each other and not with a fixed answer.
        for (int flips = 1 + i % 4; flips > 0; --flips) bad[random() % bad.size()] = uint8_t(random());
        bool accepted = Problem(kind, bad).empty();
        // Both readers run before the exception below is considered, so a bitmap that has lost its
        // "BM" is still tested for reads outside the input.
        bool decoded = Decodes(kind, bad);
        // Without "BM" the bitmap decoder reads a bare DIB, which a script's file never is.
        if (kind == FileKind::Bitmap && (bad[0] != 'B' || bad[1] != 'M')) continue;
        EXPECT_EQ(accepted, decoded) << "corruption " << i;
    }
}

// The icon file with two images is used so that cuts and corruptions also reach a second directory
// entry and its image.
TEST(PictureHeaders, TruncatedAndCorruptedFiles) {
    Hammer(FileKind::Bitmap, kTopDownBmp);
    Hammer(FileKind::Icon, kTwoIcons);
    Hammer(FileKind::Cursor, kCursor);
}

}  // namespace
