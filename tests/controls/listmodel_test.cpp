// The list box's contents and view arithmetic, without a window.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include <random>
#include <string>
#include <vector>

#include "controls/listmodel.h"
#include "win16.h"

namespace plat::controls {
namespace {

std::vector<std::string> Texts(const ListModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.Count(); ++i) out.emplace_back(m.Text(i));
    return out;
}

ListModel Sorted(const std::vector<std::string>& texts) {
    ListModel m;
    for (const auto& t : texts) m.AddSorted(t);
    return m;
}

TEST(ListModelTest, SortedInsertFollowsListOrder) {
    // Punctuation before digits before letters, case only breaking ties: "[-a-]" < "[..]" and
    // "[A]" < "[AB]", which plain byte or strcasecmp order would get wrong.
    ListModel m = Sorted({"b.txt", "[AB]", "a.txt", "[..]", "[A]", "[-a-]", "A~1", "AB", "10"});
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"[-a-]", "[..]", "[A]", "[AB]", "10", "a.txt",
                                                  "A~1", "AB", "b.txt"}));
}

TEST(ListModelTest, AddSortedReturnsTheIndexAndPutsEqualsAfter) {
    ListModel m = Sorted({"b", "d"});
    EXPECT_EQ(m.AddSorted("a"), 0);
    EXPECT_EQ(m.AddSorted("c"), 2);
    EXPECT_EQ(m.AddSorted("e"), 4);
    m.SetData(2, 7);
    EXPECT_EQ(m.AddSorted("c"), 3);  // after the existing equal entry
    EXPECT_EQ(m.Data(2), 7u);
}

TEST(ListModelTest, InsertIgnoresOrderAndRejectsPastTheEnd) {
    ListModel m = Sorted({"a", "b"});
    EXPECT_EQ(m.Insert(0, "z"), 0);
    EXPECT_EQ(m.Insert(-1, "y"), 3);
    EXPECT_EQ(m.Insert(5, "x"), -1);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"z", "a", "b", "y"}));
}

TEST(ListModelTest, BatchGivesTheSameOrderAsOneByOne) {
    const std::vector<std::string> existing = {"m", "[..]", "c", "c"};
    const std::vector<std::string> batch = {"c", "[x]", "Z", "a", "m", "C", "q"};
    ListModel oneByOne = Sorted(existing);
    int lastSingle = -1;
    for (const auto& t : batch) lastSingle = oneByOne.AddSorted(t);
    ListModel bulk = Sorted(existing);
    int lastBulk = bulk.AddBatch(batch, true);
    EXPECT_EQ(Texts(bulk), Texts(oneByOne));
    EXPECT_EQ(lastBulk, lastSingle);
    EXPECT_EQ(bulk.Text(lastBulk), "q");
}

TEST(ListModelTest, BatchReportsTheLastTextsIndexAmongEquals) {
    ListModel m = Sorted({"b", "b"});
    EXPECT_EQ(m.AddBatch({"b", "a", "b"}, true), 4);  // the last of four "b"s behind "a"
    EXPECT_EQ(m.AddBatch(std::vector<std::string>{}, true), -1);
}

TEST(ListModelTest, BatchUnsortedAppendsInListingOrder) {
    ListModel m = Sorted({"m"});
    EXPECT_EQ(m.AddBatch({"z", "a"}, false), 2);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"m", "z", "a"}));
}

TEST(ListModelTest, BatchFollowsAnEntryToItsNewPlace) {
    ListModel m = Sorted({"d", "d", "k"});
    m.SetData(1, 42);  // the second "d"
    int follow = 1;
    m.AddBatch({"a", "d", "b", "z"}, true, &follow);
    EXPECT_EQ(follow, 3);
    EXPECT_EQ(m.Data(follow), 42u);
}

