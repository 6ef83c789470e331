// Wake sources: what a message loop serves besides the host's input. A source belongs to one
// window and has a handler that runs in the loop when the source's file descriptor is readable
// or its time on the platform clock has come. A handler may tell the window, and the loop then
// posts the source's message to it, once however often it was told. The platform's modules add
// sources (DOS's directory watch does); USER's loops wait on them with the host's input, so
// nothing needs a thread or a timer of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plat::wake {

using Id = int;
// now: the platform clock when the handler runs.
using Handler = std::function<void(uint32_t now)>;

struct Source {
    Id id = 0;
    uint16_t window = 0;
    unsigned message = 0;
    int fd = -1;                   // none: -1
    std::optional<uint32_t> due;   // the platform clock time the handler next runs at
    bool pausedWhileMinimized = false;  // the due time waits while the window is minimised
    bool told = false;
    Handler handler;
};

// Adds a source for window that posts message when told; it has neither an fd nor a due time
// until they are set.
Id Add(uint16_t window, unsigned message, Handler handler);
void Remove(Id id);
void SetFd(Id id, int fd);
// The next time the handler runs, or none. pausedWhileMinimized: the time counts only while the
// window's top-level window is not minimised (once it is restored, a time that has passed
// comes at once).
void SetDue(Id id, std::optional<uint32_t> due, bool pausedWhileMinimized = false);
// From a handler (or anywhere): the window is to get the source's message.
void Tell(Id id);

// The sources, for the loops; a handler may add and remove sources while they run.
std::vector<Source>& Sources();
Source* Find(Id id);
// Removes every source (the platform's reset).
void Clear();

}  // namespace plat::wake
