// GDI's interface for the rest of the platform, beyond the public calls: device contexts bound to
// a window's area of the screen, bitmaps made from decoded pixels, and drawing icon pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry.h"
#include "core/images.h"
#include "core/surface.h"

namespace plat::gdi {

// Creates a device context that draws on the screen. layer names what it draws on: 0 for the
// screen's framebuffer, or in seamless mode the top-level window whose layer it is
// (core/screen.h). origin is the position of the DC's logical (0, 0) on that target (a window's
// client or window origin); clip is the visible area in the target's coordinates (already
// clipped to what lies above the window). owner is the window handle that GetDC or BeginPaint
// was called for, kept so that ReleaseDC can check it. Returns the HDC, or 0 when no handle is
// left. A DC whose layer has gone draws nothing.
uint16_t CreateScreenDC(Point origin, const Region& clip, uint16_t owner, uint16_t layer = 0);
// Changes the visible area of a screen DC that is still in use (its window moved or was covered).
void SetScreenDCClip(uint16_t hdc, Point origin, const Region& clip);
// The window a screen DC was made for, or 0.
uint16_t ScreenDCOwner(uint16_t hdc);
// Releases a screen DC made by CreateScreenDC; objects selected into it stay alive.
bool ReleaseScreenDC(uint16_t hdc);

// Creates a bitmap object holding pixels (a colour bitmap of the screen's format).
uint16_t CreateBitmapFromSurface(Surface pixels);
// The pixels of a bitmap object, or null for a handle that is not a bitmap.
const Surface* BitmapPixels(uint16_t hbitmap);

// A brush of system colour index (COLOR_*), for class brushes given as COLOR_x + 1. It is a
// stock object: DeleteObject leaves it. Returns 0 for an index out of range.
uint16_t SystemColorBrush(int index);

// Draws an icon or cursor picture at logical (x, y) of hdc by the AND/XOR rule, clipped like
// every drawing of that context. Returns false for a bad handle.
bool DrawMaskedImage(uint16_t hdc, int x, int y, const MaskedImage& image);

// Text that ExtTextOut drew in a window and cut at the left or right edge of its ETO_CLIPPED
// rectangle: the rectangle (in the coordinates of the DC's device origin, for a window's client
// DC its client area), the whole text and the font it was drawn in. USER shows such text whole
// in a tip when the pointer rests on it. Drawing text into the same rectangle again replaces the
// record; text drawn whole there removes it.
struct CutText {
    Rect rect;
    std::string text;
    uint16_t font = 0;
};
// The cut text of window hwnd under point (its DC coordinates), or null.
const CutText* CutTextAt(uint16_t hwnd, Point point);
// Forgets the cut text of hwnd that area overlaps (its paint is about to draw there again), or
// with hwnd 0 everything.
void ForgetCutText(uint16_t hwnd, const Rect& area);
void ForgetCutText(uint16_t hwnd);

// Starts reading the host's font configuration and its caches of the installed faces on a
// thread of its own, so that the first text drawn does not wait for it: called at start, beside
// the host's start where the backend runs it there (core/host.h, SetBesideStart), else once the
// host is open, while the platform starts and the program builds its first screen. Called
// again, it does nothing. The first font look-up waits for it to end. Without it the first
// look-up reads them itself. The thread reads the environment: nothing may change it until the
// thread has been waited for.
void PrepareFonts();
// Waits for that thread, if it runs: a program that ends before it drew any text must not leave
// it reading the environment while its caller goes on (and perhaps changes it).
void AwaitFontPreparation();
// Whether that thread was started and not yet waited for.
bool FontPreparationPending();

// Releases every GDI object and context (stock objects are made again on first use).
void Reset();

}  // namespace plat::gdi
