// The list-box order: lstrcmpi, lstrcmp and the sort keys agree with each other and with the
// documented order (punctuation, digits, letters without case, bytes above 127).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "win16.h"

namespace {

using plat::kernel::CollationKey;
using plat::kernel::CompareCollated;

int Sign(int v) { return (v > 0) - (v < 0); }

struct OrderRow {
    const char* before;
    const char* after;
};

// Each pair is in strict order. Several reverse what a plain or case-folded ASCII compare gives.
const OrderRow kStrictOrder[] = {
    {"[-a-]", "[..]"},   // '-' before '.'
    {"[..]", "[A]"},     // '.' before letters
    {"[A]", "[AB]"},     // ']' is punctuation and beats 'B' (toupper-ASCII says otherwise)
    {"A~1", "AB"},       // '~' is punctuation, before letters
    {"A@", "A1"},        // punctuation before digits
    {"A_B", "AB"},       // '_' too
    {"9", "a"},          // digits before letters
    {"Zebra", "\xc3\xa9t\xc3\xa9"},  // bytes above 127 after every letter
    {"", "!"},           // a text before every longer text it begins
    {"abc", "abcd"},
    {"apple", "Banana"}, // letters without regard to case
    {"Apple", "banana"},
};

TEST(Collation, StrictPairsInEveryComparison) {
    for (const OrderRow& row : kStrictOrder) {
        SCOPED_TRACE(std::string(row.before) + " < " + row.after);
        EXPECT_LT(CompareCollated(row.before, row.after), 0);
        EXPECT_GT(CompareCollated(row.after, row.before), 0);
        EXPECT_LT(lstrcmpi(row.before, row.after), 0);
        EXPECT_LT(lstrcmp(row.before, row.after), 0);
        EXPECT_LT(CollationKey(row.before), CollationKey(row.after));
    }
}

TEST(Collation, CaseOnlyBreaksTies) {
    struct Row {
        const char* upper;
        const char* lower;
    } rows[] = {{"ABC", "abc"}, {"Readme.TXT", "readme.txt"}, {"aB", "ab"}, {"[A]", "[a]"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.upper) + " vs " + row.lower);
        EXPECT_EQ(lstrcmpi(row.upper, row.lower), 0);
        EXPECT_EQ(CompareCollated(row.upper, row.lower), 0);
        EXPECT_LT(lstrcmp(row.upper, row.lower), 0);  // upper case first
        EXPECT_LT(CollationKey(row.upper), CollationKey(row.lower));
    }
    // A tie on case never overrides a real difference later in the text.
    EXPECT_LT(CollationKey("aa"), CollationKey("Ab"));
    EXPECT_LT(lstrcmp("aa", "Ab"), 0);
    EXPECT_EQ(lstrcmp("same", "same"), 0);
    EXPECT_EQ(CollationKey("same"), CollationKey("same"));
}

TEST(Collation, ShuffledListSortsByKeyIntoTheExpectedOrder) {
    const std::vector<std::string> expected = {
        "!bang", "#x", "[-a-]", "[-c-]", "[..]", "[A]", "[AB]", "[b]", "~tilde",
        "0", "10", "9", "A@", "A~1", "A1", "AB", "Ab", "aB", "ab", "b.exe", "B.EXE2",
        "Z", "\xc3\x84rger", "\xe2\x82\xac",
    };
    std::vector<std::string> shuffled = expected;
    std::mt19937 random(12345);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::vector<std::pair<std::string, std::string>> keyed;
        for (const std::string& s : shuffled) keyed.emplace_back(CollationKey(s), s);
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::string> sorted;
        for (auto& k : keyed) sorted.push_back(k.second);
        EXPECT_EQ(sorted, expected);
        // lstrcmp agrees with the keys on every pair.
        for (size_t i = 0; i + 1 < expected.size(); ++i)
            EXPECT_LT(lstrcmp(expected[i].c_str(), expected[i + 1].c_str()), 0) << expected[i];
    }
}

TEST(Collation, SortCollatedAgreesWithTheKeys) {
    // Thousands of texts, so that the sort splits them by many key bytes: shared beginnings of
    // various lengths, then random tails, so that texts differ early, late, only in case, and
    // beyond the fixed-size prefixes (where the full comparison decides).
    const std::string stems[] = {"", "a", "Longstem", "longstem", "LONGSTEM-", "report-2024-", "Report-2024-"};
    const std::string alphabet[] = {"a", "B", "b", "1", ".", "~", "Z", "\xc3\xa9", "]"};
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 6000; ++i) {
        std::string t = stems[random() % std::size(stems)];
        for (int n = random() % 9; n > 0; --n) t += alphabet[random() % std::size(alphabet)];
        texts.push_back(t);
    }
    std::vector<std::string> byKey = texts;
    std::sort(byKey.begin(), byKey.end(),
              [](const std::string& a, const std::string& b) { return CollationKey(a) < CollationKey(b); });
    plat::kernel::SortCollated(&texts);
    EXPECT_EQ(texts, byKey);
    std::vector<std::string> none;
    plat::kernel::SortCollated(&none);
    EXPECT_TRUE(none.empty());
}

TEST(Collation, KeysAgreeWithComparisonOnAllShortTexts) {
    // Every text of up to two characters from a mixed alphabet: the key order and lstrcmp agree,
    // and lstrcmpi is lstrcmp's order without case.
    const std::string alphabet = std::string("!-.09@A[]_aZz~") + "\x7f\x80\xff";
    std::vector<std::string> texts = {""};
    for (char a : alphabet) {
        texts.emplace_back(1, a);
        for (char b : alphabet) texts.push_back(std::string{a, b});
    }
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            int byKey = Sign(CollationKey(a).compare(CollationKey(b)));
            ASSERT_EQ(byKey, Sign(lstrcmp(a.c_str(), b.c_str()))) << a << " / " << b;
            int folded = Sign(lstrcmpi(a.c_str(), b.c_str()));
            if (folded != 0) {
                ASSERT_EQ(folded, byKey) << a << " / " << b;
            }
        }
    }
}

}  // namespace
