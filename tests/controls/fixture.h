// A parent window for control tests: it records the notifications and owner-draw requests its
// children send, answers WM_CTLCOLOR with colours a test picks, and can run a test's code inside
// a notification (to destroy the sender there, as programs do).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "win16.h"

namespace plat::controls::test {

struct Notification {
    HWND from;
    int code;
    friend bool operator==(const Notification&, const Notification&) = default;
};

struct DrawRequest {
    UINT ctlType;
    UINT action;
    UINT state;
    HWND item;
    RECT rect;
};

// The test parent's client area starts at screen (kParentX, kParentY).
constexpr int kParentX = 100;
constexpr int kParentY = 100;

class ControlTest : public plat::testing::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
               int id = 7);
    // Notifications received since the last call.
    std::vector<Notification> TakeNotifications();
    std::vector<int> TakeCodes();
    std::vector<DrawRequest> TakeDrawRequests();

    HWND parent_ = 0;
};

// What the parent does; reset for every test.
struct ParentBehaviour {
    // When set, WM_CTLCOLOR sets this text colour, background mode TRANSPARENT and returns brush.
    bool answerColors = false;
    COLORREF textColor = 0;
    HBRUSH brush = 0;
    // Runs inside WM_COMMAND, after the notification is recorded.
    std::function<void(const Notification&)> onCommand;
    // Runs inside WM_DRAWITEM with the request (the test may paint with its DC).
    std::function<void(const DRAWITEMSTRUCT&)> onDrawItem;
    // Answers WM_VKEYTOITEM (key, list box, caret) when set; else the default handling answers.
    std::function<LRESULT(int vk, HWND list, int caret)> onVKeyToItem;
};
ParentBehaviour& Parent();

}  // namespace plat::controls::test
