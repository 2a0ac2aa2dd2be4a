#pragma once
// A small bitmap with a DC on it, filled with one colour pixel by pixel (not through the code
// under test), for the GDI drawing tests.
#include <cstdint>

#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu::test {

struct TDrawingSurface {
  TDrawingSurface(std::int32_t Width, std::int32_t Height, TColorRef Background = 0xFFFFFF,
                  TPixelFormat Format = pf24bit)
      : Bitmap(Width, Height, Format), Dc(&Bitmap) {
    for (std::int32_t y = 0; y < Height; ++y)
      for (std::int32_t x = 0; x < Width; ++x) Bitmap.SetPixel(x, y, Background);
    Dc.Pen = TLogPen{0x000000, psSolid, 1, pmCopy};
    Dc.Brush = TLogBrush{0xFFFFFF, bsClear};
    Dc.BkMode = TRANSPARENT;
  }
  TDrawingSurface(const TDrawingSurface&) = delete;
  TDrawingSurface& operator=(const TDrawingSurface&) = delete;

  void SetPen(TColor Color, TPenStyle Style = psSolid, std::int32_t Width = 1, TPenMode Mode = pmCopy) {
    Dc.Pen = TLogPen{Color, Style, Width, Mode};
  }
  void SetBrush(TColor Color, TBrushStyle Style = bsSolid) { Dc.Brush = TLogBrush{Color, Style}; }

  TBitmap Bitmap;
  TDeviceContext Dc;
};

}  // namespace lu::test
