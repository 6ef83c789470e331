// The virtual screen: the coordinate space every window lives in, and the pixels the windows draw
// into, with the record of what changed since they were last presented to the host.
//
// The screen comes in one of two modes. In screen mode it is one true-colour framebuffer that
// every window draws into and that the host shows whole. In seamless mode each top-level window
// has a layer of its own, a surface the size of the window, into which the window and its
// children draw with the top-level window's top-left corner as (0, 0); the host shows every layer
// as a window of its own, and the screen itself has no pixels (Pixels() is empty).
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "core/surface.h"

namespace plat::screen {

enum class Mode : uint8_t { Screen, Seamless };

void Init(int width, int height, Mode mode = Mode::Screen);
Mode CurrentMode();
inline bool Seamless() { return CurrentMode() == Mode::Seamless; }
int Width();
int Height();

// --- screen mode: the one framebuffer ---
Surface& Pixels();
// Notes that r (screen coordinates) changed; it is clipped to the screen.
void MarkDirty(const Rect& r);
void MarkAllDirty();
bool HasDirty();
// Returns the changed rectangles (merged where that costs little) and forgets them.
std::vector<Rect> TakeDirty();

// --- seamless mode: one layer per top-level window, named by its window handle ---
// The layer of window, made when it has none, resized to width x height when its size differs:
// the part that the old and new sizes share keeps its pixels, the rest starts black. A new or
// resized layer counts as changed all over.
Surface& LayerFor(uint16_t window, int width, int height);
// The layer of window, or null when it has none.
Surface* Layer(uint16_t window);
// Notes that r (layer coordinates) of window's layer changed; clipped to the layer.
void MarkLayerDirty(uint16_t window, const Rect& r);
void MarkLayerAllDirty(uint16_t window);
// Returns the changed rectangles of a layer and forgets them.
std::vector<Rect> TakeLayerDirty(uint16_t window);
// Drops every layer whose window is not in keep.
void KeepLayers(const std::vector<uint16_t>& keep);

}  // namespace plat::screen
