// What a benchmark sees of the frames the program shows. With RUVEX_PRESENT_REPORT naming a file
// descriptor open for writing, the backend is wrapped so that every present, once the host has
// taken it, writes one line there:
//   present NUMBER NANOSECONDS HASH
// NUMBER counts presents from 1; NANOSECONDS is the monotonic clock when the present returned;
// HASH, in hex, stands for the whole frame then shown (in screen mode the screen, in seamless
// mode every shown window's place and pixels), so a benchmark can tell the first present that
// shows what the program settles on. The variable is taken out of the environment and the
// descriptor closed on exec, so that no program started from here inherits either. Without the
// variable nothing is wrapped and a start costs one look-up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/host.h"
#include "core/surface.h"

namespace plat {

inline constexpr char kPresentReportVariable[] = "RUVEX_PRESENT_REPORT";

// backend wrapped as the variable asks, or backend itself when it is not set (or does not name
// a descriptor open for writing).
std::unique_ptr<host::Backend> ReportPresentsIfAsked(std::unique_ptr<host::Backend> backend);

// The frame's hash as the report writes it: equal frames hash equal, and a frame that differs
// in a pixel, a window's place or the windows shown hashes otherwise.
uint64_t FrameHash(const Surface& screen);
uint64_t FrameHash(const std::vector<host::HostWindow>& windows);

}  // namespace plat
