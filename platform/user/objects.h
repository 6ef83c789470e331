// USER objects that other modules of the platform create: cursors and icons from decoded images.
#pragma once

#include <cstdint>

#include "core/images.h"

namespace plat::user {

// Registers a decoded icon or cursor and returns its handle (HICON / HCURSOR), 0 on failure.
uint16_t CreateIconObject(IconImage image);
uint16_t CreateCursorObject(CursorImage image);
const IconImage* IconPixels(uint16_t hicon);
const CursorImage* CursorPixels(uint16_t hcursor);

// Installs the loaders that LoadIcon and LoadCursor use for a non-null instance (the program's
// resources). name may be a MAKEINTRESOURCE value; the loaders return 0 when nothing is found.
void SetResourceLoaders(uint16_t (*icon)(uint16_t hinstance, const char* name),
                        uint16_t (*cursor)(uint16_t hinstance, const char* name));

}  // namespace plat::user
