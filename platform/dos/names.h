// How a host name is written in DOS text, and read back from it.
//
// DOS text reads a few characters in its own way: '\' separates the components of a path, a ':'
// after a first letter names a drive, '*' and '?' are wildcards, and "." and ".." as whole
// components are a directory itself and its parent. A host name may hold any byte but '/' and
// NUL, so each of these characters has a spelling of its own in the DOS text of a host name,
// and a listed name handed back to any service (find-first, the directory change, WinExec)
// reaches that entry and no other:
//
//   in the host name   in DOS text
//   \                  /                  a host name never holds '/'
//   :                  U+A789 (꞉)          MODIFIER LETTER COLON
//   *                  U+02DF (˟)          MODIFIER LETTER CROSS ACCENT
//   ?                  U+0294 (ʔ)          LATIN LETTER GLOTTAL STOP
//   U+A789, U+02DF,    U+201B (‛) and      SINGLE HIGH-REVERSED-9 QUOTATION MARK before the
//   U+0294, U+201B     the character       character, which stands for itself
//
// The three substitutes look like the characters they stand for in the list font and are
// letters to DOS, so "c:decoy" is listed as "c꞉decoy", a file of the current directory, and
// "a*b" as "a˟b", which matches nothing but itself. "." and ".." are never host names and need no
// spelling: as whole components they always mean the directory and its parent. Everything else,
// blanks and bytes that are not UTF-8 included, is written as it is.
//
// The spellings work on bytes: every special sequence is a whole UTF-8 character (a lead byte
// and its continuation bytes), so none can begin inside another or inside a stray byte of a
// name that is not UTF-8, and every host name has exactly one DOS spelling: HostName(DosName(h))
// is h, and a DOS name that HostName accepts is the DosName of what it gives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::dos {

// The longest host name, in bytes (readdir's d_name holds 255 and its terminator).
inline constexpr size_t kLongestHostName = 255;
// A byte of a host name takes at most three bytes in DOS text (':' becomes U+A789).
inline constexpr size_t kLongestDosName = 3 * kLongestHostName;

// The DOS text of a host name.
std::string DosName(std::string_view hostName);
// The length of DosName(hostName), without building it.
size_t DosNameLength(std::string_view hostName);
// Whether a host name is written in DOS text as it is (most are); DosName is then not needed.
bool SpeltAsIs(std::string_view hostName);

// The host name that a DOS name stands for. False for a text that is no DOS spelling of any host
// name: empty, "." or "..", or holding '\', a bare ':', '*' or '?' or a U+201B that quotes
// nothing; such a name leads nowhere.
bool HostName(std::string_view dosName, std::string* hostName);

}  // namespace plat::dos
