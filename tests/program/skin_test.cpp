// The painted main window: raised edge, drawn caption bar and the sunken frame lines.
#include "program_fixture.h"
#include "common/app_state.h"
#include "gdi/gdi.h"

using namespace ruvex_test;
using plat::testing::ScreenPixel;

namespace {

constexpr plat::Pixel kWhite = 0xFFFFFF;
constexpr plat::Pixel kDark = 0x808080;
constexpr plat::Pixel kLight = 0xFFFBF0;  // palette index 10

class SkinTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        tree.Dir("c/work");
        tree.File("c/work/file.txt");
        Start("C=c", "c/work");
    }
    // Pixel at client point (x, y) of the main window.
    plat::Pixel At(int x, int y) {
        POINT p = MainPoint(x, y);
        return ScreenPixel(p.x, p.y);
    }
    // Checks every pixel of the line that Rectangle(l, t, r, b) draws.
    void ExpectLine(int l, int t, int r, int b, plat::Pixel color) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                SCOPED_TRACE(testing::Message() << "line " << l << "," << t << "," << r << "," << b
                                                << " at " << x << "," << y);
                ASSERT_EQ(At(x, y), color);
            }
    }
};

TEST_F(SkinTest, FrameLinesLieExactlyWhereTheTablesPutThem) {
    const int white[][4] = {{27, 243, 145, 244},  {144, 48, 145, 244}, {159, 211, 277, 212},
                            {276, 49, 277, 211},  {159, 242, 277, 243}, {276, 218, 277, 243}};
    const int dark[][4] = {{26, 48, 144, 49},    {26, 48, 27, 243},  {159, 48, 276, 49},
                           {158, 48, 159, 211},  {159, 217, 276, 218}, {158, 217, 159, 243}};
    for (auto& l : white) ExpectLine(l[0], l[1], l[2], l[3], kWhite);
    for (auto& l : dark) ExpectLine(l[0], l[1], l[2], l[3], kDark);
    // The pixel past each end stays background grey.
    EXPECT_EQ(At(145, 243), 0xC0C0C0u);
    EXPECT_EQ(At(25, 48), 0xC0C0C0u);
}

TEST_F(SkinTest, TheTopBarCoversTheCaptionAndTheEdgeShowsOnTheSides) {
    const plat::Surface* bar = plat::gdi::BitmapPixels(TOPBAR);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->width, 384);
    ASSERT_EQ(bar->height, 26);
    POINT origin = MainPoint(0, 0);
    EXPECT_TRUE(plat::testing::ImagesEqual(
        *bar, plat::testing::ScreenArea({origin.x, origin.y, origin.x + 384, origin.y + 26}),
        "topbar"));
    for (int y : {26, 100, 259}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(At(0, y), kLight);
        EXPECT_EQ(At(383, y), kDark);
    }
}

TEST_F(SkinTest, APartialRepaintRedrawsTheBarAndTheFrames) {
    plat::Surface before = plat::testing::ScreenArea({101, 101, 485, 408});
    // A popup over part of the main screen, then gone again.
    HWND cover = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 150, 90, 200, 150, 0,
                              0, 0, NULL);
    plat::testing::RunUntilIdle();
    DestroyWindow(cover);
    plat::testing::RunUntilIdle();
    EXPECT_TRUE(plat::testing::ImagesEqual(before, plat::testing::ScreenArea({101, 101, 485, 408}),
                                           "partial-repaint"));
}

TEST_F(SkinTest, AMissingBitmapDrawsNothingAndPaintingGoesOn) {
    DeleteObject(TOPBAR);
    TOPBAR = 0;
    InvalidateRect(MainWindow, NULL, TRUE);
    plat::testing::RunUntilIdle();
    EXPECT_EQ(At(10, 10), 0xC0C0C0u);  // the class background only
    ExpectLine(26, 48, 144, 49, kDark);
}

}  // namespace
