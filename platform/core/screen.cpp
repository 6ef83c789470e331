#include "core/screen.h"

namespace plat::screen {

namespace {
Surface surface;
Region dirty;
// Beyond this many rectangles the changes are presented as their bounding box: one larger copy
// is cheaper than many tiny ones.
constexpr size_t kMaxDirtyRects = 32;
}  // namespace

void Init(int width, int height) {
    surface = Surface(width, height, 0);
    dirty = Region(surface.Bounds());
}

Surface& Pixels() { return surface; }
int Width() { return surface.width; }
int Height() { return surface.height; }

void MarkDirty(const Rect& r) {
    Rect c = r.Intersect(surface.Bounds());
    if (c.Empty()) return;
    dirty.Unite(c);
    if (dirty.Rects().size() > kMaxDirtyRects) dirty = Region(dirty.Bounds());
}

void MarkAllDirty() { dirty = Region(surface.Bounds()); }

bool HasDirty() { return !dirty.Empty(); }

std::vector<Rect> TakeDirty() {
    std::vector<Rect> out = dirty.Rects();
    dirty.Clear();
    return out;
}

}  // namespace plat::screen
