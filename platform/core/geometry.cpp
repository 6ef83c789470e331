/*
 * Implements set operations on pixel areas held as lists of disjoint rectangles. Subtraction and
 * union share one helper that splits a rectangle around another, and intersection clips rectangle
 * by rectangle. The same area can be split up in different ways, so equality compares coverage and
 * not the lists.
 */
#include "core/geometry.h"

namespace plat {

Rect Region::Bounds() const {
    // Starts empty, and Union ignores empty operands, so an empty region gives an all-zero
    // rectangle.
    Rect b;
    for (const Rect& r : rects_) b = b.Union(r);
    return b;
}

bool Region::Contains(Point p) const {
    for (const Rect& r : rects_)
        if (r.Contains(p)) return true;
    return false;
}

long Region::Area() const {
    long a = 0;
    for (const Rect& r : rects_) a += long(r.Width()) * r.Height();
    return a;
}

namespace {

// Appends the parts of r that lie outside cut (up to four rectangles).
void AppendDifference(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
    Rect i = r.Intersect(cut);
    if (i.Empty()) {
        out.push_back(r);
        return;
    }
    // The top and bottom bands take the full width, the side pieces only the rows between, so none
    // overlap. Cutting {4,4,6,6} from {0,0,10,10} leaves areas 40, 40, 8 and 8, which is 100 less
    // 4.
    if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
}

}  // namespace

void Region::Subtract(const Rect& cut) {
    if (cut.Empty() || rects_.empty()) return;
    std::vector<Rect> out;
    out.reserve(rects_.size() + 4);
    for (const Rect& r : rects_) AppendDifference(r, cut, out);
    rects_.swap(out);
}

void Region::Subtract(const Region& cut) {
    for (const Rect& r : cut.rects_) Subtract(r);
}

void Region::Unite(const Rect& add) {
    if (add.Empty()) return;
    // Keep the existing rectangles and add only the parts of add they do not cover yet.
    std::vector<Rect> pieces{add};
    for (const Rect& r : rects_) {
        std::vector<Rect> next;
        for (const Rect& p : pieces) AppendDifference(p, r, next);
        pieces.swap(next);
        // Nothing is left to add once the region already covers the whole rectangle.
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Unite(const Region& add) {
    for (const Rect& r : add.rects_) Unite(r);
}

void Region::Intersect(const Rect& clip) {
    std::vector<Rect> out;
    for (const Rect& r : rects_) {
        Rect i = r.Intersect(clip);
        if (!i.Empty()) out.push_back(i);
    }
    rects_.swap(out);
}

void Region::Intersect(const Region& clip) {
    std::vector<Rect> out;
    for (const Rect& r : rects_)
        for (const Rect& c : clip.rects_) {
            // Disjoint inputs give disjoint overlaps, so the results need no further splitting.
            Rect i = r.Intersect(c);
            if (!i.Empty()) out.push_back(i);
        }
    rects_.swap(out);
}

void Region::Offset(int dx, int dy) {
    for (Rect& r : rects_) r = r.Offset(dx, dy);
}

bool operator==(const Region& a, const Region& b) {
    // Equal when each covers the other: the difference both ways is empty.
    Region ab = a;
    ab.Subtract(b);
    Region ba = b;
    ba.Subtract(a);
    return ab.Empty() && ba.Empty();
}

}  // namespace plat
