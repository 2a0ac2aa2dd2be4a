/*
 * Checks the pixels that rectangle, fill and frame calls leave for different pens, brushes, mix
 * modes and colours. Most tests set pen and brush on a white surface, draw, and compare with a
 * character mask through the shared legend or with plain regions; the mix-mode test starts from a
 * coloured background so that the arithmetic shows. Right and bottom edges are exclusive
 * throughout. Several tests draw more than once on the same surface, so their later checks depend
 * on what the earlier calls left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/Gdi.hpp"
#include "support/PixelAssert.hpp"
#include "tests/gdi/DrawingSurface.hpp"

namespace lu {
namespace {

using test::MatchesMask;
using test::TDrawingSurface;

const std::map<char, TColor> kLegend{{'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'g', clLime}};

struct TRectangleCase {
  const char* Name;
  TPenStyle PenStyle;
  TBrushStyle BrushStyle;
  TRect Corners;  // as passed, possibly swapped
  std::vector<std::string> Mask;
};

class RectangleGeometry : public ::testing::TestWithParam<TRectangleCase> {};

TEST_P(RectangleGeometry, PaintsOutlineAndInsideAsTheWindowSystem) {
  const TRectangleCase& c = GetParam();
  // The masks below are all eight columns by seven rows to match this surface, so they also check
  // that nothing is painted around the shape.
  TDrawingSurface s(8, 7);
  s.SetPen(clBlack, c.PenStyle);
  s.SetBrush(clRed, c.BrushStyle);
  // Success is expected even where nothing is painted, as with an empty box or with a null pen and
  // a clear brush.
  EXPECT_TRUE(RectangleDC(&s.Dc, c.Corners.Left, c.Corners.Top, c.Corners.Right, c.Corners.Bottom));
  EXPECT_TRUE(MatchesMask(s.Bitmap, {0, 0}, c.Mask, kLegend));
}

// For Rect(1, 1, 6, 5) the outline lies on columns 1 and 5 and rows 1 and 4, leaving columns 2 to
// 4 and rows 2 to 3 to the brush. Swapped corners give the same picture. A box one pixel thick, or
// two by two, is all outline, while equal left and right edges give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleGeometry,
    ::testing::Values(
        // Outline on columns x1 and x2 - 1, rows y1 and y2 - 1; the brush inside.
        TRectangleCase{"PenAndBrush", psSolid, bsSolid, Rect(1, 1, 6, 5),
                       {"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........", "........"}},
        TRectangleCase{"SwappedCorners", psSolid, bsSolid, Rect(6, 5, 1, 1),
                       {"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........", "........"}},
        TRectangleCase{"ClearBrushOutlineOnly", psSolid, bsClear, Rect(1, 1, 6, 5),
                       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........", "........"}},
        // A null pen fills x1..x2-2, y1..y2-2.
        TRectangleCase{"NullPenFillsOneLess", psClear, bsSolid, Rect(1, 1, 6, 5),
                       {"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........", "........"}},
        TRectangleCase{"NullPenClearBrushNothing", psClear, bsClear, Rect(1, 1, 6, 5),
                       {"........", "........", "........", "........", "........", "........", "........"}},
        TRectangleCase{"OneRowHigh", psSolid, bsSolid, Rect(1, 2, 6, 3),
                       {"........", "........", ".#####..", "........", "........", "........", "........"}},
        TRectangleCase{"OneColumnWide", psSolid, bsSolid, Rect(2, 1, 3, 5),
                       {"........", "..#.....", "..#.....", "..#.....", "..#.....", "........", "........"}},
        TRectangleCase{"TwoByTwoHasNoInside", psSolid, bsSolid, Rect(2, 2, 4, 4),
                       {"........", "........", "..##....", "..##....", "........", "........", "........"}},
        TRectangleCase{"EmptyDrawsNothing", psSolid, bsSolid, Rect(3, 1, 3, 5),
                       {"........", "........", "........", "........", "........", "........", "........"}}),
    [](const auto& p) { return std::string(p.param.Name); });

// A dash is 18 pixels on, 6 off, counted on around the rectangle: clockwise from the top-left,
// top row left to right, right column down, bottom row right to left, left column up.
TEST(RectangleDash, PatternRunsOnAroundTheCorners) {
  // The outline is 2 * (40 + 3) - 4 = 82 pixels long with each corner counted once. Counting a
  // corner twice, or restarting the dash on a new side, would shift the gaps expected below.
  TDrawingSurface s(40, 3);
  s.SetPen(clBlack, psDash);
  ASSERT_TRUE(RectangleDC(&s.Dc, 0, 0, 40, 3));
  std::string top(40, '#');
  for (int x = 18; x < 24; ++x) top[x] = '.';
  // Top: pattern positions 0..39. Right column, row 1: position 40 (16 in the period): on.
  // Bottom, x = 38 down to 0: positions 42.. ; x 38..33 off, 32..15 on, 14..9 off, 8..0 on.
  std::string bottom(40, '#');
  // Bottom column x is position 80 - x. Column 38 is position 42, which is 18 in the 24-pixel
  // period and so the first pixel of a gap.
  for (int x = 33; x <= 38; ++x) bottom[x] = '.';
  for (int x = 9; x <= 14; ++x) bottom[x] = '.';
  // Left column, row 1: position 81 (9 in the period): on.
  std::string middle(40, '.');
  middle[0] = '#';
  middle[39] = '#';
  EXPECT_TRUE(MatchesMask(s.Bitmap, {0, 0}, {top, middle, bottom}, kLegend));
}

TEST(RectangleDash, GapsTakeTheBackgroundColourWhenOpaque) {
  TDrawingSurface s(30, 2);
  s.SetPen(clBlack, psDash);
  s.Dc.BkMode = OPAQUE;
  s.Dc.BkColor = clLime;
  ASSERT_TRUE(RectangleDC(&s.Dc, 0, 0, 30, 2));
  // Positions 18 to 23 are the gap. In OPAQUE mode it takes BkColor; white here would mean that
  // the gap was left untouched.
  std::string top = std::string(18, '#') + std::string(6, 'g') + std::string(6, '#');
  EXPECT_TRUE(MatchesMask(s.Bitmap, {0, 0}, {top}, kLegend));
}

TEST(RectangleWidePen, IsCentredOnTheOutlineAndInsideFrameStaysIn) {
  {
    TDrawingSurface s(11, 11);
    s.SetPen(clBlack, psSolid, 3);
    s.SetBrush(clRed);
    ASSERT_TRUE(RectangleDC(&s.Dc, 2, 2, 9, 9));  // outline columns 2 and 8, three wide around them
    // The three-wide bands cover columns 1 to 3 and 7 to 9, one pixel beyond the box on each side,
    // so the brush keeps only columns 4 to 6.
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(4, 4, 7, 7), clRed));
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(1, 1, 10, 4), clBlack));
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(1, 7, 10, 10), clBlack));
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(1, 4, 4, 7), clBlack));
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(7, 4, 10, 7), clBlack));
    EXPECT_TRUE(test::OutsideIs(s.Bitmap, Rect(1, 1, 10, 10), clWhite));
  }
  {
    TDrawingSurface s(11, 11);
    s.SetPen(clBlack, psInsideFrame, 2);
    s.SetBrush(clRed);
    ASSERT_TRUE(RectangleDC(&s.Dc, 2, 2, 9, 9));
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(4, 4, 7, 7), clRed));
    // psInsideFrame grows inward only: two wide, it takes columns 2 to 3 and 7 to 8. The inside is
    // the same as above, but nothing passes the box.
    EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(2, 2, 9, 4), clBlack));
    EXPECT_TRUE(test::OutsideIs(s.Bitmap, Rect(2, 2, 9, 9), clWhite));
  }
}

// pmXor and pmNot apply to the outline and to the brush, each pixel once.
TEST(RectanglePenMode, MixesWithWhatIsThere) {
  TDrawingSurface s(6, 6, RGB(0x80, 0x40, 0x10));
  s.SetPen(ColorOf(RGB(0xFF, 0x0F, 0x01)), psSolid, 1, pmXor);
  s.SetBrush(ColorOf(RGB(0x01, 0x02, 0x03)));
  ASSERT_TRUE(RectangleDC(&s.Dc, 0, 0, 6, 6));
  // A corner belongs to two sides, so mixing it once per side would restore the background. Mixed
  // once, 0x80 ^ 0xFF is 0x7F, 0x40 ^ 0x0F is 0x4F and 0x10 ^ 0x01 is 0x11.
  EXPECT_TRUE(test::PixelIs(s.Bitmap, 0, 0, ColorOf(RGB(0x7F, 0x4F, 0x11))));
  EXPECT_TRUE(test::PixelIs(s.Bitmap, 5, 3, ColorOf(RGB(0x7F, 0x4F, 0x11))));
  EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(1, 1, 5, 5), ColorOf(RGB(0x81, 0x42, 0x13))));

  // This works on the result of the XOR pass: inverting 0x7F, 0x4F, 0x11 gives 0x80, 0xB0, 0xEE
  // whatever the pen colour. The clear brush leaves the inside as it was.
  s.SetPen(clBlack, psSolid, 1, pmNot);
  s.SetBrush(clWhite, bsClear);
  ASSERT_TRUE(RectangleDC(&s.Dc, 0, 0, 6, 6));
  EXPECT_TRUE(test::PixelIs(s.Bitmap, 0, 0, ColorOf(RGB(0x80, 0xB0, 0xEE))));
  EXPECT_TRUE(test::PixelIs(s.Bitmap, 2, 2, ColorOf(RGB(0x81, 0x42, 0x13))));
}

TEST(RectangleColours, SystemColoursResolveAndNoneDrawsNothing) {
  TDrawingSurface s(5, 5);
  s.SetPen(clBtnShadow);
  s.SetBrush(clNone);
  ASSERT_TRUE(RectangleDC(&s.Dc, 0, 0, 5, 5));
  EXPECT_TRUE(test::PixelIs(s.Bitmap, 0, 0, ColorOf(RGB(160, 160, 160))));
  EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(1, 1, 4, 4), clWhite));
  s.SetPen(clNone);
  s.SetBrush(clRed);
  ASSERT_TRUE(RectangleDC(&s.Dc, 0, 0, 5, 5));
  EXPECT_TRUE(test::PixelIs(s.Bitmap, 4, 4, ColorOf(RGB(160, 160, 160))));  // outline kept
}

TEST(FillAndFrame, CoverTheirRectangleWithTheBrush) {
  TDrawingSurface s(6, 5);
  s.SetBrush(clRed);
  FillRectDC(&s.Dc, Rect(1, 1, 4, 3));
  s.SetBrush(clLime);
  // The frame is drawn with the brush, not the pen. Its top row, y = 2, replaces the second red
  // row, so the mask shows red only on row 1.
  FrameRectDC(&s.Dc, Rect(0, 2, 6, 5));
  s.SetBrush(clBlack, bsClear);
  FillRectDC(&s.Dc, Rect(0, 0, 6, 5));
  FrameRectDC(&s.Dc, Rect(0, 0, 6, 5));
  // The colour is passed in, so this paints although the context's brush is clear at this point.
  FillRectColor(&s.Dc, Rect(4, 0, 6, 1), clBlack);
  FillRectColor(&s.Dc, Rect(0, 0, 6, 5), clNone);
  FillRectDC(&s.Dc, Rect(5, 5, 2, 2));  // right of left: nothing
  EXPECT_TRUE(MatchesMask(s.Bitmap, {0, 0}, {"....##", ".rrr..", "gggggg", "g....g", "gggggg"}, kLegend));
}

}  // namespace
}  // namespace lu