TEST(ListModelTest, FindWrapsAroundAndEndsAtTheStart) {
    ListModel m;
    m.AddBatch({"[-a-]", "[-c-]", "apple", "Apricot", "banana", "cherry"}, false);
    struct Row {
        int start;
        const char* prefix;
        int expected;
    };
    const Row rows[] = {
        {-1, "ap", 2},      // from the top
        {2, "ap", 3},       // the entry after the start
        {3, "ap", 2},       // wraps round to the top
        {4, "BAN", 4},      // the start entry itself is searched last; case does not matter
        {0, "[-a-]", 0},    // start 0 finds entry 0 after wrapping round
        {0, "[-c", 1},
        {-1, "", 0},        // an empty prefix matches the first entry searched
        {5, "", 0},
        {1, "durian", -1},
        {99, "cherry", 5},  // a start outside the list searches from the top
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("start ") + std::to_string(r.start) + " prefix " + r.prefix);
        EXPECT_EQ(m.FindPrefix(r.start, r.prefix), r.expected);
    }
    EXPECT_EQ(m.FindExact(-1, "APRICOT"), 3);
    EXPECT_EQ(m.FindExact(-1, "apri"), -1);
    EXPECT_EQ(ListModel().FindPrefix(-1, ""), -1);
}

TEST(ListModelTest, EraseKeepsTheRestInOrder) {
    ListModel m = Sorted({"a", "b", "c"});
    EXPECT_TRUE(m.Erase(1));
    EXPECT_FALSE(m.Erase(2));
    EXPECT_FALSE(m.Erase(-1));
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"a", "c"}));
}

// Whether the page holding p is mapped in this process.
bool Mapped(const void* p) {
    const long page = sysconf(_SC_PAGESIZE);
    void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) / page * page);
    unsigned char resident;
    return mincore(start, size_t(page), &resident) == 0 || errno != ENOMEM;
}

// A list of a hundred thousand names holds megabytes of text: emptied, refilled with a few names
// or mostly erased, it gives that memory back instead of keeping it for later.
TEST(ListModelTest, EmptiedRefilledOrErasedListsLetTheirTextGo) {
    std::vector<std::string> many;
    size_t bytes = 0;
    for (int i = 0; i < 100000; ++i) {
        many.push_back("IMG_20240315_" + std::to_string(900000 - i) + ".jpg");
        bytes += many.back().size() + 1;
    }
    ListModel m;
    m.AddBatch(many, true);
    ASSERT_EQ(m.Count(), 100000);
    EXPECT_GE(m.HeldTextBytes(), bytes);
    // The last name added lies in one of the large blocks, which come straight from the host.
    const char* text = m.CText(m.FindExact(-1, many.back()));
    ASSERT_TRUE(Mapped(text));
    m.Clear();
    EXPECT_EQ(m.HeldTextBytes(), 0u);
    EXPECT_FALSE(Mapped(text));

    m.AddBatch(many, true);
    m.Clear();
    m.AddBatch({"b", "a"}, true);
    EXPECT_EQ(Texts(m), (std::vector<std::string>{"a", "b"}));
    EXPECT_LT(m.HeldTextBytes(), size_t(4096));

    m.Clear();
    m.AddBatch(many, true);
    m.SetData(0, 5);
    const std::string first(m.Text(0));
    while (m.Count() > 1000) m.Erase(m.Count() - 1);
    EXPECT_LT(m.HeldTextBytes(), bytes / 10);
    EXPECT_EQ(m.Text(0), first);  // the entries left keep their texts and data
    EXPECT_EQ(m.Data(0), 5u);
    for (int i = 1; i < m.Count(); ++i) ASSERT_LT(lstrcmp(m.CText(i - 1), m.CText(i)), 0);
}

