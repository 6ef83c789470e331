// Finding resources by name and loading bitmaps, icons and cursors from an instance's table.
#include <gtest/gtest.h>

#include "gdi/gdi.h"
#include "image_builder.h"
#include "res/loaders.h"
#include "res/res.h"
#include "testing/testing.h"
#include "user/user.h"
#include "win16.h"

namespace {

using plat::res::ResourceEntry;
using plat::res::ResourceType;

// The entries point into the byte vectors, the table points at the entries, and the instance is
// made from the table's address. All of them are members so that they last as long as the test,
// and none may be resized or reassigned once the instance exists.
class ResourcesTest : public plat::testing::PlatformTest {
protected:
    void SetUp() override {
        // The base class sets up first, before the instance is created.
        PlatformTest::SetUp();
        // Two pixels, red (9) and blue (12), which LoadBitmap must give back in that order.
        bitmap_ = fixture::Bmp({2, 1, 4, false, fixture::StandardPalette(), {9, 12}});
        fixture::MaskedPicture icon{{32, 32, 4, false, fixture::StandardPalette(),
                                     std::vector<uint32_t>(32 * 32, 10)},
                                    std::vector<uint32_t>(32 * 32, 0)};
        icon_ = fixture::IconFile(1, {icon});
        // The opposite of the icon in its mask: every pixel is 1, and the hot spot is 3,4, so
        // neither can be mistaken for a default of zero.
        fixture::MaskedPicture cursor{{32, 32, 1, false, {0x000000, 0xFFFFFF}, std::vector<uint32_t>(32 * 32, 0)},
                                      std::vector<uint32_t>(32 * 32, 1), 3, 4};
        cursor_ = fixture::IconFile(2, {cursor});
        // Names are in mixed case on purpose, for the lookups below to differ from them. "#7" is
        // the entry for the number 7. BROKEN is the good bitmap cut to 20 bytes, which ends inside
        // its info header.
        entries_ = {
            {ResourceType::Bitmap, "Check0", bitmap_.data(), bitmap_.size()},
            {ResourceType::Bitmap, "#7", bitmap_.data(), bitmap_.size()},
            {ResourceType::Bitmap, "BROKEN", bitmap_.data(), 20},
            {ResourceType::GroupIcon, "QMark", icon_.data(), icon_.size()},
            {ResourceType::GroupCursor, "quest", cursor_.data(), cursor_.size()},
            {ResourceType::Dialog, "About", nullptr, 0},
        };
        table_ = {entries_.data(), entries_.size()};
        instance_ = plat::res::CreateInstance(&table_);
        ASSERT_NE(instance_, 0);
    }

