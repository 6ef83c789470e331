// The scroll bar's geometry: where its parts lie, what a press hits, how the thumb maps to the
// position.
#include <gtest/gtest.h>

#include "user/scrollbar.h"

namespace plat::user::scrollbar {
namespace {

const Rect kBar{100, 50, 117, 249};  // 17 x 199, as beside a 199-pixel list

TEST(ScrollBarLayoutTest, ArrowsAtTheEndsThumbBetween) {
    ScrollBarState s{0, 10, 0, true};
    Layout l = ComputeLayout(kBar, s);
    EXPECT_EQ(l.up, (Rect{100, 50, 117, 67}));
    EXPECT_EQ(l.down, (Rect{100, 232, 117, 249}));
    EXPECT_EQ(l.shaft, (Rect{101, 67, 116, 232}));
    ASSERT_TRUE(l.hasThumb);
    // At the minimum the thumb's outline lies on the up arrow's bottom line; at the maximum on
    // the down arrow's top line.
    EXPECT_EQ(l.thumb, (Rect{100, 66, 117, 83}));
    s.pos = 10;
    EXPECT_EQ(ComputeLayout(kBar, s).thumb, (Rect{100, 216, 117, 233}));
    EXPECT_EQ(l.trackLength, 150);
}

TEST(ScrollBarLayoutTest, NoThumbForAnEmptyRangeOrAShortBar) {
    EXPECT_FALSE(ComputeLayout(kBar, ScrollBarState{3, 3, 3, true}).hasThumb);
    Rect shortBar{0, 0, 17, 40};
    Layout l = ComputeLayout(shortBar, ScrollBarState{0, 10, 0, true});
    EXPECT_FALSE(l.hasThumb);
    Layout tiny = ComputeLayout(Rect{0, 0, 17, 20}, ScrollBarState{0, 10, 0, true});
    EXPECT_EQ(tiny.up, (Rect{0, 0, 17, 10}));
    EXPECT_EQ(tiny.down, (Rect{0, 10, 17, 20}));
}

TEST(ScrollBarLayoutTest, HitZones) {
    ScrollBarState s{0, 10, 5, true};
    Layout l = ComputeLayout(kBar, s);
    struct Row {
        const char* name;
        Point p;
        Zone zone;
    };
    const Row rows[] = {
        {"up arrow", {108, 50}, Zone::UpArrow},
        {"up arrow's last row", {108, 66}, Zone::UpArrow},
        {"shaft above the thumb", {108, 67}, Zone::PageUp},
        {"thumb", {108, l.thumb.top + 8}, Zone::Thumb},
        {"shaft below the thumb", {108, l.thumb.bottom}, Zone::PageDown},
        {"down arrow", {116, 248}, Zone::DownArrow},
        {"left of the bar", {99, 120}, Zone::None},
        {"below the bar", {108, 249}, Zone::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(HitTest(l, r.p), r.zone);
    }
    Layout empty = ComputeLayout(kBar, ScrollBarState{0, 0, 0, true});
    EXPECT_EQ(HitTest(empty, {108, 120}), Zone::None);
    EXPECT_EQ(HitTest(empty, {108, 55}), Zone::UpArrow);
}

TEST(ScrollBarLayoutTest, ThumbAndPositionRoundTrip) {
    for (ScrollBarState s : {ScrollBarState{0, 10, 0, true}, ScrollBarState{-5, 500, 0, true},
                             ScrollBarState{0, 32767, 0, true}}) {
        Layout l = ComputeLayout(kBar, s);
        SCOPED_TRACE(s.maxPos);
        EXPECT_EQ(ThumbTopFor(l, s, s.minPos), l.trackTop);
        EXPECT_EQ(ThumbTopFor(l, s, s.maxPos), l.trackTop + l.trackLength);
        EXPECT_EQ(PosForThumbTop(l, s, l.trackTop - 40), s.minPos);
        EXPECT_EQ(PosForThumbTop(l, s, l.trackTop + l.trackLength + 40), s.maxPos);
        for (int top = l.trackTop; top <= l.trackTop + l.trackLength; top += 7) {
            // Dragging the thumb to a place and drawing it at its position puts it back there
            // (or within a pixel, when positions are fewer than pixels).
            int pos = PosForThumbTop(l, s, top);
            EXPECT_NEAR(ThumbTopFor(l, s, pos), top, l.trackLength / (s.maxPos - s.minPos) / 2 + 1);
        }
    }
}

}  // namespace
}  // namespace plat::user::scrollbar
