// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/extensions/shape.h>

#include <climits>

#include "platform/backends/x11/X11ShapeRects.hpp"

namespace lu {
namespace {

struct TXRect {
  int X, Y, W, H;
};

// Compares position by position, so order counts too. The size assertion leaves this helper before
// Got.Rects can be indexed past its end; the messages use i - 1 because i has already advanced.
void ExpectRects(const TShapeRectangles& Got, std::initializer_list<TXRect> Want) {
  ASSERT_EQ(Got.Rects.size(), Want.size());
  std::size_t i = 0;
  for (const TXRect& w : Want) {
    const XRectangle& g = Got.Rects[i++];
    EXPECT_EQ(g.x, w.X) << "rect " << i - 1;
    EXPECT_EQ(g.y, w.Y) << "rect " << i - 1;
    EXPECT_EQ(g.width, w.W) << "rect " << i - 1;
    EXPECT_EQ(g.height, w.H) << "rect " << i - 1;
  }
}

struct TOrderingCase {
  const char* Name;
  std::vector<TRect> Rects;
  int Ordering;
};

// YXBanded promises the X server bands sorted by top, spans sorted by left, and one shared top and
// bottom within a band. A false promise may give an error or an undefined shape, while Unsorted
// holds for any list.
TEST(X11ShapeRects, OrderingIsClaimedOnlyWhenTheListIsBanded) {
  const TOrderingCase cases[] = {
      {"empty list", {}, YXBanded},
      {"one rectangle", {{0, 0, 10, 10}}, YXBanded},
      {"two bands, two spans in the first",
       {{0, 0, 4, 2}, {12, 0, 16, 2}, {0, 2, 16, 3}}, YXBanded},
      {"spans touching in one band still banded", {{0, 0, 4, 2}, {4, 0, 8, 2}}, YXBanded},
      {"spans of one band out of x order", {{12, 0, 16, 2}, {0, 0, 4, 2}}, Unsorted},
      {"same top, different heights", {{0, 0, 4, 2}, {6, 0, 9, 3}}, Unsorted},
      {"bands overlapping in y", {{0, 0, 4, 3}, {0, 2, 4, 5}}, Unsorted},
      {"bands out of y order", {{0, 5, 4, 6}, {0, 0, 4, 1}}, Unsorted},
      {"overlapping spans", {{0, 0, 5, 2}, {4, 0, 8, 2}}, Unsorted},
  };
  for (const TOrderingCase& c : cases) {
    EXPECT_EQ(ToShapeRectangles(c.Rects).Ordering, c.Ordering) << c.Name;
  }
}

// The last rectangle runs backwards: its width of 2 - 7 = -5 would wrap to 65531 in an unsigned
// 16-bit field.
TEST(X11ShapeRects, EmptyRectanglesAreDropped) {
  const TShapeRectangles s = ToShapeRectangles({{0, 0, 0, 5}, {0, 0, 5, 5}, {3, 3, 3, 3}, {7, 9, 2, 12}});
  ExpectRects(s, {{0, 0, 5, 5}});
}

TEST(X11ShapeRects, CoordinatesAreClippedToSixteenBits) {
  // A region may reach beyond what an X window can have; the part a window can show is kept.
  const TShapeRectangles s = ToShapeRectangles({{-40000, 10, 20, 30}, {100, 40000, 200, 50000},
                                                {INT_MIN, INT_MIN, INT_MAX, INT_MAX}});
  // Left -40000 becomes -32768, so the width is 20 + 32768 = 32788. The second rectangle lies
  // wholly below 32767, collapses to no height and is dropped.
  ExpectRects(s, {{-32768, 10, 32788, 20}, {-32768, -32768, 65535, 65535}});
  EXPECT_EQ(s.Ordering, Unsorted);
}

}  // namespace
}  // namespace lu
