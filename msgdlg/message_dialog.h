// The message dialog unit: five kinds of small modal dialogs with a caption and a message chosen
// by the caller.
#pragma once

#include "win16.h"

// The longest caption or message kept, in characters.
constexpr int kDialogTextMax = 255;

extern char DialogCaption[kDialogTextMax + 1];
extern char DialogMessage[kDialogTextMax + 1];
extern short DialogResult;

// Empties the caption and message and sets DialogResult to -1.
void InitMessageDialogs();
