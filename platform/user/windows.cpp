// Creating and destroying windows, and the calls that read or change a window's own data:
// text, words, parent, relations.
#include <algorithm>
#include <cstring>

#include "core/handles.h"
#include "core/screen.h"
#include "gdi/gdi.h"
#include "user/state.h"

namespace plat::user {

namespace {

// Inserts a new window into its sibling list: children at the bottom of their parent's list (so
// the first created is topmost, as dialog controls expect), top-level windows on top.
void Link(Window& w) {
    // A child's parent must be live here, since its list is used unchecked. CreateWindowImpl has
    // tested that before it makes the window.
    if (w.parent) {
        Win(w.parent)->children.push_back(w.handle);
    } else {
        State().topLevels.insert(State().topLevels.begin(), w.handle);
    }
}

// Erasing by value leaves the list as it was when the handle is not in it, and a window with no
// sibling list is skipped.
void Unlink(Window& w) {
    std::vector<uint16_t>* list = SiblingList(w);
    if (list) list->erase(std::remove(list->begin(), list->end(), w.handle), list->end());
}

// The default position is decided by x alone and the default size by width alone; y and height are
// then ignored. On a 640 by 480 screen, defaults for both give a 426 by 320 window at 16,16, so
// the rectangle is {16, 16, 442, 336}.
Rect DefaultRect(int x, int y, int width, int height) {
    if (x == CW_USEDEFAULT) x = y = 16;
    if (width == CW_USEDEFAULT) {
        width = screen::Width() * 2 / 3;
        height = screen::Height() * 2 / 3;
    }
    return {x, y, x + width, y + height};
}

// State().windows takes ownership at the end, and the returned pointer stays good because only the
// unique_ptr moves. With no handle left, the half-made window is freed on return and nothing has
// been registered.
Window* NewWindow(std::shared_ptr<WindowClass> cls, DWORD exStyle, DWORD style, const Rect& rect) {
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = Handles().Allocate(HandleKind::Window, w);
    if (w->handle == 0) return nullptr;
    w->cls = std::move(cls);
    w->proc = w->cls->proc;
    // The window starts hidden whatever the caller asked for; CreateWindowImpl shows it through
    // ShowWindow once the creation messages have succeeded.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->rect = w->client = rect;
    w->extra.assign(size_t(w->cls->windowExtra), 0);
    // Counts the live windows of the class; FinishDestroy takes this one off again.
    ++w->cls->windows;
    State().windows[w->handle] = std::move(owned);
    return w;
}

// Sends the creation messages; false when the window refused to be created.
bool SendCreation(uint16_t h, CREATESTRUCT& cs) {
    // A handler may destroy the window during any of these messages, so the handle is looked up
    // again after each one. WM_NCCREATE refuses with 0, WM_CREATE with -1.
    if (!SendMessage(h, WM_NCCREATE, 0, LPARAM(&cs)) || !Win(h)) return false;
    RecalcClient(h);
    if (!Win(h) || SendMessage(h, WM_CREATE, 0, LPARAM(&cs)) == -1 || !Win(h)) return false;
    Window* w = Win(h);
    // A copy, because the WM_SIZE handler may move or destroy the window before WM_MOVE is built
    // from the same rectangle.
    const Rect c = w->client;
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width(), c.Height()));
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
    return Win(h) != nullptr;
}

// WM_DESTROY goes from the top down, parent before children. The child list is copied since
// handlers may destroy or add windows while it is walked.
void SendDestroy(uint16_t h) {
    SendMessage(h, WM_DESTROY, 0, 0);
    Window* w = Win(h);
    if (!w) return;
    std::vector<uint16_t> children = w->children;
    for (uint16_t c : children)
        if (Win(c)) SendDestroy(c);
}

// WM_NCDESTROY goes to the children first; then each window is unlinked and its handle freed.
void FinishDestroy(uint16_t h) {
    Window* w = Win(h);
    if (!w) return;
    // Each child's own FinishDestroy unlinks it from w->children, so the loop needs a copy.
    std::vector<uint16_t> children = w->children;
    for (uint16_t c : children) FinishDestroy(c);
    SendMessage(h, WM_NCDESTROY, 0, 0);
    w = Win(h);
    if (!w) return;
    UserState& s = State();
    // From here on nothing may still refer to the handle: once freed it can be given to a new
    // window, which would otherwise inherit the focus, timers, posted messages or half a double
    // click of this one.
    if (s.focus == h) s.focus = 0;
    if (s.active == h) s.active = 0;
    if (s.capture == h) s.capture = 0;
    KillWindowTimers(h);
    gdi::ForgetCutText(h);
    std::erase_if(s.posted, [h](const MSG& m) { return m.hwnd == h; });
    for (auto& c : s.clicks)
        if (c.hwnd == h) c.valid = false;
    Unlink(*w);
    --w->cls->windows;
    w->dead = true;
    // The handle stays taken while a call on the stack still uses the dead window, so that it
    // cannot be handed to a new window meanwhile; ReleaseIfDead frees both together.
    ReleaseIfDead(h);
}

}  // namespace

