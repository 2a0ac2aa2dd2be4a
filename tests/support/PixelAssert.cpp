/*
 * Compares bitmaps with expected colours and returns gtest results that say where and how they
 * differ. Each check first makes sure its pixels exist, then feeds them to a TMismatchReport,
 * which turns what it gathered into one message. Expected colours given as TColor pass through
 * Resolve first, while bitmap pixels are compared as GetPixel returns them.
 */
#include "support/PixelAssert.hpp"

#include <optional>
#include <sstream>

namespace lu::test {
namespace {

// Turns system colours into actual RGB values and drops the top byte. A CLR_INVALID pixel has that
// byte set, so it can't equal an expected colour that went through here.
TColorRef Resolve(TColor c) { return ColorToRGB(c) & 0x00FFFFFFu; }

// Walks the pixels a check covers and reports the first mismatch and the number of mismatches.
class TMismatchReport {
 public:
  // Keeps a reference, so the bitmap has to outlive the report.
  explicit TMismatchReport(const TBitmap& Bitmap) : FBitmap(Bitmap) {}

  void Check(std::int32_t X, std::int32_t Y, TColorRef Expected) {
    TColorRef actual = FBitmap.GetPixel(X, Y);
    if (actual == Expected) return;
    // The first mismatch is the first in call order. The checks go row by row, so it is the
    // leftmost one in the topmost differing row.
    if (FCount == 0) {
      FFirstX = X;
      FFirstY = Y;
      FFirstExpected = Expected;
      FFirstActual = actual;
    }
    ++FCount;
  }

  ::testing::AssertionResult Result() const {
    // Also the result when nothing was checked, so an empty region passes.
    if (FCount == 0) return ::testing::AssertionSuccess();
    std::ostringstream s;
    s << "pixel (" << FFirstX << ", " << FFirstY << "): expected " << DescribeColor(FFirstExpected)
      << ", actual " << DescribeColor(FFirstActual) << "; " << FCount << " pixel" << (FCount == 1 ? "" : "s")
      << " differ";
    return ::testing::AssertionFailure() << s.str();
  }

