// The map from SDL key symbols to the platform's virtual-key codes.
#pragma once

#include <SDL.h>

namespace plat::host::sdl {

// The virtual-key code for a key, or 0 for a key the platform has no code for. Keys are found by
// their symbol in the host's layout; punctuation symbols outside the US set fall back to the key's
// position.
int VirtualKeyFor(const SDL_Keysym& key);

}  // namespace plat::host::sdl
