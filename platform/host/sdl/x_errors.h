// What becomes of the process when the X display fails under the SDL backend. Xlib's own answer
// to a lost connection or a protocol error prints several lines and calls exit(), from deep inside
// whatever SDL call met it; exit then runs destructors that call into SDL again, inside the first
// call. These handlers end the process at once instead, with _exit, after at most one line.
#pragma once

namespace plat::host::sdl {

// Installs the handlers for the whole process. Call it before SDL opens its display: SDL puts an
// error handler of its own in front while the display is open, which hands errors on to the one
// that was there before it.
void InstallXErrorHandlers();

// From now on the program is running: a lost display, or a protocol error other than one about a
// window that is already gone, ends the process with kDisplayErrorStatus (sdl.h) after one line
// on stderr.
void XErrorsWhileRunning();

// From now on the backend is closing after the program ended with exit_status: a lost display
// ends the process silently with that status, since nothing is left to do but the teardown, and
// protocol errors about the windows being torn down are ignored.
void XErrorsWhileClosing(int exit_status);

// Ends the process as a lost display does, for a failure seen outside Xlib; why says what
// failed, in a few words.
[[noreturn]] void EndForLostDisplay(const char* display, const char* why);

}  // namespace plat::host::sdl
