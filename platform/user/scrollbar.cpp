// The standard vertical scroll bar: geometry, painting, mouse tracking and the scroll-bar calls
// of the public interface. The state itself lives in the window manager.
#include "user/scrollbar.h"

#include <algorithm>
#include <cstdint>

#include "core/colors.h"
#include "user/state.h"
#include "win16.h"

namespace plat::user::scrollbar {

namespace {

constexpr int kWidth = 17;
// The most an arrow takes: ComputeLayout gives each arrow half the bar when the bar is under 34
// pixels high.
constexpr int kArrowHeight = 17;
// The thumb has this height whatever the range, so only its top row carries the position.
constexpr int kThumbHeight = 17;

// The arrows and the shaft repeat first after kFirstRepeatMs, then every kRepeatMs while held.
constexpr UINT kRepeatTimer = 0xFE01;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The brushes one paint pass needs, made from the system colours and released at the end.
class Palette {
public:
    Palette()
        : face_(Make(COLOR_BTNFACE)),
          shadow_(Make(COLOR_BTNSHADOW)),
          light_(Make(COLOR_BTNHIGHLIGHT)),
          shaft_(Make(COLOR_SCROLLBAR)),
          frame_(Make(COLOR_WINDOWFRAME)) {}
    ~Palette() {
        for (HBRUSH b : {face_, shadow_, light_, shaft_, frame_}) DeleteObject(b);
    }
    // The destructor deletes the brushes, so a copy would delete the same handles a second time.
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;

