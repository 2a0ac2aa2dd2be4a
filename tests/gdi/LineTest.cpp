/*
 * Checks which pixels LineTo lights, how pen styles break up a line, and how the current position
 * moves. The geometry tests draw on a small white surface through one helper and compare the set
 * of non-white pixels with a set worked out by hand. The style tests instead turn a one-row
 * surface into a string, so that runs of pen, gap and background can be compared in order.
 * MoveToEx sets the start in the device context and LineTo reads it from there, so the two calls
 * belong together in that order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Gdi.hpp"
#include "support/PixelAssert.hpp"
#include "tests/gdi/DrawingSurface.hpp"

namespace lu {
namespace {

using test::TDrawingSurface;
using TPixelSet = std::set<std::pair<int, int>>;

// Collects (x, y) of each pixel that is no longer white, whatever its colour, so it relies on the
// surface's default white background.
TPixelSet PaintedPixels(const TBitmap& b) {
  TPixelSet painted;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != 0xFFFFFFu) painted.insert({x, y});
  return painted;
}

TPixelSet DrawLine(TPoint From, TPoint To, int Size = 8) {
  TDrawingSurface s(Size, Size);
  MoveToEx(&s.Dc, From.X, From.Y);
  EXPECT_TRUE(LineTo(&s.Dc, To.X, To.Y));
  // The position must reach the end point although that pixel is not lit, so that a following
  // LineTo starts there and lights it.
  EXPECT_EQ(s.Dc.PenPos, To);
  return PaintedPixels(s.Bitmap);
}

struct TLineCase {
  const char* Name;
  TPoint From, To;
  // As a set it records neither the painting order nor a pixel painted twice.
  TPixelSet Expected;
};

class LineGeometry : public ::testing::TestWithParam<TLineCase> {};

// Worked by hand: one pixel per step of the major axis, the minor coordinate rounded to nearest,
// the end point left out.
TEST_P(LineGeometry, LightsThePathWithoutTheEndPoint) {
  EXPECT_EQ(DrawLine(GetParam().From, GetParam().To), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineGeometry,
    ::testing::Values(TLineCase{"Horizontal", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                      TLineCase{"Leftwards", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
                      TLineCase{"Vertical", {3, 1}, {3, 5}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
                      TLineCase{"Upwards", {3, 5}, {3, 1}, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},
                      TLineCase{"Diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                      TLineCase{"DiagonalBack", {4, 4}, {0, 0}, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
                      TLineCase{"AntiDiagonal", {0, 4}, {3, 1}, {{0, 4}, {1, 3}, {2, 2}}},
                      // x = 2y/5 rounded: 0, 0.4, 0.8, 1.2, 1.6
                      TLineCase{"Steep", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
                      // y = 2x/5 rounded
                      TLineCase{"Shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                      TLineCase{"SteepLeft", {6, 0}, {4, 5}, {{6, 0}, {6, 1}, {5, 2}, {5, 3}, {4, 4}}},
                      TLineCase{"OnePixel", {2, 2}, {3, 2}, {{2, 2}}},
                      TLineCase{"ZeroLength", {2, 2}, {2, 2}, {}}),
    [](const auto& p) { return std::string(p.param.Name); });

// Halves go to the smaller coordinate, so a line drawn either way lights the same pixels apart
// from the end that each leaves out.
TEST(LineDirection, ReversedLineLightsTheSamePixels) {
  // The first four lines have a slope of one half, or two, and so pass exactly midway between
  // pixels; the last two never do.
  const std::vector<std::pair<TPoint, TPoint>> lines{
      {{0, 0}, {2, 1}}, {{0, 0}, {6, 3}}, {{1, 7}, {7, 4}}, {{0, 0}, {1, 2}}, {{7, 0}, {0, 7}}, {{2, 0}, {5, 7}}};
  for (const auto& [a, b] : lines) {
    TPixelSet forward = DrawLine(a, b), backward = DrawLine(b, a);
    forward.insert({b.X, b.Y});
    backward.insert({a.X, a.Y});
    EXPECT_EQ(forward, backward) << "(" << a.X << "," << a.Y << ") - (" << b.X << "," << b.Y << ")";
  }
  // Agreement between both directions would also hold if halves went up, so this fixes the choice:
  // at x = 1 the exact y is 0.5, and row 0 is lit.
  EXPECT_EQ(DrawLine({0, 0}, {2, 1}), (TPixelSet{{0, 0}, {1, 0}}));
}

TEST(LineClipping, HugeAndOffSurfaceLinesPaintOnlyTheirVisiblePart) {
  TPixelSet row3, diagonal;
  for (int x = 0; x < 8; ++x) {
    row3.insert({x, 3});
    diagonal.insert({x, x});
  }
  // The x distance is 4000000000, more than a signed 32-bit integer holds, so the stepping and
  // clipping arithmetic must be wider than the coordinates.
  EXPECT_EQ(DrawLine({-2000000000, 3}, {2000000000, 3}), row3);
  TPixelSet column2;
  for (int y = 0; y < 8; ++y) column2.insert({2, y});
  EXPECT_EQ(DrawLine({2, 2000000000}, {2, -2000000000}), column2);
  // Axis-aligned lines just beside the surface light nothing.
  for (const auto& [from, to] : {std::pair<TPoint, TPoint>{{-5, -1}, {20, -1}}, {{-5, 8}, {20, 8}}, {{-1, -3}, {-1, 9}},
                                 {{8, 9}, {8, -3}}})
    EXPECT_TRUE(DrawLine(from, to).empty()) << from.X << "," << from.Y << " to " << to.X << "," << to.Y;
  EXPECT_EQ(DrawLine({-100, -100}, {100, 100}), diagonal);
  // Four billion steps long, crossing the surface only at (0, 0).
  EXPECT_EQ(DrawLine({2000000000, -2000000000}, {-2000000000, 2000000000}), (TPixelSet{{0, 0}}));
  // Every point has x + y = 7, so the line enters the surface at (0, 7) after five steps and
  // leaves after (7, 0).
  EXPECT_EQ(DrawLine({-5, 12}, {12, -5}), (TPixelSet{{7, 0}, {6, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 6}, {0, 7}}));
}

std::string PatternRow(TPenStyle Style, int From, int Length, int Bk = TRANSPARENT) {
  TDrawingSurface s(Length, 1);
  s.SetPen(clBlack, Style);
  s.Dc.BkMode = Bk;
  // Set in transparent mode as well, so a gap painted by mistake would show as 'g' instead of '.'.
  s.Dc.BkColor = clLime;
  MoveToEx(&s.Dc, From, 0);
  // The end point, which is left out, lies one past the last column, so the row is covered to its
  // right edge.
  LineTo(&s.Dc, Length, 0);
  std::string row;
  for (int x = 0; x < Length; ++x) {
    const TColorRef c = s.Bitmap.GetPixel(x, 0);
    row += c == 0 ? '#' : (c == 0x00FF00u ? 'g' : '.');
  }
  return row;
}

std::string Runs(std::initializer_list<std::pair<char, int>> Parts) {
  std::string s;
  for (auto [c, n] : Parts) s.append(std::size_t(n), c);
  return s;
}

TEST(LineStyles, PatternsCountPixelsFromTheStartPoint) {
  EXPECT_EQ(PatternRow(psSolid, 0, 30), Runs({{'#', 30}}));
  // A dash repeats every 24 pixels, 18 on and 6 off: two full periods take 48 of the 50 pixels,
  // and the last two start a third.
  EXPECT_EQ(PatternRow(psDash, 0, 50), Runs({{'#', 18}, {'.', 6}, {'#', 18}, {'.', 6}, {'#', 2}}));
  EXPECT_EQ(PatternRow(psDot, 0, 14), Runs({{'#', 3}, {'.', 3}, {'#', 3}, {'.', 3}, {'#', 2}}));
  EXPECT_EQ(PatternRow(psDashDot, 0, 30), Runs({{'#', 9}, {'.', 6}, {'#', 3}, {'.', 6}, {'#', 6}}));
  EXPECT_EQ(PatternRow(psDashDotDot, 0, 30),
            Runs({{'#', 9}, {'.', 3}, {'#', 3}, {'.', 3}, {'#', 3}, {'.', 3}, {'#', 6}}));
  EXPECT_EQ(PatternRow(psClear, 0, 10), Runs({{'.', 10}}));
  // Starting 10 pixels left of the surface: the visible part continues the pattern.
  EXPECT_EQ(PatternRow(psDash, -10, 30), Runs({{'#', 8}, {'.', 6}, {'#', 16}}));
  EXPECT_EQ(PatternRow(psDot, 0, 9, OPAQUE), Runs({{'#', 3}, {'g', 3}, {'#', 3}}));
}

TEST(LineStyles, WidePensAreSolidSquaresAroundThePath) {
  TDrawingSurface s(9, 7);
  s.SetPen(clBlack, psDash, 3);
  MoveToEx(&s.Dc, 1, 3);
  ASSERT_TRUE(LineTo(&s.Dc, 6, 3));
  // The path lights columns 1 to 5 on row 3. A 3 x 3 square around each reaches columns 0 to 6 and
  // rows 2 to 4.
  EXPECT_TRUE(test::RegionIs(s.Bitmap, Rect(0, 2, 7, 5), clBlack));
  EXPECT_TRUE(test::OutsideIs(s.Bitmap, Rect(0, 2, 7, 5), clWhite));
}

TEST(LineState, MoveToReportsTheOldPositionAndNullDcFails) {
  TDrawingSurface s(4, 4);
  TPoint old{-1, -1};
  EXPECT_TRUE(MoveToEx(&s.Dc, 3, 2, &old));
  EXPECT_EQ(old, TPoint{});
  EXPECT_TRUE(MoveToEx(&s.Dc, 1, 1, &old));
  EXPECT_EQ(old, (TPoint{3, 2}));
  EXPECT_FALSE(MoveToEx(nullptr, 0, 0));
  EXPECT_FALSE(LineTo(nullptr, 0, 0));
  // A pen that draws nothing still moves the current position.
  s.SetPen(clNone);
  EXPECT_TRUE(LineTo(&s.Dc, 3, 3));
  EXPECT_EQ(s.Dc.PenPos, (TPoint{3, 3}));
  // Nothing lies inside an empty rectangle, so this compares the whole bitmap with white.
  EXPECT_TRUE(test::OutsideIs(s.Bitmap, TRect{}, clWhite));
}

}  // namespace
}  // namespace lu
