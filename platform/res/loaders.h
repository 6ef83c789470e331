// The loaders behind LoadIcon and LoadCursor for a program's own instance, and the state they keep.
// Private to the resource module.
#pragma once

#include <cstdint>

namespace plat::res {

// The icon or cursor named name (text or MAKEINTRESOURCE) in the resources of hinstance, or 0.
// As on Windows, loading the same resource again gives the same handle while it is alive.
uint16_t LoadIconResource(uint16_t hinstance, const char* name);
uint16_t LoadCursorResource(uint16_t hinstance, const char* name);

// Forgets the handles loaded so far (USER frees the objects themselves on its reset).
void ForgetLoadedImages();

}  // namespace plat::res
