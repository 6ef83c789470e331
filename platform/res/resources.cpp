#include "res/res.h"

#include <strings.h>

#include <memory>
#include <string>
#include <vector>

#include "core/handles.h"
#include "res/loaders.h"
#include "win16.h"

namespace plat::res {

namespace {

// Held by unique_ptr so that its address stays the same when the list grows.
struct Instance {
    const ResourceTable* table = nullptr;
    uint16_t handle = 0;
};

std::vector<std::unique_ptr<Instance>>& Instances() {
    static std::vector<std::unique_ptr<Instance>> instances;
    return instances;
}

// A name as the table spells it: text as given, or "#123" for MAKEINTRESOURCE(123).
std::string TableName(const char* name) {
    if (!IS_INTRESOURCE(name)) return name;
    // Written so, not as "#" + ..., which GCC 12 at -O3 wrongly warns about (-Wrestrict).
    std::string text = std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
    text.insert(text.begin(), '#');
    return text;
}

}  // namespace

uint16_t CreateInstance(const ResourceTable* table) {
    auto instance = std::make_unique<Instance>();
    instance->table = table;
    instance->handle = Handles().Allocate(HandleKind::Instance, instance.get());
    // Without a handle, the unique_ptr destroys the instance on return.
    if (instance->handle == 0) return 0;
    uint16_t handle = instance->handle;
    Instances().push_back(std::move(instance));
    return handle;
}

const ResourceTable* InstanceResources(uint16_t hinstance) {
    const Instance* instance = Handles().Get<Instance>(hinstance, HandleKind::Instance);
    return instance ? instance->table : nullptr;
}

const ResourceEntry* FindResource(uint16_t hinstance, ResourceType type, const char* name) {
    const ResourceTable* table = InstanceResources(hinstance);
    if (!table || !table->entries || name == nullptr) return nullptr;
    std::string wanted = TableName(name);
    for (size_t i = 0; i < table->count; ++i) {
        const ResourceEntry& entry = table->entries[i];
        // The first match in table order wins, and the result points into the table itself.
        if (entry.type == type && entry.name && strcasecmp(entry.name, wanted.c_str()) == 0) return &entry;
    }
    return nullptr;
}

void Reset() {
    ForgetLoadedImages();
    for (const auto& instance : Instances())
        // The handle table may have been cleared on its own; free only a slot that is still ours.
        if (Handles().Get<Instance>(instance->handle, HandleKind::Instance) == instance.get())
            Handles().Free(instance->handle);
    // Cleared last, because the loop above still needs each instance's handle and address.
    Instances().clear();
}

}  // namespace plat::res
