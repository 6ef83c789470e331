/*
 * Bounded copying into fixed buffers, in-place lower-casing, and a running hash whose result feeds
 * the next call.
 */
#include "common/text.h"

BOOL GetListText(HWND list, int index, LPSTR buffer, int capacity) {
    buffer[0] = '\0';
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, (WPARAM)index, 0);
    // A negative length is the list's error result; the length excludes the terminator, so one
    // equal to capacity is refused.
    if (length < 0 || length >= capacity) return FALSE;
    return SendMessage(list, LB_GETTEXT, (WPARAM)index, (LPARAM)buffer) != LB_ERR;
}

BOOL AppendText(LPSTR buffer, int capacity, LPCSTR text) {
    int used = lstrlen(buffer);
    int more = lstrlen(text);
    if (used + more >= capacity) return FALSE;
    lstrcpy(buffer + used, text);
    return TRUE;
}

void LowerAsciiLetters(LPSTR text) {
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = char(*text - 'A' + 'a');
}

unsigned long long AddToFingerprint(unsigned long long fingerprint, LPCSTR text) {
    for (const char* c = text;; ++c) {
        // The terminator is folded in before the loop ends, so "ab" then "c" feeds other bytes
        // than "a" then "bc".
        fingerprint = (fingerprint ^ (BYTE)*c) * 1099511628211ull;
        if (!*c) break;
    }
    return fingerprint;
}

unsigned long long AddNumberToFingerprint(unsigned long long fingerprint, long long number) {
    // Eight bytes go in, lowest first, however small the number.
    for (int i = 0; i < 8; ++i) fingerprint = (fingerprint ^ (BYTE)(number >> (8 * i))) * 1099511628211ull;
    return fingerprint;
}
