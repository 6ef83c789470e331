#include "gdi/raster.h"

#include "core/colors.h"
#include "core/screen.h"

namespace plat::gdi {

namespace {

// A raster operation is a truth table: bit i of the code is the result for the input bits
// that spell i. Applying it to whole pixels works bit by bit over the four (or eight) minterms.
Pixel Minterm(bool set, Pixel a) { return set ? a : 0; }

}  // namespace

Pixel ApplyRop2(int rop2, Pixel pen, Pixel dst) {
    if (rop2 == R2_COPYPEN) return pen;
    unsigned t = unsigned(rop2 - 1) & 0xF;
    Pixel p = pen, d = dst, np = ~pen, nd = ~dst;
    Pixel r = Minterm(t & 1, np & nd) | Minterm(t & 2, np & d) | Minterm(t & 4, p & nd) |
              Minterm(t & 8, p & d);
    return r & 0xFFFFFF;
}

Pixel ApplyRop3(uint8_t code, Pixel pat, Pixel src, Pixel dst) {
    Pixel r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1 << i))) continue;
        Pixel p = (i & 4) ? pat : ~pat;
        Pixel s = (i & 2) ? src : ~src;
        Pixel d = (i & 1) ? dst : ~dst;
        r |= p & s & d;
    }
    return r & 0xFFFFFF;
}

// The result depends on S when swapping the S=0 and S=1 halves of the table changes it.
bool RopUsesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
bool RopUsesPattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

Point LogicalOrigin(const DCObject& dc) {
    const DCState& s = dc.state;
    return {dc.deviceOrigin.x + s.viewportOrg.x - s.windowOrg.x,
            dc.deviceOrigin.y + s.viewportOrg.y - s.windowOrg.y};
}

Surface* TargetOf(DCObject& dc, bool* mono) {
    if (dc.screen) {
        *mono = false;
        return dc.layer ? screen::Layer(dc.layer) : &screen::Pixels();
    }
    BitmapObject* bitmap = Lookup<BitmapObject>(dc.state.bitmap);
    if (!bitmap) return nullptr;
    *mono = bitmap->mono;
    return &bitmap->pixels;
}

Region EffectiveClip(DCObject& dc, const Surface& target) {
    Region clip = dc.screen ? dc.visible : Region(target.Bounds());
    clip.Intersect(target.Bounds());
    if (dc.state.clip) clip.Intersect(*dc.state.clip);
    return clip;
}

std::optional<Canvas> OpenCanvas(uint16_t hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return std::nullopt;
    bool mono = false;
    Surface* target = TargetOf(*dc, &mono);
    if (!target) return std::nullopt;
    return std::optional<Canvas>(std::in_place, *dc, *target, mono, dc->screen);
}

Canvas::Canvas(DCObject& dc, Surface& target, bool mono, bool screen)
    : dc_(dc), target_(target), mono_(mono), screen_(screen),
      clip_(EffectiveClip(dc, target)), origin_(LogicalOrigin(dc)) {}

Canvas::~Canvas() {
    if (!screen_ || dirty_.Empty()) return;
    if (dc_.layer)
        screen::MarkLayerDirty(dc_.layer, dirty_);
    else
        screen::MarkDirty(dirty_);
}

// A monochrome target keeps white for light colours and black for dark ones.
Pixel Canvas::Map(COLORREF color) const {
    Pixel p = ColorRefToPixel(color);
    if (!mono_) return p;
    int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    return sum >= 3 * 128 ? 0xFFFFFF : 0;
}

void Canvas::Plot(int x, int y, Pixel color, int rop2) {
    if (!clip_.Contains({x, y})) return;
    Pixel& dst = target_.At(x, y);
    dst = ApplyRop2(rop2, color, dst);
    Touch({x, y, x + 1, y + 1});
}

void Canvas::Fill(const Rect& r, Pixel color, int rop2) {
    ForEachPiece(r, [&](const Rect& piece) {
        if (rop2 == R2_COPYPEN) {
            target_.Fill(piece, color);
            return;
        }
        for (int y = piece.top; y < piece.bottom; ++y)
            for (int x = piece.left; x < piece.right; ++x) {
                Pixel& dst = target_.At(x, y);
                dst = ApplyRop2(rop2, color, dst);
            }
    });
}

}  // namespace plat::gdi
