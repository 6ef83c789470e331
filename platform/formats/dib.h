// Device-independent bitmaps, as .bmp files and as the images inside icon and cursor files: the
// layout of their headers and the one set of rules for what this project accepts. The resource
// compiler checks every picture with these rules before it goes into the table, and the
// decoders read only what passed them.
//
//   file header, 14 bytes: "BM", DWORD file size, two reserved WORDs, DWORD offset of the rows
//   info header, 40 bytes or longer: DWORD its size, LONG width, LONG height (negative when the
//     rows are stored top row first), WORD planes, WORD bits per pixel, DWORD compression,
//     DWORD image size, LONG x and y pixels per metre, DWORD colours used, DWORD colours important
//   colour table: the colours used (1 << bits when 0), each as blue, green, red and a zero byte
//   rows: bottom row first unless the height is negative, each padded to a multiple of 4 bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace plat::formats {

inline constexpr size_t kFileHeaderSize = 14;
inline constexpr size_t kInfoHeaderSize = 40;
inline constexpr int32_t kMaxDimension = 32767;

// What is wrong with a picture file, by the first rule it breaks, in the order they are checked.
enum class ImageProblem {
    None,
    // The .bmp file header.
    NotBitmapFile,       // shorter than the file header, or no "BM"
    RowsOffsetOutside,   // the offset of the rows lies inside the headers or past the end
    // The DIB: only uncompressed 1, 4, 8 or 24-bit pixels in one plane, at most 32767 pixels each
    // way, with its colour table and every row within the input.
    HeaderCut,           // fewer bytes than an info header
    HeaderSize,          // the header's own size is under 40 or past the end
    Dimensions,          // width not positive, height zero, or either too large
    Planes,              // not one plane
    Depth,               // not 1, 4, 8 or 24 bits per pixel
    Compressed,
    TooManyColors,       // more table entries than the pixels can index
    TableCut,            // the colour table runs past the end
    RowsCut,             // the rows start inside the colour table or run past the end
    // Icon and cursor directories (icon_directory.h).
    NotDirectory,        // no directory header of the expected type
    NoImages,
    DirectoryCut,        // more entries than the file holds
    ImageOutside,        // an entry's image runs past the end of the file
    ImageHeight,         // an image's stored height is not twice its listed height
};

// The fields of an info header that decide how the DIB is read.
struct DibHeader {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t planes = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

// What the rows of a DIB hold: a picture, or (in icons and cursors) a picture whose stored height
// is twice its own, its colour rows followed by as many rows of a 1-bit AND mask.
enum class DibRows { Picture, PictureAndMask };

// Where the parts of a checked DIB lie, counted from the start of its info header.
struct DibLayout {
    DibHeader header;  // filled as far as it was read, even when a check fails
    int width = 0;
    int pictureRows = 0;  // of the picture alone (half the stored height when there is a mask)
    bool topDown = false;
    int bits = 0;
    size_t colors = 0;  // colour table entries; a 24-bit DIB's table is only there to be skipped
    size_t tableOffset = 0;
    size_t rowsOffset = 0;
    size_t stride = 0;      // bytes per stored row of the picture
    size_t maskOffset = 0;  // with a mask: where its rows start (bottom row first)
    size_t maskStride = 0;
};

// The bytes of one stored row of width pixels at bits per pixel.
size_t RowStride(int width, int bits);

// Checks the DIB of size bytes at dib. rowsOffset, counted from dib, is where a file header says
// the rows begin; without it they follow the colour table.
ImageProblem CheckDib(const uint8_t* dib, size_t size, std::optional<size_t> rowsOffset, DibRows rows,
                      DibLayout* out);

// The outcome of checking a whole picture file: the first problem, with the values that show it.
struct ImageCheck {
    ImageProblem problem = ImageProblem::None;
    DibHeader header;         // of the DIB that has the problem, as far as it was read
    uint32_t rowsOffset = 0;  // as the .bmp file header gives it
    size_t image = 0;         // the directory image (counted from 1) that has the problem
    int listedHeight = 0;     // that image's height as its directory entry lists it

    bool ok() const { return problem == ImageProblem::None; }
};

// A .bmp file: the file header and the DIB after it, whose layout counts from kFileHeaderSize.
ImageCheck CheckBitmapFile(const uint8_t* data, size_t size, DibLayout* layout);

}  // namespace plat::formats
