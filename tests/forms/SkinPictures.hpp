#pragma once
// Small skins drawn as text for the shaped-form tests: '#' is a skin pixel, '.' the key colour.
// What a shape should cover is worked out here from the same text, one pixel at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"

namespace lu::test {

inline constexpr TColorRef kSkinColor = 0x00336699;  // B 0x33, G 0x66, R 0x99
inline constexpr TColorRef kKeyColor = 0x00FF00FF;   // clFuchsia

using TSkinRows = std::vector<std::string>;

inline std::unique_ptr<TBitmap> SkinBitmap(const TSkinRows& Rows, TColorRef Skin = kSkinColor,
                                          TColorRef Key = kKeyColor, TPixelFormat Format = pf24bit) {
  const auto h = static_cast<std::int32_t>(Rows.size());
  const auto w = h == 0 ? 0 : static_cast<std::int32_t>(Rows[0].size());
  auto bmp = std::make_unique<TBitmap>(w, h, Format);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) bmp->SetPixel(x, y, Rows[y][x] == '#' ? Skin : Key);
  return bmp;
}

inline std::unique_ptr<TBitmap> FlatBitmap(std::int32_t W, std::int32_t H, TColorRef Color,
                                          TPixelFormat Format = pf24bit) {
  auto bmp = std::make_unique<TBitmap>(W, H, Format);
  for (std::int32_t y = 0; y < H; ++y)
    for (std::int32_t x = 0; x < W; ++x) bmp->SetPixel(x, y, Color);
  return bmp;
}

// Whether window pixel (X, Y) shows a skin pixel of Rows placed at (Dx, Dy).
inline bool SkinCovers(const TSkinRows& Rows, std::int32_t Dx, std::int32_t Dy, std::int32_t X, std::int32_t Y) {
  const std::int32_t row = Y - Dy;
  const std::int32_t col = X - Dx;
  if (row < 0 || row >= static_cast<std::int32_t>(Rows.size())) return false;
  if (col < 0 || col >= static_cast<std::int32_t>(Rows[row].size())) return false;
  return Rows[row][col] == '#';
}

}  // namespace lu::test
