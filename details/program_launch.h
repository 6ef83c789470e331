// Starting the file double-clicked in FileList as a program, and showing why when it cannot be.
#pragma once

#include "win16.h"

// Hands the selected entry of FileList to WinExec; a load error of the table below is shown in a
// Stop dialog captioned "Execution error", owned by MainWindow. Other results show nothing.
void LaunchSelectedFile();

// The message for a WinExec result, or NULL for a result that passes silently (success, file or
// path not found, and the codes the table does not name).
LPCSTR LoadErrorMessage(UINT result);
