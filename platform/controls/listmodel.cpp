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

// The list box's order: lstrcmpi's, with case breaking ties so that only identical texts are
// equal.
bool SortsBefore(std::string_view a, std::string_view b) {
    return kernel::CompareCollatedWithCase(a, b) < 0;
}

}  // namespace

int ListModel::AddSorted(std::string_view text) {
    int index = UpperBound(text);
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    return index;
}

int ListModel::Insert(int index, std::string_view text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return -1;
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    return index;
}

int ListModel::AddBatch(std::vector<std::string> texts, bool sorted, int* follow) {
    if (texts.empty()) return -1;
    if (!sorted) {
        items_.reserve(items_.size() + texts.size());
        for (auto& t : texts) items_.push_back(Item{std::move(t), 0});
        return Count() - 1;
    }
    // The batch's last text ends up as the last of the entries equal to it.
    const std::string lastText = texts.back();
    // The followed entry keeps its place among its equals.
    std::string followText;
    int followRank = 0;
    if (follow && Valid(*follow)) {
        followText = At(*follow).text;
        followRank = *follow - LowerBound(followText);
    } else {
        follow = nullptr;
    }
    kernel::SortCollated(&texts);
    if (items_.empty()) {
        // The usual case after LB_RESETCONTENT: nothing to merge with.
        items_.reserve(texts.size());
        for (std::string& t : texts) items_.push_back(Item{std::move(t), 0});
        return UpperBound(lastText) - 1;
    }
    std::vector<Item> merged;
    merged.reserve(items_.size() + texts.size());
    size_t old = 0;
    for (std::string& next : texts) {
        while (old < items_.size() && !SortsBefore(next, items_[old].text))
            merged.push_back(std::move(items_[old++]));
        merged.push_back(Item{std::move(next), 0});
    }
    while (old < items_.size()) merged.push_back(std::move(items_[old++]));
    items_ = std::move(merged);
    if (follow) *follow = followRank + LowerBound(followText);
    return UpperBound(lastText) - 1;
}

int ListModel::LowerBound(std::string_view text) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), text,
                               [](const Item& item, std::string_view t) { return SortsBefore(item.text, t); });
    return static_cast<int>(it - items_.begin());
}

int ListModel::UpperBound(std::string_view text) const {
    auto it = std::upper_bound(items_.begin(), items_.end(), text,
                               [](std::string_view t, const Item& item) { return SortsBefore(t, item.text); });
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
