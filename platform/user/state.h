// The window manager's private state: classes, windows, the z-order, focus, capture, the message
// queue, timers and input state, with the helpers that the USER source files share.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/host.h"
#include "user/scrollbar.h"
#include "win16.h"

namespace plat::user {

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;  // a brush handle, or a COLOR_x + 1 value
    std::vector<uint8_t> extra;
    int windowExtra = 0;
    int windows = 0;  // live windows of the class; a class in use cannot be unregistered
};

struct Window {
    uint16_t handle = 0;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    uint16_t parent = 0;  // child windows only
    uint16_t owner = 0;   // top-level windows only
    bool hiddenWithOwner = false;  // hidden because its owner was minimised; shown on restore
    std::vector<uint16_t> children;  // z-order, topmost first
    // Window and client area, in the parent's client coordinates (screen for top-level ones).
    Rect rect;
    Rect client;
    uint16_t id = 0;
    HINSTANCE instance = 0;
    std::vector<uint8_t> extra;

    Region update;  // client coordinates
    bool erase = false;
    bool ncDirty = false;
    bool ncActive = false;

    bool iconic = false;
    Rect restoreRect;
    // Seamless mode: the kind of host window it is, settled when it is first presented after
    // being shown.
    bool hostKindSet = false;
    host::HostWindow::Kind hostKind = host::HostWindow::Kind::Main;
    scrollbar::ScrollBarState vscroll;

    bool desktop = false;
    bool destroying = false;
    bool dead = false;
    int inUse = 0;  // window-procedure calls on the stack
};

struct Timer {
    uint16_t hwnd = 0;
    UINT id = 0;
    UINT interval = 0;
    TIMERPROC proc = nullptr;
    uint32_t due = 0;
};

struct ClickState {
    bool valid = false;
    uint32_t time = 0;
    Point pt;
    uint16_t hwnd = 0;
    bool client = false;
};

struct UserState {
    std::map<std::string, std::shared_ptr<WindowClass>, CaseLess> classes;
    std::map<uint16_t, std::unique_ptr<Window>> windows;  // live ones and dead ones still in use
    std::vector<uint16_t> topLevels;                      // z-order, topmost first
    uint16_t desktop = 0;
    uint16_t titleWindow = 0;  // the program's first top-level window: its title is the host's
    uint16_t focus = 0;
    uint16_t active = 0;
    uint16_t capture = 0;
    bool appActive = false;  // WM_ACTIVATEAPP TRUE was the last one sent
    bool hostFocus = true;   // the host window has the keyboard focus
    bool hostFocusLeaving = false;  // the host reported a loss and no gain since
    uint32_t hostFocusLeftAt = 0;   // when it reported the loss

    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    std::deque<host::InputEvent> input;
    std::vector<Timer> timers;
    UINT nextTimerId = 1;
    DWORD lastMessagePos = 0;
    LONG lastMessageTime = 0;
    int sendDepth = 0;

    Point cursorPos;
    uint16_t cursor = 0;
    uint8_t keys[256] = {};     // bit 0x80 down, bit 0x01 toggled
    Point leftUpAt;             // where the left button last came up, as of the messages retrieved
    ClickState clicks[3];       // left, right, middle

    std::vector<WNDPROC> procTokens;  // GWL_WNDPROC values handed out as 32-bit tokens

    // Seamless mode: the host windows as last presented (without their dirty parts).
    std::vector<host::HostWindow> presented;
};

UserState& State();
std::shared_ptr<WindowClass> FindClass(const char* name);

