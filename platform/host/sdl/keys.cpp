/*
 * Maps an SDL key to a virtual-key code in steps, from the symbol the layout produces to the key's
 * physical place. Letters, digits and F1 to F12 are computed from their ranges, other keys are
 * looked up by symbol, and only then is the scancode tried. The tables are constant, so the result
 * depends on the key alone.
 */
#include "host/sdl/keys.h"

#include "win16.h"

namespace plat::host::sdl {

namespace {

struct KeyPair {
    SDL_Keycode symbol;
    int vk;
};

// Searched from the top by symbol. Several symbols may share one code, as left and right Shift do,
// while keypad digits keep codes apart from those of the main row.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN},      {SDLK_KP_ENTER, VK_RETURN},   {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_TAB, VK_TAB},            {SDLK_BACKSPACE, VK_BACK},    {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},          {SDLK_RIGHT, VK_RIGHT},       {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},          {SDLK_HOME, VK_HOME},         {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},       {SDLK_PAGEDOWN, VK_NEXT},     {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},      {SDLK_LSHIFT, VK_SHIFT},      {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},      {SDLK_RCTRL, VK_CONTROL},     {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},          {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},  {SDLK_PAUSE, VK_PAUSE},       {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},     {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},  {SDLK_KP_DIVIDE, VK_DIVIDE},  {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_1, VK_NUMPAD1},       {SDLK_KP_2, VK_NUMPAD2},      {SDLK_KP_3, VK_NUMPAD3},
    {SDLK_KP_4, VK_NUMPAD4},       {SDLK_KP_5, VK_NUMPAD5},      {SDLK_KP_6, VK_NUMPAD6},
    {SDLK_KP_7, VK_NUMPAD7},       {SDLK_KP_8, VK_NUMPAD8},      {SDLK_KP_9, VK_NUMPAD9},
    {SDLK_SEMICOLON, VK_OEM_1},    {SDLK_EQUALS, VK_OEM_PLUS},   {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},    {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},    {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},
};

struct ScanPair {
    SDL_Scancode scancode;
    int vk;
};

// Punctuation by position, for layouts whose symbols there are letters of their own.
constexpr ScanPair kPunctuationPlaces[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},  {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},        {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

}  // namespace

int VirtualKeyFor(const SDL_Keysym& key) {
    const SDL_Keycode symbol = key.sym;
    // Letter codes equal the capital's ASCII value, and SDL's letter symbols are the consecutive
    // small letters: SDLK_c gives 'A' + 2, which is 'C'.
    if (symbol >= SDLK_a && symbol <= SDLK_z) return 'A' + (symbol - SDLK_a);
    if (symbol >= SDLK_0 && symbol <= SDLK_9) return '0' + (symbol - SDLK_0);
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return VK_F1 + (symbol - SDLK_F1);
    for (const KeyPair& pair : kNamedKeys)
        if (pair.symbol == symbol) return pair.vk;
    // This must come after the symbol checks, or a layout's own letters would be lost: on Dvorak
    // the key in the US semicolon's place types s and has already returned 'S'. On a German layout
    // the same key types ö, matches nothing above, and gets VK_OEM_1 here.
    for (const ScanPair& pair : kPunctuationPlaces)
        if (pair.scancode == key.scancode) return pair.vk;
    // The backend's Translate drops key events with code 0, so an unmapped key, F13 for one, never
    // reaches the platform.
    return 0;
}

}  // namespace plat::host::sdl
