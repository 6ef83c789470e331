// The resource module's interface for the rest of the platform: the compiled resources of a
// program and the instance handles that carry them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::res {

// Resource types, with their Windows numbers.
enum class ResourceType : uint16_t {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Dialog = 5,
    GroupCursor = 12,
    GroupIcon = 14,
};

// One resource as the resource compiler emits it: a type, a name (matched without regard to
// case) and its bytes.
struct ResourceEntry {
    ResourceType type;
    const char* name;
    const uint8_t* data;
    size_t size;
};

struct ResourceTable {
    const ResourceEntry* entries;
    size_t count;
};

// Makes an instance handle (HINSTANCE) whose resources are table; table must outlive it.
uint16_t CreateInstance(const ResourceTable* table);
// The table of an instance handle, or null.
const ResourceTable* InstanceResources(uint16_t hinstance);
// Finds a resource by type and name without regard to case, or null.
const ResourceEntry* FindResource(uint16_t hinstance, ResourceType type, const char* name);

// Forgets every instance and the icons and cursors loaded from them.
void Reset();

}  // namespace plat::res
