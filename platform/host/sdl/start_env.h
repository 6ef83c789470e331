// What SDL reads of the environment while it starts, set for that time only: SDL does work at
// start for two things the program never uses.
//
// SDL's X11 driver opens an input method as it starts (XOpenIM), and Xlib's own input method
// then reads and parses the locale's whole compose table, thousands of lines, for the dead-key
// and compose sequences of text input. The program turns text input off and makes its own
// characters from key events, so it never uses the table: while SDL starts, XCOMPOSEFILE names
// an empty file instead (Xlib reads the variable only when the input method opens).
//
// SDL connects to the session and system buses of D-Bus as it starts (where no session bus is
// named, libdbus even tries to launch one), for the bus input methods of text input, the
// screen saver's inhibition and the priority of audio threads: none of which the program uses.
// While SDL starts, the session bus's address is one that no transport takes, so SDL finds no
// bus at once and makes no connection for the rest of the run.
//
// Afterwards each variable is as it was, set to its value or unset, so that the programs the
// user starts from here inherit exactly the environment the program was given. Changing the
// environment is not safe while another thread reads it (as fontconfig does), so the change
// and the change back are made while no other thread runs: the backend opens before the
// runtime starts the fonts' thread, and its own thread for the display's dots per inch starts
// after the change and ends before the change back.
#pragma once

#include <optional>
#include <string>

namespace plat::host::sdl {

// Sets (or with value null, unsets) one environment variable for its lifetime, then gives it
// back its value, or unsets it again when it had none.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// The environment SDL starts in: no compose table, no bus.
class StartEnvironment {
public:
    StartEnvironment() : compose_("XCOMPOSEFILE", "/dev/null"), bus_("DBUS_SESSION_BUS_ADDRESS", "none:") {}

private:
    ScopedVariable compose_;
    ScopedVariable bus_;
};

}  // namespace plat::host::sdl
