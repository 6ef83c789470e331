// Looking at the program's modal dialogs from a test. A dialog runs its own loop inside the
// program's call, so a test feeds it with plat::testing::IdleSteps: each step runs when the loop
// has nothing left to do, looks at the dialog (LookAtDialog) or queues input. DialogWatch counts
// the painted notices that message dialogs send their owner, MainWindow.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace ruvex_test {

struct DialogSeen {
    HWND dialog = 0;
    std::string caption;
    std::string message;             // the text of control 101
    std::vector<std::string> items;  // "class id text" of each control, in order
    std::vector<RECT> itemRects;     // their places on the screen
    RECT rect = {};
    BOOL ownerEnabled = TRUE;
};

// What the active window, a dialog over MainWindow, shows now.
DialogSeen LookAtDialog();

// While it lives, MainWindow's procedure counts WM_DIALOGPAINTED and passes every message on.
class DialogWatch {
public:
    DialogWatch();
    ~DialogWatch();
    int Paints() const;
};

// Queues a key press and release, or a left click at a screen point, for a loop to take.
void QueueKey(int vk);
void QueueClick(int x, int y);
// The centre of r.
POINT Centre(const RECT& r);

}  // namespace ruvex_test
