// PNG files and image comparison of the test harness.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/screen.h"
#include "testing/testing.h"

namespace plat::testing {
namespace {

// Every channel takes many values, so a swapped or truncated channel shows.
Surface Colourful(int w, int h) {
    Surface s(w, h);
    // The picture depends on x and y alone, so two calls with one size give equal surfaces. The
    // origin isn't black: at (0, 0) the blue argument is 0 ^ 0xA5 = 165.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.At(x, y) = MakePixel(x * 37 + y, y * 53, (x * y * 11) ^ 0xA5);
    return s;
}

std::string OutPath(const std::string& name) { return TestOutputDir() + "/" + name; }

TEST(Png, RoundTripKeepsEveryPixel) {
    Surface image = Colourful(33, 7);  // odd width: no row padding may leak in
    const std::string path = OutPath("png-roundtrip.png");
    ASSERT_TRUE(WritePng(image, path));
    Surface read;
    ASSERT_TRUE(ReadPng(path, &read));
    EXPECT_TRUE(ImagesEqual(image, read, "png-roundtrip"));
}

TEST(Png, FailuresLeaveTheImageAlone) {
    const std::string not_png = OutPath("png-not-a-png.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(not_png) << "plain text, not an image";
    Surface image(2, 2, 0x123456);
    // The same image goes through all three failures: wrong contents, a missing file and a missing
    // folder. A read that resized or overwrote it before failing would show in the checks below.
    for (const std::string& path : {not_png, OutPath("png-missing.png"), OutPath("no-such-dir/x.png")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(ReadPng(path, &image));
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.At(1, 1), 0x123456u);
    }
    EXPECT_FALSE(WritePng(image, OutPath("no-such-dir/x.png")));
    EXPECT_FALSE(WritePng(Surface(), OutPath("png-empty.png")));
}

TEST(ImagesEqual, NamesTheFirstWrongPixelAndKeepsBothImagesAndTheirDifference) {
    // The copy is taken before the edits, so the two pictures differ at (3, 2) and (5, 4) and
    // nowhere else.
    Surface expected = Colourful(8, 6), actual = expected;
    expected.At(3, 2) = 0xFF0000;
    actual.At(3, 2) = 0x00FF00;
    actual.At(5, 4) = 0x0000FF;  // a later difference is not the one named
    // Files left by an earlier run would satisfy the reads below even if this comparison wrote
    // nothing.
    std::filesystem::remove(OutPath("cmp-pixel-expected.png"));
    std::filesystem::remove(OutPath("cmp-pixel-actual.png"));

    ::testing::AssertionResult result = ImagesEqual(expected, actual, "cmp-pixel");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("(3, 2)"), std::string::npos) << message;
    EXPECT_NE(message.find("expected #FF0000, actual #00FF00"), std::string::npos) << message;

    Surface kept;
    ASSERT_TRUE(ReadPng(OutPath("cmp-pixel-expected.png"), &kept));
    // A separate name keeps this comparison's own output from replacing the cmp-pixel files still
    // to be read.
    EXPECT_TRUE(ImagesEqual(expected, kept, "cmp-kept-expected"));
    ASSERT_TRUE(ReadPng(OutPath("cmp-pixel-actual.png"), &kept));
    EXPECT_TRUE(ImagesEqual(actual, kept, "cmp-kept-actual"));
    // The difference: magenta where the two differ, the expected picture faded elsewhere.
    ASSERT_TRUE(ReadPng(OutPath("cmp-pixel-diff.png"), &kept));
    ASSERT_EQ(kept.width, 8);
    ASSERT_EQ(kept.height, 6);
    EXPECT_EQ(kept.At(3, 2), 0xFF00FFu);
    EXPECT_EQ(kept.At(5, 4), 0xFF00FFu);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            if ((x == 3 && y == 2) || (x == 5 && y == 4)) continue;
            const Pixel e = expected.At(x, y);
            // Each channel moves three quarters of the way to white, (c + 3 * 255) / 4 rounded
            // down: 0 gives 191, 165 gives 232 and 255 stays 255.
            const Pixel faded = MakePixel(int((((e >> 16) & 0xFF) + 765) / 4), int((((e >> 8) & 0xFF) + 765) / 4),
                                          int(((e & 0xFF) + 765) / 4));
            ASSERT_EQ(kept.At(x, y), faded) << x << ", " << y;
        }
}

TEST(ImagesEqual, ReportsDifferentSizesAndIgnoresTheUnusedTopByte) {
    ::testing::AssertionResult sizes = ImagesEqual(Surface(4, 3), Surface(3, 4), "cmp-size");
    ASSERT_FALSE(sizes);
    EXPECT_NE(std::string(sizes.message()).find("4 x 3"), std::string::npos) << sizes.message();
    EXPECT_NE(std::string(sizes.message()).find("3 x 4"), std::string::npos) << sizes.message();
    // The difference covers both: what only one of them has is a difference too.
    Surface diff;
    ASSERT_TRUE(ReadPng(OutPath("cmp-size-diff.png"), &diff));
    // The larger of each dimension counts: 4 x 3 against 3 x 4 gives 4 x 4.
    EXPECT_EQ(diff.width, 4);
    EXPECT_EQ(diff.height, 4);
    // Both surfaces have (0, 0) and both are black there, so it fades to 765 / 4 = 191. Column 3
    // exists only in the first surface and row 3 only in the second.
    EXPECT_EQ(diff.At(0, 0), MakePixel(191, 191, 191));
    EXPECT_EQ(diff.At(3, 0), 0xFF00FFu);
    EXPECT_EQ(diff.At(0, 3), 0xFF00FFu);
    EXPECT_TRUE(ImagesEqual(Surface(2, 2, 0x00ABCDEF), Surface(2, 2, 0xFFABCDEF), "cmp-top"));
}

TEST(ScreenArea, CutsTheRectangleAndLeavesWhatLiesOffScreenBlack) {
    screen::Init(10, 8);
    screen::Pixels() = Colourful(10, 8);
    const Surface& all = screen::Pixels();

    // Right and bottom are exclusive: 6 - 2 = 4 columns and 5 - 3 = 2 rows, so the last pixel (3,
    // 1) comes from screen pixel (5, 4).
    Surface inside = ScreenArea({2, 3, 6, 5});
    ASSERT_EQ(inside.width, 4);
    ASSERT_EQ(inside.height, 2);
    EXPECT_EQ(inside.At(0, 0), all.At(2, 3));
    EXPECT_EQ(inside.At(3, 1), all.At(5, 4));

    // The result keeps the full 4 x 3 size although the screen ends at column 9 and row 7. Its (1,
    // 1) is the screen's last pixel, while (2, 1) would be column 10 and (0, 2) row 8.
    Surface over = ScreenArea({8, 6, 12, 9});
    ASSERT_EQ(over.width, 4);
    ASSERT_EQ(over.height, 3);
    EXPECT_EQ(over.At(1, 1), all.At(9, 7));
    EXPECT_EQ(over.At(2, 1), 0u);
    EXPECT_EQ(over.At(0, 2), 0u);
}

TEST(TestOutputDir, FollowsTheEnvironmentAndCreatesTheFolder) {
    const char* old = std::getenv("RUVEX_TEST_OUTPUT");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards old only tells
    // whether the variable was set.
    const std::string saved = old ? old : "";
    const std::string dir = (std::filesystem::temp_directory_path() / "ruvex-host-out" / "nested").string();
    // With the folder gone first, the directory check below proves that TestOutputDir created it.
    std::filesystem::remove_all(dir);
    setenv("RUVEX_TEST_OUTPUT", dir.c_str(), 1);
    EXPECT_EQ(TestOutputDir(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    unsetenv("RUVEX_TEST_OUTPUT");
    EXPECT_EQ(TestOutputDir(), ".");
    // A variable that was unset at the start is already back to that state.
    if (old) setenv("RUVEX_TEST_OUTPUT", saved.c_str(), 1);
}

}  // namespace
}  // namespace plat::testing
