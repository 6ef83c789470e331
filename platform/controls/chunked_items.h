// The storage of a list box's entries: a sequence addressed by index, kept in blocks of at most
// a few hundred entries, so that inserting or erasing one entry in a list of a million moves one
// block's worth of entries instead of half the list. Index lookups find the block by a binary
// search over the blocks' first indexes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace plat::controls {

template <class T>
class ChunkedItems {
public:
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
        std::vector<T>& block = blocks_[b];
        block.insert(block.begin() + ptrdiff_t(i - starts_[b]), std::move(value));
        if (block.size() > kBlockMax) Split(b);
        Recount(b);
    }

    void erase(size_t i) {
        size_t b = BlockOf(i);
        std::vector<T>& block = blocks_[b];
        block.erase(block.begin() + ptrdiff_t(i - starts_[b]));
        if (block.empty()) {
            blocks_.erase(blocks_.begin() + ptrdiff_t(b));
            starts_.erase(starts_.begin() + ptrdiff_t(b));
        }
        Recount(b);
    }

    void clear() {
        blocks_.clear();
        starts_.assign(1, 0);
    }

    // Replaces the contents with make(source[i]) for every element of source, in order.
    template <class Source, class Make>
    void assign(Source& source, Make make) {
        clear();
        blocks_.reserve(source.size() / kBlockFill + 1);
        for (size_t at = 0; at < source.size(); at += kBlockFill) {
            size_t end = std::min(source.size(), at + kBlockFill);
            blocks_.emplace_back();
            blocks_.back().reserve(kBlockMax);
            for (size_t i = at; i < end; ++i) blocks_.back().push_back(make(source[i]));
        }
        Recount(0);
    }
    void assign(std::vector<T>&& items) {
        assign(items, [](T& item) { return std::move(item); });
    }

    // Moves every entry out, in order, leaving the sequence empty.
    std::vector<T> release() {
        std::vector<T> out;
        out.reserve(size());
        for (std::vector<T>& block : blocks_)
            for (T& item : block) out.push_back(std::move(item));
        clear();
        return out;
    }

private:
    // A block splits in two when it outgrows kBlockMax; bulk fills leave room to grow.
    static constexpr size_t kBlockMax = 512;
    static constexpr size_t kBlockFill = 384;

    size_t BlockOf(size_t i) const {
        auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, i);
        return size_t(it - starts_.begin()) - 1;
    }

    void Split(size_t b) {
        std::vector<T>& block = blocks_[b];
        std::vector<T> tail;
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

    std::vector<std::vector<T>> blocks_;
    std::vector<size_t> starts_;  // starts_[b] is the index of block b's first entry; one more for the end
};

}  // namespace plat::controls
