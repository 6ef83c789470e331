// The system commands of DefWindowProc: moving a window with the mouse (SC_MOVE), minimising it
// to an icon on the desktop (SC_MINIMIZE) and bringing it back (SC_RESTORE).
//
// While a window moves, the platform draws an outline the size of the window by inverting the
// screen pixels of a two-pixel frame; drawing it again at the same place restores the screen
// exactly. Only mouse and key messages are taken while dragging, so nothing paints under it.
// A drag begun with the button held ends where the button comes up: at the release it takes,
// or, when another loop retrieved the release (one run inside the wait), as soon as the key
// state, which is that of the last message retrieved by anyone, says the button is up.
// In seamless mode there is no screen to draw the outline on: the window itself follows the
// mouse (a top-level window takes its pixels along, so nothing is drawn again), and Escape puts
// it back where it started.
//
// Minimised windows become icon cells on the desktop: cells are 76 x 52 pixels, the first one's
// left edge at x 8 and top at 72 pixels above the bottom of the screen, further ones to the right
// (then in rows above). A cell shows the class icon centred at its top and the window title
// below it; the whole cell is the minimised window, all of it non-client area.
#include <algorithm>

#include "core/screen.h"
#include "gdi/gdi.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

namespace {

constexpr int kCellWidth = 76;
constexpr int kCellHeight = 52;
constexpr int kCellLeft = 8;
constexpr int kCellBottomOffset = 72;  // the first row's top edge, from the screen's bottom
constexpr int kOutlineWidth = 2;

void InvertScreen(const Rect& r) {
    Surface& s = screen::Pixels();
    Rect c = r.Intersect(s.Bounds());
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) s.At(x, y) ^= 0xFFFFFF;
    screen::MarkDirty(c);
}

void InvertOutline(const Rect& r) {
    const int t = std::min({kOutlineWidth, r.Width() / 2, r.Height() / 2});
    if (t <= 0) return;
    InvertScreen({r.left, r.top, r.right, r.top + t});
    InvertScreen({r.left, r.bottom - t, r.right, r.bottom});
    InvertScreen({r.left, r.top + t, r.left + t, r.bottom - t});
    InvertScreen({r.right - t, r.top + t, r.right, r.bottom - t});
}

// The host asked the program to end (window closed, SIGTERM): the event waits in the input for
// the program's own loop, and a drag gives way to it at once.
bool QuitWaiting() {
    for (const host::InputEvent& e : State().input)
        if (e.type == host::InputEvent::Type::Quit) return true;
    return false;
}

enum class DragInput { Message, ButtonUp, Quit };

// The next mouse or key message in the order they came, waiting for the host when there is
// none; posted messages, timers and paints wait until the drag is over. Quit when the host
// asked the program to end: the drag ends then, whatever input follows. ButtonUp when a drag
// held by the button finds it up as of the last message retrieved although this loop took no
// release: another loop took it, and the drag must end where it came up rather than wait on and
// take the next press for its own.
DragInput NextDragMessage(MSG* m, bool byButton) {
    Filter input;
    input.first = WM_KEYFIRST;
    input.last = WM_MOUSELAST;
    Filter mouseOnly;
    mouseOnly.first = WM_MOUSEFIRST;
    mouseOnly.last = WM_MOUSELAST;
    for (;;) {
        if (QuitWaiting()) return DragInput::Quit;
        if (byButton && GetKeyState(VK_LBUTTON) >= 0) return DragInput::ButtonUp;
        if (TakeInput(m, input, true)) return DragInput::Message;
        PresentToHost();
        std::vector<host::InputEvent> events;
        host::Current().Wait(MsUntilNextTimer(mouseOnly), events);
        for (auto& e : events) State().input.push_back(e);
    }
}

Rect IconCell(int slot) {
    const int perRow = std::max(1, (screen::Width() - kCellLeft) / kCellWidth);
    const int x = kCellLeft + kCellWidth * (slot % perRow);
    const int y = screen::Height() - kCellBottomOffset - kCellWidth * (slot / perRow);
    return {x, y, x + kCellWidth, y + kCellHeight};
}

Rect FreeIconCell(uint16_t self) {
    for (int slot = 0;; ++slot) {
        Rect cell = IconCell(slot);
        bool taken = false;
        for (uint16_t h : State().topLevels)
            if (Window* w = Win(h); w && h != self && w->iconic && !w->rect.Intersect(cell).Empty())
                taken = true;
        if (!taken || slot > 1000) return cell;
    }
}

HICON DefaultIcon() { return LoadSystemIcon(IDI_APPLICATION); }

}  // namespace

namespace {

// Moves the window by (dx, dy) from start (its screen rectangle when the drag began).
void MoveBy(uint16_t hwnd, const Rect& start, int dx, int dy) {
    Window* w = Win(hwnd);
    if (!w) return;
    const Point o = ParentOrigin(*w);
    const Rect to = start.Offset(dx - o.x, dy - o.y);
    if (to == w->rect) return;
    if (w->iconic)
        SetWindowRect(hwnd, to);
    else
        MoveWindow(hwnd, to.left, to.top, to.Width(), to.Height(), TRUE);
}

// What the user sees of the window's place while it is dragged: the outline on the screen, or
// in seamless mode the window itself.
class DragFeedback {
public:
    DragFeedback(uint16_t hwnd, const Rect& start)
        : hwnd_(hwnd), start_(start), shown_(start), live_(screen::Seamless()) {
        if (!live_) InvertOutline(shown_);
    }
    void Show(const Rect& r) {
        if (r == shown_) return;
        if (live_) {
            MoveBy(hwnd_, start_, r.left - start_.left, r.top - start_.top);
        } else {
            InvertOutline(shown_);
            InvertOutline(r);
        }
        shown_ = r;
    }
    // Ends the drag; the window ends where it was shown, or back at the start.
    void End(bool accept) {
        if (!live_) InvertOutline(shown_);
        const Rect to = accept ? shown_ : start_;
        if (live_ && !accept) MoveBy(hwnd_, start_, 0, 0);
        if (!live_ && accept && !(to == start_))
            MoveBy(hwnd_, start_, to.left - start_.left, to.top - start_.top);
    }

private:
    uint16_t hwnd_;
    Rect start_;
    Rect shown_;
    bool live_;
};

}  // namespace

