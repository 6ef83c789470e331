// The tip that shows a cut text whole. When the pointer rests on text that a window drew cut at
// the edge of its rectangle (a list row, the program's status pane: GDI keeps what ExtTextOut
// drew with ETO_CLIPPED and left out), a small window next to the pointer shows the whole text
// in the font it was drawn in: a one-pixel black frame, pale yellow inside. It goes when the
// pointer leaves that text, a button or key is pressed, the wheel turns, or the text is painted
// again (the list scrolls). It never takes the focus or the activation: it is shown without
// activating, lets every press through to the window below, and in seamless mode is a host
// window of the Tip kind, which the host never focuses.
#include <algorithm>
#include <string>
#include <vector>

#include "core/screen.h"
#include "gdi/gdi.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

namespace {

constexpr char kTipClass[] = "#tip";
constexpr COLORREF kTipBack = RGB(255, 255, 225);
constexpr int kPadX = 3;       // from the frame to the text, each side
constexpr int kBelowPointer = 20;  // the tip's top below the pointer, clear of the arrow

struct Tip {
    uint16_t window = 0;   // made at the first show
    bool shown = false;
    uint16_t over = 0;     // the window whose cut text the pointer rests on while the timer runs
    Point restPoint;
    UINT timer = 0;
    uint16_t anchorWindow = 0;
    Rect anchor;           // the cut text's rectangle on the screen
    std::vector<std::string> lines;
    uint16_t font = 0;
};

Tip& TheTip() {
    static Tip tip;
    return tip;
}

void CancelTimer() {
    Tip& t = TheTip();
    if (t.timer) KillTimer(0, t.timer);
    t.timer = 0;
    t.over = 0;
}

size_t NextCharacter(const std::string& text, size_t pos) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

// Breaks the text into lines no wider than width (between any two characters: a name has no
// words to keep whole).
std::vector<std::string> BreakToWidth(HDC hdc, const std::string& text, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = NextCharacter(text, start);
        for (size_t next = end; next <= text.size(); next = NextCharacter(text, next)) {
            if (LOWORD(GetTextExtent(hdc, text.data() + start, int(next - start))) > width) break;
            end = next;
            if (next == text.size()) break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            Tip& t = TheTip();
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            RECT r;
            GetClientRect(hwnd, &r);
            HBRUSH back = CreateSolidBrush(kTipBack);
            FillRect(hdc, &r, back);
            DeleteObject(back);
            FrameRect(hdc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
            HGDIOBJ old = SelectObject(hdc, t.font ? t.font : GetStockObject(SYSTEM_FONT));
            TEXTMETRIC tm{};
            GetTextMetrics(hdc, &tm);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, RGB(0, 0, 0));
            int y = 1;
            for (const std::string& line : t.lines) {
                TextOut(hdc, 1 + kPadX, y, line.data(), int(line.size()));
                y += tm.tmHeight;
            }
            SelectObject(hdc, old);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

uint16_t TipWindow(uint16_t owner) {
    Tip& t = TheTip();
    if (Win(t.window) && Win(t.window)->owner == owner) return t.window;
    if (Win(t.window)) DestroyWindow(t.window);
    if (!FindClass(kTipClass)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = TipProc;
        wc.hCursor = ArrowCursor();
        wc.lpszClassName = kTipClass;
        RegisterClass(&wc);
    }
    t.window = CreateWindow(kTipClass, "", WS_POPUP, 0, 0, 1, 1, owner, 0, 0, nullptr);
    t.shown = false;
    return t.window;
}

void Show(uint16_t hwnd, const gdi::CutText& cut, Point pointer) {
    Tip& t = TheTip();
    Window* w = Win(hwnd);
    if (!w) return;
    const Rect client = ClientScreen(*w);
    const uint16_t tip = TipWindow(TopLevelOf(hwnd));
    if (!Win(tip)) return;
    t.anchorWindow = hwnd;
    t.anchor = cut.rect.Offset(client.left, client.top);
    t.font = cut.font;
    // Measured in the font the text was drawn in; as wide as the screen allows, in more lines
    // when it needs them.
    HDC hdc = GetDC(tip);
    HGDIOBJ old = SelectObject(hdc, cut.font ? cut.font : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    const int room = std::max(16, screen::Width() - 2 - 2 * kPadX);
    t.lines = BreakToWidth(hdc, cut.text, room);
    int widest = 0;
    for (const std::string& line : t.lines)
        widest = std::max(widest, int(LOWORD(GetTextExtent(hdc, line.data(), int(line.size())))));
    SelectObject(hdc, old);
    ReleaseDC(tip, hdc);
    const int width = widest + 2 * kPadX + 2;
    const int height = int(t.lines.size()) * tm.tmHeight + 2;
    // Below and to the right of the pointer; above it where the screen ends.
    int x = std::clamp(pointer.x, 0, std::max(0, screen::Width() - width));
    int y = pointer.y + kBelowPointer;
    if (y + height > screen::Height()) y = std::max(0, pointer.y - height - 2);
    SetWindowPos(tip, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(tip, nullptr, TRUE);
    t.shown = true;
}

void CALLBACK TipTimer(HWND, UINT, UINT, DWORD) {
    Tip& t = TheTip();
    const uint16_t over = t.over;
    const Point at = t.restPoint;
    CancelTimer();
    Window* w = Win(over);
    if (!w || !IsWindowVisible(over)) return;
    const Rect client = ClientScreen(*w);
    if (const gdi::CutText* cut = gdi::CutTextAt(over, {at.x - client.left, at.y - client.top}))
        Show(over, *cut, at);
}

}  // namespace

bool IsTipWindow(const Window& w) { return w.cls && w.cls->name == kTipClass; }

void HideTip() {
    Tip& t = TheTip();
    CancelTimer();
    if (t.shown && Win(t.window)) ShowWindow(t.window, SW_HIDE);
    t.shown = false;
    t.anchorWindow = 0;
}

void TipSeesMouse(bool move, Point p, uint16_t hwnd, bool buttonsUp) {
    Tip& t = TheTip();
    if (!move) {
        HideTip();
        return;
    }
    if (t.shown) {
        if (t.anchor.Contains(p) && hwnd == t.anchorWindow) return;
        HideTip();
    }
    CancelTimer();
    Window* w = Win(hwnd);
    if (!w || !buttonsUp || IsTipWindow(*w)) return;
    const Rect client = ClientScreen(*w);
    if (!gdi::CutTextAt(hwnd, {p.x - client.left, p.y - client.top})) return;
    t.over = hwnd;
    t.restPoint = p;
    t.timer = SetTimer(0, 0, kTipDelayMs, TipTimer);
}

void TipTextRepainted(uint16_t hwnd, const Rect& client) {
    gdi::ForgetCutText(hwnd, client);
    Tip& t = TheTip();
    if (t.over == hwnd) CancelTimer();
    if (!t.shown || t.anchorWindow != hwnd) return;
    Window* w = Win(hwnd);
    if (!w) return;
    const Rect c = ClientScreen(*w);
    if (!client.Offset(c.left, c.top).Intersect(t.anchor).Empty()) HideTip();
}

void ResetTip() { TheTip() = Tip{}; }

}  // namespace plat::user
