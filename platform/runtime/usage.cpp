#include "runtime/usage.h"

#include <algorithm>
#include <string_view>

#include "runtime/settings.h"

namespace plat {

namespace {

// The build gives the project's version; a build without it still says something true.
#ifndef RUVEX_VERSION
#define RUVEX_VERSION "unknown"
#endif

constexpr size_t kColumns = 80;
constexpr size_t kIndent = 20;  // where each setting's text begins

constexpr const char kHead[] =
    "Usage: ruvex [--help | --version]\n"
    "\n"
    "Ruvex lists the files and subdirectories of the current directory in one window\n"
    "and starts the programs among them. It is used with the mouse; see ruvex(1).\n"
    "\n"
    "The program reads no configuration. The platform it runs on reads these\n"
    "environment variables:\n"
    "\n";

constexpr const char kTail[] =
    "\n"
    "Exit status: 0 when Ruvex ends (its Quit button, its close box, SIGTERM or\n"
    "SIGINT); 1 when a setting cannot be used or there is no display, or it is lost.\n";

// What --help says of a setting: its own text, or for the backend the registry's.
std::string HelpOf(const SettingEntry& setting) {
    if (setting.help) return setting.help;
    std::string text;
    for (const BackendEntry& b : Backends()) {
        if (!text.empty()) text += ", ";
        text += std::string(b.name) + " " + b.description;
    }
    return text;
}

// "  NAME  text (default: ...)", the text wrapped at blanks to the screen's width.
void AppendSetting(std::string& out, const SettingEntry& setting) {
    std::string line = "  " + std::string(setting.name);
    line.resize(std::max(line.size() + 1, kIndent), ' ');
    const std::string text = HelpOf(setting) + " (default: " + setting.fallback + ")";
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view word(text.data() + pos, end - pos);
        if (!first && line.size() + 1 + word.size() > kColumns) {
            out += line + "\n";
            line.assign(kIndent, ' ');
            first = true;
        }
        if (!first) line += ' ';
        line += word;
        first = false;
        pos = end + 1;
    }
    out += line + "\n";
}

// One screen: the settings as the README and the manual page give them, in 80 columns.
std::string Help() {
    std::string out = kHead;
    for (const SettingEntry& setting : SettingEntries()) AppendSetting(out, setting);
    return out + kTail;
}

}  // namespace

std::optional<std::string> CommandLineAnswer(int argc, char** argv) {
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help") return Help();
        if (arg == "--version") return std::string("ruvex " RUVEX_VERSION "\n");
    }
    return std::nullopt;
}

}  // namespace plat
