// The platform's own settings, read from the environment (the program itself reads none):
//   RUVEX_VIDEO   sdl (default) or headless
//   RUVEX_SCREEN  WIDTHxHEIGHT of the virtual screen, default 800x600
//   RUVEX_DESKTOP seamless (each window its own host window) or screen (the virtual screen in one
//                 window); unset: seamless where the host can place windows, screen elsewhere
//   RUVEX_SCALE   whole-number scale of the host windows; unset: the display's own (by its DPI)
//                 for seamless windows, the largest that fits the display for the screen
//   RUVEX_DRIVES  the drive map, "LETTER=FOLDER" items separated by ';', default "C=/"
//   RUVEX_SCREENSHOT  with headless: the PNG file each present writes the screen to
#pragma once

#include <string>

namespace plat {

struct Settings {
    enum class Video { Sdl, Headless };
    Video video = Video::Sdl;
    // Default is seamless with the SDL backend, and the screen with the headless one.
    enum class Desktop { Default, Seamless, Screen };
    Desktop desktop = Desktop::Default;
    int width = 800;
    int height = 600;
    int scale = 0;  // 0: the backend's own choice
    std::string drives;
    std::string screenshot;  // empty: none
};

// Parses the settings from a getenv-like lookup. Returns false with *error set to one line naming
// the variable when a value is malformed.
bool ParseSettings(const char* (*lookup)(const char* name), Settings* settings, std::string* error);

}  // namespace plat