    fixture::Bytes bitmap_, icon_, cursor_;
    std::vector<ResourceEntry> entries_;
    plat::res::ResourceTable table_{};
    HINSTANCE instance_ = 0;
};

TEST_F(ResourcesTest, FindsNamesWithoutRegardToCaseAndOnlyOfTheirType) {
    struct Case {
        ResourceType type;
        const char* name;
        const char* found;  // the entry's name, or null
    } cases[] = {
        {ResourceType::Bitmap, "CHECK0", "Check0"},
        {ResourceType::Bitmap, "check0", "Check0"},
        {ResourceType::Dialog, "ABOUT", "About"},
        {ResourceType::Bitmap, "About", nullptr},  // a dialog, not a bitmap
        {ResourceType::Bitmap, "CHECK", nullptr},  // no prefix matches
        {ResourceType::Bitmap, "CHECK00", nullptr},
        {ResourceType::Bitmap, MAKEINTRESOURCE(7), "#7"},
        {ResourceType::Bitmap, "#7", "#7"},
        {ResourceType::Bitmap, MAKEINTRESOURCE(8), nullptr},
        {ResourceType::Bitmap, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Shows the expected name and not the one looked up: MAKEINTRESOURCE(7) is a number in the
        // form of a pointer, and printing it as text would read from address 7.
        SCOPED_TRACE(c.found ? c.found : "none");
        const ResourceEntry* e = plat::res::FindResource(instance_, c.type, c.name);
        if (c.found) {
            ASSERT_NE(e, nullptr);
            // Checking the name of the entry shows that the right one was found, not just some
            // entry of that type.
            EXPECT_STREQ(e->name, c.found);
        } else {
            EXPECT_EQ(e, nullptr);
        }
    }
}

TEST_F(ResourcesTest, WrongOrStaleInstanceFindsNothing) {
    // The instance hands back the very table it was made from, not a copy.
    EXPECT_EQ(plat::res::InstanceResources(instance_), &table_);
    EXPECT_EQ(plat::res::FindResource(0, ResourceType::Bitmap, "CHECK0"), nullptr);
    // A nonzero handle that this test did not create must be refused just like 0.
    EXPECT_EQ(plat::res::FindResource(instance_ + 1, ResourceType::Bitmap, "CHECK0"), nullptr);
    EXPECT_EQ(LoadBitmap(0, "CHECK0"), 0);
    // After Reset the old handle keeps its value but no longer leads to a table, so lookups and
    // loads through it fail.
    plat::res::Reset();
    EXPECT_EQ(plat::res::InstanceResources(instance_), nullptr);
    EXPECT_EQ(LoadBitmap(instance_, "CHECK0"), 0);
}

TEST_F(ResourcesTest, LoadBitmapDecodesIntoANewBitmapEachTime) {
    HBITMAP a = LoadBitmap(instance_, "check0");
    ASSERT_NE(a, 0);
    const plat::Surface* pixels = plat::gdi::BitmapPixels(a);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->pixels, (std::vector<plat::Pixel>{0xFF0000, 0x0000FF}));
    // Entry "#7" holds the same bytes as Check0, reached by number this time. The second load must
    // still give a handle of its own.
    HBITMAP b = LoadBitmap(instance_, MAKEINTRESOURCE(7));
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(LoadBitmap(instance_, "MISSING"), 0);
    // This name is found, unlike MISSING, and the failure comes from decoding its cut-off data.
    EXPECT_EQ(LoadBitmap(instance_, "BROKEN"), 0);
}

TEST_F(ResourcesTest, IconsAndCursorsLoadOnceAndKeepTheirMaskAndHotSpot) {
    uint16_t icon = plat::res::LoadIconResource(instance_, "QMARK");
    ASSERT_NE(icon, 0);
    // A second load gives the same handle even when the name is written in another case.
    EXPECT_EQ(plat::res::LoadIconResource(instance_, "qmark"), icon);
    const plat::IconImage* image = plat::user::IconPixels(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color[0], 0x00FF00u);

    uint16_t cursor = plat::res::LoadCursorResource(instance_, "QUEST");
    ASSERT_NE(cursor, 0);
    const plat::CursorImage* c = plat::user::CursorPixels(cursor);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->hotX, 3);
    EXPECT_EQ(c->hotY, 4);
    // The mask was built as all ones, so a mask lost on the way from file to handle would show as
    // 0.
    EXPECT_EQ(c->andMask[0], 1);

    // The name exists in the table, but only under the other type, and the loaders do not cross
    // over.
    EXPECT_EQ(plat::res::LoadIconResource(instance_, "QUEST"), 0);  // a cursor, not an icon
    EXPECT_EQ(plat::res::LoadCursorResource(instance_, "QMARK"), 0);
}

// The Windows-style calls must end up at the same loaders as the plat::res functions tested above.
TEST_F(ResourcesTest, LoadIconAndLoadCursorReachTheInstanceTable) {
    HICON icon = LoadIcon(instance_, "qmark");
    EXPECT_NE(icon, 0);
    // Equal handles show that both ways in share one loaded icon, whatever the case of the name.
    EXPECT_EQ(icon, plat::res::LoadIconResource(instance_, "QMARK"));
    HCURSOR cursor = LoadCursor(instance_, "Quest");
    EXPECT_NE(cursor, 0);
    EXPECT_EQ(LoadIcon(instance_, "NOPE"), 0);
}

}  // namespace
