// The message dialog unit: five kinds of small modal dialogs with a caption and a message chosen
// by the caller, in the program's light grey bevelled look with its own icons.
#pragma once

#include "win16.h"

// The longest caption or message kept, in bytes (a UTF-8 text is cut on a character boundary).
constexpr int kDialogTextMax = 255;

// The kinds, each with its template: a question with Ok, a question with Yes and No, a stop sign,
// an information and a warning, each with one button but YESNO.
enum MessageKind { KindOk = 0, KindYesNo = 1, KindStop = 2, KindInfo = 3, KindExclamation = 4 };

// Posted by every background erase of a message dialog to the dialog, which passes it on to its
// owner; no window of the program acts on it.
#define WM_DIALOGPAINTED (WM_USER + 11)

extern char DialogCaption[kDialogTextMax + 1];
extern char DialogMessage[kDialogTextMax + 1];
// The button of the last dialog closed by one: 1 for Ok, Yes and I understand, 2 for No and
// Escape; -1 until a dialog has been closed.
extern short DialogResult;

// Empties the caption and message and sets DialogResult to -1.
void InitMessageDialogs();

// Shows message under caption in a modal dialog of kind, owned by owner (and made from the
// templates of owner's instance), and returns DialogResult once it is closed. A kind outside
// KindOk..KindExclamation shows nothing and returns DialogResult unchanged.
short ShowMessageDialog(HWND owner, LPCSTR message, LPCSTR caption, int kind);

BOOL CALLBACK MessageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Copies text into buffer of capacity bytes, cut so that it fits with its terminator and never
// inside a UTF-8 sequence.
void CopyCutText(LPSTR buffer, int capacity, LPCSTR text);
