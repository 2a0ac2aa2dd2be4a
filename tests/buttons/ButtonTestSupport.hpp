#pragma once
// Pictures and measures for the button, check box and label tests: flat state pictures make every
// fade step a colour worked out from the blend formula, and text extents come from the same
// pinned font the controls draw with.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/Font.hpp"

namespace lu::test {

inline std::unique_ptr<TBitmap> FlatBitmap(std::int32_t W, std::int32_t H, TColorRef Color) {
  auto bmp = std::make_unique<TBitmap>(W, H, pf24bit);
  for (std::int32_t y = 0; y < H; ++y)
    for (std::int32_t x = 0; x < W; ++x) bmp->SetPixel(x, y, Color);
  return bmp;
}

// Width and height of Text in Font, measured on a scratch bitmap.
inline TSize MeasureText(const TFont& Font, const std::string& Text) {
  TBitmap scratch(1, 1, pf24bit);
  scratch.Canvas()->SetFont(&Font);
  return scratch.Canvas()->TextExtent(Text);
}

// Pixels in Area (of Shot) whose colour differs from Background.
inline std::int32_t CountDiffering(const TBitmap& Shot, const TRect& Area, TColorRef Background) {
  std::int32_t n = 0;
  for (std::int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (std::int32_t x = Area.Left; x < Area.Right; ++x) n += Shot.GetPixel(x, y) != Background ? 1 : 0;
  return n;
}

// Pixels in Area within 0x40 of Color on every channel: the cores of glyphs drawn in that colour
// (anti-aliased text rarely covers a pixel fully, so exact matches are not to be counted on).
inline std::int32_t CountNear(const TBitmap& Shot, const TRect& Area, TColorRef Color) {
  auto near = [](std::int32_t a, std::int32_t b) { return a - b <= 0x40 && b - a <= 0x40; };
  std::int32_t n = 0;
  for (std::int32_t y = Area.Top; y < Area.Bottom; ++y)
    for (std::int32_t x = Area.Left; x < Area.Right; ++x) {
      const TColorRef c = Shot.GetPixel(x, y);
      n += near(GetRValue(c), GetRValue(Color)) && near(GetGValue(c), GetGValue(Color)) &&
                   near(GetBValue(c), GetBValue(Color))
               ? 1
               : 0;
    }
  return n;
}

}  // namespace lu::test
