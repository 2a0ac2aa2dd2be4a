#pragma once
// Pixel assertions for tests that draw. Each returns an AssertionResult, so a test writes
//   EXPECT_TRUE(lu::test::RegionIs(bmp, Rect(0, 0, 4, 4), clRed));
// and a failure names the first differing pixel with its expected and actual colour, plus how
// many pixels differ in all. Colours are 0x00BBGGRR (TColor values such as clRed work as they are;
// system colours are resolved through ColorToRGB).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Types.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"

namespace lu::test {

// "RGB(255, 0, 0)" — the form every message uses.
std::string DescribeColor(TColorRef Color);

// The pixel at (X, Y) has the colour.
::testing::AssertionResult PixelIs(const TBitmap& Bitmap, std::int32_t X, std::int32_t Y, TColor Expected);

// Every pixel of Region has the colour. Region must lie inside the bitmap.
::testing::AssertionResult RegionIs(const TBitmap& Bitmap, const TRect& Region, TColor Expected);

// Every pixel of the bitmap outside Region has the colour (what a clipped drawing must leave).
::testing::AssertionResult OutsideIs(const TBitmap& Bitmap, const TRect& Region, TColor Expected);

// Region's pixels, row by row, equal Expected (Region.Width() * Region.Height() colours).
::testing::AssertionResult PixelsAre(const TBitmap& Bitmap, const TRect& Region,
                                     const std::vector<TColor>& Expected);

// A picture drawn as text: row r of Rows is bitmap row TopLeft.Y + r, character c of it column
// TopLeft.X + c. Each character is looked up in Legend; a character not in Legend (say '?') is
// not checked. Example: MatchesMask(bmp, {0, 0}, {".#.", "###"}, {{'.', clWhite}, {'#', clBlack}}).
::testing::AssertionResult MatchesMask(const TBitmap& Bitmap, TPoint TopLeft, const std::vector<std::string>& Rows,
                                       const std::map<char, TColor>& Legend);

// Same size and the same colour at every pixel (the pixel format may differ).
::testing::AssertionResult SamePixels(const TBitmap& Expected, const TBitmap& Actual);

}  // namespace lu::test
