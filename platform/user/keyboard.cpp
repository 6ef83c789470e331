// The US keyboard layout that TranslateMessage uses to turn key presses into characters.
#include <cstring>

#include "user/state.h"

namespace plat::user {

namespace {

// Turns a virtual-key code plus the shift, caps lock and control states into one character code,
// or -1 when the key gives none. Letters are settled first, then control rejects whatever is left,
// and digits, keypad and editing keys are tried before a linear search of the punctuation table.
struct Punctuation {
    int vk;
    char plain;
    char shifted;
};

// The OEM keys of a US keyboard, by their virtual-key codes.
constexpr Punctuation kPunctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

int CharForKey(int vk, bool shift, bool capsLock, bool ctrl) {
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return vk - 'A' + 1;
        // Shift and caps lock cancel out: with both on, 'A' (65) gives 65 - 65 + 97, 'a'.
        return (shift != capsLock) ? vk : vk - 'A' + 'a';
    }
    // Must follow the letter case, whose control codes are 1 to 26.
    if (ctrl) return -1;
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_SPACE: return ' ';
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        default: break;
    }
    for (const Punctuation& p : kPunctuation)
        if (p.vk == vk) return shift ? p.shifted : p.plain;
    return -1;
}

}  // namespace plat::user
