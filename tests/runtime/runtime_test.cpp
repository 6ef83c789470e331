// Running a program as the executable does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/host.h"
#include "runtime/runtime.h"

namespace plat {
namespace {

int ReturnSeven(HINSTANCE, HINSTANCE, LPSTR, int) { return 7; }

// However the program ends, the host is closed and its backend uninstalled before RunProgram
// returns: a backend left installed would be torn down by a static destructor after main, in
// whatever state the host's library is by then.
TEST(RunProgram, ReturnsTheProgramsStatusAndLeavesNoBackendInstalled) {
    struct Row {
        const char* drives;
        int status;
    };
    for (Row row : {Row{"", 7}, Row{"no drive map", 1}}) {
        SCOPED_TRACE(std::string("RUVEX_DRIVES=") + row.drives);
        setenv("RUVEX_VIDEO", "headless", 1);
        setenv("RUVEX_DRIVES", row.drives, 1);
        const res::ResourceTable none{nullptr, 0};
        char name[] = "ruvex";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(RunProgram(ReturnSeven, none, 1, argv), row.status);
        EXPECT_FALSE(host::Installed());
        unsetenv("RUVEX_DRIVES");
        unsetenv("RUVEX_VIDEO");
    }
}

}  // namespace
}  // namespace plat
