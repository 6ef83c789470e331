// Lines, rectangles, single pixels and the rectangle helpers (FillRect, FrameRect, InvertRect,
// DrawFocusRect), drawn as Windows draws them.
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/images.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"

using namespace plat;
using namespace plat::gdi;

namespace {

// The pixels of a line from a to b, the end point left out (so that joined lines meet without
// drawing their common point twice).
template <class F>
void WalkLine(Point a, Point b, F&& plot) {
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    Point p = a;
    while (p.x != b.x || p.y != b.y) {
        plot(p);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

// A wide pen is a square of its width centred on each point of the path; the squares are
// gathered first so that no pixel is drawn twice (which would undo an XOR).
void DrawWideLine(Canvas& canvas, Point a, Point b, int width, Pixel color, int rop2) {
    int lo = width / 2;
    Rect box{std::min(a.x, b.x) - lo, std::min(a.y, b.y) - lo, std::max(a.x, b.x) - lo + width,
             std::max(a.y, b.y) - lo + width};
    // Only the part that can show is gathered, so a huge pen costs no more memory than the
    // visible area.
    box = box.Intersect(canvas.clip().Bounds());
    if (box.Empty()) return;
    std::vector<uint8_t> mask(size_t(box.Width()) * box.Height(), 0);
    WalkLine(a, b, [&](Point p) {
        Rect square = Rect{p.x - lo, p.y - lo, p.x - lo + width, p.y - lo + width}.Intersect(box);
        for (int y = square.top; y < square.bottom; ++y)
            for (int x = square.left; x < square.right; ++x)
                mask[size_t(y - box.top) * box.Width() + (x - box.left)] = 1;
    });
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (mask[size_t(y - box.top) * box.Width() + (x - box.left)]) canvas.Plot(x, y, color, rop2);
}

Rect Normalized(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right, bottom};
}

const BrushObject* SolidBrush(uint16_t hbrush) {
    const BrushObject* brush = Lookup<BrushObject>(hbrush);
    return brush && brush->style != BS_NULL ? brush : nullptr;
}

Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The outline of r one pixel wide, each pixel once.
Region Frame(const Rect& r) {
    Region frame(r);
    frame.Subtract(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    return frame;
}

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return FALSE;
    x = Coordinate(x);
    y = Coordinate(y);
    DCState& s = canvas->dc().state;
    Point from = s.position;
    s.position = {x, y};
    const PenObject* pen = Lookup<PenObject>(s.pen);
    if (!pen || pen->style == PS_NULL) return TRUE;
    Point o = canvas->origin();
    Point a{from.x + o.x, from.y + o.y}, b{x + o.x, y + o.y};
    Pixel color = canvas->Map(pen->color);
    if (pen->width > 1)
        DrawWideLine(*canvas, a, b, pen->width, color, s.rop2);
    else
        WalkLine(a, b, [&](Point p) { canvas->Plot(p.x, p.y, color, s.rop2); });
    return TRUE;
}

// The pen's path runs along the outermost pixels, x left..right-1 and y top..bottom-1; the
// brush fills what the pen leaves inside. Without a pen the fill covers left..right-2 and
// top..bottom-2: Windows leaves the right and bottom edge for the missing outline.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return FALSE;
    const DCState& s = canvas->dc().state;
    Rect r = canvas->ToTarget(
        Normalized(Coordinate(left), Coordinate(top), Coordinate(right), Coordinate(bottom)));
    const PenObject* pen = Lookup<PenObject>(s.pen);
    bool outline = pen && pen->style != PS_NULL;
    int width = outline ? pen->width : 0;
    int lo = width / 2, hi = width - lo - 1;
    Rect inner = outline ? Rect{r.left + hi + 1, r.top + hi + 1, r.right - 1 - lo, r.bottom - 1 - lo}
                         : Rect{r.left, r.top, r.right - 1, r.bottom - 1};
    if (const BrushObject* brush = SolidBrush(s.brush); brush && !inner.Empty())
        canvas->Fill(inner, canvas->Map(brush->color), s.rop2);
    if (outline) {
        Region frame(Rect{r.left - lo, r.top - lo, r.right + hi, r.bottom + hi});
        frame.Subtract(inner);
        Pixel color = canvas->Map(pen->color);
        for (const Rect& piece : frame.Rects()) canvas->Fill(piece, color, s.rop2);
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return CLR_INVALID;
    Point o = canvas->origin();
    if (!canvas->clip().Contains({x + o.x, y + o.y})) return CLR_INVALID;
    Pixel p = canvas->Map(color);
    canvas->Plot(x + o.x, y + o.y, p, R2_COPYPEN);
    return PixelToColorRef(p);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return CLR_INVALID;
    Point o = canvas->origin();
    if (!canvas->clip().Contains({x + o.x, y + o.y})) return CLR_INVALID;
    return PixelToColorRef(canvas->target().At(x + o.x, y + o.y));
}

// Fills left..right-1 x top..bottom-1 with the brush, whatever the DC's brush and mix mode.
int FillRect(HDC hdc, LPCRECT rect, HBRUSH hbrush) {
    const BrushObject* brush = Lookup<BrushObject>(hbrush);
    auto canvas = OpenCanvas(hdc);
    if (!canvas || !rect || !brush) return 0;
    if (brush->style != BS_NULL)
        canvas->Fill(canvas->ToTarget(FromRECT(*rect)), canvas->Map(brush->color), R2_COPYPEN);
    return 1;
}

int FrameRect(HDC hdc, LPCRECT rect, HBRUSH hbrush) {
    const BrushObject* brush = Lookup<BrushObject>(hbrush);
    auto canvas = OpenCanvas(hdc);
    if (!canvas || !rect || !brush) return 0;
    Rect r = canvas->ToTarget(FromRECT(*rect));
    if (brush->style == BS_NULL || r.Empty()) return 1;
    Pixel color = canvas->Map(brush->color);
    Region frame = Frame(r);
    for (const Rect& piece : frame.Rects()) canvas->Fill(piece, color, R2_COPYPEN);
    return 1;
}

void InvertRect(HDC hdc, LPCRECT rect) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas || !rect) return;
    canvas->Fill(canvas->ToTarget(FromRECT(*rect)), 0xFFFFFF, R2_NOT);
}

// The focus rectangle inverts every other pixel of the outline, in a checkerboard fixed to the
// DC's device origin (so it looks the same wherever the window is); drawing it again restores.
void DrawFocusRect(HDC hdc, LPCRECT rect) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas || !rect) return;
    Rect r = canvas->ToTarget(FromRECT(*rect));
    if (r.Empty()) return;
    Point d = canvas->dc().deviceOrigin;
    Region frame = Frame(r);
    for (const Rect& piece : frame.Rects())
        for (int y = piece.top; y < piece.bottom; ++y)
            for (int x = piece.left; x < piece.right; ++x)
                if (((x - d.x) + (y - d.y)) % 2 == 0) canvas->Plot(x, y, 0xFFFFFF, R2_NOT);
}

namespace plat::gdi {

bool DrawMaskedImage(uint16_t hdc, int x, int y, const MaskedImage& image) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return false;
    Point o = canvas->origin();
    Rect area{x + o.x, y + o.y, x + o.x + image.width, y + o.y + image.height};
    canvas->ForEachPiece(area, [&](const Rect& piece) {
        DrawMasked(canvas->target(), image, area.left, area.top, piece);
    });
    return true;
}

}  // namespace plat::gdi
