#pragma once
// Pictures for the fade control tests: flat colours make every composed step a value that can be
// worked out by hand from the blend formula, (a * (N - k) + b * k) div N per channel.
#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Picture.hpp"

namespace lu::test {

inline std::unique_ptr<TPicture> FlatPicture(std::int32_t W, std::int32_t H, TColorRef Color) {
  TBitmap bmp(W, H, pf24bit);
  for (std::int32_t y = 0; y < H; ++y)
    for (std::int32_t x = 0; x < W; ++x) bmp.SetPixel(x, y, Color);
  auto picture = std::make_unique<TPicture>();
  picture->SetGraphic(&bmp);
  return picture;
}

// The worked pair: A = (blue 200, green 100, red 50), B = (blue 10, green 20, red 130).
constexpr TColorRef kColorA = RGB(50, 100, 200);
constexpr TColorRef kColorB = RGB(130, 20, 10);

// Step k of N of a tween from a to b, channel by channel.
constexpr TColorRef TweenStep(TColorRef a, TColorRef b, std::int32_t k, std::int32_t n) {
  auto mix = [&](std::uint8_t ca, std::uint8_t cb) {
    return static_cast<std::uint8_t>((ca * (n - k) + cb * k) / n);
  };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

}  // namespace lu::test
