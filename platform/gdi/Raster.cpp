#include <algorithm>
#include <cstring>

#include "platform/gdi/Raster_p.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu::raster {
namespace {

std::uint8_t Mix(std::uint8_t Dst, std::uint8_t Src, TPenMode Mode) {
  switch (Mode) {
    case pmCopy: return Src;
    case pmNot: return static_cast<std::uint8_t>(~Dst);
    case pmXor: return static_cast<std::uint8_t>(Dst ^ Src);
    case pmMask: return static_cast<std::uint8_t>(Dst & Src);
    case pmMerge: return static_cast<std::uint8_t>(Dst | Src);
  }
  return Src;
}

// pmCopy: one row built pixel by pixel, the others copied from it.
void CopyRows(const TSurface& S, const TDeviceRect& R, const TInk& Ink) {
  const std::int32_t bpp = S.BytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(R.Right - R.Left) * static_cast<std::size_t>(bpp);
  std::uint8_t* first = S.PixelAt(R.Left, R.Top);
  const std::uint8_t pixel[4] = {Ink.B, Ink.G, Ink.R, 0xFF};
  for (std::size_t i = 0; i < rowBytes; i += static_cast<std::size_t>(bpp)) std::memcpy(first + i, pixel, std::size_t(bpp));
  for (std::int64_t y = R.Top + 1; y < R.Bottom; ++y) std::memcpy(S.PixelAt(R.Left, y), first, rowBytes);
}

}  // namespace

std::optional<TSurface> SurfaceOf(HDC Dc) {
  if (Dc == nullptr || Dc->Target() == nullptr) return std::nullopt;
  TBitmap* target = Dc->Target();
  const TRect clip = Dc->DeviceClip();
  if (clip.IsEmpty()) return std::nullopt;
  TSurface s;
  s.Bits = target->Bits();
  s.Stride = target->Stride();
  s.BytesPerPixel = target->BytesPerPixel();
  s.Clip = TDeviceRect{clip.Left, clip.Top, clip.Right, clip.Bottom};
  s.Origin = Dc->Origin;
  return s;
}

std::optional<TInk> InkOf(TColor Color, TPenMode Mode) {
  if (Color == clNone) return std::nullopt;
  const TColorRef rgb = ColorToRGB(Color);
  return TInk{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb), Mode};
}

std::optional<TInk> PenInk(HDC Dc) {
  if (Dc->Pen.Style == psClear) return std::nullopt;
  return InkOf(Dc->Pen.Color, Dc->Pen.Mode);
}

std::optional<TInk> BrushInk(HDC Dc, TPenMode Mode) {
  if (Dc->Brush.Style == bsClear) return std::nullopt;
  return InkOf(Dc->Brush.Color, Mode);
}

std::int64_t PenWidth(HDC Dc) { return std::max<std::int64_t>(Dc->Pen.Width, 1); }

void MixRect(const TSurface& S, TDeviceRect R, const TInk& Ink) {
  R.Left = std::max(R.Left, S.Clip.Left);
  R.Top = std::max(R.Top, S.Clip.Top);
  R.Right = std::min(R.Right, S.Clip.Right);
  R.Bottom = std::min(R.Bottom, S.Clip.Bottom);
  if (R.IsEmpty()) return;
  if (Ink.Mode == pmCopy) {
    CopyRows(S, R, Ink);
    return;
  }
  for (std::int64_t y = R.Top; y < R.Bottom; ++y) {
    std::uint8_t* p = S.PixelAt(R.Left, y);
    for (std::int64_t x = R.Left; x < R.Right; ++x, p += S.BytesPerPixel) {
      p[0] = Mix(p[0], Ink.B, Ink.Mode);
      p[1] = Mix(p[1], Ink.G, Ink.Mode);
      p[2] = Mix(p[2], Ink.R, Ink.Mode);
      if (S.BytesPerPixel == 4) p[3] = 0xFF;
    }
  }
}

}  // namespace lu::raster
