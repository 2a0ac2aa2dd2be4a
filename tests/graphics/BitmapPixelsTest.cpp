/*
 * Checks a bitmap's pixel storage through resizing, conversion between 24 and 32 bits, drawing on
 * a canvas across a resize, and refusal of oversized dimensions. Most tests write known colours,
 * change the bitmap, then compare the pixels and often the padding bytes behind them as well.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "support/PixelAssert.hpp"

namespace lu {
namespace {

// Each pixel different, so a shifted or swapped copy shows.
TColorRef Distinct(int X, int Y) { return RGB(std::uint8_t(10 + X * 40), std::uint8_t(20 + Y * 50), std::uint8_t(X * 7 + Y)); }

void FillDistinct(TBitmap& B) {
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) B.SetPixel(x, y, Distinct(x, y));
}

// Looks at the bytes between the last pixel and the end of the row. A 5-pixel 24-bit row uses 15
// of its 16 bytes, so byte 15 is checked; where the pixels fill the stride there is nothing to
// check and the result is true.
bool PaddingIsZero(const TBitmap& B) {
  const int used = B.Width() * B.BytesPerPixel();
  for (int y = 0; y < B.Height(); ++y)
    for (int i = used; i < B.Stride(); ++i)
      if (B.ScanLine(y)[i] != 0) return false;
  return true;
}

struct TResize {
  int W, H;
};

class BitmapResize : public ::testing::TestWithParam<TResize> {};

TEST_P(BitmapResize, KeepsTheOverlapAndWhitensTheRest) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    TBitmap b(5, 3, format);
    FillDistinct(b);
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    b.SetSize(GetParam().W, GetParam().H);
    // 5 x 3 is the starting size, so that parameter must raise no notification at all.
    const int expected = (GetParam().W == 5 && GetParam().H == 3) ? 0 : 1;
    EXPECT_EQ(changes, expected);
    ASSERT_EQ(b.Width(), GetParam().W);
    ASSERT_EQ(b.Height(), GetParam().H);
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        ASSERT_EQ(b.GetPixel(x, y), x < 5 && y < 3 ? Distinct(x, y) : 0xFFFFFFu) << x << "," << y;
    EXPECT_TRUE(PaddingIsZero(b));
    b.SetSize(GetParam().W, GetParam().H);
    EXPECT_EQ(changes, expected) << "the same size again is no change";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapResize,
                         ::testing::Values(TResize{7, 4}, TResize{3, 2}, TResize{2, 6}, TResize{9, 1}, TResize{5, 3}));

TEST(BitmapFormat, ConversionBothWaysKeepsPixelsAndWritesOpaqueAlpha) {
  TBitmap b(5, 3, pf24bit);
  FillDistinct(b);
  b.SetPixelFormat(pf32bit);
  ASSERT_EQ(b.PixelFormat(), pf32bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(b.GetPixel(x, y), Distinct(x, y));
      ASSERT_EQ(b.ScanLine(y)[x * 4 + 3], 0xFF);
    }
  b.SetPixelFormat(pf24bit);
  // 5 pixels of 3 bytes make 15, rounded up to a multiple of 4.
  EXPECT_EQ(b.Stride(), 16);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(b.GetPixel(x, y), Distinct(x, y));
  EXPECT_TRUE(PaddingIsZero(b));
}

// The canvas follows its bitmap: after growing, the new area is drawable.
TEST(BitmapCanvas, DrawsOnTheCurrentSize) {
  TBitmap b(2, 2);
  b.Canvas()->Brush()->SetColor(clRed);
  // The brush was coloured before this resize, so the red fill below also needs the canvas to keep
  // its brush.
  b.SetSize(6, 4);
  b.Canvas()->FillRect(Rect(0, 0, 6, 4));
  EXPECT_TRUE(test::RegionIs(b, Rect(0, 0, 6, 4), clRed));
  b.SetSize(3, 3);
  b.Canvas()->Brush()->SetColor(clLime);
  // Reaches far past the 3 x 3 bitmap: the fill must be clipped and must not spill into the row
  // padding.
  b.Canvas()->FillRect(Rect(0, 0, 60, 40));
  EXPECT_TRUE(test::RegionIs(b, Rect(0, 0, 3, 3), clLime));
  EXPECT_TRUE(PaddingIsZero(b));
}

}  // namespace
}  // namespace lu

namespace lu {
namespace {

// Sizes whose buffer would pass the limit are refused before anything is allocated, including
// sizes whose byte count does not fit 64 bits; the bitmap keeps what it had.
TEST(BitmapLimits, SizesPastTheLimitRaiseAndLeaveTheBitmapAlone) {
  // At 3 bytes a pixel the first case needs 2.7 billion bytes, already past a signed 32-bit count;
  // the second needs 1.2e19, past a signed 64-bit one.
  const struct {
    std::int32_t W, H;
  } cases[] = {{30000, 30000}, {2000000000, 2000000000}, {2147483647, 2}, {1, 2147483647}};
  for (const auto& c : cases) {
    TBitmap b(3, 2, pf24bit);
    EXPECT_THROW(b.SetSize(c.W, c.H), EOutOfResources) << c.W << " x " << c.H;
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
  }
}

}  // namespace
}  // namespace lu
