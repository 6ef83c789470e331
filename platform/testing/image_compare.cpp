/*
 * Compares two images by the low 24 bits of each pixel and, when they differ, returns a one-line
 * report and saves pictures of the mismatch. Sizes are checked first, because the pixel scan walks
 * both buffers with one index and needs them equal. Either kind of mismatch writes the expected,
 * actual and difference images, and the report ends with where they went or that writing failed.
 * Equal images return an empty text and write nothing.
 */
#include "testing/image_compare.h"

#include <algorithm>
#include <cstdio>

#include "host/headless/headless.h"

namespace plat::testing {

namespace {

constexpr Pixel kDifferent = 0xFF00FF;

std::string Hex(Pixel p) {
    // Exactly fits '#', six hex digits and the terminating zero; the mask below keeps a set top
    // byte from needing more.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(p & 0xFFFFFF));
    return text;
}

bool Same(Pixel a, Pixel b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// The first pixel (row by row) at which two equally sized images differ, or -1.
long FirstDifference(const Surface& a, const Surface& b) {
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (!Same(a.pixels[i], b.pixels[i])) return long(i);
    return -1;
}

// A pixel brought three quarters of the way to white: the context around what differs.
Pixel Faded(Pixel p) {
    // Rounds down: 0 becomes 191 and 255 stays 255. Green therefore never falls below 191, so a
    // faded pixel cannot be mistaken for the difference colour.
    auto fade = [](Pixel c) { return (c + 3 * 255) / 4; };
    return MakePixel(int(fade((p >> 16) & 0xFF)), int(fade((p >> 8) & 0xFF)), int(fade(p & 0xFF)));
}

// Keeps the three pictures for a person to look at; returns where they went.
std::string KeepImages(const Surface& expected, const Surface& actual, const std::string& name,
                       const std::string& folder) {
    const std::string base = folder + "/" + name;
    bool kept = host::WritePngFile(expected, base + "-expected.png");
    // The write stands before "&& kept" so that it is still tried after an earlier one failed.
    kept = host::WritePngFile(actual, base + "-actual.png") && kept;
    kept = host::WritePngFile(DifferenceImage(expected, actual), base + "-diff.png") && kept;
    return kept ? " (images: " + base + "-{expected,actual,diff}.png)"
                : " (could not write the images under " + folder + ")";
}

}  // namespace

Surface DifferenceImage(const Surface& expected, const Surface& actual) {
    // Starts wholly in the difference colour, and only matching pixels are painted over. Sizes 4 x
    // 2 and 3 x 3 give a 4 x 3 picture in which just the shared 3 x 2 corner can fade.
    Surface diff(std::max(expected.width, actual.width), std::max(expected.height, actual.height), kDifferent);
    for (int y = 0; y < std::min(expected.height, actual.height); ++y)
        for (int x = 0; x < std::min(expected.width, actual.width); ++x)
            if (Same(expected.At(x, y), actual.At(x, y))) diff.At(x, y) = Faded(expected.At(x, y));
    return diff;
}

std::string DescribeDifference(const Surface& expected, const Surface& actual, const std::string& name,
                               const std::string& folder) {
    if (expected.width != actual.width || expected.height != actual.height) {
        return name + ": sizes differ: expected " + std::to_string(expected.width) + " x " +
               std::to_string(expected.height) + ", actual " + std::to_string(actual.width) + " x " +
               std::to_string(actual.height) + KeepImages(expected, actual, name, folder);
    }
    const long at = FirstDifference(expected, actual);
    if (at < 0) return {};
    // Turns the row-by-row index back into a place: index 7 in an image 5 wide is (2, 1).
    const int x = int(at % expected.width), y = int(at / expected.width);
    return name + ": first wrong pixel at (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
           Hex(expected.pixels[size_t(at)]) + ", actual " + Hex(actual.pixels[size_t(at)]) +
           KeepImages(expected, actual, name, folder);
}

}  // namespace plat::testing
