// Image comparison and PNG files for tests: a failing comparison names the first wrong pixel and
// keeps both images and their difference on disk, so a broken drawing can be looked at rather
// than guessed at.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/screen.h"
#include "host/headless/headless.h"
#include "testing/image_compare.h"
#include "testing/testing.h"

namespace plat::testing {

std::string TestOutputDir() {
    const char* env = std::getenv("RUVEX_TEST_OUTPUT");
    std::string dir = env && *env ? env : ".";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

::testing::AssertionResult ImagesEqual(const Surface& expected, const Surface& actual,
                                       const std::string& name) {
    const std::string difference = DescribeDifference(expected, actual, name, TestOutputDir());
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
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
