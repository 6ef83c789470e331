/*
 * Reports milliseconds either from a steady clock, relative to program start-up, or from a counter
 * that callers set and advance.
 */
#include "core/clock.h"

#include <chrono>

namespace plat::clock {

namespace {
bool manual = false;
uint32_t manual_now = 0;
const auto start_time = std::chrono::steady_clock::now();
}  // namespace

uint32_t Now() {
    if (manual) return manual_now;
    auto elapsed = std::chrono::steady_clock::now() - start_time;
    // The 32-bit result wraps to zero after about 49.7 days.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void UseManual(uint32_t start) {
    manual = true;
    manual_now = start;
}

void Advance(uint32_t ms) { manual_now += ms; }

void UseReal() { manual = false; }

bool IsManual() { return manual; }

}  // namespace plat::clock
