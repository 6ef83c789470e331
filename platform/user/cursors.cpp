// Cursor and icon objects: the system ones drawn here, the program's own made by the resource
// module from its files, and showing a cursor on the host.
#include <cmath>
#include <map>
#include <memory>

#include "core/handles.h"
#include "core/host.h"
#include "gdi/gdi.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

namespace {

// Cursor and icon images are owned by the maps of one shared Objects, while the handle table holds
// plain pointers to them; a handle must therefore be freed before its image is erased. System
// images are drawn on first request from rows of text, disks and boxes, and the two system maps
// remember which handle each id got. Images made elsewhere enter through CreateIconObject and
// CreateCursorObject and share the same maps. SetCursorHandle records the current cursor in
// UserState and passes its picture to the host, if one is installed.
struct Objects {
    std::map<uint16_t, std::unique_ptr<IconImage>> icons;
    std::map<uint16_t, std::unique_ptr<CursorImage>> cursors;
    std::map<uintptr_t, uint16_t> systemIcons;
    std::map<uintptr_t, uint16_t> systemCursors;
};

Objects& Obj() {
    static Objects objects;
    return objects;
}

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

// A picture from rows of text: 'X' black, '.' white, anything else transparent.
void Paint(MaskedImage& image, int x0, int y0, const char* const* rows, int count) {
    for (int y = 0; y < count; ++y)
        for (int x = 0; rows[y][x]; ++x) {
            char c = rows[y][x];
            if (c != 'X' && c != '.') continue;
            // Pixels are stored row by row from the top. In an image 32 wide, the first character
            // of a picture placed at (10, 9) lands at 9 * 32 + 10 = 298. Nothing is clipped, so
            // the rows must fit inside the image from that corner.
            size_t i = size_t(y0 + y) * size_t(image.width) + size_t(x0 + x);
            image.andMask[i] = 0;
            image.color[i] = c == 'X' ? kBlack : kWhite;
        }
}

// A mask value of 1 means transparent and 0 means that the colour shows, so the new image is
// wholly transparent. The drawing functions have to clear the mask of each pixel they set.
MaskedImage Blank(int size) {
    MaskedImage m;
    m.width = m.height = size;
    m.andMask.assign(size_t(size) * size, 1);
    m.color.assign(size_t(size) * size, 0);
    return m;
}

constexpr const char* kArrow[] = {
    "X",           "XX",          "X.X",         "X..X",        "X...X",
    "X....X",      "X.....X",     "X......X",    "X.......X",   "X........X",
    "X.....XXXXX", "X..X..X",     "X.X X..X",    "XX  X..X",    "X    X..X",
    "     X..X",   "      X..X",  "      X..X",  "       XX",
};
constexpr const char* kIBeam[] = {
    "XXX XXX", "   X", "   X", "   X", "   X", "   X", "   X", "   X",
    "   X",    "   X", "   X", "   X", "   X", "   X", "   X", "XXX XXX",
};
constexpr const char* kHourglass[] = {
    "XXXXXXXXXXX", "X.........X", " X.......X", "  X.....X", "   X...X", "    X.X",
    "     X",      "    X.X",     "   X...X",   "  X..X..X", " X..XXX..X", "X..XXXXX..X",
    "XXXXXXXXXXX",
};
constexpr const char* kUpArrow[] = {
    "    X", "   X.X", "  X...X", " X.....X", "XXXX.XXXX", "   X.X", "   X.X", "   X.X",
    "   X.X", "   X.X", "   XXX",
};

CursorImage MakeCursor(const char* const* rows, int count, int hotX, int hotY, int x0 = 0,
                       int y0 = 0) {
    CursorImage c;
    // Only the MaskedImage part of the cursor is assigned; the cast to the base type keeps this
    // from touching the hot spot.
    static_cast<MaskedImage&>(c) = Blank(GetSystemMetrics(SM_CXCURSOR));
    Paint(c, x0, y0, rows, count);
    c.hotX = hotX;
    c.hotY = hotY;
    return c;
}

CursorImage CrossCursor() {
    CursorImage c;
    static_cast<MaskedImage&>(c) = Blank(GetSystemMetrics(SM_CXCURSOR));
    for (int i = 4; i < 27; ++i) {
        for (int j : {15, 16}) {
            // Clearing the mask is enough for a black bar, since Blank has set every colour to 0.
            // The bars are two pixels thick and run from 4 to 26, with the hot spot at 15 on both.
            c.andMask[size_t(j) * 32 + size_t(i)] = 0;
            c.andMask[size_t(i) * 32 + size_t(j)] = 0;
        }
    }
    c.hotX = c.hotY = 15;
    return c;
}

CursorImage SystemCursor(uintptr_t id) {
    switch (id) {
        case 32513: return MakeCursor(kIBeam, 16, 3, 8, 12, 8);
        case 32514: return MakeCursor(kHourglass, 13, 5, 6, 10, 9);
        case 32516: return MakeCursor(kUpArrow, 11, 4, 0, 11, 10);
        case 32515:
        case 32640:
        case 32642:
        case 32643:
        case 32644:
        case 32645: return CrossCursor();
        // An id without a picture of its own gets the arrow, so a request for an unknown system
        // cursor still yields an image.
        default: return MakeCursor(kArrow, 19, 0, 0);
    }
}

void Disk(IconImage& icon, Pixel color) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre of pixels 0 to 31 is 15.5. In row 15, x = 1 is 14.51 away and stays
            // transparent, x = 2 is 13.51 away and becomes the black rim, and x = 3 at 12.51 takes
            // the colour.
            double d = std::hypot(x - 15.5, y - 15.5);
            if (d > 14.5) continue;
            size_t i = size_t(y) * 32 + size_t(x);
            icon.andMask[i] = 0;
            icon.color[i] = d > 13.5 ? kBlack : color;
        }
}

