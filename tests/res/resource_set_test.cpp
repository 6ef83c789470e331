// The program's own resources decode, at the sizes the drawing code relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "res/dib.h"
#include "res/icon_file.h"
#include "resources/resource_table.h"

namespace {

// Names are compared exactly, case included. The type has to match too, because a name such as
// STOP is used for an icon and also for a dialog.
const plat::res::ResourceEntry* Find(plat::res::ResourceType type, const char* name) {
    const plat::res::ResourceTable& table = RuvexResources();
    for (size_t i = 0; i < table.count; ++i)
        if (table.entries[i].type == type && std::strcmp(table.entries[i].name, name) == 0) return &table.entries[i];
    // Callers check for null before they touch the entry.
    return nullptr;
}

// The sizes are fixed values, so a picture replaced by one of another size fails here rather than
// when it is drawn.
TEST(ResourceSet, BitmapsDecodeAtTheirFixedSizes) {
    struct Row {
        const char* name;
        int width, height;
    } rows[] = {
        {"TOPBAR", 384, 26},   {"BACKDROP", 384, 47}, {"IRBACK", 140, 180},  {"ABOUTBACK", 220, 214},
        {"MAPOUTNF", 63, 69},  {"MAPOUTF", 63, 69},   {"MAPIN", 63, 69},     {"QUITOUTNF", 63, 69},
        {"QUITOUTF", 63, 69},  {"QUITIN", 63, 69},    {"CBBOUT", 21, 21},    {"CBBIN", 21, 21},
        {"CHECK0", 14, 14},    {"CHECK1", 14, 14},    {"READONLY", 24, 16},  {"HIDDEN", 24, 16},
        {"SYSTEM", 24, 16},    {"VOLUME", 24, 16},    {"DIRECTORY", 24, 16}, {"ARCHIVE", 24, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const plat::res::ResourceEntry* entry = Find(plat::res::ResourceType::Bitmap, row.name);
        // Ends the whole test at the first missing name, since the entry is dereferenced just
        // below. The trace above tells which name it was.
        ASSERT_NE(entry, nullptr);
        plat::Surface s;
        // Decoding has to succeed before the sizes mean anything, while a wrong width or height
        // lets the remaining rows run.
        ASSERT_TRUE(plat::res::DecodeBitmap(entry->data, entry->size, &s));
        EXPECT_EQ(s.width, row.width);
        EXPECT_EQ(s.height, row.height);
    }
}

// Icons and cursors are stored as whole files with a directory, so these calls also cover the
// choice of an image within the file.
TEST(ResourceSet, IconsAndTheCursor) {
    for (const char* name : {"ICON_1", "QMARK", "STOP", "EXCLAM", "INFO"}) {
        SCOPED_TRACE(name);
        const plat::res::ResourceEntry* entry = Find(plat::res::ResourceType::GroupIcon, name);
        ASSERT_NE(entry, nullptr);
        plat::IconImage icon;
        ASSERT_TRUE(plat::res::DecodeIconFile(entry->data, entry->size, &icon));
        EXPECT_EQ(icon.width, 32);
        EXPECT_EQ(icon.height, 32);
    }
    const plat::res::ResourceEntry* entry = Find(plat::res::ResourceType::GroupCursor, "QUEST");
    ASSERT_NE(entry, nullptr);
    plat::CursorImage cursor;
    ASSERT_TRUE(plat::res::DecodeCursorFile(entry->data, entry->size, &cursor));
    EXPECT_EQ(cursor.width, 32);
    EXPECT_EQ(cursor.height, 32);
    // The hot spot is the top left pixel.
    EXPECT_EQ(cursor.hotX, 0);
    EXPECT_EQ(cursor.hotY, 0);
}

}  // namespace