uint16_t CreateWindowImpl(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu,
                          HINSTANCE instance, LPVOID param) {
    auto cls = FindClass(className);
    if (!cls) return 0;
    // WS_POPUP wins when both bits are set, so such a window is top-level and its parent argument
    // becomes its owner.
    const bool child = (style & WS_CHILD) && !(style & WS_POPUP);
    if (child && !Win(parent)) return 0;
    if (!child && parent && !Win(parent)) return 0;
    Window* w = NewWindow(cls, exStyle, style, DefaultRect(x, y, width, height));
    if (!w) return 0;
    const uint16_t h = w->handle;
    w->instance = instance;
    if (child) {
        w->parent = parent;
        // For a child the menu argument carries the control id that GetDlgItem searches for.
        w->id = menu;
    } else if (parent) {
        // An owner is always a top-level window: given a control as parent, the new window belongs
        // to the window that holds that control.
        w->owner = TopLevelOf(parent);
    }
    Link(*w);
    if (!child) RaiseTopLevel(0);  // keeps owned windows above their owners

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    // The handlers see the position and size as the caller passed them, CW_USEDEFAULT included,
    // not the rectangle worked out by DefaultRect.
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!SendCreation(h, cs)) {
        DestroyWindow(h);
        return 0;
    }
    if (style & WS_MINIMIZE) {
        if (Window* mw = Win(h)) mw->style &= ~WS_MINIMIZE;
        ShowWindow(h, SW_MINIMIZE);
    }
    // A child is shown without activation. The handle is tested again here and below because
    // showing runs handlers that may destroy the window.
    if ((style & WS_VISIBLE) && Win(h)) ShowWindow(h, child ? SW_SHOWNA : SW_SHOW);
    return Win(h) ? h : 0;
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowImpl(0, className, windowName, style, x, y, width, height, parent, menu,
                            instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
    return CreateWindowImpl(exStyle, className, windowName, style, x, y, width, height, parent,
                            menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w || w->desktop) return FALSE;
    // A handler that calls DestroyWindow again on the same window ends here, so the teardown runs
    // once.
    if (w->destroying) return TRUE;
    w->destroying = true;
    // Hidden first, so that what it covered repaints; focus, activation and capture move away.
    if (w->style & WS_VISIBLE) ShowOrHide(hwnd, false);
    MoveFocusAway(hwnd, true);
    // The owned windows are gathered first, because destroying one changes the top-level list
    // being walked. They are gone before their owner gets WM_DESTROY.
    std::vector<uint16_t> owned;
    for (uint16_t t : State().topLevels)
        if (Window* o = Win(t); o && o->owner == hwnd) owned.push_back(t);
    for (uint16_t t : owned) DestroyWindow(t);
    SendDestroy(hwnd);
    FinishDestroy(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Win(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return FALSE;
    // A window counts as visible only if every ancestor is too: a control with WS_VISIBLE in a
    // hidden dialog gives FALSE.
    for (; w; w = Win(w->parent))
        if (!(w->style & WS_VISIBLE)) return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Win(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Win(hwnd);
    return w && w->iconic;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w || !Win(parent)) return FALSE;
    // The walk starts at the parent, so a window is not its own child. It follows parents at any
    // depth but not owners, so an owned popup is no child of its owner.
    for (w = Win(w->parent); w; w = Win(w->parent))
        if (w->handle == parent) return TRUE;
    return FALSE;
}

void SetWindowText(HWND hwnd, LPCSTR text) { SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(text)); }

int GetWindowText(HWND hwnd, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    // The caller gets an empty string even if the window procedure writes nothing.
    buffer[0] = '\0';
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(max), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWW_ID: return w->id;
        case GWW_HWNDPARENT: return w->parent ? w->parent : w->owner;
        case GWW_HINSTANCE: return w->instance;
        default: break;
    }
    // Both bytes of the word must lie inside the extra bytes: with 4 of them, index 2 is accepted
    // and 3 is refused. The sign is tested before the cast to size_t.
    if (index < 0 || size_t(index) + 2 > w->extra.size()) return 0;
    // Low byte first, as SetWindowWord stores it: bytes 0x34, 0x12 read as 0x1234.
    return WORD(w->extra[size_t(index)] | (w->extra[size_t(index) + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, index);
    switch (index) {
        case GWW_ID: w->id = value; return old;
        case GWW_HINSTANCE: w->instance = value; return old;
        case GWW_HWNDPARENT:
            // A child keeps its parent, and the call changes nothing. For other windows this sets
            // the owner, and a handle that is no window clears it.
            if (!w->parent) w->owner = Win(value) ? TopLevelOf(value) : 0;
            return old;
        default: break;
    }
    if (index < 0 || size_t(index) + 2 > w->extra.size()) return 0;
    w->extra[size_t(index)] = uint8_t(value & 0xFF);
    w->extra[size_t(index) + 1] = uint8_t(value >> 8);
    return old;
}

namespace {

// Window procedures do not fit a 32-bit LONG on this host, so GWL_WNDPROC hands out tokens that
// stand for them; SetWindowLong takes such a token back.
constexpr LONG kProcTokenBase = 0x7F000000;

// A token is the base plus the procedure's place in the list, so the third one gets 0x7F000002. A
// known procedure keeps its token; entries must not be removed or reordered while a program may
// hold tokens.
LONG ProcToken(WNDPROC proc) {
    auto& tokens = State().procTokens;
    auto it = std::find(tokens.begin(), tokens.end(), proc);
    if (it == tokens.end()) it = tokens.insert(tokens.end(), proc);
    return kProcTokenBase + LONG(it - tokens.begin());
}

WNDPROC ProcFromToken(LONG token) {
    auto& tokens = State().procTokens;
    LONG i = token - kProcTokenBase;
    return i >= 0 && size_t(i) < tokens.size() ? tokens[size_t(i)] : nullptr;
}

}  // namespace

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    // For GWL_WNDPROC this also enters the current procedure in the token list, so the returned
    // value can be passed back later to restore it.
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
        case GWL_STYLE: {
            // Visibility changes go through ShowWindow; the bit itself is kept as it was.
            DWORD keep = w->style & (WS_VISIBLE | WS_MINIMIZE);
            // A visible window given a style of 0 therefore stays visible.
            w->style = (DWORD(value) & ~(WS_VISIBLE | WS_MINIMIZE)) | keep;
            return old;
        }
        case GWL_EXSTYLE: w->exStyle = DWORD(value); return old;
        case GWL_WNDPROC:
            if (WNDPROC proc = ProcFromToken(value)) {
                w->proc = proc;
                return old;
            }
            return 0;
        default: return 0;
    }
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE: return LONG(w->style);
        case GWL_EXSTYLE: return LONG(w->exStyle);
        case GWL_WNDPROC: return ProcToken(w->proc);
        default: return 0;
    }
}

