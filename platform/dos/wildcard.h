// DOS wildcard matching of long names, without regard to case (ASCII letters).
#pragma once

#include <string_view>

namespace plat::dos {

// '*' matches any run of characters (also none), '?' exactly one character, any other character
// itself (ASCII letters in either case). A character is a whole well-formed UTF-8 sequence, any
// other byte one of its own, in the pattern and in the name alike, so a match never splits one. Two old rules of DOS names hold at the end of a pattern:
// a final ".*" also matches a name without an extension, so "*.*" matches every name and "a.*"
// matches "a"; a final "." also matches a name that has no further dot, so "*." matches names
// without an extension.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view pattern);

// How a directory entry's name meets a pattern. DOS knows a program by its extension, the host by
// its execute bits: a pattern whose extension is ".exe" (any case) stands for programs, so besides
// the names it matches it also takes every regular file with an execute bit whose whole name
// matches the part before ".exe" ("*.exe" takes every such file, "setup.exe" also "setup").
// Only the entry's kind can tell such a name apart, which costs a stat, so the name alone
// decides as far as it can.
enum class NameMatch {
    No,         // the entry is not taken, whatever it is
    Yes,        // the name matches the pattern itself
    IfProgram,  // taken only if the entry is a regular file with an execute bit
};
NameMatch MatchEntryName(std::string_view pattern, std::string_view name);

}  // namespace plat::dos
