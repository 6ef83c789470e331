#include "browser/type_ahead.h"

#include "common/app_state.h"
#include "common/text.h"

// How long a pause between two characters may last for them to extend one prefix.
static const DWORD TypeAheadPauseMs = 1000;

// "[" and the longest name, with room to spare for a sequence still being typed.
static char Typed[DOS_MAX_NAME + 8];
static int TypedLength = 0;
static HWND TypedList = 0;
static DWORD LastTypedAt = 0;

void ForgetTypeAhead() {
    TypedLength = 0;
    TypedList = 0;
}

// Whether text ends inside a UTF-8 sequence, so that it is no whole character yet.
static BOOL EndsMidCharacter(LPCSTR text, int length) {
    int start = length;
    while (start > 0 && IsUtf8ContinuationByte(text[start - 1])) --start;
    if (start == 0) return length > 0;
    const unsigned char lead = (unsigned char)text[start - 1];
    const int trailing = length - start;
    if (lead < 0x80) return trailing > 0;
    const int needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    return trailing < needed;
}

// Steps forward from `from` to `to` in a list of count entries, wrapping round.
static int Distance(int from, int to, int count) { return ((to - from) % count + count) % count; }

// The first entry after `start` (-1: from the top), wrapping round, that begins with prefix, or
// with "[" and prefix in DirList; LB_ERR if none does.
static int FindEntry(HWND list, int start, LPCSTR prefix) {
    int found = (int)SendMessage(list, LB_FINDSTRING, start, (LPARAM)prefix);
    if (list != DirList) return found;
    char bracketed[sizeof Typed + 1] = "[";
    lstrcpy(bracketed + 1, prefix);
    int inBrackets = (int)SendMessage(list, LB_FINDSTRING, start, (LPARAM)bracketed);
    if (found == LB_ERR) return inBrackets;
    if (inBrackets == LB_ERR) return found;
    const int count = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
    return Distance(start, inBrackets, count) < Distance(start, found, count) ? inBrackets : found;
}

BOOL TypeAhead(HWND list, unsigned char ch, DWORD time) {
    if (ch < ' ' || ch == 0x7F) return FALSE;
    const BOOL extending = list == TypedList && TypedLength > 0 && time - LastTypedAt < TypeAheadPauseMs;
    if (!extending) TypedLength = 0;
    if (ch == ' ' && TypedLength == 0) return FALSE;
    TypedList = list;
    LastTypedAt = time;
    if (TypedLength >= DOS_MAX_NAME) {
        MessageBeep(0);
        return TRUE;
    }
    Typed[TypedLength++] = (char)ch;
    Typed[TypedLength] = '\0';
    if (EndsMidCharacter(Typed, TypedLength)) return TRUE;

    const int selected = (int)SendMessage(list, LB_GETCURSEL, 0, 0);
    // A longer prefix may still fit the entry it found last; a new one moves on from it.
    const int start = selected == LB_ERR ? -1 : extending ? selected - 1 : selected;
    const int found = FindEntry(list, start, Typed);
    if (found == LB_ERR) {
        MessageBeep(0);
        // The character that matched nothing is dropped, with the rest of its sequence.
        do {
            --TypedLength;
        } while (TypedLength > 0 && IsUtf8ContinuationByte(Typed[TypedLength]));
        Typed[TypedLength] = '\0';
        return TRUE;
    }
    if (found != selected) {
        SendMessage(list, LB_SETCURSEL, found, 0);
        // As the list's own keys do: the main window hears of the new selection.
        SendMessage(MainWindow, WM_COMMAND, 0, MAKELPARAM(list, LBN_SELCHANGE));
    }
    return TRUE;
}
