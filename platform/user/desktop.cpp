// The desktop window, which owns the screen background, and bringing USER back to its start.
#include "core/handles.h"
#include "core/screen.h"
#include "gdi/gdi.h"
#include "user/state.h"
#include "user/user.h"

namespace plat::user {

namespace {

constexpr char kDesktopClass[] = "#32769";

// The desktop paints nothing but its background; clicks on it do nothing.
LRESULT CALLBACK DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE: return 0;
        case WM_SYSCOMMAND: return 0;
        case WM_NCLBUTTONDOWN: return 0;
        default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void CreateDesktop() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DesktopProc;
    wc.hbrBackground = HBRUSH(COLOR_BACKGROUND + 1);
    wc.hCursor = ArrowCursor();
    wc.lpszClassName = kDesktopClass;
    RegisterClass(&wc);
    auto cls = FindClass(kDesktopClass);
    // The desktop outlives UnregisterClass calls of programs: it is not in the class table.
    State().classes.erase(kDesktopClass);
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = Handles().Allocate(HandleKind::Window, w);
    w->cls = cls;
    w->proc = DesktopProc;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    w->desktop = true;
    w->rect = w->client = screen::Pixels().Bounds();
    ++cls->windows;
    State().desktop = w->handle;
    State().windows[w->handle] = std::move(owned);
    // The screen starts without a background; the first paint draws it.
    w->update = Region(w->client);
    w->erase = true;
}

void Reset() {
    UserState& s = State();
    for (auto& [h, w] : s.windows)
        if (Handles().Lookup(h, HandleKind::Window) == w.get()) Handles().Free(h);
    // Windows still in use by a call on the stack stay allocated, marked dead.
    for (auto it = s.windows.begin(); it != s.windows.end();) {
        if (it->second->inUse > 0) {
            it->second->dead = true;
            ++it;
        } else {
            it = s.windows.erase(it);
        }
    }
    std::map<uint16_t, std::unique_ptr<Window>> keep = std::move(s.windows);
    std::vector<WNDPROC> tokens = std::move(s.procTokens);
    s = UserState();
    s.windows = std::move(keep);
    s.procTokens = std::move(tokens);
    ResetCursorsAndIcons();
    ResetTip();
    screen::KeepLayers({});
    CreateDesktop();
}

}  // namespace plat::user
