#include "runtime/settings.h"

#include <charconv>
#include <string_view>

#include "core/quoted.h"

namespace plat {

namespace {

bool ParseInt(std::string_view text, int* value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The virtual screen must hold the program's windows (it was drawn for 640 x 480 at least), fit
// the platform's 16-bit coordinates and stay within one framebuffer of 256 MB.
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;
constexpr int kMaxSide = 32767;
constexpr long long kMaxScreenBytes = 256LL * 1024 * 1024;

// Reads WIDTHxHEIGHT; on a value out of bounds says why in *why.
bool ParseScreen(std::string_view text, Settings* s, std::string* why) {
    size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParseInt(text.substr(0, x), &w) ||
        !ParseInt(text.substr(x + 1), &h)) {
        *why = "must be WIDTHxHEIGHT";
        return false;
    }
    if (w < kMinWidth || h < kMinHeight) {
        *why = "is smaller than 640x480, the smallest screen the program was drawn for";
        return false;
    }
    if (w > kMaxSide || h > kMaxSide || 4LL * w * h > kMaxScreenBytes) {
        *why = "is too large: the screen would take more than 256 MB";
        return false;
    }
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
            *error = "ruvex: RUVEX_VIDEO must be sdl or headless, not " + Quoted(video);
            return false;
        }
    }
    if (const char* v = lookup("RUVEX_DESKTOP"); v && *v) {
        std::string_view desktop = v;
        if (desktop == "seamless") {
            s->desktop = Settings::Desktop::Seamless;
        } else if (desktop == "screen") {
            s->desktop = Settings::Desktop::Screen;
        } else {
            *error = "ruvex: RUVEX_DESKTOP must be seamless or screen, not " + Quoted(desktop);
            return false;
        }
    }
    if (const char* v = lookup("RUVEX_SCREEN"); v && *v) {
        std::string why;
        if (!ParseScreen(v, s, &why)) {
            *error = "ruvex: RUVEX_SCREEN " + Quoted(v) + " " + why;
            return false;
        }
    }
    if (const char* v = lookup("RUVEX_SCALE"); v && *v) {
        int scale = 0;
        if (!ParseInt(v, &scale) || scale < 1 || scale > 16) {
            *error = "ruvex: RUVEX_SCALE must be a whole number from 1 to 16, not " + Quoted(v);
            return false;
        }
        s->scale = scale;
    }
    if (const char* v = lookup("RUVEX_DRIVES")) s->drives = v;
    if (const char* v = lookup("RUVEX_SCREENSHOT")) s->screenshot = v;
    return true;
}

}  // namespace plat
