#pragma once
// Form files the end-to-end tests write for themselves, because they carry pictures: a fade
// between two solid colours, and a skinned form whose picture has keyed-out pixels.
#include <cstdint>
#include <functional>
#include <string>

namespace lu::e2e {

struct TFadeForm {
  int Size = 40;  // the form, the control and both pictures are Size x Size
  std::uint32_t FromRgb = 0xFF0000;
  std::uint32_t ToRgb = 0x0000FF;
  int States = 10;
  int IntervalMs = 40;
};

// A borderless form holding one TLuFadeImg that fades on its own timer.
std::string FadeFormText(const TFadeForm& Form);

// The 0xRRGGBB colour of pixel (X, Y) of a picture.
using TPixelFunction = std::function<std::uint32_t(int X, int Y)>;

// A form holding one TLuImgForm whose Picture is Width x Height pixels of Pixel; the skin's key
// colour is its default, clFuchsia (0xFF00FF).
std::string SkinFormText(int Width, int Height, const TPixelFunction& Pixel);

}  // namespace lu::e2e
