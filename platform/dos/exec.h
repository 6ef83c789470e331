// Starting host programs for WinExec: the host errors that a start can meet, each with the
// Windows 3.1 load-error code that WinExec reports for it.
#pragma once

#include <sys/types.h>

#include <span>

#include "win16.h"

namespace plat::dos {

struct StartError {
    int hostError;  // the errno of the failed start
    UINT code;      // WinExec's result for it
};

// One row for every host error that a start tells apart. Finding the file comes before any start
// and has its own results: 2 when the directory has no such entry, 3 when the directory itself
// cannot be reached, and kStartFailedCode for an entry that is a link leading to no file.
std::span<const StartError> StartErrors();

// The code for a start that failed with hostError; an error without a row gives
// kStartFailedCode, "Invalid executable file": the file is there but cannot be started.
inline constexpr UINT kStartFailedCode = 11;
UINT CodeForStartError(int hostError);

// WinExec's result for a program started as host process pid: 33 or more, below the 16-bit
// limit, made from the pid so that launches can be told apart; it names no handle of the
// platform.
UINT InstanceOf(pid_t pid);

}  // namespace plat::dos