 private:
  const TBitmap& FBitmap;
  std::int64_t FCount = 0;
  std::int32_t FFirstX = 0, FFirstY = 0;
  TColorRef FFirstExpected = 0, FFirstActual = 0;
};

// Returns a failure to pass on, or nothing if the region fits. Right and Bottom are exclusive: on
// a 10 x 10 bitmap (0, 0, 10, 10) fits and (0, 0, 11, 10) doesn't. Empty regions are accepted,
// reversed ones refused.
std::optional<::testing::AssertionResult> RegionOutsideBitmap(const TBitmap& Bitmap, const TRect& Region) {
  if (Region.Left >= 0 && Region.Top >= 0 && Region.Right <= Bitmap.Width() && Region.Bottom <= Bitmap.Height() &&
      Region.Left <= Region.Right && Region.Top <= Region.Bottom)
    return std::nullopt;
  return ::testing::AssertionFailure() << "region (" << Region.Left << ", " << Region.Top << ", " << Region.Right
                                       << ", " << Region.Bottom << ") is not inside the " << Bitmap.Width() << " x "
                                       << Bitmap.Height() << " bitmap";
}

}  // namespace

std::string DescribeColor(TColorRef Color) {
  // Must come first: the low three bytes of CLR_INVALID would otherwise read as white, RGB(255,
  // 255, 255).
  if (Color == CLR_INVALID) return "CLR_INVALID";
  std::ostringstream s;
  // The casts matter because a byte sent to the stream would print as a character.
  s << "RGB(" << int(GetRValue(Color)) << ", " << int(GetGValue(Color)) << ", " << int(GetBValue(Color)) << ")";
  return s.str();
}

::testing::AssertionResult PixelIs(const TBitmap& Bitmap, std::int32_t X, std::int32_t Y, TColor Expected) {
  if (auto bad = RegionOutsideBitmap(Bitmap, Rect(X, Y, X + 1, Y + 1))) return *bad;
  TMismatchReport report(Bitmap);
  report.Check(X, Y, Resolve(Expected));
  return report.Result();
}

::testing::AssertionResult RegionIs(const TBitmap& Bitmap, const TRect& Region, TColor Expected) {
  if (auto bad = RegionOutsideBitmap(Bitmap, Region)) return *bad;
  TMismatchReport report(Bitmap);
  const TColorRef want = Resolve(Expected);
  for (std::int32_t y = Region.Top; y < Region.Bottom; ++y)
    for (std::int32_t x = Region.Left; x < Region.Right; ++x) report.Check(x, y, want);
  return report.Result();
}

::testing::AssertionResult OutsideIs(const TBitmap& Bitmap, const TRect& Region, TColor Expected) {
  // The region needs no bounds check, since the loops visit the bitmap's own pixels. A region
  // covering the whole bitmap leaves nothing to compare.
  TMismatchReport report(Bitmap);
  const TColorRef want = Resolve(Expected);
  for (std::int32_t y = 0; y < Bitmap.Height(); ++y)
    for (std::int32_t x = 0; x < Bitmap.Width(); ++x)
      if (!Region.Contains(Point(x, y))) report.Check(x, y, want);
  return report.Result();
}

::testing::AssertionResult PixelsAre(const TBitmap& Bitmap, const TRect& Region, const std::vector<TColor>& Expected) {
  if (auto bad = RegionOutsideBitmap(Bitmap, Region)) return *bad;
  // Runs after the region check, so neither factor is negative, and widening before multiplying
  // avoids a 32-bit overflow.
  const std::size_t count = std::size_t(Region.Width()) * std::size_t(Region.Height());
  // Keeps the index below within the list: a region 3 wide and 2 high needs exactly 6 colours.
  if (Expected.size() != count)
    return ::testing::AssertionFailure() << "expected " << count << " colours for the region, the test gives "
                                         << Expected.size();
  TMismatchReport report(Bitmap);
  // Colours are taken row by row: in a region 3 wide, Expected[4] belongs to the second pixel of
  // the second row.
  std::size_t i = 0;
  for (std::int32_t y = Region.Top; y < Region.Bottom; ++y)
    for (std::int32_t x = Region.Left; x < Region.Right; ++x) report.Check(x, y, Resolve(Expected[i++]));
  return report.Result();
}

::testing::AssertionResult MatchesMask(const TBitmap& Bitmap, TPoint TopLeft, const std::vector<std::string>& Rows,
                                       const std::map<char, TColor>& Legend) {
  TMismatchReport report(Bitmap);
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    // Each row is walked to its own length, so rows may differ in width.
    for (std::size_t c = 0; c < Rows[r].size(); ++c) {
      auto it = Legend.find(Rows[r][c]);
      // A character missing from the legend means any colour will do. It is skipped before the
      // bounds check, so such cells may lie outside the bitmap.
      if (it == Legend.end()) continue;
      const std::int32_t x = TopLeft.X + static_cast<std::int32_t>(c);
      const std::int32_t y = TopLeft.Y + static_cast<std::int32_t>(r);
      // Ends the check at once, and mismatches found so far are not reported.
      if (x < 0 || y < 0 || x >= Bitmap.Width() || y >= Bitmap.Height())
        return ::testing::AssertionFailure() << "mask cell (" << x << ", " << y << ") lies outside the "
                                             << Bitmap.Width() << " x " << Bitmap.Height() << " bitmap";
      report.Check(x, y, Resolve(it->second));
    }
  }
  return report.Result();
}

::testing::AssertionResult SamePixels(const TBitmap& Expected, const TBitmap& Actual) {
  // Sizes must agree first, because the loops use the expected bitmap's size to read from both.
  if (Expected.Width() != Actual.Width() || Expected.Height() != Actual.Height())
    return ::testing::AssertionFailure() << "size: expected " << Expected.Width() << " x " << Expected.Height()
                                         << ", actual " << Actual.Width() << " x " << Actual.Height();
  TMismatchReport report(Actual);
  // Both sides come from GetPixel, so no colour needs resolving.
  for (std::int32_t y = 0; y < Expected.Height(); ++y)
    for (std::int32_t x = 0; x < Expected.Width(); ++x) report.Check(x, y, Expected.GetPixel(x, y));
  return report.Result();
}

}  // namespace lu::test
