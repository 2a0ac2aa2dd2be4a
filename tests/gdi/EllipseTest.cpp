#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/Gdi.hpp"
#include "support/PixelAssert.hpp"
#include "tests/gdi/DrawingSurface.hpp"

namespace lu {
namespace {

using test::MatchesMask;
using test::TDrawingSurface;

const std::map<char, TColor> kLegend{{'.', clWhite}, {'#', clBlack}, {'r', clRed}};

struct TShapeCase {
  const char* Name;
  bool Round;  // RoundRect with the corner size below, else Ellipse
  TRect Box;
  TSize Corner;
  TBrushStyle Brush;
  std::vector<std::string> Mask;  // drawn on a surface the size of the mask
};

class ShapeMask : public ::testing::TestWithParam<TShapeCase> {};

// Masks drawn by hand from the integer midpoint circle (radius r lights its quadrant where
// x^2 + y^2 < r^2 + r), the two quadrant centres one pixel apart for even sizes.
TEST_P(ShapeMask, MatchesTheHandDrawnMask) {
  const TShapeCase& c = GetParam();
  TDrawingSurface s(static_cast<std::int32_t>(c.Mask[0].size()), static_cast<std::int32_t>(c.Mask.size()));
  s.SetBrush(clRed, c.Brush);
  const bool ok = c.Round ? RoundRectDC(&s.Dc, c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom, c.Corner.cx, c.Corner.cy)
                          : EllipseDC(&s.Dc, c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(MatchesMask(s.Bitmap, {0, 0}, c.Mask, kLegend));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeMask,
    ::testing::Values(
        // The bars' rounded border: only the four corner pixels stay out.
        TShapeCase{"RoundRect4x4", true, Rect(0, 0, 8, 6), {4, 4}, bsClear,
                   {".######.", "#......#", "#......#", "#......#", "#......#", ".######."}},
        TShapeCase{"RoundRect3x3", true, Rect(0, 0, 7, 5), {3, 3}, bsSolid,
                   {".#####.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#####."}},
        // Corner ellipse 8 x 8 (radius 3): three pixels cut at each corner.
        TShapeCase{"RoundRect8x8", true, Rect(0, 0, 12, 10), {8, 8}, bsClear,
                   {"..########..", ".#........#.", "#..........#", "#..........#", "#..........#",
                    "#..........#", "#..........#", "#..........#", ".#........#.", "..########.."}},
        // Corner sizes of 2 and less are square.
        TShapeCase{"RoundRect2x2", true, Rect(0, 0, 4, 3), {2, 2}, bsSolid, {"####", "#rr#", "####"}},
        // A corner larger than the box is cut to the box: the ellipse.
        TShapeCase{"RoundRectHugeCorner", true, Rect(0, 0, 7, 7), {100, 100}, bsSolid,
                   {"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}},
        TShapeCase{"Circle7", false, Rect(0, 0, 7, 7), {}, bsSolid,
                   {"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}},
        TShapeCase{"Circle3", false, Rect(0, 0, 3, 3), {}, bsSolid, {".#.", "#r#", ".#."}},
        TShapeCase{"Circle4", false, Rect(0, 0, 4, 4), {}, bsSolid, {".##.", "#rr#", "#rr#", ".##."}},
        TShapeCase{"Ellipse8x4", false, Rect(0, 0, 8, 4), {}, bsSolid,
                   {".######.", "#rrrrrr#", "#rrrrrr#", ".######."}},
        TShapeCase{"SwappedCorners", false, Rect(4, 4, 0, 0), {}, bsSolid, {".##.", "#rr#", "#rr#", ".##."}},
        TShapeCase{"OnePixel", false, Rect(1, 1, 2, 2), {}, bsSolid, {"...", ".#.", "..."}}),
    [](const auto& p) { return std::string(p.param.Name); });

// Properties over many sizes: the shape fills its box (touches all four sides and nothing
// outside), is mirror-symmetric both ways, and every row is one unbroken run.
TEST(EllipseShape, FillsItsBoxSymmetricallyForEverySize) {
  for (int w = 1; w <= 14; ++w) {
    for (int h = 1; h <= 14; ++h) {
      for (bool round : {false, true}) {
        TDrawingSurface s(w + 2, h + 2);
        s.SetBrush(clRed);
        if (round)
          RoundRectDC(&s.Dc, 1, 1, 1 + w, 1 + h, 5, 4);
        else
          EllipseDC(&s.Dc, 1, 1, 1 + w, 1 + h);
        SCOPED_TRACE(testing::Message() << (round ? "RoundRect " : "Ellipse ") << w << " x " << h);
        ASSERT_TRUE(test::OutsideIs(s.Bitmap, Rect(1, 1, 1 + w, 1 + h), clWhite));
        auto painted = [&](int x, int y) { return s.Bitmap.GetPixel(x, y) != 0xFFFFFFu; };
        bool top = false, bottom = false, left = false, right = false;
        for (int y = 1; y <= h; ++y) {
          int runs = 0;
          for (int x = 1; x <= w; ++x) {
            ASSERT_EQ(s.Bitmap.GetPixel(x, y), s.Bitmap.GetPixel(w + 1 - x, y)) << "x " << x << " y " << y;
            ASSERT_EQ(s.Bitmap.GetPixel(x, y), s.Bitmap.GetPixel(x, h + 1 - y)) << "x " << x << " y " << y;
            if (painted(x, y) && !painted(x - 1, y)) ++runs;
          }
          ASSERT_EQ(runs, 1) << "row " << y;
          left = left || painted(1, y);
          right = right || painted(w, y);
        }
        for (int x = 1; x <= w; ++x) {
          top = top || painted(x, 1);
          bottom = bottom || painted(x, h);
        }
        EXPECT_TRUE(top && bottom && left && right);
      }
    }
  }
}

TEST(EllipseShape, NullPenFillsABoxOnePixelSmaller) {
  TDrawingSurface s(9, 9);
  s.SetPen(clBlack, psClear);
  s.SetBrush(clRed);
  ASSERT_TRUE(EllipseDC(&s.Dc, 0, 0, 8, 8));
  // The 7 x 7 circle, all brush.
  EXPECT_TRUE(MatchesMask(s.Bitmap, {0, 0},
                          {"..rrr....", ".rrrrr...", "rrrrrrr..", "rrrrrrr..", "rrrrrrr..", ".rrrrr...", "..rrr....",
                           ".........", "........."},
                          kLegend));
}

TEST(EllipseShape, HugeBoxesAreClippedWithoutOverflow) {
  TDrawingSurface s(6, 6);
  s.SetBrush(clRed);
  ASSERT_TRUE(EllipseDC(&s.Dc, -2000000000, -2000000000, 2000000000, 2000000000));
  EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(0, 0, 6, 6), clRed));
  ASSERT_TRUE(RoundRectDC(&s.Dc, -2000000000, 0, 2000000000, 6, 4, 4));
  // Far from its corners the rounded rectangle is straight: top and bottom rows pen, rest brush.
  EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(0, 0, 6, 1), clBlack));
  EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(0, 5, 6, 6), clBlack));
  EXPECT_FALSE(EllipseDC(nullptr, 0, 0, 1, 1));
}

}  // namespace
}  // namespace lu
