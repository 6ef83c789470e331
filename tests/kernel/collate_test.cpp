// The list-box order: lstrcmpi, lstrcmp and the sort keys agree with each other and with the
// documented order (punctuation, digits, letters without case, bytes above 127).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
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

// Names of every shape a folder holds: short random ones, a long shared beginning with a counter,
// numbers of every length, long UTF-8 names, names that differ only in case, 120-byte names
// differing only in their last bytes (the shared part in either case, some names ending inside
// it), a camera's bursts (a shared beginning within each burst and a shorter one across them);
// with duplicates, names that begin other names, and punctuation that sorts before digits and
// letters.
constexpr size_t kShapes = 7;
std::vector<std::string> NamesOfEveryShape(std::mt19937& random, size_t perShape) {
    const std::string chars = "aAbBzZ09_-.~[]! \x7f";
    const std::string cyrillic[] = {"\xd0\xb0", "\xd0\xaf", "\xd1\x8f", "\xd1\x91"};
    const std::string cjk[] = {"\xe6\x96\x87", "\xe5\x86\x99", "\xe7\x9c\x9f", "\xe9\xbe\xa0"};
    std::vector<std::string> names;
    auto pick = [&random](size_t n) { return size_t(random() % n); };
    for (size_t i = 0; i < perShape; ++i) {
        std::string shortName;
        for (size_t n = pick(9); n > 0; --n) shortName += chars[pick(chars.size())];
        names.push_back(shortName);
        char camera[40];
        std::snprintf(camera, sizeof camera, "IMG_20240315_%06zu%s", pick(perShape * 2),
                      pick(3) ? ".jpg" : ".JPG");
        names.push_back(camera);
        names.push_back("file" + std::to_string(pick(perShape * 3) + 1));
        std::string utf8 = pick(2) ? "\xd0\x94\xd0\xbe\xd0\xba\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82 "
                                   : "\xe5\x86\x99\xe7\x9c\x9f ";
        for (size_t n = 10 + pick(6); n > 0; --n) utf8 += pick(2) ? cyrillic[pick(4)] : cjk[pick(4)];
        names.push_back(utf8 + std::to_string(pick(100)));
        std::string cased = pick(4) ? "readmefirstthenolder.txt" : "readme.txt";
        for (char& c : cased)
            if (c >= 'a' && c <= 'z' && pick(2)) c = char(c - 'a' + 'A');
        names.push_back(cased);
        std::string shared = "a long name shared by a whole folder of them, made by some program or other that numbers its files.";
        for (char& c : shared)
            if (c >= 'a' && c <= 'z' && pick(8) == 0) c = char(c - 'a' + 'A');
        char tail[16];
        std::snprintf(tail, sizeof tail, "%08zu", pick(perShape * 2));
        names.push_back(pick(16) ? shared + tail : shared.substr(0, 40 + pick(80)));
        char burst[64];
        std::snprintf(burst, sizeof burst, "DSC_2024-03-15_holiday_burst%03zu_%04zu.jpg", pick(12),
                      pick(perShape));
        names.push_back(burst);
    }
    return names;
}

// The sort over packed texts gives exactly what a plain comparison sort with lstrcmpi (case
// breaking its ties, as lstrcmp does) gives, for lists that exercise every way the sort splits
// a group: tiny, a few dozen, and thousands of names, one shape alone and all mixed.
TEST(Collation, PackedSortAgreesWithAComparisonSortOnEveryShape) {
    auto lstrcmpiOrder = [](const std::string& a, const std::string& b) {
        int folded = lstrcmpi(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : lstrcmp(a.c_str(), b.c_str()) < 0;
    };
    std::mt19937 random(2024);
    const std::vector<std::string> all = NamesOfEveryShape(random, 3000);
    std::vector<std::vector<std::string>> lists = {{}, {"b"}, {"b", "B", "a"}};
    for (size_t shape = 0; shape < kShapes; ++shape) {
        std::vector<std::string> one;
        for (size_t i = shape; i < all.size(); i += kShapes) one.push_back(all[i]);
        lists.push_back(one);
    }
    for (size_t size : {17, 65, 300}) {
        std::vector<std::string> some = all;
        std::shuffle(some.begin(), some.end(), random);
        some.resize(size);
        lists.push_back(some);
    }
    lists.push_back(all);
    for (const std::vector<std::string>& texts : lists) {
        SCOPED_TRACE(std::to_string(texts.size()) + " texts beginning " + (texts.empty() ? "" : texts[0]));
        plat::kernel::TextList list;
        for (const std::string& t : texts) ASSERT_TRUE(list.Add(t));
        plat::kernel::SortCollated(list.store, list.items.data(), list.Count());
        std::vector<std::string> sorted;
        for (size_t i = 0; i < list.Count(); ++i) {
            sorted.emplace_back(list.Text(i));
            ASSERT_EQ(list.items[i].data, 0u);
        }
        std::vector<std::string> expected = texts;
        std::sort(expected.begin(), expected.end(), lstrcmpiOrder);
        ASSERT_EQ(sorted, expected);
    }
}

// The order a list box keeps: lstrcmpi's, case breaking its ties as lstrcmp does.
std::vector<std::string> ByComparison(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        int folded = lstrcmpi(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : lstrcmp(a.c_str(), b.c_str()) < 0;
    });
    return texts;
}

