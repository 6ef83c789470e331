// Block transfers: PatBlt and BitBlt with any ternary raster operation, between any two DCs,
// with the monochrome / colour conversions of Windows.
#include <utility>

#include "core/colors.h"
#include "gdi/raster.h"

using namespace plat;
using namespace plat::gdi;

namespace {

uint8_t RopCode(DWORD rop) { return uint8_t((rop >> 16) & 0xFF); }

// The pattern of the DC's brush as a pixel of the target; empty for the null brush.
std::optional<Pixel> PatternOf(Canvas& canvas) {
    const BrushObject* brush = Lookup<BrushObject>(canvas.dc().state.brush);
    if (!brush || brush->style == BS_NULL) return std::nullopt;
    return canvas.Map(brush->color);
}

// Applies code over r (target coordinates) with an optional source: source(x, y) gives the
// source pixel for a target position.
template <class Source>
void Apply(Canvas& canvas, const Rect& r, uint8_t code, Pixel pattern, Source&& source) {
    Surface& t = canvas.target();
    canvas.ForEachPiece(r, [&](const Rect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y)
            for (int x = piece.left; x < piece.right; ++x) {
                Pixel& dst = t.At(x, y);
                dst = ApplyRop3(code, pattern, source(x, y), dst);
            }
    });
}

// Raster operations that need neither source nor destination are plain fills.
bool FillFast(Canvas& canvas, const Rect& r, uint8_t code, Pixel pattern) {
    std::optional<Pixel> fill;
    if (code == 0x00) fill = 0;
    if (code == 0xFF) fill = 0xFFFFFF;
    if (code == 0xF0) fill = pattern;
    if (code == 0x0F) fill = ~pattern & 0xFFFFFF;
    if (!fill) return false;
    canvas.Fill(r, *fill, R2_COPYPEN);
    return true;
}

bool PatternBlt(Canvas& canvas, const Rect& r, uint8_t code) {
    Pixel pattern = 0;
    if (RopUsesPattern(code)) {
        std::optional<Pixel> p = PatternOf(canvas);
        if (!p) return true;  // the null brush paints nothing
        pattern = *p;
    }
    if (!FillFast(canvas, r, code, pattern))
        Apply(canvas, r, code, pattern, [](int, int) { return Pixel(0); });
    return true;
}

Rect FromExtent(int x, int y, int w, int h) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    return {x, y, x + w, y + h};
}

// Converts source pixels to the destination's kind: monochrome to colour draws 0 bits in the
// destination's text colour and 1 bits in its background colour; colour to monochrome makes
// the source DC's background colour white and everything else black.
struct Converter {
    enum class Kind { Same, MonoToColor, ColorToMono } kind = Kind::Same;
    Pixel text = 0, back = 0, srcBack = 0;

    Pixel operator()(Pixel p) const {
        switch (kind) {
            case Kind::MonoToColor: return p ? back : text;
            case Kind::ColorToMono: return p == srcBack ? 0xFFFFFF : 0;
            default: return p;
        }
    }
};

Converter MakeConverter(Canvas& dst, bool dstMono, const DCObject& src, bool srcMono) {
    Converter c;
    if (srcMono && !dstMono) {
        c.kind = Converter::Kind::MonoToColor;
        c.text = ColorRefToPixel(dst.dc().state.textColor);
        c.back = ColorRefToPixel(dst.dc().state.bkColor);
    } else if (!srcMono && dstMono) {
        c.kind = Converter::Kind::ColorToMono;
        c.srcBack = ColorRefToPixel(src.state.bkColor);
    }
    return c;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    auto canvas = OpenCanvas(hdc);
    uint8_t code = RopCode(rop);
    if (!canvas || RopUsesSource(code)) return FALSE;
    return PatternBlt(*canvas, canvas->ToTarget(FromExtent(x, y, width, height)), code);
}

// Only the part of the source area that lies on the source surface is copied; the rest of the
// destination stays as it was. The source is read into a buffer first, so a copy within one
// surface (screen to screen) may overlap.
BOOL BitBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY,
            DWORD rop) {
    auto canvas = OpenCanvas(hdst);
    if (!canvas) return FALSE;
    uint8_t code = RopCode(rop);
    if (width <= 0 || height <= 0) return TRUE;
    Rect dstRect = canvas->ToTarget({x, y, x + width, y + height});
    if (!RopUsesSource(code)) return PatternBlt(*canvas, dstRect, code);

    DCObject* src = Lookup<DCObject>(hsrc);
    bool srcMono = false;
    Surface* from = src ? TargetOf(*src, &srcMono) : nullptr;
    if (!from) return FALSE;
    Point so = LogicalOrigin(*src);
    Rect srcRect = Rect{srcX, srcY, srcX + width, srcY + height}.Offset(so.x, so.y);
    Rect readable = srcRect.Intersect(from->Bounds());
    if (readable.Empty()) return TRUE;
    int dx = dstRect.left - srcRect.left, dy = dstRect.top - srcRect.top;

    Converter convert = MakeConverter(*canvas, canvas->mono(), *src, srcMono);
    Surface buffer(readable.Width(), readable.Height());
    for (int sy = readable.top; sy < readable.bottom; ++sy)
        for (int sx = readable.left; sx < readable.right; ++sx)
            buffer.At(sx - readable.left, sy - readable.top) = convert(from->At(sx, sy));

    Pixel pattern = 0;
    if (RopUsesPattern(code)) {
        std::optional<Pixel> p = PatternOf(*canvas);
        if (!p) return TRUE;
        pattern = *p;
    }
    Rect area = readable.Offset(dx, dy);
    int bx = area.left, by = area.top;
    if (code == 0xCC) {  // SRCCOPY, the common case
        Surface& t = canvas->target();
        canvas->ForEachPiece(area, [&](const Rect& piece) {
            for (int ty = piece.top; ty < piece.bottom; ++ty)
                for (int tx = piece.left; tx < piece.right; ++tx)
                    t.At(tx, ty) = buffer.At(tx - bx, ty - by);
        });
        return TRUE;
    }
    Apply(*canvas, area, code, pattern, [&](int tx, int ty) { return buffer.At(tx - bx, ty - by); });
    return TRUE;
}
