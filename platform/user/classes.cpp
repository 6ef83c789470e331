// Window classes and the window table: registration by name without regard to case, class
// words, and the calls into window procedures that keep a window alive while it is used.
#include <strings.h>

#include <cstring>

#include "core/handles.h"
#include "user/state.h"

namespace plat::user {

// Window classes are kept by name in one shared UserState, and windows are reached from their
// handles through Win, which hides those already marked dead. RegisterClass copies a WNDCLASS into
// a WindowClass; the class word functions go from a window to that shared object, so a change
// reaches all windows of the class. CallProc counts a window as in use while its procedure runs,
// and ReleaseIfDead frees a dead one once the count is back at zero. Names that differ only in
// case, such as Button and BUTTON, compare as equal.
bool CaseLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

UserState& State() {
    static UserState state;
    return state;
}

Window* Win(uint16_t hwnd) {
    Window* w = Handles().Get<Window>(hwnd, HandleKind::Window);
    return w && !w->dead ? w : nullptr;
}

// Does nothing unless the window is both dead and out of use. The handle is freed only if it still
// leads to this very object, because Reset frees the handles of windows that a call is still
// using.
void ReleaseIfDead(uint16_t hwnd) {
    auto& windows = State().windows;
    auto it = windows.find(hwnd);
    if (it == windows.end() || !it->second->dead || it->second->inUse != 0) return;
    if (Handles().Lookup(hwnd, HandleKind::Window) == it->second.get()) Handles().Free(hwnd);
    windows.erase(it);
}

LRESULT CallProc(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Win(hwnd);
    if (!w || !w->proc) return 0;
    WNDPROC proc = w->proc;
    // The window object may be destroyed by the procedure; it is freed only after the call.
    auto& windows = State().windows;
    auto it = windows.find(hwnd);
    Window* keep = it != windows.end() ? it->second.get() : nullptr;
    // With nested calls the count goes 1, 2, 1, 0, so only the outermost return can release the
    // window. The pointer stays good if Reset moves the table, as the object itself does not move.
    if (keep) ++keep->inUse;
    ++State().sendDepth;
    LRESULT result = proc(hwnd, message, wParam, lParam);
    --State().sendDepth;
    if (keep) {
        --keep->inUse;
        ReleaseIfDead(hwnd);
    }
    return result;
}

namespace {

std::shared_ptr<WindowClass> Find(const char* name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    auto& classes = State().classes;
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

WindowClass* ClassOf(HWND hwnd) {
    Window* w = Win(hwnd);
    return w ? w->cls.get() : nullptr;
}

}  // namespace

std::shared_ptr<WindowClass> FindClass(const char* name) { return Find(name); }

}  // namespace plat::user

using namespace plat::user;

BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName)
        return FALSE;
    if (!wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return FALSE;
    if (Find(wc->lpszClassName)) return FALSE;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    cls->extra.assign(size_t(wc->cbClsExtra), 0);
    cls->windowExtra = wc->cbWndExtra;
    State().classes[cls->name] = cls;
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    auto cls = Find(className);
    // A class is kept while its window count is above zero. The local cls holds the class, and
    // with it the name passed to erase, until the return.
    if (!cls || cls->windows > 0) return FALSE;
    State().classes.erase(cls->name);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
    auto cls = Find(className);
    if (!cls || !wc) return FALSE;
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = int(cls->extra.size());
    wc->cbWndExtra = cls->windowExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = nullptr;
    // The name points into the class object, so it is good only as long as the class lives.
    wc->lpszClassName = cls->name.c_str();
    return TRUE;
}

WORD GetClassWord(HWND hwnd, int index) {
    WindowClass* cls = ClassOf(hwnd);
    if (!cls) return 0;
    switch (index) {
        case GCW_HBRBACKGROUND: return cls->background;
        case GCW_HCURSOR: return cls->cursor;
        case GCW_HICON: return cls->icon;
        case GCW_STYLE: return WORD(cls->style);
        default: break;
    }
    // A word takes two bytes, low byte first: with 4 extra bytes, index 2 is the last one allowed,
    // and index 3 gives 0 because 3 + 2 > 4.
    if (index < 0 || size_t(index) + 2 > cls->extra.size()) return 0;
    return WORD(cls->extra[size_t(index)] | (cls->extra[size_t(index) + 1] << 8));
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    WindowClass* cls = ClassOf(hwnd);
    if (!cls) return 0;
    WORD old = GetClassWord(hwnd, index);
    switch (index) {
        case GCW_HBRBACKGROUND: cls->background = value; return old;
        case GCW_HCURSOR: cls->cursor = value; return old;
        case GCW_HICON: cls->icon = value; return old;
        case GCW_STYLE: cls->style = value; return old;
        default: break;
    }
    if (index < 0 || size_t(index) + 2 > cls->extra.size()) return 0;
    cls->extra[size_t(index)] = uint8_t(value & 0xFF);
    cls->extra[size_t(index) + 1] = uint8_t(value >> 8);
    return old;
}

int GetClassName(HWND hwnd, LPSTR buffer, int max) {
    WindowClass* cls = ClassOf(hwnd);
    if (!cls || !buffer || max <= 0) return 0;
    // One byte is kept for the terminator: a max of 5 turns Button into Butt and returns 4.
    size_t n = std::min(cls->name.size(), size_t(max - 1));
    std::memcpy(buffer, cls->name.data(), n);
    buffer[n] = '\0';
    return int(n);
}
