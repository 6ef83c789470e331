/*
 * Keeps a list's entries as small items, each a reference to its text and a data value, while the
 * texts themselves lie in a separate store; inserting, sorting and merging thus move items, not
 * characters. A reference means something only together with its store, so whatever joins or
 * replaces stores must also rewrite the references. Erased texts stay in the store until enough
 * have gathered to make compaction worthwhile. Sorted additions search by halves and so need a
 * list already in sorted order. The functions at the end work out navigation and scrolling from
 * plain numbers, without a window.
 */
#include "controls/listmodel.h"

#include <algorithm>

#include "kernel/kernel.h"
#include "win16.h"

namespace plat::controls {

namespace {

// Only A to Z are folded; other bytes, accented letters among them, must match exactly in a
// search.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

// The list box's order: lstrcmpi's, with case breaking ties so that only identical texts are
// equal.
bool SortsBefore(std::string_view a, std::string_view b) {
    return kernel::CompareCollatedWithCase(a, b) < 0;
}

}  // namespace

// The text is stored first, so a full store leaves the items untouched. The index must already lie
// between 0 and Count().
int ListModel::InsertText(int index, std::string_view text) {
    kernel::TextRef ref = texts_.Add(text);
    if (ref == kernel::kNoText) return kNoRoom;
    items_.insert(size_t(index), kernel::TextItem{ref, 0});
    return index;
}

// A text equal to existing ones goes after them.
int ListModel::AddSorted(std::string_view text) { return InsertText(UpperBound(text), text); }

int ListModel::Insert(int index, std::string_view text) {
    if (index == -1) index = Count();
    // Count() itself is allowed and appends.
    if (index < 0 || index > Count()) return -1;
    return InsertText(index, text);
}

// Afterwards the references in batch.items name texts in texts_, which must hold before the items
// join items_.
void ListModel::TakeTexts(kernel::TextList& batch) {
    if (items_.empty()) {
        // Nothing here is in use: the batch's blocks replace whatever is left.
        texts_ = std::move(batch.store);
        erasedBytes_ = 0;
        return;
    }
    uint32_t shift = 0;
    if (texts_.Absorb(std::move(batch.store), &shift)) {
        // The absorbed texts lie shift further on in the joined store: with a shift of 5000,
        // reference 12 becomes 5012.
        for (kernel::TextItem& item : batch.items) item.ref += shift;
        return;
    }
    // More blocks than refs can name: the batch's texts are copied, as far as they fit.
    kernel::LargeVector<kernel::TextItem> copied;
    copied.reserve(batch.items.size());
    for (const kernel::TextItem& item : batch.items) {
        kernel::TextRef ref = texts_.Add(batch.store.View(item.ref));
        // Texts that no longer fit are left out, so the batch may come back with fewer items.
        if (ref != kernel::kNoText) copied.push_back(kernel::TextItem{ref, item.data});
    }
    batch.items.swap(copied);
    batch.store.Clear();
}

// When follow is given and not negative, it names an existing entry and is updated if a sorted
// merge moves that entry. Returns the index of the batch's last text, or -1 for an empty batch.
int ListModel::AddBatch(kernel::TextList batch, bool sorted, int* follow) {
    if (batch.items.empty()) return -1;
    if (!sorted) {
        TakeTexts(batch);
        kernel::LargeVector<kernel::TextItem> all = items_.release();
        all.insert(all.end(), batch.items.begin(), batch.items.end());
        items_.assign(std::move(all));
        return Count() - 1;
    }
    // The batch's last text ends up as the last of the entries equal to it.
    const std::string lastText(batch.Text(batch.Count() - 1));
    // Must run before TakeTexts: the items still refer to the batch's own store. The last text was
    // copied beforehand, since sorting changes which item is last.
    kernel::SortCollated(batch.store, batch.items.data(), batch.items.size());
    TakeTexts(batch);
    if (items_.empty()) {
        // The usual case after LB_RESETCONTENT: nothing to merge with.
        items_.assign(std::move(batch.items));
    } else {
        MergeSorted(batch.items, follow);
    }
    // Adding b, a to the list a, b gives a, a, b, b. The last text is a, its upper bound is 2 and
    // the result is 1.
    return UpperBound(lastText) - 1;
}

int ListModel::AddBatch(const std::vector<std::string>& texts, bool sorted, int* follow) {
    kernel::TextList batch;
    batch.items.reserve(texts.size());
    for (const std::string& t : texts) batch.Add(t);
    return AddBatch(std::move(batch), sorted, follow);
}

// Both sides must be sorted; among equal texts the existing entries stay in front. Merging a, c
// into b, d with *follow 1 gives a, b, c, d and sets *follow to 3.
void ListModel::MergeSorted(kernel::LargeVector<kernel::TextItem>& items, int* follow) {
    kernel::LargeVector<kernel::TextItem> existing = items_.release();
    kernel::LargeVector<kernel::TextItem> merged;
    merged.reserve(existing.size() + items.size());
    // Saved up front because *follow is overwritten during the merge. With nothing to follow it is
    // existing.size(), an index takeOld never gets.
    const size_t followed = follow && *follow >= 0 ? size_t(*follow) : existing.size();
    auto takeOld = [&](size_t old) {
        if (old == followed) *follow = int(merged.size());
        merged.push_back(existing[old]);
    };
    size_t old = 0;
    for (const kernel::TextItem& next : items) {
        while (old < existing.size() && !SortsBefore(texts_.View(next.ref), texts_.View(existing[old].ref)))
            takeOld(old++);
        merged.push_back(next);
    }
    while (old < existing.size()) takeOld(old++);
    // Frees the old array before assign runs, so a long list does not hold it longer than needed.
    existing = {};
    items_.assign(std::move(merged));
}

// The first entry that does not sort before text, or Count() when all do. The entries equal to
// text run from here up to UpperBound.
int ListModel::LowerBound(std::string_view text) const {
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (SortsBefore(Text(mid), text)) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

int ListModel::UpperBound(std::string_view text) const {
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (SortsBefore(text, Text(mid))) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

bool ListModel::Erase(int index) {
    if (!Valid(index)) return false;
    // Measured while the index still names the entry being erased.
    erasedBytes_ += Text(index).size() + 1;
    items_.erase(size_t(index));
    // With no entries left the whole store can go at once, without copying.
    if (items_.empty()) Clear();
    else CompactIfWasteful();
    return true;
}

void ListModel::Clear() {
    items_.clear();
    texts_.Clear();
    erasedBytes_ = 0;
}

void ListModel::CompactIfWasteful() {
    constexpr size_t kWorthIt = size_t{64} << 10;
    // Copying pays only when at least 64 KB are erased and they make up half of what is held: a
    // store of 200 KB waits until 100 KB are erased.
    if (erasedBytes_ < kWorthIt || erasedBytes_ < texts_.HeldBytes() / 2) return;
    kernel::TextStore fresh;
    kernel::LargeVector<kernel::TextItem> items = items_.release();
    // The old store must live through this loop, as each text is read from it; only then is it
    // replaced.
    for (kernel::TextItem& item : items) item.ref = fresh.Add(texts_.View(item.ref));
    texts_ = std::move(fresh);
    items_.assign(std::move(items));
    erasedBytes_ = 0;
}

// Starts after start, wraps round and tests start itself last: with 5 entries and start 3 the
// order is 4, 0, 1, 2, 3. An invalid start counts as -1, so the search begins at entry 0. An empty
// list never reaches the division by n.
template <class Match>
int ListModel::FindFrom(int start, Match match) const {
    const int n = Count();
    if (!Valid(start)) start = -1;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        if (match(Text(i))) return i;
    }
    return -1;
}

// An empty prefix matches whichever entry comes next.
int ListModel::FindPrefix(int start, std::string_view prefix) const {
    return FindFrom(start, [prefix](std::string_view text) {
        return text.size() >= prefix.size() && EqualFolded(text.substr(0, prefix.size()), prefix);
    });
}

int ListModel::FindExact(int start, std::string_view text) const {
    return FindFrom(start, [text](std::string_view t) { return EqualFolded(t, text); });
}

int NavigationTarget(int vk, int caret, bool hasSelection, int count, int page) {
    if (count <= 0) return -1;
    caret = std::clamp(caret, 0, count - 1);
    int step = 0;
    switch (vk) {
        case VK_HOME: return 0;
        case VK_END: return count - 1;
        case VK_UP: step = -1; break;
        case VK_DOWN: step = 1; break;
        case VK_PRIOR: step = -page; break;
        case VK_NEXT: step = page; break;
        default: return -1;
    }
    // With nothing selected, the first arrow or page key selects the caret's entry instead of
    // moving past it.
    if (!hasSelection) return caret;
    // Movement stops at the ends: of 10 entries with a page of 4, Page Down from 8 gives 9.
    return std::clamp(caret + step, 0, count - 1);
}

// Scrolls as little as possible. With top 5 and 4 rows, entry 9 needs top 6, entry 3 needs top 3,
// and entry 7 leaves the top alone.
int ListView::TopShowing(int index) const {
    if (index < top) return ClampTop(index);
    if (index >= top + rows) return ClampTop(index - rows + 1);
    return ClampTop(top);
}

int EntryAtY(const ListView& view, int rowHeight, int y) {
    if (view.count <= 0 || rowHeight <= 0) return -1;
    // Negative positions are handled apart because division rounds towards zero: -5 / 16 would
    // give row 0 instead of the entry above the view.
    int row = y >= 0 ? y / rowHeight : -1;
    return std::clamp(view.top + row, 0, view.count - 1);
}

int WholeRows(int height, int rowHeight) {
    if (rowHeight <= 0) return 1;
    // At least one row even in a very low window, so that TopShowing can still bring an entry to
    // the top.
    return std::max(1, height / rowHeight);
}

}  // namespace plat::controls
