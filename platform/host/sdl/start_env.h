// What SDL reads of the environment while it starts, set for that time only.
//
// SDL's X11 driver opens an input method as it starts (XOpenIM), and Xlib's own input method
// then reads and parses the locale's whole compose table, thousands of lines, for the dead-key
// and compose sequences of text input. The program turns text input off and makes its own
// characters from key events, so it never uses the table. While SDL starts, XCOMPOSEFILE names
// an empty file instead (Xlib reads the variable only when the input method opens); afterwards
// the variable is as it was, set to its value or unset, so that the programs the user starts
// from here inherit exactly the environment the program was given.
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

// The compose table that Xlib reads while SDL starts: none.
class WithoutComposeTable {
public:
    WithoutComposeTable() : compose_("XCOMPOSEFILE", "/dev/null") {}

private:
    ScopedVariable compose_;
};

}  // namespace plat::host::sdl
