// KERNEL's interface for the rest of the platform: memory for large arrays, texts packed in
// blocks, and the order of lstrcmpi and of sorted list boxes, which is punctuation and symbols
// first in character order, then digits, then letters without regard to case (case only breaks
// ties), then bytes above 127 in byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::kernel {

// ---- Memory for large arrays -----------------------------------------------------------------

// Large requests are mapped from the host and unmapped when freed, so that the memory of a large
// listing goes back to the host as soon as the listing does: the C heap keeps what it frees, and
// after every large free it raises the size from which it maps. Small requests use the heap.
void* AllocateMemory(size_t bytes);
// As AllocateMemory, for memory that is about to be written through: a large request has its
// pages made present in one step rather than one fault at a time.
void* AllocateMemoryToFill(size_t bytes);
// Frees memory from AllocateMemory or AllocateMemoryToFill; bytes is the size that was asked for.
void FreeMemory(void* memory, size_t bytes);

template <class T>
struct HostAllocator {
    using value_type = T;
    HostAllocator() = default;
    template <class U>
    HostAllocator(const HostAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateMemory(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeMemory(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const HostAllocator<U>&) const { return true; }
};

// A vector whose storage, once large, comes from the host directly (see AllocateMemory).
template <class T>
using LargeVector = std::vector<T, HostAllocator<T>>;

// ---- Texts packed in blocks --------------------------------------------------------------------

// A text in a TextStore: which block holds it and where in the block it starts.
using TextRef = uint32_t;
constexpr TextRef kNoText = 0xFFFFFFFFu;

// Texts kept one after another, each with its terminating zero, in blocks of up to 1 MiB: a
// million names cost their bytes and a few dozen allocations, not a million. Blocks are shared
// between stores (a listing names the texts of the directory snapshot it came from without
// copying them) and go back to the host when the last store holding them lets them go. A text
// is never moved or changed once added. Every block keeps kTextSlack bytes after its last text,
// so that a word of up to that many bytes may be read from anywhere within a text, its zero
// included, without leaving the block.
constexpr size_t kTextSlack = 8;

class TextStore {
public:
    TextStore();
    ~TextStore();
    TextStore(TextStore&& other) noexcept;
    TextStore& operator=(TextStore&& other) noexcept;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // Copies text into the store; a text holding a zero byte reads back as far as that byte.
    // Returns kNoText when the store cannot name another block.
    TextRef Add(std::string_view text);
    // Names the text ref of owner in this store, sharing owner's block instead of copying.
    // Returns kNoText when the store cannot name another block.
    TextRef Share(const TextStore& owner, TextRef ref) {
        // Texts are mostly shared block after block: the block shared last is checked first.
        if (owner.blocks_[ref >> kOffsetBits].get() == lastShared_)
            return lastSharedIndex_ << kOffsetBits | (ref & kOffsetMask);
        return ShareBlock(owner, ref);
    }
    // Takes every block of other into this store; other is left empty. The texts of other are
    // named here by their old refs plus *shift. Returns false (and changes nothing) when this
    // store cannot name that many blocks.
    bool Absorb(TextStore&& other, uint32_t* shift);
    // Lets every block go.
    void Clear();

    // In a store filled by Add alone: the text added right after the one at ref, which is size
    // bytes long; kNoText after the last. So the texts can be walked in order without their refs.
    TextRef Following(TextRef ref, size_t size) const;

    const char* CStr(TextRef ref) const { return bases_[ref >> kOffsetBits] + (ref & kOffsetMask); }
    std::string_view View(TextRef ref) const { return std::string_view(CStr(ref)); }
    // The bytes of all texts in the blocks this store holds, its own and shared ones.
    size_t HeldBytes() const;
    bool Empty() const { return blocks_.empty(); }

private:
    struct Block;
    static constexpr int kOffsetBits = 20;
    static constexpr TextRef kOffsetMask = (TextRef{1} << kOffsetBits) - 1;
    // One block index less than refs could name, so that no text is named kNoText.
    static constexpr size_t kMaxBlocks = (size_t{1} << (32 - kOffsetBits)) - 1;

    bool OpenBlock(size_t needed);
    TextRef ShareBlock(const TextStore& owner, TextRef ref);

    std::vector<std::shared_ptr<Block>> blocks_;
    std::vector<const char*> bases_;  // bases_[i] is where block i's bytes start
    Block* open_ = nullptr;           // the block of this store that new texts go into
    uint32_t openIndex_ = 0;          // and its index in blocks_
    size_t nextCapacity_ = 0;         // the size of the next block opened
    const Block* lastShared_ = nullptr;
    uint32_t lastSharedIndex_ = 0;
};

// One entry of a list of texts: the text, and a value that goes with it.
struct TextItem {
    TextRef ref = kNoText;
    uint32_t data = 0;
};

// Texts in an order of their own, as a listing produces them.
struct TextList {
    TextStore store;
    LargeVector<TextItem> items;

    size_t Count() const { return items.size(); }
    std::string_view Text(size_t i) const { return store.View(items[i].ref); }
    // Appends a copy of text, or, with Share, a text of another store without copying it.
    // Returns false when there is no room for it.
    bool Add(std::string_view text);
    bool Share(const TextStore& owner, TextRef ref) {
        TextRef shared = store.Share(owner, ref);
        if (shared == kNoText) return false;
        items.push_back(TextItem{shared, 0});
        return true;
    }
};

// ---- The order of lstrcmpi -------------------------------------------------------------------

// A byte string whose plain byte order (std::string comparison) is the collation order of text:
// the primary rank of every byte, a zero, then the case of every letter. Case breaks ties, upper
// case first, so distinct texts have distinct keys.
std::string CollationKey(std::string_view text);
// <0, 0, >0 like lstrcmpi, without building keys: texts that differ only in case are equal.
int CompareCollated(std::string_view a, std::string_view b);
// The same order with case breaking ties (upper case first), as lstrcmp compares; it agrees
// with the order of CollationKey.
int CompareCollatedWithCase(std::string_view a, std::string_view b);

// Sorts items into the order of CollationKey of their texts in store (equal texts keep no
// particular order). The sort reads each text's key a few bytes at a time, only as far as the
// texts need to be told apart, so its cost does not depend on how long the texts agree. It keeps
// those bytes in the items' data while it works: every item must come with data 0, and leaves
// with data 0. A large list is sorted by a few threads of its own, which end before it returns.
void SortCollated(const TextStore& store, TextItem* items, size_t count);
// The same for texts in a vector.
void SortCollated(std::vector<std::string>* texts);

}  // namespace plat::kernel