void MoveDrag(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w) return;
    const Rect start = ScreenRect(*w);
    const Point origin = State().cursorPos;
    const bool byButton = GetKeyState(VK_LBUTTON) < 0;
    SetCapture(hwnd);
    DragFeedback feedback(hwnd, start);
    bool accept = false;
    for (;;) {
        MSG m;
        const DragInput next = NextDragMessage(&m, byButton);
        if (next == DragInput::ButtonUp && Win(hwnd) && GetCapture() == hwnd) {
            const Point up = State().leftUpAt;
            feedback.Show(start.Offset(up.x - origin.x, up.y - origin.y));
            accept = true;
            break;
        }
        if (next != DragInput::Message || !Win(hwnd) || GetCapture() != hwnd) break;
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP || m.message == WM_LBUTTONDOWN) {
            feedback.Show(start.Offset(m.pt.x - origin.x, m.pt.y - origin.y));
            if (m.message == WM_LBUTTONUP || (!byButton && m.message == WM_LBUTTONDOWN)) {
                accept = true;
                break;
            }
        } else if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
            accept = m.wParam == VK_RETURN;
            break;
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    feedback.End(accept && Win(hwnd));
}

// Owned popups go with their owner: hidden while it is an icon, shown again when it is restored.
static void ShowOwnedPopups(uint16_t owner, bool show) {
    std::vector<uint16_t> tops = State().topLevels;
    for (uint16_t h : tops) {
        Window* o = Win(h);
        if (!o || o->owner != owner) continue;
        if (!show && (o->style & WS_VISIBLE)) {
            o->hiddenWithOwner = true;
            ShowWindow(h, SW_HIDE);
        } else if (show && o->hiddenWithOwner) {
            o->hiddenWithOwner = false;
            ShowWindow(h, SW_SHOWNA);
        }
    }
}

void Minimize(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w || w->parent) return;
    if (w->iconic) {
        if (!(w->style & WS_VISIBLE)) ShowOrHide(hwnd, true);
        return;
    }
    ShowOwnedPopups(hwnd, false);
    if (!(w = Win(hwnd))) return;
    if (GetFocus() && IsDescendant(hwnd, GetFocus()) && GetFocus() != hwnd) SetFocus(hwnd);
    if (!(w = Win(hwnd))) return;
    auto before = Snapshot();
    w->restoreRect = w->rect;
    w->iconic = true;
    w->style |= WS_MINIMIZE | WS_VISIBLE;
    w->rect = FreeIconCell(hwnd);
    RecalcClient(hwnd);
    w->update.Clear();
    w->erase = false;
    w->ncDirty = true;
    Expose(before);
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
}

void Restore(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w || !w->iconic) return;
    if (!SendMessage(hwnd, WM_QUERYOPEN, 0, 0) || !(w = Win(hwnd))) return;
    auto before = Snapshot();
    w->iconic = false;
    w->style &= ~WS_MINIMIZE;
    w->rect = w->restoreRect;
    RecalcClient(hwnd);
    if (!(w = Win(hwnd))) return;
    w->ncDirty = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    Expose(before);
    if ((w = Win(hwnd)))
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.Width(), w->client.Height()));
    ShowOwnedPopups(hwnd, true);
}

void PaintIcon(uint16_t hwnd) {
    Window* w = Win(hwnd);
    if (!w || !w->iconic) return;
    const Rect cell = w->rect;
    HDC hdc = CreateWindowDC(*w, {cell.left, cell.top}, VisibleRegion(*w, false));
    if (!hdc) return;
    SendMessage(hwnd, WM_ICONERASEBKGND, hdc, 0);
    if (!(w = Win(hwnd))) {
        gdi::ReleaseScreenDC(hdc);
        return;
    }
    const int iconSize = GetSystemMetrics(SM_CXICON);
    HICON icon = w->cls->icon ? w->cls->icon : DefaultIcon();
    DrawIcon(hdc, (cell.Width() - iconSize) / 2, 0, icon);

    // Icon titles use the small variable font, as the desktop's icon titles do, so that a
    // program's title fits under its icon.
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
    DWORD extent = GetTextExtent(hdc, w->text.c_str(), int(w->text.size()));
    const int textW = std::min<int>(LOWORD(extent), cell.Width() - 4);
    const int textH = HIWORD(extent);
    RECT title = {(cell.Width() - textW) / 2 - 2, iconSize + 2, (cell.Width() + textW) / 2 + 2,
                  iconSize + 2 + textH + 2};
    const bool highlighted = w->ncActive && GetActiveWindow() == hwnd;
    if (highlighted) FillRect(hdc, &title, gdi::SystemColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    IntersectClipRect(hdc, 0, 0, cell.Width(), cell.Height());
    TextOut(hdc, (cell.Width() - int(LOWORD(extent))) / 2, title.top + 1, w->text.c_str(),
            int(w->text.size()));
    SelectObject(hdc, oldFont);
    gdi::ReleaseScreenDC(hdc);
}

}  // namespace plat::user
