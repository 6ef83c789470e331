// The run time's string helpers: bounded copies, case changes of ASCII letters only, and the
// OEM/ANSI conversions that must keep every byte of a host name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win16.h"

namespace {

TEST(Text, LengthCopyAndConcatenate) {
    char buffer[32];
    EXPECT_EQ(lstrlen("abc"), 3);
    EXPECT_EQ(lstrlen(""), 0);
    // A null text counts as empty instead of being read.
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(buffer, "C:\\"), buffer);
    // Appends to what the previous copy left in buffer, so these two lines depend on their order.
    EXPECT_STREQ(lstrcat(buffer, "*.*"), "C:\\*.*");
    // A null source still writes the terminator, which replaces the path left by the lines above.
    EXPECT_STREQ(lstrcpy(buffer, nullptr), "");
}

// max counts the terminator: with max 4, "abcdef" gives three letters and a zero. The row with max
// 1 has room for the terminator alone.
TEST(Text, CopyNStopsAtMaxMinusOneAndTerminates) {
    struct Row {
        const char* source;
        int max;
        const char* expected;
    } rows[] = {
        {"abcdef", 4, "abc"}, {"abc", 4, "abc"}, {"abc", 10, "abc"}, {"abc", 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.source) + " max " + std::to_string(row.max));
        char buffer[16];
        std::memset(buffer, 'X', sizeof buffer);
        lstrcpyn(buffer, row.source, row.max);
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(buffer[row.max], 'X');  // nothing written beyond max bytes
    }
    // With max 0 there is no room even for a terminator, so the old text must survive.
    char untouched[4] = "old";
    lstrcpyn(untouched, "new", 0);
    EXPECT_STREQ(untouched, "old");
}

TEST(Text, CaseChangesOnlyAsciiLetters) {
    // A writable array, because the case changes happen in place. The bytes c3 84 are a UTF-8
    // capital letter, and altering either of them would break it.
    char text[] = "C:\\Dir\xc3\x84x-Z\xff";
    EXPECT_EQ(AnsiLower(text), text);
    EXPECT_STREQ(text, "c:\\dir\xc3\x84x-z\xff");
    AnsiUpper(text);
    EXPECT_STREQ(text, "C:\\DIR\xc3\x84X-Z\xff");
}

TEST(Text, OemAndAnsiKeepEveryByte) {
    // Mixes a valid UTF-8 letter with bytes that are not valid UTF-8 and a control character. Only
    // the round trip is checked, not the converted form between.
    const char name[] = "caf\xc3\xa9 \x80\xfe\x01.txt";
    char converted[32], back[32];
    AnsiToOem(name, converted);
    OemToAnsi(converted, back);
    EXPECT_STREQ(back, name);
    char inPlace[32];
    std::strcpy(inPlace, name);
    // Source and destination may be the same buffer.
    AnsiToOem(inPlace, inPlace);
    OemToAnsi(inPlace, inPlace);
    EXPECT_STREQ(inPlace, name);
}

TEST(Kernel, ProcInstancesAreTheProceduresThemselves) {
    // Serves only as an address to compare; the function is never called here.
    FARPROC proc = reinterpret_cast<FARPROC>(&GetTickCount);
    EXPECT_EQ(MakeProcInstance(proc, 1), proc);
    FreeProcInstance(proc);
    EXPECT_EQ(GetModuleHandle(nullptr), 0);
}

}  // namespace