std::vector<std::string> ByPackedSort(const std::vector<std::string>& texts) {
    plat::kernel::TextList list;
    for (const std::string& t : texts) EXPECT_TRUE(list.Add(t));
    plat::kernel::SortCollated(list.store, list.items.data(), list.Count());
    std::vector<std::string> sorted;
    for (size_t i = 0; i < list.Count(); ++i) sorted.emplace_back(list.Text(i));
    return sorted;
}

// Groups of two texts (a dozen copies of each, so that the sort measures what they share rather
// than comparing them) that share a long beginning and part at one byte: by bytes of another
// rank, among them the bytes next to the letters' ends ('@' '[' '`' '{') and bytes from 128 up
// that look like letters with bit 0x20 changed (0xC1 and 0xE1); by case alone; or by one text
// ending there. The shared scan compares a word at a time, so the byte where they part takes
// every place in a word, in the first word after the four bytes fetched and in later ones, and
// each text of a pair leads its group once.
TEST(Collation, PackedSortFindsWhereTextsSharingABeginningPart) {
    struct Pair {
        char a, b;  // '\0' for a text that ends there
    };
    const Pair pairs[] = {{'[', '{'}, {'@', '`'}, {'\xc1', '\xe1'}, {'\xda', '\xfa'}, {'\x80', '\xa0'},
                          {'A', 'a'}, {'Z', 'z'}, {'a', 'b'}, {'z', '{'}, {'@', 'A'}, {'Z', '['},
                          {'\0', 'x'}, {'\0', '\xff'}, {'\0', '!'}};
    const std::string base = "Shared beginning of the two texts, and a tail after it";
    std::mt19937 random(22);
    for (const Pair& pair : pairs) {
        for (size_t at = 4; at < 4 + 3 * 8; ++at) {
            for (int leader = 0; leader < 2; ++leader) {
                std::string a = base, b = base;
                if (pair.a) a[at] = pair.a;
                else a.resize(at);
                b[at] = pair.b;
                SCOPED_TRACE("'" + a + "' and '" + b + "'");
                std::vector<std::string> texts;
                for (int copy = 0; copy < 12; ++copy) texts.insert(texts.end(), {a, b});
                std::shuffle(texts.begin(), texts.end(), random);
                std::swap(texts[0], *std::find(texts.begin(), texts.end(), leader ? b : a));
                ASSERT_EQ(ByPackedSort(texts), ByComparison(texts));
                // The same pair as a group deeper in the sort, split off from texts that differ
                // from it in their first bytes.
                for (std::string& t : texts) t.insert(0, "[~]x");
                texts.insert(texts.end(), {"[~]", "[~]y", "[-]x", "0", "zz", "[~]xS", "[~]xShar"});
                ASSERT_EQ(ByPackedSort(texts), ByComparison(texts));
            }
        }
    }
}

