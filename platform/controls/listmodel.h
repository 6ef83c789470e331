// The contents of a list box and the arithmetic of its view, kept apart from the window procedure
// so that they can be reasoned about (and tested) as plain data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/chunked_items.h"
#include "kernel/kernel.h"

namespace plat::controls {

// The entries of one list box, in the list box's order. The texts are packed in the blocks of a
// kernel::TextStore and every entry is one word: its text's ref and its item data. A listing's
// texts are taken over as they are, blocks shared with the directory snapshot included, so a
// million names cost their bytes and eight more each. A batch is sorted once with
// kernel::SortCollated; a single insertion compares texts directly (a binary search makes few
// comparisons).
class ListModel {
public:
    // What AddSorted and Insert return when the store can take no more text.
    static constexpr int kNoRoom = -2;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    std::string_view Text(int index) const { return texts_.View(Item(index).ref); }
    const char* CText(int index) const { return texts_.CStr(Item(index).ref); }
    uint32_t Data(int index) const { return Item(index).data; }
    void SetData(int index, uint32_t data) { items_[static_cast<size_t>(index)].data = data; }

    // Inserts text after every entry that sorts before or equal to it; returns its index.
    int AddSorted(std::string_view text);
    // Inserts text at index (-1 or Count() appends), without regard to order. Returns the index,
    // or -1 when index lies past the end.
    int Insert(int index, std::string_view text);
    // Adds a batch at once: with sorted, the batch is sorted once and merged with the entries in
    // a single pass (old entries before equal new ones), so that a million entries fill in a
    // fraction of a second. Returns the final index of the batch's last text, or -1 for an
    // empty batch. When follow points at an entry's index, it is moved to where that entry ends
    // up.
    int AddBatch(kernel::TextList batch, bool sorted, int* follow = nullptr);
    int AddBatch(const std::vector<std::string>& texts, bool sorted, int* follow = nullptr);
    bool Erase(int index);
    // Empties the list and lets its blocks go.
    void Clear();

    // Searches the entries after start, wrapping round to the top and ending with start itself;
    // start -1 (or any index outside the list) searches from the first entry. Matching ignores
    // ASCII case: FindPrefix wants text to begin with prefix, FindExact wants the whole text.
    int FindPrefix(int start, std::string_view prefix) const;
    int FindExact(int start, std::string_view text) const;

    // The bytes of text the list holds in its blocks, for tests of what it lets go.
    size_t HeldTextBytes() const { return texts_.HeldBytes(); }

private:
    const kernel::TextItem& Item(int index) const { return items_[static_cast<size_t>(index)]; }
    int InsertText(int index, std::string_view text);
    // Makes the texts of batch this list's own, its items naming them here.
    void TakeTexts(kernel::TextList& batch);
    // The first entry that does not sort before text, and the first that sorts after it.
    int LowerBound(std::string_view text) const;
    int UpperBound(std::string_view text) const;
    // Merges sorted items with the entries in one pass, old entries before equal new ones.
    void MergeSorted(kernel::LargeVector<kernel::TextItem>& items, int* follow);
    // Copies the texts still in use into fresh blocks once most of what the list holds is the
    // text of erased entries.
    void CompactIfWasteful();
    template <class Match>
    int FindFrom(int start, Match match) const;

    kernel::TextStore texts_;
    // Entries in blocks, so that single insertions into a long list stay cheap.
    ChunkedItems<kernel::TextItem> items_;
    size_t erasedBytes_ = 0;  // text bytes of entries erased since the texts were last compacted
};

// Where a key press moves the caret of a single-selection list: the arrows by one, Page Up and
// Page Down by page entries, Home and End to the ends. With no selection the first arrow or
// page key selects the caret entry itself, so that the first press shows where the list stands.
// Returns -1 for keys that do not navigate and for an empty list.
int NavigationTarget(int vk, int caret, bool hasSelection, int count, int page);

// The view of a list box: count entries of rowHeight pixels, top the first one shown, rows the
// number of whole rows the client area holds.
struct ListView {
    int count = 0;
    int top = 0;
    int rows = 1;

    int MaxTop() const { return count > rows ? count - rows : 0; }
    int ClampTop(int t) const { return t < 0 ? 0 : (t > MaxTop() ? MaxTop() : t); }
    // The top index that brings index into full view while moving the view as little as
    // possible.
    int TopShowing(int index) const;
    // Entries a page key moves by: one row less than a screenful, at least one.
    int Page() const { return rows > 1 ? rows - 1 : 1; }
};

// The entry at client y for rows of rowHeight, with entries below the last one answering the
// last, and points above the client answering top - 1 (for dragging); -1 in an empty list.
int EntryAtY(const ListView& view, int rowHeight, int y);

// Whole rows that fit into height pixels (at least one, so a tiny list box still scrolls).
int WholeRows(int height, int rowHeight);

}  // namespace plat::controls
