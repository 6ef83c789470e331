// Shared helpers of the window-manager tests.
#pragma once

#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "testing/harness.h"
#include "win16.h"

namespace user_test {

using Lines = std::vector<std::string>;

inline std::string Num(long v) { return std::to_string(v); }

// Queues host events without running the queue, for sequences that a nested loop consumes.
inline void Inject(plat::host::InputEvent::Type type, int x, int y,
                   plat::host::InputEvent::Button button = plat::host::InputEvent::Button::Left,
                   int vk = 0) {
    plat::host::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = type == plat::host::InputEvent::Type::MouseMove ? plat::host::InputEvent::Button::None
                                                               : button;
    e.vk = vk;
    e.time = 0;
    plat::host::CurrentHeadless()->Inject(e);
}

}  // namespace user_test
