// The platform's own settings, read from the environment (the program itself reads none). One
// table (settings.cpp) holds each setting's name, what --help says of it, its default and its
// parser; the backends RUVEX_VIDEO chooses from are one registry (backends.cpp).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/host.h"

namespace plat {

struct Settings;

// A host backend the platform can run on.
struct BackendEntry {
    const char* name;         // RUVEX_VIDEO's value
    const char* description;  // what it does, for --help
    // With RUVEX_DESKTOP unset, seamless windows where the host can place them (else the screen).
    bool seamlessByDefault;
    // Whether RUVEX_SCREENSHOT applies: the backend writes the screen to that file.
    bool writesScreenshots;
    std::unique_ptr<host::Backend> (*create)(const Settings& settings);
};

// Every backend; the first is the default.
std::span<const BackendEntry> Backends();
// The backend of that name, or null.
const BackendEntry* FindBackend(std::string_view name);

struct Settings {
    const BackendEntry* backend = &Backends()[0];
    // Default is seamless with a backend whose entry says so, and the screen with the others.
    enum class Desktop { Default, Seamless, Screen };
    Desktop desktop = Desktop::Default;
    int width = 800;
    int height = 600;
    int scale = 0;  // 0: the backend's own choice
    std::string drives;
    std::string screenshot;  // empty: none
};

// A setting: its variable, what --help says of it and of its default, and its parser, which on a
// value that cannot be used returns false with *why set to the rest of the one line that follows
// "ruvex: NAME ".
struct SettingEntry {
    const char* name;
    const char* help;
    const char* fallback;  // the default, as --help names it
    bool (*parse)(std::string_view value, Settings* settings, std::string* why);
};

// Every setting, in the order --help, the manual page and the README list them.
std::span<const SettingEntry> SettingEntries();

// Parses the settings from a getenv-like lookup (an unset or empty variable keeps its default).
// Returns false with *error set to one line naming the variable when a value cannot be used.
bool ParseSettings(const char* (*lookup)(const char* name), Settings* settings, std::string* error);

}  // namespace plat
