/*
 * Keeps the wake sources in one vector, searched linearly by id. Add hands out the id by which the
 * other calls reach a source; they do nothing once it is gone. The loops walk the same vector
 * through Sources.
 */
#include "core/wake.h"

#include <algorithm>

namespace plat::wake {

namespace {
std::vector<Source> sources;
Id nextId = 1;
}  // namespace

Id Add(uint16_t window, unsigned message, Handler handler) {
    Source s;
    s.id = nextId++;
    if (nextId <= 0) nextId = 1;
    s.window = window;
    s.message = message;
    s.handler = std::move(handler);
    sources.push_back(std::move(s));
    return sources.back().id;
}

void Remove(Id id) {
    std::erase_if(sources, [id](const Source& s) { return s.id == id; });
}

// The pointer aims into the vector, so a later Add or Remove can leave it dangling; look the id up
// again after running a handler.
Source* Find(Id id) {
    auto it = std::find_if(sources.begin(), sources.end(), [id](const Source& s) { return s.id == id; });
    return it == sources.end() ? nullptr : &*it;
}

void SetFd(Id id, int fd) {
    if (Source* s = Find(id)) s->fd = fd;
}

void SetDue(Id id, std::optional<uint32_t> due, bool pausedWhileMinimized) {
    if (Source* s = Find(id)) {
        s->due = due;
        s->pausedWhileMinimized = pausedWhileMinimized;
    }
}

void Tell(Id id) {
    if (Source* s = Find(id)) s->told = true;
}

std::vector<Source>& Sources() { return sources; }

// Leaves nextId counting on, so an id kept from before does not match the next source added.
void Clear() { sources.clear(); }

}  // namespace plat::wake
