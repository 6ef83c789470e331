// The platform clock in milliseconds. Message times, double-click detection and timers read it.
// Tests switch it to a manual clock that moves only when told, so timing never depends on the
// machine's speed.
#pragma once

#include <cstdint>

namespace plat::clock {

uint32_t Now();
void UseManual(uint32_t start);  // from now on Now() returns the manual time
void Advance(uint32_t ms);       // moves the manual clock
void UseReal();
bool IsManual();

}  // namespace plat::clock
