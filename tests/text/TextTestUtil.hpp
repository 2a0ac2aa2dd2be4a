#pragma once
// Small helpers for the text tests: white surfaces, a DC on them and pixel comparisons that name
// the first differing pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/gdi/DeviceContext.hpp"
#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {

inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
inline void PrintTo(const TSize& s, std::ostream* os) { *os << "{" << s.cx << ", " << s.cy << "}"; }

}  // namespace lu

namespace lu::test {

// A surface and a DC on it drawing black text without background.
struct TTextSurface {
  TBitmap Bitmap;
  TDeviceContext Dc;
  explicit TTextSurface(std::int32_t W = 120, std::int32_t H = 40, TPixelFormat Format = pf24bit)
      : Bitmap(W, H, Format), Dc(&Bitmap) {
    Dc.TextColor = clBlack;
    Dc.BkColor = clWhite;
    Dc.BkMode = TRANSPARENT;
  }
  TColorRef At(std::int32_t X, std::int32_t Y) const { return Bitmap.GetPixel(X, Y); }
  HDC dc() { return &Dc; }
};

// Whether every pixel of A equals B inside [X0, X1) x [0, H); names the first that does not.
inline ::testing::AssertionResult SamePixels(const TBitmap& A, const TBitmap& B, std::int32_t X0 = 0,
                                             std::int32_t X1 = -1) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return ::testing::AssertionFailure() << "sizes differ";
  if (X1 < 0) X1 = A.Width();
  for (std::int32_t y = 0; y < A.Height(); ++y)
    for (std::int32_t x = X0; x < X1; ++x)
      if (A.GetPixel(x, y) != B.GetPixel(x, y)) {
        std::ostringstream s;
        s << "pixel (" << x << ", " << y << "): expected 0x" << std::hex << B.GetPixel(x, y) << ", got 0x"
          << A.GetPixel(x, y);
        return ::testing::AssertionFailure() << s.str();
      }
  return ::testing::AssertionSuccess();
}

// The bounding box of the pixels that differ from Background; empty when none do.
inline TRect InkBox(const TBitmap& B, TColorRef Background = 0xFFFFFF) {
  TRect box{B.Width(), B.Height(), 0, 0};
  for (std::int32_t y = 0; y < B.Height(); ++y)
    for (std::int32_t x = 0; x < B.Width(); ++x)
      if (B.GetPixel(x, y) != Background) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box.IsEmpty() ? TRect{} : box;
}

}  // namespace lu::test
