#include "dos/names.h"

#include <array>

namespace plat::dos {
namespace {

constexpr std::string_view kColon = "\xEA\x9E\x89";  // U+A789
constexpr std::string_view kStar = "\xCB\x9F";       // U+02DF
constexpr std::string_view kQuery = "\xCA\x94";      // U+0294
constexpr std::string_view kQuote = "\xE2\x80\x9B";  // U+201B

// The characters that a host name's own text may hold but DOS text must quote.
constexpr std::string_view kQuoted[] = {kColon, kStar, kQuery, kQuote};

// The characters that DOS reads specially, each with what it is written as in DOS text.
struct Spelling {
    char host;
    std::string_view dos;
};
constexpr Spelling kSpellings[] = {{'\\', "/"}, {':', kColon}, {'*', kStar}, {'?', kQuery}};

// What a host name's character is written as, or an empty view for one written as it is.
std::string_view SubstituteFor(char c) {
    for (const Spelling& spelling : kSpellings)
        if (c == spelling.host) return spelling.dos;
    return {};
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

// Whether the byte may start something that DOS text writes otherwise: a character with a
// substitute, or the lead byte of a quoted one. Most bytes are let through by this alone, so it
// is one look into a table made from the two lists.
constexpr std::array<bool, 256> BuildMayNeedSpelling() {
    std::array<bool, 256> may{};
    for (const Spelling& spelling : kSpellings) may[static_cast<unsigned char>(spelling.host)] = true;
    for (std::string_view sequence : kQuoted) may[static_cast<unsigned char>(sequence[0])] = true;
    return may;
}
constexpr std::array<bool, 256> kMayNeedSpelling = BuildMayNeedSpelling();

bool MayNeedSpelling(char c) { return kMayNeedSpelling[static_cast<unsigned char>(c)]; }

// Calls out(piece) for each piece of the DOS spelling of hostName, in order.
template <class Out>
void Spell(std::string_view hostName, Out out) {
    size_t plain = 0;  // where the run of bytes written as they are starts
    for (size_t i = 0; i < hostName.size();) {
        std::string_view substitute, quoted;
        if (MayNeedSpelling(hostName[i])) {
            substitute = SubstituteFor(hostName[i]);
            if (substitute.empty()) quoted = QuotedAt(hostName, i);
        }
        if (substitute.empty() && quoted.empty()) {
            ++i;
            continue;
        }
        out(hostName.substr(plain, i - plain));
        if (!quoted.empty()) {
            out(kQuote);
            out(quoted);
            i += quoted.size();
        } else {
            out(substitute);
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
        if (!MayNeedSpelling(hostName[i])) continue;
        if (!SubstituteFor(hostName[i]).empty() || !QuotedAt(hostName, i).empty()) return false;
    }
    return true;
}

bool HostName(std::string_view dosName, std::string* hostName) {
    if (dosName.empty() || dosName == "." || dosName == "..") return false;
    std::string name;
    name.reserve(dosName.size());
    for (size_t i = 0; i < dosName.size();) {
        // A character that has a spelling of its own never stands for itself.
        if (!SubstituteFor(dosName[i]).empty()) return false;
        if (StartsWith(dosName, i, kQuote)) {
            std::string_view quoted = QuotedAt(dosName, i + kQuote.size());
            if (quoted.empty()) return false;
            name += quoted;
            i += kQuote.size() + quoted.size();
            continue;
        }
        size_t before = i;
        for (const Spelling& spelling : kSpellings) {
            if (!StartsWith(dosName, i, spelling.dos)) continue;
            name += spelling.host;
            i += spelling.dos.size();
            break;
        }
        if (i == before) name += dosName[i++];
    }
    *hostName = std::move(name);
    return true;
}

}  // namespace plat::dos
