// The pure rules of the directory services: wildcard matching, attribute mapping and mask
// admission.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "dos/attributes.h"
#include "dos/wildcard.h"
#include "win16.h"

namespace {

using plat::dos::AttributesOf;
using plat::dos::MaskAdmits;
using plat::dos::MatchesWildcard;

TEST(Wildcard, DosQuirks) {
    struct Row {
        const char* pattern;
        const char* name;
        bool matches;
    } rows[] = {
        {"*.*", "README", true},          // "*.*" matches names without a dot too
        {"*.*", "a.b.c", true},
        {"*.*", ".hidden", true},
        {"*", "anything.at.all", true},
        {"*.exe", "SETUP.EXE", true},     // without regard to case
        {"*.EXE", "setup.exe", true},
        {"*.exe", "setup.exe1", false},   // long names: no 8.3 truncation of the extension
        {"*.exe", "exe", false},
        {"*.exe", ".exe", true},
        {"*.exe", "a.exe.txt", false},
        {"a.*", "a", true},               // a final ".*" also matches no extension
        {"a.*", "a.txt", true},
        {"a.*", "ab", false},
        {"*.", "README", true},           // a final "." matches names without an extension
        {"*.", "read.me", false},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"?.txt", "\xc3\xa9.txt", true},  // '?' is one character, not one byte
        {"??.txt", "\xc3\xa9.txt", false},
        {"a?c", "abc", true},
        {"a*c", "abxbc", true},           // backtracking over a repeated letter
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"*a", "bbb", false},
        {"name with blank", "NAME WITH BLANK", true},
        {"\xff*", "\xff\xfe", true},      // bytes that are not UTF-8 still match themselves
        {"\xc3*", "\xc3\xa9", false},     // a lone lead byte is not the start of the letter it leads
        {"\xc3\xa9*", "\xc3\xa9\xa9", true},   // a stray continuation byte after a letter is no part of it
        {"?", "\xc3\xa9\xa9", false},
        {"??", "\xc3\xa9\xa9", true},
        {"*\xff*\xb4", "\xff\xff\xb4", true},  // bytes that begin no sequence are characters alone
        {"??", "\xc0\xaf", true},         // an overlong form is two stray bytes, not a "/"
        {"???", "\xed\xa0\x80", true},   // nor is a surrogate one character
        {"?", "\xf0\x9f\x98\x80", true}, // a four-byte character is one
        {"?", "\xf0\x9f\x98", false},     // cut short: three stray bytes
        {"??A", "\xe2\x82" "A", true},      // a letter where the third byte belongs: two stray bytes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " ~ " + row.name);
        EXPECT_EQ(MatchesWildcard(row.pattern, row.name), row.matches);
    }
}

TEST(Wildcard, ExeExtensionAlsoStandsForHostPrograms) {
    using plat::dos::MatchEntryName;
    using plat::dos::NameMatch;
    struct Row {
        const char* pattern;
        const char* name;
        NameMatch expected;
    } rows[] = {
        {"*.exe", "SETUP.EXE", NameMatch::Yes},        // the name alone tells, as before
        {"*.exe", "configure", NameMatch::IfProgram},  // any name at all, if it can be started
        {"*.exe", "run.sh", NameMatch::IfProgram},
        {"*.EXE", "tool", NameMatch::IfProgram},       // the extension in any case
        {"*.eXe", "tool", NameMatch::IfProgram},
        {"s*.exe", "script", NameMatch::IfProgram},    // the part before ".exe" still applies
        {"s*.exe", "tool", NameMatch::No},
        {"setup.exe", "setup", NameMatch::IfProgram},
        {"setup.exe", "setup.exe", NameMatch::Yes},
        {"setup.exe", "setup2", NameMatch::No},
        {"*.ex", "tool", NameMatch::No},               // other extensions stand for themselves
        {"*.exe.txt", "tool", NameMatch::No},
        {"*.exe?", "tool", NameMatch::No},
        {"*.txt", "tool", NameMatch::No},
        {"*.*", "tool", NameMatch::Yes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " ~ " + row.name);
        EXPECT_EQ(MatchEntryName(row.pattern, row.name), row.expected);
    }
}

TEST(Attributes, FromHostModeAndName) {
    struct Row {
        const char* name;
        mode_t mode;
        uint8_t expected;
    } rows[] = {
        {"file.txt", S_IFREG | 0644, _A_ARCH},
        {"locked", S_IFREG | 0444, _A_ARCH | _A_RDONLY},
        {"owner-only", S_IFREG | 0200, _A_ARCH},     // any write bit keeps it writable
        {"group-write", S_IFREG | 0020, _A_ARCH},
        {"dir", S_IFDIR | 0755, _A_SUBDIR},
        {"dir-no-write", S_IFDIR | 0555, _A_SUBDIR},  // read-only is a file's mark
        {".profile", S_IFREG | 0644, _A_ARCH | _A_HIDDEN},
        {".git", S_IFDIR | 0755, _A_SUBDIR | _A_HIDDEN},
        {"..", S_IFDIR | 0755, _A_SUBDIR},            // the parent is never hidden
        {"fifo", S_IFIFO | 0644, _A_SYSTEM},
        {"socket", S_IFSOCK | 0755, _A_SYSTEM},
        {"tty", S_IFCHR | 0620, _A_SYSTEM},
        {"disk", S_IFBLK | 0660, _A_SYSTEM},
        {"dangling", S_IFLNK | 0777, _A_SYSTEM},
        {".sock", S_IFSOCK | 0755, _A_SYSTEM | _A_HIDDEN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AttributesOf(row.name, row.mode), row.expected);
    }
}

TEST(Attributes, MaskAdmission) {
    const uint8_t plain = _A_ARCH, readOnly = _A_ARCH | _A_RDONLY, hidden = _A_ARCH | _A_HIDDEN;
    const uint8_t system = _A_SYSTEM, dir = _A_SUBDIR, hiddenDir = _A_SUBDIR | _A_HIDDEN;
    struct Row {
        unsigned mask;
        uint8_t attributes;
        bool admitted;
    } rows[] = {
        {0x0000, plain, true},     {0x0000, readOnly, true}, {0x0000, hidden, false},
        {0x0000, system, false},   {0x0000, dir, false},     {0x002F, hidden, true},
        {0x002F, system, true},    {0x002F, dir, false},     {0x8014, dir, true},
        {0x8014, system, true},    {0x8014, plain, false},   {0x8014, hiddenDir, false},
        {0x8016, hiddenDir, true}, {0x8010, system, false},  {0x8001, readOnly, true},
        {0x8001, plain, false},    {0x8020, readOnly, true}, {0xC000, plain, false},
        {0xC000, dir, false},      {0x003F, hiddenDir, true}, {0x003F, system, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << "mask 0x" << row.mask << " attributes 0x"
                                          << int(row.attributes));
        EXPECT_EQ(MaskAdmits(row.mask, row.attributes), row.admitted);
    }
}

}  // namespace
