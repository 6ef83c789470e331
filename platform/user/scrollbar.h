// The standard vertical scroll bar of a window with WS_VSCROLL: its state, geometry, painting and
// mouse tracking. USER keeps one ScrollBarState per window and calls in here from the non-client
// handling of DefWindowProc; the scroll bar reports to its window with WM_VSCROLL as Windows does.
#pragma once

#include <cstdint>

#include "core/geometry.h"

namespace plat::user::scrollbar {

struct ScrollBarState {
    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
    bool shown = true;  // WS_VSCROLL windows show it until ShowScrollBar or an empty range hides it
};

// Width in pixels of a vertical scroll bar (SM_CXVSCROLL), arrow height (SM_CYVSCROLL) and the
// thumb's height (SM_CYVTHUMB).
int Width();
int ArrowHeight();
int ThumbHeight();

// Where the parts of a bar lie. Each part is a box whose one-pixel black outline it shares with
// its neighbours: the up arrow's bottom line is the shaft's first row, the thumb's outline lies
// over the arrows' lines at either end of its travel. A bar shorter than two arrows has two
// half-height arrows; a bar with no room for the thumb, or with an empty range, has none.
struct Layout {
    Rect up;
    Rect down;
    Rect shaft;           // between the arrows, outlines excluded
    bool hasThumb = false;
    Rect thumb;
    int trackTop = 0;     // the thumb's top at the minimum position
    int trackLength = 0;  // how far the thumb's top moves from minimum to maximum
};

enum class Zone { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

Layout ComputeLayout(const Rect& bar, const ScrollBarState& state);
// The part of the bar under p (screen coordinates, like the layout).
Zone HitTest(const Layout& layout, Point p);
// The thumb's top for pos, and the position a thumb whose top is at thumbTop stands for.
int ThumbTopFor(const Layout& layout, const ScrollBarState& state, int pos);
int PosForThumbTop(const Layout& layout, const ScrollBarState& state, int thumbTop);

// Paints the bar into its screen rectangle bar (screen coordinates) through hdc, a DC whose
// logical origin is the screen origin and whose clip is the window's visible area.
void Paint(uint16_t hdc, const Rect& bar, const ScrollBarState& state, bool upPressed,
           bool downPressed);

// Runs the mouse tracking of a press at screen point p inside the bar of hwnd (its screen
// rectangle bar): arrows scroll a line at once and repeat while held, the shaft pages, the thumb
// is dragged (SB_THUMBTRACK while moving, SB_THUMBPOSITION on release); every action ends with
// SB_ENDSCROLL. Returns when the button is released.
void Track(uint16_t hwnd, const Rect& bar, Point p);

}  // namespace plat::user::scrollbar

namespace plat::user {

// Provided by the window manager for the scroll bar module:
// the scroll state of hwnd's vertical bar, or null when hwnd is not a window with WS_VSCROLL.
scrollbar::ScrollBarState* VerticalScrollState(uint16_t hwnd);
// Called after the state's `shown` flag changed: USER recomputes the client area (which loses
// the bar's width while it is shown), repaints the frame and invalidates the client as needed.
void ScrollBarVisibilityChanged(uint16_t hwnd);
// Repaints just the bar of hwnd (after a position change).
void RedrawScrollBar(uint16_t hwnd);

}  // namespace plat::user
