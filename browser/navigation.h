// Moving into the directory double-clicked in DirList, or up through [..].
#pragma once

#include "win16.h"

// Makes the selected directory of DirList current and refreshes the lists. Returns TRUE when the
// main window procedure must end the message without default processing (the placeholder case).
BOOL EnterDirectory();

// Makes the parent of the current directory current and refreshes the lists; at a drive's root,
// where DirList lists no [..], does nothing.
void EnterParentDirectory();

// The directory name of a DirList entry "[name]": the text between the brackets. Returns FALSE
// for any other entry (a system file), which names no directory; name must hold at least as many
// bytes as entry.
BOOL DirectoryNameOfEntry(LPCSTR entry, LPSTR name);