TEST(NavigationTest, KeysMoveTheCaretWithinTheList) {
    struct Row {
        const char* name;
        int vk, caret;
        bool selected;
        int count, page, expected;
    };
    const Row rows[] = {
        {"down", VK_DOWN, 3, true, 10, 4, 4},
        {"down at the end stays", VK_DOWN, 9, true, 10, 4, 9},
        {"up", VK_UP, 3, true, 10, 4, 2},
        {"up at the top stays", VK_UP, 0, true, 10, 4, 0},
        {"page down", VK_NEXT, 3, true, 10, 4, 7},
        {"page down stops at the end", VK_NEXT, 8, true, 10, 4, 9},
        {"page up stops at the top", VK_PRIOR, 2, true, 10, 4, 0},
        {"home", VK_HOME, 5, true, 10, 4, 0},
        {"end", VK_END, 5, true, 10, 4, 9},
        {"no selection: down selects the caret", VK_DOWN, 0, false, 10, 4, 0},
        {"no selection: page up selects the caret", VK_PRIOR, 6, false, 10, 4, 6},
        {"no selection: end still goes to the end", VK_END, 0, false, 10, 4, 9},
        {"empty list", VK_DOWN, 0, true, 0, 4, -1},
        {"other key", VK_RETURN, 3, true, 10, 4, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(NavigationTarget(r.vk, r.caret, r.selected, r.count, r.page), r.expected);
    }
}

TEST(ListViewTest, TopShowingScrollsAsLittleAsPossible) {
    ListView v{100, 10, 5};
    EXPECT_EQ(v.TopShowing(12), 10);  // already visible
    EXPECT_EQ(v.TopShowing(14), 10);  // last full row
    EXPECT_EQ(v.TopShowing(15), 11);  // one below: scroll by one
    EXPECT_EQ(v.TopShowing(3), 3);
    EXPECT_EQ(v.TopShowing(99), 95);
    EXPECT_EQ(v.MaxTop(), 95);
    EXPECT_EQ(v.ClampTop(200), 95);
    EXPECT_EQ(v.ClampTop(-3), 0);
    EXPECT_EQ((ListView{3, 0, 5}.MaxTop()), 0);
    EXPECT_EQ((ListView{3, 0, 5}.Page()), 4);
    EXPECT_EQ((ListView{3, 0, 1}.Page()), 1);
}

TEST(ListViewTest, EntryAtYAndWholeRows) {
    ListView v{20, 5, 4};
    EXPECT_EQ(EntryAtY(v, 16, 0), 5);
    EXPECT_EQ(EntryAtY(v, 16, 15), 5);
    EXPECT_EQ(EntryAtY(v, 16, 16), 6);
    EXPECT_EQ(EntryAtY(v, 16, -1), 4);
    EXPECT_EQ(EntryAtY(ListView{3, 0, 4}, 16, 60), 2);  // below the last entry: the last
    EXPECT_EQ(EntryAtY(ListView{0, 0, 4}, 16, 0), -1);
    EXPECT_EQ(WholeRows(199, 16), 12);
    EXPECT_EQ(WholeRows(10, 16), 1);
}

}  // namespace
}  // namespace plat::controls

namespace {

// The block storage must behave exactly like one flat vector, across block splits and when
// blocks empty out: random inserts and erases are checked against a plain vector.
TEST(ChunkedItemsTest, BehavesLikeAVectorAcrossBlocks) {
    plat::controls::ChunkedItems<int> chunked;
    std::vector<int> flat;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        bool erase = !flat.empty() && random() % 3 == 0;
        if (erase) {
            size_t at = random() % flat.size();
            flat.erase(flat.begin() + ptrdiff_t(at));
            chunked.erase(at);
        } else {
            size_t at = random() % (flat.size() + 1);
            flat.insert(flat.begin() + ptrdiff_t(at), step);
            chunked.insert(at, step);
        }
        ASSERT_EQ(chunked.size(), flat.size());
        if (step % 997 == 0) {
            for (size_t i = 0; i < flat.size(); ++i) ASSERT_EQ(chunked[i], flat[i]) << "step " << step;
        }
    }
    auto out = chunked.release();
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), flat);
    EXPECT_TRUE(chunked.empty());
    chunked.assign(std::move(out));
    for (size_t i = 0; i < flat.size(); ++i) ASSERT_EQ(chunked[i], flat[i]);
    while (!chunked.empty()) chunked.erase(0);
    chunked.insert(0, 42);
    EXPECT_EQ(chunked[0], 42);
}

}  // namespace
