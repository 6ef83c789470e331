// Helpers of the GDI tests: a fresh GDI for every test, a memory DC holding a small colour
// bitmap, and pixels read back as rows of text so that a picture can be compared exactly.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/screen.h"
#include "gdi/gdi.h"
#include "win16.h"

namespace gdi_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Every test starts with no GDI objects and a small screen of its own.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::screen::Init(64, 48);
        plat::gdi::Reset();
    }
    void TearDown() override { plat::gdi::Reset(); }
};

// A memory DC with a w x h colour bitmap, filled with fill.
class MemoryDC {
public:
    MemoryDC(int w, int h, COLORREF fill = kWhite) : w_(w), h_(h) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(0, w, h);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT r{0, 0, w, h};
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    ~MemoryDC() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator HDC() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
    int w_, h_;
};

// The pixels of a DC as text, one line per row: '.' white, '#' black, 'r' red, 'b' blue,
// '?' anything else.
inline std::string Picture(HDC dc, int w, int h) {
    static const std::map<COLORREF, char> names = {
        {kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kBlue, 'b'}};
    std::string text;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto it = names.find(GetPixel(dc, x, y));
            text += it == names.end() ? '?' : it->second;
        }
        text += '\n';
    }
    return text;
}

inline std::string Picture(const MemoryDC& dc) { return Picture(dc, dc.width(), dc.height()); }

// Joins rows into the form Picture returns.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* r : rows) text += std::string(r) + '\n';
    return text;
}

}  // namespace gdi_test
