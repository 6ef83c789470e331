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
// SDL sets the process's locale from the environment while it opens that input method, and
// sets it back afterwards. Another thread that reads the locale meanwhile (fontconfig reads the
// numbers of its configuration by the locale's decimal point, Xlib's resource parser reads the
// locale's name) could see it half changed, or changed to one that spells numbers otherwise.
// While SDL starts, LC_ALL names the C locale, the one the process has (the program never sets
// one), so that setting it from the environment changes nothing; the input method it opens is
// then the C locale's, which is all the program needs of one: it takes no text input.
//
// Afterwards each variable is as it was, set to its value or unset, so that the programs the
// user starts from here inherit exactly the environment the program was given. Changing the
// environment is not safe while another thread reads it (as fontconfig does), so the change
// and the change back are made while no other thread runs: the threads that run beside SDL's
// start (the fonts' configuration read, the display's dots per inch) begin after the change and
// end before the change back.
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

// The environment SDL starts in: no compose table, no bus, the process's own locale.
class StartEnvironment {
public:
    StartEnvironment()
        : compose_("XCOMPOSEFILE", "/dev/null"), bus_("DBUS_SESSION_BUS_ADDRESS", "none:"), locale_("LC_ALL", "C") {}

private:
    ScopedVariable compose_;
    ScopedVariable bus_;
    ScopedVariable locale_;
};

}  // namespace plat::host::sdl
