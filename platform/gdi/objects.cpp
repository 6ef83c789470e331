// Creating, describing and deleting pens, brushes, bitmaps and fonts.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/screen.h"
#include "gdi/gdi.h"
#include "gdi/state.h"

using namespace plat;
using namespace plat::gdi;

namespace {

bool StateUses(const DCState& s, uint16_t h) {
    return s.pen == h || s.brush == h || s.font == h || s.bitmap == h;
}

// An object is in use while a DC has it selected, or keeps it in a state saved by SaveDC (which
// RestoreDC will select again).
bool InUse(uint16_t h) {
    for (DCObject* dc : AllDCs()) {
        if (StateUses(dc->state, h)) return true;
        for (const DCState& s : dc->saved)
            if (StateUses(s, h)) return true;
    }
    return false;
}

// Monochrome rows are word aligned, as the bits of CreateBitmap are.
int MonoWidthBytes(int width) { return (width + 15) / 16 * 2; }

Surface MonoFromBits(int width, int height, const uint8_t* bits) {
    Surface s(width, height, 0);
    if (!bits) return s;
    int stride = MonoWidthBytes(width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (bits[size_t(y) * stride + x / 8] & (0x80 >> (x % 8))) s.At(x, y) = 0xFFFFFF;
    return s;
}

// 32-bit rows hold one little-endian 0x00RRGGBB value per pixel.
Surface ColorFromBits(int width, int height, const uint8_t* bits) {
    Surface s(width, height, 0);
    if (!bits) return s;
    for (size_t i = 0; i < s.pixels.size(); ++i) {
        const uint8_t* p = bits + i * 4;
        s.pixels[i] = MakePixel(p[2], p[1], p[0]);
    }
    return s;
}

template <class T>
int CopyOut(const T& value, int size, void* buffer) {
    if (!buffer) return int(sizeof(T));
    int n = std::min(size, int(sizeof(T)));
    if (n <= 0) return 0;
    std::memcpy(buffer, &value, size_t(n));
    return n;
}

int DescribeBitmap(const BitmapObject& b, int size, void* buffer) {
    BITMAP bm{};
    bm.bmWidth = b.pixels.width;
    bm.bmHeight = b.pixels.height;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = b.mono ? 1 : 32;
    bm.bmWidthBytes = b.mono ? MonoWidthBytes(bm.bmWidth) : bm.bmWidth * 4;
    return CopyOut(bm, size, buffer);
}

}  // namespace

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

BOOL DeleteObject(HGDIOBJ object) {
    HandleKind kind = Handles().KindOf(object);
    if (kind != HandleKind::Pen && kind != HandleKind::Brush && kind != HandleKind::Font &&
        kind != HandleKind::Bitmap)
        return FALSE;
    if (IsStock(object)) return TRUE;
    if (InUse(object)) return FALSE;
    RemoveObject(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
    if (auto* pen = Lookup<PenObject>(object)) {
        LOGPEN lp{UINT(pen->style), {pen->width, 0}, pen->color};
        return CopyOut(lp, size, buffer);
    }
    if (auto* brush = Lookup<BrushObject>(object)) {
        LOGBRUSH lb{UINT(brush->style), brush->color, 0};
        return CopyOut(lb, size, buffer);
    }
    if (auto* font = Lookup<FontObject>(object)) return CopyOut(font->logFont, size, buffer);
    if (auto* bitmap = Lookup<BitmapObject>(object)) return DescribeBitmap(*bitmap, size, buffer);
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
    return AddPen({style, std::clamp(width, 1, 32767), color});
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) return 0;
    return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) { return AddBrush({BS_SOLID, color}); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return 0;
    return AddBrush({int(brush->lbStyle), brush->lbColor});
}

// A bitmap compatible with the DC's device: colour for the screen and for a memory DC holding a
// colour bitmap; monochrome for a memory DC that still holds a monochrome one, as Windows does.
// A null hdc stands for the screen. A zero size gives a 1 x 1 monochrome bitmap.
// The largest bitmap made: 16,384 pixels a side and 64 million pixels (256 MB) in all. Larger
// requests fail as Windows' do when memory runs out.
static bool FitsBitmap(int width, int height) {
    return width <= 16384 && height <= 16384 && int64_t(width) * height <= (int64_t(1) << 26);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    if (width < 0 || height < 0 || !FitsBitmap(width, height)) return 0;
    bool mono = false;
    if (hdc != 0) {
        DCObject* dc = Lookup<DCObject>(hdc);
        if (!dc) return 0;
        if (!dc->screen) {
            BitmapObject* selected = Lookup<BitmapObject>(dc->state.bitmap);
            mono = selected && selected->mono;
        }
    }
    if (width == 0 || height == 0) return AddBitmap({Surface(1, 1, 0), true});
    return AddBitmap({Surface(width, height, 0), mono});
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || !FitsBitmap(width, height)) return 0;
    auto* data = static_cast<const uint8_t*>(bits);
    if (bitsPerPixel == 1) return AddBitmap({MonoFromBits(width, height, data), true});
    if (bitsPerPixel == 32) return AddBitmap({ColorFromBits(width, height, data), false});
    return 0;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return 0;
    FontObject object;
    object.logFont = *font;
    object.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddFont(std::move(object));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    LOGFONT lf{height, width, escapement, orientation, weight, italic, underline, strikeOut,
               charSet, outputPrecision, clipPrecision, quality, pitchAndFamily, {}};
    if (faceName) std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", faceName);
    return CreateFontIndirect(&lf);
}

namespace plat::gdi {

uint16_t CreateBitmapFromSurface(Surface pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return 0;
    return AddBitmap({std::move(pixels), false});
}

const Surface* BitmapPixels(uint16_t hbitmap) {
    BitmapObject* b = Lookup<BitmapObject>(hbitmap);
    return b ? &b->pixels : nullptr;
}

}  // namespace plat::gdi
