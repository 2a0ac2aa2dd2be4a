#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.hpp"
#include "platform/gdi/Rounded_p.hpp"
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

// The fast path groups repeating rows into rectangles; the plain path mixes row by row. Both must
// leave every byte the same for outlines of every pen width and mode (XOR and NOT show a pixel
// mixed twice or missed), with and without a brush, whole or cut by a clip, on both formats.
TEST(EllipseShape, FastRowGroupingGivesTheSameBytesAsRowByRow) {
  struct TCorner {
    bool Round;
    std::int64_t W, H;
  };
  const TCorner corners[] = {{true, 4, 4}, {true, 5, 3}, {true, 8, 8}, {true, 2, 9}, {true, 0, 0}, {false, 0, 0}};
  const TPenMode modes[] = {pmCopy, pmXor, pmNot};
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    for (const TCorner& corner : corners) {
      for (std::int32_t w = 1; w <= 13; w += 3) {
        for (std::int32_t h : {1, 2, 3, 5, 8, 21}) {
          for (std::int32_t pen : {0, 1, 2, 3}) {
            for (TPenMode mode : modes) {
              for (TBrushStyle brush : {bsSolid, bsClear}) {
                for (bool clipped : {false, true}) {
                  std::vector<std::uint8_t> bytes[2];
                  for (blit::TBlitPath path : {blit::TBlitPath::Reference, blit::TBlitPath::Fast}) {
                    TDrawingSurface s(w + 4, h + 4, 0xFFFFFF, format);
                    TBitmap& b = s.Bitmap;
                    for (std::int32_t i = 0; i < b.Stride() * b.Height(); ++i) b.Bits()[i] = std::uint8_t(i * 37 + 11);
                    s.SetPen(RGB(0x12, 0x9C, 0xF0), pen == 0 ? psClear : psSolid, std::max(pen, 1), mode);
                    s.SetBrush(RGB(0xA5, 0x3C, 0x5A), brush);
                    if (clipped) {
                      s.Dc.HasClip = true;
                      s.Dc.ClipRect = Rect(1, 2, w + 2, h + 1);
                    }
                    const bool ok =
                        raster::DrawRoundedWith(path, &s.Dc, 2, 2, 2 + w, 2 + h,
                                                corner.Round ? std::optional<std::int64_t>(corner.W) : std::nullopt,
                                                corner.Round ? std::optional<std::int64_t>(corner.H) : std::nullopt);
                    ASSERT_TRUE(ok);
                    bytes[path == blit::TBlitPath::Fast].assign(b.Bits(), b.Bits() + b.Stride() * b.Height());
                  }
                  ASSERT_EQ(bytes[0], bytes[1])
                      << (corner.Round ? "round " : "ellipse ") << corner.W << "x" << corner.H << " box " << w << "x"
                      << h << " pen " << pen << " mode " << int(mode) << " brush " << int(brush) << " clip "
                      << clipped << " format " << int(format);
                }
              }
            }
          }
        }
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
