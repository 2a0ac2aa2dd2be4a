/*
 * Checks a new bitmap's row padding and white fill, before and after a change of pixel format.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace {

TEST(Bitmap, NewPixelsAreWhiteAndRowsPadded) {
  TBitmap b(5, 2, pf24bit);
  // 5 pixels of 3 bytes make 15, padded to 16.
  EXPECT_EQ(b.Stride(), 16);
  EXPECT_EQ(b.GetPixel(4, 1), 0xFFFFFFu);
  b.SetPixelFormat(pf32bit);
  EXPECT_EQ(b.Stride(), 20);
  EXPECT_EQ(b.GetPixel(4, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace lu
