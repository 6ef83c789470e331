// Update regions, paint order, clipping of window DCs and the exposure of uncovered areas.
#include <cstdlib>

#include "core/colors.h"
#include "host/headless/headless.h"
#include "runtime/runtime.h"
#include "user_fixture.h"

namespace {

using namespace plat::testing;
using user_test::Lines;

const plat::Pixel kWhite = 0xFFFFFF;
const plat::Pixel kBlack = 0x000000;
const plat::Pixel kDesktop = plat::SystemColor(COLOR_BACKGROUND);

const std::vector<UINT> kPaintMessages = {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};

class PaintTest : public PlatformTest {};

std::string Dump() {
    std::string out;
    for (int y = 85; y < 170; y += 5) {
        for (int x = 85; x < 170; x += 5) out += ScreenPixel(x, y) == kBlack ? '#' : ScreenPixel(x, y) == kWhite ? '.' : '-';
        out += '\n';
    }
    return out;
}

TEST_F(PaintTest, ShownWindowDrawsFrameThenBackgroundThenClient) {
    Spy spy;
    HWND w = spy.Create("w", WS_POPUP | WS_BORDER, 10, 10, 40, 30);
    RunUntilIdle();
    EXPECT_TRUE(spy.Take(kPaintMessages).empty());
    ShowWindow(w, SW_SHOWNORMAL);
    RunUntilIdle();
    Lines got = spy.Take(kPaintMessages);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].substr(0, 13), "w: WM_NCPAINT");
    // BeginPaint, inside WM_PAINT, erases with the class brush.
    EXPECT_EQ(got[1], "w: WM_PAINT 0 0");
    EXPECT_EQ(got[2].substr(0, 16), "w: WM_ERASEBKGND");
    // A one-pixel frame in the frame colour around a client area in the class brush.
    EXPECT_EQ(ScreenPixel(10, 10), kBlack);
    EXPECT_EQ(ScreenPixel(49, 39), kBlack);
    EXPECT_EQ(ScreenPixel(30, 10), kBlack);
    EXPECT_EQ(ScreenPixel(11, 11), kWhite);
    EXPECT_EQ(ScreenPixel(48, 38), kWhite);
    EXPECT_EQ(ScreenPixel(50, 40), kDesktop);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 38);
    EXPECT_EQ(client.bottom, 28);
}

LRESULT CALLBACK RecordPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
RECT lastPaint;
BOOL lastErase;

LRESULT CALLBACK RecordPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    lastPaint = ps.rcPaint;
    lastErase = ps.fErase;
    // Black everywhere the DC may draw: only the update area shows it.
    RECT all = {0, 0, 1000, 1000};
    FillRect(ps.hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(PaintTest, BeginPaintClipsToTheUpdateRegionAndValidates) {
    Spy spy("Painter", 0, RecordPaint);
    HWND w = spy.Create("", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
    RunUntilIdle();
    HDC hdc = GetDC(w);
    RECT all = {0, 0, 100, 100};
    FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w, hdc);
    RECT r = {10, 10, 20, 30};
    InvalidateRect(w, &r, TRUE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &r));
    spy.Clear();
    RunUntilIdle();
    EXPECT_TRUE(EqualRect(&lastPaint, &r));
    EXPECT_FALSE(lastErase);  // erased by the class brush
    EXPECT_EQ(ScreenPixel(110, 110), kBlack);
    EXPECT_EQ(ScreenPixel(119, 129), kBlack);
    EXPECT_EQ(ScreenPixel(120, 110), kWhite);
    EXPECT_EQ(ScreenPixel(109, 110), kWhite);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    // Validated areas are not painted.
    InvalidateRect(w, nullptr, FALSE);
    ValidateRect(w, nullptr);
    RunUntilIdle();
    EXPECT_TRUE(spy.Take({WM_ERASEBKGND, WM_PAINT}).size() == 2u);  // only the first paint
}

