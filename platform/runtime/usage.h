// What the executable answers on its command line before the program runs, as Linux programs
// do: --help prints the settings, --version the version. Every other argument is left alone
// (the program is started with an empty command line, as it always is).
#pragma once

#include <optional>
#include <string>

namespace plat {

// The text that answers argv: the help for a --help, the version for a --version, whichever
// comes first (arguments after a "--" are not looked at). Empty when the program should run.
std::optional<std::string> CommandLineAnswer(int argc, char** argv);

}  // namespace plat
