// Watching the program's modal dialogs from a test. A dialog runs its own loop, so the test queues
// its input before it opens one; DialogWatch takes the place of MainWindow's procedure and, each
// time a message dialog tells its owner that it has painted, notes what the active dialog shows,
// then passes the message on to MainWndProc. The dialog manager also tells the owner each time
// the dialog's loop falls idle (WM_ENTERIDLE); a callback given runs then, with the dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win16.h"

namespace ruvex_test {

struct DialogSeen {
    HWND dialog = 0;
    std::string caption;
    std::string message;          // the text of control 101
    std::vector<std::string> items;  // "class id text" of each control, in order
    std::vector<RECT> itemRects;     // their places on the screen
    RECT rect = {};
    BOOL ownerEnabled = TRUE;
};

class DialogWatch {
public:
    DialogWatch();
    ~DialogWatch();
    // Every look taken, one per WM_DIALOGPAINTED that reached the owner.
    const std::vector<DialogSeen>& Seen() const;
    // How many WM_DIALOGPAINTED reached the owner.
    int Paints() const;
    // Runs whenever a dialog's loop falls idle; Idles() counts the times.
    void OnIdle(std::function<void(HWND dialog)> callback);
    int Idles() const;
};

// Queues a key press and release for a loop to take.
void QueueKey(int vk);
// Queues a left click at a screen point.
void QueueClick(int x, int y);

}  // namespace ruvex_test