// The live window of a handle, or null (0, stale, dead or another kind of handle).
Window* Win(uint16_t hwnd);
// Calls the window procedure with the window kept alive for the duration; 0 for a dead window.
LRESULT CallProc(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Frees a dead window once nothing on the stack uses it.
void ReleaseIfDead(uint16_t hwnd);

// --- tree and geometry (geometry.cpp) ---
bool IsChildStyle(const Window& w);
uint16_t TopLevelOf(uint16_t hwnd);
bool IsDescendant(uint16_t ancestor, uint16_t hwnd);  // hwnd is ancestor or inside it
// Offset from the window's coordinates (parent client) to the screen.
Point ParentOrigin(const Window& w);
Rect ScreenRect(const Window& w);
Rect ClientScreen(const Window& w);
// The window and its parents are visible and no parent is minimised.
bool IsShown(const Window& w);
// What of the window (client area, or the whole window) shows on the screen.
Region VisibleRegion(const Window& w, bool clientOnly);
// The screen position of (0, 0) of the pixels the window draws on: the screen's origin, or in
// seamless mode its top-level window's top-left corner.
Point LayerOrigin(const Window& w);
// A screen DC for the window (GetDC, BeginPaint, the frame): origin and clip in screen
// coordinates, drawing on the screen or, in seamless mode, on the top-level window's layer.
HDC CreateWindowDC(const Window& w, Point origin, Region clip);
// Every window handle, desktop first, then top-level windows bottom to top, each followed by its
// children (parents before children).
std::vector<uint16_t> AllWindowsPaintOrder();
// The children that a window stacks (its child list) and the list a window sits in.
std::vector<uint16_t>* SiblingList(const Window& w);

// Exposure: take a snapshot of what shows, change the windows, then invalidate what became
// visible (and all of a window that moved).
struct VisSnapshot {
    uint16_t hwnd;
    Rect screen;
    Region vis;
};
std::vector<VisSnapshot> Snapshot();
void Expose(const std::vector<VisSnapshot>& before);
// Raises a top-level window (and the windows it owns) to the top of the screen's z-order.
void RaiseTopLevel(uint16_t hwnd);
// Recomputes the client area by WM_NCCALCSIZE.
void RecalcClient(uint16_t hwnd);
// Moves a window (rect in parent coordinates) with exposure, WM_MOVE and WM_SIZE.
void SetWindowRect(uint16_t hwnd, const Rect& rect);
void ShowOrHide(uint16_t hwnd, bool show);

// --- painting (paint.cpp) ---
// Adds a screen-coordinate area to a window's update region (client part) and frame.
void InvalidateScreenArea(Window& w, const Region& area);
void InvalidateClient(Window& w, const Region& clientArea, bool erase, bool children);
bool NeedsPaint(const Window& w);
void SendNcPaintIfNeeded(uint16_t hwnd);

// --- focus and activation (focus.cpp) ---
void Activate(uint16_t hwnd, int how);
// Moves focus and activation away from a window that hides or goes away.
void MoveFocusAway(uint16_t hwnd, bool destroying);
void HostFocus(bool gained);

// --- input (input.cpp) ---
struct Filter {
    uint16_t hwnd = 0;
    UINT first = 0;
    UINT last = 0;
    bool MatchesMessage(UINT message) const;
    bool MatchesWindow(uint16_t target) const;
    bool Unfiltered() const { return hwnd == 0 && first == 0 && last == 0; }
};
// Turns the oldest usable host event into a message; false when none matches.
bool TakeInput(MSG* msg, const Filter& filter, bool remove);

// --- queue (queue.cpp) ---
enum class Tracked { Message, Quit, ButtonUp };
// GetMessage for a loop that tracks the mouse (a scroll bar's tracking). With held (the loop
// began with the left button down) ButtonUp, without waiting on, once the button is up as of
// the last message retrieved although the loop took no release: another loop took it.
Tracked GetTrackingMessage(MSG* msg, bool held);
// Ms until a host focus loss counts (see kHostFocusMoveMs), 0 if it is due, -1 if none waits.
int MsUntilHostFocusSettles();
void SetCursorHandle(uint16_t hcursor);
// The character a key gives on a US keyboard, or -1 for keys that give none.
int CharForKey(int vk, bool shift, bool capsLock, bool ctrl);
uint16_t ArrowCursor();

// The tip that shows a cut text whole (tip.cpp). It shows after the pointer has rested this long
// on the text.
constexpr UINT kTipDelayMs = 500;
bool IsTipWindow(const Window& w);
// Every mouse event the queue takes: a move over cut text, with no button held, starts the wait
// for the tip; a move off the text it shows, and every press, release and wheel turn, ends it.
void TipSeesMouse(bool move, Point p, uint16_t hwnd, bool buttonsUp);
void HideTip();
// A window's paint is about to draw area (client coordinates) again: what GDI kept of the cut
// text there goes, and so does a tip showing it.
void TipTextRepainted(uint16_t hwnd, const Rect& area);
void ResetTip();

// --- wake sources (wake_sources.cpp, core/wake.h) ---
// The fds of the sources whose window exists, for a host wait; ids[i] is the source of fds[i].
struct WakeWait {
    std::vector<host::WaitFd> fds;
    std::vector<int> ids;
};
WakeWait CollectWakeFds();
// Ms until the first due time of a source comes (0 when one has), -1 when none waits.
int MsUntilWakeDue();
// Runs the handlers of the sources whose fd the wait found ready or whose time has come, then
// posts the message of every source that was told.
void ServeWakeSources(const WakeWait& waited);

// --- timers (timers.cpp) ---
bool TakeTimer(MSG* msg, const Filter& filter, bool remove);
int MsUntilNextTimer(const Filter& filter);
// The procedure of the live timer (hwnd, id) when it is the one lParam names, else null.
TIMERPROC TimerProcOf(uint16_t hwnd, UINT id, LPARAM lParam);
void KillWindowTimers(uint16_t hwnd);

// --- non-client area (nonclient.cpp) ---
Rect CalcClientFromWindow(const Window& w, const Rect& windowRect);
int NonClientHitTest(const Window& w, Point screenPt);
void PaintNonClient(uint16_t hwnd);
bool TrackScrollBar(uint16_t hwnd, Point screenPt);
bool HasVisibleVScroll(const Window& w);

// --- system commands (syscommand.cpp) ---
void MoveDrag(uint16_t hwnd);
void Minimize(uint16_t hwnd);
void Restore(uint16_t hwnd);
void PaintIcon(uint16_t hwnd);

// --- seamless mode (seamless.cpp) ---
// Presents the shown top-level windows to the host, when anything of them changed.
void PresentSeamless();
// The host acted on a top-level window of its own accord.
void FollowHostFocus(uint16_t window);
void HostMinimized(uint16_t window);
void HostRestored(uint16_t window);
void HostMoved(uint16_t window, Point to);

// --- desktop and reset (desktop.cpp) ---
void CreateDesktop();

// --- cursors and icons (cursors.cpp) ---
void ResetCursorsAndIcons();

}  // namespace plat::user
