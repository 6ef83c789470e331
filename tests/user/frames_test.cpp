// Window frames: AdjustWindowRect agrees with the client area each style gets, and the modal
// frame with its caption shows at exact pixels, active and inactive.
#include <algorithm>

#include "core/colors.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;

class FrameTest : public PlatformTest {};

TEST_F(FrameTest, AdjustWindowRectGivesTheWindowOfAClientArea) {
    struct Row {
        const char* name;
        DWORD style;
        DWORD exStyle;
        RECT window;  // what a client area at (100, 100) of 200 x 100 grows to
    };
    const Row rows[] = {
        {"no frame", WS_POPUP, 0, {100, 100, 300, 200}},
        {"border", WS_POPUP | WS_BORDER, 0, {99, 99, 301, 201}},
        {"caption", WS_POPUP | WS_CAPTION, 0, {99, 80, 301, 201}},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, {96, 96, 304, 204}},
        {"modal frame", WS_POPUP | WS_BORDER, WS_EX_DLGMODALFRAME, {96, 96, 304, 204}},
        {"modal frame and caption", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {96, 77, 304, 204}},
        {"thick frame and caption", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, {96, 77, 304, 204}},
    };
    Spy spy;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RECT rect{100, 100, 300, 200};
        AdjustWindowRectEx(&rect, r.style, FALSE, r.exStyle);
        EXPECT_TRUE(EqualRect(&rect, &r.window))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        // A window of that rectangle has the client area asked for.
        HWND w = CreateWindowEx(r.exStyle, spy.ClassName(), "", r.style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, 0, 0, 0, nullptr);
        RECT client;
        GetClientRect(w, &client);
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ(client.right, 200);
        EXPECT_EQ(client.bottom, 100);
        EXPECT_EQ(origin.x, 100);
        EXPECT_EQ(origin.y, 100);
        DestroyWindow(w);
    }
}

TEST_F(FrameTest, ModalFrameAndCaptionActiveAndInactive) {
    Spy spy;
    // Window (100, 100) to (300, 200): the frame is 4 pixels, the caption 18 rows from y 104,
    // its bottom line at y 122, the client area from y 123.
    HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, spy.ClassName(), "Warning",
                                 WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), dialog);
    const plat::Pixel black = 0, border = plat::MakePixel(192, 192, 192), white = 0xFFFFFF,
                      active = plat::MakePixel(164, 200, 240);
    struct Row {
        const char* name;
        int x, y;
        plat::Pixel expected;
    };
    const auto check = [&](const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(ScreenPixel(r.x, r.y), r.expected);
        }
    };
    const auto frame = [&](plat::Pixel caption) {
        return std::vector<Row>{
            {"outer line, top", 150, 100, black},
            {"outer line, left", 100, 150, black},
            {"outer line, right", 299, 150, black},
            {"outer line, bottom", 150, 199, black},
            {"band, top", 110, 101, border},
            {"band, top, second row", 110, 102, border},
            {"band, left", 101, 150, border},
            {"band, right", 297, 150, border},
            {"band, bottom", 150, 197, border},
            {"inner line, top", 110, 103, black},
            {"inner line, left", 103, 150, black},
            {"inner line, right", 296, 150, black},
            {"inner line, bottom", 150, 196, black},
            {"caption's first row", 105, 104, caption},
            {"caption's last row", 295, 121, caption},
            {"line under the caption", 150, 122, black},
            {"client area", 104, 123, white},
        };
    };
    check(frame(active));
    // The title is centred in the caption, in black.
    int left = 300, right = 0, ink = 0;
    for (int y = 104; y < 122; ++y)
        for (int x = 104; x < 296; ++x)
            if (ScreenPixel(x, y) == black) {
                left = std::min(left, x);
                right = std::max(right, x);
                ++ink;
            }
    ASSERT_LT(left, right) << "no title drawn";
    EXPECT_NEAR(left + right, 104 + 295, 3);
    // Another window becomes active: the caption turns white, the title stays as it was.
    spy.Create("other", WS_POPUP | WS_VISIBLE | WS_BORDER, 400, 100, 50, 50);
    RunUntilIdle();
    ASSERT_NE(GetActiveWindow(), dialog);
    check(frame(white));
    int inkNow = 0;
    for (int y = 104; y < 122; ++y)
        for (int x = left; x <= right; ++x) inkNow += ScreenPixel(x, y) == black;
    EXPECT_EQ(inkNow, ink);
}

}  // namespace
