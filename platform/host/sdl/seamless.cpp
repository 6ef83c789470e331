#include "host/sdl/seamless.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/clock.h"
#include "core/quoted.h"
#include "host/sdl/x_windows.h"

namespace plat::host::sdl {

namespace {

using Kind = HostWindow::Kind;

// The class icon as the host's window icon: transparent where the AND mask shows the screen
// through, and black there for an inverting pixel, which a host icon cannot show.
SDL_Surface* IconSurface(const IconImage& icon) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < icon.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < icon.width; ++x) {
            const size_t i = size_t(y) * icon.width + x;
            const bool through = icon.andMask[i] != 0;
            row[x] = through ? 0 : (0xFF000000u | (icon.color[i] & 0xFFFFFF));
        }
    }
    return s;
}

Uint32 FlagsFor(Kind kind) {
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    // A drop-down is an override-redirect window: no frame, no focus, placed where it is asked.
    if (kind == Kind::Popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    if (kind == Kind::Owned || kind == Kind::Dialog) flags |= SDL_WINDOW_SKIP_TASKBAR;
    if (kind == Kind::Tip) flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

// Copies r of src into the window surface dst at scale, nearest neighbour: each pixel becomes a
// scale x scale block, so that every pixel stays crisp.
void CopyScaled(const Surface& src, const Rect& r, SDL_Surface* dst, int scale) {
    const Uint32 format = dst->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        for (int y = r.top; y < r.bottom; ++y) {
            const Pixel* in = &src.pixels[size_t(y) * src.width];
            for (int dy = 0; dy < scale; ++dy) {
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (y * scale + dy) * dst->pitch);
                for (int x = r.left; x < r.right; ++x)
                    std::fill_n(out + x * scale, scale, 0xFF000000u | in[x]);
            }
        }
        return;
    }
    // Another pixel format: SDL converts, and scales by whole numbers by nearest neighbour.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(&src.pixels[size_t(r.top) * src.width + r.left]), r.Width(), r.Height(), 32,
        int(src.width * sizeof(Pixel)), SDL_PIXELFORMAT_RGB888);
    if (!from) return;
    SDL_Rect to{r.left * scale, r.top * scale, r.Width() * scale, r.Height() * scale};
    SDL_BlitScaled(from, nullptr, dst, &to);
    SDL_FreeSurface(from);
}

}  // namespace

std::string LargerThanDisplayWarning(int scale, const std::string* title, int width, int height, const SDL_Rect& usable) {
    const std::string window = title ? "the window " + Quoted(*title) : "the window";
    return "ruvex: warning: RUVEX_SCALE=" + std::to_string(scale) + " makes " + window + " " +
           std::to_string(width) + "x" + std::to_string(height) + " pixels, larger than the display's " +
           std::to_string(usable.w) + "x" + std::to_string(usable.h) + "; it cannot be seen whole";
}

