/*
 * Checks that MergeTexelRects clips rectangles to the map, drops those outside it and joins close
 * neighbours in place, and that TexelRect leaves its max edge out of overlap and area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/ShadowRects.h"

using platform::MergeTexelRects;
using platform::TexelRect;

namespace {

TexelRect Rect(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y1}}; }

// gtest's own templates would not find an operator declared here, so the test compares inside
// EXPECT_TRUE instead of using EXPECT_EQ.
bool operator==(const TexelRect& a, const TexelRect& b) { return a.min == b.min && a.max == b.max; }

TEST(ShadowRects, MendingRectanglesMergeWhenCloseAndStayApartOtherwise) {
  struct Case {
    const char* what;
    std::vector<TexelRect> in, out;
  };
  const Case cases[] = {
      {"one stays as it is", {Rect(10, 10, 20, 20)}, {Rect(10, 10, 20, 20)}},
      {"last frame's and this frame's footprint of a car become one",
       {Rect(100, 100, 140, 130), Rect(103, 101, 143, 131)},
       {Rect(100, 100, 143, 131)}},
      {"closer than the gap merge", {Rect(0, 0, 10, 10), Rect(15, 0, 25, 10)}, {Rect(0, 0, 25, 10)}},
      {"farther apart stay two",
       {Rect(0, 0, 10, 10), Rect(40, 40, 50, 50)},
       {Rect(0, 0, 10, 10), Rect(40, 40, 50, 50)}},
      {"a chain merges through its middle",
       {Rect(0, 0, 10, 10), Rect(60, 0, 70, 10), Rect(30, 0, 40, 10), Rect(15, 0, 25, 10),
        Rect(45, 0, 55, 10)},
       {Rect(0, 0, 70, 10)}},
      {"clipped to the map", {Rect(-20, 190, 10, 220)}, {Rect(0, 190, 10, 200)}},
      {"wholly outside goes", {Rect(-30, -30, -10, -10), Rect(200, 0, 220, 10)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TexelRect> rects = c.in;
    // The gap is 8 texels and the map 200 on a side. In the chain case neighbours lie 5 apart but
    // arrive out of order, so merging must go on until nothing more joins.
    MergeTexelRects(rects, 8, 200);
    ASSERT_EQ(rects.size(), c.out.size());
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_TRUE(rects[i] == c.out[i]) << i;
  }
}

TEST(ShadowRects, OverlapIsStrictAndAreaOfEmptyIsZero) {
  EXPECT_TRUE(Rect(0, 0, 10, 10).Overlaps(Rect(9, 9, 20, 20)));
  EXPECT_FALSE(Rect(0, 0, 10, 10).Overlaps(Rect(10, 0, 20, 10))) << "edges touching share no texel";
  // Width 5 - 5 = 0 makes the area 0 although the height is 4.
  EXPECT_EQ(Rect(5, 5, 5, 9).Area(), 0);
  EXPECT_EQ(Rect(0, 0, 4, 3).Area(), 12);
}

}  // namespace
