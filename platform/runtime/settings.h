// The platform's own settings, read from the environment (the program itself reads none):
//   RUVEX_VIDEO   sdl (default) or headless
//   RUVEX_SCREEN  WIDTHxHEIGHT of the virtual screen, default 800x600
//   RUVEX_SCALE   whole-number scale of the host window; unset: the largest that fits the display
//   RUVEX_DRIVES  the drive map, "LETTER=FOLDER" items separated by ';', default "C=/"
#pragma once

#include <string>

namespace plat {

struct Settings {
    enum class Video { Sdl, Headless };
    Video video = Video::Sdl;
    int width = 800;
    int height = 600;
    int scale = 0;  // 0: fit the display
    std::string drives;
};

// Parses the settings from a getenv-like lookup. Returns false with *error set to one line naming
// the variable when a value is malformed.
bool ParseSettings(const char* (*lookup)(const char* name), Settings* settings, std::string* error);

}  // namespace plat
