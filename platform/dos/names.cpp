#include "dos/names.h"

namespace plat::dos {
namespace {

constexpr std::string_view kColon = "\xEA\x9E\x89";  // U+A789
constexpr std::string_view kStar = "\xCB\x9F";       // U+02DF
constexpr std::string_view kQuery = "\xCA\x94";      // U+0294
constexpr std::string_view kQuote = "\xE2\x80\x9B";  // U+201B

// The characters that a host name's own text may hold but DOS text must quote.
constexpr std::string_view kQuoted[] = {kColon, kStar, kQuery, kQuote};

// The substitute of a character that DOS reads specially, or an empty view.
std::string_view SubstituteFor(char c) {
    switch (c) {
    case ':': return kColon;
    case '*': return kStar;
    case '?': return kQuery;
    default: return {};
    }
}

bool StartsWith(std::string_view text, size_t at, std::string_view sequence) {
    return text.compare(at, sequence.size(), sequence) == 0;
}

// The quoted character that starts at text[at], or an empty view.
std::string_view QuotedAt(std::string_view text, size_t at) {
    for (std::string_view sequence : kQuoted)
        if (StartsWith(text, at, sequence)) return sequence;
    return {};
}

// Whether a byte may start something that DosName writes otherwise: one of the ASCII characters
// or the lead byte of a quoted character.
bool MayNeedSpelling(unsigned char c) {
    return c == '\\' || c == ':' || c == '*' || c == '?' || c == 0xEA || c == 0xCB || c == 0xCA || c == 0xE2;
}

// Calls out(piece) for each piece of the DOS spelling of hostName, in order.
template <class Out>
void Spell(std::string_view hostName, Out out) {
    size_t plain = 0;  // start of the run of bytes written as they are
    for (size_t i = 0; i < hostName.size();) {
        unsigned char c = static_cast<unsigned char>(hostName[i]);
        if (!MayNeedSpelling(c)) {
            ++i;
            continue;
        }
        std::string_view quoted = QuotedAt(hostName, i);
        std::string_view substitute = SubstituteFor(hostName[i]);
        if (quoted.empty() && substitute.empty() && c != '\\') {
            ++i;
            continue;
        }
        out(hostName.substr(plain, i - plain));
        if (!quoted.empty()) {
            out(kQuote);
            out(quoted);
            i += quoted.size();
        } else {
            out(c == '\\' ? std::string_view("/") : substitute);
            ++i;
        }
        plain = i;
    }
    out(hostName.substr(plain));
}

}  // namespace

std::string DosName(std::string_view hostName) {
    std::string text;
    text.reserve(hostName.size());
    Spell(hostName, [&](std::string_view piece) { text += piece; });
    return text;
}

size_t DosNameLength(std::string_view hostName) {
    size_t length = 0;
    Spell(hostName, [&](std::string_view piece) { length += piece.size(); });
    return length;
}

bool SpeltAsIs(std::string_view hostName) {
    for (size_t i = 0; i < hostName.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(hostName[i]);
        if (!MayNeedSpelling(c)) continue;
        if (c < 0x80 || !QuotedAt(hostName, i).empty()) return false;
    }
    return true;
}

bool HostName(std::string_view dosName, std::string* hostName) {
    if (dosName.empty() || dosName == "." || dosName == "..") return false;
    std::string name;
    name.reserve(dosName.size());
    for (size_t i = 0; i < dosName.size();) {
        char c = dosName[i];
        if (c == '\\' || c == ':' || c == '*' || c == '?') return false;
        if (c == '/') {
            name += '\\';
            ++i;
        } else if (StartsWith(dosName, i, kQuote)) {
            std::string_view quoted = QuotedAt(dosName, i + kQuote.size());
            if (quoted.empty()) return false;
            name += quoted;
            i += kQuote.size() + quoted.size();
        } else if (StartsWith(dosName, i, kColon)) {
            name += ':';
            i += kColon.size();
        } else if (StartsWith(dosName, i, kStar)) {
            name += '*';
            i += kStar.size();
        } else if (StartsWith(dosName, i, kQuery)) {
            name += '?';
            i += kQuery.size();
        } else {
            name += c;
            ++i;
        }
    }
    *hostName = std::move(name);
    return true;
}

}  // namespace plat::dos
