// Texts packed in shared blocks.
#include <algorithm>
#include <cstring>

#include "kernel/kernel.h"

namespace plat::kernel {

namespace {

// The first block of a store is small (most lists hold a few texts); each next one is twice the
// last, up to the largest that an offset can reach.
constexpr size_t kFirstCapacity = size_t{4} << 10;
constexpr size_t kLargestCapacity = size_t{1} << 20;

}  // namespace

struct TextStore::Block {
    // A block is filled text after text right away (but for the last one of a store).
    explicit Block(size_t capacity_)
        : bytes(static_cast<char*>(AllocateMemoryToFill(capacity_))), capacity(capacity_) {}
    ~Block() { FreeMemory(bytes, capacity); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* bytes = nullptr;
    size_t capacity = 0;
    size_t used = 0;
};

TextStore::TextStore() : nextCapacity_(kFirstCapacity) {}
TextStore::~TextStore() = default;
TextStore::TextStore(TextStore&& other) noexcept { *this = std::move(other); }

TextStore& TextStore::operator=(TextStore&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    bases_ = std::move(other.bases_);
    open_ = other.open_;
    openIndex_ = other.openIndex_;
    nextCapacity_ = other.nextCapacity_;
    lastShared_ = other.lastShared_;
    lastSharedIndex_ = other.lastSharedIndex_;
    other.Clear();
    return *this;
}

void TextStore::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    bases_.clear();
    bases_.shrink_to_fit();
    open_ = nullptr;
    openIndex_ = 0;
    nextCapacity_ = kFirstCapacity;
    lastShared_ = nullptr;
    lastSharedIndex_ = 0;
}

// A text longer than the largest block gets a block of its own, where it starts at offset 0.
bool TextStore::OpenBlock(size_t needed) {
    if (blocks_.size() >= kMaxBlocks) return false;
    size_t capacity = needed;
    if (needed <= nextCapacity_) {
        capacity = nextCapacity_;
        nextCapacity_ = std::min(nextCapacity_ * 2, kLargestCapacity);
    }
    auto block = std::make_shared<Block>(capacity);
    open_ = block.get();
    openIndex_ = uint32_t(blocks_.size());
    bases_.push_back(block->bytes);
    blocks_.push_back(std::move(block));
    return true;
}

TextRef TextStore::Add(std::string_view text) {
    const size_t needed = text.size() + 1;
    if (!open_ || open_->capacity - open_->used < needed + kTextSlack) {
        if (!OpenBlock(needed + kTextSlack)) return kNoText;
    }
    const size_t offset = open_->used;
    std::memcpy(open_->bytes + offset, text.data(), text.size());
    open_->bytes[offset + text.size()] = '\0';
    open_->used += needed;
    const TextRef ref = openIndex_ << kOffsetBits | TextRef(offset);
    // Nothing more goes into a block of one long text: no offset could reach past it.
    if (open_->capacity > kLargestCapacity) open_ = nullptr;
    return ref;
}

TextRef TextStore::ShareBlock(const TextStore& owner, TextRef ref) {
    if (&owner == this) return ref;
    const std::shared_ptr<Block>& block = owner.blocks_[ref >> kOffsetBits];
    // The newest blocks are looked at first; a block not yet here is added.
    size_t index = blocks_.size();
    while (index > 0 && blocks_[index - 1] != block) --index;
    if (index == 0) {
        if (blocks_.size() >= kMaxBlocks) return kNoText;
        blocks_.push_back(block);
        bases_.push_back(block->bytes);
        index = blocks_.size();
    }
    lastShared_ = block.get();
    lastSharedIndex_ = uint32_t(index - 1);
    return lastSharedIndex_ << kOffsetBits | (ref & kOffsetMask);
}

bool TextStore::Absorb(TextStore&& other, uint32_t* shift) {
    if (&other == this) return false;
    if (blocks_.size() + other.blocks_.size() > kMaxBlocks) return false;
    *shift = uint32_t(blocks_.size()) << kOffsetBits;
    for (auto& block : other.blocks_) {
        bases_.push_back(block->bytes);
        blocks_.push_back(std::move(block));
    }
    // New texts keep going into this store's own open block, or into other's when this one has
    // none.
    if (!open_ && other.open_) {
        open_ = other.open_;
        openIndex_ = (*shift >> kOffsetBits) + other.openIndex_;
    }
    other.Clear();
    return true;
}

TextRef TextStore::Following(TextRef ref, size_t size) const {
    const size_t block = ref >> kOffsetBits;
    const size_t next = (ref & kOffsetMask) + size + 1;
    if (next < blocks_[block]->used) return TextRef(block) << kOffsetBits | TextRef(next);
    if (block + 1 < blocks_.size()) return TextRef(block + 1) << kOffsetBits;
    return kNoText;
}

size_t TextStore::HeldBytes() const {
    size_t bytes = 0;
    for (const auto& block : blocks_) bytes += block->used;
    return bytes;
}

bool TextList::Add(std::string_view text) {
    TextRef ref = store.Add(text);
    if (ref == kNoText) return false;
    items.push_back(TextItem{ref, 0});
    return true;
}

}  // namespace plat::kernel
