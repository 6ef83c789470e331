// Drawing on a DC's target: the surface it draws on, its clip area in target coordinates, the
// logical-to-target mapping, raster operations, and the record of what changed on the screen.
// Private to the GDI module.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/state.h"

namespace plat::gdi {

// Applies a binary raster operation (R2_*) of the pen colour to a destination pixel.
Pixel ApplyRop2(int rop2, Pixel pen, Pixel dst);
// Applies the ternary raster operation code (bits 16..23 of a ROP3) to pattern, source and
// destination.
Pixel ApplyRop3(uint8_t code, Pixel pattern, Pixel source, Pixel dst);
// Whether a ROP3 code reads the source / the pattern / the destination.
bool RopUsesSource(uint8_t code);
bool RopUsesPattern(uint8_t code);

// One drawing call's view of a DC. Made by OpenCanvas; on destruction it reports the changed
// area to the screen when the target is the screen.
// Logical coordinates are 16-bit numbers, as in Windows 3.1: a value outside that range is taken
// at its end, so that no drawing walks billions of points or overflows.
inline int Coordinate(int v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); }

class Canvas {
public:
    Canvas(DCObject& dc, Surface& target, bool mono, bool screen);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    DCObject& dc() { return dc_; }
    Surface& target() { return target_; }
    bool mono() const { return mono_; }
    const Region& clip() const { return clip_; }
    // Target position of logical (0, 0).
    Point origin() const { return origin_; }
    Rect ToTarget(const Rect& logical) const { return logical.Offset(origin_.x, origin_.y); }

    // The pixel a colour draws as on this target (black or white on a monochrome one).
    Pixel Map(COLORREF color) const;
    // Sets one pixel (target coordinates) by rop2 if it lies in the clip area.
    void Plot(int x, int y, Pixel color, int rop2);
    // Fills r (target coordinates) within the clip area by rop2.
    void Fill(const Rect& r, Pixel color, int rop2);
    // Calls f(piece) for every part of r (target coordinates) inside the clip area, and counts it
    // as changed.
    template <class F>
    void ForEachPiece(const Rect& r, F&& f) {
        for (const Rect& c : clip_.Rects()) {
            Rect piece = c.Intersect(r);
            if (piece.Empty()) continue;
            f(piece);
            Touch(piece);
        }
    }
    void Touch(const Rect& r) { dirty_ = dirty_.Union(r); }

private:
    DCObject& dc_;
    Surface& target_;
    bool mono_;
    bool screen_;
    Region clip_;
    Point origin_;
    Rect dirty_;
};

// The canvas of a DC; empty for a bad handle.
std::optional<Canvas> OpenCanvas(uint16_t hdc);
// The surface a DC draws on and whether it is monochrome; null when a memory DC's bitmap is gone.
Surface* TargetOf(DCObject& dc, bool* mono);

// The clip area of a DC in target coordinates (visible area, narrowed by its own clip).
Region EffectiveClip(DCObject& dc, const Surface& target);
// Target position of the DC's logical (0, 0).
Point LogicalOrigin(const DCObject& dc);

}  // namespace plat::gdi
