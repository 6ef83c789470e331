// Texts packed in shared blocks, and the large memory under them: texts stay where they were
// put, shared blocks live as long as any store holds them, and large memory goes back to the
// host as soon as it is freed.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/kernel.h"

namespace {

using plat::kernel::kNoText;
using plat::kernel::TextRef;
using plat::kernel::TextStore;

// Whether the page holding p is mapped in this process.
bool Mapped(const void* p) {
    const long page = sysconf(_SC_PAGESIZE);
    void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) / page * page);
    unsigned char resident;
    return mincore(start, size_t(page), &resident) == 0 || errno != ENOMEM;
}

// Texts of every length, one longer than the largest block, so that the store opens blocks of
// every size and one of a single text.
std::vector<std::string> TextsOfEveryLength() {
    std::vector<std::string> texts;
    for (int i = 0; i < 40000; ++i)
        texts.push_back(std::string(size_t(i % 97), char('a' + i % 26)) + std::to_string(i));
    texts.insert(texts.begin() + 20000, std::string(size_t(3) << 20, 'L'));
    texts.push_back("");
    return texts;
}

TEST(TextStore, TextsStayWhereTheyWerePutAndWalkInOrder) {
    const std::vector<std::string> texts = TextsOfEveryLength();
    TextStore store;
    std::vector<TextRef> refs;
    std::vector<const char*> places;
    for (const std::string& t : texts) {
        refs.push_back(store.Add(t));
        ASSERT_NE(refs.back(), kNoText);
        places.push_back(store.CStr(refs.back()));
    }
    TextRef walk = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(store.View(refs[i]), texts[i]) << i;
        ASSERT_EQ(store.CStr(refs[i]), places[i]) << i;  // never moved by later texts
        ASSERT_EQ(walk, refs[i]) << i;
        walk = store.Following(walk, texts[i].size());
    }
    EXPECT_EQ(walk, kNoText);
}

TEST(TextStore, SharedBlocksLiveUntilTheLastStoreLetsThemGo) {
    const std::vector<std::string> texts = TextsOfEveryLength();
    TextStore owner;
    std::vector<TextRef> refs;
    for (const std::string& t : texts) refs.push_back(owner.Add(t));
    TextStore sharer;
    std::vector<TextRef> shared;
    for (size_t i = 0; i < texts.size(); i += 3) shared.push_back(sharer.Share(owner, refs[i]));
    const char* inLargeBlock = sharer.CStr(shared.back());  // from the last, 1 MiB block
    EXPECT_EQ(inLargeBlock, owner.CStr(refs[(texts.size() - 1) / 3 * 3]));  // the same bytes, not a copy
    owner.Clear();
    for (size_t k = 0; k < shared.size(); ++k) ASSERT_EQ(sharer.View(shared[k]), texts[k * 3]) << k;
    // Blocks taken over keep their texts, named by their refs moved on by the shift.
    TextStore taker;
    taker.Add("first");
    uint32_t shift = 0;
    ASSERT_TRUE(taker.Absorb(std::move(sharer), &shift));
    EXPECT_TRUE(sharer.Empty());
    for (size_t k = 0; k < shared.size(); ++k) ASSERT_EQ(taker.View(shared[k] + shift), texts[k * 3]) << k;
    EXPECT_EQ(taker.View(taker.Add("after")), "after");
    ASSERT_TRUE(Mapped(inLargeBlock));
    taker.Clear();
    EXPECT_FALSE(Mapped(inLargeBlock));
    EXPECT_EQ(taker.HeldBytes(), 0u);
}

TEST(HostMemory, LargeMemoryGoesBackToTheHostWhenFreed) {
    for (bool toFill : {false, true}) {
        SCOPED_TRACE(toFill ? "to fill" : "as needed");
        const size_t bytes = size_t(8) << 20;
        char* memory = static_cast<char*>(toFill ? plat::kernel::AllocateMemoryToFill(bytes)
                                                 : plat::kernel::AllocateMemory(bytes));
        std::memset(memory, 1, bytes);
        ASSERT_TRUE(Mapped(memory + bytes / 2));
        plat::kernel::FreeMemory(memory, bytes);
        EXPECT_FALSE(Mapped(memory + bytes / 2));
    }
}

}  // namespace
