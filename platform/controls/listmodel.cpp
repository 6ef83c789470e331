#include "controls/listmodel.h"

#include <algorithm>

#include "kernel/collate.h"
#include "win16.h"

namespace plat::controls {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

bool KeyLess(const ListModel::Item& a, const ListModel::Item& b) { return a.key < b.key; }

}  // namespace

int ListModel::AddSorted(std::string_view text) {
    Item item{std::string(text), kernel::CollationKey(text), 0};
    auto at = std::upper_bound(items_.begin(), items_.end(), item, KeyLess);
    int index = static_cast<int>(at - items_.begin());
    items_.insert(at, std::move(item));
    return index;
}

int ListModel::Insert(int index, std::string_view text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return -1;
    items_.insert(items_.begin() + index, Item{std::string(text), kernel::CollationKey(text), 0});
    return index;
}

namespace {

// A batch entry in the sort: the first sixteen key bytes as two numbers decide most comparisons
// without touching the entry's key, which keeps the sort of a large batch in the cache.
struct SortRef {
    uint64_t head;
    uint64_t next;
    uint32_t index;
};

uint64_t KeyBytes(const std::string& key, size_t from) {
    uint64_t value = 0;
    for (size_t i = from; i < from + 8; ++i) {
        value = (value << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return value;
}

// Sorts the batch by key; equal keys keep their batch order.
std::vector<SortRef> SortedRefs(const std::vector<ListModel::Item>& batch) {
    std::vector<SortRef> refs(batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        const std::string& key = batch[i].key;
        refs[i] = SortRef{KeyBytes(key, 0), KeyBytes(key, 8), static_cast<uint32_t>(i)};
    }
    std::sort(refs.begin(), refs.end(), [&batch](const SortRef& a, const SortRef& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.next != b.next) return a.next < b.next;
        int c = batch[a.index].key.compare(batch[b.index].key);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    return refs;
}

}  // namespace

int ListModel::AddBatch(std::vector<std::string> texts, bool sorted, int* follow) {
    if (texts.empty()) return -1;
    std::vector<Item> batch;
    batch.reserve(texts.size());
    for (auto& t : texts) {
        std::string key = kernel::CollationKey(t);
        batch.push_back(Item{std::move(t), std::move(key), 0});
    }
    if (!sorted) {
        items_.insert(items_.end(), std::make_move_iterator(batch.begin()),
                      std::make_move_iterator(batch.end()));
        return Count() - 1;
    }
    // The batch's last text ends up as the last of the entries equal to it: the sort keeps it
    // behind its equals in the batch, and the merge puts old equals in front of new ones.
    const std::string lastKey = batch.back().key;
    // The followed entry keeps its place among its old equals.
    std::string followKey;
    int followRank = 0;
    if (follow && Valid(*follow)) {
        followKey = At(*follow).key;
        followRank = *follow - LowerBound(followKey);
    } else {
        follow = nullptr;
    }
    std::vector<SortRef> refs = SortedRefs(batch);
    std::vector<Item> merged;
    merged.reserve(items_.size() + batch.size());
    size_t old = 0;
    for (const SortRef& ref : refs) {
        Item& next = batch[ref.index];
        while (old < items_.size() && !(next.key < items_[old].key)) {
            merged.push_back(std::move(items_[old++]));
        }
        merged.push_back(std::move(next));
    }
    while (old < items_.size()) merged.push_back(std::move(items_[old++]));
    items_ = std::move(merged);
    if (follow) *follow = followRank + LowerBound(followKey);
    return UpperBound(lastKey) - 1;
}

int ListModel::LowerBound(const std::string& key) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), key,
                               [](const Item& item, const std::string& k) { return item.key < k; });
    return static_cast<int>(it - items_.begin());
}

int ListModel::UpperBound(const std::string& key) const {
    auto it = std::upper_bound(items_.begin(), items_.end(), key,
                               [](const std::string& k, const Item& item) { return k < item.key; });
    return static_cast<int>(it - items_.begin());
}

bool ListModel::Erase(int index) {
    if (!Valid(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

template <class Match>
int ListModel::FindFrom(int start, Match match) const {
    const int n = Count();
    if (!Valid(start)) start = -1;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        if (match(items_[static_cast<size_t>(i)].text)) return i;
    }
    return -1;
}

int ListModel::FindPrefix(int start, std::string_view prefix) const {
    return FindFrom(start, [prefix](const std::string& text) {
        return text.size() >= prefix.size() &&
               EqualFolded(std::string_view(text).substr(0, prefix.size()), prefix);
    });
}

int ListModel::FindExact(int start, std::string_view text) const {
    return FindFrom(start, [text](const std::string& t) { return EqualFolded(t, text); });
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
    if (!hasSelection) return caret;
    return std::clamp(caret + step, 0, count - 1);
}

int ListView::TopShowing(int index) const {
    if (index < top) return ClampTop(index);
    if (index >= top + rows) return ClampTop(index - rows + 1);
    return ClampTop(top);
}

int EntryAtY(const ListView& view, int rowHeight, int y) {
    if (view.count <= 0 || rowHeight <= 0) return -1;
    int row = y >= 0 ? y / rowHeight : -1;
    return std::clamp(view.top + row, 0, view.count - 1);
}

int WholeRows(int height, int rowHeight) {
    if (rowHeight <= 0) return 1;
    return std::max(1, height / rowHeight);
}

}  // namespace plat::controls
