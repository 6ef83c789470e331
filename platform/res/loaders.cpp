#include "res/loaders.h"

#include <map>
#include <utility>

#include "gdi/gdi.h"
#include "res/dib.h"
#include "res/icon_file.h"
#include "res/res.h"
#include "user/user.h"
#include "win16.h"

namespace plat::res {

namespace {

// Handles already made, by the table entry they were made from.
std::map<std::pair<uint16_t, const ResourceEntry*>, uint16_t>& Loaded() {
    static std::map<std::pair<uint16_t, const ResourceEntry*>, uint16_t> loaded;
    return loaded;
}

// Looks up name, reuses a live handle made from the same entry, or decodes and registers anew.
template <class Image, class Decode, class Create, class Alive>
uint16_t LoadShared(uint16_t hinstance, ResourceType type, const char* name, Decode decode,
                    Create create, Alive alive) {
    const ResourceEntry* entry = FindResource(hinstance, type, name);
    if (!entry) return 0;
    auto key = std::make_pair(hinstance, entry);
    auto found = Loaded().find(key);
    if (found != Loaded().end() && alive(found->second)) return found->second;
    Image image;
    if (!decode(entry->data, entry->size, &image)) return 0;
    uint16_t handle = create(std::move(image));
    if (handle != 0) Loaded()[key] = handle;
    return handle;
}

}  // namespace

uint16_t LoadIconResource(uint16_t hinstance, const char* name) {
    return LoadShared<IconImage>(hinstance, ResourceType::GroupIcon, name, DecodeIconFile,
                                 user::CreateIconObject,
                                 [](uint16_t h) { return user::IconPixels(h) != nullptr; });
}

uint16_t LoadCursorResource(uint16_t hinstance, const char* name) {
    return LoadShared<CursorImage>(hinstance, ResourceType::GroupCursor, name, DecodeCursorFile,
                                   user::CreateCursorObject,
                                   [](uint16_t h) { return user::CursorPixels(h) != nullptr; });
}

void ForgetLoadedImages() { Loaded().clear(); }

}  // namespace plat::res

// The system cursors and icons are USER's; a program's own come from its instance's resources.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance == 0) return plat::user::LoadSystemCursor(name);
    return plat::res::LoadCursorResource(instance, name);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (instance == 0) return plat::user::LoadSystemIcon(name);
    return plat::res::LoadIconResource(instance, name);
}

// Each call makes a new bitmap object, which the program deletes with DeleteObject.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    const plat::res::ResourceEntry* entry = plat::res::FindResource(instance, plat::res::ResourceType::Bitmap, name);
    if (!entry) return 0;
    plat::Surface pixels;
    if (!plat::res::DecodeBitmap(entry->data, entry->size, &pixels)) return 0;
    return plat::gdi::CreateBitmapFromSurface(std::move(pixels));
}
