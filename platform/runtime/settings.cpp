#include "runtime/settings.h"

#include <charconv>
#include <string_view>

namespace plat {

namespace {

bool ParseInt(std::string_view text, int* value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The virtual screen must hold the program's windows and stay a sane size for one framebuffer.
constexpr int kMinScreen = 320;
constexpr int kMaxScreen = 8192;

bool ParseScreen(std::string_view text, Settings* s) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), &w) || !ParseInt(text.substr(x + 1), &h)) return false;
    if (w < kMinScreen || h < kMinScreen * 3 / 4 || w > kMaxScreen || h > kMaxScreen) return false;
    s->width = w;
    s->height = h;
    return true;
}

}  // namespace

bool ParseSettings(const char* (*lookup)(const char*), Settings* s, std::string* error) {
    if (const char* v = lookup("RUVEX_VIDEO"); v && *v) {
        std::string_view video = v;
        if (video == "sdl") {
            s->video = Settings::Video::Sdl;
        } else if (video == "headless") {
            s->video = Settings::Video::Headless;
        } else {
            *error = "ruvex: RUVEX_VIDEO must be sdl or headless, not \"" + std::string(video) + "\"";
            return false;
        }
    }
    if (const char* v = lookup("RUVEX_SCREEN"); v && *v) {
        if (!ParseScreen(v, s)) {
            *error = "ruvex: RUVEX_SCREEN must be WIDTHxHEIGHT between 320x240 and 8192x8192, not \"" +
                     std::string(v) + "\"";
            return false;
        }
    }
    if (const char* v = lookup("RUVEX_SCALE"); v && *v) {
        int scale = 0;
        if (!ParseInt(v, &scale) || scale < 1 || scale > 16) {
            *error = "ruvex: RUVEX_SCALE must be a whole number from 1 to 16, not \"" + std::string(v) +
                     "\"";
            return false;
        }
        s->scale = scale;
    }
    if (const char* v = lookup("RUVEX_DRIVES")) s->drives = v;
    return true;
}

}  // namespace plat