    HBRUSH face() const { return face_; }
    HBRUSH shadow() const { return shadow_; }
    HBRUSH light() const { return light_; }
    HBRUSH shaft() const { return shaft_; }
    HBRUSH frame() const { return frame_; }

private:
    static HBRUSH Make(int index) { return CreateSolidBrush(GetSysColor(index)); }
    HBRUSH face_, shadow_, light_, shaft_, frame_;
};

void Fill(HDC hdc, const Rect& r, HBRUSH brush) {
    if (r.Empty()) return;
    RECT rc = ToRECT(r);
    FillRect(hdc, &rc, brush);
}

// Right and bottom are exclusive, so the last row and column drawn are bottom - 1 and right - 1.
void Outline(HDC hdc, const Rect& r, HBRUSH brush) {
    Fill(hdc, {r.left, r.top, r.right, r.top + 1}, brush);
    Fill(hdc, {r.left, r.bottom - 1, r.right, r.bottom}, brush);
    Fill(hdc, {r.left, r.top, r.left + 1, r.bottom}, brush);
    Fill(hdc, {r.right - 1, r.top, r.right, r.bottom}, brush);
}

// A black-outlined button box. Raised: one pixel of highlight at the top and left, two of shadow
// at the bottom and right. Pressed: flat, with one pixel of shadow at the top and left.
void DrawButtonBox(HDC hdc, const Rect& box, bool pressed, const Palette& pal) {
    Outline(hdc, box, pal.frame());
    Rect in{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (in.Empty()) return;
    Fill(hdc, in, pal.face());
    if (pressed) {
        Fill(hdc, {in.left, in.top, in.right, in.top + 1}, pal.shadow());
        Fill(hdc, {in.left, in.top, in.left + 1, in.bottom}, pal.shadow());
        return;
    }
    // The shadow takes both far corners: the highlight lines below stop two pixels short of the
    // right and bottom edges.
    Fill(hdc, {in.left, in.bottom - 2, in.right, in.bottom}, pal.shadow());
    Fill(hdc, {in.right - 2, in.top, in.right, in.bottom}, pal.shadow());
    Fill(hdc, {in.left, in.top, in.right - 2, in.top + 1}, pal.light());
    Fill(hdc, {in.left, in.top, in.left + 1, in.bottom - 2}, pal.light());
}

// A solid black triangle four rows high and seven pixels wide at its base, centred on the box.
void DrawArrow(HDC hdc, const Rect& box, bool pointsUp, bool pressed) {
    // A pressed arrow moves one pixel right and down, which together with the flat box makes it
    // look pushed in.
    int cx = box.left + box.Width() / 2 + (pressed ? 1 : 0);
    int cy = box.top + box.Height() / 2 + (pressed ? 1 : 0);
    // A stock brush belongs to GDI, so unlike the Palette brushes it is not deleted here.
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int row = 0; row < 4; ++row) {
        // For an up arrow half runs 0, 1, 2, 3, giving rows 1, 3, 5 and 7 pixels wide; a down
        // arrow takes them in reverse.
        int half = pointsUp ? row : 3 - row;
        Fill(hdc, {cx - half, cy - 2 + row, cx + half + 1, cy - 1 + row}, black);
    }
}

}  // namespace

int Width() { return kWidth; }
int ArrowHeight() { return kArrowHeight; }
int ThumbHeight() { return kThumbHeight; }

// Everything is in the coordinates of bar. A bar from 0 to 100 has arrows at 0-17 and 83-100,
// trackTop 16 and trackLength (83 + 1 - 17) - 16 = 51, so the thumb's top runs from 16 to 67.
Layout ComputeLayout(const Rect& bar, const ScrollBarState& state) {
    Layout l;
    int arrow = std::min(kArrowHeight, bar.Height() / 2);
    l.up = {bar.left, bar.top, bar.right, bar.top + arrow};
    l.down = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    l.shaft = {bar.left + 1, l.up.bottom, bar.right - 1, l.down.top};
    // The thumb's outline covers the up arrow's bottom line at the minimum and the down arrow's
    // top line at the maximum.
    l.trackTop = l.up.bottom - 1;
    l.trackLength = (l.down.top + 1 - kThumbHeight) - l.trackTop;
    // An empty range has no thumb, and neither has a bar under 50 pixels high, where trackLength
    // is zero or less.
    l.hasThumb = state.maxPos != state.minPos && l.trackLength > 0;
    if (l.hasThumb) {
        int top = ThumbTopFor(l, state, state.pos);
        l.thumb = {bar.left, top, bar.right, top + kThumbHeight};
    }
    return l;
}

// Scales the position to pixels, rounding to the nearest by adding half the divisor. With range 0
// to 100, trackTop 16 and trackLength 51, position 50 gives (2550 + 50) / 100 = 26, so the top is
// 42. The 64-bit arithmetic keeps the range and the product from overflowing an int.
int ThumbTopFor(const Layout& layout, const ScrollBarState& state, int pos) {
    int64_t range = int64_t(state.maxPos) - state.minPos;
    if (range <= 0 || layout.trackLength <= 0) return layout.trackTop;
    int64_t offset = std::clamp<int64_t>(int64_t(pos) - state.minPos, 0, range);
    return layout.trackTop + int((offset * layout.trackLength + range / 2) / range);
}

// The reverse scaling, for a dragged thumb. A top beyond either end of the track is clamped to
// that end. With range 0 to 100 and trackLength 51, one pixel below trackTop gives (100 + 25) / 51
// = 2, so on a short track a drag steps over some positions.
int PosForThumbTop(const Layout& layout, const ScrollBarState& state, int thumbTop) {
    int64_t range = int64_t(state.maxPos) - state.minPos;
    if (range <= 0 || layout.trackLength <= 0) return state.minPos;
    int64_t offset = std::clamp(thumbTop - layout.trackTop, 0, layout.trackLength);
    return state.minPos + int((offset * range + layout.trackLength / 2) / layout.trackLength);
}

// The arrows are tested before the thumb because the thumb overlaps each by one line at the ends
// of its track; that line counts as arrow. Without a thumb the area between the arrows is
// Zone::None, as there is nothing to page towards.
Zone HitTest(const Layout& layout, Point p) {
    if (layout.up.Contains(p)) return Zone::UpArrow;
    if (layout.down.Contains(p)) return Zone::DownArrow;
    Rect between{layout.up.left, layout.up.bottom, layout.up.right, layout.down.top};
    if (!between.Contains(p) || !layout.hasThumb) return Zone::None;
    if (layout.thumb.Contains(p)) return Zone::Thumb;
    return p.y < layout.thumb.top ? Zone::PageUp : Zone::PageDown;
}

void Paint(uint16_t hdc, const Rect& bar, const ScrollBarState& state, bool upPressed,
           bool downPressed) {
    if (bar.Empty()) return;
    Palette pal;
    Layout l = ComputeLayout(bar, state);
    Fill(hdc, l.shaft, pal.shaft());
    Fill(hdc, {bar.left, l.shaft.top, bar.left + 1, l.shaft.bottom}, pal.frame());
    Fill(hdc, {bar.right - 1, l.shaft.top, bar.right, l.shaft.bottom}, pal.frame());
    DrawButtonBox(hdc, l.up, upPressed, pal);
    DrawButtonBox(hdc, l.down, downPressed, pal);
    DrawArrow(hdc, l.up, true, upPressed);
    DrawArrow(hdc, l.down, false, downPressed);
    // Drawn last, so that at either end of the track the thumb's outline lies over the arrow's
    // edge line.
    if (l.hasThumb) DrawButtonBox(hdc, l.thumb, false, pal);
}

namespace {

// One press on the bar, from the button going down until it comes up again.
class Tracker {
public:
    Tracker(HWND hwnd, const Rect& bar, Zone zone, Point start)
        : hwnd_(hwnd), bar_(bar), zone_(zone), mouse_(start) {}

