// Host cursors and the host window's icon, made from the platform's cursor and icon pictures.
#pragma once

#include <SDL.h>

#include "core/images.h"

namespace plat::host::sdl {

// Builds a host cursor for image shown at scale (1 or more). At scale 1 it is a two-colour
// cursor from the AND and XOR masks: black, white, transparent and, where the host can, inverted
// pixels. Larger scales need a colour cursor, which has no inversion: those pixels are black.
// Returns null when the host refuses the cursor.
SDL_Cursor* MakeCursor(const CursorImage& image, int scale);

// A 32-bit ARGB surface of image scaled by scale (1 or more), each pixel a square of scale x
// scale: the colour where the AND mask is 0; where it is 1, transparent over black and black
// (no inversion in a colour picture) over any other colour. Null for an empty or short image.
// The caller frees it.
SDL_Surface* MakeColorSurface(const MaskedImage& image, int scale);

}  // namespace plat::host::sdl
