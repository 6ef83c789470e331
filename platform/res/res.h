// The resource module's interface for the rest of the platform: the compiled resources of a
// program and the instance handles that carry them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16_resources.h"

namespace plat::res {

// Makes an instance handle (HINSTANCE) whose resources are table; table must outlive it.
uint16_t CreateInstance(const ResourceTable* table);
// The table of an instance handle, or null.
const ResourceTable* InstanceResources(uint16_t hinstance);
// Finds a resource by type and name without regard to case, or null.
const ResourceEntry* FindResource(uint16_t hinstance, ResourceType type, const char* name);

// Forgets every instance and the icons and cursors loaded from them.
void Reset();

}  // namespace plat::res