    void Run();

private:
    bool OnArrow() const { return zone_ == Zone::UpArrow || zone_ == Zone::DownArrow; }
    // Worked out afresh at each use, since the window may change its position or range while it
    // handles WM_VSCROLL.
    Layout CurrentLayout() const;
    // Sends the line or page code of the zone if the mouse still asks for it.
    void Step();
    void MoveTo(Point p);
    void DragThumb(Point p);
    void ShowPressed(bool pressed);
    void PaintWith(const ScrollBarState& state);
    bool Send(int code, int pos = 0);
    // Losing the capture to another window ends the press just as losing the window does.
    bool StillTracking() const { return IsWindow(hwnd_) && GetCapture() == hwnd_; }
    Point ScreenPoint(const MSG& msg) const;

    HWND hwnd_;
    Rect bar_;
    Zone zone_;
    // Last known mouse position in screen coordinates; timer steps test it, as they bring no
    // usable point of their own.
    Point mouse_;
    bool pressedShown_ = false;
    bool firstRepeat_ = true;
    // Distance from the thumb's top to the point where it was pressed, so the thumb doesn't jump
    // to the mouse.
    int grabOffset_ = 0;
    // Position last reported in a thumb drag; SB_THUMBPOSITION repeats it at the release.
    int thumbPos_ = 0;
};

Layout Tracker::CurrentLayout() const {
    const ScrollBarState* s = VerticalScrollState(hwnd_);
    return s ? ComputeLayout(bar_, *s) : Layout{};
}

// Returns whether the window outlived the message. Its handler may destroy it, so callers must
// check before they use the window again.
bool Tracker::Send(int code, int pos) {
    SendMessage(hwnd_, WM_VSCROLL, static_cast<WPARAM>(code), MAKELPARAM(pos, 0));
    return IsWindow(hwnd_);
}

void Tracker::PaintWith(const ScrollBarState& state) {
    if (!IsWindow(hwnd_)) return;
    HDC hdc = GetWindowDC(hwnd_);
    if (!hdc) return;
    // Paint works in screen coordinates; a window DC starts at the window's corner.
    RECT wr;
    GetWindowRect(hwnd_, &wr);
    SetWindowOrg(hdc, wr.left, wr.top);
    Paint(hdc, bar_, state, pressedShown_ && zone_ == Zone::UpArrow,
          pressedShown_ && zone_ == Zone::DownArrow);
    ReleaseDC(hwnd_, hdc);
}

void Tracker::ShowPressed(bool pressed) {
    if (pressed == pressedShown_) return;
    pressedShown_ = pressed;
    if (const ScrollBarState* s = VerticalScrollState(hwnd_)) PaintWith(*s);
}

void Tracker::Step() {
    Layout l = CurrentLayout();
    // Paging stops when the thumb reaches the mouse, because the zone hit is then Thumb. The
    // repeat timer keeps running meanwhile, so stepping resumes if the mouse comes back to the
    // zone.
    if (HitTest(l, mouse_) != zone_) return;
    switch (zone_) {
        case Zone::UpArrow: Send(SB_LINEUP); break;
        case Zone::DownArrow: Send(SB_LINEDOWN); break;
        case Zone::PageUp: Send(SB_PAGEUP); break;
        case Zone::PageDown: Send(SB_PAGEDOWN); break;
        default: break;
    }
}

void Tracker::DragThumb(Point p) {
    const ScrollBarState* s = VerticalScrollState(hwnd_);
    if (!s) return;
    Layout l = ComputeLayout(bar_, *s);
    // If the thumb's top was 42 and the press came at 45, grabOffset_ is 3, and a move to 50 puts
    // the top at 47.
    int pos = PosForThumbTop(l, *s, p.y - grabOffset_);
    if (pos == thumbPos_) return;
    thumbPos_ = pos;
    if (!Send(SB_THUMBTRACK, pos)) return;
    // The thumb follows the mouse whether or not the window moves the position itself.
    if ((s = VerticalScrollState(hwnd_)) != nullptr) {
        ScrollBarState shown = *s;
        shown.pos = pos;
        PaintWith(shown);
    }
}

void Tracker::MoveTo(Point p) {
    mouse_ = p;
    if (zone_ == Zone::Thumb) {
        DragThumb(p);
    } else if (OnArrow()) {
        ShowPressed(HitTest(CurrentLayout(), p) == zone_);
    }
}

Point Tracker::ScreenPoint(const MSG& msg) const {
    // The casts keep the sign: under capture the mouse may be left of or above the client area,
    // and 0xFFFB must read as -5.
    POINT pt{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
    // Client mouse messages carry client coordinates, while the non-client ones already carry
    // screen coordinates.
    bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    if (client) ClientToScreen(hwnd_, &pt);
    return {pt.x, pt.y};
}

void Tracker::Run() {
    // The capture must come first, because the loop below runs only while this window holds it.
    SetCapture(hwnd_);
    if (zone_ == Zone::Thumb) {
        const ScrollBarState* s = VerticalScrollState(hwnd_);
        thumbPos_ = s ? s->pos : 0;
        grabOffset_ = mouse_.y - CurrentLayout().thumb.top;
    } else {
        if (OnArrow()) ShowPressed(true);
        // The first step comes at once and may destroy the window, hence the check before the
        // timer is set.
        Step();
        if (IsWindow(hwnd_)) SetTimer(hwnd_, kRepeatTimer, kFirstRepeatMs, nullptr);
    }
    // GetTrackingMessage reports ButtonUp only if the button counted as down here; otherwise it
    // would end the loop on its first call.
    const bool held = GetKeyState(VK_LBUTTON) < 0;
    bool released = false;
    MSG msg;
    while (!released && StillTracking()) {
        const Tracked next = GetTrackingMessage(&msg, held);
        if (next == Tracked::Quit) {
            // The loop has taken WM_QUIT off the queue, so it is posted again for the program's
            // own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (next == Tracked::ButtonUp) {
            // Another loop took the release: the tracking ends where the button came up.
            MoveTo(State().leftUpAt);
            released = true;
            break;
        }
        switch (msg.message) {
            case WM_MOUSEMOVE:
            case WM_NCMOUSEMOVE:
                MoveTo(ScreenPoint(msg));
                break;
            case WM_LBUTTONUP:
            case WM_NCLBUTTONUP:
                MoveTo(ScreenPoint(msg));
                released = true;
                break;
            case WM_TIMER:
                if (msg.hwnd == hwnd_ && msg.wParam == kRepeatTimer) {
                    // The first tick comes after 400 ms and sets the same timer to 50 ms, so steps
                    // fall at about 0, 400, 450 and 500 ms.
                    if (firstRepeat_) SetTimer(hwnd_, kRepeatTimer, kRepeatMs, nullptr);
                    firstRepeat_ = false;
                    Step();
                    break;
                }
                [[fallthrough]];
            default:
                // Everything else is dispatched as usual, so painting and the program's other
                // timers go on during the press.
                TranslateMessage(&msg);
                DispatchMessage(&msg);
        }
    }
    if (!IsWindow(hwnd_)) return;
    KillTimer(hwnd_, kRepeatTimer);
    // Another window may have taken the capture, which ended the loop; it must keep it.
    if (GetCapture() == hwnd_) ReleaseCapture();
    ShowPressed(false);
    // The final position is sent only after a real release, not when the capture was lost or
    // WM_QUIT came. SB_ENDSCROLL follows in each case while the window exists.
    if (zone_ == Zone::Thumb && released && !Send(SB_THUMBPOSITION, thumbPos_)) return;
    Send(SB_ENDSCROLL);
}

}  // namespace

// Returns only when the press is over, having run its own message loop. Both bar and p are in
// screen coordinates.
void Track(uint16_t hwnd, const Rect& bar, Point p) {
    const ScrollBarState* s = VerticalScrollState(hwnd);
    if (!s || !s->shown) return;
    Zone zone = HitTest(ComputeLayout(bar, *s), p);
    if (zone == Zone::None) return;
    Tracker(hwnd, bar, zone, p).Run();
}

}  // namespace plat::user::scrollbar

using plat::user::VerticalScrollState;
using plat::user::scrollbar::ScrollBarState;

namespace {

// Gives null for a horizontal bar, which makes the calls below do nothing or return 0. Only
// ShowScrollBar lets SB_BOTH through to here.
ScrollBarState* VerticalBar(HWND hwnd, int bar) {
    return (bar == SB_VERT || bar == SB_BOTH) ? VerticalScrollState(hwnd) : nullptr;
}

void SetShown(HWND hwnd, ScrollBarState* s, bool show) {
    if (s->shown == show) return;
    s->shown = show;
    plat::user::ScrollBarVisibilityChanged(hwnd);
}

}  // namespace

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollBarState* s = bar == SB_VERT ? VerticalBar(hwnd, bar) : nullptr;
    if (!s) return 0;
    int old = s->pos;
    // std::clamp needs its lower bound first, so the ends are ordered in case minPos is above
    // maxPos.
    s->pos = std::clamp(pos, std::min(s->minPos, s->maxPos), std::max(s->minPos, s->maxPos));
    if (redraw && s->shown && s->pos != old) plat::user::RedrawScrollBar(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    const ScrollBarState* s = bar == SB_VERT ? VerticalBar(hwnd, bar) : nullptr;
    return s ? s->pos : 0;
}

// An empty range (minPos == maxPos) hides the bar, and a non-empty one shows it again.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    ScrollBarState* s = bar == SB_VERT ? VerticalBar(hwnd, bar) : nullptr;
    if (!s) return;
    bool changed = s->minPos != minPos || s->maxPos != maxPos;
    s->minPos = minPos;
    s->maxPos = maxPos;
    // A narrower range pulls the position in with it: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    s->pos = std::clamp(s->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    bool wasShown = s->shown;
    SetShown(hwnd, s, minPos != maxPos);
    // Redraws directly only if the bar was visible before and after; SetShown has already reported
    // an appearing or vanishing bar.
    if (redraw && changed && wasShown && s->shown) plat::user::RedrawScrollBar(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    const ScrollBarState* s = bar == SB_VERT ? VerticalBar(hwnd, bar) : nullptr;
    if (minPos) *minPos = s ? s->minPos : 0;
    if (maxPos) *maxPos = s ? s->maxPos : 0;
}

// Changes visibility alone; range and position stay. A later SetScrollRange decides visibility
// again from its range.
void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (ScrollBarState* s = VerticalBar(hwnd, bar)) SetShown(hwnd, s, show != FALSE);
}