HWND GetParent(HWND hwnd) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Win(hwnd);
    if (!w) return 0;
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    std::vector<uint16_t>* list = SiblingList(*w);
    if (!list || list->empty()) return 0;
    // Lists run from topmost to bottom, so GW_HWNDNEXT is the window below and GW_HWNDPREV the one
    // above; past either end the answer is 0.
    auto it = std::find(list->begin(), list->end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST: return list->front();
        case GW_HWNDLAST: return list->back();
        case GW_HWNDNEXT: return it != list->end() && it + 1 != list->end() ? *(it + 1) : 0;
        case GW_HWNDPREV: return it != list->end() && it != list->begin() ? *(it - 1) : 0;
        default: return 0;
    }
}

HWND GetDesktopWindow() { return State().desktop; }

// Ids are 16-bit, and a Win16 int is too: 0xFFFF, the id of a template's unnamed static, is -1.
int GetDlgCtrlID(HWND hwnd) {
    Window* w = Win(hwnd);
    // A window without a parent gives 0, even if SetWindowWord has stored an id in it.
    return w && w->parent ? int(int16_t(w->id)) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* d = Win(dialog);
    if (!d) return 0;
    // Only direct children are searched, and the first in the list wins if ids repeat. The id is
    // cut to 16 bits, so -1 finds a control whose id is 0xFFFF.
    for (uint16_t c : d->children)
        if (Window* w = Win(c); w && w->id == WORD(id)) return c;
    return 0;
}
