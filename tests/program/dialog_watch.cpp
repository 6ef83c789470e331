/*
 * Lets a test observe a modal dialog while the program is still inside the call that opened it. A
 * watch replaces MainWindow's procedure with one that counts paint notices and forwards to
 * MainWndProc, then puts the old one back when it ends. The count and the saved procedure are
 * shared by the whole file, so watches must not overlap, and MainWindow must exist before one
 * starts. Reading a dialog needs no watch.
 */
#include "dialog_watch.h"

#include "common/app_state.h"
#include "msgdlg/message_dialog.h"
#include "shell/main_window.h"
#include "testing/testing.h"

namespace ruvex_test {

namespace {

// A nested watch would save WatchProc's own token here, and the outer one would then restore that.
LONG original = 0;
int paints = 0;

std::string TextOf(HWND window) {
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
}

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DIALOGPAINTED) ++paints;
    return MainWndProc(window, message, wParam, lParam);
}

// GWL_WNDPROC speaks in tokens that stand for procedures the platform has seen; a window of a
// class whose procedure is WatchProc makes the platform hand out the token for it.
LONG WatchProcToken() {
    WNDCLASS wc = {};
    wc.lpfnWndProc = WatchProc;
    wc.lpszClassName = "DialogWatch";
    RegisterClass(&wc);
    // Created without WS_VISIBLE, since it exists only to be asked for its token, which is used
    // after the window is gone.
    HWND carrier = CreateWindow("DialogWatch", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, NULL);
    LONG token = GetWindowLong(carrier, GWL_WNDPROC);
    DestroyWindow(carrier);
    return token;
}

}  // namespace

DialogSeen LookAtDialog() {
    DialogSeen look;
    HWND dialog = GetActiveWindow();
    // With no dialog open the result keeps its defaults, so dialog is 0.
    if (!dialog || dialog == MainWindow) return look;
    look.dialog = dialog;
    look.caption = TextOf(dialog);
    char text[512] = "";
    GetDlgItemText(dialog, 101, text, sizeof text);
    look.message = text;
    // Walks the direct children; items and itemRects grow together, so one index serves both.
    for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
        char className[64];
        GetClassName(item, className, sizeof className);
        look.items.push_back(std::string(className) + " " + std::to_string(GetDlgCtrlID(item)) + " " +
                             TextOf(item));
        RECT r;
        GetWindowRect(item, &r);
        look.itemRects.push_back(r);
    }
    GetWindowRect(dialog, &look.rect);
    look.ownerEnabled = IsWindowEnabled(MainWindow);
    return look;
}

DialogWatch::DialogWatch() {
    paints = 0;
    original = SetWindowLong(MainWindow, GWL_WNDPROC, WatchProcToken());
}

DialogWatch::~DialogWatch() {
    // The test may have closed the main window already, leaving nothing to restore.
    if (IsWindow(MainWindow)) SetWindowLong(MainWindow, GWL_WNDPROC, original);
}

int DialogWatch::Paints() const { return paints; }

// Only queues the input: nothing happens until a message loop takes it.
void QueueKey(int vk) {
    plat::testing::Queue(plat::host::InputEvent::Type::KeyDown, 0, 0, 1, vk);
    plat::testing::Queue(plat::host::InputEvent::Type::KeyUp, 0, 0, 1, vk);
}

void QueueClick(int x, int y) {
    plat::testing::Queue(plat::host::InputEvent::Type::ButtonDown, x, y);
    plat::testing::Queue(plat::host::InputEvent::Type::ButtonUp, x, y);
}

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace ruvex_test
