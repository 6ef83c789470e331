// wsprintf and wvsprintf: conversions, flags and widths, 64-bit longs, the 1024-byte limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "win16.h"

namespace {

TEST(Format, Conversions) {
    struct Row {
        std::string expected;
        std::string actual;
    };
    // Longer than the 1024-byte limit, so a result cut at the limit still fits.
    char b[1100];
    // Each call overwrites b, so the result is copied out before the next row is formatted.
    auto f = [&](auto... args) {
        wsprintf(b, args...);
        return std::string(b);
    };
    const Row rows[] = {
        {"12 bytes", f("%d bytes", 12)},
        {"-7|-7", f("%i|%d", -7, -7)},
        {"4294967295", f("%u", 0xFFFFFFFFu)},
        {"ff FF 0xff", f("%x %X %#x", 255, 255, 255)},
        {"x", f("%c", 'x')},
        {"100%", f("%d%%", 100)},
        {"[   42][42   ][00042][-0042]", f("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42)},
        {"[  abc][abc  ][ab]", f("[%5s][%-5s][%.2s]", "abc", "abc", "abcdef")},
        {"(null)", f("%s", static_cast<const char*>(nullptr))},
        {"5000000000 bytes", f("%ld bytes", 5000000000L)},
        {"-9223372036854775808", f("%ld", INT64_MIN)},
        {"18446744073709551615 ffffffffffffffff", f("%lu %lx", ~0UL, ~0UL)},
        {"aqb", f("a%qb")},  // an unknown conversion prints its character, as "%%" does
        {"end", f("end%")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(row.actual, row.expected);
    }
    // The return value counts the characters without the terminator: "ab-5" gives 4.
    EXPECT_EQ(wsprintf(b, "%s-%d", "ab", 5), 4);
}

TEST(Format, SlotArgumentsForWvsprintf) {
    char b[128];
    const char* name = "big.iso";
    // One long per argument, whatever its conversion. The slot for %s holds the address of the
    // text, so name must stay valid during the call.
    long args[] = {static_cast<long>(reinterpret_cast<intptr_t>(name)), 6000000000L, -3, 'Z', 0x1234};
    EXPECT_EQ(wvsprintf(b, "%s: %ld bytes %d %c %X", args), 35);
    EXPECT_STREQ(b, "big.iso: 6000000000 bytes -3 Z 1234");
    // A plain %d reads the slot's low 32 bits.
    long wide[] = {0x100000005L};
    // As a whole the slot is 4294967301, so printing 5 shows that the upper half was dropped.
    wvsprintf(b, "%d", wide);
    EXPECT_STREQ(b, "5");
}

TEST(Format, OutputStopsAt1023BytesAndIsTerminated) {
    std::string longText(3000, 'a');
    char b[2048];
    // The fill leaves no zero byte behind, so a missing terminator or a write past the limit would
    // show.
    std::memset(b, 'X', sizeof b);
    // The first text alone uses up the room, so "tail" is dropped, and the result is the length
    // stored, not the 3004 asked for.
    EXPECT_EQ(wsprintf(b, "%s%s", longText.c_str(), "tail"), 1023);
    EXPECT_EQ(std::string(b), std::string(1023, 'a'));
    EXPECT_EQ(b[1024], 'X');
    // Padding counts towards the limit too: the digit and 1022 spaces are kept.
    EXPECT_EQ(wsprintf(b, "%-2000d", 1), 1023);
    EXPECT_EQ(b[0], '1');
    EXPECT_EQ(b[1022], ' ');
    EXPECT_EQ(b[1023], '\0');
}

}  // namespace
