// The virtual screen: one true-colour framebuffer that every window draws into, and the record of
// what changed since it was last presented to the host.
#pragma once

#include <vector>

#include "core/geometry.h"
#include "core/surface.h"

namespace plat::screen {

void Init(int width, int height);
Surface& Pixels();
int Width();
int Height();
// Notes that r (screen coordinates) changed; it is clipped to the screen.
void MarkDirty(const Rect& r);
void MarkAllDirty();
bool HasDirty();
// Returns the changed rectangles (merged where that costs little) and forgets them.
std::vector<Rect> TakeDirty();

}  // namespace plat::screen
