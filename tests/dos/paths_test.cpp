// The drive map and the resolution of DOS path text, on a table of made-up folders: nothing here
// touches the host.
#include <gtest/gtest.h>

#include <string>

#include "dos/drives.h"

namespace {

using plat::dos::DosText;
using plat::dos::Drive;
using plat::dos::DriveTable;
using plat::dos::Location;

TEST(DriveMap, AcceptsWellFormedMaps) {
    std::vector<Drive> drives;
    std::string error;
    ASSERT_TRUE(plat::dos::ParseDriveMap("", &drives, &error)) << error;
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].folder, "/");

    ASSERT_TRUE(plat::dos::ParseDriveMap("d=/no/such/folder//;A=/;", &drives, &error)) << error;
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'D');
    EXPECT_EQ(drives[0].folder, "/no/such/folder");  // kept although it does not exist
    EXPECT_EQ(drives[1].letter, 'A');
}

TEST(DriveMap, RejectsMalformedMapsWithAReason) {
    const char* bad[] = {"C", "C=", "C:/", "1=/", "CD=/", "C=relative", "C=/;c=/tmp", ";;", "=/"};
    for (const char* mapText : bad) {
        SCOPED_TRACE(mapText);
        std::vector<Drive> drives(1);
        std::string error;
        EXPECT_FALSE(plat::dos::ParseDriveMap(mapText, &drives, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(drives.size(), 1u);  // untouched on failure
    }
}

DriveTable MakeTable() {
    DriveTable table;
    table.drives = {{'C', "/", {}}, {'D', "/srv/d", {"work"}}, {'E', "/srv/d/e", {}}};
    return table;
}

TEST(DriveMap, StartsOnTheDriveThatContainsTheWorkingDirectoryMostClosely) {
    struct Row {
        const char* cwd;
        const char* expected;
    } rows[] = {
        {"/srv/d/e/x/y", "E:\\x\\y"},
        {"/srv/d", "D:\\"},
        {"/srv/d/work", "D:\\work"},
        {"/srv/dx/a", "C:\\srv\\dx\\a"},  // "/srv/d" is no folder of "/srv/dx"
        {"/home/me", "C:\\home\\me"},
        {"/a/b\\c/d", "C:\\a\\b/c\\d"},   // a host backslash is spelt '/'
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cwd);
        DriveTable table = MakeTable();
        plat::dos::PlaceAt(&table, row.cwd);
        const Drive& d = table.drives[table.current];
        EXPECT_EQ(DosText(d.letter, d.directory), row.expected);
    }
    DriveTable outside;
    outside.drives = {{'D', "/srv/d", {}}, {'E', "/srv/e", {}}};
    plat::dos::PlaceAt(&outside, "/home/me");
    EXPECT_EQ(outside.current, 0u);  // the first drive's root
    EXPECT_TRUE(outside.drives[0].directory.empty());
}

TEST(DosPath, Resolution) {
    struct Row {
        const char* path;
        const char* expected;  // nullptr: fails
        bool bare;
    } rows[] = {
        {"C:\\A\\B\\..", "C:\\A", false},
        {"C:\\..", "C:\\", false},          // never above the root
        {"C:\\..\\..\\x", "C:\\x", false},
        {"C:\\A\\.\\B\\", "C:\\A\\B", false},
        {"C:\\A/B", "C:\\A/B", false},      // '/' belongs to the name: the host name A\B
        {"c:\\A", "C:\\A", false},
        {"sub", "D:\\work\\sub", false},    // relative to the current drive's directory
        {"..", "D:\\", false},
        {"..\\..", "D:\\", false},
        {"\\top", "D:\\top", false},        // absolute on the current drive
        {"", "D:\\work", false},
        {"D:", "D:\\work", true},           // a bare drive keeps its directory
        {"e:", "E:\\", true},
        {"E:x", "E:\\x", false},            // relative to E's own directory
        {"Q:", nullptr, false},             // not mapped
        {"Q:\\x", nullptr, false},
        {"name with blank\\\xff\xfe", "D:\\work\\name with blank\\\xff\xfe", false},
        {"C:\\c\xEA\x9E\x89x", "C:\\c\xEA\x9E\x89x", false},  // the host name "c:x"
        // Text that no listing writes spells no host name: a bare ':', a wildcard in a
        // directory, a U+201B that quotes nothing.
        {"C:\\c:x", nullptr, false},
        {"C:\\a*b\\x", nullptr, false},
        {"C:\\a?", nullptr, false},
        {"C:\\\xE2\x80\x9Bx", nullptr, false},
    };
    DriveTable table = MakeTable();
    table.current = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        Location where;
        bool bare = false;
        bool ok = plat::dos::ResolvePath(table, row.path, &where, &bare);
        ASSERT_EQ(ok, row.expected != nullptr);
        if (!ok) continue;
        EXPECT_EQ(DosText(table.drives[where.drive].letter, where.components), row.expected);
        EXPECT_EQ(bare, row.bare);
    }
}

