#pragma once
// Private to the GDI shape primitives: the surface of a DC as raw rows, inks (a resolved colour
// with the mix mode that combines it with what is there), clipped span and rectangle writers and
// the integer helpers the geometry needs.
//
// All geometry here is in device coordinates held in 64 bits: a logical int32 plus an int32 origin
// cannot overflow, and everything is clamped to the clip before it becomes an index.
#include <cstdint>
#include <optional>

#include "platform/core/Int128.hpp"
#include "platform/core/Types.hpp"
#include "platform/gdi/Blit_p.hpp"
#include "platform/gdi/DeviceContext.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::raster {

using lu::TInt128;

// A rectangle in device coordinates, right and bottom exclusive.
struct TDeviceRect {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

// The writable rows of a DC's target: pf24bit (B,G,R) or pf32bit (B,G,R,A; A written as 255).
struct TSurface {
  std::uint8_t* Bits = nullptr;
  std::int64_t Stride = 0;
  std::int32_t BytesPerPixel = 3;
  TDeviceRect Clip;     // DeviceClip of the DC
  TPoint Origin;        // added to logical coordinates

  std::uint8_t* PixelAt(std::int64_t X, std::int64_t Y) const { return Bits + Y * Stride + X * BytesPerPixel; }
  std::int64_t DeviceX(std::int32_t X) const { return std::int64_t(X) + Origin.X; }
  std::int64_t DeviceY(std::int32_t Y) const { return std::int64_t(Y) + Origin.Y; }
};

// The DC's surface, or nullopt when there is nothing to paint (no target, empty clip).
std::optional<TSurface> SurfaceOf(HDC Dc);

// A colour and how it meets the destination (pmCopy replaces, pmNot inverts and ignores the
// colour, pmXor/pmMask/pmMerge combine bitwise).
struct TInk {
  std::uint8_t B = 0, G = 0, R = 0;
  TPenMode Mode = pmCopy;
};

// The ink of a colour, nullopt for clNone. System colours resolve through the classic scheme.
std::optional<TInk> InkOf(TColor Color, TPenMode Mode);
// The pen's ink, nullopt for a pen that draws nothing (psClear or clNone).
std::optional<TInk> PenInk(HDC Dc);
// The brush's ink mixed with Mode, nullopt for bsClear or clNone. Hatched styles paint solid.
std::optional<TInk> BrushInk(HDC Dc, TPenMode Mode);

// Paints the part of R inside the surface's clip, through the path the block transfers use.
void MixRect(const TSurface& Surface, const TDeviceRect& R, const TInk& Ink);
// The same through a given path (Reference: pixel by pixel; Fast: pmCopy fills whole rows).
void MixRectWith(blit::TBlitPath Path, const TSurface& Surface, const TDeviceRect& R, const TInk& Ink);
// Paints device pixels X0..X1 (inclusive) of row Y, clipped.
inline void MixSpan(const TSurface& Surface, std::int64_t Y, std::int64_t X0, std::int64_t X1, const TInk& Ink) {
  MixRect(Surface, TDeviceRect{X0, Y, X1 + 1, Y + 1}, Ink);
}

// Floor and ceiling of A / B for B > 0, for any sign of A.
inline std::int64_t FloorDiv(TInt128 A, TInt128 B) {
  TInt128 q = A / B;
  if ((A % B != 0) && (A < 0)) --q;
  return static_cast<std::int64_t>(q);
}
inline std::int64_t CeilDiv(TInt128 A, TInt128 B) { return -FloorDiv(-A, B); }

// Where a pen of width W puts its square around a point: from P - PenLead(W) for W pixels.
inline std::int64_t PenLead(std::int64_t W) { return (W - 1) / 2; }
// The pen's width as drawn: at least 1.
std::int64_t PenWidth(HDC Dc);

}  // namespace lu::raster

LUMIRA_INTERNAL_END
