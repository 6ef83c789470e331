/*
 * Scans the command line for the first option that can be answered with text fixed at build time,
 * and hands that text back for the caller to print, or nothing when the program should run.
 */
#include "runtime/usage.h"

#include <string_view>

namespace plat {

namespace {

// The build gives the project's version; a build without it still says something true.
#ifndef RUVEX_VERSION
#define RUVEX_VERSION "unknown"
#endif

// One screen: the settings as the README and the manual page give them, in 80 columns.
constexpr const char kHelp[] =
    "Usage: ruvex [--help | --version]\n"
    "\n"
    "Ruvex lists the files and subdirectories of the current directory in one window\n"
    "and starts the programs among them. It is used with the mouse; see ruvex(1).\n"
    "\n"
    "The program reads no configuration. The platform it runs on reads these\n"
    "environment variables:\n"
    "\n"
    "  RUVEX_VIDEO       sdl shows the program in real windows, headless keeps it in\n"
    "                    memory (default: sdl)\n"
    "  RUVEX_DESKTOP     seamless: each window its own on the desktop; screen: all in\n"
    "                    one window (default: seamless where X11 can place windows)\n"
    "  RUVEX_SCREEN      size of the virtual screen, WIDTHxHEIGHT, at least 640x480,\n"
    "                    at most 256 MB of pixels (default: 800x600)\n"
    "  RUVEX_SCALE       whole-number scale of the host windows, 1 to 16 (default: by\n"
    "                    the display's DPI; in screen mode the largest that fits)\n"
    "  RUVEX_DRIVES      the drive map, LETTER=FOLDER items separated by ';', e.g.\n"
    "                    C=/;D=/mnt/data (default: C=/)\n"
    "  RUVEX_SCREENSHOT  with headless: write the screen to this PNG file whenever it\n"
    "                    changes (default: none)\n"
    "\n"
    "Exit status: 0 when Ruvex ends (its Quit button, its close box, SIGTERM or\n"
    "SIGINT); 1 when a setting cannot be used or there is no display, or it is lost.\n";

}  // namespace

// For "foo --version --help" this returns the version, since foo is passed over and the first
// match ends the scan; for "-- --help" it returns nothing.
std::optional<std::string> CommandLineAnswer(int argc, char** argv) {
    // Starts at 1 because argv[0] is the program's own name. The null test ends the scan at argv's
    // terminator should argc count further.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        // The match is on the whole argument, so "--help=all" or "-h" is passed over like any
        // other word.
        if (arg == "--help") return std::string(kHelp);
        // The version is joined by literal concatenation, so RUVEX_VERSION must be defined as a
        // quoted string, not a bare number.
        if (arg == "--version") return std::string("ruvex " RUVEX_VERSION "\n");
    }
    return std::nullopt;
}

}  // namespace plat