// The right and bottom edges are exclusive: {14, 8, 18, 19} fills columns 14 to 17 and rows 8 to
// 18. A later box paints over an earlier one.
void Box(IconImage& icon, const Rect& r, Pixel color) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            size_t i = size_t(y) * 32 + size_t(x);
            icon.andMask[i] = 0;
            icon.color[i] = color;
        }
}

// The application icon is a small framed window with a caption; the message icons are disks
// with a white mark: stop (red), question (green), exclamation (yellow), information (blue).
IconImage SystemIcon(uintptr_t id) {
    IconImage icon;
    static_cast<MaskedImage&>(icon) = Blank(32);
    switch (id) {
        case 32513: Disk(icon, MakePixel(255, 0, 0)); Box(icon, {9, 14, 23, 18}, kWhite); break;
        case 32514: Disk(icon, MakePixel(0, 128, 0)); Box(icon, {14, 8, 18, 19}, kWhite); Box(icon, {14, 21, 18, 25}, kWhite); break;
        case 32515: Disk(icon, MakePixel(255, 255, 0)); Box(icon, {14, 7, 18, 19}, kBlack); Box(icon, {14, 21, 18, 25}, kBlack); break;
        case 32516: Disk(icon, MakePixel(0, 0, 255)); Box(icon, {14, 7, 18, 11}, kWhite); Box(icon, {14, 13, 18, 25}, kWhite); break;
        default:
            // The two boxes that follow leave a black frame one pixel wide, and row 10 stays black
            // as the line between caption and client area.
            Box(icon, {2, 4, 30, 28}, kBlack);
            Box(icon, {3, 5, 29, 10}, MakePixel(164, 200, 240));
            Box(icon, {3, 11, 29, 27}, kWhite);
            break;
    }
    return icon;
}

}  // namespace

uint16_t CreateIconObject(IconImage image) {
    auto owned = std::make_unique<IconImage>(std::move(image));
    // The handle table is given the address first; moving the unique_ptr into the map does not
    // change it. If no handle is left, the image is freed on return and the caller gets 0.
    uint16_t h = Handles().Allocate(HandleKind::Icon, owned.get());
    if (h) Obj().icons[h] = std::move(owned);
    return h;
}

