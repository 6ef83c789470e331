// Regions against a plain reference: a bitmap of the pixels a region covers. Random sequences of
// every operation on small rectangles that touch, overlap, nest and lie apart (the cases banding
// code gets wrong), each step compared pixel for pixel, and the region's own promises checked:
// its rectangles are non-empty and disjoint, so its area is their sum.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/geometry.h"

namespace plat {
namespace {

// The reference: one bit per pixel of a W x H field, offset so that negative coordinates fit.
// Every rectangle made below, and every offset of one, lies within it.
constexpr int kW = 60, kH = 52, kOrigin = -8;

class Bitmap {
public:
    bool At(int x, int y) const {
        if (x < kOrigin || y < kOrigin || x >= kOrigin + kW || y >= kOrigin + kH) return false;
        return bits_[size_t(y - kOrigin) * kW + size_t(x - kOrigin)];
    }
    void Set(int x, int y, bool on) { bits_[size_t(y - kOrigin) * kW + size_t(x - kOrigin)] = on; }
    template <typename F>
    void ForEach(F f) {
        for (int y = kOrigin; y < kOrigin + kH; ++y)
            for (int x = kOrigin; x < kOrigin + kW; ++x) f(x, y);
    }
    long Count() const { return long(std::count(bits_.begin(), bits_.end(), true)); }

private:
    std::vector<bool> bits_ = std::vector<bool>(size_t(kW) * kH, false);
};

bool In(const Rect& r, int x, int y) { return r.Contains({x, y}); }

// Describes the first pixel where region and reference disagree, or "" when none does, and any
// broken promise of the region's rectangles.
std::string Compare(const Region& region, const Bitmap& reference) {
    long sum = 0;
    const std::vector<Rect>& rects = region.Rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].Empty()) return "an empty rectangle is kept";
        sum += long(rects[i].Width()) * rects[i].Height();
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!rects[i].Intersect(rects[j]).Empty()) return "two rectangles overlap";
    }
    if (sum != region.Area()) return "the area is not the rectangles' sum";
    if (region.Area() != reference.Count()) return "the area differs from the reference's";
    Rect bounds;
    for (int y = kOrigin; y < kOrigin + kH; ++y)
        for (int x = kOrigin; x < kOrigin + kW; ++x) {
            if (region.Contains({x, y}) != reference.At(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       (reference.At(x, y) ? "missing" : "covered but should not be");
            if (reference.At(x, y)) bounds = bounds.Union({x, y, x + 1, y + 1});
        }
    if (!(region.Bounds() == bounds)) return "the bounds are not the pixels' bounds";
    if (region.Empty() != (reference.Count() == 0)) return "Empty() is wrong";
    return "";
}

class RandomRects {
public:
    explicit RandomRects(unsigned seed) : rng_(seed) {}
    // Small rectangles, mostly on a coarse grid so that edges often meet exactly; now and then
    // an empty one.
    Rect Next() {
        auto coord = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); };
        const int step = coord(0, 2) == 0 ? 1 : 4;
        const int l = coord(0, 7) * step, t = coord(0, 5) * step;
        return {l, t, l + coord(0, 4) * step, t + coord(0, 4) * step};
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::mt19937 rng_;
};

// One region built from rectangles: the operand of the region-with-region operations.
void Build(RandomRects& random, Region* region, Bitmap* reference) {
    for (int i = random.Pick(4); i >= 0; --i) {
        const Rect r = random.Next();
        region->Unite(r);
        reference->ForEach([&](int x, int y) {
            if (In(r, x, y)) reference->Set(x, y, true);
        });
    }
}

TEST(RegionProperty, EveryOperationCoversExactlyTheReferencesPixels) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        RandomRects random(seed);
        Region region;
        Bitmap reference;
        for (int step = 0; step < 14; ++step) {
            const int op = random.Pick(8);
            std::string what;
            if (op < 3) {  // with a rectangle
                const Rect r = random.Next();
                what = std::string(op == 0 ? "Unite" : op == 1 ? "Subtract" : "Intersect") + " rect " +
                       std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                       "," + std::to_string(r.bottom);
                if (op == 0) region.Unite(r);
                if (op == 1) region.Subtract(r);
                if (op == 2) region.Intersect(r);
                reference.ForEach([&](int x, int y) {
                    const bool in = In(r, x, y), was = reference.At(x, y);
                    reference.Set(x, y, op == 0 ? was || in : op == 1 ? was && !in : was && in);
                });
            } else if (op < 6) {  // with another region
                Region other;
                Bitmap otherBits;
                Build(random, &other, &otherBits);
                what = std::string(op == 3 ? "Unite" : op == 4 ? "Subtract" : "Intersect") + " region";
                if (op == 3) region.Unite(other);
                if (op == 4) region.Subtract(other);
                if (op == 5) region.Intersect(other);
                reference.ForEach([&](int x, int y) {
                    const bool in = otherBits.At(x, y), was = reference.At(x, y);
                    reference.Set(x, y, op == 3 ? was || in : op == 4 ? was && !in : was && in);
                });
            } else if (op == 6) {  // there and back: nothing is lost on the way
                const int dx = random.Pick(7) - 3, dy = random.Pick(7) - 3;
                what = "Offset " + std::to_string(dx) + "," + std::to_string(dy) + " and back";
                region.Offset(dx, dy);
                Region moved = region;
                region.Offset(-dx, -dy);
                for (const Rect& r : moved.Rects())
                    ASSERT_TRUE(region.Contains({r.left - dx, r.top - dy})) << "seed " << seed << ": " << what;
            } else {  // equality is equality of pixels, whatever the rectangles
                Region copy;
                for (const Rect& r : region.Rects()) copy.Unite(r);
                Region other;
                Bitmap otherBits;
                Build(random, &other, &otherBits);
                bool same = true;
                reference.ForEach([&](int x, int y) { same &= reference.At(x, y) == otherBits.At(x, y); });
                ASSERT_TRUE(copy == region) << "seed " << seed;
                ASSERT_EQ(other == region, same) << "seed " << seed;
                continue;
            }
            const std::string wrong = Compare(region, reference);
            ASSERT_EQ(wrong, "") << "seed " << seed << ", step " << step << ": " << what;
        }
    }
}

// The edge cases by name, which a random walk reaches only by chance.
TEST(RegionProperty, EdgesThatMeetNeitherOverlapNorLeaveGaps) {
    Region r;
    r.Unite(Rect{0, 0, 4, 4});
    r.Unite(Rect{4, 0, 8, 4});  // meets on a vertical edge
    r.Unite(Rect{0, 4, 8, 8});  // meets on a horizontal edge
    EXPECT_EQ(r.Area(), 64);
    EXPECT_TRUE(r == Region(Rect{0, 0, 8, 8}));
    r.Subtract(Rect{2, 2, 6, 6});  // a hole in the middle
    EXPECT_EQ(r.Area(), 48);
    EXPECT_FALSE(r.Contains({2, 2}));
    EXPECT_TRUE(r.Contains({1, 1}));
    EXPECT_TRUE(r.Contains({6, 6}));
    r.Intersect(Rect{8, 8, 9, 9});  // touching only at a corner: nothing
    EXPECT_TRUE(r.Empty());
    EXPECT_TRUE(r.Bounds().Empty());
    Region empty;
    empty.Unite(Rect{3, 3, 3, 9});  // no width
    EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace plat
