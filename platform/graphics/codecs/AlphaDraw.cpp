/*
 * Blends a picture into the surface behind a canvas by walking the visible destination pixels and
 * looking up a source pixel for each. Enlarging therefore leaves no gaps, and pixels outside the
 * clip are never visited.
 */
#include "platform/graphics/codecs/AlphaDraw.hpp"

#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu {

void DrawWithAlpha(TCanvas& Canvas, const TRect& Rect, const TBitmap& Source) {
  if (Source.Empty() || Rect.IsEmpty() || Source.PixelFormat() != pf32bit) return;
  HDC dc = Canvas.Handle();
  if (dc == nullptr || dc->Target() == nullptr) return;
  TBitmap& target = *dc->Target();
  const TRect device = OffsetRect(Rect, dc->Origin.X, dc->Origin.Y);
  const TRect area = IntersectRects(device, dc->DeviceClip());
  if (area.IsEmpty()) return;
  const std::int64_t dstW = device.Width(), dstH = device.Height();
  const std::int32_t dstBpp = target.BytesPerPixel();
  for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
    // Measured from device.Top, not area.Top, so clipping does not shift the picture. A source 2
    // rows high drawn 4 high gives source rows 0, 0, 1, 1.
    const std::int32_t sy = static_cast<std::int32_t>((y - std::int64_t(device.Top)) * Source.Height() / dstH);
    const std::uint8_t* srcRow = Source.ScanLine(sy);
    std::uint8_t* dstRow = target.ScanLine(y);
    for (std::int32_t x = area.Left; x < area.Right; ++x) {
      const std::int64_t sx = (x - std::int64_t(device.Left)) * Source.Width() / dstW;
      const std::uint8_t* s = srcRow + sx * 4;
      std::uint8_t* d = dstRow + std::int64_t(x) * dstBpp;
      const std::uint32_t a = s[3];
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(DivideBy255(s[c] * a + d[c] * (255 - a)));
      // Half-opaque over half-opaque: 128 + DivideBy255(128 * 127) = 128 + 64 = 192.
      if (dstBpp == 4) d[3] = static_cast<std::uint8_t>(a + DivideBy255(d[3] * (255 - a)));
    }
  }
}

}  // namespace lu