// A window larger than the usable area of its display (the work area where a window manager
// keeps panels out of it) cannot be seen whole wherever it is put: said once for each window
// (a dialog shown again is the same window to the user), when it is made or resized.
void SeamlessWindows::WarnWhenLargerThanDisplay(const Shown& s) {
    if (!warnLarger_) return;
    const int width = s.rect.Width() * scale_, height = s.rect.Height() * scale_;
    SDL_Rect usable{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(s.window));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || (width <= usable.w && height <= usable.h)) return;
    const std::string line = LargerThanDisplayWarning(scale_, &s.title, width, height, usable);
    if (warned_.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

int SeamlessWindows::ToScreen(int host) const {
    // Rounds down also left of and above the display's origin.
    return host >= 0 ? host / scale_ : -((-host + scale_ - 1) / scale_);
}

SeamlessWindows::Shown* SeamlessWindows::Find(uint16_t id) {
    for (Shown& s : shown_)
        if (s.id == id) return &s;
    return nullptr;
}

SeamlessWindows::Shown* SeamlessWindows::FindSdl(Uint32 sdlId) {
    for (Shown& s : shown_)
        if (s.sdlId == sdlId) return &s;
    return nullptr;
}

SeamlessWindows::Shown* SeamlessWindows::FindX(unsigned long xWindow) {
    for (Shown& s : shown_)
        if (s.xWindow == xWindow) return &s;
    return nullptr;
}

bool SeamlessWindows::Create(const HostWindow& w) {
    const Rect r = w.rect;
    SDL_Window* window = SDL_CreateWindow(w.title.c_str(), r.left * scale_, r.top * scale_,
                                          std::max(1, r.Width() * scale_), std::max(1, r.Height() * scale_),
                                          FlagsFor(w.kind));
    if (!window) return false;
    if (w.icon) {
        if (SDL_Surface* icon = IconSurface(*w.icon)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // The owner's host window is there already: owners stack below what they own, and new
    // windows are made from the bottom up.
    if (Shown* owner = Find(w.owner)) {
        if (w.kind == Kind::Dialog) {
            SDL_SetWindowModalFor(window, owner->window);
            SetModal(window);
        }
        else if (w.kind != Kind::Main)
            SetTransientFor(window, owner->window);
    }
    Shown s;
    s.id = w.id;
    s.window = window;
    s.sdlId = SDL_GetWindowID(window);
    s.xWindow = XWindowOf(window);
    s.kind = w.kind;
    s.rect = r;
    s.title = w.title;
    s.icon = w.icon;
    shown_.push_back(s);
    if (!w.iconic) WarnWhenLargerThanDisplay(s);
    SDL_ShowWindow(window);
    return true;
}

// Minimised: where a window manager can take the window into its taskbar it does; elsewhere
// the window shows the platform's icon at the icon's place, as any other window.
void SeamlessWindows::Place(Shown& s, const HostWindow& w, bool windowManager) {
    if (w.title != s.title) {
        s.title = w.title;
        SDL_SetWindowTitle(s.window, s.title.c_str());
    }
    if (w.iconic && windowManager) {
        if (!s.minimizedByUs) {
            s.minimizedByUs = true;
            SDL_MinimizeWindow(s.window);
        }
        return;
    }
    if (s.minimizedByUs) {
        s.minimizedByUs = false;
        if (s.minimized) SDL_RestoreWindow(s.window);
        s.copyAll = true;
    }
    const Rect r = w.rect;
    const bool resized = r.Width() != s.rect.Width() || r.Height() != s.rect.Height();
    if (resized) {
        SDL_SetWindowSize(s.window, std::max(1, r.Width() * scale_), std::max(1, r.Height() * scale_));
        s.copyAll = true;
    }
    if (r.left != s.rect.left || r.top != s.rect.top) SDL_SetWindowPosition(s.window, r.left * scale_, r.top * scale_);
    s.rect = r;
    if (resized && !w.iconic) WarnWhenLargerThanDisplay(s);
}

void SeamlessWindows::Copy(Shown& s, const HostWindow& w) {
    if (!w.pixels || s.minimizedByUs) return;
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface) return;
    const Rect bounds = w.pixels->Bounds().Intersect({0, 0, surface->w / scale_, surface->h / scale_});
    std::vector<Rect> rects = s.copyAll ? std::vector<Rect>{bounds} : w.dirty;
    s.copyAll = false;
    std::vector<SDL_Rect> changed;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (Rect r : rects) {
        r = r.Intersect(bounds);
        if (r.Empty()) continue;
        CopyScaled(*w.pixels, r, surface, scale_);
        changed.push_back({r.left * scale_, r.top * scale_, r.Width() * scale_, r.Height() * scale_});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(s.window, changed.data(), int(changed.size()));
}

void SeamlessWindows::ApplyFocus() {
    Shown* s = Find(focus_);
    focusPending = s && !GiveFocus(s->window);
}

void SeamlessWindows::Present(const std::vector<HostWindow>& windows) {
    // Host windows whose platform windows are gone or hidden go first.
    auto listed = [&](uint16_t id) {
        return std::any_of(windows.begin(), windows.end(), [id](const HostWindow& w) { return w.id == id; });
    };
    bool destroyed = false;
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (listed(it->id)) {
            ++it;
            continue;
        }
        SDL_Window* window = it->window;
        it = shown_.erase(it);
        SDL_DestroyWindow(window);
        destroyed = true;
    }
    bool created = false;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (!Find(it->id)) created = Create(*it) || created;
    const bool windowManager =
        std::any_of(windows.begin(), windows.end(), [](const HostWindow& w) { return w.iconic; }) &&
        !shown_.empty() && HasWindowManager(shown_.front().window);
    std::vector<Shown> ordered;
    for (const HostWindow& w : windows) {
        Shown* s = Find(w.id);
        if (!s) continue;
        Place(*s, w, windowManager);
        Copy(*s, w);
        ordered.push_back(*s);
    }
    uint16_t focus = 0;
    for (const HostWindow& w : windows)
        if (w.focus) focus = w.id;
    // Only a change in the program's own order restacks, and only among its own windows: the
    // focus coming or going (another application taking it) leaves the stacking to the host.
    const bool order = created || !std::equal(ordered.begin(), ordered.end(), shown_.begin(), shown_.end(),
                                              [](const Shown& a, const Shown& b) { return a.id == b.id; });
    shown_ = std::move(ordered);
    // With no window manager SDL gives every window it shows the focus, to be lost to no window
    // when that one goes: a drop-down or a tip shown and gone would leave the keyboard nowhere.
    // The focus goes back to the window that is to hold it.
    const bool focusTaken = (created || destroyed) && !shown_.empty() && !HasWindowManager(shown_.front().window);
    if (focus != focus_ || (focusTaken && focus)) {
        focus_ = focus;
        ApplyFocus();
    }
    if (order) Restack(false);
}

// The windows the host shows, in the program's order: a window the window manager keeps
// minimised has no place in the stacking.
void SeamlessWindows::Restack(bool raise) {
    std::vector<SDL_Window*> stack;
    for (const Shown& s : shown_)
        if (!s.minimizedByUs && !s.minimized) stack.push_back(s.window);
    sdl::Restack(stack.data(), int(stack.size()), raise);
}

void SeamlessWindows::TranslatePointer(const SDL_Event& e, std::vector<InputEvent>& out) {
    const PointerEvent p = PointerEventOf(e);
    if (p.kind == PointerEvent::Kind::None) return;
    InputEvent ev;
    if (p.kind == PointerEvent::Kind::Move) {
        ev.type = InputEvent::Type::MouseMove;
    } else {
        ev.type = p.kind == PointerEvent::Kind::Press ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
        switch (p.button) {
        case 1: ev.button = InputEvent::Button::Left; break;
        case 2: ev.button = InputEvent::Button::Middle; break;
        case 3: ev.button = InputEvent::Button::Right; break;
        case 4:  // the wheel: X reports a notch as a press and release of button 4 (away) or 5
        case 5:
            if (p.kind != PointerEvent::Kind::Press) return;
            ev.type = InputEvent::Type::Wheel;
            ev.wheel = p.button == 4 ? 1 : -1;
            break;
        default: return;
        }
    }
    if (Shown* s = FindX(p.window)) {
        ev.window = s->id;
        // With no window manager to do it, a press on one of the program's windows brings all
        // of them to the front, in their order (the wheel's presses do not).
        if (p.kind == PointerEvent::Kind::Press && p.button <= 3 && !HasWindowManager(s->window)) Restack(true);
    }
    ev.x = ToScreen(p.rootX);
    ev.y = ToScreen(p.rootY);
    ev.time = clock::Now();
    out.push_back(ev);
}

void SeamlessWindows::TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out) {
    Shown* s = FindSdl(e.windowID);
    if (!s) return;
    InputEvent ev;
    ev.window = s->id;
    ev.time = clock::Now();
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: ev.type = InputEvent::Type::Quit; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = InputEvent::Type::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = InputEvent::Type::FocusLost; break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface still holds what was shown.
        SDL_UpdateWindowSurface(s->window);
        if (focusPending && s->id == focus_) ApplyFocus();
        return;
    case SDL_WINDOWEVENT_MINIMIZED:
        s->minimized = true;
        if (s->minimizedByUs) return;
        ev.type = InputEvent::Type::Minimized;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!s->minimized) return;
        s->minimized = false;
        s->copyAll = true;
        if (!s->minimizedByUs) return;
        ev.type = InputEvent::Type::Restored;
        break;
    case SDL_WINDOWEVENT_MOVED: {
        // Only a move the platform did not ask for: where the window is now differs from where
        // it was put.
        if (s->minimized || s->minimizedByUs) return;
        int x = 0, y = 0;
        SDL_GetWindowPosition(s->window, &x, &y);
        if (x == s->rect.left * scale_ && y == s->rect.top * scale_) return;
        ev.type = InputEvent::Type::Moved;
        ev.x = ToScreen(x);
        ev.y = ToScreen(y);
        s->rect = s->rect.Offset(ev.x - s->rect.left, ev.y - s->rect.top);
        break;
    }
    default: return;
    }
    out.push_back(ev);
}

