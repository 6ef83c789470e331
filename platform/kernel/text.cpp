// The run time's string helpers. A null pointer counts as an empty text and is never written
// through, so a careless caller gets a harmless result instead of a crash.
#include <cstring>
#include <string_view>

#include "kernel/kernel.h"
#include "win16.h"

namespace {

std::string_view View(LPCSTR text) { return std::string_view(text ? text : ""); }

}  // namespace

int lstrlen(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
    if (!dst) return nullptr;
    std::string_view s = View(src);
    std::memmove(dst, s.data(), s.size());
    dst[s.size()] = '\0';
    return dst;
}

// Copies at most max - 1 bytes and always terminates (when max is at least 1).
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int max) {
    if (!dst || max <= 0) return dst;
    std::string_view s = View(src);
    size_t n = s.size() < static_cast<size_t>(max - 1) ? s.size() : static_cast<size_t>(max - 1);
    std::memmove(dst, s.data(), n);
    dst[n] = '\0';
    return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
    if (!dst) return nullptr;
    lstrcpy(dst + std::strlen(dst), src);
    return dst;
}

// lstrcmp is the case-sensitive variant of the list-box order: the same primary order as
// lstrcmpi, with case breaking ties (upper case first). Plain byte order would put every upper
// case letter before every lower case one and digits after punctuation only by accident.
int lstrcmp(LPCSTR a, LPCSTR b) { return plat::kernel::CompareCollatedWithCase(View(a), View(b)); }
int lstrcmpi(LPCSTR a, LPCSTR b) { return plat::kernel::CompareCollated(View(a), View(b)); }

// Only the ASCII letters change case: the text is UTF-8, whose other bytes must stay as they are.
LPSTR AnsiLower(LPSTR text) {
    for (char* p = text; p && *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    return text;
}

LPSTR AnsiUpper(LPSTR text) {
    for (char* p = text; p && *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    return text;
}

// The OEM and ANSI character sets are the same on this host: host names keep their bytes, so a
// listed name always names the same file. Source and destination may be the same buffer.
void OemToAnsi(LPCSTR oem, LPSTR ansi) {
    if (ansi && oem != ansi) lstrcpy(ansi, oem);
}

void AnsiToOem(LPCSTR ansi, LPSTR oem) {
    if (oem && ansi != oem) lstrcpy(oem, ansi);
}