// The shared scan reads a word at a time, past the end of a text that stops short of the group's
// first text, but never out of the text's block. The fixture: a 31-byte text, then 15-byte texts
// that begin it, until one opens a new block; the one before it ends its block, and would end
// it at its last byte were there no room kept after it (blocks are powers of two). That one
// comes second, so that it is the first compared with the long text. (The tests run with
// AddressSanitizer, which stops a read past the end of a block.)
TEST(Collation, PackedSortReadsNoTextPastItsBlock) {
    const std::string longText = "Shared beginning, and then more";
    const std::string shortText = longText.substr(0, 15);
    plat::kernel::TextList list;
    ASSERT_TRUE(list.Add(longText));
    size_t lastOfBlock = 0;
    while (lastOfBlock == 0) {
        ASSERT_TRUE(list.Add(shortText));
        const size_t added = list.Count() - 1;
        const std::string_view before = list.Text(added - 1);
        const bool opensABlock = list.store.CStr(list.items[added].ref) != before.data() + before.size() + 1;
        if (opensABlock) lastOfBlock = added - 1;
    }
    ASSERT_GT(lastOfBlock, 16u);  // a group that the sort measures rather than comparing its texts
    std::swap(list.items[1], list.items[lastOfBlock]);
    plat::kernel::SortCollated(list.store, list.items.data(), list.Count());
    for (size_t i = 0; i + 1 < list.Count(); ++i) ASSERT_EQ(list.Text(i), shortText) << i;
    EXPECT_EQ(list.Text(list.Count() - 1), longText);
}

// Lists large enough to be sorted by several threads, with groups large enough to be handed
// from thread to thread and to be fetched and measured by all of them in parts, come out as a
// comparison sort puts them.
TEST(Collation, PackedSortOfAListForSeveralThreadsAgreesWithAComparisonSort) {
    std::mt19937 random(31);
    std::vector<std::string> all = NamesOfEveryShape(random, 9000);
    for (size_t shape = 0; shape < kShapes; shape += 3) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        std::vector<std::string> one;
        for (size_t i = shape; i < all.size(); i += kShapes) one.push_back(all[i]);
        for (size_t i = 0; one.size() < 70000; ++i) one.push_back(one[i] + "~" + std::to_string(i % 7));
        ASSERT_EQ(ByPackedSort(one), ByComparison(one));
    }
    ASSERT_EQ(ByPackedSort(all), ByComparison(all));
}

// A group large enough to be fetched and measured in parts by several threads, where a single
// text parts from all the others: in the key bytes fetched first, or in the long beginning they
// share. The text takes every place where a part may start or end (a group this size is made in
// at most eight parts, however many threads the machine has), and must be found there.
TEST(Collation, PackedSortInPartsFindsTheOneTextThatParts) {
    const std::string shared = "a long beginning that every name shares, ";
    const size_t count = 66000;
    std::vector<std::string> inOrder;
    for (size_t i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%08zu", i);
        inOrder.push_back(shared + number);
    }
    struct Odd {
        size_t at;  // where the odd text parts from the others, by a byte that sorts first
        const char* where;
    } odds[] = {{2, "in the first bytes fetched"}, {25, "in the shared beginning"}};
    std::vector<size_t> places;
    for (size_t parts = 2; parts <= 8; ++parts) {
        for (size_t k = 1; k < parts; ++k) {
            places.push_back(count * k / parts);
            places.push_back(count * k / parts - 1);
        }
    }
    places.push_back(count - 1);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const Odd& odd : odds) {
        SCOPED_TRACE(odd.where);
        // The odd text ends in the largest number: taken for one of the others, it would come last.
        plat::kernel::TextList list;
        std::string oddText = inOrder[count - 1];
        oddText[odd.at] = '!';
        ASSERT_TRUE(list.Add(oddText));
        for (size_t i = 0; i + 1 < count; ++i) ASSERT_TRUE(list.Add(inOrder[i]));
        const auto added = list.items;
        for (size_t place : places) {
            SCOPED_TRACE("at " + std::to_string(place));
            list.items = added;
            std::rotate(list.items.begin(), list.items.begin() + 1, list.items.begin() + place + 1);
            plat::kernel::SortCollated(list.store, list.items.data(), list.Count());
            ASSERT_EQ(list.Text(0), oddText);
            size_t wrong = 1;
            while (wrong < count && list.Text(wrong) == inOrder[wrong - 1]) ++wrong;
            ASSERT_EQ(wrong, count) << list.Text(wrong);
        }
    }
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