TEST_F(PaintTest, WindowDcIsClippedByWindowsAbove) {
    Spy spy;
    HWND low = spy.Create("low", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    spy.Create("high", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    RunUntilIdle();
    HDC hdc = GetDC(low);
    RECT all = {0, 0, 100, 100};
    FillRect(hdc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(low, hdc);
    EXPECT_EQ(ScreenPixel(49, 49), kBlack);
    EXPECT_EQ(ScreenPixel(60, 60), kWhite);  // belongs to the window above
    EXPECT_EQ(ScreenPixel(99, 10), kBlack);
}

// A main window with a child under a popup: when the popup goes, both repaint what it covered,
// the parent before the child, and the desktop repaints its own part.
TEST_F(PaintTest, DestroyedPopupExposesWindowsAndChildrenBelow) {
    Spy spy("Painter", 0, RecordPaint);
    Spy plain;
    HWND main = plain.Create("main", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND child = spy.Create("child", WS_CHILD | WS_VISIBLE, 20, 20, 40, 40, main);
    HWND popup = plain.Create("popup", WS_POPUP | WS_VISIBLE, 90, 90, 60, 60);
    RunUntilIdle();
    EXPECT_EQ(ScreenPixel(125, 125), kWhite);  // the popup over the black child
    EXPECT_EQ(ScreenPixel(155, 155), kBlack);  // child outside the popup
    plain.Clear();
    spy.Clear();
    DestroyWindow(popup);
    RunUntilIdle();
    EXPECT_EQ(plain.Take({WM_PAINT}), Lines{"main: WM_PAINT 0 0"});
    EXPECT_EQ(spy.Take({WM_PAINT}), Lines{"child: WM_PAINT 0 0"});
    EXPECT_TRUE(EqualRect(&lastPaint, std::data({RECT{0, 0, 30, 30}})));
    EXPECT_EQ(ScreenPixel(125, 125), kBlack);  // the child again
    EXPECT_EQ(ScreenPixel(110, 110), kWhite) << Dump();  // main's background
    EXPECT_EQ(ScreenPixel(95, 95), kDesktop);
    (void)child;
}

TEST_F(PaintTest, MovedAndHiddenWindowsUncoverTheDesktop) {
    Spy spy;
    HWND w = spy.Create("w", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    RunUntilIdle();
    spy.Clear();
    MoveWindow(w, 100, 10, 50, 50, TRUE);
    RunUntilIdle();
    EXPECT_EQ(spy.Take({WM_MOVE, WM_SIZE, WM_PAINT}),
              (Lines{"w: WM_MOVE 0 " + user_test::Num(MAKELPARAM(100, 10)), "w: WM_PAINT 0 0"}));
    EXPECT_EQ(ScreenPixel(20, 20), kDesktop);
    EXPECT_EQ(ScreenPixel(120, 20), kWhite);
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));
    RunUntilIdle();
    EXPECT_EQ(ScreenPixel(120, 20), kDesktop);
    EXPECT_FALSE(IsWindowVisible(w));
}

}  // namespace

namespace {

// What the host showed when the program's WinMain began, before it painted or listed anything.
struct FirstSight {
    int presents = -1;
    plat::Surface screen;
};
FirstSight seen;

int PASCAL LookAtTheHostScreen(HINSTANCE, HINSTANCE, LPSTR, int) {
    seen.presents = plat::host::CurrentHeadless()->PresentCount();
    seen.screen = plat::host::CurrentHeadless()->Presented();
    return 7;
}

// The host window shows the desktop as soon as it opens: a program whose start-up lists a large
// directory does not leave it black until its first message loop.
TEST(RunProgram, TheHostScreenShowsTheDesktopBeforeTheProgramStarts) {
    ASSERT_EQ(setenv("RUVEX_VIDEO", "headless", 1), 0);
    ASSERT_EQ(setenv("RUVEX_SCREEN", "640x480", 1), 0);
    const plat::res::ResourceTable none{nullptr, 0};
    const int result = plat::RunProgram(LookAtTheHostScreen, none, 0, nullptr);
    unsetenv("RUVEX_VIDEO");
    unsetenv("RUVEX_SCREEN");
    EXPECT_EQ(result, 7);
    EXPECT_GE(seen.presents, 1);
    ASSERT_EQ(seen.screen.width, 640);
    ASSERT_EQ(seen.screen.height, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(seen.screen.At(x, y), kDesktop) << x << "," << y;
}

}  // namespace
