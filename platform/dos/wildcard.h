// DOS wildcard matching of long names, without regard to case (ASCII letters).
#pragma once

#include <string_view>

namespace plat::dos {

// '*' matches any run of characters (also none), '?' exactly one character (a whole UTF-8
// sequence; a stray byte counts as one). Two old rules of DOS names hold at the end of a pattern:
// a final ".*" also matches a name without an extension, so "*.*" matches every name and "a.*"
// matches "a"; a final "." also matches a name that has no further dot, so "*." matches names
// without an extension.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view pattern);

}  // namespace plat::dos
