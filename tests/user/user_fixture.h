// Shared helpers of the window-manager tests.
#pragma once

#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "testing/testing.h"
#include "win16.h"

namespace user_test {

using Lines = std::vector<std::string>;

inline std::string Num(long v) { return std::to_string(v); }

}  // namespace user_test
