#pragma once
// Small images for the frame composer's tests, written byte by byte in B,G,R order.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/graphics/Bitmap.hpp"

namespace lu::testing_fade {

using TBgr = std::array<std::uint8_t, 3>;

inline TBgr PixelAt(const TBitmap& Bmp, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = Bmp.Bits() + y * Bmp.Stride() + 3 * x;
  return {p[0], p[1], p[2]};
}

inline void FillWith(TBitmap& Bmp, const std::function<TBgr(std::int32_t, std::int32_t)>& Colour) {
  for (std::int32_t y = 0; y < Bmp.Height(); ++y) {
    std::uint8_t* row = Bmp.Bits() + y * Bmp.Stride();
    for (std::int32_t x = 0; x < Bmp.Width(); ++x) {
      const TBgr c = Colour(x, y);
      row[3 * x] = c[0];
      row[3 * x + 1] = c[1];
      row[3 * x + 2] = c[2];
    }
  }
}

// Bitmaps cannot be copied or moved; this hands one out of a function and passes for one.
struct TImage {
  std::unique_ptr<TBitmap> Bmp;
  operator TBitmap&() const { return *Bmp; }
  TBitmap* operator->() const { return Bmp.get(); }
};

inline TImage Solid(std::int32_t Width, std::int32_t Height, TBgr Colour) {
  TImage img{std::make_unique<TBitmap>(Width, Height, pf24bit)};
  FillWith(*img.Bmp, [Colour](std::int32_t, std::int32_t) { return Colour; });
  return img;
}

// Every byte of every row, padding included, so that a stray write anywhere shows.
inline bool SameBytes(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Stride() != b.Stride()) return false;
  const std::int64_t n = std::int64_t{a.Stride()} * a.Height();
  for (std::int64_t i = 0; i < n; ++i) {
    if (a.Bits()[i] != b.Bits()[i]) return false;
  }
  return true;
}

}  // namespace lu::testing_fade
