// Values of settings quoted for a one-line message: in double quotes, control bytes and quotes
// escaped (\n, \t, \", \xNN), so the message stays one line whatever the value holds, and cut to
// a readable length on a UTF-8 boundary, with the whole value's size after a long one.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// "value", or "first bytes..." (N bytes) when value is longer than max bytes.
std::string Quoted(std::string_view value, size_t max = 60);

}  // namespace plat
