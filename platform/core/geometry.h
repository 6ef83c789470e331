// Plain rectangles and points of the platform's inside, and the region type that carries update,
// visible and clip areas.
#pragma once

#include <algorithm>
#include <vector>

namespace plat {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Half-open: covers x in [left, right) and y in [top, bottom).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect Intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.Empty() ? Rect{} : r;
    }
    // The smallest rectangle holding both; an empty operand is ignored.
    Rect Union(const Rect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A set of pixels described by non-overlapping rectangles. Operations keep the rectangles
// disjoint, so the area is the sum of their areas and painting each once never paints a pixel
// twice. Sizes here are small (a handful of windows), so simple banding is enough.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r) {
        if (!r.Empty()) rects_.push_back(r);
    }

    bool Empty() const { return rects_.empty(); }
    const std::vector<Rect>& Rects() const { return rects_; }
    Rect Bounds() const;
    bool Contains(Point p) const;
    long Area() const;

    void Clear() { rects_.clear(); }
    void Unite(const Rect& r);
    void Unite(const Region& r);
    void Subtract(const Rect& r);
    void Subtract(const Region& r);
    void Intersect(const Rect& r);
    void Intersect(const Region& r);
    void Offset(int dx, int dy);

    friend bool operator==(const Region& a, const Region& b);

private:
    std::vector<Rect> rects_;
};

}  // namespace plat
