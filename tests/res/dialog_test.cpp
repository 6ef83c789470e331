// The program's compiled dialog templates, read back and dumped as text. The expected dump is
// tests/res/expected/dialogs.txt; run the test with RUVEX_REBASELINE=1 to write it anew after a
// deliberate change to the script, and review the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "formats/dialog_template.h"
#include "resources/resource_table.h"

namespace {

const char* const kDialogs[] = {"ABOUT", "OK", "YESNO", "STOP", "INFO", "EXCLAMATION"};

const plat::res::ResourceEntry* Find(const char* name) {
    const plat::res::ResourceTable& table = RuvexResources();
    for (size_t i = 0; i < table.count; ++i)
        if (table.entries[i].type == plat::res::ResourceType::Dialog && std::string(table.entries[i].name) == name)
            return &table.entries[i];
    return nullptr;
}

std::string DumpAll() {
    std::string out;
    for (const char* name : kDialogs) {
        const plat::res::ResourceEntry* entry = Find(name);
        if (!entry) return out + name + ": missing\n";
        plat::formats::DialogTemplate dialog;
        if (!plat::formats::ParseDialogTemplate(entry->data, entry->size, &dialog)) return out + name + ": unreadable\n";
        out += std::string(name) + ": " + plat::formats::DumpDialogTemplate(dialog);
    }
    return out;
}

TEST(DialogTemplates, MatchTheExpectedDump) {
    const std::string path = std::string(RUVEX_SOURCE_DIR) + "/tests/res/expected/dialogs.txt";
    std::string actual = DumpAll();
    if (std::getenv("RUVEX_REBASELINE")) {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual);
}

TEST(DialogTemplates, EveryCutShortTemplateIsRefused) {
    for (const char* name : kDialogs) {
        SCOPED_TRACE(name);
        const plat::res::ResourceEntry* entry = Find(name);
        ASSERT_NE(entry, nullptr);
        plat::formats::DialogTemplate dialog;
        for (size_t n = 0; n < entry->size; ++n)
            EXPECT_FALSE(plat::formats::ParseDialogTemplate(entry->data, n, &dialog)) << n << " bytes";
    }
}

TEST(DialogTemplates, NumberedNamesAndUnknownClasses) {
    // A menu given by number (0xFF, WORD), an item class given by name and text by number.
    const uint8_t bytes[] = {
        0x00, 0x00, 0x00, 0x80, 1, 1, 0, 2, 0, 3, 0, 4, 0,  // style, count, x, y, cx, cy
        0xFF, 0x39, 0x30,                                   // menu #12345
        'K', 0, 'C', 0,                                     // class, caption
        5, 0, 6, 0, 7, 0, 8, 0, 0xFF, 0xFF, 0, 0, 0, 0x50,  // item box, id -1, style
        'M', 'y', 0, 0xFF, 7, 0, 0,                         // class "My", text #7, no extra
    };
    plat::formats::DialogTemplate dialog;
    ASSERT_TRUE(plat::formats::ParseDialogTemplate(bytes, sizeof bytes, &dialog));
    EXPECT_EQ(plat::formats::DumpDialogTemplate(dialog),
              "dialog style 0x80000000 at 1,2 size 3x4 menu \"#12345\" class \"K\" caption \"C\"\n"
              "  item id -1 class My style 0x50000000 at 5,6 size 7x8 text \"#7\"\n");
}

}  // namespace
