/*
 * Keeps pixels together with a region of what changed in them: one framebuffer in screen mode, a
 * map of layers keyed by window handle in seamless mode. Callers write to a surface and mark what
 * they changed; taking the rectangles empties the record. Init comes first, since it sets mode and
 * size and drops all layers.
 */
#include "core/screen.h"

#include <algorithm>
#include <map>

namespace plat::screen {

namespace {

// Pixels and what changed of them: the screen's framebuffer or one window's layer.
struct Canvas {
    Surface pixels;
    Region dirty;

    void Mark(const Rect& r);
};

Mode mode = Mode::Screen;
int width = 0;
int height = 0;
Canvas framebuffer;
std::map<uint16_t, Canvas> layers;

// Beyond this many rectangles the changes are presented as their bounding box: one larger copy
// is cheaper than many tiny ones.
constexpr size_t kMaxDirtyRects = 32;

// A rectangle wholly outside the pixels adds nothing. Once the region holds more than 32
// rectangles it becomes its bounding box, which may cover unchanged pixels.
void Canvas::Mark(const Rect& r) {
    Rect c = r.Intersect(pixels.Bounds());
    if (c.Empty()) return;
    dirty.Unite(c);
    if (dirty.Rects().size() > kMaxDirtyRects) dirty = Region(dirty.Bounds());
}

std::vector<Rect> Take(Region& dirty) {
    std::vector<Rect> out = dirty.Rects();
    dirty.Clear();
    return out;
}

}  // namespace

void Init(int w, int h, Mode m) {
    mode = m;
    width = w;
    height = h;
    layers.clear();
    // A seamless screen is only coordinates: its pixels are the layers'.
    framebuffer.pixels = m == Mode::Screen ? Surface(w, h, 0) : Surface();
    framebuffer.dirty = Region(framebuffer.pixels.Bounds());
}

Mode CurrentMode() { return mode; }
int Width() { return width; }
int Height() { return height; }

Surface& Pixels() { return framebuffer.pixels; }
void MarkDirty(const Rect& r) { framebuffer.Mark(r); }
void MarkAllDirty() { framebuffer.dirty = Region(framebuffer.pixels.Bounds()); }
bool HasDirty() { return !framebuffer.dirty.Empty(); }
std::vector<Rect> TakeDirty() { return Take(framebuffer.dirty); }

// The returned reference holds while the layer is kept, as std::map does not move its entries, but
// a resize replaces the pixel buffer, so pointers into the old rows are lost.
Surface& LayerFor(uint16_t window, int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    auto [it, fresh] = layers.try_emplace(window);
    Canvas& layer = it->second;
    if (fresh || layer.pixels.width != w || layer.pixels.height != h) {
        Surface resized(w, h, 0);
        // Rows are copied singly because the two widths can differ. From 100x50 to 80x60, 50 rows
        // of 80 pixels are kept and the ten new rows stay 0.
        const Rect shared = layer.pixels.Bounds().Intersect(resized.Bounds());
        for (int y = shared.top; y < shared.bottom; ++y)
            std::copy_n(&layer.pixels.pixels[size_t(y) * layer.pixels.width], shared.Width(),
                        &resized.pixels[size_t(y) * w]);
        layer.pixels = std::move(resized);
        layer.dirty = Region(layer.pixels.Bounds());
    }
    return layer.pixels;
}

Surface* Layer(uint16_t window) {
    auto it = layers.find(window);
    return it == layers.end() ? nullptr : &it->second.pixels;
}

void MarkLayerDirty(uint16_t window, const Rect& r) {
    if (auto it = layers.find(window); it != layers.end()) it->second.Mark(r);
}

void MarkLayerAllDirty(uint16_t window) {
    if (auto it = layers.find(window); it != layers.end())
        it->second.dirty = Region(it->second.pixels.Bounds());
}

std::vector<Rect> TakeLayerDirty(uint16_t window) {
    auto it = layers.find(window);
    return it == layers.end() ? std::vector<Rect>{} : Take(it->second.dirty);
}

// Dropping a layer ends every Surface pointer or reference to it and discards its untaken changes.
void KeepLayers(const std::vector<uint16_t>& keep) {
    std::erase_if(layers, [&](const auto& entry) {
        return std::find(keep.begin(), keep.end(), entry.first) == keep.end();
    });
}

}  // namespace plat::screen