uint16_t CreateCursorObject(CursorImage image) {
    auto owned = std::make_unique<CursorImage>(std::move(image));
    uint16_t h = Handles().Allocate(HandleKind::Cursor, owned.get());
    if (h) Obj().cursors[h] = std::move(owned);
    return h;
}

const IconImage* IconPixels(uint16_t hicon) { return Handles().Get<IconImage>(hicon, HandleKind::Icon); }

const CursorImage* CursorPixels(uint16_t hcursor) {
    return Handles().Get<CursorImage>(hcursor, HandleKind::Cursor);
}

uint16_t LoadSystemCursor(const char* name) {
    if (!IS_INTRESOURCE(name)) return 0;
    const uintptr_t id = uintptr_t(name);
    // The first request for an id creates an entry of 0. An entry whose handle no longer leads to
    // a cursor is drawn again, and a failed creation leaves 0, so the next request tries once
    // more.
    uint16_t& h = Obj().systemCursors[id];
    if (!CursorPixels(h)) h = CreateCursorObject(SystemCursor(id));
    return h;
}

uint16_t LoadSystemIcon(const char* name) {
    if (!IS_INTRESOURCE(name)) return 0;
    const uintptr_t id = uintptr_t(name);
    uint16_t& h = Obj().systemIcons[id];
    if (!IconPixels(h)) h = CreateIconObject(SystemIcon(id));
    return h;
}

uint16_t ArrowCursor() { return LoadSystemCursor(IDC_ARROW); }

void SetCursorHandle(uint16_t hcursor) {
    // Setting the same cursor again does not reach the host.
    if (State().cursor == hcursor) return;
    State().cursor = hcursor;
    if (host::Installed()) host::Current().SetCursor(CursorPixels(hcursor));
}

// Handles are freed while the images still exist, and only if they still lead to these images. The
// system maps are emptied too, so that the arrow CreateDesktop asks for after a reset is a new
// object. The cursor in UserState is not touched here; Reset has already replaced that state.
void ResetCursorsAndIcons() {
    Objects& o = Obj();
    for (auto& [h, image] : o.icons)
        if (Handles().Lookup(h, HandleKind::Icon) == image.get()) Handles().Free(h);
    for (auto& [h, image] : o.cursors)
        if (Handles().Lookup(h, HandleKind::Cursor) == image.get()) Handles().Free(h);
    o.icons.clear();
    o.cursors.clear();
    o.systemIcons.clear();
    o.systemCursors.clear();
    if (host::Installed()) host::Current().SetCursor(nullptr);
}

namespace {

// The tables are keyed by id, so a handle has to be searched for among the values. System objects
// are shared by everyone who loads the same id, which is why the destroy functions refuse them.
bool IsSystemObject(const std::map<uintptr_t, uint16_t>& table, uint16_t h) {
    for (auto& [id, handle] : table)
        if (handle == h) return true;
    return false;
}

}  // namespace

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

BOOL DestroyCursor(HCURSOR cursor) {
    auto& cursors = Obj().cursors;
    auto it = cursors.find(cursor);
    if (it == cursors.end() || !CursorPixels(cursor) || IsSystemObject(Obj().systemCursors, cursor))
        return FALSE;
    // The current cursor is taken off the host before its image is freed, so that the state does
    // not keep a handle to a destroyed object.
    if (State().cursor == cursor) SetCursorHandle(0);
    Handles().Free(cursor);
    cursors.erase(it);
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    auto& icons = Obj().icons;
    auto it = icons.find(icon);
    if (it == icons.end() || !IconPixels(icon) || IsSystemObject(Obj().systemIcons, icon)) return FALSE;
    Handles().Free(icon);
    icons.erase(it);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const IconImage* image = IconPixels(icon);
    if (!image) return FALSE;
    return gdi::DrawMaskedImage(hdc, x, y, *image) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = State().cursor;
    // A handle that is no cursor changes nothing, and the return value is the current cursor just
    // as on success. 0 is accepted and means no cursor.
    if (cursor != 0 && !CursorPixels(cursor)) return old;
    SetCursorHandle(cursor);
    return old;
}
