// The dialog manager inside the controls module: the predefined dialog class, the state of each
// dialog, and what its source files share.
//
// A dialog is a window of the dialog class ("#32770", or a program's own class whose procedure
// passes what it leaves to DefDlgProc). DefDlgProc calls the dialog procedure first and does its
// own handling only for what that returns FALSE for. The dialog manager also moves the focus
// between controls for the keyboard (dialog_keys.cpp) and runs the modal loop of DialogBox
// (dialog_box.cpp).
#pragma once

#include <memory>

#include "win16.h"

namespace plat::controls {

inline constexpr char kDialogClass[] = "#32770";

struct DialogState {
    DLGPROC proc = nullptr;
    HWND focusSave = 0;  // the control that gets the focus back when the dialog is activated
    WORD defId = 0;      // the default push button's id; 0 for none (Enter then means IDOK)
    HFONT font = 0;      // the template's own font (DS_SETFONT), deleted with the dialog
    int baseX = 8, baseY = 16;  // base units in pixels: 4 horizontal, 8 vertical dialog units
    bool ended = false;         // EndDialog was called
    int result = 0;
    HWND owner = 0;
    bool ownerWasEnabled = false;  // DialogBox disabled the owner and enables it again
};

LRESULT CALLBACK DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The state of a dialog (a window that DefDlgProc has handled), or null.
std::shared_ptr<DialogState> FindDialog(HWND hwnd);
// The state of a dialog, made when it has none yet.
std::shared_ptr<DialogState> DialogStateFor(HWND hwnd);
void ForgetDialogs();

// --- the focus among the controls (dialog_keys.cpp) ---
// A control of the dialog that can take the focus: shown, enabled and not a static.
bool CanTakeFocus(HWND control);
// The control that the focus goes to when nothing else decides: the first tab stop, else the
// first control that can take the focus; 0 when there is none.
HWND FirstFocusControl(HWND dialog);
// Moves the focus to a control of the dialog and remembers it for the next activation.
void DialogSetFocus(HWND dialog, HWND control);
// A push button that has the focus looks like the default button (and Enter presses it); when
// the focus is on anything else, the button of the default id does. Called when a button of a
// dialog gains the focus, and whenever the dialog manager moves it.
void UpdateDefaultButton(HWND dialog);
void ButtonFocused(HWND button);

}  // namespace plat::controls
