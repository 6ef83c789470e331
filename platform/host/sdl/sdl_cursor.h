// Host cursors made from the platform's cursor pictures.
#pragma once

#include <SDL.h>

#include "core/images.h"

namespace plat::host::sdl {

// Builds a host cursor for image shown at scale (1 or more). At scale 1 it is a two-colour
// cursor from the AND and XOR masks: black, white, transparent and, where the host can, inverted
// pixels. Larger scales need a colour cursor, which has no inversion: those pixels are black.
// Returns null when the host refuses the cursor.
SDL_Cursor* MakeCursor(const CursorImage& image, int scale);

}  // namespace plat::host::sdl
