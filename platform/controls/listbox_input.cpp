// The list box's mouse, keyboard and focus handling.
#include <algorithm>

#include "controls/listbox.h"
#include "controls/notify.h"

namespace plat::controls {

namespace {

bool Notifies(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY) != 0; }

int ClientHeight(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.bottom;
}

void StopTracking(HWND hwnd, ListBox& lb) {
    if (lb.autoScrolling) KillTimer(hwnd, kDragScrollTimer);
    lb.autoScrolling = false;
    if (!lb.tracking) return;
    lb.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

// One step of a drag held above (y < 0) or below the list: the entry just outside the view is
// selected, which scrolls it in.
bool DragScrollStep(HWND hwnd, ListBox& lb, int y) {
    ListView view = ViewOf(hwnd, lb);
    if (view.count == 0) return true;
    int target = y < 0 ? view.top - 1 : view.top + view.rows;
    return Select(hwnd, lb, std::clamp(target, 0, view.count - 1), true);
}

}  // namespace

// A press selects the entry under the mouse (below the last entry: the last one) after taking
// the focus; a single press then follows the mouse until release. The second press of a double
// click selects the same way and reports LBN_DBLCLK, but does not capture: the parent may start
// a modal loop or tear the list down while handling it.
void OnListButtonDown(HWND hwnd, ListBox& lb, int y, bool doubleClick) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return;
    }
    if (!doubleClick) {
        SetCapture(hwnd);
        lb.tracking = true;
    }
    int index = EntryAtY(ViewOf(hwnd, lb), lb.rowHeight, y);
    if (index >= 0 && !Select(hwnd, lb, index, true, !doubleClick)) return;
    if (doubleClick && Notifies(hwnd)) NotifyParent(hwnd, LBN_DBLCLK);
}

void OnListMouseMove(HWND hwnd, ListBox& lb, int y) {
    if (!lb.tracking) return;
    if (y >= 0 && y < ClientHeight(hwnd)) {
        if (lb.autoScrolling) KillTimer(hwnd, kDragScrollTimer);
        lb.autoScrolling = false;
        int index = EntryAtY(ViewOf(hwnd, lb), lb.rowHeight, y);
        if (index >= 0) Select(hwnd, lb, index, true);
        return;
    }
    // Outside the list the first move scrolls at once; the timer paces the rest.
    if (lb.autoScrolling) return;
    lb.autoScrolling = true;
    SetTimer(hwnd, kDragScrollTimer, kDragScrollMs, nullptr);
    DragScrollStep(hwnd, lb, y);
}

void OnListButtonUp(HWND hwnd, ListBox& lb) { StopTracking(hwnd, lb); }

void OnListTimer(HWND hwnd, ListBox& lb, UINT id) {
    if (id != kDragScrollTimer) return;
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    if (!lb.tracking || (pt.y >= 0 && pt.y < ClientHeight(hwnd))) {
        KillTimer(hwnd, kDragScrollTimer);
        lb.autoScrolling = false;
        return;
    }
    DragScrollStep(hwnd, lb, pt.y);
}

void OnListKeyDown(HWND hwnd, ListBox& lb, int vk) {
    // With LBS_WANTKEYBOARDINPUT the parent hears of every key first (WM_VKEYTOITEM: the key, the
    // list box and its caret) and answers -2 when it has done all there is to do, -1 for the
    // list's own handling, or the index of the item that handling is to start from.
    if (GetWindowLong(hwnd, GWL_STYLE) & LBS_WANTKEYBOARDINPUT) {
        const LRESULT answer = SendMessage(GetParent(hwnd), WM_VKEYTOITEM, WPARAM(vk),
                                           MAKELONG(hwnd, lb.sel >= 0 ? lb.caret : 0));
        if (answer == -2 || !IsWindow(hwnd)) return;
        const int count = ViewOf(hwnd, lb).count;
        if (answer >= 0 && count > 0) {
            lb.caret = int(std::min<LRESULT>(answer, count - 1));
            if (lb.sel < 0) lb.sel = lb.caret;
        }
    }
    // A single-column list treats Left and Right like Up and Down.
    if (vk == VK_LEFT) vk = VK_UP;
    if (vk == VK_RIGHT) vk = VK_DOWN;
    ListView view = ViewOf(hwnd, lb);
    int target = NavigationTarget(vk, lb.caret, lb.sel >= 0, view.count, view.Page());
    if (target >= 0) Select(hwnd, lb, target, true);
}

// A printable character moves to the next entry that begins with it, wrapping round.
void OnListChar(HWND hwnd, ListBox& lb, int ch) {
    if (ch <= ' ' || ch >= 0x7F) return;
    char prefix[2] = {static_cast<char>(ch), 0};
    int found = lb.model.FindPrefix(lb.sel >= 0 ? lb.caret : -1, prefix);
    if (found >= 0) Select(hwnd, lb, found, true);
}

// The focus mark follows WM_SETFOCUS and WM_KILLFOCUS, however they were sent: a list box told
// it has the focus draws its mark and reports LBN_SETFOCUS even if the input focus is elsewhere.
void OnListFocus(HWND hwnd, ListBox& lb, bool gained) {
    if (!gained) StopTracking(hwnd, lb);
    lb.focused = gained;
    InvalidateRow(hwnd, lb, lb.caret);
    if (Notifies(hwnd)) NotifyParent(hwnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

}  // namespace plat::controls
