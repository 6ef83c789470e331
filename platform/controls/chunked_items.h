// The storage of a list box's entries: a sequence addressed by index, kept in blocks of at most
// a few hundred entries, so that inserting or erasing one entry in a list of a million moves one
// block's worth of entries instead of half the list. Index lookups find the block by a binary
// search over the blocks' first indexes.
//
// A sequence filled in one step (assign) is kept as the one block it came as, without a copy; it
// is cut into ordinary blocks the first time a single entry goes into it or out of it. Blocks
// are kernel::LargeVector, so a large one goes back to the host when it is let go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "kernel/kernel.h"

namespace plat::controls {

template <class T>
class ChunkedItems {
public:
    using Block = kernel::LargeVector<T>;

    ChunkedItems() { starts_.push_back(0); }

    size_t size() const { return starts_.back(); }
    bool empty() const { return size() == 0; }

    const T& operator[](size_t i) const {
        size_t b = BlockOf(i);
        return blocks_[b][i - starts_[b]];
    }
    T& operator[](size_t i) {
        size_t b = BlockOf(i);
        return blocks_[b][i - starts_[b]];
    }

    // Inserts value before index i (i == size() appends).
    void insert(size_t i, T value) {
        if (blocks_.empty()) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlockMax);
        }
        size_t b = i == size() ? blocks_.size() - 1 : BlockOf(i);
        if (blocks_[b].size() > kBlockMax) b = Cut(b, i);
        Block& block = blocks_[b];
        block.insert(block.begin() + ptrdiff_t(i - starts_[b]), std::move(value));
        if (block.size() > kBlockMax) Split(b);
        Recount(b);
    }

    void erase(size_t i) {
        size_t b = BlockOf(i);
        if (blocks_[b].size() > kBlockMax) b = Cut(b, i);
        Block& block = blocks_[b];
        block.erase(block.begin() + ptrdiff_t(i - starts_[b]));
        if (block.empty()) {
            blocks_.erase(blocks_.begin() + ptrdiff_t(b));
            starts_.erase(starts_.begin() + ptrdiff_t(b));
        }
        Recount(b);
    }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        starts_.assign(1, 0);
    }

    // Replaces the contents with items, which become one block as they are.
    void assign(Block&& items) {
        clear();
        if (!items.empty()) blocks_.push_back(std::move(items));
        Recount(0);
    }

    // Moves every entry out, in order, leaving the sequence empty.
    Block release() {
        Block out;
        if (blocks_.size() == 1) {
            out = std::move(blocks_[0]);
        } else {
            out.reserve(size());
            for (Block& block : blocks_)
                for (T& item : block) out.push_back(std::move(item));
        }
        clear();
        return out;
    }

private:
    // A block splits in two when it outgrows kBlockMax; blocks cut from a large one leave room to
    // grow.
    static constexpr size_t kBlockMax = 512;
    static constexpr size_t kBlockFill = 384;

    size_t BlockOf(size_t i) const {
        auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, i);
        return size_t(it - starts_.begin()) - 1;
    }

    // Cuts the large block b into ordinary ones; returns the block that now holds index i (or,
    // for i == size(), the last one).
    size_t Cut(size_t b, size_t i) {
        Block large = std::move(blocks_[b]);
        std::vector<Block> pieces;
        for (size_t at = 0; at < large.size(); at += kBlockFill) {
            Block piece;
            piece.reserve(kBlockMax);
            size_t end = std::min(large.size(), at + kBlockFill);
            for (size_t k = at; k < end; ++k) piece.push_back(std::move(large[k]));
            pieces.push_back(std::move(piece));
        }
        large = Block();
        blocks_.erase(blocks_.begin() + ptrdiff_t(b));
        blocks_.insert(blocks_.begin() + ptrdiff_t(b), std::make_move_iterator(pieces.begin()),
                       std::make_move_iterator(pieces.end()));
        Recount(b);
        return i == size() ? blocks_.size() - 1 : BlockOf(i);
    }

    void Split(size_t b) {
        Block& block = blocks_[b];
        Block tail;
        tail.reserve(kBlockMax);
        size_t half = block.size() / 2;
        for (size_t i = half; i < block.size(); ++i) tail.push_back(std::move(block[i]));
        block.resize(half);
        blocks_.insert(blocks_.begin() + ptrdiff_t(b) + 1, std::move(tail));
        starts_.insert(starts_.begin() + ptrdiff_t(b) + 1, 0);
    }

    // Recomputes the first indexes from block `from` on.
    void Recount(size_t from) {
        starts_.resize(blocks_.size() + 1);
        if (from == 0) starts_[0] = 0;
        for (size_t b = std::max<size_t>(from, 1) - 1; b < blocks_.size(); ++b)
            starts_[b + 1] = starts_[b] + blocks_[b].size();
    }

    std::vector<Block> blocks_;
    std::vector<size_t> starts_;  // starts_[b] is the index of block b's first entry; one more for the end
};

}  // namespace plat::controls
