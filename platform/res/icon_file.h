// Decoding of icon (.ico) and cursor (.cur) files: a directory of images, each a DIB with its
// AND mask. The whole file, every image in it, is first checked by the rules of
// formats/icon_directory.h, so that a file the resource compiler accepts is exactly one these
// decode; nothing is read outside the input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/images.h"

namespace plat::res {

// Picks the 32 x 32 16-colour image of an icon file, or failing that the one nearest to it in
// size and then in colour depth, and decodes it.
bool DecodeIconFile(const uint8_t* data, size_t size, IconImage* out);

// Decodes the first image of a cursor file, with the hot spot its directory entry gives.
bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage* out);

}  // namespace plat::res
