// Bounded text helpers of the program: every copy into a fixed buffer checks its room first.
#pragma once

#include "win16.h"

// Copies the text of entry index of list into buffer when it fits in capacity bytes (terminator
// included); otherwise leaves buffer empty. Returns whether the entry was copied.
BOOL GetListText(HWND list, int index, LPSTR buffer, int capacity);
// Appends text to the null-terminated buffer of capacity bytes when all of it fits; returns
// whether it did (the buffer is unchanged otherwise).
BOOL AppendText(LPSTR buffer, int capacity, LPCSTR text);
// A byte that continues a UTF-8 sequence (10xxxxxx), never the start of a character.
inline BOOL IsUtf8ContinuationByte(char c) { return ((BYTE)c & 0xC0) == 0x80; }
// Converts the letters A-Z of text to lower case.
void LowerAsciiLetters(LPSTR text);

// Folds text into a running fingerprint (64-bit FNV-1a over its bytes and its terminator); start with
// TextFingerprintStart.
#define TextFingerprintStart 14695981039346656037ull
unsigned long long AddToFingerprint(unsigned long long fingerprint, LPCSTR text);
unsigned long long AddNumberToFingerprint(unsigned long long fingerprint, long long number);
