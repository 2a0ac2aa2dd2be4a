#pragma once
// Pictures for the examples and the gallery, drawn with the library's own canvas: a vertical
// colour gradient with a few shapes and a caption, so every effect has something to show.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.hpp"

namespace lu::examples {

struct TSkinStyle {
  TColorRef Top;     // gradient colours
  TColorRef Bottom;
  TColorRef Accent;  // shapes and caption
};

// Two looks that differ in every channel, so that each effect's arithmetic is visible.
TSkinStyle DawnStyle();
TSkinStyle NightStyle();

std::unique_ptr<TBitmap> DrawSkin(std::int32_t Width, std::int32_t Height, const TSkinStyle& Style,
                                  const std::string& Caption);

// A skin for a shaped form: Style's gradient inside a rounded rectangle, Key everywhere outside it.
std::unique_ptr<TBitmap> DrawRoundSkin(std::int32_t Width, std::int32_t Height, const TSkinStyle& Style,
                                       TColor Key);

}  // namespace lu::examples
