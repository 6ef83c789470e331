#include "controls/listmodel.h"

#include <algorithm>

#include "kernel/kernel.h"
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
    items_.insert(size_t(index), Item{std::string(text), 0});
    return index;
}

int ListModel::Insert(int index, std::string_view text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return -1;
    items_.insert(size_t(index), Item{std::string(text), 0});
    return index;
}

int ListModel::AddBatch(std::vector<std::string> texts, bool sorted, int* follow) {
    if (texts.empty()) return -1;
    if (!sorted) {
        std::vector<Item> all = items_.release();
        all.reserve(all.size() + texts.size());
        for (auto& t : texts) all.push_back(Item{std::move(t), 0});
        items_.assign(std::move(all));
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
    auto asItem = [](std::string& text) { return Item{std::move(text), 0}; };
    if (items_.empty()) {
        // The usual case after LB_RESETCONTENT: nothing to merge with.
        items_.assign(texts, asItem);
    } else {
        MergeSorted(texts);
    }
    if (follow) *follow = followRank + LowerBound(followText);
    return UpperBound(lastText) - 1;
}

void ListModel::MergeSorted(std::vector<std::string>& texts) {
    std::vector<Item> existing = items_.release();
    std::vector<Item> merged;
    merged.reserve(existing.size() + texts.size());
    size_t old = 0;
    for (std::string& next : texts) {
        while (old < existing.size() && !SortsBefore(next, existing[old].text))
            merged.push_back(std::move(existing[old++]));
        merged.push_back(Item{std::move(next), 0});
    }
    while (old < existing.size()) merged.push_back(std::move(existing[old++]));
    items_.assign(std::move(merged));
}

int ListModel::LowerBound(std::string_view text) const {
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (SortsBefore(At(mid).text, text)) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

int ListModel::UpperBound(std::string_view text) const {
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (SortsBefore(text, At(mid).text)) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

bool ListModel::Erase(int index) {
    if (!Valid(index)) return false;
    items_.erase(size_t(index));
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
