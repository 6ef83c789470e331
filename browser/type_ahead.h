// Type-ahead in the file and directory lists: the entry that begins with what was just typed.
#pragma once

#include "win16.h"

// Letters typed within a second of each other (by their message times) make one prefix; a pause
// starts a new one. The selection moves to the first entry, in the list's order from the
// selected one, that begins with the prefix, compared without regard to case; in DirList the
// bracket of "[name]" is skipped. A new prefix looks from the entry after the selected one, so the
// same letter typed again with pauses steps through the entries it begins; a longer prefix first
// tries the selected entry itself. No entry matches: a beep, the selection stays and the
// character is not kept. Returns FALSE for characters it leaves to the list (controls, a space
// that would begin a prefix).
BOOL TypeAhead(HWND list, unsigned char ch, DWORD time);

// Forgets the prefix (the lists were refilled, or the focus moved on).
void ForgetTypeAhead();
