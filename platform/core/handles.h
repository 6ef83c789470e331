// The one table that hands out every 16-bit handle of the platform (windows, device contexts, GDI
// objects, cursors, icons, instances). A handle names one object of one kind; a lookup with the
// wrong kind, a freed handle or 0 finds nothing, so every call can fail the way Windows does
// instead of touching the wrong object. Freed slots go to the back of a queue and are reused only
// after all others, so a stale handle stays invalid for as long as possible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace plat {

enum class HandleKind : uint8_t {
    None,
    Window,
    DC,
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
    Cursor,
    Icon,
    Instance,
};

class HandleTable {
public:
    static constexpr uint16_t kCapacity = 0xFFFF;

    // Returns a new handle for object, or 0 when all 65,535 are in use.
    uint16_t Allocate(HandleKind kind, void* object);
    void Free(uint16_t handle);
    HandleKind KindOf(uint16_t handle) const;
    void* Lookup(uint16_t handle, HandleKind kind) const;
    template <class T>
    T* Get(uint16_t handle, HandleKind kind) const {
        return static_cast<T*>(Lookup(handle, kind));
    }
    size_t LiveCount() const { return live_; }
    // Forgets every handle (the objects themselves belong to their modules).
    void Reset();

private:
    struct Slot {
        HandleKind kind = HandleKind::None;
        void* object = nullptr;
    };
    std::vector<Slot> slots_;  // index = handle; slot 0 is never used
    std::deque<uint16_t> freed_;
    size_t live_ = 0;
};

HandleTable& Handles();

}  // namespace plat
