#include "runtime/settings.h"

#include <charconv>
#include <string_view>

#include "core/quoted.h"

namespace plat {

namespace {

// The whole text must be one number: "12a" fails because the parse stops before the end, and a
// number too big for int fails through ec. *value may have been written even then, so callers
// parse into a local first.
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
    // The split is at the first x, so "800x600x2" leaves "600x2" as the height, which ParseInt
    // refuses.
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
    // 4LL makes the product 64-bit: 32767 x 32767 at 4 bytes a pixel is 4294705156, beyond a
    // 32-bit int. Exactly 256 MB still passes, as 16384 x 4096 does.
    if (w > kMaxSide || h > kMaxSide || 4LL * w * h > kMaxScreenBytes) {
        *why = "is too large: the screen would take more than 256 MB";
        return false;
    }
    s->width = w;
    s->height = h;
    return true;
}

bool ParseVideo(std::string_view value, Settings* s, std::string* why) {
    if (const BackendEntry* backend = FindBackend(value)) {
        s->backend = backend;
        return true;
    }
    std::string names;
    for (const BackendEntry& b : Backends()) names += (names.empty() ? "" : " or ") + std::string(b.name);
    *why = "must be " + names + ", not " + Quoted(value);
    return false;
}

bool ParseDesktop(std::string_view value, Settings* s, std::string* why) {
    if (value == "seamless") {
        s->desktop = Settings::Desktop::Seamless;
    } else if (value == "screen") {
        s->desktop = Settings::Desktop::Screen;
    } else {
        *why = "must be seamless or screen, not " + Quoted(value);
        return false;
    }
    return true;
}

bool ParseScreenSetting(std::string_view value, Settings* s, std::string* why) {
    if (ParseScreen(value, s, why)) return true;
    *why = Quoted(value) + " " + *why;
    return false;
}

bool ParseScale(std::string_view value, Settings* s, std::string* why) {
    int scale = 0;
    if (!ParseInt(value, &scale) || scale < 1 || scale > 16) {
        *why = "must be a whole number from 1 to 16, not " + Quoted(value);
        return false;
    }
    s->scale = scale;
    return true;
}

// The drive map is checked as a whole at start-up (dos::CheckDriveMap), once its folders can be
// looked at.
bool TakeDrives(std::string_view value, Settings* s, std::string*) {
    s->drives = value;
    return true;
}

// Whether the file can be written is checked at start-up, where the backend is known.
bool TakeScreenshot(std::string_view value, Settings* s, std::string*) {
    s->screenshot = value;
    return true;
}

constexpr SettingEntry kSettings[] = {
    {"RUVEX_VIDEO", nullptr, "sdl", ParseVideo},  // its help is made from the backends
    {"RUVEX_DESKTOP", "seamless: each window its own on the desktop; screen: all in one window",
     "seamless where X11 can place windows", ParseDesktop},
    {"RUVEX_SCREEN", "size of the virtual screen, WIDTHxHEIGHT, at least 640x480, at most 256 MB of pixels",
     "800x600", ParseScreenSetting},
    {"RUVEX_SCALE", "whole-number scale of the host windows, 1 to 16",
     "by the display's DPI; in screen mode the largest that fits", ParseScale},
    {"RUVEX_DRIVES", "the drive map, LETTER=FOLDER items separated by ';', e.g. C=/;D=/mnt/data", "C=/",
     TakeDrives},
    {"RUVEX_SCREENSHOT", "with headless: write the screen to this PNG file whenever it changes", "none",
     TakeScreenshot},
};

}  // namespace

std::span<const SettingEntry> SettingEntries() { return kSettings; }

bool ParseSettings(const char* (*lookup)(const char*), Settings* s, std::string* error) {
    for (const SettingEntry& setting : kSettings) {
        const char* value = lookup(setting.name);
        if (!value || !*value) continue;
        std::string why;
        if (!setting.parse(value, s, &why)) {
            *error = std::string("ruvex: ") + setting.name + " " + why;
            return false;
        }
    }
    return true;
}

}  // namespace plat
