#pragma once
// Drawing of images that carry their own alpha (icons, PNG images) onto a canvas.
#include <cstdint>

#include "platform/core/Types.hpp"

namespace lu {

class TBitmap;
class TCanvas;

// Blends Source (pf32bit, straight alpha) into Rect of Canvas, scaling by nearest pixel when the
// sizes differ: dst = round((src * a + dst * (255 - a)) / 255) per channel. Pixels are written
// straight into the canvas's surface inside its clip; a pf32bit surface's own alpha becomes
// a + dstA * (255 - a) / 255 (source over destination).
void DrawWithAlpha(TCanvas& Canvas, const TRect& Rect, const TBitmap& Source);

// round(v / 255) for v in 0..255*255, exact.
constexpr std::uint32_t DivideBy255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

}  // namespace lu
