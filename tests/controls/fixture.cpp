/*
 * Window messages reach a plain callback that holds no fixture pointer, so the records and the
 * test's chosen behaviour are namespace-scope state shared by ParentProc and the fixture. SetUp
 * resets that state before it creates the parent. A test then sets hooks through Parent(), adds
 * controls with Child and drains the records with the Take methods.
 */
#include "fixture.h"

namespace plat::controls::test {

namespace {

std::vector<Notification> g_notifications;
std::vector<DrawRequest> g_draws;
ParentBehaviour g_parent;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_COMMAND: {
            // The code is read as signed 16 bits, so 0xFFFE is recorded as -2, not 65534.
            Notification n{static_cast<HWND>(LOWORD(l)), static_cast<int16_t>(HIWORD(l))};
            g_notifications.push_back(n);
            // The hook gets the local copy, so a nested notification that grows the vector cannot
            // invalidate its argument.
            if (g_parent.onCommand) g_parent.onCommand(n);
            return 0;
        }
        case WM_CTLCOLOR:
            if (!g_parent.answerColors) break;
            SetTextColor(static_cast<HDC>(w), g_parent.textColor);
            SetBkMode(static_cast<HDC>(w), TRANSPARENT);
            return g_parent.brush;
        case WM_DRAWITEM: {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            // The fields are copied because the structure is the sender's; its DC is left out,
            // being usable only during the message.
            g_draws.push_back({dis->CtlType, dis->itemAction, dis->itemState, dis->hwndItem,
                               dis->rcItem});
            if (g_parent.onDrawItem) g_parent.onDrawItem(*dis);
            return TRUE;
        }
        case WM_VKEYTOITEM:
            if (!g_parent.onVKeyToItem) break;
            return g_parent.onVKeyToItem(int(w), static_cast<HWND>(LOWORD(l)), int(int16_t(HIWORD(l))));
        default: break;
    }
    return DefWindowProc(hwnd, msg, w, l);
}

}  // namespace

ParentBehaviour& Parent() { return g_parent; }

void ControlTest::SetUp() {
    PlatformTest::SetUp();
    g_notifications.clear();
    g_draws.clear();
    g_parent = ParentBehaviour{};
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "ControlTestParent";
    RegisterClass(&wc);
    parent_ = CreateWindow("ControlTestParent", "parent", WS_POPUP | WS_VISIBLE, kParentX,
                           kParentY, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(parent_, 0);
    plat::testing::RunUntilIdle();
}

void ControlTest::TearDown() {
    // Hooks go first, so a message during the base teardown cannot run a lambda whose captured
    // locals have ended.
    g_parent = ParentBehaviour{};
    PlatformTest::TearDown();
}

HWND ControlTest::Child(const char* cls, const char* text, DWORD style, int x, int y, int w,
                        int h, int id) {
    HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                             static_cast<HMENU>(id), 0, nullptr);
    plat::testing::RunUntilIdle();
    return hwnd;
}

std::vector<Notification> ControlTest::TakeNotifications() {
    std::vector<Notification> out;
    out.swap(g_notifications);
    return out;
}

// Drains the same record as TakeNotifications, so the senders are lost.
std::vector<int> ControlTest::TakeCodes() {
    std::vector<int> codes;
    for (const Notification& n : TakeNotifications()) codes.push_back(n.code);
    return codes;
}

std::vector<DrawRequest> ControlTest::TakeDrawRequests() {
    std::vector<DrawRequest> out;
    out.swap(g_draws);
    return out;
}

}  // namespace plat::controls::test
