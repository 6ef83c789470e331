// Device contexts: making and freeing them, selecting objects, the drawing attributes, SaveDC /
// RestoreDC, the clip area and the logical origin.
#include "core/colors.h"
#include "core/screen.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/state.h"

using namespace plat;
using namespace plat::gdi;

namespace {

// A memory DC starts on the shared default bitmap, a screen DC with no bitmap. The clip stays
// unset, which means no clipping by the program until OwnClip makes one.
DCState DefaultState(bool memory) {
    DCState s;
    s.pen = StockObject(BLACK_PEN);
    s.brush = StockObject(WHITE_BRUSH);
    s.font = StockObject(SYSTEM_FONT);
    s.bitmap = memory ? DefaultBitmap() : 0;
    return s;
}

// Keeps the low 16 bits of each coordinate, x in the low word: (5, -1) packs to 0xFFFF0005.
DWORD PackPoint(Point p) { return DWORD(MAKELONG(p.x, p.y)); }

// Whether a DC other than self holds the bitmap, now or in a saved state.
bool BitmapHeldElsewhere(uint16_t bitmap, const DCObject* self) {
    if (bitmap == DefaultBitmap()) return false;  // shared by every fresh memory DC
    for (DCObject* dc : AllDCs()) {
        if (dc == self) continue;
        if (dc->state.bitmap == bitmap) return true;
        // Saved states count because RestoreDC could bring the bitmap back and leave two DCs
        // drawing on it.
        for (const DCState& s : dc->saved)
            if (s.bitmap == bitmap) return true;
    }
    return false;
}

uint16_t Swap(uint16_t& slot, uint16_t value) {
    uint16_t old = slot;
    slot = value;
    return old;
}

// Classifies by the number of rectangles in the region, so an area that takes two or more is
// complex.
int RegionKind(const Region& r) {
    if (r.Empty()) return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The DC's own clip area, made explicit so that it can be narrowed. It starts as everything:
// the visible area and the target's bounds apply on top of it at every drawing.
Region& OwnClip(DCObject& dc) {
    if (!dc.state.clip) dc.state.clip = Region(Rect{-32768, -32768, 32767, 32767});
    return *dc.state.clip;
}

// Reports on what can really be drawn, not just the program's own clip; a DC without a target
// surface counts as an empty region.
int CurrentClipKind(DCObject& dc) {
    bool mono = false;
    Surface* target = TargetOf(dc, &mono);
    return target ? RegionKind(EffectiveClip(dc, *target)) : NULLREGION;
}

// The result is fixed in target coordinates, so a clip built from it stays put when the program
// later changes the window or viewport origin.
Rect LogicalToTarget(const DCObject& dc, int left, int top, int right, int bottom) {
    Point o = LogicalOrigin(dc);
    return Rect{left, top, right, bottom}.Offset(o.x, o.y);
}

}  // namespace

// The given DC is only checked for validity, and 0 is accepted; none of its attributes are copied
// to the new one.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != 0 && !Lookup<DCObject>(hdc)) return 0;
    DCObject dc;
    dc.state = DefaultState(true);
    return AddDC(std::move(dc));
}

// Screen DCs are refused here and go through ReleaseScreenDC, which in turn refuses memory DCs.
BOOL DeleteDC(HDC hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || dc->screen) return FALSE;
    RemoveDC(hdc);
    return TRUE;
}

// Returns the new depth of the stack, which is the level to give RestoreDC; 0 is left to mean
// failure.
int SaveDC(HDC hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

// saved > 0 names a level returned by SaveDC; a negative value counts back from the latest.
BOOL RestoreDC(HDC hdc, int saved) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return FALSE;
    int count = int(dc->saved.size());
    // With three states saved, -1 gives 3 - 1 + 1 = 3, the latest, and -3 gives 1. Both 0 and -4
    // fall outside the range and fail without changing the DC.
    int level = saved < 0 ? count + saved + 1 : saved;
    if (level < 1 || level > count) return FALSE;
    dc->state = dc->saved[size_t(level - 1)];
    // Drops the restored level along with those above it, so restoring level 1 of three empties
    // the stack and that level cannot be used again.
    dc->saved.resize(size_t(level - 1));
    return TRUE;
}

// The kind of the handle picks the slot, and the object it replaces is returned so that the caller
// can select it back. A result of 0 means nothing was changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    DCState& s = dc->state;
    switch (Handles().KindOf(object)) {
        case HandleKind::Pen: return Swap(s.pen, object);
        case HandleKind::Brush: return Swap(s.brush, object);
        case HandleKind::Font: return Swap(s.font, object);
        case HandleKind::Bitmap:
            // The DC itself is left out of the search, so it may select again a bitmap that it
            // already holds or has in a saved state.
            if (dc->screen || BitmapHeldElsewhere(object, dc)) return 0;
            return Swap(s.bitmap, object);
        default: return 0;
    }
}

