// Writes the C++ source of a resource table: each resource's bytes as a static array and a
// function returning the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16_resources.h"

namespace rc {

struct EmitEntry {
    plat::res::ResourceType type;
    std::string name;
    std::vector<uint8_t> data;
};

// The source text: includes header, defines `const plat::res::ResourceTable& function()` over
// entries in their order. source names the script in the heading comment.
std::string EmitTable(const std::vector<EmitEntry>& entries, const std::string& source,
                      const std::string& header = "resources/resource_table.h",
                      const std::string& function = "RuvexResources");

}  // namespace rc
