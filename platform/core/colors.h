// Colour values: the 20-entry default palette behind palette-index COLORREFs, the system colour
// scheme, and the mapping of a COLORREF to a screen pixel.
#pragma once

#include <cstdint>

#include "core/surface.h"
#include "win16.h"

namespace plat {

// The default palette: index 0..19.
Pixel PaletteEntry(int index);

// Maps a COLORREF (RGB, PALETTEINDEX or PALETTERGB) to a pixel. A palette index past the
// default palette's end gives black.
Pixel ColorRefToPixel(uint32_t colorref);
// The plain RGB COLORREF of a pixel.
uint32_t PixelToColorRef(Pixel p);

// The system colour scheme, indexed by COLOR_* (0 .. COLOR_BTNHIGHLIGHT, the last index); out
// of range gives black.
Pixel SystemColor(int index);
constexpr int kSystemColorCount = COLOR_BTNHIGHLIGHT + 1;

}  // namespace plat
