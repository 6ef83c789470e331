// The resource types, with their Windows numbers, from one list: the enumeration, and the names
// that the resource compiler spells in the table it writes.
#pragma once

#include <cstdint>

namespace plat::formats {

#define PLAT_FORMATS_RESOURCE_TYPES(X) \
    X(Cursor, 1)                       \
    X(Bitmap, 2)                       \
    X(Icon, 3)                         \
    X(Dialog, 5)                       \
    X(GroupCursor, 12)                 \
    X(GroupIcon, 14)

enum class ResourceType : uint16_t {
#define PLAT_FORMATS_ENUMERATOR(name, number) name = number,
    PLAT_FORMATS_RESOURCE_TYPES(PLAT_FORMATS_ENUMERATOR)
#undef PLAT_FORMATS_ENUMERATOR
};

// The enumerator's own name ("GroupIcon"), or null for a number not in the list.
constexpr const char* ResourceTypeName(ResourceType type) {
    switch (type) {
#define PLAT_FORMATS_NAME_CASE(name, number) \
    case ResourceType::name: return #name;
        PLAT_FORMATS_RESOURCE_TYPES(PLAT_FORMATS_NAME_CASE)
#undef PLAT_FORMATS_NAME_CASE
    }
    return nullptr;
}

}  // namespace plat::formats
