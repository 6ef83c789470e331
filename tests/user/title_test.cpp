// The host window shows the title of the program's first top-level window.
#include "host/headless/headless.h"
#include "testing/testing.h"

namespace {

using plat::testing::PlatformTest;

class HostTitleTest : public PlatformTest {};

TEST_F(HostTitleTest, FollowsTheFirstTopLevelWindowOnly) {
    plat::testing::Spy spy;
    HWND first = spy.Create("First title", WS_POPUP, 10, 10, 50, 50);
    HWND child = spy.Create("a child", WS_CHILD, 0, 0, 5, 5, first);
    // This second top-level window and the child's rename below must both leave the host title
    // alone; only renaming the first window may change it, and it does so without the message loop
    // running.
    spy.Create("Second window", WS_POPUP, 70, 10, 50, 50);
    EXPECT_EQ(plat::host::CurrentHeadless()->Title(), "First title");
    SetWindowText(child, "still a child");
    EXPECT_EQ(plat::host::CurrentHeadless()->Title(), "First title");
    SetWindowText(first, "Renamed");
    EXPECT_EQ(plat::host::CurrentHeadless()->Title(), "Renamed");
}

}  // namespace