TEST(DosPath, TooLongForADosPathFails) {
    DriveTable table = MakeTable();
    // "C:\" + 20 names of 199 bytes with separators: 3 + 20 * 200 - 1 = 4002 bytes fits;
    // 21 names do not fit in 4096 with the terminator.
    std::string path = "C:";
    for (int i = 0; i < 20; ++i) path += "\\" + std::string(199, 'a' + i);
    Location where;
    EXPECT_TRUE(plat::dos::ResolvePath(table, path, &where));
    EXPECT_EQ(DosText('C', where.components).size(), 4002u);
    EXPECT_FALSE(plat::dos::ResolvePath(table, path + "\\" + std::string(199, 'z'), &where));
    // Exactly 4095 bytes is the longest that fits.
    std::string edge = path + "\\" + std::string(4095 - 4002 - 1, 'q');
    EXPECT_TRUE(plat::dos::ResolvePath(table, edge, &where));
    EXPECT_FALSE(plat::dos::ResolvePath(table, edge + "q", &where));
    // The length is that of the DOS text: a host name of 255 ':' takes 765 bytes there.
    std::string colons;
    for (int i = 0; i < 255; ++i) colons += "\xEA\x9E\x89";
    std::string wide = "C:";
    for (int i = 0; i < 5; ++i) wide += "\\" + colons;
    EXPECT_TRUE(plat::dos::ResolvePath(table, wide, &where));
    EXPECT_EQ(DosText('C', where.components).size(), 3u + 5 * 766 - 1);
    EXPECT_FALSE(plat::dos::ResolvePath(table, wide + "\\" + colons, &where));
}

// The spelling of host names in DOS text (names.h): one spelling each, read back byte for byte,
// also where a name's bytes are no UTF-8 or hold the spellings' own characters.
TEST(DosName, EveryHostNameHasOneSpellingThatReadsBack) {
    const std::string colon = "\xEA\x9E\x89", star = "\xCB\x9F", query = "\xCA\x94", quote = "\xE2\x80\x9B";
    struct Row {
        std::string host, dos;
    } rows[] = {
        {"plain.txt", "plain.txt"},
        {"a\\b", "a/b"},
        {"c:x*?", "c" + colon + "x" + star + query},
        {colon + star + query + quote, quote + colon + quote + star + quote + query + quote + quote},
        {"\xEA\x9E:", "\xEA\x9E" + colon},                 // a cut-off U+A789 before a ':'
        {"\xE2\x80\xE2\x80\x9B", "\xE2\x80" + quote + quote},
        {"\x9B\x89*", "\x9B\x89" + star},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dos);
        EXPECT_EQ(plat::dos::DosName(row.host), row.dos);
        EXPECT_EQ(plat::dos::DosNameLength(row.host), row.dos.size());
        EXPECT_EQ(plat::dos::SpeltAsIs(row.host), row.host == row.dos);
        std::string host;
        ASSERT_TRUE(plat::dos::HostName(row.dos, &host));
        EXPECT_EQ(host, row.host);
    }
    for (std::string dos : {"", ".", "..", "a:b", "*", "a?", "a\\b", "\xE2\x80\x9B", "\xE2\x80\x9Bx"}) {
        SCOPED_TRACE(dos);
        std::string host;
        EXPECT_FALSE(plat::dos::HostName(dos, &host));
    }
}

TEST(DosPath, SplitLast) {
    struct Row {
        const char* path;
        const char* directory;
        const char* last;
    } rows[] = {
        {"C:\\A\\B\\*.*", "C:\\A\\B", "*.*"}, {"C:\\*.exe", "C:\\", "*.exe"}, {"*.*", "", "*.*"},
        {"C:*.*", "C:", "*.*"},              {"\\*.*", "\\", "*.*"},          {"C:\\A\\", "C:\\A", ""},
        {"sub/x.txt", "", "sub/x.txt"},    // one name: '/' spells a host backslash
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        std::string_view directory, last;
        plat::dos::SplitLast(row.path, &directory, &last);
        EXPECT_EQ(directory, row.directory);
        EXPECT_EQ(last, row.last);
    }
}

}  // namespace