void SeamlessWindows::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_SYSWMEVENT: TranslatePointer(e, out); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window, out); break;
    case SDL_MOUSEMOTION:
        if (e.motion.state == 0) TranslateHover(e.motion, out);
        break;
    default: break;
    }
}

// A move with no button held (a pointer resting on a cut name shows its tip): where XInput 2 is
// at hand SDL reads such motion through it, and the X server then sends no core event to take
// from the raw events. The window stands still meanwhile, so its place and the position in it
// that SDL reports are where the pointer is.
void SeamlessWindows::TranslateHover(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out) {
    Shown* s = FindSdl(e.windowID);
    if (!s) return;
    int left = 0, top = 0;
    SDL_GetWindowPosition(s->window, &left, &top);
    const int rootX = left + e.x, rootY = top + e.y;
    InputEvent ev;
    ev.type = InputEvent::Type::MouseMove;
    ev.window = s->id;
    ev.x = ToScreen(rootX);
    ev.y = ToScreen(rootY);
    ev.time = clock::Now();
    out.push_back(ev);
}

void SeamlessWindows::DestroyAll() {
    std::vector<Shown> shown = std::exchange(shown_, {});
    focus_ = 0;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) SDL_DestroyWindow(it->window);
}

}  // namespace plat::host::sdl
