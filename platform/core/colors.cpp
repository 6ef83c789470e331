/*
 * Converts between COLORREF values and screen pixels and looks up palette and system colours. Both
 * tables are built at compile time; the system table is filled from a list of index and colour
 * pairs that a static_assert has already checked. A COLORREF tagged as a palette index goes
 * through the palette lookup, while others are read as plain RGB.
 */
#include "core/colors.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace plat {

namespace {

constexpr std::array<Pixel, 20> kPalette = {
    MakePixel(0, 0, 0),       MakePixel(128, 0, 0),     MakePixel(0, 128, 0),
    MakePixel(128, 128, 0),   MakePixel(0, 0, 128),     MakePixel(128, 0, 128),
    MakePixel(0, 128, 128),   MakePixel(192, 192, 192), MakePixel(192, 220, 192),
    MakePixel(166, 202, 240), MakePixel(255, 251, 240), MakePixel(160, 160, 164),
    MakePixel(128, 128, 128), MakePixel(255, 0, 0),     MakePixel(0, 255, 0),
    MakePixel(255, 255, 0),   MakePixel(0, 0, 255),     MakePixel(255, 0, 255),
    MakePixel(0, 255, 255),   MakePixel(255, 255, 255),
};

struct SystemColorEntry {
    int index;
    Pixel color;
};

// The "Windows Default" scheme for 256-colour displays.
constexpr SystemColorEntry kScheme[] = {
    {COLOR_SCROLLBAR, MakePixel(192, 192, 192)},
    {COLOR_BACKGROUND, MakePixel(160, 160, 164)},  // the desktop
    {COLOR_ACTIVECAPTION, MakePixel(164, 200, 240)},
    {COLOR_INACTIVECAPTION, MakePixel(255, 255, 255)},
    {COLOR_MENU, MakePixel(255, 255, 255)},
    {COLOR_WINDOW, MakePixel(255, 255, 255)},
    {COLOR_WINDOWFRAME, MakePixel(0, 0, 0)},
    {COLOR_MENUTEXT, MakePixel(0, 0, 0)},
    {COLOR_WINDOWTEXT, MakePixel(0, 0, 0)},
    {COLOR_CAPTIONTEXT, MakePixel(0, 0, 0)},
    {COLOR_ACTIVEBORDER, MakePixel(192, 192, 192)},
    {COLOR_INACTIVEBORDER, MakePixel(192, 192, 192)},
    {COLOR_APPWORKSPACE, MakePixel(255, 251, 240)},
    {COLOR_HIGHLIGHT, MakePixel(164, 200, 240)},
    {COLOR_HIGHLIGHTTEXT, MakePixel(0, 0, 0)},
    {COLOR_BTNFACE, MakePixel(192, 192, 192)},
    {COLOR_BTNSHADOW, MakePixel(128, 128, 128)},
    {COLOR_GRAYTEXT, MakePixel(192, 192, 192)},
    {COLOR_BTNTEXT, MakePixel(0, 0, 0)},
    {COLOR_INACTIVECAPTIONTEXT, MakePixel(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, MakePixel(255, 255, 255)},
};

// Every index once, none out of range: then the scheme fills the whole table.
constexpr bool SchemeCoversEveryIndex() {
    // Marks the indices met so far, so that a repeated one is caught as well as one out of range.
    bool seen[kSystemColorCount] = {};
    for (const SystemColorEntry& e : kScheme) {
        if (e.index < 0 || e.index >= kSystemColorCount || seen[e.index]) return false;
        seen[e.index] = true;
    }
    // With no index repeated or out of range, an equal count means that none is missing.
    return std::size(kScheme) == size_t(kSystemColorCount);
}
static_assert(SchemeCoversEveryIndex(), "the scheme needs one colour for every COLOR_* index");

// The scheme as a table indexed by COLOR_*.
constexpr std::array<Pixel, kSystemColorCount> kSystemColors = [] {
    // Entries are placed by their index, so the order of the scheme's rows does not matter.
    std::array<Pixel, kSystemColorCount> table{};
    for (const SystemColorEntry& e : kScheme) table[size_t(e.index)] = e.color;
    return table;
}();

}  // namespace

Pixel PaletteEntry(int index) {
    return index >= 0 && index < int(kPalette.size()) ? kPalette[index] : 0;
}

Pixel ColorRefToPixel(uint32_t c) {
    // A high byte of 1 means a palette index in the low 16 bits: 0x01000007 gives entry 7, light
    // grey, and 0x01000014 is index 20, one past the end.
    if ((c >> 24) == 0x01) return PaletteEntry(int(c & 0xFFFF));
    // Red is the lowest byte of a COLORREF. The high byte is ignored here, so a PALETTERGB value
    // gives the same pixel as its RGB.
    return MakePixel(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

uint32_t PixelToColorRef(Pixel p) {
    // Swaps the lowest and third bytes, keeps the middle one and clears the top: 0x00A4C8F0
    // becomes 0x00F0C8A4.
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

Pixel SystemColor(int index) {
    return index >= 0 && index < kSystemColorCount ? kSystemColors[index] : 0;
}

}  // namespace plat
