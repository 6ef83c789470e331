// The registry of GDI objects: who owns each pen, brush, font, bitmap and DC, the stock objects
// and bringing everything back to the start.
#include <array>
#include <cstdio>
#include <map>

#include "core/colors.h"
#include "gdi/gdi.h"
#include "gdi/state.h"

namespace plat::gdi {

namespace {

// Owns the objects of one kind: the map holds each one under its handle, while the handle table is
// given only the raw pointer. Add ties the two together and Remove undoes it, so a pointer got
// through the table is good only until Remove or Clear.
template <class T>
class Store {
public:
    uint16_t Add(T object, HandleKind kind) {
        // Allocated on the heap so that its address, which the table keeps, stays the same when
        // the map changes.
        auto owned = std::make_unique<T>(std::move(object));
        uint16_t h = Handles().Allocate(kind, owned.get());
        // When no handle could be allocated, the object is destroyed on return and the caller gets
        // 0.
        if (h != 0) objects_[h] = std::move(owned);
        return h;
    }
    void Remove(uint16_t h, HandleKind kind) {
        auto it = objects_.find(h);
        if (it == objects_.end()) return;
        // The table may have been reset under us; free the slot only while it is still ours.
        if (Handles().Lookup(h, kind) == it->second.get()) Handles().Free(h);
        objects_.erase(it);
    }
    // Remove erases the entry even when the slot is no longer ours, so the loop always ends.
    void Clear(HandleKind kind) {
        while (!objects_.empty()) Remove(objects_.begin()->first, kind);
    }
    std::vector<T*> All(HandleKind kind) {
        std::vector<T*> all;
        // Entries whose handle no longer leads to this object are left out.
        for (auto& [h, object] : objects_)
            if (Handles().Lookup(h, kind) == object.get()) all.push_back(object.get());
        return all;
    }

private:
    std::map<uint16_t, std::unique_ptr<T>> objects_;
};

struct Registry {
    Store<PenObject> pens;
    Store<BrushObject> brushes;
    Store<FontObject> fonts;
    Store<BitmapObject> bitmaps;
    Store<DCObject> dcs;
    // Indexed by stock object number; 0 means not made yet.
    std::array<uint16_t, SYSTEM_FIXED_FONT + 1> stock{};
    std::array<uint16_t, kSystemColorCount> systemBrushes{};
    uint16_t defaultBitmap = 0;
    // Every handle passed through MarkStock: stock objects, system colour brushes and the default
    // bitmap. DeleteObject reports success for these but leaves them alive.
    std::vector<uint16_t> stockHandles;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

uint16_t MarkStock(uint16_t h) {
    // A failed creation is not recorded, so 0 never counts as stock.
    if (h != 0) Reg().stockHandles.push_back(h);
    return h;
}

FontObject MakeFont(int height, const char* face, int weight, int pitch) {
    FontObject font;
    font.logFont.lfHeight = height;
    font.logFont.lfWeight = weight;
    font.logFont.lfPitchAndFamily = BYTE(pitch);
    // A longer face name is cut to LF_FACESIZE - 1 characters and still terminated.
    snprintf(font.logFont.lfFaceName, LF_FACESIZE, "%s", face);
    return font;
}

// Makes a new object on each call; StockObject keeps the handle so that repeated requests share
// one.
uint16_t MakeStock(int index) {
    auto brush = [](int r, int g, int b) { return AddBrush({BS_SOLID, RGB(r, g, b)}); };
    switch (index) {
        case WHITE_BRUSH: return brush(255, 255, 255);
        case LTGRAY_BRUSH: return brush(192, 192, 192);
        case GRAY_BRUSH: return brush(128, 128, 128);
        case DKGRAY_BRUSH: return brush(64, 64, 64);
        case BLACK_BRUSH: return brush(0, 0, 0);
        case NULL_BRUSH: return AddBrush({BS_NULL, 0});
        case WHITE_PEN: return AddPen({PS_SOLID, 1, RGB(255, 255, 255)});
        case BLACK_PEN: return AddPen({PS_SOLID, 1, RGB(0, 0, 0)});
        case NULL_PEN: return AddPen({PS_NULL, 1, 0});
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT: {
            FontObject font = MakeFont(16, "System", FW_BOLD, VARIABLE_PITCH | FF_SWISS);
            font.system = true;
            return AddFont(std::move(font));
        }
        case ANSI_VAR_FONT: return AddFont(MakeFont(13, "Arial", FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return AddFont(MakeFont(16, "Liberation Mono", FW_NORMAL, FIXED_PITCH | FF_MODERN));
        case DEFAULT_PALETTE: return 0;  // palettes are not objects here: the screen is true colour
        default: return 0;
    }
}

}  // namespace

uint16_t AddPen(const PenObject& pen) { return Reg().pens.Add(pen, HandleKind::Pen); }
uint16_t AddBrush(const BrushObject& brush) { return Reg().brushes.Add(brush, HandleKind::Brush); }
uint16_t AddFont(FontObject font) { return Reg().fonts.Add(std::move(font), HandleKind::Font); }
uint16_t AddBitmap(BitmapObject bitmap) {
    return Reg().bitmaps.Add(std::move(bitmap), HandleKind::Bitmap);
}
uint16_t AddDC(DCObject dc) { return Reg().dcs.Add(std::move(dc), HandleKind::DC); }
void RemoveDC(uint16_t hdc) { Reg().dcs.Remove(hdc, HandleKind::DC); }

// Checks neither stock nor use; DeleteObject does both before calling. A DC handle falls to the
// default case and is left alone, as DCs go through RemoveDC.
void RemoveObject(uint16_t h) {
    switch (Handles().KindOf(h)) {
        case HandleKind::Pen: Reg().pens.Remove(h, HandleKind::Pen); break;
        case HandleKind::Brush: Reg().brushes.Remove(h, HandleKind::Brush); break;
        case HandleKind::Font: Reg().fonts.Remove(h, HandleKind::Font); break;
        case HandleKind::Bitmap: Reg().bitmaps.Remove(h, HandleKind::Bitmap); break;
        default: break;
    }
}

bool IsStock(uint16_t handle) {
    for (uint16_t h : Reg().stockHandles)
        if (h == handle) return true;
    return false;
}

uint16_t StockObject(int index) {
    if (index < 0 || index >= int(Reg().stock.size())) return 0;
    uint16_t& slot = Reg().stock[index];
    // Made on first request, and again if the handle table has since dropped the handle. For
    // DEFAULT_PALETTE the slot stays 0.
    if (slot == 0 || Handles().KindOf(slot) == HandleKind::None) slot = MarkStock(MakeStock(index));
    return slot;
}

uint16_t DefaultBitmap() {
    uint16_t& h = Reg().defaultBitmap;
    // Being monochrome, it makes CreateCompatibleBitmap return monochrome bitmaps for a memory DC
    // that has it selected.
    if (h == 0 || !Lookup<BitmapObject>(h)) h = MarkStock(AddBitmap({Surface(1, 1, 0), true}));
    return h;
}

std::vector<DCObject*> AllDCs() { return Reg().dcs.All(HandleKind::DC); }

uint16_t SystemColorBrush(int index) {
    if (index < 0 || index >= kSystemColorCount) return 0;
    uint16_t& h = Reg().systemBrushes[index];
    // The colour is read only when the brush is made; later calls return the same brush.
    if (h == 0 || !Lookup<BrushObject>(h))
        h = MarkStock(AddBrush({BS_SOLID, PixelToColorRef(SystemColor(index))}));
    return h;
}

void Reset() {
    Registry& reg = Reg();
    // DCs go first, since their states name the other objects by handle.
    reg.dcs.Clear(HandleKind::DC);
    reg.pens.Clear(HandleKind::Pen);
    reg.brushes.Clear(HandleKind::Brush);
    reg.fonts.Clear(HandleKind::Font);
    reg.bitmaps.Clear(HandleKind::Bitmap);
    // Clear removed the stock objects too, so the remembered handles must go. If stockHandles kept
    // an old number that was later given to an ordinary pen, DeleteObject would return TRUE
    // without deleting it.
    reg.stock.fill(0);
    reg.systemBrushes.fill(0);
    reg.defaultBitmap = 0;
    reg.stockHandles.clear();
    ForgetCutText(0);
}

}  // namespace plat::gdi
