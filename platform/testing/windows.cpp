// Test helpers around windows: steps fed to a nested loop from the host's wait, and the window
// tree as text.
#include <cstdio>

#include "host/headless/headless.h"
#include "testing/testing.h"

namespace plat::testing {

IdleSteps::IdleSteps(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
    host::CurrentHeadless()->SetIdleHook([this] { Idle(); });
}

IdleSteps::~IdleSteps() {
    if (host::HeadlessBackend* headless = host::CurrentHeadless()) headless->SetIdleHook(nullptr);
}

void IdleSteps::Idle() {
    if (next_ < steps_.size()) {
        // The step may queue input, which the loop takes as soon as the hook returns. The host
        // event after it (the screen to be shown again, which changes nothing) ends the host's
        // wait also when the step queued nothing, and the message posted with it, which does
        // nothing either, gives a message loop one to take, so that it looks at what the step
        // changed (a dialog ended from outside, say) whatever the step left to paint.
        steps_[next_++]();
        Queue(host::InputEvent::Type::Exposed);
        PostMessage(0, WM_NULL, 0, 0);
        return;
    }
    host::CurrentHeadless()->SetIdleHook(nullptr);
    ADD_FAILURE() << "the loop still waits after the last of " << steps_.size() << " steps";
    Queue(host::InputEvent::Type::KeyDown, 0, 0, 1, VK_ESCAPE);
    Queue(host::InputEvent::Type::KeyUp, 0, 0, 1, VK_ESCAPE);
    PostQuitMessage(0);
}

namespace {

void DumpWindow(HWND hwnd, int depth, std::string* out) {
    char cls[64] = "";
    GetClassName(hwnd, cls, sizeof cls);
    int length = GetWindowTextLength(hwnd);
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), length + 1)));
    RECT r, client;
    GetWindowRect(hwnd, &r);
    GetClientRect(hwnd, &client);
    HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : 0;
    POINT at{r.left, r.top};
    if (parent) ScreenToClient(parent, &at);
    char line[256];
    std::string head = std::string(size_t(depth) * 2, ' ') + cls;
    if (parent) head += " id " + std::to_string(int16_t(GetDlgCtrlID(hwnd)));
    std::snprintf(line, sizeof line, " style 0x%08X", unsigned(GetWindowLong(hwnd, GWL_STYLE)));
    head += line;
    if (DWORD ex = DWORD(GetWindowLong(hwnd, GWL_EXSTYLE))) {
        std::snprintf(line, sizeof line, " ex 0x%X", unsigned(ex));
        head += line;
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::snprintf(line, sizeof line, " at %d,%d size %dx%d", at.x, at.y, w, h);
    head += line;
    if (client.right != w || client.bottom != h) {
        std::snprintf(line, sizeof line, " client %dx%d", client.right, client.bottom);
        head += line;
    }
    *out += head + " text \"" + text + "\"\n";
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        DumpWindow(c, depth + 1, out);
}

}  // namespace

std::string DumpWindowTree(HWND root) {
    std::string out;
    if (IsWindow(root)) DumpWindow(root, 0, &out);
    return out;
}

}  // namespace plat::testing
