// The objects behind GDI handles (pens, brushes, fonts, bitmaps and device contexts) and the
// registry that owns them. Private to the GDI module.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/geometry.h"
#include "core/handles.h"
#include "core/surface.h"
#include "win16.h"

namespace plat::gdi {

class FontInstance;

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject {
    int style = BS_SOLID;
    COLORREF color = 0;
};

struct FontObject {
    LOGFONT logFont{};
    // Resolved on first use: the sized face with its glyph cache (shared between fonts that
    // ask for the same face and size).
    std::shared_ptr<FontInstance> instance;
    bool system = false;  // the system font's bitmap face rather than a mapped face name
};

struct BitmapObject {
    Surface pixels;
    // A monochrome bitmap keeps only black (0) and white (0xFFFFFF) pixels.
    bool mono = false;
};

// Everything SaveDC keeps and RestoreDC brings back.
struct DCState {
    uint16_t pen = 0;
    uint16_t brush = 0;
    uint16_t font = 0;
    uint16_t bitmap = 0;  // memory DCs only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    Point position;
    Point windowOrg;
    Point viewportOrg;
    // The clip area set by IntersectClipRect/ExcludeClipRect, in target coordinates; none means
    // the whole visible area.
    std::optional<Region> clip;
};

struct DCObject {
    bool screen = false;
    uint16_t owner = 0;  // the window of a screen DC
    uint16_t layer = 0;  // screen DCs: the layer drawn on, 0 for the screen's framebuffer
    Point deviceOrigin;  // target position of the DC's device (0, 0)
    Region visible;      // screen DCs: what USER lets the window draw on
    DCState state;
    std::vector<DCState> saved;
};

// Looks up a live object of the given kind; null for 0, a stale handle or another kind.
template <class T>
T* Lookup(uint16_t handle);
template <>
inline PenObject* Lookup<PenObject>(uint16_t h) { return Handles().Get<PenObject>(h, HandleKind::Pen); }
template <>
inline BrushObject* Lookup<BrushObject>(uint16_t h) {
    return Handles().Get<BrushObject>(h, HandleKind::Brush);
}
template <>
inline FontObject* Lookup<FontObject>(uint16_t h) { return Handles().Get<FontObject>(h, HandleKind::Font); }
template <>
inline BitmapObject* Lookup<BitmapObject>(uint16_t h) {
    return Handles().Get<BitmapObject>(h, HandleKind::Bitmap);
}
template <>
inline DCObject* Lookup<DCObject>(uint16_t h) { return Handles().Get<DCObject>(h, HandleKind::DC); }

// Registers an object and hands out its handle (0 when the table is full; the object is then
// dropped).
uint16_t AddPen(const PenObject& pen);
uint16_t AddBrush(const BrushObject& brush);
uint16_t AddFont(FontObject font);
uint16_t AddBitmap(BitmapObject bitmap);
uint16_t AddDC(DCObject dc);
void RemoveDC(uint16_t hdc);
// Frees a pen, brush, font or bitmap (no checks: DeleteObject makes them).
void RemoveObject(uint16_t handle);

// Stock objects survive DeleteObject. The default bitmap of memory DCs is one of them.
bool IsStock(uint16_t handle);
uint16_t StockObject(int index);
uint16_t DefaultBitmap();

// Every live DC, for the checks that an object is still in use.
std::vector<DCObject*> AllDCs();

// The font a DC draws with, resolved (never null: falls back to the system font).
FontInstance& DCFont(DCObject& dc);

}  // namespace plat::gdi
