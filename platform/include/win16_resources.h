// The compiled resources of a program as the resource compiler writes them and the platform
// reads them: the resource types, with their Windows numbers, from one list, and the table of
// entries. The compiler, the platform and the program's generated table all use this header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::res {

#define PLAT_RESOURCE_TYPES(X) \
    X(Cursor, 1)               \
    X(Bitmap, 2)               \
    X(Icon, 3)                 \
    X(Dialog, 5)               \
    X(GroupCursor, 12)         \
    X(GroupIcon, 14)

enum class ResourceType : uint16_t {
#define PLAT_RESOURCE_ENUMERATOR(name, number) name = number,
    PLAT_RESOURCE_TYPES(PLAT_RESOURCE_ENUMERATOR)
#undef PLAT_RESOURCE_ENUMERATOR
};

// The enumerator's own name ("GroupIcon"), as the compiler spells it in the table it writes, or
// null for a number not in the list.
constexpr const char* ResourceTypeName(ResourceType type) {
    switch (type) {
#define PLAT_RESOURCE_NAME_CASE(name, number) \
    case ResourceType::name: return #name;
        PLAT_RESOURCE_TYPES(PLAT_RESOURCE_NAME_CASE)
#undef PLAT_RESOURCE_NAME_CASE
    }
    return nullptr;
}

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

}  // namespace plat::res
