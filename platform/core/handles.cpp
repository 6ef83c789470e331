/*
 * Handles are indexes into a vector of slots: allocation appends until the 16-bit range is used
 * up, then takes the index that was freed longest ago. Freeing empties the slot and queues its
 * index. The table keeps bare pointers and never deletes an object.
 */
#include "core/handles.h"

namespace plat {

uint16_t HandleTable::Allocate(HandleKind kind, void* object) {
    if (slots_.empty()) slots_.resize(1);
    uint16_t h = 0;
    if (slots_.size() <= kCapacity) {
        h = uint16_t(slots_.size());
        slots_.emplace_back();
    } else if (!freed_.empty()) {
        h = freed_.front();
        freed_.pop_front();
    } else {
        return 0;
    }
    slots_[h] = {kind, object};
    ++live_;
    return h;
}

void HandleTable::Free(uint16_t handle) {
    // An emptied slot has kind None, so a second Free stops here and no index is queued twice.
    if (handle == 0 || handle >= slots_.size() || slots_[handle].kind == HandleKind::None) return;
    slots_[handle] = {};
    freed_.push_back(handle);
    --live_;
}

HandleKind HandleTable::KindOf(uint16_t handle) const {
    if (handle == 0 || handle >= slots_.size()) return HandleKind::None;
    return slots_[handle].kind;
}

void* HandleTable::Lookup(uint16_t handle, HandleKind kind) const {
    if (handle == 0 || handle >= slots_.size() || slots_[handle].kind != kind) return nullptr;
    return slots_[handle].object;
}

void HandleTable::Reset() {
    slots_.clear();
    freed_.clear();
    live_ = 0;
}

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

}  // namespace plat