// Besides text, BitBlt uses this colour of the destination DC for the 0 bits of a monochrome
// source.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->state.textColor;
    dc->state.textColor = color;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

// BitBlt reads this from the destination for the 1 bits of a monochrome source, and from a colour
// source to decide which pixels turn white on a monochrome destination.
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->state.bkColor;
    dc->state.bkColor = color;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

// An unknown mode leaves the old one in force; 0 can signal failure because neither valid mode has
// that value.
int SetBkMode(HDC hdc, int mode) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int old = dc->state.bkMode;
    dc->state.bkMode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    return dc ? dc->state.bkMode : 0;
}

// LineTo and Rectangle draw with this mode, while FillRect and FrameRect ignore it.
int SetROP2(HDC hdc, int mode) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
    int old = dc->state.rop2;
    dc->state.rop2 = mode;
    return old;
}

// The screen is true colour, so every colour is its own nearest; a monochrome memory DC has
// only black and white.
COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return CLR_INVALID;
    return PixelToColorRef(canvas->Map(color));
}

// The DC only has to be valid: a memory DC gets the screen's answers, even with a monochrome
// bitmap selected. An index not listed gives 0.
int GetDeviceCaps(HDC hdc, int index) {
    if (!Lookup<DCObject>(hdc)) return 0;
    switch (index) {
        case HORZRES: return screen::Width();
        case VERTRES: return screen::Height();
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return 20;  // the default palette that palette-index colours refer to
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
    }
}

// Can only narrow the clip. To widen it again, a program restores a state saved earlier.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return ERROR;
    OwnClip(*dc).Intersect(LogicalToTarget(*dc, left, top, right, bottom));
    return CurrentClipKind(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return ERROR;
    OwnClip(*dc).Subtract(LogicalToTarget(*dc, left, top, right, bottom));
    return CurrentClipKind(*dc);
}

// Gives the bounds of the effective clip in logical coordinates, undoing the origin that drawing
// adds.
int GetClipBox(HDC hdc, LPRECT rect) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || !rect) return ERROR;
    bool mono = false;
    Surface* target = TargetOf(*dc, &mono);
    Region clip = target ? EffectiveClip(*dc, *target) : Region();
    Point o = LogicalOrigin(*dc);
    Rect box = clip.Bounds().Offset(-o.x, -o.y);
    // Without this, the origin's offset could show in the box of an empty clip.
    if (clip.Empty()) box = {};
    *rect = {box.left, box.top, box.right, box.bottom};
    return RegionKind(clip);
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    Point old = dc->state.windowOrg;
    dc->state.windowOrg = {x, y};
    return PackPoint(old);
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    Point old = dc->state.viewportOrg;
    dc->state.viewportOrg = {x, y};
    return PackPoint(old);
}

// The position is kept in logical coordinates and LineTo adds the origin when it draws, so an
// origin changed in between moves the start of the line as well.
DWORD MoveTo(HDC hdc, int x, int y) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    Point old = dc->state.position;
    // LineTo passes its end point through Coordinate too, so the stored position follows one rule
    // whichever of them set it.
    dc->state.position = {Coordinate(x), Coordinate(y)};
    return PackPoint(old);
}

DWORD GetCurrentPosition(HDC hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    return dc ? PackPoint(dc->state.position) : 0;
}

namespace plat::gdi {

// The screen flag set here is what makes DeleteDC and the selection of bitmaps refuse this DC.
uint16_t CreateScreenDC(Point origin, const Region& clip, uint16_t owner, uint16_t layer) {
    DCObject dc;
    dc.screen = true;
    dc.owner = owner;
    dc.layer = layer;
    dc.deviceOrigin = origin;
    dc.visible = clip;
    dc.state = DefaultState(false);
    return AddDC(std::move(dc));
}

// A clip set by the program moves with the window, so it stays on the same part of it.
void SetScreenDCClip(uint16_t hdc, Point origin, const Region& clip) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || !dc->screen) return;
    // The shift must be taken before deviceOrigin is overwritten below: a window going from x 100
    // to 130 moves its clips by 30.
    int dx = origin.x - dc->deviceOrigin.x, dy = origin.y - dc->deviceOrigin.y;
    if (dc->state.clip) dc->state.clip->Offset(dx, dy);
    // Saved clips move as well, or RestoreDC would bring back one that lies where the window used
    // to be.
    for (DCState& s : dc->saved)
        if (s.clip) s.clip->Offset(dx, dy);
    dc->deviceOrigin = origin;
    dc->visible = clip;
}

// A result of 0 covers an invalid handle and a memory DC alike.
uint16_t ScreenDCOwner(uint16_t hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    return dc && dc->screen ? dc->owner : 0;
}

bool ReleaseScreenDC(uint16_t hdc) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || !dc->screen) return false;
    RemoveDC(hdc);
    return true;
}

}  // namespace plat::gdi
