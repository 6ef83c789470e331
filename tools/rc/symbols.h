// The names a script may use in numeric expressions: window, dialog, static and button styles
// with their Windows values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

// The value of a style name (matched exactly, as C names are), or nothing.
std::optional<uint32_t> LookupSymbol(std::string_view name);

}  // namespace rc
