// Image comparison and PNG files for tests: a failing comparison names the first wrong pixel and
// keeps both images on disk, so a broken drawing can be looked at rather than guessed at.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/screen.h"
#include "host/headless/headless.h"
#include "testing/testing.h"

namespace plat::testing {

namespace {

std::string Hex(Pixel p) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(p & 0xFFFFFF));
    return text;
}

// The first pixel (row by row) at which two equally sized images differ, or -1.
long FirstDifference(const Surface& a, const Surface& b) {
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if ((a.pixels[i] & 0xFFFFFF) != (b.pixels[i] & 0xFFFFFF)) return long(i);
    return -1;
}

// Keeps both images for a person to look at; returns where they went.
std::string KeepImages(const Surface& expected, const Surface& actual, const std::string& name) {
    const std::string base = TestOutputDir() + "/" + name;
    bool kept = WritePng(expected, base + "-expected.png");
    kept = WritePng(actual, base + "-actual.png") && kept;
    return kept ? " (images: " + base + "-{expected,actual}.png)" : " (could not write the images under " + TestOutputDir() + ")";
}

}  // namespace

std::string TestOutputDir() {
    const char* env = std::getenv("RUVEX_TEST_OUTPUT");
    std::string dir = env && *env ? env : ".";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

::testing::AssertionResult ImagesEqual(const Surface& expected, const Surface& actual,
                                       const std::string& name) {
    if (expected.width != actual.width || expected.height != actual.height) {
        return ::testing::AssertionFailure()
               << name << ": sizes differ: expected " << expected.width << " x " << expected.height
               << ", actual " << actual.width << " x " << actual.height
               << KeepImages(expected, actual, name);
    }
    const long at = FirstDifference(expected, actual);
    if (at < 0) return ::testing::AssertionSuccess();
    const int x = int(at % expected.width), y = int(at / expected.width);
    return ::testing::AssertionFailure()
           << name << ": first wrong pixel at (" << x << ", " << y << "): expected "
           << Hex(expected.pixels[size_t(at)]) << ", actual " << Hex(actual.pixels[size_t(at)])
           << KeepImages(expected, actual, name);
}

::testing::AssertionResult HostShowsWhatWasDrawn() {
    const host::HeadlessBackend* headless = host::CurrentHeadless();
    if (!screen::Seamless()) return ImagesEqual(screen::Pixels(), headless->Presented(), "presented");
    for (const host::HostWindow& w : headless->Windows()) {
        const Surface* drawn = screen::Layer(w.id);
        if (!drawn) return ::testing::AssertionFailure() << "window " << w.id << " has no layer";
        auto same = ImagesEqual(*drawn, *w.pixels, "presented-" + std::to_string(w.id));
        if (!same) return same;
    }
    return ::testing::AssertionSuccess();
}

Surface ScreenArea(const Rect& r) {
    const Surface& screen = Screen();
    const Rect c = r.Intersect(screen.Bounds());
    // Parts of r beyond the screen stay black, so the result always has r's size.
    Surface out(std::max(r.Width(), 0), std::max(r.Height(), 0), 0);
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) out.At(x - r.left, y - r.top) = screen.At(x, y);
    return out;
}

bool WritePng(const Surface& image, const std::string& path) { return host::WritePngFile(image, path); }

bool ReadPng(const std::string& path, Surface* image) { return host::ReadPngFile(path, image); }

}  // namespace plat::testing
